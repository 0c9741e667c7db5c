// The base of every model object: name, type, owner, document, master rule, menu.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/DocumentBase.h"

class KeptObjects;

// Command ids of the model objects' popup menus.
enum MenuCommand : int {
    CM_DELETEOBJECT = 2520,
    CM_RENAMEOBJECT = 2521,
    CM_EDITOBJECT = 2522,
    CM_COPYOBJECT = 2523,
    CM_PASTEOBJECT = 2524,
    CM_ADDLEGISLATURE = 2511,
    CM_ADDDIMENSION = 2513,
    CM_ADDPORTFOLIO = 2514,
    CM_ADDPARTY = 2515,
    CM_ADDPTFDIMENSION = 2517,
    CM_EXCLUDEPARTIES = 2701,
    CM_EXCLUDECABINETS = 2703,
};

// Tree bitmap ids, one per class.
enum TreeBitmap : int {
    bmpLegislature = 2501,
    bmpPtfDimension = 2502,
    bmpDimension = 2503,
    bmpPortfolio = 2504,
    bmpParty = 2505,
    bmpLocus = 2506,
};

// One entry of a popup menu; a separator has no text and id 0.
struct MenuItem {
    std::string text;
    int id = 0;
    bool enabled = true;
    bool separator = false;
};

// The hint text kept for a menu command, or an empty text.
std::string MenuHint(int id);

class EditObject {
  public:
    EditObject(const char* typeName, const std::string& name, DocumentBase* document, EditObject* owner);
    EditObject(const EditObject&) = delete;
    EditObject& operator=(const EditObject&) = delete;
    virtual ~EditObject();

    virtual const std::string& Name() const;
    virtual void Rename(const std::string& newName);
    virtual const std::string& TypeName() const;
    virtual EditObject* Owner() const;
    virtual void SetOwner(EditObject* newOwner);
    virtual DocumentBase* Document() const;
    // Only for an object in no document's model yet: see MoveToDocument.
    void SetDocument(DocumentBase* newDocument) { document = newDocument; }
    virtual bool IsMaster() const;
    // Brings the menu's states up to date and hands it to the tree view to show.
    // The menu is filled by SetupMenu the first time it is asked for: most
    // objects never show one, and a file of thousands would build them all.
    virtual const std::vector<MenuItem>& PopupMenu();
    virtual void Edit() = 0;
    virtual int Bitmap() const = 0;
    // Appends the object's menu items; called once, by PopupMenu.
    virtual void SetupMenu();
    virtual void SetModified(bool modified);

    // A number given at construction, increasing, so that orders by identity are
    // the same on every run.
    std::uint64_t Serial() const { return serial; }

  protected:
    void AppendMenuItem(const std::string& text, int id, bool enabled = true);
    void AppendMenuSeparator();
    void EnableMenuItem(int id, bool enabled);

    bool master = false;
    std::vector<MenuItem> menu;
    std::string name;
    std::string typeName;
    EditObject* owner;
    DocumentBase* document;

  private:
    friend class KeptObjects;

    std::uint64_t serial;
    // The owner that keeps the object alive (see KeptObjects); null until one does.
    const KeptObjects* keeper = nullptr;
};

// Orders model objects by creation, for maps and sets keyed by object.
struct BySerial {
    bool operator()(const EditObject* a, const EditObject* b) const { return a->Serial() < b->Serial(); }
};

inline const char* const kMasterRefusal = "Cannot modify master object";

// Shows the master refusal and answers true when object is master.
bool RefuseIfMaster(const EditObject& object);

// True when object's owner is expectedOwner; else the "Consistency Check Failed" box.
bool CheckOwner(EditObject* expectedOwner, EditObject* object);

// The nearest of object and its owners whose type name is typeName; null if none.
EditObject* FindOwnerOfType(EditObject* object, const std::string& typeName);
