// The sources under src/, read once for the checks of the tree.
#pragma once

#include <string>
#include <vector>

struct SourceFile {
    // From src/, with "/" between folders: "investigation/search/HitList.cpp".
    std::string path;
    std::string text;
};

// Every .h and .cpp file under src/, in path order.
const std::vector<SourceFile>& SourceTree();

// The layer a file of the tree belongs to: its first folder, or the search engine's.
std::string LayerOf(const std::string& path);
