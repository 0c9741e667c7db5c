// The reader of the excluded-cabinet, excluded-party-set and equation records.
#include "common/Messages.h"
#include "common/TextFields.h"
#include "document/DorvakDoc.h"
#include "model/ExclusionTexts.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"

namespace {

// The party a record names: "*" is the wildcard party, any other text a party of
// the legislature by name; null when there is none.
Party* NamedParty(const Legislature& legislature, const std::string& name)
{
    // The star never reaches the legislature's map, so a record's "*" means the wildcard even if a
    // party were held under that name. CreateWildcards comes first because wildcardParty is read
    // straight after it.
    if (name == "*") {
        CreateWildcards();
        return wildcardParty;
    }
    const auto it = legislature.parties.find(name);
    return it == legislature.parties.end() ? nullptr : it->second;
}

// Works as NamedParty does, over the dimensions: null tells the caller to refuse the record.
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

// The parser gives either a cabinet or the text of its refusal, and the legislature is touched
// only once there is a cabinet, so a refused record changes nothing.
bool DorvakDoc::ReadExcludedCabinet(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot exclude cabinet: Legislature not defined");
        return false;
    }
    std::string refusal;
    const std::optional<Cabinet> cabinet = CabinetFromText(fieldText, *currentLegislature, refusal);
    if (!cabinet) {
        ShowError(refusal);
        return false;
    }
    currentLegislature->AddExcludedCabinet(*cabinet);
    return true;
}

bool DorvakDoc::ReadExcludedPartySet(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot exclude party set: Legislature not defined");
        return false;
    }
    // Read only on the failing path, where it is the whole text of the box.
    std::string refusal;
    const std::optional<partySet> set = PartySetFromText(fieldText, *currentLegislature, refusal);
    if (!set) {
        ShowError(refusal);
        return false;
    }
    currentLegislature->AddExcludedPartySet(*set);
    return true;
}

bool DorvakDoc::ReadWeightEquation(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot read weight equation: Legislature not defined");
        return false;
    }
    std::vector<std::string> fields;
    // Party, then equation: "A", TAB, "0.5" gives two fields and passes, "A" alone is short.
    // Fields after the second are not looked at.
    if (SplitFields(fieldText, fields, '\t') < 2) {
        ShowError("Short weight simulation equation data line " + QuotedForBox(fieldText));
        return false;
    }
    Party* party = NamedParty(*currentLegislature, fields[0]);
    if (!party) {
        ShowError("Error in weight simulation equation: Party " + QuotedForBox(fields[0]) + " not known.");
        return false;
    }
    // The equation is kept as text and not checked here. A second record for the same party
    // replaces the first, and "*" has an entry of its own beside the named parties.
    currentLegislature->weightEquations[party] = fields[1];
    return true;
}

namespace {

// The position and salience records differ only in their words and their map.
bool ReadDimensionEquation(Legislature* legislature, const std::string& fieldText, const std::string& kind,
                           PartyDimensionEquations Legislature::*equations)
{
    // Both callers pass currentLegislature unchecked, so this test must come before any use of the
    // pointer.
    if (!legislature) {
        ShowError("Cannot read " + kind + " equation: Legislature not defined");
        return false;
    }
    std::vector<std::string> fields;
    if (SplitFields(fieldText, fields, '\t') < 3) {
        ShowError("Short " + kind + " simulation equation data line " + QuotedForBox(fieldText));
        return false;
    }
    Party* party = NamedParty(*legislature, fields[0]);
    if (!party) {
        ShowError("Error in " + kind + " simulation equation: Party " + QuotedForBox(fields[0]) + " not known.");
        return false;
    }
    // Both names are resolved before the map is indexed, since indexing by party makes that
    // party's entry; an unknown dimension thus leaves no empty one behind. A line with both names
    // unknown raises only the party's message.
    Dimension* dimension = NamedDimension(*legislature, fields[1]);
    if (!dimension) {
        ShowError("Error in " + kind + " simulation equation: Dimension " + QuotedForBox(fields[1]) + " not known.");
        return false;
    }
    (legislature->*equations)[party][dimension] = fields[2];
    return true;
}

} // namespace

// The member pointer chooses the map that is written; the word "position" goes only into the
// messages.
bool DorvakDoc::ReadPositionEquation(const std::string& fieldText)
{
    return ReadDimensionEquation(currentLegislature, fieldText, "position", &Legislature::positionEquations);
}

bool DorvakDoc::ReadSalienceEquation(const std::string& fieldText)
{
    return ReadDimensionEquation(currentLegislature, fieldText, "salience", &Legislature::salienceEquations);
}
