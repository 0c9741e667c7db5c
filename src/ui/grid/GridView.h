// The worksheet's right pane: the parties of the current legislature in a table, the mode button and the slider.
#pragma once

#include <QWidget>

#include <optional>

#include "model/DocumentBase.h"
#include "ui/grid/rules/GridRules.h"

class DorvakDoc;
class QPushButton;

namespace ui {

class GridSlider;
class GridTable;
class GridTableModel;

// A view of the document: it attaches itself when made and detaches when it
// goes. It needs no set-up call: the table fills at the first vnCurrentLegislature.
class GridView : public QWidget, public DocumentView, private GridSurface {
    Q_OBJECT
  public:
    explicit GridView(DorvakDoc& document, QWidget* parent = nullptr);
    ~GridView() override;

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    // Every handler only redraws this pane: none changes the model or a preference or asks anything.
    bool OnlyWatches(int code) const override;

    QSize sizeHint() const override;

    const GridRules& Rules() const { return rules; }
    GridTable* Table() const { return table; }
    GridSlider* Slider() const { return slider; }
    QPushButton* ModeButton() const { return modeButton; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void BeginReshape(Reshape reshape, int index) override;
    void EndReshape() override;
    void CellsChanged(int line, int column) override;
    void ColumnTitleChanged(int column) override;
    void SelectLine(int line) override;
    void ShowSliderValue(const std::string& label, int position) override;
    void ShowMode(bool positions) override;

    void SliderValueChanged(int position);
    void SliderReleased();
    void AfterSliderMove(GridRules::SliderOutcome outcome);
    void FocusChanged(QWidget* old, QWidget* now);
    bool InTable(const QWidget* widget) const;

    GridRules rules;
    QPushButton* modeButton = nullptr;
    GridSlider* slider = nullptr;
    GridTable* table = nullptr;
    GridTableModel* model = nullptr;
    // Set while the rules move the thumb, so that the move writes nothing.
    bool showing = false;
    // Set while a refused drag is ended, so that its release writes nothing.
    bool stopping = false;
    Reshape reshaping = Reshape::Rebuild;
    // The current cell's column, kept across a rebuild.
    int savedColumn = -1;
    // Last, so that the view leaves the document before anything else of it goes.
    ViewAttachment attachment;
};

} // namespace ui
