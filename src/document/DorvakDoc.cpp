// The document of one data file: open, save, revert and the legislatures by name.
#include "document/DorvakDoc.h"

#include <filesystem>
#include <fstream>
#include <span>

#include "common/Messages.h"
#include "document/DataFileWriter.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"

// Holds one data file's legislatures in a map keyed by name and moves them between the file and
// memory. Open and Revert open the file first, then empty the map and hand the stream to Read;
// Commit writes the map back in name order. A keyword table pairs each kind of record with the
// member function that reads it. Adding, deleting and renaming mark the document dirty, and Commit
// does nothing to a clean document unless forced. A legislature that leaves the map stays alive in
// the kept objects, so views can still be handed its pointer.
RevertibleView::~RevertibleView() = default;

namespace {

// A regular file (or a link to one) opened for reading, in binary; else not open.
bool OpenForReading(const std::string& path, std::ifstream& in)
{
    std::error_code ec;
    // On some platforms a stream opens a directory without complaint, so directories are turned
    // away first. With ec the check does not throw; if it fails, the open below decides.
    if (path.empty() || std::filesystem::is_directory(path, ec))
        return false;
    in.open(path, std::ios::in | std::ios::binary);
    return in.is_open();
}

} // namespace

DorvakDoc::DorvakDoc()
{
    // The excluded-cabinet and equation records need the wildcards; making them
    // before any party keeps the colour rotation as it is meant to be.
    CreateWildcards();
}

DorvakDoc::ReaderOperation DorvakDoc::OperationFor(std::string_view keyword)
{
    // Told apart by length first: every line of a file comes here.
    struct Entry {
        std::string_view keyword;
        ReaderOperation operation;
    };
    static constexpr Entry kShort[] = {
        {"H", &DorvakDoc::ReadOldLegislature}, {"D", &DorvakDoc::ReadOldDimension}, {"J", &DorvakDoc::ReadOldPortfolio},
        {"P", &DorvakDoc::ReadOldParty},       {"M", &DorvakDoc::ReadMetric},       {"L", &DorvakDoc::ReadLimits},
        {"T", &DorvakDoc::ReadThreshold},      {"SS", &DorvakDoc::IgnoreLine},      {"SP", &DorvakDoc::IgnoreLine},
        {"SI", &DorvakDoc::IgnoreLine},
    };
    static constexpr Entry kLong[] = {
        {"Party", &DorvakDoc::ReadParty},
        {"Portfolio", &DorvakDoc::ReadPortfolio},
        {"Dimension", &DorvakDoc::ReadDimension},
        {"Legislature", &DorvakDoc::ReadLegislature},
        {"Master Legislature", &DorvakDoc::ReadMasterLegislature},
        {"Metric", &DorvakDoc::ReadMetric},
        {"Limits", &DorvakDoc::ReadLimits},
        {"Threshold", &DorvakDoc::ReadThreshold},
        {"ExcludedCabinet", &DorvakDoc::ReadExcludedCabinet},
        {"ExcludedPartySet", &DorvakDoc::ReadExcludedPartySet},
        {"WeightEquation", &DorvakDoc::ReadWeightEquation},
        {"PositionEquation", &DorvakDoc::ReadPositionEquation},
        {"SalienceEquation", &DorvakDoc::ReadSalienceEquation},
    };
    if (keyword.empty())
        return nullptr;
    // Keywords of one or two characters are sought in kShort only and longer ones in kLong only,
    // so a new entry must go in the table its length selects. "SP" searches the first, "Party" the
    // second. The match is exact, case included.
    for (const Entry& entry : keyword.size() <= 2 ? std::span<const Entry>(kShort) : std::span<const Entry>(kLong))
        if (entry.keyword.size() == keyword.size() && entry.keyword == keyword)
            return entry.operation;
    return nullptr;
}

DorvakDoc::~DorvakDoc()
{
    // The paste buffer must not outlive what it points at.
    if (pasteBuffer && pasteBuffer->Document() == this)
        pasteBuffer = nullptr;
}

bool DorvakDoc::Open(const std::string& path)
{
    if (!path.empty())
        SetPath(path);
    if (!GetPath().empty()) {
        std::ifstream in;
        if (!OpenForReading(GetPath(), in))
            return false;
        Clear();
        Read(in);
    }
    // Reading enters legislatures through AddLegislature, which sets the dirty flag, so the flag
    // is reset last.
    SetDirty(false);
    return true;
}

bool DorvakDoc::Commit(bool force)
{
    if (!IsDirty() && !force)
        return true;
    if (GetPath().empty()) {
        ShowError("Failed to save the data file: it has no name yet.");
        return false;
    }
    SafeFile file(GetPath());
    // A failed header skips the legislatures, but the outcome is still decided by file.Commit()
    // below.
    if (WriteHeader(file))
        for (const auto& [name, legislature] : legislatures)
            if (legislature)
                WriteLegislature(file, *legislature);
    if (!file.Commit()) {
        ShowError("Failed to save \"" + GetPath() + "\": " + file.Error() + ". The file was left as it was.");
        return false;
    }
    // Reached only after the file was replaced; a failed save leaves the document dirty so that it
    // can be tried again.
    SetDirty(false);
    return true;
}

bool DorvakDoc::Revert(bool clear)
{
    // The file is opened first, so that a revert that cannot read it changes nothing.
    std::ifstream in;
    if (!clear && !OpenForReading(GetPath(), in)) {
        ShowError(GetPath().empty() ? std::string("Cannot revert: the data file has not been saved yet.")
                                    : "Cannot revert: failed to open \"" + GetPath() + "\".");
        return false;
    }
    const auto over = [this] {
        // The loop runs over a copy of the list, so a view that detaches itself in VnReverted does
        // not disturb it.
        for (DocumentView* view : std::vector<DocumentView*>(Views()))
            if (auto* revertible = dynamic_cast<RevertibleView*>(view))
                revertible->VnReverted();
    };
    // Views are asked before anything is emptied. One refusal ends the asking, and over() then
    // tells every revertible view, including those not yet asked.
    for (DocumentView* view : Views())
        if (auto* revertible = dynamic_cast<RevertibleView*>(view))
            if (!revertible->VnRevert(clear)) {
                over();
                return false;
            }
    // Reset before emptying, so views told by Clear already see an unchanged document; reading
    // sets the flag again, hence the second reset below.
    SetDirty(false);
    Clear();
    if (!clear) {
        Read(in);
        SetDirty(false);
    }
    over();
    return true;
}

bool DorvakDoc::IsOpen() const
{
    return !legislatures.empty();
}

bool DorvakDoc::Clear()
{
    while (!legislatures.empty()) {
        Legislature* legislature = legislatures.begin()->second;
        // The entry goes before the views are told, so a view that looks at the map no longer
        // finds it. Starting from begin() each time also tolerates views that change the map.
        legislatures.erase(legislatures.begin());
        NotifyViews(vnLegislatureDeleted, legislature);
    }
    return true;
}

bool DorvakDoc::WriteHeader(LineSink& out)
{
    return WriteDataFileHeader(out);
}

bool DorvakDoc::AddLegislature(Legislature* legislature, bool notify)
{
    if (!legislature || legislatures.count(legislature->Name()))
        return false;
    // The key is copied from the name at this moment; a later change of name has to go through
    // RenameLegislature or the key no longer fits.
    legislatures[legislature->Name()] = legislature;
    kept.Keep(legislature);
    currentLegislature = legislature;
    SetDirty(true);
    if (notify)
        NotifyViews(vnLegislatureAdded, legislature);
    return true;
}

bool DorvakDoc::DeleteLegislature(Legislature* legislature, bool notify)
{
    if (!legislature)
        return false;
    if (legislature->IsMaster()) {
        ShowError("Cannot delete master legislature");
        return false;
    }
    // Identity, not a namesake: a legislature outside the document must not take
    // the one inside with it.
    const auto it = legislatures.find(legislature->Name());
    if (it == legislatures.end() || it->second != legislature) {
        ShowProgramError("Legislature object mismatch");
        return false;
    }
    legislatures.erase(it);
    // No legislature is current after a removal, whichever one left, and the record readers refuse
    // their records until one is current again.
    currentLegislature = nullptr;
    SetDirty(true);
    if (notify)
        NotifyViews(vnLegislatureDeleted, legislature);
    return true;
}

bool DorvakDoc::RenameLegislature(Legislature* legislature, const std::string& newName)
{
    if (!legislature)
        return false;
    // Finding the legislature itself under the new name is no conflict; only another holder of the
    // name refuses the change.
    const auto other = legislatures.find(newName);
    if (other != legislatures.end() && other->second != legislature)
        return false;
    // The removal must precede Rename because it looks the legislature up by its present name.
    // From "A" to "B": the entry "A" is erased, the object renamed, then entered under "B" and
    // made current. A master legislature is refused here.
    if (!DeleteLegislature(legislature, false))
        return false;
    legislature->Rename(newName);
    AddLegislature(legislature, false);
    SetDirty(true);
    return NotifyViews(vnLegislatureModified, legislature);
}

void DorvakDoc::Keep(Legislature* legislature)
{
    kept.Keep(legislature);
}

bool DorvakDoc::IgnoreLine(const std::string&)
{
    return true;
}
