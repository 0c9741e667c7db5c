// The worksheet: the view of a data file in its MDI child, with the tree and grid panes and the "&Investigate" menu.
#pragma once

#include <QWidget>

#include "ui/frame/ChildView.h"
#include "ui/worksheet/DocTemplates.h"
#include "ui/worksheet/rules/WorksheetRules.h"

class QMenu;
class QSplitter;

namespace ui {

class DocManager;

// The window of a document's worksheet: a splitter with the tree pane on the
// left quarter (wider where a name needs it, up to half) and the grid pane on
// the rest, both made from their templates
// ("Tree View", "Grid View") inside the worksheet's own window. Its rules and
// state, tracking included, are its WorksheetRules; the graphs read them
// through Rules().
class WorkSheet : public QWidget, public ChildView, private WorksheetInputs {
    Q_OBJECT
  public:
    // The split bar comes no closer than this to the tree pane's left edge and
    // to the grid pane's right edge.
    static constexpr int kTreeMinimumWidth = 33;
    static constexpr int kGridMinimumWidth = 20;

    // The document's first view; manager gives the graphs their MDI children
    // (a worksheet without one makes none).
    WorkSheet(DorvakDoc& document, DocManager* manager, const DocTemplateList& templates = DocTemplates());
    ~WorkSheet() override;

    QWidget* Widget() override { return this; }
    DorvakDoc* Document() const override { return rules.Document(); }
    // The panes go first, then the worksheet lets go of the document.
    void ReleaseDocument() override;
    bool HandlesCommand(int id) const override;
    void RunCommand(int id) override;
    QList<QMenu*> ContainerMenus() const override { return {investigateMenu}; }
    const char* ViewName() const override { return "Worksheet View"; }
    // Always the file's name, however many graphs the document has.
    QString Caption(const QString& documentTitle, int) const override { return documentTitle; }
    bool ClosesDocument() const override { return true; }

    WorksheetRules& Rules() { return rules; }
    const WorksheetRules& Rules() const { return rules; }
    // Where a graph's right-click puts the tracked point (see WorksheetRules).
    void SetOffLatticePoint(Dimension* x, double xFraction, Dimension* y, double yFraction)
    {
        rules.SetOffLatticePoint(x, xFraction, y, yFraction);
    }

    QSplitter* Splitter() const { return splitter; }
    // The panes in their places, null when their templates were missing.
    QWidget* TreePane() const { return treePane; }
    QWidget* GridPane() const { return gridPane; }

    // Answers the worksheet's dialogs instead of the user (a test's); null
    // gives the dialogs back.
    void SetInputs(WorksheetInputs* inputs) { testInputs = inputs; }

  protected:
    // At the first showing the tree pane widens to show its longest name whole.
    void showEvent(QShowEvent* event) override;

  private:
    // Makes and places the panes, then sets them up, tree first.
    void SetupPanes(const DocTemplateList& templates);
    void MakeGraph(Dimension* x, Dimension* y, bool positions);

    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override;
    bool AskOffLatticePoint(Legislature& legislature, nPoint& point) override;
    bool AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions) override;

    WorksheetRules rules;
    DocManager* manager;
    const DocTemplateList& templates;
    WorksheetInputs* testInputs = nullptr;
    QSplitter* splitter = nullptr;
    QWidget* treePane = nullptr;
    QWidget* gridPane = nullptr;
    QMenu* investigateMenu = nullptr;
    bool panesSized = false;
};

} // namespace ui
