// Cabinets, party sets and cabinet sets, with the exclusion tests and their text forms.
#pragma once

#include <iosfwd>
#include <list>
#include <map>
#include <set>
#include <string>

#include "model/EditObject.h"
#include "model/Party.h"
#include "model/Portfolio.h"

// More seats first; seats compared as signed numbers.
struct partyHeavier {
    bool operator()(const Party* a, const Party* b) const { return a->seats > b->seats; }
};

// A bag of parties, heaviest first; among equal seats in insertion order (the
// multiset puts an equal element after those present).
class partySet : public std::multiset<Party*, partyHeavier> {
  public:
    using std::multiset<Party*, partyHeavier>::multiset;
    partySet() = default;
    partySet(const partySet&) = default;
    partySet(partySet&&) = default;
    partySet& operator=(const partySet&) = default;
    partySet& operator=(partySet&&) = default;
    virtual ~partySet();

    // The first member whose seats are not greater than party's, when its seats
    // equal party's; else end. It need not be party itself: to find one party
    // among equals, scan and compare identities.
    iterator find(Party* party);
    const_iterator find(Party* party) const;
};

// Orders party sets member by member, in each set's own order, by creation of the
// parties; a set that begins another comes first.
struct partySetLess {
    bool operator()(const partySet& a, const partySet& b) const;
};

// A legislature's excluded party sets: each combination once.
using partySetSet = std::set<partySet, partySetLess>;

// The names in the set's order joined by ", "; nothing for an empty set.
std::string PartySetText(const partySet& set);
std::ostream& operator<<(std::ostream& out, const partySet& set);

// Which party holds which portfolio. Entries follow the portfolios' creation
// order: the lattice walk, the report columns and the text form share it.
class Cabinet : public std::map<Portfolio*, Party*, BySerial> {
  public:
    using std::map<Portfolio*, Party*, BySerial>::map;

    // Null when the cabinet has no entry for portfolio.
    Party* PartyFor(Portfolio* portfolio) const;
    // The party of the first entry whose portfolio's jurisdiction holds the
    // dimension's name; null when none does.
    Party* PartyHoldingDimension(Dimension* dimension) const;
    // Some entry's party has object's type name and name.
    bool ContainsParty(const EditObject& object) const;
    // Every party of at least one of the sets is contained (by type name and name).
    bool ContainsPartySet(const partySetSet& sets) const;
};

// Wildcard equality, not symmetric: every entry of left must have an entry of the
// same portfolio in right holding the same party (identity), or either holding
// wildcardParty. Portfolios that only right names are free.
bool operator==(const Cabinet& left, const Cabinet& right);

// A bag of cabinets, newest first, duplicates kept. Both inserts put the cabinet
// in front, so filling through std::inserter also gives newest first.
class cabinetSet : public std::list<Cabinet> {
  public:
    cabinetSet() = default;
    cabinetSet(const cabinetSet&) = default;
    cabinetSet(cabinetSet&&) = default;
    cabinetSet& operator=(const cabinetSet&) = default;
    cabinetSet& operator=(cabinetSet&&) = default;
    virtual ~cabinetSet();

    iterator insert(const Cabinet& cabinet);
    iterator insert(const_iterator hint, const Cabinet& cabinet);
    iterator insertHint(const_iterator hint, const Cabinet& cabinet) { return insert(hint, cabinet); }
};

// Some element e of set has e == tested (the element on the left).
bool CabinetInSet(const Cabinet& tested, const cabinetSet& set);

// "(" portfolio ":" party abbreviation, entries joined by ", ", ")"; "()" when empty.
std::string CabinetText(const Cabinet& cabinet);
std::ostream& operator<<(std::ostream& out, const Cabinet& cabinet);
