// The monkey's sandbox: a temporary home with copies of the example, the guard on paths, and the data files' bytes.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

class DorvakDoc;

class Sandbox {
  public:
    // A fresh folder under the temporary folder, named name (or name-2 and on
    // while an earlier one is there), made the home, the desktop's
    // configuration, data, cache and state folders and Qt's settings; removed
    // when the process ends. In it: data/ with copies of example
    // ("coalition-1.sav" and on), a file that is no data file ("notes.txt"),
    // and an initialisation file that keeps results in data/ and names a
    // results editor that is never started. The current folder becomes data/.
    // False when the folder could not be made.
    bool Make(const std::string& name, const std::string& example, int copies);

    const std::string& Root() const { return root; }
    std::string Data() const { return root + "/data"; }
    // The path of a name in data/.
    std::string InData(const std::string& name) const { return Data() + "/" + name; }

    // path from the current folder, its links followed as far as it exists:
    // the form in which the sandbox compares paths.
    static std::string Place(const std::string& path);
    // True when path, taken from the current folder, lies inside the sandbox.
    bool Holds(const std::string& path) const;
    // text with the sandbox's own path written "<sandbox>": logs of two runs compare.
    std::string Anonymous(std::string text) const;

    // The data files the sandbox watches: the copies, the other file, and every
    // file a document was opened from or saved to. Paths are taken from the
    // current folder and compared with their links followed.
    void Watch(const std::string& path);
    bool Watched(const std::string& path) const;
    std::vector<std::string> WatchedFiles() const;
    // The watched files whose bytes changed (or that came or went) since the
    // last look; the bytes seen now are remembered.
    std::vector<std::string> LookForChanges();

  private:
    std::string root;
    // The bytes of each watched file at the last look; nothing while it is missing.
    std::map<std::string, std::optional<std::string>> seen;
};

// The records of a document, in the order a save writes them, without the
// header (whose time changes at every save).
std::string DocumentText(const DorvakDoc& document);

// What the file at path reads as, by the reader a reopened document uses,
// every box answered with OK; message is the first box the reader showed ("a
// question" for any other question), empty when it asked nothing. Nothing
// when the file cannot be opened.
std::optional<std::string> ReadBack(const std::string& path, std::string& message);
// What a document's records read as, the same way: the reader gives a party
// the loci it lacks, so a document is compared with its file as reopened.
std::string ReadBackText(const std::string& text, std::string& message);
