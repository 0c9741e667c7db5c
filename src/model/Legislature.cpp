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

// Holds a legislature's portfolios, dimensions and parties in maps keyed by name, and keeps those
// maps, the document's dirty flag and the views in step. Adding, removing and renaming a member
// first pass MemberChecks, then change the map, then mark the legislature modified and send any
// notice. The maps hold plain pointers; ownership lies with kept, so taking a member out of a map
// does not destroy it. Renaming is built from the remove and add operations, because a map key
// must match its member's current name.
EditObject* pasteBuffer = nullptr;

namespace {

// The master test, then the owner test, of every member operation.
bool MemberChecks(Legislature* legislature, EditObject* member)
{
    // Tested before the null check, so a master legislature refuses even a null member; CheckOwner
    // is reached only with a real object.
    if (RefuseIfMaster(*legislature))
        return false;
    return member && CheckOwner(legislature, member);
}

// Another member of that kind already holds name.
template <class T> bool NameTakenByOther(const std::map<std::string, T*>& map, const std::string& name, const T* member)
{
    const auto found = map.find(name);
    // A name held by member itself does not count as taken, so renaming an object to its present
    // name goes through.
    return found != map.end() && found->second != member;
}

// Erases member's entry; false when its name is absent or held by another object.
template <class T> bool EraseMember(std::map<std::string, T*>& map, T* member)
{
    const auto found = map.find(member->Name());
    // The pointer is compared as well as the name: a removed object lives on and may share its
    // name with a present member, which must not be erased in its place.
    if (found == map.end() || found->second != member)
        return false;
    map.erase(found);
    return true;
}

} // namespace

Legislature::Legislature(const std::string& name_, DocumentBase* document_)
    : EditObject("Legislature", name_, document_, nullptr)
{
    SetDefaults();
}

Legislature::~Legislature() = default;

// Used both by the copy constructor and by RefreshCopyOf, so a numeric setting added to the class
// must be added here to reach either kind of copy. The master mark is left out on purpose of both.
void Legislature::CopyNumbers(const Legislature& source)
{
    totalSeats = source.totalSeats;
    thresholdFactor = source.thresholdFactor;
    thresholdConstant = source.thresholdConstant;
    rangeMin = source.rangeMin;
    rangeMax = source.rangeMax;
    metric = source.metric;
}

bool Legislature::IsMaster() const
{
    return master;
}

const std::vector<MenuItem>& Legislature::PopupMenu()
{
    EditObject::PopupMenu();
    // Worked out again at each opening of the menu, since the paste buffer is shared by the
    // process and can change between two openings.
    EnableMenuItem(CM_PASTEOBJECT, pasteBuffer != nullptr);
    return menu;
}

void Legislature::Edit()
{
    EditLegRequest request(this);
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
    // Starts disabled; PopupMenu enables it when there is something to paste.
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
    // The detached flag is read at each call, which lets the copy constructor hold it true while
    // it builds the copy and set the requested value at the end.
    if (!detached && document)
        document->SetDirty(modified);
}

void Legislature::ExcludePartiesDialog()
{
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
    // An occupied name leaves the map unchanged and returns before Keep, so a refused object still
    // belongs to the caller.
    if (!portfolios.emplace(portfolio->Name(), portfolio).second)
        return false;
    // Does nothing for an object kept earlier, which is what lets a rename take a member out and
    // add it again.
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
        // A party that already has a locus on this dimension is skipped, so adding the dimension
        // again does not give it a second one.
        if (!party || party->FindLocus(dimension))
            continue;
        auto* locus = new Locus(dimension, kDefaultPosition, kDefaultSalience, document, party);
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
    if (notify)
        Notify(vnPartyAdded, party);
    // Fills in a locus for each dimension the party lacks, at the default position and salience.
    // Unlike in AddDimension these are added without notice, and after the party itself has been
    // announced.
    for (const auto& [dimensionName, dimension] : dimensions) {
        (void)dimensionName;
        if (!dimension || party->FindLocus(dimension))
            continue;
        auto* locus = new Locus(dimension, kDefaultPosition, kDefaultSalience, document, party);
        if (!party->AddLocus(locus, false))
            delete locus;
    }
    return true;
}

bool Legislature::RemovePortfolio(Portfolio* portfolio, bool notify)
{
    // The checks come first, so a refused call leaves the map alone.
    if (!MemberChecks(this, portfolio) || !EraseMember(portfolios, portfolio))
        return false;
    SetModified(true);
    if (notify)
        Notify(vnPortfolioDeleted, portfolio);
    return true;
}

bool Legislature::RemoveDimension(Dimension* dimension, bool notify)
{
    // Only the map entry goes: loci and jurisdiction entries on the dimension stay.
    // RenameDimension relies on this, while DeleteDimension clears them beforehand.
    if (!MemberChecks(this, dimension) || !EraseMember(dimensions, dimension))
        return false;
    SetModified(true);
    if (notify)
        Notify(vnDimensionDeleted, dimension);
    return true;
}

bool Legislature::DeleteDimension(Dimension* dimension, bool notify)
{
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
        // Jurisdictions are keyed by the dimension's name, whereas a party's locus is looked up by
        // the dimension object.
        const auto found = portfolio->jurisdiction.find(dimension->Name());
        if (found != portfolio->jurisdiction.end() && found->second)
            portfolio->RemoveDimension(found->second, notify);
    }
    // The dimension's own removal is always announced, after its loci and entries.
    return RemoveDimension(dimension, true);
}

bool Legislature::RemoveParty(Party* party, bool notify)
{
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
    // Tested before anything is removed, so a clash of names leaves the portfolio in place under
    // its old name.
    if (NameTakenByOther(portfolios, newName, portfolio))
        return false;
    // Must precede Rename, because the entry is looked up by the current name. From "A" to "B",
    // the entry "A" is erased, the object renamed, then entered under "B". Both map steps are
    // silent, leaving the one vnPortfolioModified below to tell the views.
    if (!RemovePortfolio(portfolio, false))
        return false;
    portfolio->Rename(newName);
    AddPortfolio(portfolio, false);
    SetModified(true);
    Notify(vnPortfolioModified, portfolio);
    return true;
}

bool Legislature::RenameDimension(Dimension* dimension, const std::string& newName)
{
    if (!MemberChecks(this, dimension))
        return false;
    if (NameTakenByOther(dimensions, newName, dimension))
        return false;
    // Taken as a copy before the rename: the jurisdictions are still keyed by the old name when
    // they are searched below.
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
    // Adding the party again also runs the locus filling of AddParty, which passes over dimensions
    // it already has a locus on.
    AddParty(party, false);
    SetModified(true);
    Notify(vnPartyModified, party);
    return true;
}

Portfolio* Legislature::FindPortfolioHolding(const std::string& dimensionName) const
{
    for (const auto& [portfolioName, portfolio] : portfolios) {
        (void)portfolioName;
        // Only the key is tested, so an entry whose dimension pointer is null counts too.
        if (portfolio && portfolio->jurisdiction.count(dimensionName))
            return portfolio;
    }
    return nullptr;
}

void Legislature::SetExcludedPartySets(const partySetSet& sets)
{
    excludedPartySets = sets;
    SetModified(true);
}

void Legislature::AddExcludedPartySet(const partySet& set)
{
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
    // The map yields name order, so the list is sorted by creation serial. If "Zoning" was created
    // before "Arts", the map gives Arts, Zoning and the result is Zoning, Arts.
    std::sort(result.begin(), result.end(), BySerial{});
    return result;
}

std::int64_t Legislature::WinningThreshold() const
{
    // Computed in double, so large seat counts cannot overflow an integer. With the default factor
    // 0.5 and constant 1, 100 seats give 51 and 101 seats give 51.5, cut to 51.
    const double threshold = totalSeats * thresholdFactor + thresholdConstant;
    // Converting NaN or an out-of-range double to an integer is undefined in C++, so these cases
    // are settled before the cast. The bound 9.2e18 lies just under the 64-bit limit of about
    // 9.223e18; values from there on become the limit itself.
    if (std::isnan(threshold))
        return 0;
    if (threshold >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (threshold <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(threshold);
}

void Legislature::Notify(int code, EditObject* object)
{
    NotifyDocument(document, code, object);
}
