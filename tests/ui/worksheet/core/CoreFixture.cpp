// The scripted dialogs and the fixture of the worksheet's rule tests.
#include "ui/worksheet/core/CoreFixture.h"

#include "model/Wildcards.h"
#include "ui/worksheet/WorksheetFixtures.h"

// Answers the worksheet's dialogs from functions that a test installs, and builds the document,
// the core and the recording view around them. Dialog answers and the view's notifications go into
// one log, so a test can check their order. Open must run before anything that uses the core or
// the current legislature; a test may call TearDown and then Open again to start over.
bool ScriptedInputs::AskStatusQuoCabinet(Legislature& legislature, Cabinet& chosen)
{
    // An empty std::function tests false, so the call, which would throw, is skipped.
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

void WorksheetCoreTest::SetUp()
{
    CreateWildcards();
    SetPreference("Program", "DataFilePath", folder.Path());
    SetPreference("Program", "ResultsEditorString", "xdg-open");
    SetQuietInvestigations();
    // The same text as SetsText writes, so logged points can be compared with kept ones.
    RecordingView::describePoint = [](const nPoint& point) { return PositionsText(point); };
}

void WorksheetCoreTest::TearDown()
{
    graphAttached.Detach();
    core.reset();
}

void WorksheetCoreTest::Open(const std::string& name)
{
    ASSERT_TRUE(document.Open(WorksheetFixture(name)));
    UseCoreAbbreviations(document);
    core = std::make_unique<ui::WorksheetCore>(document, inputs);
    // Attached after the core is built, so the graph hears each notification after the worksheet.
    graphAttached = document.AttachView(&graph);
    ASSERT_EQ(document.Legislatures().size(), 1u);
    document.NotifyViews(vnCurrentLegislature, document.Legislatures().begin()->second);
    // Drops what opening logged, so a test sees only its own lines.
    services.log.clear();
}

Cabinet WorksheetCoreTest::MakeCabinet(const std::string& finance, const std::string& interior) const
{
    Cabinet cabinet;
    cabinet[Current()->portfolios.at("Finance")] = PartyNamed(finance);
    cabinet[Current()->portfolios.at("Interior")] = PartyNamed(interior);
    return cabinet;
}

void WorksheetCoreTest::ChooseCabinet(const std::string& finance, const std::string& interior)
{
    // The names are captured by value because the function outlives this call. The parties are
    // looked up only when the dialog asks, in the legislature current by then.
    inputs.cabinet = [this, finance, interior](Legislature&, Cabinet& cabinet) {
        cabinet = MakeCabinet(finance, interior);
        return true;
    };
}

std::vector<std::string> WorksheetCoreTest::TakeLog()
{
    std::vector<std::string> lines = services.log;
    services.log.clear();
    return lines;
}

std::string WorksheetCoreTest::SetsText() const
{
    const std::pair<const char*, const std::vector<ui::KeptPoint>*> sets[] = {
        {"strong", &core->StrongPoints()},  {"empty", &core->StrongEmptyPoints()}, {"ddm", &core->DDMPoints()},
        {"empty", &core->DDMEmptyPoints()}, {"holdout", &core->HoldoutPoints()},   {"dvk", &core->DvkPoints()},
    };
    std::string text;
    for (const auto& [name, points] : sets) {
        // The label is written even for an empty set, so six empty sets give "strong  empty  ddm
        // empty  holdout  dvk ", trailing space included.
        text += (text.empty() ? "" : " ") + std::string(name) + " ";
        for (const ui::KeptPoint& point : *points)
            text += PositionsText(point);
    }
    return text;
}
