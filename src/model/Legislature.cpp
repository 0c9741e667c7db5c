// A legislature and the operations on its members, settings and exclusions.
#include "model/Legislature.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/Messages.h"
#include "model/EditLegRequest.h"
#include "model/ExclusionRequests.h"
#include "model/ModelNotify.h"
#include "platform/Services.h"

// Keeps a legislature's portfolios, dimensions and parties in maps by name and keeps parties and
// dimensions matched: whichever is added later, the missing loci are created with default values.
// Member operations first pass the same master and owner checks, then change a map, mark the
// legislature modified and notify if asked. Removal only takes a member out of its map; kept still
// owns it, so pointers in exclusions and equations stay valid. Copies translate such pointers by
// name, and RefreshCopyOf updates a detached copy in place when only numbers differ.
EditObject* pasteBuffer = nullptr;

namespace {

// The master test, then the owner test, of every member operation.
bool MemberChecks(Legislature* legislature, EditObject* member)
{
    // On a master legislature the user sees just the master refusal, because the owner test is not
    // reached. A null member fails without a message.
    if (RefuseIfMaster(*legislature))
        return false;
    return member && CheckOwner(legislature, member);
}

// Another member of that kind already holds name.
template <class T> bool NameTakenByOther(const std::map<std::string, T*>& map, const std::string& name, const T* member)
{
    // The member's own entry does not count as taken, so renaming something to the name it already
    // has is allowed.
    const auto found = map.find(name);
    return found != map.end() && found->second != member;
}

// Erases member's entry; false when its name is absent or held by another object.
template <class T> bool EraseMember(std::map<std::string, T*>& map, T* member)
{
    // The pointer is compared as well as the name: after a member was removed, a newer one may
    // hold its name, and that entry must stay.
    const auto found = map.find(member->Name());
    if (found == map.end() || found->second != member)
        return false;
    map.erase(found);
    return true;
}

// Translates an object of one legislature into the object of the same name in another one's map.
// Exclusions and equations hold pointers, which would lead back to the source if a copy took them
// over untranslated. A null object or an absent name gives null.
template <class T> T* Namesake(const std::map<std::string, T*>& map, const EditObject* object)
{
    if (!object)
        return nullptr;
    const auto found = map.find(object->Name());
    return found == map.end() ? nullptr : found->second;
}

// The wildcard is recognised by its address and not by its name. The null test keeps a null party
// from matching while wildcardParty is itself null.
bool IsWildcard(const Party* party)
{
    return party && party == wildcardParty;
}
bool IsWildcard(const Dimension* dimension)
{
    return dimension && dimension == wildcardDimension;
}

} // namespace

Legislature::Legislature(const std::string& name_, DocumentBase* document_)
    : EditObject("Legislature", name_, document_, nullptr)
{
    SetDefaults();
}

// Members are copied first, then exclusions and equations, because the latter are translated
// through the maps filled by the former. The maps are filled directly and not through the Add
// methods, so no checks run and no views are notified here.
Legislature::Legislature(const Legislature& source, bool detached_)
    : EditObject("Legislature", source.Name(), source.Document(), source.Owner())
{
    SetDefaults();
    // Setting up the party copies marks their legislature modified; building a
    // copy must leave the document's flag as it was.
    detached = true;

    for (const auto& [key, portfolio] : source.portfolios) {
        if (!portfolio)
            continue;
        auto* copy = new Portfolio(*portfolio);
        copy->SetOwner(this);
        kept.Keep(copy);
        portfolios[key] = copy;
    }
    // Dimensions before parties: the party copies find their dimensions here.
    for (const auto& [key, dimension] : source.dimensions) {
        if (!dimension)
            continue;
        auto* copy = new Dimension(*dimension);
        copy->SetOwner(this);
        kept.Keep(copy);
        dimensions[key] = copy;
    }
    for (const auto& [key, party] : source.parties) {
        if (!party)
            continue;
        auto* copy = new Party(*party, document, this);
        kept.Keep(copy);
        parties[key] = copy;
    }

    // An exclusion with a member that has no namesake here is dropped whole: cut
    // down, it would exclude more than the source's did.
    for (const Cabinet& cabinet : source.excludedCabinets) {
        Cabinet copy;
        bool whole = true;
        for (const auto& [portfolio, party] : cabinet) {
            Portfolio* ownPortfolio = Namesake(portfolios, portfolio);
            Party* ownParty = IsWildcard(party) ? party : Namesake(parties, party);
            if (!ownPortfolio || !ownParty) {
                whole = false;
                break;
            }
            copy[ownPortfolio] = ownParty;
        }
        if (whole)
            excludedCabinets.push_back(copy);
    }
    for (const partySet& set : source.excludedPartySets) {
        partySet copy;
        bool whole = true;
        for (Party* party : set) {
            Party* ownParty = IsWildcard(party) ? party : Namesake(parties, party);
            // For a set {A, B} whose B was removed from the source, A finds its namesake but B
            // gives null, so the set is left out and not stored as {A}.
            if (!ownParty) {
                whole = false;
                break;
            }
            copy.insert(ownParty);
        }
        if (whole)
            excludedPartySets.insert(copy);
    }

    // Equations keyed by a member that has no namesake here are left out. When a
    // removed party and a present one share a name, the present one's text wins.
    auto ownParty = [&](Party* party) -> Party* { return IsWildcard(party) ? party : Namesake(parties, party); };
    // True when the source's map still holds this very object under its name, which is no longer
    // so for a removed party whose name was reused.
    auto current = [&](Party* party) { return IsWildcard(party) || Namesake(source.parties, party) == party; };
    auto ownDimension = [&](Dimension* dimension) -> Dimension* {
        return IsWildcard(dimension) ? dimension : Namesake(dimensions, dimension);
    };
    auto currentDimension = [&](Dimension* dimension) {
        return IsWildcard(dimension) || Namesake(source.dimensions, dimension) == dimension;
    };
    for (const auto& [party, text] : source.weightEquations) {
        Party* key = ownParty(party);
        if (!key)
            continue;
        // Assignment overwrites and emplace gives way, so the result does not depend on which key
        // is visited first. If a removed P has the text "1" and the present P has "2", both lead
        // to the copy's P, which ends up with "2".
        if (current(party))
            weightEquations[key] = text;
        else
            weightEquations.emplace(key, text);
    }
    auto copyEquations = [&](const PartyDimensionEquations& from, PartyDimensionEquations& to) {
        for (const auto& [party, inner] : from) {
            Party* key = ownParty(party);
            if (!key)
                continue;
            for (const auto& [dimension, text] : inner) {
                Dimension* innerKey = ownDimension(dimension);
                if (!innerKey)
                    continue;
                // Both keys must be current to overwrite. A text that belongs to a present party
                // but a removed dimension also gives way to an existing one.
                if (current(party) && currentDimension(dimension))
                    to[key][innerKey] = text;
                else
                    to[key].emplace(innerKey, text);
            }
        }
    };
    copyEquations(source.positionEquations, positionEquations);
    copyEquations(source.salienceEquations, salienceEquations);

    CopyNumbers(source);
    // The caller's choice takes effect only now that building is over. With false, later changes
    // to the copy mark the document.
    detached = detached_;
}

Legislature::~Legislature() = default;

void Legislature::CopyNumbers(const Legislature& source)
{
    // Shared by the copy constructor and RefreshCopyOf. A new plain setting must be added here, or
    // a copy keeps its default and a refreshed copy its old value.
    totalSeats = source.totalSeats;
    thresholdFactor = source.thresholdFactor;
    thresholdConstant = source.thresholdConstant;
    rangeMin = source.rangeMin;
    rangeMax = source.rangeMax;
    metric = source.metric;
}

// Works in two passes: the first compares all that cannot be refreshed in place, the second writes
// seats, locus values and the plain settings. Excluded party sets are not compared at all, so
// having any on either side gives false.
bool Legislature::RefreshCopyOf(const Legislature& source)
{
    // Everything the copy constructor takes from source is checked first,
    // and only then are the values set, so that a false answer changes nothing.
    if (!detached || Name() != source.Name() || Document() != source.Document() || Owner() != source.Owner() ||
        IsMaster() || !excludedPartySets.empty() || !source.excludedPartySets.empty())
        return false;
    // Equal sizes are tested first, so that own cannot run past the end while theirs is walked.
    // The key and the object's name are compared separately, because later look-ups use both.
    const auto sameKeys = [](const auto& ours, const auto& theirs) {
        if (ours.size() != theirs.size())
            return false;
        auto own = ours.begin();
        for (const auto& [key, object] : theirs) {
            if (!object || own->first != key || !own->second || own->second->Name() != object->Name() ||
                own->second->Document() != object->Document())
                return false;
            ++own;
        }
        return true;
    };
    if (!sameKeys(portfolios, source.portfolios) || !sameKeys(dimensions, source.dimensions) ||
        !sameKeys(parties, source.parties))
        return false;
    // The maps hold the same keys (checked above): they are walked side by side.
    auto ownPortfolio = portfolios.begin();
    for (const auto& [key, portfolio] : source.portfolios) {
        // Only the dimension names in the jurisdiction are compared. The increment keeps the two
        // maps in step.
        const auto& own = (ownPortfolio++)->second->jurisdiction;
        if (own.size() != portfolio->jurisdiction.size() ||
            !std::equal(own.begin(), own.end(), portfolio->jurisdiction.begin(),
                        [](const auto& a, const auto& b) { return a.first == b.first; }))
            return false;
    }
    // Source's dimensions and their namesakes here, in the same name order:
    // a locus's namesake dimension is found without a look-up by name.
    std::vector<std::pair<const Dimension*, Dimension*>> namesakes;
    // This iterator advances for every dimension, also for those not added to namesakes; otherwise
    // later pairs would join different names.
    auto ownNamed = dimensions.begin();
    for (const auto& [name, dimension] : source.dimensions) {
        // Keyed by its own name here as there (checked above); else found by name.
        if (dimension->Name() == name)
            namesakes.emplace_back(dimension, ownNamed->second);
        ++ownNamed;
    }
    const auto namesakeOf = [&](const Dimension* dimension) -> Dimension* {
        for (const auto& [theirs, ours] : namesakes)
            if (theirs == dimension)
                return ours;
        // A dimension outside the map: by its name, as the copy finds it.
        return Namesake(dimensions, dimension);
    };
    // The loci a new copy would have: those on dimensions of the same names.
    auto ownParty = parties.begin();
    for (const auto& [key, party] : source.parties) {
        const Party* own = (ownParty++)->second;
        // These three are compared and not refreshed, so a change to any of them gives false.
        // Seats are left out of the test because the second pass writes them.
        if (own->colour != party->colour || own->active != party->active || own->abbreviation != party->abbreviation)
            return false;
        // Counts source's loci that have a counterpart here. A total that differs from the size of
        // own's map gives false, which catches loci here that source no longer has. Loci on
        // dimensions without a namesake are skipped, as a new copy would not have them.
        std::size_t loci = 0;
        for (const auto& [dimension, locus] : party->loci) {
            if (!dimension || !locus)
                continue;
            Dimension* ownDimension = namesakeOf(dimension);
            if (!ownDimension)
                continue;
            const auto found = own->loci.find(ownDimension);
            if (found == own->loci.end() || !found->second || found->second->dimension != ownDimension)
                return false;
            ++loci;
        }
        if (loci != own->loci.size())
            return false;
    }
    const auto namesakeParty = [&](Party* party) -> Party* {
        return IsWildcard(party) ? party : Namesake(parties, party);
    };
    const auto current = [&](Party* party) { return IsWildcard(party) || Namesake(source.parties, party) == party; };
    const auto ownDimension = [&](Dimension* dimension) -> Dimension* {
        return IsWildcard(dimension) ? dimension : Namesake(dimensions, dimension);
    };
    const auto currentDimension = [&](Dimension* dimension) {
        return IsWildcard(dimension) || Namesake(source.dimensions, dimension) == dimension;
    };
    if (excludedCabinets.size() != source.excludedCabinets.size())
        return false;
    auto ourCabinet = excludedCabinets.begin();
    for (const Cabinet& theirs : source.excludedCabinets) {
        // Cabinets are compared position by position, so the same cabinets in another order give
        // false.
        const Cabinet& ours = *ourCabinet++;
        if (ours.size() != theirs.size())
            return false;
        for (const auto& [portfolio, party] : theirs) {
            Portfolio* key = Namesake(portfolios, portfolio);
            const auto found = key ? ours.find(key) : ours.end();
            if (found == ours.end() || found->second != namesakeParty(party))
                return false;
        }
    }
    // Equations: each of source's under its namesake, and no other.
    if (weightEquations.size() != source.weightEquations.size())
        return false;
    for (const auto& [party, text] : source.weightEquations) {
        Party* key = namesakeParty(party);
        // Stricter than the copy constructor: an equation keyed by a removed party gives false at
        // once, so the question of which text wins does not arise here.
        const auto found = key && current(party) ? weightEquations.find(key) : weightEquations.end();
        if (found == weightEquations.end() || found->second != text)
            return false;
    }
    const auto sameEquations = [&](const PartyDimensionEquations& from, const PartyDimensionEquations& to) {
        if (from.size() != to.size())
            return false;
        for (const auto& [party, inner] : from) {
            Party* key = namesakeParty(party);
            const auto found = key && current(party) ? to.find(key) : to.end();
            if (found == to.end() || found->second.size() != inner.size())
                return false;
            for (const auto& [dimension, text] : inner) {
                Dimension* innerKey = ownDimension(dimension);
                const auto entry =
                    innerKey && currentDimension(dimension) ? found->second.find(innerKey) : found->second.end();
                if (entry == found->second.end() || entry->second != text)
                    return false;
            }
        }
        return true;
    };
    if (!sameEquations(source.positionEquations, positionEquations) ||
        !sameEquations(source.salienceEquations, salienceEquations))
        return false;

    // The walk starts again, now to write. All refusals lie above this point, which is what keeps
    // a false answer free of changes.
    ownParty = parties.begin();
    for (const auto& [key, party] : source.parties) {
        Party* own = (ownParty++)->second;
        own->seats = party->seats;
        for (const auto& [dimension, locus] : party->loci) {
            if (!dimension || !locus)
                continue;
            if (Dimension* ownDimension = namesakeOf(dimension)) {
                // The first pass found a non-null locus under this same key, so at() does not
                // throw. The values go straight into the fields, without a notification or a
                // modified mark.
                Locus* ownLocus = own->loci.at(ownDimension);
                ownLocus->position = locus->position;
                ownLocus->salience = locus->salience;
            }
        }
    }
    CopyNumbers(source);
    return true;
}

bool Legislature::IsMaster() const
{
    // The climb of EditObject::IsMaster ends here: the legislature answers from its own field and
    // does not ask its owner.
    return master;
}

const std::vector<MenuItem>& Legislature::PopupMenu()
{
    // The base call must come first, because it fills the menu in which EnableMenuItem looks for
    // the Paste item. The state is set on every request, since the paste buffer may have changed
    // since the last one.
    EditObject::PopupMenu();
    EnableMenuItem(CM_PASTEOBJECT, pasteBuffer != nullptr);
    return menu;
}

void Legislature::Edit()
{
    EditLegRequest request(this);
    // The answer is not looked at, so with a document the notification follows a cancelled dialog
    // too.
    CurrentServices().RunDialog(request);
    if (document)
        Notify(vnLegislatureModified, this);
}

int Legislature::Bitmap() const
{
    return bmpLegislature;
}

void Legislature::SetDefaults()
{
    // Sent to nobody and marking nothing; the document is marked when the
    // legislature joins it.
    master = false;
    totalSeats = 0;
    rangeMin = 0.0;
    rangeMax = 1.0;
    thresholdConstant = 1.0;
    thresholdFactor = 0.5;
    metric = 2;
}

void Legislature::SetupMenu()
{
    EditObject::SetupMenu();
    AppendMenuSeparator();
    AppendMenuItem("Copy", CM_COPYOBJECT);
    // Added disabled; PopupMenu sets the real state before the menu is shown.
    AppendMenuItem("Paste", CM_PASTEOBJECT, false);
    AppendMenuSeparator();
    AppendMenuItem("Add a new Legislature", CM_ADDLEGISLATURE);
    AppendMenuItem("Add a new Party", CM_ADDPARTY);
    AppendMenuItem("Add a new Portfolio", CM_ADDPORTFOLIO);
    AppendMenuItem("Add a new Dimension", CM_ADDDIMENSION);
    AppendMenuSeparator();
    AppendMenuItem("Exclude Parties", CM_EXCLUDEPARTIES);
    AppendMenuItem("Exclude Cabinets", CM_EXCLUDECABINETS);
}

void Legislature::SetModified(bool modified)
{
    if (owner)
        owner->SetModified(modified);
    // A detached copy can be changed without marking the document it shares with its source. Only
    // this step is held back; an owner, if there is one, has been told above.
    if (!detached && document)
        document->SetDirty(modified);
}

void Legislature::ExcludePartiesDialog()
{
    // Without a document the dialog is not opened.
    if (!document)
        return;
    if (RunExcludedPartiesDialog(this) == AnswerOk)
        Notify(vnLegislatureModified, this);
}

void Legislature::ExcludeCabinetsDialog()
{
    if (!document)
        return;
    if (RunExcludedCabinetsDialog(this) == AnswerOk)
        Notify(vnLegislatureModified, this);
}

void Legislature::SetRangeMin(double value)
{
    rangeMin = value;
    Notify(vnLegislatureModified, this);
    SetModified(true);
}

void Legislature::SetRangeMax(double value)
{
    rangeMax = value;
    Notify(vnLegislatureModified, this);
    SetModified(true);
}

bool Legislature::AddPortfolio(Portfolio* portfolio, bool notify)
{
    if (!MemberChecks(this, portfolio))
        return false;
    // When the name is taken, emplace changes nothing and the method fails before Keep, so a
    // portfolio that had no keeper still belongs to the caller.
    if (!portfolios.emplace(portfolio->Name(), portfolio).second)
        return false;
    // Keep ignores an object that is already kept, so a rename can remove and add the same
    // portfolio without owning it twice.
    kept.Keep(portfolio);
    SetModified(true);
    if (notify)
        Notify(vnPortfolioAdded, portfolio);
    return true;
}

bool Legislature::AddDimension(Dimension* dimension, bool notify)
{
    if (!MemberChecks(this, dimension))
        return false;
    if (!dimensions.emplace(dimension->Name(), dimension).second)
        return false;
    kept.Keep(dimension);
    SetModified(true);
    if (notify)
        Notify(vnDimensionAdded, dimension);
    // Every new locus is announced, whatever the caller asked for.
    for (const auto& [partyName, party] : parties) {
        (void)partyName;
        // A party that already has a locus for the dimension keeps it with its values; only
        // missing ones get the defaults.
        if (!party || party->FindLocus(dimension))
            continue;
        auto* locus = new Locus(dimension, kDefaultPosition, kDefaultSalience, document, party);
        // A locus the party did not accept has no owner yet and must be deleted here.
        if (!party->AddLocus(locus, true))
            delete locus;
    }
    return true;
}

bool Legislature::AddParty(Party* party, bool notify)
{
    if (!MemberChecks(this, party))
        return false;
    if (!parties.emplace(party->Name(), party).second)
        return false;
    kept.Keep(party);
    SetModified(true);
    // Views hear of the party before its missing loci are created below.
    if (notify)
        Notify(vnPartyAdded, party);
    for (const auto& [dimensionName, dimension] : dimensions) {
        (void)dimensionName;
        if (!dimension || party->FindLocus(dimension))
            continue;
        auto* locus = new Locus(dimension, kDefaultPosition, kDefaultSalience, document, party);
        // Unlike in AddDimension, these loci are added with false, whatever notify says.
        if (!party->AddLocus(locus, false))
            delete locus;
    }
    return true;
}

bool Legislature::RemovePortfolio(Portfolio* portfolio, bool notify)
{
    if (!MemberChecks(this, portfolio) || !EraseMember(portfolios, portfolio))
        return false;
    SetModified(true);
    if (notify)
        Notify(vnPortfolioDeleted, portfolio);
    return true;
}

bool Legislature::RemoveDimension(Dimension* dimension, bool notify)
{
    // Loci and jurisdiction entries on the dimension are left in place. RenameDimension relies on
    // this to keep their values; DeleteDimension clears them first.
    if (!MemberChecks(this, dimension) || !EraseMember(dimensions, dimension))
        return false;
    SetModified(true);
    if (notify)
        Notify(vnDimensionDeleted, dimension);
    return true;
}

bool Legislature::DeleteDimension(Dimension* dimension, bool notify)
{
    // RemoveDimension repeats this check, but by then the loci and entries would be gone, so a
    // refusal has to come before the loops.
    if (!MemberChecks(this, dimension))
        return false;
    for (const auto& [partyName, party] : parties) {
        (void)partyName;
        if (!party)
            continue;
        if (Locus* locus = party->FindLocus(dimension))
            party->RemoveLocus(locus, notify);
    }
    for (const auto& [portfolioName, portfolio] : portfolios) {
        (void)portfolioName;
        if (!portfolio)
            continue;
        // Jurisdictions are keyed by name, so the look-up needs the name the dimension still has
        // at this point.
        const auto found = portfolio->jurisdiction.find(dimension->Name());
        if (found != portfolio->jurisdiction.end() && found->second)
            portfolio->RemoveDimension(found->second, notify);
    }
    // The dimension's own removal is always announced, after its loci and entries.
    return RemoveDimension(dimension, true);
}

bool Legislature::RemoveParty(Party* party, bool notify)
{
    // Exclusions and equations that mention the party are not touched, which is why the copying
    // code has to deal with parties no longer in the map.
    if (!MemberChecks(this, party) || !EraseMember(parties, party))
        return false;
    SetModified(true);
    if (notify)
        Notify(vnPartyDeleted, party);
    return true;
}

bool Legislature::RenamePortfolio(Portfolio* portfolio, const std::string& newName)
{
    if (!MemberChecks(this, portfolio))
        return false;
    // Must come before the removal. The result of AddPortfolio below is not looked at, so a name
    // clash found only there would leave the portfolio outside the map.
    if (NameTakenByOther(portfolios, newName, portfolio))
        return false;
    // EraseMember looks the portfolio up by its present name, so it has to leave the map before
    // Rename changes that name.
    if (!RemovePortfolio(portfolio, false))
        return false;
    portfolio->Rename(newName);
    AddPortfolio(portfolio, false);
    SetModified(true);
    // Removing and adding were both told not to notify, so views get one change and not a deletion
    // followed by an addition.
    Notify(vnPortfolioModified, portfolio);
    return true;
}

bool Legislature::RenameDimension(Dimension* dimension, const std::string& newName)
{
    if (!MemberChecks(this, dimension))
        return false;
    if (NameTakenByOther(dimensions, newName, dimension))
        return false;
    // The jurisdictions still use the old name after the dimension itself has changed. When "Tax"
    // becomes "Fiscal", the loop below has to look for "Tax".
    const std::string oldName = dimension->Name();
    if (!RemoveDimension(dimension, false))
        return false;
    dimension->Rename(newName);
    AddDimension(dimension, false);
    // Loci and jurisdiction entries carry their dimension's name into the data file.
    for (const auto& [partyName, party] : parties) {
        (void)partyName;
        if (!party)
            continue;
        if (Locus* locus = party->FindLocus(dimension))
            party->RenameLocus(locus, newName);
    }
    for (const auto& [portfolioName, portfolio] : portfolios) {
        (void)portfolioName;
        if (!portfolio)
            continue;
        const auto found = portfolio->jurisdiction.find(oldName);
        if (found != portfolio->jurisdiction.end() && found->second)
            portfolio->RenameDimension(found->second, newName);
    }
    SetModified(true);
    Notify(vnDimensionModified, dimension);
    return true;
}

bool Legislature::RenameParty(Party* party, const std::string& newName)
{
    if (!MemberChecks(this, party))
        return false;
    if (NameTakenByOther(parties, newName, party))
        return false;
    if (!RemoveParty(party, false))
        return false;
    party->Rename(newName);
    // Goes through the normal adding path, where the party's existing loci are found and kept, so
    // a rename does not reset positions.
    AddParty(party, false);
    SetModified(true);
    Notify(vnPartyModified, party);
    return true;
}

Portfolio* Legislature::FindPortfolioHolding(const std::string& dimensionName) const
{
    for (const auto& [portfolioName, portfolio] : portfolios) {
        (void)portfolioName;
        // The map is walked in name order, so if several portfolios hold the dimension, the first
        // by name is returned.
        if (portfolio && portfolio->jurisdiction.count(dimensionName))
            return portfolio;
    }
    return nullptr;
}

void Legislature::SetExcludedPartySets(const partySetSet& sets)
{
    // Replaces the whole collection: sets missing from the argument are gone afterwards.
    excludedPartySets = sets;
    SetModified(true);
}

void Legislature::AddExcludedPartySet(const partySet& set)
{
    // A set already present is not stored twice, but the legislature is marked modified all the
    // same.
    excludedPartySets.insert(set);
    SetModified(true);
}

void Legislature::SetExcludedCabinets(const cabinetSet& cabinets)
{
    excludedCabinets = cabinets;
    SetModified(true);
}

void Legislature::AddExcludedCabinet(const Cabinet& cabinet)
{
    excludedCabinets.insert(cabinet);
    SetModified(true);
}

partySet Legislature::ActiveParties() const
{
    // Filled in name order, so equal seats stay in name order.
    partySet active;
    for (const auto& [partyName, party] : parties) {
        (void)partyName;
        if (party && party->active)
            active.insert(party);
    }
    return active;
}

std::vector<Portfolio*> Legislature::LatticePortfolios() const
{
    std::vector<Portfolio*> result;
    for (const auto& [portfolioName, portfolio] : portfolios) {
        (void)portfolioName;
        if (portfolio && portfolio->HasJurisdiction())
            result.push_back(portfolio);
    }
    // Sorted by creation and not by name, so renaming a portfolio does not move it in the result.
    std::sort(result.begin(), result.end(), BySerial{});
    return result;
}

std::int64_t Legislature::WinningThreshold() const
{
    // With the default factor 0.5 and constant 1, 100 seats give 51, and 101 seats give 51.5,
    // which the final cast cuts to 51.
    const double threshold = totalSeats * thresholdFactor + thresholdConstant;
    // NaN fails both comparisons below and would reach the cast, where its conversion to an
    // integer is undefined.
    if (std::isnan(threshold))
        return 0;
    // The largest 64-bit value is about 9.223e18. Converting a double beyond the range is
    // undefined, so values are clamped slightly before either end.
    if (threshold >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (threshold <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    // The cast cuts towards zero, so -0.5 becomes 0 and not -1.
    return static_cast<std::int64_t>(threshold);
}

void Legislature::Notify(int code, EditObject* object)
{
    NotifyDocument(document, code, object);
}
