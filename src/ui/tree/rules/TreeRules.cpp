// The tree's sibling order, its refusals, the current objects it keeps and announces, and its twelve commands.
#include "ui/tree/rules/TreeRules.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Messages.h"
#include "document/DorvakDoc.h"
#include "model/DocumentMove.h"
#include "model/Legislature.h"
#include "model/TypedName.h"
#include "platform/Services.h"

namespace ui {

namespace {

// Carries out the tree's popup commands on the selected object or the current ones, and keeps
// track of which legislature, party and portfolio are current. RunCommand sends each id to a step
// that refuses what cannot be done, asks for a name where one is needed, and then changes the
// model through the object's holder. New objects stay in a unique_ptr until the holder's add
// returns true. Clicks and insertions set the current objects, and the legislature comes back
// through Announced. The free functions at the top give the sibling order and test whether an
// object still hangs in the document.
Legislature* OwningLegislature(const EditObject* object)
{
    // Null both for an object without an owner and for one whose owner is of another type, since
    // dynamic_cast passes null through; callers need only the one test.
    return dynamic_cast<Legislature*>(object->Owner());
}

// True only when the map has this very object under its present name. Another object of the same
// name does not count, nor does this one if it is filed under a different key.
template <class Member> bool Holds(const std::map<std::string, Member*>& members, const EditObject* object)
{
    const auto found = members.find(object->Name());
    return found != members.end() && found->second == object;
}

// A name another member of the same kind already has: said, and true.
template <class Member>
bool RefuseTakenName(const char* kind, const std::map<std::string, Member*>& members, const std::string& name,
                     const EditObject* renamed = nullptr)
{
    const auto found = members.find(name);
    // An object that finds itself under the name is not refused. With renamed left null, whatever
    // member has the name is a clash.
    if (found == members.end() || found->second == renamed)
        return false;
    ShowError(std::string("There is already a ") + kind + " named \"" + name + "\".");
    return true;
}

// A copy of a pasted portfolio or dimension named text, added to target with
// its announcement unless the name is taken there; fit sees it once it is
// target's, before it is added. It joins the target's document and legislature
// before it is named, so that a master source has no say and the source is not
// marked changed. True when it was added.
template <class Member, class Fit>
bool PasteMemberCopy(const Member& source, const char* kind, Legislature& target,
                     std::map<std::string, Member*> Legislature::*members, bool (Legislature::*add)(Member*, bool),
                     const std::string& text, Fit fit)
{
    // Tested before anything is copied, so a refused name leaves both legislatures untouched.
    if (RefuseTakenName(kind, target.*members, text))
        return false;
    auto copy = std::make_unique<Member>(source);
    MoveToDocument(*copy, target.Document());
    copy->SetOwner(&target);
    copy->Rename(text);
    fit(*copy);
    // On false the unique_ptr still owns the copy and destroys it on return; nothing of the paste
    // remains.
    if (!(target.*add)(copy.get(), true))
        return false;
    // From here the target holds the copy. Without the release it would be destroyed while still
    // in the target's map.
    copy.release();
    return true;
}

// "Legislature "Home" has no dimension "Regions": the pasted portfolio "Finance" leaves it out."
std::string LeftOutText(const Legislature& target, const std::string& portfolio, const std::vector<std::string>& names)
{
    // A box stays readable: the first names, then how many more.
    constexpr std::size_t kNamed = 10;
    const std::size_t named = std::min(names.size(), kNamed);
    std::string list;
    // The last name shown is joined by " and " only if no name was cut. Two names give "A" and
    // "B"; for twelve, named is 10, so all ten are joined by commas and the line after the loop
    // adds " and 2 more".
    for (std::size_t i = 0; i < named; ++i) {
        if (i > 0)
            list += i + 1 == named && named == names.size() ? " and " : ", ";
        list += QuotedForBox(names[i]);
    }
    if (named < names.size())
        list += " and " + std::to_string(names.size() - named) + " more";
    // Chooses singular or plural by the full count, not by the names shown. The caller passes at
    // least one name; an empty list would read as a plural with nothing in it.
    const bool one = names.size() == 1;
    return "Legislature " + QuotedForBox(target.Name()) + " has no dimension" + (one ? " " : "s ") + list +
           ": the pasted portfolio " + QuotedForBox(portfolio) + " leaves " + (one ? "it" : "them") + " out.";
}

// The first steps of adding a member to the current legislature: the refusals,
// then the name asked for under "Name It". True with the name typed.
bool AskMemberName(Legislature* legislature, const char* kind, std::size_t count, std::string& text)
{
    // Comes first because the master test below dereferences the legislature.
    if (!legislature) {
        ShowError(std::string("Cannot add ") + kind + ": No current Legislature");
        return false;
    }
    if (RefuseIfMaster(*legislature))
        return false;
    // Only a suggestion, and it may be taken: with Portfolio1 to Portfolio3 and the first deleted,
    // the count is 2 and "Portfolio3" is offered again. The caller therefore checks the typed name
    // against the map.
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
    // A null legislature is passed on with a count of 0 so that AskMemberName can say what is
    // wrong. The order of the two tests matters: the map is read only after AskMemberName has
    // returned true, which it never does for null.
    if (!AskMemberName(legislature, kind, legislature ? (legislature->*members).size() : 0, text) ||
        RefuseTakenName(kind, legislature->*members, text))
        return nullptr;
    auto member = std::make_unique<Member>(text, document, legislature);
    if (!(legislature->*add)(member.get(), true))
        return nullptr;
    // The legislature owns the member by now; the pointer returned is for looking at, not for
    // deleting.
    return member.release();
}

} // namespace

int SiblingOrder(const EditObject* first, const EditObject* second)
{
    if (!first || !second)
        return 0;
    // The type decides before the name: dimension "Zeta" comes before party "Alpha", as
    // "Dimension" sorts before "Party". Names matter only between objects of the same type, and
    // there an upper-case letter sorts before any lower-case one.
    if (const int byType = first->TypeName().compare(second->TypeName()))
        return byType;
    return first->Name().compare(second->Name());
}

bool OfWorkingCopy(EditObject* object)
{
    // An object that belongs to no legislature gives null here and so counts as not of a working
    // copy.
    auto* legislature = dynamic_cast<Legislature*>(FindOwnerOfType(object, "Legislature"));
    return legislature && legislature->detached;
}

// Climbs one owner per call and ends at a legislature, which is looked up in the document itself.
// One broken link on the way makes the whole answer false, so an object still held by a portfolio
// that has left its legislature is not joined. The object must not be null.
bool JoinedToDocument(const EditObject* object, const DorvakDoc& document)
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
        // A locus is found by its dimension rather than by a name, and it must be the very one the
        // party has for that dimension.
        auto* locus = dynamic_cast<const Locus*>(object);
        held = locus && party->FindLocus(locus->dimension) == locus;
    }
    // An owner that is null or of another kind leaves held false, and the short circuit then keeps
    // the recursion from being called with null.
    return held && JoinedToDocument(owner, document);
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
    // Every code but the four above ends here, so a new kind of added object needs a case of its
    // own to get a fitting text.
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

// The document is kept by pointer and must outlive the tree's rules. The callback must not be
// empty: it is called without a test after a party is added or pasted, and an empty std::function
// throws.
TreeRules::TreeRules(DorvakDoc& document_, std::function<void(Party&)> lociAdded_)
    : document(&document_),
      lociAdded(std::move(lociAdded_)), viewMenu{{"Add Legislature", CM_ADDLEGISLATURE, true, false},
                                                 {{}, 0, true, true},
                                                 {"Paste", CM_PASTEOBJECT, false, false}}
{
}

const std::vector<::MenuItem>& TreeRules::PopupOf(EditObject* selected) const
{
    return selected ? selected->PopupMenu() : viewMenu;
}

// An object that is null or of the wrong type clears the current one. A party is recorded as
// announced too, so that a later click on it does not tell the views again. Portfolios are not
// taken in here; Clicked and the insertions set them directly.
void TreeRules::Announced(int code, EditObject* object)
{
    if (code == vnCurrentLegislature) {
        currentLegislature = dynamic_cast<Legislature*>(object);
    } else if (code == vnCurrentParty) {
        currentParty = dynamic_cast<Party*>(object);
        announcedParty = currentParty;
    }
}

void TreeRules::Clicked(EditObject* object)
{
    if (!object)
        return;
    auto* legislature = dynamic_cast<Legislature*>(FindOwnerOfType(object, "Legislature"));
    // The member is not set here: it changes when the announcement comes back to this tree through
    // Announced. Party and portfolio below are set directly.
    if (legislature != currentLegislature)
        document->NotifyViews(vnCurrentLegislature, NotifyArg(static_cast<EditObject*>(legislature)));
    // Compared with what the views were last told: a party made current by
    // being inserted has not been announced yet.
    auto* party = dynamic_cast<Party*>(FindOwnerOfType(object, "Party"));
    // Null when the clicked object lies in no party. That clears the current party and, if the
    // views were last told of one, is announced as a change.
    currentParty = party;
    if (party != announcedParty) {
        // Recorded before the views are told, so that a view which answers by clicking the same
        // party does not set off the announcement again.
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

void TreeRules::LegislatureInserted(Legislature* legislature, Portfolio* lastPortfolio, Party* lastParty)
{
    document->NotifyViews(vnCurrentLegislature, NotifyArg(legislature));
    // A legislature without portfolios leaves the current portfolio as it was, even one of another
    // legislature; the party below is treated alike. The announced pointers stay untouched, so a
    // later click on either still tells the views.
    if (lastPortfolio)
        currentPortfolio = lastPortfolio;
    if (lastParty)
        currentParty = lastParty;
}

void TreeRules::DropPointersInto(const EditObject* removed)
{
    // Walks up from each kept object through its owners, so everything below removed is caught:
    // dropping a legislature also drops its current party. The walk reads the kept objects, so it
    // must run while they and their owners still exist.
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

// Must list the same ids as the switch in RunCommand, which silently ignores an id it does not
// know.
bool TreeRules::HandlesCommand(int id)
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

// Edit, rename, delete, copy and paste work on the selected object. The add and exclude commands
// ignore it and work on the current legislature or portfolio, or on the document for a new
// legislature.
void TreeRules::RunCommand(int id, EditObject* selected)
{
    switch (id) {
    case CM_EDITOBJECT:
        return CmEdit(selected);
    case CM_RENAMEOBJECT:
        return CmRename(selected);
    case CM_DELETEOBJECT:
        return CmDelete(selected);
    case CM_COPYOBJECT:
        // Keeps the object itself, not a copy; the copy is made when CmPaste runs, so changes made
        // in between are pasted too. With nothing selected this empties the buffer.
        pasteBuffer = selected;
        return;
    case CM_PASTEOBJECT:
        return CmPaste(selected);
    case CM_ADDLEGISLATURE:
        return CmAddLegislature();
    case CM_ADDPORTFOLIO:
        AddNamedMember(currentLegislature, "Portfolio", &Legislature::portfolios, &Legislature::AddPortfolio, document);
        return;
    case CM_ADDDIMENSION:
        AddNamedMember(currentLegislature, "Dimension", &Legislature::dimensions, &Legislature::AddDimension, document);
        return;
    case CM_ADDPARTY:
        // Its loci are made after it is announced, and are not announced themselves.
        if (Party* added =
                AddNamedMember(currentLegislature, "Party", &Legislature::parties, &Legislature::AddParty, document))
            lociAdded(*added);
        return;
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

void TreeRules::CmEdit(EditObject* object)
{
    if (!object)
        return;
    // A master legislature itself can be edited: its dialog can clear the mark.
    if (object->TypeName() != "Legislature" && RefuseIfMaster(*object))
        return;
    object->Edit();
}

void TreeRules::CmRename(EditObject* object)
{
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
        // Passing the object lets it keep a name that is its own; only another legislature of that
        // name refuses it.
        if (!RefuseTakenName("Legislature", document->Legislatures(), text, object))
            document->RenameLegislature(static_cast<Legislature*>(object), text);
        return;
    }
    Legislature* owner = nullptr;
    if (typeName == "Portfolio" || typeName == "Dimension" || typeName == "Party")
        owner = OwningLegislature(object);
    // Loci and portfolio dimensions end here, as does a portfolio, dimension or party that no
    // legislature owns.
    if (!owner) {
        ShowMessage("Unknown object type", object->Name());
        return;
    }
    // The owner does the renaming because its maps are keyed by name: an object renamed on its own
    // would stay under the old key, and Holds would no longer find it.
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

void TreeRules::CmDelete(EditObject* object)
{
    if (!object || RefuseIfMaster(*object))
        return;
    if (pasteBuffer == object)
        pasteBuffer = nullptr;
    // Each object is taken out by whatever holds it. One without the expected holder fails its own
    // branch, matches no later one, and ends at the message.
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

void TreeRules::CmPaste(EditObject* selected)
{
    EditObject* buffer = pasteBuffer;
    if (!buffer) {
        ShowError("Nothing in paste buffer, cannot paste");
        return;
    }
    // A copied legislature goes into the document, so this branch comes before the test of
    // selected and works with nothing selected.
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
    if (!selected || RefuseIfMaster(*selected))
        return;
    auto* target = dynamic_cast<Legislature*>(selected);
    auto* portfolio = dynamic_cast<Portfolio*>(buffer);
    auto* dimension = dynamic_cast<Dimension*>(buffer);
    auto* party = dynamic_cast<Party*>(buffer);
    // The selected object must itself be a legislature; one inside it will not do. Pasting a
    // portfolio onto a party says "Cannot add a Portfolio to a Party.", as does pasting a locus
    // onto a legislature in its own words.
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
        // From another legislature its jurisdiction names only the target's
        // dimensions, each under this portfolio alone, so that it is saved as
        // it reads back. Within its own legislature it keeps its entries.
        const bool fromElsewhere = portfolio->GetLegislature() != target;
        std::vector<std::string> leftOut;
        // The lambda fills leftOut by reference during this call, once the copy has the target as
        // owner, which is what its jurisdiction is fitted to.
        const bool added = PasteMemberCopy(*portfolio, "Portfolio", *target, &Legislature::portfolios,
                                           &Legislature::AddPortfolio, text, [&](Portfolio& copy) {
                                               if (fromElsewhere)
                                                   leftOut = copy.FitJurisdictionToLegislature();
                                           });
        // Said only after the portfolio is in; a paste refused for its name or by the add gives no
        // such warning.
        if (added && !leftOut.empty())
            ShowWarning(LeftOutText(*target, text, leftOut));
    } else if (dimension) {
        PasteMemberCopy(*dimension, "Dimension", *target, &Legislature::dimensions, &Legislature::AddDimension, text,
                        [](Dimension&) {});
    } else {
        if (RefuseTakenName("Party", target->parties, text))
            return;
        auto copy = std::make_unique<Party>(*party, target->Document(), target);
        copy->Rename(text);
        // Kept because copy is empty after its release, while the callback below still needs the
        // party.
        Party* added = copy.get();
        if (!target->AddParty(added, true))
            return;
        copy.release();
        // Dimensions the source had no namesake of get their loci after the announcement.
        lociAdded(*added);
    }
}

void TreeRules::CmAddLegislature()
{
    std::string text = "Legislature" + std::to_string(document->Legislatures().size() + 1);
    if (CurrentServices().PromptText("Name It", "Name the new Legislature:", text, 127) != AnswerOk)
        return;
    if (!CheckTypedName(text) || RefuseTakenName("Legislature", document->Legislatures(), text))
        return;
    // Created only after the name has passed both checks, and destroyed again if the document does
    // not take it.
    auto legislature = std::make_unique<Legislature>(text, document);
    if (document->AddLegislature(legislature.get(), true))
        legislature.release();
}

void TreeRules::CmAddPtfDimension()
{
    Portfolio* portfolio = currentPortfolio;
    if (!portfolio) {
        ShowError("Cannot add Dimension to Portfolio: No current Portfolio");
        return;
    }
    if (RefuseIfMaster(*portfolio))
        return;
    // The portfolio's own legislature is asked, not the current one, since the two can differ
    // after a legislature without portfolios is inserted.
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

void TreeRules::CmExcludedParties()
{
    // Tests the current legislature, which may be null before the first announcement or after
    // DropPointersInto has removed it.
    if (!currentLegislature) {
        ShowError("Cannot edit party exclusions:\n No current Legislature");
        return;
    }
    currentLegislature->ExcludePartiesDialog();
}

void TreeRules::CmExcludedCabinets()
{
    if (!currentLegislature) {
        ShowError("Cannot add cabinet exclusions:\n No current Legislature");
        return;
    }
    currentLegislature->ExcludeCabinetsDialog();
}

} // namespace ui
