// The grid pane's rules without widgets: its lines and columns, what each cell shows and takes, the slider, the
// notifications.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Dimension;
class DocumentBase;
class EditObject;
class Legislature;
class Locus;
class Party;

namespace ui {

// What the widgets are told to do. The rules never ask them anything.
class GridSurface {
  public:
    enum class Reshape {
        Rebuild,      // every line and column anew
        InsertLine,   // a line comes at index
        RemoveLine,   // the line at index goes
        InsertColumn, // a column comes at index
        RemoveColumn, // the column at index goes
    };

    virtual ~GridSurface();
    // Around every change in the number or order of lines or columns.
    virtual void BeginReshape(Reshape reshape, int index) = 0;
    virtual void EndReshape() = 0;
    // Cells to show again: all of them (line < 0), one line (column < 0) or one cell.
    virtual void CellsChanged(int line, int column) = 0;
    virtual void ColumnTitleChanged(int column) = 0;
    // The line becomes the current one.
    virtual void SelectLine(int line) = 0;
    // The slider's label and its thumb, 0 to GridRules::kSliderRange.
    virtual void ShowSliderValue(const std::string& label, int position) = 0;
    virtual void ShowMode(bool positions) = 0;
};

class GridRules {
  public:
    static constexpr int kNameColumn = 0;
    static constexpr int kSeatsColumn = 1;
    static constexpr int kFirstDimensionColumn = 2;
    static constexpr int kSliderRange = 10000;
    static constexpr int kSliderTickGap = 1000;
    // What the editors let the user type; longer texts already there are never cut.
    static constexpr int kNameLength = 50;
    static constexpr int kSeatsLength = 3;
    static constexpr std::int32_t kMaxSeats = 999;
    static constexpr const char* kNameTitle = "Parties";
    static constexpr const char* kSeatsTitle = "#";
    static constexpr const char* kPositionsCaption = "Positions";
    static constexpr const char* kSaliencesCaption = "Saliences";

    enum class SliderMove {
        Step,     // a key, a page step, the wheel: written at once
        DragStep, // the thumb moved while it is held
        Release,  // the thumb let go
    };
    enum class SliderOutcome {
        Written,  // the model changed and the change was announced
        Deferred, // a drag step kept for the release
        Refused,  // a master object: the box was shown, nothing sent
        Ignored,  // nothing to write to
    };

    GridRules(DocumentBase& document, GridSurface& surface);
    GridRules(const GridRules&) = delete;
    GridRules& operator=(const GridRules&) = delete;

    // The answer to a notification, or no value for a code the grid does not handle.
    std::optional<bool> HandleNotification(int code, EditObject* object);

    // One line per party of the current legislature, then the empty line that
    // takes a new party's name; no lines without a current legislature.
    int LineCount() const;
    int PartyLineCount() const { return static_cast<int>(lines.size()); }
    int ColumnCount() const { return kFirstDimensionColumn + static_cast<int>(columns.size()); }
    Party* PartyAt(int line) const;
    Dimension* DimensionOf(int column) const;
    int LineOf(const Party* party) const;
    int ColumnOf(const Dimension* dimension) const;
    std::string ColumnTitle(int column) const;
    std::string CellText(int line, int column) const;
    bool CellEditable(int line, int column) const;

    // What the user confirmed in a cell. A text equal to what the cell shows
    // changes nothing, so confirming a cell never rounds or rewrites its value.
    void CommitCell(int line, int column, const std::string& text);

    SliderOutcome MoveSlider(int position, SliderMove move);
    // The slider shows the party's seats (no dimension) or its locus there; a
    // null party changes nothing.
    void ShowSlider(Party* party, Dimension* dimension);
    void CellFocused(int line, int column) { ShowSlider(PartyAt(line), DimensionOf(column)); }
    // Blank, with no party or dimension.
    void ClearSlider();
    // The thumb back where the model stands, after a move that wrote nothing.
    void ReshowSlider();

    void ToggleMode();
    bool PositionsMode() const { return positionsMode; }

    Legislature* CurrentLegislature() const { return currentLegislature; }
    Party* CurrentParty() const { return currentParty; }
    Dimension* CurrentDimension() const { return currentDimension; }
    const std::string& SliderLabel() const { return sliderLabel; }
    int SliderPosition() const { return sliderPosition; }

  private:
    struct Line {
        // The party's name when its line was added: a rename leaves the line
        // where it is until the next rebuild. The party itself finds the line.
        std::string key;
        Party* party = nullptr;
    };

    // The answers to the notifications of each kind of object.
    bool LegislatureNotified(int code, EditObject* object);
    bool DimensionNotified(int code, Dimension* dimension);
    bool PartyNotified(int code, Party* party);
    bool LocusNotified(int code, Locus* locus);

    void Rebuild();
    bool AddPartyLine(Party* party);
    bool RemovePartyLine(Party* party);
    bool AddDimensionColumn(Dimension* dimension);
    bool RemoveDimensionColumn(Dimension* dimension);
    bool RetitleDimensionColumn(Dimension* dimension);
    bool RefreshPartyLine(Party* party);
    bool SelectPartyLine(Party* party);
    bool RefreshLocusCell(Locus* locus);

    void CommitName(int line, const std::string& text);
    void CommitSeats(Party& party, const std::string& text);
    void CommitDimension(Party& party, Dimension& dimension, const std::string& text);
    SliderOutcome WriteSlider(double value);

    bool Shows(const Party* party) const;
    bool Shows(const Dimension* dimension) const;
    void ShowSliderValue(const std::string& label, int position);
    void Notify(int code, EditObject* object);

    DocumentBase& document;
    GridSurface& surface;
    Legislature* currentLegislature = nullptr;
    Dimension* currentDimension = nullptr;
    Party* currentParty = nullptr;
    bool positionsMode = true;
    // In key order (bytes); equal keys in the order the lines came.
    std::vector<Line> lines;
    // Left to right after the name and seats columns.
    std::vector<Dimension*> columns;
    std::string sliderLabel;
    int sliderPosition = 0;
    // A drag skipped steps without continuous recalculation: the release writes.
    bool dragUnwritten = false;
};

// The thumb position that shows a fraction: truncated toward zero, within the range.
int SliderPositionOf(double value);
double SliderValueOf(int position);

} // namespace ui
