// The base of every model object.
#include "model/EditObject.h"

#include <atomic>

#include "common/Messages.h"

namespace {
// Gives model objects their shared behaviour: identity, owner chain, rename guard and popup menu.
// The master test and the modified mark climb the owner links until an override deals with them or
// the chain ends, where the base answers false or drops the mark. The menu is filled on the first
// request and kept from then on. The counter here numbers objects from 1 in order of construction,
// and BySerial sorts by that number.
std::atomic<std::uint64_t> nextSerial{1};
}

std::string MenuHint(int id)
{
    switch (id) {
    case CM_ADDLEGISLATURE:
        return "Create a new Legislature";
    case CM_ADDDIMENSION:
        return "Create a new Dimension in the current Legislature";
    case CM_ADDPORTFOLIO:
        return "Create a new Portfolio in the current Legislature";
    case CM_ADDPARTY:
        return "Create a new Party in the current Legislature";
    case CM_EXCLUDEPARTIES:
        return "Exclude sets of parties fom partaking in cabinets";
    case CM_EXCLUDECABINETS:
        return "Exclude cabinets from the government formation process";
    default:
        return {};
    }
}

EditObject::EditObject(const char* typeName_, const std::string& name_, DocumentBase* document_, EditObject* owner_)
    : name(name_), typeName(typeName_), owner(owner_), document(document_), serial(nextSerial++)
{
}

EditObject::~EditObject() = default;

const std::string& EditObject::Name() const
{
    return name;
}

void EditObject::Rename(const std::string& newName)
{
    // A refusal is shown to the user but not returned to the caller. A map keyed by name is not
    // updated here either, so Legislature's rename methods take the member out of its map first
    // and put it back afterwards.
    if (RefuseIfMaster(*this))
        return;
    name = newName;
    SetModified(true);
}

const std::string& EditObject::TypeName() const
{
    return typeName;
}

EditObject* EditObject::Owner() const
{
    return owner;
}

void EditObject::SetOwner(EditObject* newOwner)
{
    owner = newOwner;
}

DocumentBase* EditObject::Document() const
{
    return document;
}

bool EditObject::IsMaster() const
{
    // The object's own master field is not read here; Legislature overrides this method to answer
    // from it.
    return owner ? owner->IsMaster() : false;
}

const std::vector<MenuItem>& EditObject::PopupMenu()
{
    // Every menu has items, so an empty one has not been filled yet.
    if (menu.empty())
        SetupMenu();
    return menu;
}

void EditObject::SetupMenu()
{
    AppendMenuItem("Edit", CM_EDITOBJECT);
    AppendMenuItem("Rename", CM_RENAMEOBJECT);
    AppendMenuItem("Delete", CM_DELETEOBJECT);
}

void EditObject::SetModified(bool modified)
{
    if (owner)
        owner->SetModified(modified);
}

void EditObject::AppendMenuItem(const std::string& text, int id, bool enabled)
{
    menu.push_back(MenuItem{text, id, enabled, false});
}

void EditObject::AppendMenuSeparator()
{
    menu.push_back(MenuItem{{}, 0, true, true});
}

void EditObject::EnableMenuItem(int id, bool enabled)
{
    // The loop has no early exit, so every item carrying the id changes state.
    for (MenuItem& item : menu)
        if (!item.separator && item.id == id)
            item.enabled = enabled;
}

bool RefuseIfMaster(const EditObject& object)
{
    if (!object.IsMaster())
        return false;
    ShowError(kMasterRefusal);
    return true;
}

bool CheckOwner(EditObject* expectedOwner, EditObject* object)
{
    // The owners are compared by address, so an owner of the same name and type does not pass.
    if (object->Owner() == expectedOwner)
        return true;
    const std::string text = object->TypeName() + " \" " + object->Name() + "\" not owned by " +
                             expectedOwner->TypeName() + "\" " + expectedOwner->Name() + "\"";
    ShowMessage(text, "Consistency Check Failed");
    return false;
}

EditObject* FindOwnerOfType(EditObject* object, const std::string& typeName)
{
    while (object && object->TypeName() != typeName)
        object = object->Owner();
    return object;
}
