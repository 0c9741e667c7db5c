// The rules of the cabinet, off-lattice point, party-set and graph-dimension dialogs.
#include "ui/forms/rules/InputRules.h"

#include <algorithm>
#include <set>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/Legislature.h"

namespace ui {

// Holds the state behind the input dialogs and decides whether OK may close them. Each constructor
// reads the legislature's maps into rows or name lists, the dialog passes the user's choices in,
// and CanClose checks them, showing an error when it refuses. The cabinet, the point and the
// graph's dimensions are filled in by CanClose, while PartySetInput changes its set at once in Add
// and Remove. Names are matched by exact bytes, and the name lists keep the byte order that
// NameBefore defines.
bool NameBefore(const std::string& a, const std::string& b)
{
    // char_traits<char> compares as unsigned char, so this is the byte order.
    return a.compare(b) < 0;
}

void SortNames(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), NameBefore);
}

namespace {

// The legislature's member of that exact name, or null.
template <class Member> Member* Named(const std::map<std::string, Member*>& members, const std::string& name)
{
    const auto found = members.find(name);
    // Null stands for an unknown name and for an entry that holds a null pointer, so callers need
    // only one test.
    return found == members.end() ? nullptr : found->second;
}

void Erase(std::vector<std::string>& names, const std::string& name)
{
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end())
        names.erase(found);
}

// Needs names sorted by NameBefore already: "B" put into "A", "C" lands between them.
void Insert(std::vector<std::string>& names, const std::string& name)
{
    names.insert(std::upper_bound(names.begin(), names.end(), name, NameBefore), name);
}

} // namespace

// Works on a copy of start, so a cancelled dialog leaves the caller's cabinet as it was.
CabinetInput::CabinetInput(Legislature& legislature_, const Cabinet& start, bool allowAnyParty_)
    : legislature(legislature_), allowAnyParty(allowAnyParty_), cabinet(start)
{
    for (const auto& [name, portfolio] : legislature.portfolios)
        if (portfolio && portfolio->HasJurisdiction())
            rows.push_back({portfolio, {}});
    for (const auto& [name, party] : legislature.parties)
        if (party)
            choices.push_back(name);
    // "*" takes its place among the names, as any entry of a sorted chooser does:
    // ahead of the letters and digits, behind a name that starts with "(" or a blank.
    if (allowAnyParty)
        choices.push_back("*");
    SortNames(choices);
}

bool CabinetInput::CanClose()
{
    for (const Row& row : rows) {
        // Without allowAnyParty, "*" is looked up like any other name. A row with no choice writes
        // nothing, so an entry that came with start stays.
        if (allowAnyParty && row.chosen == "*")
            cabinet[row.portfolio] = wildcardParty;
        else if (Party* party = Named(legislature.parties, row.chosen))
            cabinet[row.portfolio] = party;
    }
    // Asks the cabinet and not the rows, which lets entries from start fill portfolios the user
    // left alone.
    for (const auto& [name, portfolio] : legislature.portfolios) {
        if (portfolio && portfolio->HasJurisdiction() && !cabinet.PartyFor(portfolio)) {
            ShowError(kRefusal);
            return false;
        }
    }
    return true;
}

OffLatticeInput::OffLatticeInput(Legislature& legislature_) : legislature(legislature_)
{
    // A dimension under several portfolios gets one row, as the set drops repeats. Names without a
    // dimension in the legislature are left out, so the at() below always finds its entry.
    std::set<std::string> names;
    for (const auto& [portfolioName, portfolio] : legislature.portfolios) {
        if (!portfolio)
            continue;
        for (const auto& [dimensionName, entry] : portfolio->jurisdiction)
            if (Named(legislature.dimensions, dimensionName))
                names.insert(dimensionName);
    }
    // A std::set of strings is already in byte order.
    for (const std::string& name : names)
        rows.push_back({legislature.dimensions.at(name), {}});
}

bool OffLatticeInput::TakesMinus() const
{
    return legislature.rangeMin < 0.0;
}

// Judges characters, not form: "1.2.3" passes here and is left to ParseDouble in CanClose. Empty
// text passes too, so that a field can be cleared while typing.
bool OffLatticeInput::FieldTakes(const std::string& text) const
{
    if (text.size() > static_cast<std::size_t>(kFieldLength))
        return false;
    return std::all_of(text.begin(), text.end(), [this](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '.' || (c == '-' && TakesMinus());
    });
}

bool OffLatticeInput::CanClose()
{
    const double low = legislature.rangeMin;
    const double high = legislature.rangeMax;
    // Values are collected first and written to point only after every row has passed, so a
    // refusal leaves point unchanged.
    std::vector<double> values;
    for (const Row& row : rows) {
        const std::string quoted = "\"" + (row.dimension ? row.dimension->Name() : std::string()) + "\"";
        if (row.text.empty()) {
            ShowError("Need a value for Dimension " + quoted);
            return false;
        }
        double value = 0.0;
        if (!ParseDouble(row.text, value)) {
            ShowError("\"" + row.text + "\" is not a number, Dimension " + quoted + ".");
            return false;
        }
        // Both ends of the range are valid values.
        if (value < low || value > high) {
            ShowError("Value " + FormatG(value) + " out of range, Dimension " + quoted + ".\nValid range is " +
                      FormatG(low) + " to " + FormatG(high) + ".");
            return false;
        }
        values.push_back(value);
    }
    // Positions are stored as fractions of the range: in a range of -10 to 10, a typed 5 becomes
    // (5 + 10) / 20 = 0.75.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A range of one value admits only that value: it lies at the range's start.
        const double fraction = high > low ? (values[i] - low) / (high - low) : 0.0;
        point.SetOwnLocus(rows[i].dimension, fraction, 1.0);
    }
    return true;
}

PartySetInput::PartySetInput(Legislature& legislature_) : legislature(legislature_)
{
    for (const auto& [name, party] : legislature.parties)
        if (party)
            notInSet.push_back(name);
    // Insert relies on this order when Remove later puts a name back.
    SortNames(notInSet);
}

bool PartySetInput::Add(const std::string& name)
{
    Party* party = Named(legislature.parties, name);
    // A name already moved is no longer in notInSet, so adding it twice changes nothing and
    // answers false.
    if (!party || std::find(notInSet.begin(), notInSet.end(), name) == notInSet.end())
        return false;
    set.insert(party);
    Erase(notInSet, name);
    Insert(inSet, name);
    return true;
}

bool PartySetInput::Remove(const std::string& name)
{
    Party* party = Named(legislature.parties, name);
    if (!party)
        return false;
    // Parties of equal seats sit together: find this very one among them.
    for (auto member = set.begin(); member != set.end(); ++member) {
        if (*member == party) {
            // Erasing by iterator takes out this party alone; erasing by key would take every
            // party that sorts as its equal. The iterator is invalid afterwards, hence the return
            // without another step of the loop.
            set.erase(member);
            Erase(inSet, name);
            Insert(notInSet, name);
            return true;
        }
    }
    // The party exists but is not in the set; both lists stay as they were.
    return false;
}

bool PartySetInput::CanClose()
{
    if (set.empty()) {
        ShowError(kRefusal);
        return false;
    }
    return true;
}

GraphInput::GraphInput(Legislature& legislature_, bool positions_) : legislature(legislature_), positions(positions_)
{
    for (const auto& [name, dimension] : legislature.dimensions)
        if (dimension)
            dimensions.push_back(name);
    SortNames(dimensions);
}

bool GraphInput::CanClose()
{
    if (!xChosen) {
        ShowError(kNoX);
        return false;
    }
    Dimension* chosenX = Named(legislature.dimensions, xName);
    // With no choice, y keeps what AskGraphDimensions put there from its caller, which may be
    // null.
    Dimension* chosenY = yChosen ? Named(legislature.dimensions, yName) : y;
    // A null y is a mismatch only when the user chose a name for it.
    if (!chosenX || (yChosen && !chosenY)) {
        ShowError(kMismatch);
        return false;
    }
    // Both are written after the last check, so a refusal changes neither.
    x = chosenX;
    y = chosenY;
    return true;
}

} // namespace ui
