// The monkey's sandbox, the watch over its data files, and documents read back as a reopening reads them.
#include "ui/monkey/Sandbox.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "common/SafeFile.h"
#include "document/DataFileWriter.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "platform/Services.h"
#include "ui/support/ProcessHome.h"

namespace fs = std::filesystem;

namespace {

std::optional<std::string> Bytes(const std::string& path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lines that no reader takes for records: a file the user may open by mistake.
constexpr const char* kNotes = "Notes on the coalition talks\r\n"
                               "Party\tnobody\tmany\r\n"
                               "Legislature\t\t-5\r\n"
                               "Dimension\t(\t)\r\n";

} // namespace

bool Sandbox::Make(const std::string& name, const std::string& example, int copies)
{
    // The same folder for every run of a seed, unless one is still there: its
    // path shows in fields the monkey types into (the default results folder,
    // say), and two runs of one seed must type the same.
    std::error_code error;
    const fs::path base = fs::weakly_canonical(fs::temp_directory_path(error), error);
    std::string folder;
    for (int run = 1; run < 1000 && folder.empty(); ++run) {
        const std::string candidate = (base / (name + (run > 1 ? "-" + std::to_string(run) : ""))).string();
        if (mkdir(candidate.c_str(), 0700) == 0)
            folder = candidate;
    }
    if (folder.empty() || !UseProcessHomeAt(folder))
        return false;
    root = folder;
    for (const char* folder : {"data", "config/dorvak", "share", "cache", "state", "tmp", "runtime"})
        fs::create_directories(root + "/" + folder, error);
    // The desktop wants its runtime folder private.
    chmod((root + "/runtime").c_str(), 0700);
    setenv("XDG_DATA_HOME", (root + "/share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").c_str(), 1);
    setenv("XDG_STATE_HOME", (root + "/state").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    setenv("TMPDIR", (root + "/tmp").c_str(), 1);
    const std::optional<std::string> bytes = Bytes(example);
    if (!bytes)
        return false;
    for (int i = 1; i <= copies; ++i) {
        const std::string path = InData("coalition-" + std::to_string(i) + ".sav");
        Write(path, *bytes);
        Watch(path);
    }
    Write(InData("notes.txt"), kNotes);
    Watch(InData("notes.txt"));
    // The results go to data/, the current folder, named without the
    // sandbox's own path, which differs from run to run: a field that shows
    // it, typed into, would give two runs of one seed two texts. The results
    // editor is a name the monkey's services record instead of starting it.
    Write(root + "/config/dorvak/dorvak.ini", "[Program]\r\nDataFilePath=.\r\nResultsEditorString=monkey-editor\r\n");
    fs::current_path(Data(), error);
    LookForChanges();
    return !error;
}

std::string Sandbox::Place(const std::string& path)
{
    std::error_code error;
    fs::path place(path);
    if (place.is_relative())
        place = fs::current_path(error) / place;
    fs::path resolved = fs::weakly_canonical(place, error);
    if (error)
        resolved = place.lexically_normal();
    return resolved.string();
}

bool Sandbox::Holds(const std::string& path) const
{
    const std::string text = Place(path);
    return text == root || text.rfind(root + "/", 0) == 0;
}

std::string Sandbox::Anonymous(std::string text) const
{
    for (std::size_t at = text.find(root); !root.empty() && at != std::string::npos; at = text.find(root, at))
        text.replace(at, root.size(), "<sandbox>");
    return text;
}

void Sandbox::Watch(const std::string& path)
{
    const std::string place = Place(path);
    if (!seen.count(place))
        seen[place] = Bytes(place);
}

bool Sandbox::Watched(const std::string& path) const
{
    return seen.count(Place(path)) > 0;
}

std::vector<std::string> Sandbox::WatchedFiles() const
{
    std::vector<std::string> files;
    for (const auto& [path, bytes] : seen)
        files.push_back(path);
    return files;
}

std::vector<std::string> Sandbox::LookForChanges()
{
    std::vector<std::string> changed;
    for (auto& [path, bytes] : seen) {
        std::optional<std::string> now = Bytes(path);
        if (now != bytes)
            changed.push_back(path);
        bytes = std::move(now);
    }
    return changed;
}

std::string DocumentText(const DorvakDoc& document)
{
    StringSink sink;
    for (const auto& [name, legislature] : document.Legislatures())
        WriteLegislature(sink, *legislature);
    return sink.Text();
}

namespace {

// Answers every box with OK, silently, and keeps the first box's text.
class FirstBox final : public SilentServices {
  public:
    FirstBox() : SilentServices(AnswerOk, AnswerCancel) {}
    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override
    {
        if (first.empty())
            first = "[" + caption + "] " + text;
        return SilentServices::MessageBox(text, caption, buttons);
    }
    std::string first;
};

// Runs read on a fresh document with every box answered OK, silently.
std::optional<std::string> ReadQuietly(const std::function<bool(DorvakDoc&)>& read, std::string& message)
{
    FirstBox quiet;
    Services* previous = InstalledServices();
    InstallServices(&quiet);
    std::optional<std::string> text;
    {
        DorvakDoc document;
        if (read(document))
            text = DocumentText(document);
    }
    InstallServices(previous);
    message = quiet.asked ? (quiet.first.empty() ? std::string("a question") : quiet.first) : std::string();
    return text;
}

} // namespace

std::optional<std::string> ReadBack(const std::string& path, std::string& message)
{
    return ReadQuietly([&path](DorvakDoc& document) { return document.Open(path); }, message);
}

std::string ReadBackText(const std::string& text, std::string& message)
{
    return ReadQuietly(
               [&text](DorvakDoc& document) {
                   std::istringstream in(text);
                   return document.Read(in);
               },
               message)
        .value_or(std::string());
}
