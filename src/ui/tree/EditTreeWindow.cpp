// The tree pane: its nodes, the notifications that keep them, the popups and the twelve commands.
#include "ui/tree/EditTreeWindow.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>

#include <iterator>
#include <memory>
#include <utility>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/DocumentMove.h"
#include "model/Legislature.h"
#include "model/TypedName.h"
#include "platform/Services.h"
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

// The order of siblings: by type name, then by name, both as bytes.
int Compare(const EditObject* first, const EditObject* second)
{
    if (!first || !second)
        return 0;
    if (const int byType = first->TypeName().compare(second->TypeName()))
        return byType;
    return first->Name().compare(second->Name());
}

Legislature* OwningLegislature(const EditObject* object)
{
    return dynamic_cast<Legislature*>(object->Owner());
}

// A member of a working copy (a simulation's) is no business of the tree.
bool OfWorkingCopy(EditObject* object)
{
    auto* legislature = dynamic_cast<Legislature*>(FindOwnerOfType(object, "Legislature"));
    return legislature && legislature->detached;
}

template <class Member> bool Holds(const std::map<std::string, Member*>& members, const EditObject* object)
{
    const auto found = members.find(object->Name());
    return found != members.end() && found->second == object;
}

// Whether object is part of the document's model: held by its owner, and its
// owner likewise, up to the document.
bool Joined(const EditObject* object, const DorvakDoc& document)
{
    if (dynamic_cast<const Legislature*>(object))
        return Holds(document.Legislatures(), object);
    const EditObject* owner = object->Owner();
    bool held = false;
    if (auto* legislature = dynamic_cast<const Legislature*>(owner)) {
        held = Holds(legislature->portfolios, object) || Holds(legislature->dimensions, object) ||
               Holds(legislature->parties, object);
    } else if (auto* portfolio = dynamic_cast<const Portfolio*>(owner)) {
        held = Holds(portfolio->jurisdiction, object);
    } else if (auto* party = dynamic_cast<const Party*>(owner)) {
        auto* locus = dynamic_cast<const Locus*>(object);
        held = locus && party->FindLocus(locus->dimension) == locus;
    }
    return held && Joined(owner, document);
}

// A name another member of the same kind already has: said, and true.
template <class Member>
bool RefuseTakenName(const char* kind, const std::map<std::string, Member*>& members, const std::string& name,
                     const EditObject* renamed = nullptr)
{
    const auto found = members.find(name);
    if (found == members.end() || found->second == renamed)
        return false;
    ShowError(std::string("There is already a ") + kind + " named \"" + name + "\".");
    return true;
}

// A copy of a pasted portfolio or dimension named text, added to target with
// its announcement unless the name is taken there. It joins the target's
// document and legislature before it is named, so that a master source has no
// say and the source is not marked changed.
template <class Member>
void PasteMemberCopy(const Member& source, const char* kind, Legislature& target,
                     std::map<std::string, Member*> Legislature::*members, bool (Legislature::*add)(Member*, bool),
                     const std::string& text)
{
    if (RefuseTakenName(kind, target.*members, text))
        return;
    auto copy = std::make_unique<Member>(source);
    MoveToDocument(*copy, target.Document());
    copy->SetOwner(&target);
    copy->Rename(text);
    if ((target.*add)(copy.get(), true))
        copy.release();
}

const char* AddRefusal(int code)
{
    switch (code) {
    case vnDimensionAdded:
        return "Cannot add Dimension: Unable to find parent link.";
    case vnPortfolioAdded:
        return "Cannot add Portfolio: Unable to find parent link.";
    case vnPartyAdded:
        return "Cannot add Party: Unable to find parent link.";
    case vnLocusAdded:
        return "Cannot add Locus: Unable to find parent link.";
    default:
        return "Cannot add Dimension to Portfolio: Unable to find parent link.";
    }
}

std::string ModifyRefusal(const std::string& typeName)
{
    if (typeName == "PtfDimension")
        return "Cannot modify portfolio-dimension: Unable to find parent link.";
    return "Cannot modify " + typeName + ": Unable to find parent link.";
}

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
    : QTreeWidget(parent), document(&document_), pendingRoot(std::make_unique<QTreeWidgetItem>())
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
    viewMenu = {{"Add Legislature", CM_ADDLEGISLATURE, true, false},
                {{}, 0, true, true},
                {"Paste", CM_PASTEOBJECT, false, false}};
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
    // After its equals, where sorting the siblings by the comparator puts it.
    const EditObject* object = NodeObject(node);
    int low = 0;
    int high = parent->childCount();
    while (low < high) {
        const int middle = (low + high) / 2;
        if (Compare(NodeObject(parent->child(middle)), object) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    parent->insertChild(low, node);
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
    document->NotifyViews(vnCurrentLegislature, NotifyArg(legislature));
    // The last portfolio and party inserted, as if each had been inserted in turn.
    if (lastPortfolio)
        currentPortfolio = lastPortfolio;
    if (lastParty)
        currentParty = lastParty;
    return true;
}

void EditTreeWindow::AddPortfolioNode(Portfolio* portfolio, QTreeWidgetItem* parent)
{
    PlaceNode(PortfolioSubtree(portfolio), parent);
    currentPortfolio = portfolio;
}

void EditTreeWindow::AddPartyNode(Party* party, QTreeWidgetItem* parent)
{
    PlaceNode(PartySubtree(party), parent);
    currentParty = party;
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

void EditTreeWindow::DropPointersInto(const EditObject* removed)
{
    const auto inside = [removed](const EditObject* object) {
        for (; object; object = object->Owner())
            if (object == removed)
                return true;
        return false;
    };
    if (inside(currentLegislature))
        currentLegislature = nullptr;
    if (inside(currentParty))
        currentParty = nullptr;
    if (inside(announcedParty))
        announcedParty = nullptr;
    if (inside(currentPortfolio))
        currentPortfolio = nullptr;
    if (inside(announcedPortfolio))
        announcedPortfolio = nullptr;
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
    if (code == vnCurrentLegislature) {
        currentLegislature = dynamic_cast<Legislature*>(object);
        return true;
    }
    if (code == vnCurrentParty) {
        currentParty = dynamic_cast<Party*>(object);
        announcedParty = currentParty;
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
    DropPointersInto(object);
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
        if (owner && !Joined(owner, *document))
            return true;
        ShowProgramError(AddRefusal(code));
        return false;
    }
    if (auto* portfolio = dynamic_cast<Portfolio*>(object))
        AddPortfolioNode(portfolio, parent);
    else if (auto* party = dynamic_cast<Party*>(object))
        AddPartyNode(party, parent);
    else
        InsertObjectNode(object, parent);
    return true;
}

bool EditTreeWindow::EvMemberDeleted(EditObject* object)
{
    DropPointersInto(object);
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
    if (auto* portfolio = dynamic_cast<Portfolio*>(object))
        AddPortfolioNode(portfolio, parent);
    else if (auto* party = dynamic_cast<Party*>(object))
        AddPartyNode(party, parent);
    else
        InsertObjectNode(object, parent);
    return true;
}

void EditTreeWindow::Clicked()
{
    EditObject* object = SelectedObject();
    if (!object)
        return;
    auto* legislature = dynamic_cast<Legislature*>(FindOwnerOfType(object, "Legislature"));
    if (legislature != currentLegislature)
        document->NotifyViews(vnCurrentLegislature, NotifyArg(static_cast<EditObject*>(legislature)));
    // Compared with what the views were last told: a party made current by
    // being inserted has not been announced yet.
    auto* party = dynamic_cast<Party*>(FindOwnerOfType(object, "Party"));
    currentParty = party;
    if (party != announcedParty) {
        announcedParty = party;
        document->NotifyViews(vnCurrentParty, NotifyArg(static_cast<EditObject*>(party)));
    }
    auto* portfolio = dynamic_cast<Portfolio*>(FindOwnerOfType(object, "Portfolio"));
    currentPortfolio = portfolio;
    if (portfolio != announcedPortfolio) {
        announcedPortfolio = portfolio;
        document->NotifyViews(vnCurrentPortfolio, NotifyArg(static_cast<EditObject*>(portfolio)));
    }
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
    EditObject* object = SelectedObject();
    const int id = object ? TrackPopup(object->PopupMenu(), globalPos) : TrackPopup(viewMenu, globalPos);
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
    QAction* chosen = answerPopup ? answerPopup(menu, globalPos) : menu.exec(globalPos);
    ShowStatusTip(QString());
    return chosen && chosen->isEnabled() ? chosen->data().toInt() : 0;
}

bool EditTreeWindow::HandlesCommand(int id)
{
    switch (id) {
    case CM_EDITOBJECT:
    case CM_RENAMEOBJECT:
    case CM_DELETEOBJECT:
    case CM_COPYOBJECT:
    case CM_PASTEOBJECT:
    case CM_ADDLEGISLATURE:
    case CM_ADDPORTFOLIO:
    case CM_ADDDIMENSION:
    case CM_ADDPARTY:
    case CM_ADDPTFDIMENSION:
    case CM_EXCLUDEPARTIES:
    case CM_EXCLUDECABINETS:
        return true;
    default:
        return false;
    }
}

void EditTreeWindow::RunCommand(int id)
{
    switch (id) {
    case CM_EDITOBJECT:
        return CmEdit();
    case CM_RENAMEOBJECT:
        return CmRename();
    case CM_DELETEOBJECT:
        return CmDelete();
    case CM_COPYOBJECT:
        return CmCopy();
    case CM_PASTEOBJECT:
        return CmPaste();
    case CM_ADDLEGISLATURE:
        return CmAddLegislature();
    case CM_ADDPORTFOLIO:
        return CmAddPortfolio();
    case CM_ADDDIMENSION:
        return CmAddDimension();
    case CM_ADDPARTY:
        return CmAddParty();
    case CM_ADDPTFDIMENSION:
        return CmAddPtfDimension();
    case CM_EXCLUDEPARTIES:
        return CmExcludedParties();
    case CM_EXCLUDECABINETS:
        return CmExcludedCabinets();
    default:
        return;
    }
}

void EditTreeWindow::CmEdit()
{
    EditObject* object = SelectedObject();
    if (!object)
        return;
    // A master legislature itself can be edited: its dialog can clear the mark.
    if (object->TypeName() != "Legislature" && RefuseIfMaster(*object))
        return;
    object->Edit();
}

void EditTreeWindow::CmRename()
{
    EditObject* object = SelectedObject();
    if (!object || RefuseIfMaster(*object))
        return;
    std::string text = object->Name();
    if (InputString("Rename It", "Edit the name:", text, 512) != AnswerOk)
        return;
    // A name confirmed as it was keeps its bytes, and nothing is marked changed.
    if (text == object->Name())
        return;
    if (!CheckTypedName(text, object->TypeName()))
        return;
    const std::string& typeName = object->TypeName();
    if (typeName == "Legislature") {
        if (!RefuseTakenName("Legislature", document->Legislatures(), text, object))
            document->RenameLegislature(static_cast<Legislature*>(object), text);
        return;
    }
    Legislature* owner = nullptr;
    if (typeName == "Portfolio" || typeName == "Dimension" || typeName == "Party")
        owner = OwningLegislature(object);
    if (!owner) {
        ShowMessage("Unknown object type", object->Name());
        return;
    }
    if (auto* portfolio = dynamic_cast<Portfolio*>(object)) {
        if (!RefuseTakenName("Portfolio", owner->portfolios, text, object))
            owner->RenamePortfolio(portfolio, text);
    } else if (auto* dimension = dynamic_cast<Dimension*>(object)) {
        if (!RefuseTakenName("Dimension", owner->dimensions, text, object))
            owner->RenameDimension(dimension, text);
    } else if (auto* party = dynamic_cast<Party*>(object)) {
        if (!RefuseTakenName("Party", owner->parties, text, object))
            owner->RenameParty(party, text);
    }
}

void EditTreeWindow::CmDelete()
{
    EditObject* object = SelectedObject();
    if (!object || RefuseIfMaster(*object))
        return;
    if (pasteBuffer == object)
        pasteBuffer = nullptr;
    if (auto* legislature = dynamic_cast<Legislature*>(object)) {
        document->DeleteLegislature(legislature, true);
    } else if (auto* portfolio = dynamic_cast<Portfolio*>(object); portfolio && OwningLegislature(object)) {
        OwningLegislature(object)->RemovePortfolio(portfolio, true);
    } else if (auto* dimension = dynamic_cast<Dimension*>(object); dimension && OwningLegislature(object)) {
        OwningLegislature(object)->DeleteDimension(dimension, true);
    } else if (auto* party = dynamic_cast<Party*>(object); party && OwningLegislature(object)) {
        OwningLegislature(object)->RemoveParty(party, true);
    } else if (auto* locus = dynamic_cast<Locus*>(object); locus && locus->GetParty()) {
        locus->GetParty()->RemoveLocus(locus, true);
    } else if (auto* entry = dynamic_cast<PtfDimension*>(object); entry && entry->GetPortfolio()) {
        entry->GetPortfolio()->RemoveDimension(entry, true);
    } else {
        ShowMessage("Unknown object type", object->Name());
    }
}

void EditTreeWindow::CmCopy()
{
    pasteBuffer = SelectedObject();
}

void EditTreeWindow::CmPaste()
{
    EditObject* buffer = pasteBuffer;
    if (!buffer) {
        ShowError("Nothing in paste buffer, cannot paste");
        return;
    }
    if (auto* source = dynamic_cast<Legislature*>(buffer)) {
        std::string text = source->Name();
        if (InputString("New name", "Edit the name", text, 250) != AnswerOk)
            return;
        if (!CheckTypedName(text) || RefuseTakenName("Legislature", document->Legislatures(), text))
            return;
        auto copy = std::make_unique<Legislature>(*source, false);
        // This document's before it is named, so that naming it marks this
        // document changed and nothing of it points into the source's.
        MoveToDocument(*copy, document);
        copy->Rename(text);
        if (document->AddLegislature(copy.get(), true))
            copy.release();
        return;
    }
    EditObject* selected = SelectedObject();
    if (!selected || RefuseIfMaster(*selected))
        return;
    auto* target = dynamic_cast<Legislature*>(selected);
    auto* portfolio = dynamic_cast<Portfolio*>(buffer);
    auto* dimension = dynamic_cast<Dimension*>(buffer);
    auto* party = dynamic_cast<Party*>(buffer);
    if (!target || (!portfolio && !dimension && !party)) {
        ShowError("Cannot add a " + buffer->TypeName() + " to a " + selected->TypeName() + ".");
        return;
    }
    std::string text = buffer->Name();
    if (InputString("New name", "Edit the name", text, 250) != AnswerOk || !CheckTypedName(text, buffer->TypeName()))
        return;
    // Each copy joins the target's document and legislature before it is named
    // (see PasteMemberCopy); a party's copy is made in them.
    if (portfolio) {
        PasteMemberCopy(*portfolio, "Portfolio", *target, &Legislature::portfolios, &Legislature::AddPortfolio, text);
    } else if (dimension) {
        PasteMemberCopy(*dimension, "Dimension", *target, &Legislature::dimensions, &Legislature::AddDimension, text);
    } else {
        if (RefuseTakenName("Party", target->parties, text))
            return;
        auto copy = std::make_unique<Party>(*party, target->Document(), target);
        copy->Rename(text);
        Party* added = copy.get();
        if (!target->AddParty(added, true))
            return;
        copy.release();
        // Dimensions the source had no namesake of get their loci after the announcement.
        AddMissingLocusNodes(added);
    }
}

void EditTreeWindow::CmAddLegislature()
{
    std::string text = "Legislature" + std::to_string(document->Legislatures().size() + 1);
    if (CurrentServices().PromptText("Name It", "Name the new Legislature:", text, 127) != AnswerOk)
        return;
    if (!CheckTypedName(text) || RefuseTakenName("Legislature", document->Legislatures(), text))
        return;
    auto legislature = std::make_unique<Legislature>(text, document);
    if (document->AddLegislature(legislature.get(), true))
        legislature.release();
}

namespace {

// The first steps of adding a member to the current legislature: the refusals,
// then the name asked for under "Name It". True with the name typed.
bool AskMemberName(Legislature* legislature, const char* kind, std::size_t count, std::string& text)
{
    if (!legislature) {
        ShowError(std::string("Cannot add ") + kind + ": No current Legislature");
        return false;
    }
    if (RefuseIfMaster(*legislature))
        return false;
    text = kind + std::to_string(count + 1);
    if (CurrentServices().PromptText("Name It", std::string("Name the new ") + kind + ":", text, 127) != AnswerOk)
        return false;
    return CheckTypedName(text, kind);
}

// Asks for the name of a new member of the legislature and adds it through
// add, announced; the member added, or null.
template <class Member>
Member* AddNamedMember(Legislature* legislature, const char* kind, std::map<std::string, Member*> Legislature::*members,
                       bool (Legislature::*add)(Member*, bool), DorvakDoc* document)
{
    std::string text;
    if (!AskMemberName(legislature, kind, legislature ? (legislature->*members).size() : 0, text) ||
        RefuseTakenName(kind, legislature->*members, text))
        return nullptr;
    auto member = std::make_unique<Member>(text, document, legislature);
    if (!(legislature->*add)(member.get(), true))
        return nullptr;
    return member.release();
}

} // namespace

void EditTreeWindow::CmAddPortfolio()
{
    AddNamedMember(currentLegislature, "Portfolio", &Legislature::portfolios, &Legislature::AddPortfolio, document);
}

void EditTreeWindow::CmAddDimension()
{
    AddNamedMember(currentLegislature, "Dimension", &Legislature::dimensions, &Legislature::AddDimension, document);
}

void EditTreeWindow::CmAddParty()
{
    // Its loci are made after it is announced, and are not announced themselves.
    if (Party* added =
            AddNamedMember(currentLegislature, "Party", &Legislature::parties, &Legislature::AddParty, document))
        AddMissingLocusNodes(added);
}

void EditTreeWindow::CmAddPtfDimension()
{
    Portfolio* portfolio = currentPortfolio;
    if (!portfolio) {
        ShowError("Cannot add Dimension to Portfolio: No current Portfolio");
        return;
    }
    if (RefuseIfMaster(*portfolio))
        return;
    Legislature* legislature = portfolio->GetLegislature();
    if (!legislature) {
        ShowError("Cannot add Dimension to Portfolio: Legislature not found");
        return;
    }
    if (legislature->dimensions.empty()) {
        ShowError("Cannot add Dimension to Portfolio: No dimensions in Legislature");
        return;
    }
    portfolio->AddDimensionDialog();
}

void EditTreeWindow::CmExcludedParties()
{
    if (!currentLegislature) {
        ShowError("Cannot edit party exclusions:\n No current Legislature");
        return;
    }
    currentLegislature->ExcludePartiesDialog();
}

void EditTreeWindow::CmExcludedCabinets()
{
    if (!currentLegislature) {
        ShowError("Cannot add cabinet exclusions:\n No current Legislature");
        return;
    }
    currentLegislature->ExcludeCabinetsDialog();
}

} // namespace ui
