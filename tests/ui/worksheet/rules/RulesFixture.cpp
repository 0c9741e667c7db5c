// The scripted dialogs and the fixture of the worksheet's rule tests.
#include "ui/worksheet/rules/RulesFixture.h"

#include "model/Wildcards.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

bool ScriptedInputs::AskStatusQuoCabinet(Legislature& legislature, Cabinet& chosen)
{
    // The test on the function comes first because calling an empty std::function throws; an unset
    // script thus counts as Cancel.
    const bool ok = cabinet && cabinet(legislature, chosen);
    log.Record(std::string("ask cabinet -> ") + (ok ? CabinetText(chosen) : "Cancel"));
    return ok;
}

bool ScriptedInputs::AskOffLatticePoint(Legislature& legislature, nPoint& chosen)
{
    const bool ok = point && point(legislature, chosen);
    log.Record(std::string("ask point -> ") + (ok ? PositionsText(chosen) : "Cancel"));
    return ok;
}

bool ScriptedInputs::AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions)
{
    const bool ok = graph && graph(legislature, x, y, positions);
    log.Record(std::string("ask graph -> ") + (ok ? "OK" : "Cancel"));
    return ok;
}

void WorksheetRulesTest::SetUp()
{
    CreateWildcards();
    SetPreference("Program", "DataFilePath", folder.Path());
    SetPreference("Program", "ResultsEditorString", "xdg-open");
    SetQuietInvestigations();
    // The log writes points with the same formatter as SetsText, so tests can compare announced
    // points with kept ones as plain text.
    RecordingView::describePoint = [](const nPoint& point) { return PositionsText(point); };
}

// Tests also call this midway and then Open again, so it must leave the fixture ready for reuse.
void WorksheetRulesTest::TearDown()
{
    graphAttached.Detach();
    rules.reset();
}

void WorksheetRulesTest::Open(const std::string& name)
{
    ASSERT_TRUE(document.Open(WorksheetFixture(name)));
    UseCoreAbbreviations(document);
    // The rules come before the graph is attached, so that the worksheet is notified first.
    rules = std::make_unique<ui::WorksheetRules>(document, inputs);
    graphAttached = document.AttachView(&graph);
    ASSERT_EQ(document.Legislatures().size(), 1u);
    // Current() has no legislature to return until this is announced; the size check above makes
    // begin() the only one.
    document.NotifyViews(vnCurrentLegislature, document.Legislatures().begin()->second);
    services.log.clear();
}

Cabinet WorksheetRulesTest::MakeCabinet(const std::string& finance, const std::string& interior) const
{
    Cabinet cabinet;
    // An unknown portfolio or party name throws from at().
    cabinet[Current()->portfolios.at("Finance")] = PartyNamed(finance);
    cabinet[Current()->portfolios.at("Interior")] = PartyNamed(interior);
    return cabinet;
}

void WorksheetRulesTest::ChooseCabinet(const std::string& finance, const std::string& interior)
{
    // The names are captured by value because the answer outlives this call; the cabinet is built
    // from whichever legislature is current when the dialog is asked.
    inputs.cabinet = [this, finance, interior](Legislature&, Cabinet& cabinet) {
        cabinet = MakeCabinet(finance, interior);
        return true;
    };
}

std::vector<std::string> WorksheetRulesTest::TakeLog()
{
    std::vector<std::string> lines = services.log;
    services.log.clear();
    return lines;
}

std::string WorksheetRulesTest::SetsText() const
{
    const std::pair<const char*, const std::vector<ui::KeptPoint>*> sets[] = {
        {"strong", &rules->StrongPoints()},  {"empty", &rules->StrongEmptyPoints()}, {"ddm", &rules->DDMPoints()},
        {"empty", &rules->DDMEmptyPoints()}, {"holdout", &rules->HoldoutPoints()},   {"dvk", &rules->DvkPoints()},
    };
    std::string text;
    for (const auto& [name, points] : sets) {
        // With every set empty this gives "strong  empty  ddm  empty  holdout  dvk ", two spaces
        // between names and one at the end, which tests compare literally.
        text += (text.empty() ? "" : " ") + std::string(name) + " ";
        for (const ui::KeptPoint& point : *points)
            text += PositionsText(point);
    }
    return text;
}
