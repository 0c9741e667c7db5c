// The rules of the two exclusion dialogs.
#include "model/ExclusionRequests.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>

#include "common/Messages.h"
#include "model/ExclusionTexts.h"
#include "model/Legislature.h"

namespace {

// The list sorts its rows alphabetically, letters without regard to case.
void SortRows(std::vector<std::string>& rows)
{
    // The casts to unsigned char are needed because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    std::stable_sort(rows.begin(), rows.end(), [](const std::string& a, const std::string& b) {
        const auto lower = [](unsigned char c) { return std::tolower(c); };
        const bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
        const bool greater = std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
        // Rows that differ only in case fall back to the plain comparison, which gives them a
        // fixed order. For "b" and "B" neither less nor greater holds, and "B" < "b" puts "B"
        // first.
        return less || (!greater && a < b);
    });
}

std::string DescribeRows(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += (text.empty() ? "[" : " [") + row + "]";
    return text;
}

std::optional<partySet> FromText(const partySet&, const std::string& text, const Legislature& legislature,
                                 std::string& refusal)
{
    return PartySetFromText(text, legislature, refusal);
}

std::optional<Cabinet> FromText(const Cabinet&, const std::string& text, const Legislature& legislature,
                                std::string& refusal)
{
    return CabinetFromText(text, legislature, refusal);
}

// An exclusion is saved as its text and read back by names and abbreviations:
// one whose names do not read back (a "," or a ":" in them, blanks around
// them) would be lost at the next opening of the file, with an error, and one
// whose abbreviation two parties share would come back as another. Such an
// exclusion is refused, with a box, while its names can still be changed.
template <class Exclusion>
bool ReadsBackAsItself(const Exclusion& exclusion, const std::string& text, const Legislature& legislature,
                       const char* kind)
{
    std::string refusal;
    const std::optional<Exclusion> again = FromText(exclusion, text, legislature, refusal);
    if (again && *again == exclusion)
        return true;
    ShowError("The " + std::string(kind) + " " + QuotedForBox(text) + " cannot be excluded: saved, it would " +
              (again ? "be read back as another " + std::string(kind) : "not be read back (" + refusal + ")") +
              ". Rename the parties or portfolios it names first.");
    return false;
}

void EraseRow(std::vector<std::string>& rows, const std::string& rowText)
{
    // Erasing one row leaves the others in sorted order, so no new sort is needed.
    const auto found = std::find(rows.begin(), rows.end(), rowText);
    if (found != rows.end())
        rows.erase(found);
}

} // namespace

ExcludedPartiesRequest::ExcludedPartiesRequest(Legislature* legislature_) : legislature(legislature_)
{
    // Without a legislature the request stays empty, and adding, removing and closing leave it so.
    if (!legislature)
        return;
    // Edits go to this copy, so leaving the dialog without CanClose leaves the legislature as it
    // was.
    workingSets = legislature->excludedPartySets;
    for (const partySet& set : workingSets)
        rows.push_back(PartySetText(set));
    SortRows(rows);
}

std::string ExcludedPartiesRequest::Describe() const
{
    return DescribeRows(rows);
}

void ExcludedPartiesRequest::AddExclusion(const partySet& set)
{
    if (!legislature || !ReadsBackAsItself(set, PartySetText(set), *legislature, "party set"))
        return;
    if (!workingSets.insert(set).second)
        return;
    rows.push_back(PartySetText(set));
    SortRows(rows);
}

void ExcludedPartiesRequest::RemoveExclusion(const std::string& rowText)
{
    if (!legislature)
        return;
    for (auto entry = workingSets.begin(); entry != workingSets.end(); ++entry) {
        if (PartySetText(*entry) == rowText) {
            // The erase invalidates entry, so the method must return before the loop could advance
            // it.
            workingSets.erase(entry);
            EraseRow(rows, rowText);
            return;
        }
    }
}

bool ExcludedPartiesRequest::CanClose()
{
    // The setter replaces the whole collection and marks the legislature modified, even when the
    // user changed nothing.
    if (legislature)
        legislature->SetExcludedPartySets(workingSets);
    return true;
}

ExcludedCabinetsRequest::ExcludedCabinetsRequest(Legislature* legislature_) : legislature(legislature_)
{
    if (!legislature)
        return;
    // As with party sets, the legislature sees no change until CanClose hands this copy back.
    workingCabinets = legislature->excludedCabinets;
    for (const Cabinet& cabinet : workingCabinets)
        rows.push_back(CabinetText(cabinet));
    SortRows(rows);
}

std::string ExcludedCabinetsRequest::Describe() const
{
    return DescribeRows(rows);
}

void ExcludedCabinetsRequest::AddExclusion(const Cabinet& cabinet)
{
    // Where no portfolio has a jurisdiction the chooser gives a cabinet of no
    // portfolio: it excludes nothing, and saved as "()" it read back as a
    // mismatch of parentheses at every opening of the file.
    if (!legislature || cabinet.empty() || !ReadsBackAsItself(cabinet, CabinetText(cabinet), *legislature, "cabinet"))
        return;
    // Exactly the same entries: the cabinet's own == lets "*" match any party.
    using Entries = std::map<Portfolio*, Party*, BySerial>;
    const auto same = [&cabinet](const Cabinet& held) {
        return static_cast<const Entries&>(held) == static_cast<const Entries&>(cabinet);
    };
    if (std::any_of(workingCabinets.begin(), workingCabinets.end(), same))
        return;
    workingCabinets.insert(cabinet);
    rows.push_back(CabinetText(cabinet));
    SortRows(rows);
}

void ExcludedCabinetsRequest::RemoveExclusion(const std::string& rowText)
{
    if (!legislature)
        return;
    for (auto entry = workingCabinets.begin(); entry != workingCabinets.end(); ++entry) {
        // The row's text is all that identifies the entry. Of two equal cabinets, one call takes
        // out one entry and one row, and the other pair stays.
        if (CabinetText(*entry) == rowText) {
            workingCabinets.erase(entry);
            EraseRow(rows, rowText);
            return;
        }
    }
}

bool ExcludedCabinetsRequest::CanClose()
{
    if (legislature)
        legislature->SetExcludedCabinets(workingCabinets);
    return true;
}

int RunExcludedPartiesDialog(Legislature* legislature)
{
    // The request itself accepts null, so without this test a dialog would open with no
    // legislature behind it.
    if (!legislature) {
        ShowProgramError("null legislature pointer in ExcludedPartiesDialog");
        return AnswerCancel;
    }
    ExcludedPartiesRequest request(legislature);
    // The request lives only for this call. The answer goes back to
    // Legislature::ExcludePartiesDialog, which notifies the views on AnswerOk.
    return CurrentServices().RunDialog(request);
}

int RunExcludedCabinetsDialog(Legislature* legislature)
{
    if (!legislature) {
        ShowProgramError("null legislature pointer in ExcludedCabinetsDialog");
        return AnswerCancel;
    }
    ExcludedCabinetsRequest request(legislature);
    return CurrentServices().RunDialog(request);
}
