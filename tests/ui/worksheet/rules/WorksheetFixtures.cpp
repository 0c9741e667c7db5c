// The worksheet tests' fixture files, abbreviations, golden files and point texts.
#include "ui/worksheet/rules/WorksheetFixtures.h"

#include <map>

#include "common/Numbers.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/nPoint.h"
#include "support/TempFolder.h"
#include "ui/worksheet/rules/KeptPoint.h"

// Locates and reads test data under one root, DORVAK_TEST_DATA, and puts documents and points into
// the form the golden files use. The abbreviations are written into the parties of an already
// opened document, so a later load needs them applied again.
std::string WorksheetFixture(const std::string& name)
{
    return std::string(DORVAK_TEST_DATA) + "/worksheet/" + name;
}

void UseCoreAbbreviations(DorvakDoc& document)
{
    // Keyed by full party name; Liberal and Left share "L", so a legislature holding both would
    // show them alike.
    static const std::map<std::string, std::string> abbreviations = {
        {"Liberal", "L"},  {"Christian Democrats", "CD"},
        {"Greens", "GRN"}, {"Left", "L"},
        {"Right", "R"},    {"Middle", "M"},
        {"Amber", "A"},    {"Blue", "B"},
        {"Coral", "C"},    {"Denim", "D"},
    };
    // Parties whose name is not in the table keep their abbreviation.
    for (const auto& [name, legislature] : document.Legislatures())
        for (const auto& [partyName, party] : legislature->parties)
            if (const auto found = abbreviations.find(partyName); found != abbreviations.end())
                party->abbreviation = found->second;
}

std::string CoreGolden(const std::string& name)
{
    return TempFolder::ReadBytes(std::string(DORVAK_TEST_DATA) + "/" + name);
}

std::string PositionsText(const nPoint& point)
{
    std::string text = "(";
    // Size exceeds 1 once anything follows the bracket, so the first entry gets no comma; a null
    // locus prints as "-", giving "(0.2, -)".
    for (const auto& [dimension, locus] : point)
        text += (text.size() > 1 ? ", " : "") + (locus ? FormatG(locus->position) : std::string("-"));
    return text + ")";
}

std::string PositionsText(const ui::KeptPoint& point)
{
    std::string text = "(";
    // Loci here are not pointers, so no dash case arises; an empty point gives "()".
    for (const auto& [dimension, locus] : point)
        text += (text.size() > 1 ? ", " : "") + FormatG(locus.position);
    return text + ")";
}
