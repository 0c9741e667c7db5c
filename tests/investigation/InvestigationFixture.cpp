// The builders and the preference set-up of the investigation tests.
#include "investigation/InvestigationFixture.h"

#include <algorithm>

#include "common/Numbers.h"
#include "investigation/search/SearchTuning.h"
#include "model/Wildcards.h"

TestLegislature::TestLegislature(ScriptedServices& log, const std::string& name, std::int32_t totalSeats,
                                 double thresholdFactor, double thresholdConstant)
    : LegislatureBuilder(name, totalSeats), view(log, "view")
{
    // The defaults give factor 0.5 and constant 1, so a legislature of 100 seats has the threshold
    // 0.5 * 100 + 1 = 51.
    legislature->thresholdFactor = thresholdFactor;
    legislature->thresholdConstant = thresholdConstant;
    attached = document.AttachView(&view);
}

TestLegislature::~TestLegislature()
{
    // The view is a member of this class and dies before the inherited document, so it is detached
    // here, while both still exist; otherwise the document would keep a pointer to a destroyed
    // view.
    document.DetachView(&view);
    legislature.reset();
}

Party* TestLegislature::AddParty(const std::string& name, const std::string& abbreviation, std::int32_t seats,
                                 const std::vector<double>& positions, const std::vector<double>& saliences)
{
    std::vector<double> weights = saliences;
    // Missing saliences are filled up with 1: with two dimensions, {} becomes {1, 1} and {0.5}
    // becomes {0.5, 1}. The max keeps a list longer than the dimension count from being cut.
    weights.resize(std::max(weights.size(), DimensionCount()), 1.0);
    Party* party = AddPartyWithLoci(name, seats, positions, weights);
    party->abbreviation = abbreviation;
    return party;
}

Cabinet TestLegislature::MakeCabinet(const std::vector<std::pair<std::string, std::string>>& entries) const
{
    Cabinet cabinet;
    // A portfolio named twice keeps its last party. The wildcard must exist before "*" is used,
    // which InvestigationTest::SetUp sees to.
    for (const auto& [portfolio, party] : entries)
        cabinet[PortfolioNamed(portfolio)] = party == "*" ? wildcardParty : PartyNamed(party);
    return cabinet;
}

partySet TestLegislature::MakePartySet(const std::vector<std::string>& names) const
{
    partySet set;
    for (const std::string& name : names)
        set.insert(PartyNamed(name));
    return set;
}

void BuildThreeParties(TestLegislature& legislature)
{
    // Dimensions come first: the portfolios name them, and each party's positions follow the order
    // in which they were added.
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Interior", {"Security"});
    // No party reaches 51 alone, but each pair does: 45 + 35 = 80, 45 + 20 = 65 and 35 + 20 = 55.
    legislature.AddParty("Liberal", "L", 45, {0.2, 0.3});
    legislature.AddParty("Christian Democrats", "CD", 35, {0.6, 0.9});
    legislature.AddParty("Greens", "GRN", 20, {0.9, 0.4});
}

void InvestigationTest::SetUp()
{
    CreateWildcards();
    SetPreference("Program", "DataFilePath", folder.Path());
    SetPreference("Program", "ResultsEditorString", "xdg-open");
    SetQuietInvestigations();
    // A dimension without a locus is written "-". The text starts as "(", so a size above 1 means
    // that an entry precedes and a comma is due.
    RecordingView::describePoint = [](const nPoint& point) {
        std::string text = "(";
        for (const auto& entry : point)
            text += (text.size() > 1 ? ", " : "") + (entry.second ? FormatG(entry.second->position) : "-");
        return text + ")";
    };
}

void InvestigationTest::TearDown()
{
    // The hook is static and would otherwise stay set for tests that don't use this fixture.
    RecordingView::describePoint = nullptr;
}

std::string InvestigationTest::ResultsText(const std::string& fileName) const
{
    return TempFolder::ReadBytes(folder / fileName);
}

ThreadsForced::ThreadsForced(bool on)
    : saved{SearchTuning::parallelWork,   SearchTuning::workPerWorker, SearchTuning::chunkWork,
            SearchTuning::tableSlice,     SearchTuning::splitWork,     SearchTuning::orderedSize,
            SearchTuning::orderedSearches},
      savedLines{SearchTuning::linesHeld, SearchTuning::linesAhead}, savedThreads(SearchTuning::maxThreads)
{
    // The values are saved even when nothing is forced, because the destructor restores them in
    // both cases.
    if (!on)
        return;
    SearchTuning::parallelWork = 0;
    SearchTuning::workPerWorker = 1;
    SearchTuning::chunkWork = 1;
    SearchTuning::tableSlice = 4;
    SearchTuning::splitWork = 8;
    SearchTuning::orderedSize = 0;
    SearchTuning::orderedSearches = 0;
    // Two reports' lines of a small lattice at most, and the fewest searches ahead.
    SearchTuning::linesHeld = std::size_t(128) << 10;
    SearchTuning::linesAhead = 1;
    SearchTuning::maxThreads = 4;
}

ThreadsForced::~ThreadsForced()
{
    // The indices follow the order of the initializer list in the constructor; a setting added
    // there must be restored at the same position here.
    SearchTuning::parallelWork = saved[0];
    SearchTuning::workPerWorker = saved[1];
    SearchTuning::chunkWork = saved[2];
    SearchTuning::tableSlice = saved[3];
    SearchTuning::splitWork = saved[4];
    SearchTuning::orderedSize = saved[5];
    SearchTuning::orderedSearches = saved[6];
    SearchTuning::linesHeld = savedLines[0];
    SearchTuning::linesAhead = savedLines[1];
    SearchTuning::maxThreads = savedThreads;
}

std::vector<std::string> DescribePoints(const Dorvak& dorvak)
{
    std::vector<std::string> lines;
    for (const DvkPoint& point : dorvak) {
        std::string line = CabinetText(point) + " by";
        // A point without supporters gives a line that ends in "by".
        for (const Party* supporter : point.supporters)
            line += " " + supporter->abbreviation;
        lines.push_back(line);
    }
    return lines;
}
