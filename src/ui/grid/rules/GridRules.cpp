// The grid pane's rules: lines and columns, cells, commits, the slider and the notifications.
#include "ui/grid/rules/GridRules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/Legislature.h"
#include "model/TypedName.h"
#include "settings/Preferences.h"

namespace ui {

namespace {

bool ContinuousRecalc()
{
    const prefMap& store = *prefMap::Instance();
    const auto section = store.find("Tracking");
    return section != store.end() && section->second.GetBool("ContinuousRecalc");
}

bool OnlyBlanks(const std::string& text)
{
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// A shown dimension value: the stored fraction over the policy range, with the
// old display's tiny offset, two decimals of the exact value.
std::string DimensionText(const Legislature& legislature, const Locus* locus, bool positions)
{
    if (!locus)
        return FormatFixed(0.0, 2);
    const double fraction = positions ? locus->position : locus->salience;
    const double low = legislature.rangeMin;
    const double high = legislature.rangeMax;
    return FormatFixed(low + (high - low) * fraction + 1e-20, 2);
}

std::int32_t Clamped(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

GridSurface::~GridSurface() = default;

int SliderPositionOf(double value)
{
    if (!std::isfinite(value) || value <= 0.0)
        return 0;
    if (value >= 1.0)
        return GridRules::kSliderRange;
    return static_cast<int>(value * GridRules::kSliderRange);
}

double SliderValueOf(int position)
{
    return static_cast<double>(position) / GridRules::kSliderRange;
}

GridRules::GridRules(DocumentBase& document_, GridSurface& surface_) : document(document_), surface(surface_) {}

int GridRules::LineCount() const
{
    return currentLegislature ? PartyLineCount() + 1 : 0;
}

Party* GridRules::PartyAt(int line) const
{
    if (line < 0 || line >= PartyLineCount())
        return nullptr;
    return lines[static_cast<std::size_t>(line)].party;
}

Dimension* GridRules::DimensionOf(int column) const
{
    const int index = column - kFirstDimensionColumn;
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return nullptr;
    return columns[static_cast<std::size_t>(index)];
}

int GridRules::LineOf(const Party* party) const
{
    if (!party)
        return -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].party == party)
            return static_cast<int>(i);
    return -1;
}

int GridRules::ColumnOf(const Dimension* dimension) const
{
    if (!dimension)
        return -1;
    const auto found = std::find(columns.begin(), columns.end(), dimension);
    return found == columns.end() ? -1 : kFirstDimensionColumn + static_cast<int>(found - columns.begin());
}

std::string GridRules::ColumnTitle(int column) const
{
    if (column == kNameColumn)
        return kNameTitle;
    if (column == kSeatsColumn)
        return kSeatsTitle;
    const Dimension* dimension = DimensionOf(column);
    return dimension ? dimension->Name() : std::string();
}

std::string GridRules::CellText(int line, int column) const
{
    const Party* party = PartyAt(line);
    // The empty line shows nothing until a name makes it a party.
    if (!party || !currentLegislature)
        return {};
    if (column == kNameColumn)
        return party->Name();
    if (column == kSeatsColumn)
        return std::to_string(party->seats);
    Dimension* dimension = DimensionOf(column);
    if (!dimension)
        return {};
    return DimensionText(*currentLegislature, party->FindLocus(dimension), positionsMode);
}

bool GridRules::CellEditable(int line, int column) const
{
    if (!currentLegislature || line < 0 || line >= LineCount())
        return false;
    if (column == kNameColumn)
        return true;
    return PartyAt(line) && (column == kSeatsColumn || DimensionOf(column));
}

void GridRules::CommitCell(int line, int column, const std::string& text)
{
    if (!currentLegislature || line < 0 || line >= LineCount())
        return;
    // Also leaving the empty line with nothing typed.
    if (text == CellText(line, column))
        return;
    if (column == kNameColumn) {
        CommitName(line, text);
        return;
    }
    Party* party = PartyAt(line);
    if (!party)
        return;
    if (column == kSeatsColumn) {
        CommitSeats(*party, text);
        return;
    }
    if (Dimension* dimension = DimensionOf(column))
        CommitDimension(*party, *dimension, text);
}

void GridRules::CommitName(int line, const std::string& text)
{
    Legislature& legislature = *currentLegislature;
    // Any party's name, this one's own included, silently changes nothing.
    if (legislature.parties.count(text))
        return;
    Party* party = PartyAt(line);
    if (!CheckTypedName(text))
        return;
    if (party) {
        legislature.RenameParty(party, text);
        return;
    }
    // Tested before the party is made: a party made for a master legislature
    // would say so once when it is set up and again when it is refused.
    if (RefuseIfMaster(legislature))
        return;
    // The party sets itself up: no seats, the next colour, active.
    auto made = std::make_unique<Party>(text, &document, &legislature);
    if (!legislature.AddParty(made.get(), false))
        return;
    Party* added = made.release();
    Notify(vnPartyAdded, added);
}

void GridRules::CommitSeats(Party& party, const std::string& text)
{
    if (OnlyBlanks(text)) {
        ShowError("Need a number of seats for " + Quoted(party.Name()) + ".");
        return;
    }
    std::int32_t seats = 0;
    if (!ParseLong(text, seats)) {
        ShowError(Quoted(text) + " is not a whole number.");
        return;
    }
    if (seats < 0 || seats > kMaxSeats)
        return;
    // Typed seats leave the legislature's total alone.
    if (!RefuseIfMaster(party)) {
        party.seats = seats;
        party.SetModified(true);
    }
    // Sent after a refusal too, so that every view shows the model again.
    Notify(vnPartyModified, &party);
}

void GridRules::CommitDimension(Party& party, Dimension& dimension, const std::string& text)
{
    if (OnlyBlanks(text)) {
        ShowError("Need a value of " + Quoted(dimension.Name()) + " for " + Quoted(party.Name()) + ".");
        return;
    }
    double value = 0.0;
    if (!ParseDouble(text, value) || !std::isfinite(value)) {
        ShowError(Quoted(text) + " is not a number.");
        return;
    }
    const Legislature& legislature = *currentLegislature;
    const double low = legislature.rangeMin;
    const double high = legislature.rangeMax;
    if (value < low || value > high)
        return;
    Locus* locus = party.FindLocus(&dimension);
    // The value and the master mark are tested before a missing locus is made,
    // so a refused value never leaves a new locus behind.
    if (RefuseIfMaster(party)) {
        if (locus)
            Notify(vnLocusModified, locus);
        Notify(vnPartyModified, &party);
        return;
    }
    if (!locus) {
        locus = new Locus(&dimension, 0.0, 1.0, &document, &party);
        party.EnterLocus(locus);
    }
    // A range of one value admits only that value: it lies at the range's start.
    const double fraction = high > low ? (value - low) / (high - low) : 0.0;
    if (positionsMode)
        locus->position = fraction;
    else
        locus->salience = fraction;
    locus->SetModified(true);
    Notify(vnLocusModified, locus);
    Notify(vnPartyModified, &party);
}

GridRules::SliderOutcome GridRules::MoveSlider(int position, SliderMove move)
{
    position = std::clamp(position, 0, kSliderRange);
    switch (move) {
    case SliderMove::DragStep:
        if (!ContinuousRecalc()) {
            dragUnwritten = true;
            return SliderOutcome::Deferred;
        }
        break;
    case SliderMove::Release:
        // Steps already written leave nothing for the release to carry.
        if (!dragUnwritten)
            return SliderOutcome::Ignored;
        dragUnwritten = false;
        break;
    case SliderMove::Step:
        break;
    }
    return WriteSlider(SliderValueOf(position));
}

GridRules::SliderOutcome GridRules::WriteSlider(double value)
{
    if (!currentLegislature || !currentParty)
        return SliderOutcome::Ignored;
    Party& party = *currentParty;
    if (RefuseIfMaster(party)) {
        dragUnwritten = false;
        return SliderOutcome::Refused;
    }
    if (currentDimension) {
        Locus* locus = party.FindLocus(currentDimension);
        if (!locus) {
            locus = new Locus(currentDimension, 0.0, 0.5, &document, &party);
            party.EnterLocus(locus);
        }
        if (positionsMode)
            locus->position = value;
        else
            locus->salience = value;
        locus->SetModified(true);
        Notify(vnLocusModified, locus);
        Notify(vnPartyModified, &party);
        return SliderOutcome::Written;
    }
    Legislature& legislature = *currentLegislature;
    // The seats are a share of the total: without a total there is no share, and
    // the rule below would take the party's seats away and make the total negative.
    if (legislature.totalSeats <= 0)
        return SliderOutcome::Ignored;
    const std::int32_t old = party.seats;
    party.seats = static_cast<std::int32_t>(legislature.totalSeats * value);
    party.SetModified(true);
    // The total moves by the party's change, so the other parties keep their seats.
    const std::int32_t total =
        Clamped(std::int64_t{legislature.totalSeats} + std::int64_t{party.seats} - std::int64_t{old});
    if (total != legislature.totalSeats)
        legislature.SetModified(true);
    legislature.totalSeats = total;
    Notify(vnPartyModified, &party);
    return SliderOutcome::Written;
}

void GridRules::ShowSlider(Party* party, Dimension* dimension)
{
    if (!party)
        return;
    currentParty = party;
    currentDimension = dimension;
    double value = 0.0;
    std::string label = party->Name() + "/";
    if (dimension) {
        label += dimension->Name();
        if (const Locus* locus = party->FindLocus(dimension))
            value = positionsMode ? locus->position : locus->salience;
    } else {
        label += "seats";
        const Legislature* legislature = party->GetLegislature();
        if (legislature && legislature->totalSeats != 0)
            value = static_cast<double>(party->seats) / static_cast<double>(legislature->totalSeats);
    }
    ShowSliderValue(label, SliderPositionOf(value));
}

void GridRules::ClearSlider()
{
    ShowSliderValue({}, 0);
    currentParty = nullptr;
    currentDimension = nullptr;
}

void GridRules::ReshowSlider()
{
    if (currentParty)
        ShowSlider(currentParty, currentDimension);
    else
        ShowSliderValue({}, 0);
}

void GridRules::ShowSliderValue(const std::string& label, int position)
{
    sliderLabel = label;
    sliderPosition = position;
    surface.ShowSliderValue(label, position);
}

void GridRules::ToggleMode()
{
    positionsMode = !positionsMode;
    surface.CellsChanged(-1, -1);
    surface.ShowMode(positionsMode);
    ShowSlider(currentParty, currentDimension);
}

void GridRules::Rebuild()
{
    surface.BeginReshape(GridSurface::Reshape::Rebuild, 0);
    lines.clear();
    columns.clear();
    if (currentLegislature) {
        for (const auto& [name, dimension] : currentLegislature->dimensions)
            if (dimension)
                columns.push_back(dimension);
        for (const auto& [name, party] : currentLegislature->parties)
            if (party)
                lines.push_back({name, party});
    }
    surface.EndReshape();
    if (LineCount() > 0)
        surface.SelectLine(0);
}

bool GridRules::AddPartyLine(Party* party)
{
    if (LineOf(party) < 0) {
        const auto place = std::upper_bound(lines.begin(), lines.end(), party->Name(),
                                            [](const std::string& key, const Line& line) { return key < line.key; });
        surface.BeginReshape(GridSurface::Reshape::InsertLine, static_cast<int>(place - lines.begin()));
        lines.insert(place, {party->Name(), party});
        surface.EndReshape();
    }
    SelectPartyLine(party);
    return true;
}

bool GridRules::RemovePartyLine(Party* party)
{
    const int line = LineOf(party);
    if (line < 0)
        return false;
    surface.BeginReshape(GridSurface::Reshape::RemoveLine, line);
    lines.erase(lines.begin() + line);
    surface.EndReshape();
    return true;
}

bool GridRules::AddDimensionColumn(Dimension* dimension)
{
    if (ColumnOf(dimension) >= 0)
        return true;
    surface.BeginReshape(GridSurface::Reshape::InsertColumn, ColumnCount());
    columns.push_back(dimension);
    surface.EndReshape();
    return true;
}

bool GridRules::RemoveDimensionColumn(Dimension* dimension)
{
    const int column = ColumnOf(dimension);
    if (column < 0)
        return false;
    surface.BeginReshape(GridSurface::Reshape::RemoveColumn, column);
    columns.erase(columns.begin() + (column - kFirstDimensionColumn));
    surface.EndReshape();
    return true;
}

bool GridRules::RetitleDimensionColumn(Dimension* dimension)
{
    const int column = ColumnOf(dimension);
    if (column < 0)
        return false;
    surface.ColumnTitleChanged(column);
    return true;
}

bool GridRules::RefreshPartyLine(Party* party)
{
    const int line = LineOf(party);
    if (line < 0)
        return false;
    surface.CellsChanged(line, -1);
    return true;
}

bool GridRules::SelectPartyLine(Party* party)
{
    const int line = LineOf(party);
    if (line < 0)
        return false;
    surface.SelectLine(line);
    return true;
}

bool GridRules::RefreshLocusCell(Locus* locus)
{
    const int line = LineOf(locus->GetParty());
    const int column = ColumnOf(locus->dimension);
    if (line < 0 || column < 0)
        return false;
    surface.CellsChanged(line, column);
    return true;
}

namespace {

// The member is in map under its name: not removed, not another legislature's.
template <class T> bool Holds(const std::map<std::string, T*>& map, const T* member)
{
    if (!member)
        return false;
    const auto found = map.find(member->Name());
    return found != map.end() && found->second == member;
}

} // namespace

bool GridRules::Shows(const Party* party) const
{
    return currentLegislature && Holds(currentLegislature->parties, party);
}

bool GridRules::Shows(const Dimension* dimension) const
{
    return currentLegislature && Holds(currentLegislature->dimensions, dimension);
}

void GridRules::Notify(int code, EditObject* object)
{
    document.NotifyViews(code, NotifyArg(object));
}

std::optional<bool> GridRules::HandleNotification(int code, EditObject* object)
{
    switch (code) {
    case vnLegislatureAdded:
    case vnLegislatureDeleted:
    case vnLegislatureModified:
    case vnCurrentLegislature:
        return LegislatureNotified(code, object);
    case vnDimensionAdded:
    case vnDimensionDeleted:
    case vnDimensionModified:
        return DimensionNotified(code, dynamic_cast<Dimension*>(object));
    case vnPartyAdded:
    case vnPartyDeleted:
    case vnPartyModified:
    case vnCurrentParty:
        return PartyNotified(code, dynamic_cast<Party*>(object));
    case vnLocusAdded:
    case vnLocusModified:
    case vnLocusDeleted:
        return LocusNotified(code, dynamic_cast<Locus*>(object));
    default:
        return std::nullopt;
    }
}

bool GridRules::LegislatureNotified(int code, EditObject* object)
{
    auto* legislature = dynamic_cast<Legislature*>(object);
    switch (code) {
    case vnLegislatureAdded:
        Rebuild();
        ClearSlider();
        return true;
    case vnLegislatureDeleted:
        if (legislature && legislature == currentLegislature) {
            currentLegislature = nullptr;
            Rebuild();
            ClearSlider();
        }
        return true;
    case vnLegislatureModified:
        if (!legislature)
            return false;
        // The editors read the policy range when they commit; the cells show it anew.
        surface.CellsChanged(-1, -1);
        return true;
    default: // vnCurrentLegislature
        if (object != currentLegislature) {
            currentLegislature = legislature;
            Rebuild();
            ClearSlider();
        }
        return true;
    }
}

bool GridRules::DimensionNotified(int code, Dimension* dimension)
{
    if (!dimension)
        return false;
    switch (code) {
    case vnDimensionAdded:
        // Another legislature's dimension gets no column and never reaches the
        // slider, which would give a party a locus on it.
        if (Shows(dimension)) {
            currentDimension = dimension;
            ShowSlider(currentParty, dimension);
            AddDimensionColumn(dimension);
        }
        return true;
    case vnDimensionDeleted:
        currentDimension = nullptr;
        ShowSlider(currentParty, nullptr);
        RemoveDimensionColumn(dimension);
        // Views after this one must hear of every deletion, shown here or not.
        return true;
    default: // vnDimensionModified
        if (Shows(dimension)) {
            currentDimension = dimension;
            ShowSlider(currentParty, currentDimension);
        }
        return RetitleDimensionColumn(dimension);
    }
}

bool GridRules::PartyNotified(int code, Party* party)
{
    if (!party)
        return false;
    switch (code) {
    case vnPartyAdded:
        if (Shows(party)) {
            currentParty = party;
            ShowSlider(party, currentDimension);
            AddPartyLine(party);
        }
        return true;
    case vnPartyDeleted:
        if (party == currentParty)
            ClearSlider();
        RemovePartyLine(party);
        return true;
    case vnPartyModified:
        if (Shows(party))
            ShowSlider(party, currentDimension);
        return RefreshPartyLine(party);
    default: // vnCurrentParty
        if (Shows(party))
            ShowSlider(party, currentDimension);
        return SelectPartyLine(party);
    }
}

bool GridRules::LocusNotified(int code, Locus* locus)
{
    if (!locus)
        return false;
    if (code == vnLocusDeleted) {
        RefreshLocusCell(locus);
        return true;
    }
    if (Shows(locus->GetParty()))
        ShowSlider(locus->GetParty(), currentDimension);
    return RefreshLocusCell(locus);
}

} // namespace ui
