// The worksheet's window: its panes in a splitter, its menu, its dialogs and the graphs it makes.
#include "ui/worksheet/WorkSheet.h"

#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/docs/DocManager.h"
#include "ui/forms/InputDialogs.h"
#include "ui/frame/rules/Commands.h"
#include "ui/worksheet/GraphFactory.h"

namespace ui {

namespace {

// A pane's place in the splitter: it holds the pane and keeps the least width.
QWidget* MakeSlot(const char* name, int minimumWidth, QWidget* parent)
{
    auto* slot = new QWidget(parent);
    slot->setObjectName(name);
    slot->setMinimumWidth(minimumWidth);
    auto* layout = new QVBoxLayout(slot);
    // Without margins the pane fills its slot, and the slot's least width is in effect the pane's.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return slot;
}

// Makes the named pane as a child of slot and adds it to the slot's layout, so slot must already
// have one, as those from MakeSlot do. A missing template, or one without makePane, shows a
// program error and gives null.
QWidget* PlacePane(const DocTemplateList& templates, const char* viewName, DorvakDoc& document, QWidget* slot)
{
    const DocTemplate* found = templates.Find(viewName);
    if (!found || !found->makePane) {
        ShowProgramError(std::string("Unable to locate ") + viewName + " template");
        return nullptr;
    }
    QWidget* pane = found->makePane(document, slot);
    slot->layout()->addWidget(pane);
    return pane;
}

// The width that shows every name the tree shows now whole, its indentation
// and frame included, and a scroll bar when its rows are taller than height.
int WholeNamesWidth(QTreeView& tree, int height)
{
    tree.ensurePolished();
    int rows = 0;
    QModelIndex row = tree.model() ? tree.model()->index(0, 0) : QModelIndex();
    for (; row.isValid(); row = tree.indexBelow(row))
        ++rows;
    // The view's own measure of its column, indentation included.
    const QAbstractItemView& view = tree;
    int width = view.sizeHintForColumn(0) + 2 * tree.frameWidth();
    if (rows > 0 && rows * view.sizeHintForRow(0) + 2 * tree.frameWidth() > height)
        width += tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
    return width;
}

} // namespace

WorkSheet::WorkSheet(DorvakDoc& document, DocManager* manager_, const DocTemplateList& templates_)
    : rules(document, *this), manager(manager_), templates(templates_)
{
    setObjectName("worksheet");
    rules.makeGraph = [this](Dimension* x, Dimension* y, bool positions) { MakeGraph(x, y, positions); };

    // The menu's commands have no hints: the frame clears the status bar for them.
    investigateMenu = new QMenu("&Investigate", this);
    investigateMenu->setObjectName("investigateMenu");
    const std::pair<const char*, int> items[] = {
        {"&All", cmd::InvestigateAll},
        {"&Ideal points", cmd::InvestigateIdeal},
        {"Status &Quo", cmd::InvestigateStatusQuo},
        {"&Off lattice point", cmd::InvestigateOffLattice},
        {"&DDM", cmd::InvestigateDDM},
        {"&Strong", cmd::InvestigateStrong},
        {"&Holdout", cmd::InvestigateHoldout},
    };
    for (const auto& [label, id] : items)
        investigateMenu->addAction(label)->setData(id);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName("paneSplitter");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(MakeSlot("treeSlot", kTreeMinimumWidth, splitter));
    splitter->addWidget(MakeSlot("gridSlot", kGridMinimumWidth, splitter));
    // The tree takes the left quarter, the grid the rest.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 3);
    splitter->setSizes({1000, 3000});
    layout->addWidget(splitter);
    SetupPanes(templates);
}

WorkSheet::~WorkSheet()
{
    // The panes are child widgets, which Qt would delete only after the members, core among them,
    // are gone; releasing here makes them go first.
    ReleaseDocument();
}

void WorkSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (panesSized || splitter->count() != 2)
        return;
    panesSized = true;
    const int room = splitter->width() - splitter->handleWidth();
    int treeWidth = room / 4;
    if (auto* tree = qobject_cast<QTreeView*>(treePane))
        treeWidth = std::clamp(WholeNamesWidth(*tree, splitter->height()), room / 4, std::max(room / 4, room / 2));
    splitter->setSizes({treeWidth, room - treeWidth});
}

void WorkSheet::SetupPanes(const DocTemplateList& list)
{
    DorvakDoc* document = rules.Document();
    treePane = PlacePane(list, "Tree View", *document, splitter->widget(0));
    if (!treePane)
        return;
    gridPane = PlacePane(list, "Grid View", *document, splitter->widget(1));
    for (QWidget* pane : {treePane, gridPane})
        if (auto* settingUp = dynamic_cast<WorksheetPane*>(pane))
            settingUp->SetupPane();
}

void WorkSheet::ReleaseDocument()
{
    // The panes keep pointers into the document: they go before it can.
    delete gridPane;
    gridPane = nullptr;
    delete treePane;
    treePane = nullptr;
    rules.Release();
}

bool WorkSheet::HandlesCommand(int id) const
{
    return rules.Document() && WorksheetRules::IsCommand(id);
}

void WorkSheet::RunCommand(int id)
{
    rules.RunCommand(id);
}

void WorkSheet::MakeGraph(Dimension* x, Dimension* y, bool positions)
{
    DorvakDoc* document = rules.Document();
    const DocTemplate* found = templates.Find("Graphic View");
    if (!found || !found->makeGraph || !document) {
        // The program's graphic view, made in an MDI child of its own by the document manager.
        if (!found && manager && document && ui::MakeGraph(*manager, rules, *this, *this, x, y, positions))
            return;
        ShowProgramError("Unable to locate Graph View template");
        return;
    }
    WorksheetGraph* graph = found->makeGraph(*document);
    if (manager)
        manager->AddView(*document, graph);
    graph->SetCommandTarget(this);
    document->NotifyViews(vnCurrentLegislature, NotifyArg(static_cast<EditObject*>(rules.CurrentLegislature())));
    graph->SetWorksheet(this);
    graph->SetXDimension(x);
    graph->SetYDimension(y);
    graph->SetPositionsMode(positions);
}

bool WorkSheet::AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet)
{
    // Here and in the two methods below, a false answer makes the core drop the command, or the
    // tracking switch, that asked.
    return testInputs ? testInputs->AskStatusQuoCabinet(legislature, cabinet)
                      : ui::AskStatusQuoCabinet(this, legislature, cabinet);
}

bool WorkSheet::AskOffLatticePoint(Legislature& legislature, nPoint& point)
{
    return testInputs ? testInputs->AskOffLatticePoint(legislature, point)
                      : ui::AskOffLatticePoint(this, legislature, point);
}

bool WorkSheet::AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions)
{
    return testInputs ? testInputs->AskGraphDimensions(legislature, x, y, positions)
                      : ui::AskGraphDimensions(this, legislature, x, y, positions);
}

} // namespace ui
