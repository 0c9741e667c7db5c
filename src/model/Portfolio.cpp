// A cabinet portfolio and its jurisdiction entries.
#include "model/Portfolio.h"

#include <memory>
#include <vector>

#include "common/Messages.h"
#include "model/Legislature.h"
#include "model/ModelNotify.h"
#include "platform/Services.h"

// Keeps which dimensions fall under a portfolio as a map from dimension name to entry, and lets a
// dimension stand under one portfolio of a legislature at a time. The menu's dialog, the refit of
// a copied portfolio and a rename all go through AddDimension, which makes the checks and, on the
// user's OK, takes the dimension from its present holder through RemoveDimension. The map holds
// plain pointers, while the kept list owns the entries. Changes mark the portfolio modified before
// the document is notified.
PtfDimension::PtfDimension(const std::string& dimensionName, DocumentBase* document_, Portfolio* owner_)
    : EditObject("PtfDimension", dimensionName, document_, owner_)
{
}

PtfDimension::~PtfDimension() = default;

// Empty to match SetupMenu, which disables the edit command for an entry.
void PtfDimension::Edit() {}

int PtfDimension::Bitmap() const
{
    return bmpPtfDimension;
}

void PtfDimension::SetupMenu()
{
    EditObject::SetupMenu();
    EnableMenuItem(CM_EDITOBJECT, false);
    EnableMenuItem(CM_RENAMEOBJECT, false);
}

// Null when the owner is null or is not a Portfolio, as dynamic_cast gives it.
Portfolio* PtfDimension::GetPortfolio() const
{
    return dynamic_cast<Portfolio*>(owner);
}

Portfolio::Portfolio(const std::string& name_, DocumentBase* document_, Legislature* owner_)
    : EditObject("Portfolio", name_, document_, owner_)
{
}

Portfolio::Portfolio(const Portfolio& source)
    : EditObject("Portfolio", source.Name(), source.Document(), source.Owner())
{
    // Entered directly: a copy is not yet in any legislature, so the one-portfolio
    // rule has nothing to check against and nobody to tell.
    for (const auto& [key, entry] : source.jurisdiction) {
        (void)entry;
        // Each entry is made anew with this copy as its owner, so the two portfolios share no
        // entry and GetPortfolio leads to the copy.
        auto* copy = new PtfDimension(key, document, this);
        kept.Keep(copy);
        jurisdiction[key] = copy;
    }
}

Portfolio::~Portfolio() = default;

void Portfolio::Edit() {}

int Portfolio::Bitmap() const
{
    return bmpPortfolio;
}

void Portfolio::SetupMenu()
{
    EditObject::SetupMenu();
    EnableMenuItem(CM_EDITOBJECT, false);
    AppendMenuSeparator();
    AppendMenuItem("Copy", CM_COPYOBJECT);
    AppendMenuItem("Paste", CM_PASTEOBJECT, false);
    AppendMenuSeparator();
    AppendMenuItem("Add a Dimension", CM_ADDPTFDIMENSION);
}

Legislature* Portfolio::GetLegislature() const
{
    return dynamic_cast<Legislature*>(owner);
}

void Portfolio::AddDimensionDialog()
{
    Legislature* legislature = GetLegislature();
    if (!legislature)
        return;
    if (RefuseIfMaster(*this))
        return;
    // Dimensions of other portfolios are offered too: choosing one asks to move it.
    std::vector<std::string> names;
    // The index chosen below counts in this filtered list, not in the legislature's map: with
    // dimensions A, B and C and B already held, index 1 means C.
    for (const auto& [name_, dimension] : legislature->dimensions)
        if (dimension && !jurisdiction.count(name_))
            names.push_back(name_);
    int chosen = -1;
    if (CurrentServices().PickList("Choose a Dimension", names, chosen) != AnswerOk || chosen < 0 ||
        chosen >= static_cast<int>(names.size()))
        return;
    // The unique_ptr frees the entry when AddDimension refuses it or the user declines; after a
    // true answer the portfolio owns it, so it must be released.
    auto entry = std::make_unique<PtfDimension>(names[static_cast<std::size_t>(chosen)], document, this);
    if (AddDimension(entry.get(), true))
        entry.release();
}

// All tests and the question to the user come before the first change to this portfolio, so false
// leaves it as it was.
bool Portfolio::AddDimension(PtfDimension* entry, bool notify)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!entry || !CheckOwner(this, entry))
        return false;
    const std::string dimensionName = entry->Name();
    if (jurisdiction.count(dimensionName)) {
        ShowError("Dimension " + QuotedForBox(dimensionName) + " is already owned by portfolio " +
                  QuotedForBox(Name()));
        return false;
    }
    // Without a legislature there are no other portfolios to search, and the entry goes straight
    // in.
    if (Legislature* legislature = GetLegislature()) {
        Portfolio* other = legislature->FindPortfolioHolding(dimensionName);
        if (other && other != this) {
            if (!ConfirmOkCancel("Dimension " + QuotedForBox(dimensionName) + " is currently in use by Portfolio " +
                                     QuotedForBox(other->Name()) +
                                     ".  OK to remove it from that Portfolio and proceed?",
                                 "Checking..."))
                return false;
            const auto found = other->jurisdiction.find(dimensionName);
            if (found == other->jurisdiction.end() || !found->second) {
                ShowProgramError("Cannot remove dimension from portfolio, not found");
                return false;
            }
            // A dimension may never end up under two portfolios.
            if (!other->RemoveDimension(found->second, true))
                return false;
        }
    }
    // The map and the kept list are both filled before the notification, so a view that reads the
    // portfolio finds the new entry.
    jurisdiction[dimensionName] = entry;
    kept.Keep(entry);
    SetModified(true);
    if (notify)
        NotifyDocument(document, vnPtfDimensionAdded, entry);
    return true;
}

std::vector<std::string> Portfolio::FitJurisdictionToLegislature()
{
    std::vector<std::string> missing;
    const Legislature* legislature = GetLegislature();
    if (!legislature)
        return missing;
    std::map<std::string, PtfDimension*> entries;
    // The map must be empty first, since AddDimension refuses a name it already holds; the loop
    // can then refill it without disturbing its own iteration.
    entries.swap(jurisdiction);
    for (const auto& [name, entry] : entries) {
        const auto dimension = legislature->dimensions.find(name);
        if (dimension == legislature->dimensions.end() || !dimension->second) {
            missing.push_back(name);
            continue;
        }
        // Declined, the entry stays out of the jurisdiction; the copy still keeps it.
        AddDimension(entry, false);
    }
    return missing;
}

bool Portfolio::RemoveDimension(PtfDimension* entry, bool notify)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!entry || !CheckOwner(this, entry))
        return false;
    const auto found = jurisdiction.find(entry->Name());
    // Another entry of the same name is not this one; leave it where it is.
    if (found == jurisdiction.end() || found->second != entry)
        return false;
    // Only the map's pointer goes; the entry object is not deleted here, so the notification and
    // RenameDimension can still use it.
    jurisdiction.erase(found);
    SetModified(true);
    if (notify)
        NotifyDocument(document, vnPtfDimensionDeleted, entry);
    return true;
}

// The entry leaves the map under its old name before it is renamed, because RemoveDimension looks
// it up by its current name. Both steps run silently, and one modified notification follows. If
// "Tax" is to become "Health", which another portfolio holds, and the user cancels, the entry is
// named "Tax" again and put back under that key.
bool Portfolio::RenameDimension(PtfDimension* entry, const std::string& newName)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!entry || !CheckOwner(this, entry) || !RemoveDimension(entry, false))
        return false;
    const std::string oldName = entry->Name();
    entry->Rename(newName);
    if (AddDimension(entry, false)) {
        SetModified(true);
        NotifyDocument(document, vnPtfDimensionModified, entry);
        return true;
    }
    // Refused or declined: the entry never drops out of the jurisdiction.
    entry->Rename(oldName);
    jurisdiction[oldName] = entry;
    return false;
}
