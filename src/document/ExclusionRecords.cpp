// The reader of the excluded-cabinet, excluded-party-set and equation records.
#include "common/Messages.h"
#include "common/TextFields.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"

namespace {

// Strips spaces at both ends but not tabs, and gives an empty string for text of spaces only. For
// "  ab c " the ends are at 2 and 5, so four characters, "ab c", remain.
std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The party a record names: "*" is the wildcard party, any other text a party of
// the legislature by name; null when there is none.
Party* NamedParty(const Legislature& legislature, const std::string& name)
{
    if (name == "*") {
        CreateWildcards();
        return wildcardParty;
    }
    const auto it = legislature.parties.find(name);
    return it == legislature.parties.end() ? nullptr : it->second;
}

// Works like NamedParty: "*" gives the shared wildcard dimension, other text is looked up by exact
// name, and null means not known.
Dimension* NamedDimension(const Legislature& legislature, const std::string& name)
{
    if (name == "*") {
        CreateWildcards();
        return wildcardDimension;
    }
    const auto it = legislature.dimensions.find(name);
    return it == legislature.dimensions.end() ? nullptr : it->second;
}

} // namespace

// Reads a list such as "(Finance:ABC, Defence:XYZ)", pairing portfolio names with party
// abbreviations. The cabinet is built locally and handed over only when every entry resolved, so a
// bad entry leaves the legislature as it was.
bool DorvakDoc::ReadExcludedCabinet(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot exclude cabinet: Legislature not defined");
        return false;
    }
    const std::size_t first = fieldText.find_first_not_of(" (\t");
    const std::size_t last = fieldText.find_last_not_of(" )\t");
    // The shortest entry, "a:b", has three characters. For "(a:b)" first is 1 and last is 3, which
    // just passes; for "( )" first is 2 and last is 0, so the record is refused.
    if (first == std::string::npos || last == std::string::npos || last < first || last - first + 1 < 3) {
        ShowError("Parentheses mismatch reading excluded cabinet " + QuotedForBox(fieldText));
        return false;
    }
    std::vector<std::string> entries;
    SplitFields(fieldText.substr(first, last - first + 1), entries, ',');
    // The loop reads wildcardParty->abbreviation, so the wildcards must exist before it starts.
    CreateWildcards();
    Cabinet cabinet;
    for (const std::string& entry : entries) {
        const std::string specifier = TrimBlanks(entry);
        if (specifier.size() < 3) {
            ShowError("Malformed token " + QuotedForBox(entry));
            return false;
        }
        // The first colon divides the entry, so "a:b:c" means portfolio "a" and abbreviation
        // "b:c". Both sides must hold something.
        const std::size_t colon = specifier.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == specifier.size()) {
            ShowError("Malformed cabinet specifier " + QuotedForBox(specifier));
            return false;
        }
        const std::string portfolioName = specifier.substr(0, colon);
        const std::string abbreviation = specifier.substr(colon + 1);
        const auto portfolio = currentLegislature->portfolios.find(portfolioName);
        if (portfolio == currentLegislature->portfolios.end() || !portfolio->second) {
            ShowError("Error excluding cabinet: Portfolio " + QuotedForBox(portfolioName) + " not known.");
            return false;
        }
        Party* party = nullptr;
        // The wildcard is tried first and so wins over a party of the legislature with the same
        // abbreviation.
        if (abbreviation == wildcardParty->abbreviation) {
            party = wildcardParty;
        } else {
            // Parties are keyed by name, so an abbreviation needs a scan; if two parties share
            // one, the first in the map's order is taken.
            for (const auto& [name, candidate] : currentLegislature->parties)
                if (candidate && candidate->abbreviation == abbreviation) {
                    party = candidate;
                    break;
                }
        }
        if (!party) {
            ShowError("Error excluding cabinet: Party " + QuotedForBox(abbreviation) + " not known.");
            return false;
        }
        // A portfolio named twice keeps the later party: "(a:X, a:Y)" leaves a with Y.
        cabinet[portfolio->second] = party;
    }
    currentLegislature->AddExcludedCabinet(cabinet);
    return true;
}

// Unlike the cabinet record, this one names parties in full and knows no wildcard: "*" is looked
// up like any other name. The set is added only once all its names have been found.
bool DorvakDoc::ReadExcludedPartySet(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot exclude party set: Legislature not defined");
        return false;
    }
    std::vector<std::string> entries;
    SplitFields(fieldText, entries, ',');
    partySet set;
    for (const std::string& entry : entries) {
        const std::string name = TrimBlanks(entry);
        if (name.empty()) {
            ShowError("Malformed token " + QuotedForBox(entry));
            return false;
        }
        const auto party = currentLegislature->parties.find(name);
        if (party == currentLegislature->parties.end() || !party->second) {
            ShowError("Error excluding party set: Party " + QuotedForBox(name) + " not known.");
            return false;
        }
        set.insert(party->second);
    }
    currentLegislature->AddExcludedPartySet(set);
    return true;
}

bool DorvakDoc::ReadWeightEquation(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot read weight equation: Legislature not defined");
        return false;
    }
    std::vector<std::string> fields;
    // The party and the equation are needed; fields after the second are ignored.
    if (SplitFields(fieldText, fields, '\t') < 2) {
        ShowError("Short weight simulation equation data line " + QuotedForBox(fieldText));
        return false;
    }
    Party* party = NamedParty(*currentLegislature, fields[0]);
    if (!party) {
        ShowError("Error in weight simulation equation: Party " + QuotedForBox(fields[0]) + " not known.");
        return false;
    }
    // The equation is stored as text without being checked here, and a second record for the same
    // party replaces the first.
    currentLegislature->weightEquations[party] = fields[1];
    return true;
}

namespace {

// The position and salience records differ only in their words and their map.
bool ReadDimensionEquation(Legislature* legislature, const std::string& fieldText, const std::string& kind,
                           PartyDimensionEquations Legislature::*equations)
{
    // The callers pass currentLegislature unchecked, so the null test must come before the member
    // pointer is applied to it.
    if (!legislature) {
        ShowError("Cannot read " + kind + " equation: Legislature not defined");
        return false;
    }
    std::vector<std::string> fields;
    if (SplitFields(fieldText, fields, '\t') < 3) {
        ShowError("Short " + kind + " simulation equation data line " + QuotedForBox(fieldText));
        return false;
    }
    // Party and dimension may each be "*", so one record can be for the wildcard in either place
    // or in both.
    Party* party = NamedParty(*legislature, fields[0]);
    if (!party) {
        ShowError("Error in " + kind + " simulation equation: Party " + QuotedForBox(fields[0]) + " not known.");
        return false;
    }
    // Both names are resolved before the map is touched, since indexing it creates entries and a
    // refused record must leave none. A repeated pair overwrites the earlier equation.
    Dimension* dimension = NamedDimension(*legislature, fields[1]);
    if (!dimension) {
        ShowError("Error in " + kind + " simulation equation: Dimension " + QuotedForBox(fields[1]) + " not known.");
        return false;
    }
    (legislature->*equations)[party][dimension] = fields[2];
    return true;
}

} // namespace

bool DorvakDoc::ReadPositionEquation(const std::string& fieldText)
{
    // The member pointer picks the map to be filled, and the word goes only into the messages.
    return ReadDimensionEquation(currentLegislature, fieldText, "position", &Legislature::positionEquations);
}

bool DorvakDoc::ReadSalienceEquation(const std::string& fieldText)
{
    return ReadDimensionEquation(currentLegislature, fieldText, "salience", &Legislature::salienceEquations);
}
