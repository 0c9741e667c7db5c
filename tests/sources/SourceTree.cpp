// Reading the tree under src/ once.
#include "sources/SourceTree.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

// Walks the source root once, on the first call, and hands out a reference to the same sorted list
// from then on. LayerOf works on the root-relative, slash-separated paths stored there.
const std::vector<SourceFile>& SourceTree()
{
    static const std::vector<SourceFile> files = [] {
        std::vector<SourceFile> read;
        const std::filesystem::path root(DORVAK_SOURCE_DIR);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            read.push_back({entry.path().lexically_relative(root).generic_string(), text.str()});
        }
        std::sort(read.begin(), read.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
        return read;
    }();
    return files;
}

std::string LayerOf(const std::string& path)
{
    const std::string engine = "investigation/search/";
    // The slash that ends engine keeps look-alikes out: "investigation/searching/A.cpp" does not
    // match and yields "investigation".
    if (path.compare(0, engine.size(), engine) == 0)
        return "investigation/search";
    // Without a slash, find gives npos and the whole path comes back, so "main.cpp" is its own
    // layer.
    return path.substr(0, path.find('/'));
}
