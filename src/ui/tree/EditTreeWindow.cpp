// The tree pane: its nodes, the notifications that keep them, the clicks and the popups.
#include "ui/tree/EditTreeWindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "ui/TextCodec.h"
#include "ui/tree/TreeImages.h"

namespace ui {

namespace {

// A node that knows its model object, shows the object's name at the time the
// node was made and the image of its type, which the tree keeps once for all
// nodes. Keeping them here rather than as the item's data spares allocations
// that count when a revert builds tens of thousands of nodes.
class ObjectNode final : public QTreeWidgetItem {
  public:
    static constexpr int kType = QTreeWidgetItem::UserType + 1;
    ObjectNode(EditObject* object_, QString label_, const QIcon* image_)
        : QTreeWidgetItem(kType), object(object_), label(std::move(label_)), image(image_)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole))
            return label;
        if (column == 0 && role == Qt::DecorationRole && image)
            return *image;
        return QTreeWidgetItem::data(column, role);
    }

    EditObject* const object;
    const QString label;
    const QIcon* const image;
};

// The images of the model's classes, in the order of their indexes.
const std::pair<int, const char*> kImages[] = {
    {bmpLegislature, "Legislature"},
    {bmpPtfDimension, "PtfDimension"},
    {bmpDimension, "Dimension"},
    {bmpPortfolio, "Portfolio"},
    {bmpParty, "Party"},
    {bmpLocus, "Locus"},
};

} // namespace

EditTreeWindow::EditTreeWindow(DorvakDoc& document_, QWidget* parent)
    : QTreeWidget(parent), document(&document_),
      rules(document_, [this](Party& party) { AddMissingLocusNodes(&party); }),
      pendingRoot(std::make_unique<QTreeWidgetItem>())
{
    setObjectName("tree");
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setIconSize(QSize(16, 16));
    setUniformRowHeights(true);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    attachment = document->AttachView(this);
}

EditTreeWindow::~EditTreeWindow() = default;

void EditTreeWindow::SetupWindow()
{
    nodes.clear();
    clear();
    // Loaded once: the nodes point at them.
    if (images.empty()) {
        images.reserve(std::size(kImages));
        for (const auto& [bitmap, typeName] : kImages) {
            imageIndexByType[typeName] = static_cast<int>(images.size());
            images.push_back(TreeImage(bitmap));
        }
    }
    // Taken first: the announcements may reach views that change the document.
    std::vector<Legislature*> legislatures;
    for (const auto& [name, legislature] : document->Legislatures())
        if (legislature)
            legislatures.push_back(legislature);
    for (Legislature* legislature : legislatures)
        AddLegislatureNode(legislature);
}

QTreeWidgetItem* EditTreeWindow::FindNode(const EditObject* object) const
{
    const auto found = nodes.find(object);
    return found == nodes.end() ? nullptr : found->second;
}

EditObject* EditTreeWindow::NodeObject(const QTreeWidgetItem* node)
{
    if (!node)
        return nullptr;
    return node->type() == ObjectNode::kType ? static_cast<const ObjectNode*>(node)->object : nullptr;
}

EditObject* EditTreeWindow::SelectedObject() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : NodeObject(selected.first());
}

QTreeWidgetItem* EditTreeWindow::MakeNode(EditObject* object)
{
    if (QTreeWidgetItem* old = FindNode(object))
        DeleteNode(old);
    const auto image = imageIndexByType.find(object->TypeName());
    auto* node =
        new ObjectNode(object, ToQt(object->Name()),
                       image == imageIndexByType.end() ? nullptr : &images[static_cast<std::size_t>(image->second)]);
    nodes[object] = node;
    return node;
}

void EditTreeWindow::PlaceNode(QTreeWidgetItem* node, QTreeWidgetItem* parent)
{
    const int at = PlaceAmongSiblings(
        parent->childCount(), [parent](int i) { return NodeObject(parent->child(i)); }, NodeObject(node));
    parent->insertChild(at, node);
}

QTreeWidgetItem* EditTreeWindow::InsertObjectNode(EditObject* object, QTreeWidgetItem* parent)
{
    QTreeWidgetItem* node = MakeNode(object);
    PlaceNode(node, parent);
    return node;
}

template <class Children>
QTreeWidgetItem* EditTreeWindow::NodeWithChildren(EditObject* object, const Children& children)
{
    QTreeWidgetItem* node = MakeNode(object);
    for (const auto& [key, child] : children)
        if (child)
            PlaceNode(MakeNode(child), node);
    return node;
}

QTreeWidgetItem* EditTreeWindow::PortfolioSubtree(Portfolio* portfolio)
{
    return NodeWithChildren(portfolio, portfolio->jurisdiction);
}

QTreeWidgetItem* EditTreeWindow::PartySubtree(Party* party)
{
    return NodeWithChildren(party, party->loci);
}

bool EditTreeWindow::AddLegislatureNode(Legislature* legislature)
{
    // Built whole before it joins the control, which then takes one insertion
    // instead of one per member.
    QTreeWidgetItem* node = MakeNode(legislature);
    Portfolio* lastPortfolio = nullptr;
    Party* lastParty = nullptr;
    for (const auto& [name, portfolio] : legislature->portfolios)
        if (portfolio) {
            PlaceNode(PortfolioSubtree(portfolio), node);
            lastPortfolio = portfolio;
        }
    for (const auto& [name, dimension] : legislature->dimensions)
        if (dimension)
            PlaceNode(MakeNode(dimension), node);
    for (const auto& [name, party] : legislature->parties)
        if (party) {
            PlaceNode(PartySubtree(party), node);
            lastParty = party;
        }
    if (revertPending) {
        PlaceNode(node, pendingRoot.get());
    } else {
        PlaceNode(node, invisibleRootItem());
        node->setExpanded(true);
    }
    rules.LegislatureInserted(legislature, lastPortfolio, lastParty);
    return true;
}

void EditTreeWindow::AddMemberNode(EditObject* object, QTreeWidgetItem* parent)
{
    if (auto* portfolio = dynamic_cast<Portfolio*>(object)) {
        PlaceNode(PortfolioSubtree(portfolio), parent);
        rules.Inserted(portfolio);
    } else if (auto* party = dynamic_cast<Party*>(object)) {
        PlaceNode(PartySubtree(party), parent);
        rules.Inserted(party);
    } else {
        InsertObjectNode(object, parent);
    }
}

void EditTreeWindow::AddMissingLocusNodes(Party* party)
{
    QTreeWidgetItem* node = FindNode(party);
    if (!node)
        return;
    for (const auto& [dimension, locus] : party->loci)
        if (locus && !FindNode(locus))
            InsertObjectNode(locus, node);
}

void EditTreeWindow::Forget(QTreeWidgetItem* node)
{
    nodes.erase(NodeObject(node));
    for (int i = 0; i < node->childCount(); ++i)
        Forget(node->child(i));
}

void EditTreeWindow::DeleteNode(QTreeWidgetItem* node)
{
    // Taken out with the current node, the control would look for another
    // and scroll to it, node by node; the selection goes with it instead.
    for (const QTreeWidgetItem* at = currentItem(); at; at = at->parent())
        if (at == node) {
            setCurrentItem(nullptr);
            break;
        }
    Forget(node);
    delete node;
}

bool EditTreeWindow::VnRevert(bool)
{
    revertPending = true;
    return true;
}

void EditTreeWindow::VnReverted()
{
    if (!revertPending)
        return;
    revertPending = false;
    const QList<QTreeWidgetItem*> legislatures = pendingRoot->takeChildren();
    if (topLevelItemCount() == 0)
        insertTopLevelItems(0, legislatures);
    else
        for (QTreeWidgetItem* node : legislatures)
            PlaceNode(node, invisibleRootItem());
    for (QTreeWidgetItem* node : legislatures)
        node->setExpanded(true);
}

namespace {

// A rebuild deletes the selected node too; the same object is selected again
// when its new node can be seen (a collapsed party keeps its loci out of sight).
class KeepSelection {
  public:
    explicit KeepSelection(EditTreeWindow& tree_) : tree(tree_), selected(tree_.SelectedObject()) {}
    ~KeepSelection()
    {
        if (!selected || tree.SelectedObject() == selected)
            return;
        QTreeWidgetItem* node = tree.FindNode(selected);
        if (!node || node->treeWidget() != &tree)
            return;
        for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
            if (!parent->isExpanded())
                return;
        tree.setCurrentItem(node);
    }
    KeepSelection(const KeepSelection&) = delete;
    KeepSelection& operator=(const KeepSelection&) = delete;

  private:
    EditTreeWindow& tree;
    EditObject* selected;
};

} // namespace

std::optional<bool> EditTreeWindow::HandleNotification(int code, const NotifyArg& arg)
{
    EditObject* object = arg.object;
    if (code == vnCurrentLegislature || code == vnCurrentParty) {
        rules.Announced(code, object);
        return true;
    }
    if (code < vnLegislatureAdded || code > vnPtfDimensionModified)
        return std::nullopt;
    if (!object)
        return false;
    if (OfWorkingCopy(object))
        return true;
    KeepSelection keep(*this);
    switch (code) {
    case vnLegislatureAdded: {
        auto* legislature = dynamic_cast<Legislature*>(object);
        return legislature && AddLegislatureNode(legislature);
    }
    case vnLegislatureDeleted:
        return EvLegislatureDeleted(object);
    case vnDimensionAdded:
    case vnPortfolioAdded:
    case vnPartyAdded:
    case vnLocusAdded:
    case vnPtfDimensionAdded:
        return EvMemberAdded(code, object);
    case vnDimensionDeleted:
    case vnPortfolioDeleted:
    case vnPartyDeleted:
    case vnLocusDeleted:
    case vnPtfDimensionDeleted:
        return EvMemberDeleted(object);
    default:
        return Rebuild(object);
    }
}

bool EditTreeWindow::OnlyWatches(int code) const
{
    switch (code) {
    case vnLegislatureDeleted:
    case vnCurrentLegislature:
    case vnCurrentParty:
        return true;
    default:
        // Changing nodes may ask about a lost parent link or announce a legislature.
        return code < vnLegislatureAdded || code > vnPtfDimensionModified;
    }
}

bool EditTreeWindow::EvLegislatureDeleted(EditObject* object)
{
    QTreeWidgetItem* node = FindNode(object);
    rules.DropPointersInto(object);
    if (!node)
        return false;
    DeleteNode(node);
    return true;
}

bool EditTreeWindow::EvMemberAdded(int code, EditObject* object)
{
    EditObject* owner = object->Owner();
    QTreeWidgetItem* parent = owner ? FindNode(owner) : nullptr;
    if (!parent) {
        // An owner that has not joined the model yet brings its members along
        // when it does: the reader enters a portfolio's jurisdiction before the
        // portfolio itself.
        if (owner && !JoinedToDocument(owner, *document))
            return true;
        ShowProgramError(AddRefusal(code));
        return false;
    }
    AddMemberNode(object, parent);
    return true;
}

bool EditTreeWindow::EvMemberDeleted(EditObject* object)
{
    rules.DropPointersInto(object);
    if (QTreeWidgetItem* node = FindNode(object)) {
        DeleteNode(node);
        return true;
    }
    return object->Owner() ? Rebuild(object->Owner()) : false;
}

bool EditTreeWindow::Rebuild(EditObject* object)
{
    if (!object)
        return false;
    if (auto* legislature = dynamic_cast<Legislature*>(object)) {
        QTreeWidgetItem* node = FindNode(legislature);
        if (!node)
            return false;
        DeleteNode(node);
        return AddLegislatureNode(legislature);
    }
    EditObject* owner = object->Owner();
    QTreeWidgetItem* node = FindNode(object);
    if (!node)
        return owner ? Rebuild(owner) : false;
    QTreeWidgetItem* parent = owner ? FindNode(owner) : nullptr;
    if (!parent) {
        ShowProgramError(ModifyRefusal(object->TypeName()));
        return false;
    }
    DeleteNode(node);
    AddMemberNode(object, parent);
    return true;
}

void EditTreeWindow::mousePressEvent(QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The right button first does what the left one does: the node under the
    // mouse is selected and announced; then its popup opens. A press beside
    // every node leaves the selection as it was.
    if (itemAt(event->position().toPoint())) {
        QMouseEvent press(QEvent::MouseButtonPress, event->position(), event->globalPosition(), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QTreeWidget::mousePressEvent(&press);
        if (button == Qt::RightButton) {
            QMouseEvent release(QEvent::MouseButtonRelease, event->position(), event->globalPosition(), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QTreeWidget::mouseReleaseEvent(&release);
        }
    } else {
        setFocus(Qt::MouseFocusReason);
    }
    Clicked();
    event->accept();
    if (button == Qt::RightButton)
        ShowPopup(event->globalPosition().toPoint());
}

void EditTreeWindow::mouseMoveEvent(QMouseEvent* event)
{
    // A drag would move the selection away from the node that was clicked and announced.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QTreeWidget::mouseMoveEvent(event);
}

void EditTreeWindow::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse's popup opened on the press of the right button.
    if (event->reason() == QContextMenuEvent::Mouse)
        return;
    // The context-menu key: the selected node is announced as a click would,
    // and its popup opens below it.
    Clicked();
    QPoint at(0, 0);
    if (const QList<QTreeWidgetItem*> selected = selectedItems(); !selected.isEmpty())
        at = visualItemRect(selected.first()).bottomLeft();
    ShowPopup(viewport()->mapToGlobal(at));
}

void EditTreeWindow::ShowPopup(const QPoint& globalPos)
{
    const int id = TrackPopup(rules.PopupOf(SelectedObject()), globalPos);
    if (id)
        RunCommand(id);
}

void EditTreeWindow::ShowStatusTip(const QString& tip)
{
    // It travels up to the main window, which shows it in its status bar.
    QStatusTipEvent event(tip);
    QCoreApplication::sendEvent(this, &event);
}

int EditTreeWindow::TrackPopup(const std::vector<::MenuItem>& items, const QPoint& globalPos)
{
    QMenu menu(this);
    menu.setObjectName("treePopup");
    for (const ::MenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(ToQt(item.text));
        action->setData(item.id);
        action->setEnabled(item.enabled);
        action->setStatusTip(ToQt(MenuHint(item.id)));
    }
    connect(&menu, &QMenu::hovered, this, [this](QAction* action) { ShowStatusTip(action->statusTip()); });
    QAction* chosen = menu.exec(globalPos);
    ShowStatusTip(QString());
    return chosen && chosen->isEnabled() ? chosen->data().toInt() : 0;
}

} // namespace ui
