// The graph tests' document: the fixture file with a worksheet and a recording view, and tracking switched on.
#include "ui/graph/GraphFixture.h"

#include "model/Wildcards.h"
#include "ui/frame/Commands.h"

// Prepares the document that graph tests run against. The constructor sets the preferences before
// the file is read, makes the worksheet ahead of the recorder, announces "Plain" as current and
// clears the log last, so that no setup lines reach a test. TrackOn switches tracking through the
// worksheet's own command.
std::string GraphFixturePath()
{
    return std::string(DORVAK_TEST_DATA) + "/graph/graphs.sav";
}

GraphDocument::GraphDocument(ScriptedServices& services) : recorder(services, "views")
{
    CreateWildcards();
    SetQuietInvestigations();
    SetPreference("Tracking", "ContinuousRecalc", "false");
    SetPreference("Tracking", "DisplayCutoffs", "false");
    document.Open(GraphFixturePath());
    worksheet = std::make_unique<ui::WorksheetCore>(document, inputs);
    recorded = document.AttachView(&recorder);
    MakeCurrent("Plain");
    services.log.clear();
}

GraphDocument::~GraphDocument()
{
    recorded.Detach();
    worksheet.reset();
}

void GraphDocument::MakeCurrent(const std::string& name)
{
    document.NotifyViews(vnCurrentLegislature, Named(name));
}

void GraphDocument::TrackOn(ui::Track kind, const std::string& party)
{
    // Status quo asks for its cabinet in a dialog, so the answer must be in place before the
    // command runs.
    if (kind == ui::Track::StatusQuo)
        inputs.cabinet_ = [party](Legislature& legislature, Cabinet& cabinet) {
            for (Portfolio* portfolio : legislature.LatticePortfolios())
                cabinet[portfolio] = legislature.parties.at(party);
            return true;
        };
    worksheet->RunCommand(ui::WorksheetCore::CommandOf(kind));
}
