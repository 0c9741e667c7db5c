// Reading back the text forms of excluded cabinets and party sets.
#include "model/ExclusionTexts.h"

#include <vector>

#include "common/Messages.h"
#include "common/TextFields.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"

namespace {

// Only spaces are dropped, so a tab next to a name stays part of it. Text of spaces alone gives an
// empty string, which both readers below refuse.
std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

// One bad entry discards the whole cabinet, so a caller never gets part of one. refusal is written
// only on failure and keeps its old content on success.
std::optional<Cabinet> CabinetFromText(const std::string& text, const Legislature& legislature, std::string& refusal)
{
    // The two searches skip different parentheses, so they can cross: for "()" first is 1, the
    // ")", and last is 0, the "(", which is refused. Three characters is the least an entry can
    // have, as in "F:A".
    const std::size_t first = text.find_first_not_of(" (\t");
    const std::size_t last = text.find_last_not_of(" )\t");
    if (first == std::string::npos || last == std::string::npos || last < first || last - first + 1 < 3) {
        refusal = "Parentheses mismatch reading excluded cabinet " + QuotedForBox(text);
        return std::nullopt;
    }
    std::vector<std::string> entries;
    SplitFields(text.substr(first, last - first + 1), entries, ',');
    // Must come before the loop, which reads wildcardParty's abbreviation.
    CreateWildcards();
    Cabinet cabinet;
    for (const std::string& entry : entries) {
        const std::string specifier = TrimBlanks(entry);
        if (specifier.size() < 3) {
            refusal = "Malformed token " + QuotedForBox(entry);
            return std::nullopt;
        }
        // The first colon divides the entry: "F:A:B" gives portfolio "F" and abbreviation "A:B".
        // Blanks beside the colon are kept and take part in the lookups.
        const std::size_t colon = specifier.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == specifier.size()) {
            refusal = "Malformed cabinet specifier " + QuotedForBox(specifier);
            return std::nullopt;
        }
        const std::string portfolioName = specifier.substr(0, colon);
        const std::string abbreviation = specifier.substr(colon + 1);
        const auto portfolio = legislature.portfolios.find(portfolioName);
        if (portfolio == legislature.portfolios.end() || !portfolio->second) {
            refusal = "Error excluding cabinet: Portfolio " + QuotedForBox(portfolioName) + " not known.";
            return std::nullopt;
        }
        Party* party = nullptr;
        // Tested before the parties, so a party with the wildcard's abbreviation can't be reached
        // by it.
        if (abbreviation == wildcardParty->abbreviation) {
            party = wildcardParty;
        } else {
            for (const auto& [name, candidate] : legislature.parties)
                if (candidate && candidate->abbreviation == abbreviation) {
                    party = candidate;
                    break;
                }
        }
        if (!party) {
            refusal = "Error excluding cabinet: Party " + QuotedForBox(abbreviation) + " not known.";
            return std::nullopt;
        }
        // A portfolio named twice keeps its last party: "F:A,F:B" leaves F with B.
        cabinet[portfolio->second] = party;
    }
    return cabinet;
}

// Unlike the cabinet reader, this strips no parentheses: "(A" is looked up as a party named "(A".
std::optional<partySet> PartySetFromText(const std::string& text, const Legislature& legislature, std::string& refusal)
{
    std::vector<std::string> entries;
    SplitFields(text, entries, ',');
    partySet set;
    for (const std::string& entry : entries) {
        const std::string name = TrimBlanks(entry);
        if (name.empty()) {
            refusal = "Malformed token " + QuotedForBox(entry);
            return std::nullopt;
        }
        const auto party = legislature.parties.find(name);
        if (party == legislature.parties.end() || !party->second) {
            refusal = "Error excluding party set: Party " + QuotedForBox(name) + " not known.";
            return std::nullopt;
        }
        set.insert(party->second);
    }
    return set;
}
