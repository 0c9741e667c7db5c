// The results object: counts, the results file and the editor started on it.
#include <utility>

#include "common/Messages.h"
#include "common/SafeFile.h"
#include "investigation/Investigation.h"
#include "investigation/TextPrefix.h"
#include "platform/EditorCommand.h"
#include "settings/Preferences.h"

// Counts each recorded Dorvak as empty or not and, when writing is on, puts its report into a
// results file. Open settles the path and creates the stream, so it must come before Record for a
// report to be written and before ShowInEditor, which hands the same path to the editor. The first
// failed write stops further writing until the next Open, while counting goes on.
Investigation::Results::Results(Legislature* legislature_, bool writeToFile_)
    : writeToFile(writeToFile_), legislature(legislature_)
{
}

Investigation::Results::~Results() = default;

std::string Investigation::Results::FileName(const std::string& legislatureName)
{
    std::string base;
    for (const std::string& character : SplitCharacters(LeadingCharacters(legislatureName, 8))) {
        const auto first = static_cast<unsigned char>(character[0]);
        // In UTF-8 the control characters U+0080 to U+009F are 0xC2 followed by 0x80 to 0x9F: C2
        // 85 becomes "_", while C2 A9 is kept.
        const bool c1Control =
            character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
        // A name is no path: separators and control characters cannot stand in it.
        if (character == "/" || character == "\\" || first < 0x20 || first == 0x7F || c1Control)
            base += '_';
        else
            base += character;
    }
    // Dots pass the loop unchanged, so these names are caught here; a name of "/" is already "_"
    // and gives "_.dvk".
    if (base.empty() || base == "." || base == "..")
        base = "noname";
    return base + ".dvk";
}

bool Investigation::Results::Open()
{
    if (!writeToFile)
        return true;
    const std::string folder = (*prefMap::Instance())["Program"]["DataFilePath"];
    const std::string name = FileName(legislature ? legislature->Name() : std::string());
    // Folders "out" and "out/" both give "out/Senate.dvk"; an empty folder leaves a path relative
    // to the working directory.
    if (folder.empty())
        path = name;
    else if (folder.back() == '/')
        path = folder + name;
    else
        path = folder + "/" + name;
    // Lets the object write again after an earlier failure; the counts are not reset.
    writeFailed = false;
    // A link planted in a shared folder must not have another file emptied.
    std::string why;
    stream = OpenRegularFileForWriting(path, why);
    if (!stream) {
        ShowError("Failed to open results file.\n" + FileAndReason(why));
        return false;
    }
    return true;
}

std::string Investigation::Results::FileAndReason(const std::string& why) const
{
    return "\"" + path + "\": " + why + ".";
}

bool Investigation::Results::ShowInEditor()
{
    const std::string command = (*prefMap::Instance())["Program"]["ResultsEditorString"];
    const std::vector<std::string> arguments = EditorArguments(command, path);
    if (arguments.empty() || !CurrentServices().StartProgram(arguments))
        ShowWarning("Cannot start the results editor \"" + command + "\".");
    return true;
}

bool Investigation::Results::Write(std::string_view text)
{
    // A missing stream returns false without setting writeFailed, so RecordDorvak does not take it
    // for a failure.
    if (writeFailed || !stream)
        return false;
    stream->write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing before the test brings out errors that buffering would delay.
    stream->flush();
    if (!*stream) {
        writeFailed = true;
        ShowError("Failed to write results file.\n" + FileAndReason(stream->Error()));
        return false;
    }
    return true;
}

std::shared_ptr<const ReportPieces> Investigation::Results::PiecesAhead(const PointLattice& lattice)
{
    if (!writeToFile || !stream || writeFailed || !lattice.SupporterOrder().empty())
        return nullptr;
    return report.Share(lattice);
}

int Investigation::Results::Record(Dorvak* dorvak)
{
    if (writeToFile && stream) {
        // Built whole, then written and flushed at once: the file holds every
        // report that was finished, and the editor reads them complete.
        Write(report.Write(*dorvak));
    }
    // Counted even when the write above failed.
    const int points = static_cast<int>(dorvak->size());
    if (points > 0)
        ++nonEmptyCount;
    else
        ++emptyCount;
    return points;
}
