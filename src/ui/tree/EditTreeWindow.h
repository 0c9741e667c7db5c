// The tree pane of a worksheet: one node per model object of its document, their popups and the commands on them.
#pragma once

#include <QIcon>
#include <QTreeWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/DocumentBase.h"
#include "model/EditObject.h"
#include "ui/tree/rules/TreeRules.h"

class Legislature;
class Party;
class Portfolio;

namespace ui {

// Legislatures at the top; under each its dimensions, parties (with their loci)
// and portfolios (with their jurisdiction entries), each group in byte order of
// the names. The nodes follow the model only through the document's
// notifications; a click on a node announces its legislature, party and
// portfolio to every view of the document. What its popups offer and what
// their commands do are its rules' (TreeRules).
class EditTreeWindow : public QTreeWidget, public DocumentView, public RevertibleView {
    Q_OBJECT
  public:
    // Attaches itself to document, after the views already there. The nodes come
    // with SetupWindow.
    explicit EditTreeWindow(DorvakDoc& document, QWidget* parent = nullptr);
    ~EditTreeWindow() override;

    static const char* GetViewName() { return "Tree View"; }

    // Inserts one node per legislature in name order, announcing each as the
    // current legislature to every view (vnCurrentLegislature): the worksheet
    // calls it once all its panes are attached, and the legislature last in name
    // order is then current everywhere.
    void SetupWindow();

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    bool OnlyWatches(int code) const override;
    // While a revert reads the file, the legislatures' nodes are built aside
    // and join the control in one go when it is over.
    bool VnRevert(bool clear) override;
    void VnReverted() override;

    // The twelve commands of the popups (the model's MenuCommand ids), on the selected node's object.
    static bool HandlesCommand(int id) { return TreeRules::HandlesCommand(id); }
    void RunCommand(int id) { rules.RunCommand(id, SelectedObject()); }

    // The node of object, or null; a node's object, null for the root or no node.
    QTreeWidgetItem* FindNode(const EditObject* object) const;
    static EditObject* NodeObject(const QTreeWidgetItem* node);
    // The object of the selected node, or null when no node is selected.
    EditObject* SelectedObject() const;

    Legislature* CurrentLegislature() const { return rules.CurrentLegislature(); }
    Party* CurrentParty() const { return rules.CurrentParty(); }
    Portfolio* CurrentPortfolio() const { return rules.CurrentPortfolio(); }

    // The one way the tree shows a popup: items (a model object's menu or the
    // view's own) as a menu at globalPos, each item with its command's hint as
    // status tip; answers the id of the enabled item chosen, 0 for none.
    int TrackPopup(const std::vector<::MenuItem>& items, const QPoint& globalPos);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    // What a left click does after the control has selected the node under the
    // mouse: announce what changed of its legislature, party and portfolio.
    void Clicked() { rules.Clicked(SelectedObject()); }
    // The selected node's popup, or the view's own when none is selected.
    void ShowPopup(const QPoint& globalPos);
    void ShowStatusTip(const QString& tip);

    // A node of object, in no control yet; an older node of it goes.
    QTreeWidgetItem* MakeNode(EditObject* object);
    // Node among parent's children in sibling order.
    void PlaceNode(QTreeWidgetItem* node, QTreeWidgetItem* parent);
    QTreeWidgetItem* InsertObjectNode(EditObject* object, QTreeWidgetItem* parent);
    QTreeWidgetItem* PortfolioSubtree(Portfolio* portfolio);
    QTreeWidgetItem* PartySubtree(Party* party);
    // A node of object with a node under it for each member of children present.
    template <class Children> QTreeWidgetItem* NodeWithChildren(EditObject* object, const Children& children);
    bool AddLegislatureNode(Legislature* legislature);
    // A member's node under its owner's: a portfolio or party with its
    // subtree, made current; anything else alone.
    void AddMemberNode(EditObject* object, QTreeWidgetItem* parent);
    // Removes node with its subtree.
    void DeleteNode(QTreeWidgetItem* node);
    void Forget(QTreeWidgetItem* node);

    bool EvLegislatureDeleted(EditObject* object);
    bool EvMemberAdded(int code, EditObject* object);
    bool EvMemberDeleted(EditObject* object);
    // The node of object deleted and inserted again (a legislature's with its
    // subtree, expanded, and announced as current); see the handlers' answers.
    bool Rebuild(EditObject* object);

    // The loci a party got after its node was made.
    void AddMissingLocusNodes(Party* party);

    DorvakDoc* document;
    TreeRules rules;
    ViewAttachment attachment;
    std::vector<QIcon> images;
    std::map<std::string, int> imageIndexByType;
    // One node per object shown (or built aside during a revert).
    std::unordered_map<const EditObject*, QTreeWidgetItem*> nodes;
    bool revertPending = false;
    std::unique_ptr<QTreeWidgetItem> pendingRoot;
};

} // namespace ui
