// Finding the simulation equation that applies to one party (and dimension).
#include "simulation/EquationLookup.h"

#include "model/Legislature.h"

namespace {

// The entry at [party][dimension]; null when the outer or the inner key is
// missing. Null keys (wildcards not yet made) find nothing.
const std::string* Entry(const PartyDimensionEquations& equations, Party* party, Dimension* dimension)
{
    if (!party || !dimension)
        return nullptr;
    const auto row = equations.find(party);
    if (row == equations.end())
        return nullptr;
    const auto found = row->second.find(dimension);
    return found == row->second.end() ? nullptr : &found->second;
}

bool Found(const std::string* entry, std::string& text)
{
    if (!entry)
        return false;
    text = EvaluatorForm(*entry);
    return true;
}

bool GetDimensionEquation(const PartyDimensionEquations& equations, std::string& text, Party* party,
                          Dimension* dimension)
{
    // The party's own entries, also its [party][*], come before any wildcard party's.
    const std::string* entry = Entry(equations, party, dimension);
    if (!entry)
        entry = Entry(equations, party, wildcardDimension);
    if (!entry)
        entry = Entry(equations, wildcardParty, dimension);
    if (!entry)
        entry = Entry(equations, wildcardParty, wildcardDimension);
    return Found(entry, text);
}

} // namespace

bool GetWeightEquation(const Legislature& legislature, std::string& text, Party* party)
{
    const WeightEquations& equations = legislature.weightEquations;
    for (Party* key : {party, wildcardParty}) {
        if (!key)
            continue;
        const auto found = equations.find(key);
        if (found != equations.end())
            return Found(&found->second, text);
    }
    return false;
}

bool GetPositionEquation(const Legislature& legislature, std::string& text, Party* party, Dimension* dimension)
{
    return GetDimensionEquation(legislature.positionEquations, text, party, dimension);
}

bool GetSalienceEquation(const Legislature& legislature, std::string& text, Party* party, Dimension* dimension)
{
    return GetDimensionEquation(legislature.salienceEquations, text, party, dimension);
}

std::string EvaluatorForm(const std::string& text)
{
    std::string form = text;
    for (char& c : form) {
        if (c == ' ')
            c = 'Z';
    }
    return form;
}
