// Cabinets, party sets and cabinet sets.
#include "model/Cabinet.h"

#include <algorithm>
#include <ostream>

namespace {

// The wildcard is known by identity, never by the name "*".
bool IsWildcard(const Party* party)
{
    // Without the null test, a null party would pass for the wildcard whenever wildcardParty is
    // itself null.
    return party && party == wildcardParty;
}

} // namespace

partySet::~partySet() = default;

partySet::iterator partySet::find(Party* party)
{
    if (!party)
        return end();
    // With seats 50, 30, 30, 10, a party of 30 lands on the first 30; one of 40 also lands there,
    // but its seats differ, so the answer is end. The search relies on members' seats not changing
    // in a way that breaks the set's order.
    const iterator first = lower_bound(party);
    return first != end() && (*first)->seats == party->seats ? first : end();
}

partySet::const_iterator partySet::find(Party* party) const
{
    if (!party)
        return end();
    const const_iterator first = lower_bound(party);
    return first != end() && (*first)->seats == party->seats ? first : end();
}

bool partySetLess::operator()(const partySet& a, const partySet& b) const
{
    // Seats only set the order inside each set; between two sets the first differing pair is
    // decided by serial.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), BySerial{});
}

std::string PartySetText(const partySet& set)
{
    std::string text;
    bool first = true;
    for (const Party* party : set) {
        if (!first)
            text += ", ";
        first = false;
        text += party ? party->Name() : std::string();
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const partySet& set)
{
    return out << PartySetText(set);
}

Party* Cabinet::PartyFor(Portfolio* portfolio) const
{
    if (!portfolio)
        return nullptr;
    // Null can also mean an entry that holds a null party, so callers cannot tell the two cases
    // apart from this answer.
    const auto found = this->find(portfolio);
    return found == end() ? nullptr : found->second;
}

Party* Cabinet::PartyHoldingDimension(Dimension* dimension) const
{
    if (!dimension)
        return nullptr;
    // When several portfolios hold the dimension, the one created first decides, even if its party
    // is null.
    for (const auto& [portfolio, party] : *this)
        if (portfolio && portfolio->jurisdiction.count(dimension->Name()))
            return party;
    return nullptr;
}

bool Cabinet::ContainsParty(const EditObject& object) const
{
    for (const auto& entry : *this) {
        const Party* party = entry.second;
        // Names are compared, not pointers, so a copy of a party matches its original.
        if (party && party->TypeName() == object.TypeName() && party->Name() == object.Name())
            return true;
    }
    return false;
}

bool Cabinet::ContainsPartySet(const partySetSet& sets) const
{
    for (const partySet& set : sets) {
        // An empty party set keeps this true and so is contained in any cabinet, whereas an empty
        // collection of sets answers false.
        bool all = true;
        for (const Party* party : set) {
            if (!party || !ContainsParty(*party)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

bool operator==(const Cabinet& left, const Cabinet& right)
{
    // Only left is walked: {Finance:A} equals {Finance:A, Defence:B}, but not the other way round,
    // and an empty left equals every cabinet.
    for (const auto& [portfolio, party] : left) {
        const auto found = right.find(portfolio);
        if (found == right.end())
            return false;
        if (IsWildcard(party) || IsWildcard(found->second))
            continue;
        if (party != found->second)
            return false;
    }
    return true;
}

cabinetSet::~cabinetSet() = default;

cabinetSet::iterator cabinetSet::insert(const Cabinet& cabinet)
{
    return std::list<Cabinet>::insert(begin(), cabinet);
}

cabinetSet::iterator cabinetSet::insert(const_iterator, const Cabinet& cabinet)
{
    // The qualified name is needed: a plain insert with these arguments would pick this same
    // overload and recurse without end.
    return std::list<Cabinet>::insert(begin(), cabinet);
}

bool CabinetInSet(const Cabinet& tested, const cabinetSet& set)
{
    // Counts every match, as the exclusion test always has.
    std::size_t matches = 0;
    // The stored element stays on the left because the equality is one-sided; swapping the
    // operands would demand a match for tested's portfolios instead.
    for (const Cabinet& element : set)
        if (element == tested)
            ++matches;
    return matches != 0;
}

std::string CabinetText(const Cabinet& cabinet)
{
    std::string text = "(";
    bool first = true;
    for (const auto& [portfolio, party] : cabinet) {
        if (!first)
            text += ", ";
        first = false;
        // A null portfolio or party leaves its side of the colon blank, so each entry still shows.
        text += (portfolio ? portfolio->Name() : std::string()) + ":" + (party ? party->abbreviation : std::string());
    }
    return text + ")";
}

std::ostream& operator<<(std::ostream& out, const Cabinet& cabinet)
{
    return out << CabinetText(cabinet);
}
