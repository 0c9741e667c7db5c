// A legislature's detached copy: made from its source, and refreshed in place when only its values differ.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/Legislature.h"
#include "model/Wildcards.h"

namespace {

template <class T> T* Namesake(const std::map<std::string, T*>& map, const EditObject* object)
{
    if (!object)
        return nullptr;
    const auto found = map.find(object->Name());
    return found == map.end() ? nullptr : found->second;
}

bool IsWildcard(const Party* party)
{
    return party && party == wildcardParty;
}
bool IsWildcard(const Dimension* dimension)
{
    return dimension && dimension == wildcardDimension;
}

// The copy's members that answer to source's by name; the wildcards stand for themselves.
class Namesakes {
  public:
    Namesakes(const Legislature& copy_, const Legislature& source_) : copy(copy_), source(source_) {}

    Party* Of(Party* party) const { return IsWildcard(party) ? party : Namesake(copy.parties, party); }
    Dimension* Of(Dimension* dimension) const
    {
        return IsWildcard(dimension) ? dimension : Namesake(copy.dimensions, dimension);
    }
    // Source holds the member under its name: a removed member that shares a
    // name with a present one is not current.
    bool Current(Party* party) const { return IsWildcard(party) || Namesake(source.parties, party) == party; }
    bool Current(Dimension* dimension) const
    {
        return IsWildcard(dimension) || Namesake(source.dimensions, dimension) == dimension;
    }

  private:
    const Legislature& copy;
    const Legislature& source;
};

// Source's dimensions and their namesakes in the copy, in the same name
// order: a locus's namesake dimension is found without a look-up by name.
class DimensionPairs {
  public:
    DimensionPairs(const Legislature& copy_, const Legislature& source) : copy(copy_)
    {
        auto ownNamed = copy.dimensions.begin();
        for (const auto& [name, dimension] : source.dimensions) {
            // Keyed by its own name here as there (checked before); else found by name.
            if (dimension->Name() == name)
                pairs.emplace_back(dimension, ownNamed->second);
            ++ownNamed;
        }
    }

    Dimension* Of(const Dimension* dimension) const
    {
        for (const auto& [theirs, ours] : pairs)
            if (theirs == dimension)
                return ours;
        // A dimension outside the map: by its name, as the copy finds it.
        return Namesake(copy.dimensions, dimension);
    }

  private:
    const Legislature& copy;
    std::vector<std::pair<const Dimension*, Dimension*>> pairs;
};

// Copies of source's members of one kind, owned by the copy.
template <class Member>
void CopyOwned(Legislature& copy, const std::map<std::string, Member*>& from, std::map<std::string, Member*>& to)
{
    for (const auto& [key, member] : from) {
        if (!member)
            continue;
        auto* made = new Member(*member);
        made->SetOwner(&copy);
        copy.Keep(made);
        to[key] = made;
    }
}

void CopyMembers(Legislature& copy, const Legislature& source)
{
    CopyOwned(copy, source.portfolios, copy.portfolios);
    // Dimensions before parties: the party copies find their dimensions here.
    CopyOwned(copy, source.dimensions, copy.dimensions);
    for (const auto& [key, party] : source.parties) {
        if (!party)
            continue;
        auto* made = new Party(*party, copy.Document(), &copy);
        copy.Keep(made);
        copy.parties[key] = made;
    }
}

// An exclusion with a member that has no namesake here is dropped whole: cut
// down, it would exclude more than the source's did.
void CopyExclusions(Legislature& copy, const Legislature& source)
{
    const Namesakes own(copy, source);
    for (const Cabinet& cabinet : source.excludedCabinets) {
        Cabinet made;
        bool whole = true;
        for (const auto& [portfolio, party] : cabinet) {
            Portfolio* ownPortfolio = Namesake(copy.portfolios, portfolio);
            Party* ownParty = own.Of(party);
            if (!ownPortfolio || !ownParty) {
                whole = false;
                break;
            }
            made[ownPortfolio] = ownParty;
        }
        if (whole)
            copy.excludedCabinets.push_back(made);
    }
    for (const partySet& set : source.excludedPartySets) {
        partySet made;
        bool whole = true;
        for (Party* party : set) {
            Party* ownParty = own.Of(party);
            if (!ownParty) {
                whole = false;
                break;
            }
            made.insert(ownParty);
        }
        if (whole)
            copy.excludedPartySets.insert(made);
    }
}

// Equations keyed by a member that has no namesake here are left out. When a
// removed party and a present one share a name, the present one's text wins.
void CopyEquations(Legislature& copy, const Legislature& source)
{
    const Namesakes own(copy, source);
    for (const auto& [party, text] : source.weightEquations) {
        Party* key = own.Of(party);
        if (!key)
            continue;
        if (own.Current(party))
            copy.weightEquations[key] = text;
        else
            copy.weightEquations.emplace(key, text);
    }
    const auto copyEquations = [&own](const PartyDimensionEquations& from, PartyDimensionEquations& to) {
        for (const auto& [party, inner] : from) {
            Party* key = own.Of(party);
            if (!key)
                continue;
            for (const auto& [dimension, text] : inner) {
                Dimension* innerKey = own.Of(dimension);
                if (!innerKey)
                    continue;
                if (own.Current(party) && own.Current(dimension))
                    to[key][innerKey] = text;
                else
                    to[key].emplace(innerKey, text);
            }
        }
    };
    copyEquations(source.positionEquations, copy.positionEquations);
    copyEquations(source.salienceEquations, copy.salienceEquations);
}

// The copy's members have source's names, each under its key, and the
// portfolios hold the same dimensions' names.
bool SameMembers(const Legislature& copy, const Legislature& source)
{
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
    if (!sameKeys(copy.portfolios, source.portfolios) || !sameKeys(copy.dimensions, source.dimensions) ||
        !sameKeys(copy.parties, source.parties))
        return false;
    // The maps hold the same keys: they are walked side by side.
    auto ownPortfolio = copy.portfolios.begin();
    for (const auto& [key, portfolio] : source.portfolios) {
        const auto& own = (ownPortfolio++)->second->jurisdiction;
        if (own.size() != portfolio->jurisdiction.size() ||
            !std::equal(own.begin(), own.end(), portfolio->jurisdiction.begin(),
                        [](const auto& a, const auto& b) { return a.first == b.first; }))
            return false;
    }
    return true;
}

// Each party of the copy has what a new copy would have but its values: its
// colour, mark and abbreviation, and the loci on dimensions of the same names.
bool SameParties(const Legislature& copy, const Legislature& source, const DimensionPairs& namesakes)
{
    auto ownParty = copy.parties.begin();
    for (const auto& [key, party] : source.parties) {
        const Party* own = (ownParty++)->second;
        if (own->colour != party->colour || own->active != party->active || own->abbreviation != party->abbreviation)
            return false;
        std::size_t loci = 0;
        for (const auto& [dimension, locus] : party->loci) {
            if (!dimension || !locus)
                continue;
            Dimension* ownDimension = namesakes.Of(dimension);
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
    return true;
}

bool SameExcludedCabinets(const Legislature& copy, const Legislature& source)
{
    const Namesakes own(copy, source);
    if (copy.excludedCabinets.size() != source.excludedCabinets.size())
        return false;
    auto ourCabinet = copy.excludedCabinets.begin();
    for (const Cabinet& theirs : source.excludedCabinets) {
        const Cabinet& ours = *ourCabinet++;
        if (ours.size() != theirs.size())
            return false;
        for (const auto& [portfolio, party] : theirs) {
            Portfolio* key = Namesake(copy.portfolios, portfolio);
            const auto found = key ? ours.find(key) : ours.end();
            if (found == ours.end() || found->second != own.Of(party))
                return false;
        }
    }
    return true;
}

// Each of source's equations under its namesake, and no other.
bool SameEquations(const Legislature& copy, const Legislature& source)
{
    const Namesakes own(copy, source);
    if (copy.weightEquations.size() != source.weightEquations.size())
        return false;
    for (const auto& [party, text] : source.weightEquations) {
        Party* key = own.Of(party);
        const auto found = key && own.Current(party) ? copy.weightEquations.find(key) : copy.weightEquations.end();
        if (found == copy.weightEquations.end() || found->second != text)
            return false;
    }
    const auto sameEquations = [&own](const PartyDimensionEquations& from, const PartyDimensionEquations& to) {
        if (from.size() != to.size())
            return false;
        for (const auto& [party, inner] : from) {
            Party* key = own.Of(party);
            const auto found = key && own.Current(party) ? to.find(key) : to.end();
            if (found == to.end() || found->second.size() != inner.size())
                return false;
            for (const auto& [dimension, text] : inner) {
                Dimension* innerKey = own.Of(dimension);
                const auto entry =
                    innerKey && own.Current(dimension) ? found->second.find(innerKey) : found->second.end();
                if (entry == found->second.end() || entry->second != text)
                    return false;
            }
        }
        return true;
    };
    return sameEquations(source.positionEquations, copy.positionEquations) &&
           sameEquations(source.salienceEquations, copy.salienceEquations);
}

// The parties' seats and their loci's values, as source has them.
void RefreshValues(Legislature& copy, const Legislature& source, const DimensionPairs& namesakes)
{
    auto ownParty = copy.parties.begin();
    for (const auto& [key, party] : source.parties) {
        Party* own = (ownParty++)->second;
        own->seats = party->seats;
        for (const auto& [dimension, locus] : party->loci) {
            if (!dimension || !locus)
                continue;
            if (Dimension* ownDimension = namesakes.Of(dimension)) {
                Locus* ownLocus = own->loci.at(ownDimension);
                ownLocus->position = locus->position;
                ownLocus->salience = locus->salience;
            }
        }
    }
}

} // namespace

Legislature::Legislature(const Legislature& source, bool detached_)
    : EditObject("Legislature", source.Name(), source.Document(), source.Owner())
{
    SetDefaults();
    // Setting up the party copies marks their legislature modified; building a
    // copy must leave the document's flag as it was.
    detached = true;
    CopyMembers(*this, source);
    CopyExclusions(*this, source);
    CopyEquations(*this, source);
    CopyNumbers(source);
    detached = detached_;
}

bool Legislature::RefreshCopyOf(const Legislature& source)
{
    // Everything the copy constructor takes from source is checked first,
    // and only then are the values set, so that a false answer changes nothing.
    if (!detached || Name() != source.Name() || Document() != source.Document() || Owner() != source.Owner() ||
        IsMaster() || !excludedPartySets.empty() || !source.excludedPartySets.empty())
        return false;
    if (!SameMembers(*this, source))
        return false;
    const DimensionPairs namesakes(*this, source);
    if (!SameParties(*this, source, namesakes) || !SameExcludedCabinets(*this, source) || !SameEquations(*this, source))
        return false;
    RefreshValues(*this, source, namesakes);
    CopyNumbers(source);
    return true;
}
