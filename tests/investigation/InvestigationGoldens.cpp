// The builders of the further legislatures and the comparison with golden files.
#include "investigation/InvestigationGoldens.h"

// Builds two more legislatures whose outcomes can be worked out by hand, and compares text with
// stored golden files. Logs pass through LogWithFolder first, so that the golden text does not
// depend on where the temporary folder lies.
void BuildPivot(TestLegislature& legislature)
{
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Interior", {"Security"});
    // On Economy, Middle completes a majority from either end: 40 + 20 = 60 against 51. On
    // Security, Left does: 20 + 40 from below, 40 + 40 from above.
    legislature.AddParty("Left", "L", 40, {0.1, 0.45});
    legislature.AddParty("Right", "R", 40, {0.8, 0.6});
    legislature.AddParty("Middle", "M", 20, {0.5, 0.1});
}

void BuildContention(TestLegislature& legislature)
{
    // The threshold becomes 0.5 * 100 + 0 = 50, which two parties of 25 meet exactly. The default
    // constant of 1 would require three.
    legislature->thresholdConstant = 0.0;
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Interior", {"Security"});
    legislature.AddParty("Amber", "A", 25, {0.12, 0.27});
    legislature.AddParty("Blue", "B", 25, {0.33, 0.08});
    legislature.AddParty("Coral", "C", 25, {0.61, 0.91});
    legislature.AddParty("Denim", "D", 25, {0.87, 0.64});
}

std::string GoldenText(const std::string& name)
{
    return TempFolder::ReadBytes(std::string(DORVAK_TEST_DATA) + "/investigation/" + name);
}

std::string LogWithFolder(const ScriptedServices& services, const TempFolder& folder)
{
    std::string text = services.LogText();
    // Each pass replaces one occurrence and searches again from the start, so the path must not be
    // empty.
    for (std::size_t at; (at = text.find(folder.Path())) != std::string::npos;)
        text.replace(at, folder.Path().size(), "$FOLDER");
    return text;
}

void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::string expected = GoldenText(name);
    // An empty golden file would match an empty result and pass unnoticed. The assertion leaves
    // only this function; the calling test carries on.
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(actual, expected) << name << ", " << FirstDifference(expected, actual);
}
