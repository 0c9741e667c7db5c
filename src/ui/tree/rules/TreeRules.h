// The tree pane's rules without widgets: the order of its nodes, its popups, the current objects and its twelve
// commands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "model/EditObject.h"

class DorvakDoc;
class Legislature;
class Party;
class Portfolio;

namespace ui {

// The order of siblings: by type name, then by name, both as bytes; below,
// at or above zero as first comes before, with or after second. A null
// object is level with everything.
int SiblingOrder(const EditObject* first, const EditObject* second);

// Where object goes among count siblings in that order: after its equals, as
// sorting them with it would put it. objectAt(i) is the i-th sibling's object.
template <class ObjectAt> int PlaceAmongSiblings(int count, ObjectAt objectAt, const EditObject* object)
{
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (SiblingOrder(objectAt(middle), object) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// A member of a working copy (a simulation's) is no business of the tree.
bool OfWorkingCopy(EditObject* object);
// Whether object is part of the document's model: held by its owner, and its
// owner likewise, up to the document.
bool JoinedToDocument(const EditObject* object, const DorvakDoc& document);
// What the tree says when the owner of an added (code) or modified object has no node.
const char* AddRefusal(int code);
std::string ModifyRefusal(const std::string& typeName);

// The current legislature, party and portfolio of one tree, and the commands
// of its popups on them and on the selected object. The widget hands it the
// announcements it hears, the clicks and the nodes it inserts.
class TreeRules {
  public:
    // lociAdded is told of a party whose loci were made after it was announced
    // (a new or pasted one): their nodes are still to come.
    TreeRules(DorvakDoc& document, std::function<void(Party&)> lociAdded);
    TreeRules(const TreeRules&) = delete;
    TreeRules& operator=(const TreeRules&) = delete;

    // The selected object's popup, or the view's own with none selected.
    const std::vector<::MenuItem>& PopupOf(EditObject* selected) const;

    // The twelve commands of the popups (the model's MenuCommand ids); selected
    // is the object of the selected node, or null.
    static bool HandlesCommand(int id);
    void RunCommand(int id, EditObject* selected);

    Legislature* CurrentLegislature() const { return currentLegislature; }
    Party* CurrentParty() const { return currentParty; }
    Portfolio* CurrentPortfolio() const { return currentPortfolio; }

    // A current legislature (vnCurrentLegislature) or party (vnCurrentParty)
    // announced to the views, this tree among them.
    void Announced(int code, EditObject* object);
    // The node of object was clicked: what changed of its legislature, party
    // and portfolio is announced to every view.
    void Clicked(EditObject* object);
    // A legislature's node was inserted whole: it is announced as current, then
    // its last portfolio and party are current, as if each had been inserted in turn.
    void LegislatureInserted(Legislature* legislature, Portfolio* lastPortfolio, Party* lastParty);
    // The node inserted last is current, without an announcement.
    void Inserted(Portfolio* portfolio) { currentPortfolio = portfolio; }
    void Inserted(Party* party) { currentParty = party; }
    // Drops every current object that is removed or anything it holds.
    void DropPointersInto(const EditObject* removed);

  private:
    void CmEdit(EditObject* object);
    void CmRename(EditObject* object);
    void CmDelete(EditObject* object);
    void CmPaste(EditObject* selected);
    void CmAddLegislature();
    void CmAddPtfDimension();
    void CmExcludedParties();
    void CmExcludedCabinets();

    DorvakDoc* document;
    std::function<void(Party&)> lociAdded;
    const std::vector<::MenuItem> viewMenu;
    Legislature* currentLegislature = nullptr;
    Party* currentParty = nullptr;
    Portfolio* currentPortfolio = nullptr;
    // What the views were last told is the current party and portfolio.
    Party* announcedParty = nullptr;
    Portfolio* announcedPortfolio = nullptr;
};

} // namespace ui
