// The shared builders and set-up of the simulation tests.
#include "simulation/SimulationFixture.h"

#include <cstdlib>

#include "model/Wildcards.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/Evaluator.h"
#include "simulation/SimSetupDialog.h"

// Builds the test legislature, sets up the process-wide state the simulation reads, queues dialog
// answers and splits output files into lines. Parties are given in range units and stored as
// fractions of the range: with 0 to 10, position 2 becomes 0.2. The range must therefore be set,
// and not be empty, before a party is added. SetUp fixes the clock, time zone and preferences
// before each test, and the Accept helpers only queue answers, so they are called before the code
// that opens the dialogs.
Party* SimLegislature::AddParty(const std::string& name, std::int32_t seats, const std::vector<double>& positions)
{
    const double span = legislature->rangeMax - legislature->rangeMin;
    std::vector<double> fractions;
    for (double position : positions)
        fractions.push_back((position - legislature->rangeMin) / span);
    return AddPartyWithLoci(name, seats, fractions, std::vector<double>(positions.size(), 1.0));
}

void BuildTestParliament(SimLegislature& legislature)
{
    // Comes before the parties, because AddParty divides by the range as it stands at that moment.
    legislature->rangeMax = 10.0;
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Interior", {"Security"});
    legislature.AddParty("Left", 45, {2, 3});
    legislature.AddParty("Centre", 35, {3, 9});
    legislature.AddParty("Green Left", 20, {9, 4});
    legislature->weightEquations[wildcardParty] = "BaseSeats(p)+floor(even(-5,6))";
    // PartyNamed uses at(), which throws for an unknown name, so this must follow the AddParty
    // calls.
    legislature->weightEquations[legislature.PartyNamed("Green Left")] = "BaseSeats(Green Left)+floor(even(-5,6))";
    legislature->positionEquations[wildcardParty][wildcardDimension] = "BasePos(p,d)+even(-1,1)";
}

void SimulationTest::SetUp()
{
    setenv("TZ", "UTC", 1);
    // Makes the C library take up the new TZ value for its local time conversions.
    tzset();
    SetClockSource([] { return kSimulationTime; });
    CreateWildcards();
    ClearAllVariables();
    prefMap& preferences = *prefMap::Instance();
    // Clearing comes before the settings below, so a value left by an earlier test cannot survive
    // in a key that is not set here.
    preferences.clear();
    SetPreference("Program", "DataFilePath", folder.Path());
    SetQuietInvestigations();
    SetPreference("Simulations", "SimulationCount", "3");
    SetPreference("Simulations", "SimulationDataFile", DataFile());
    SetPreference("Simulations", "DisplaySummaryStats", "true");
    SetPreference("Simulations", "NormaliseSeats", "true");
    SetPreference("Simulations", "AutomaticSeedValue", "false");
    SetPreference("Simulations", "BatchSeekDDMs", "true");
    SetPreference("Simulations", "BatchSeekEmptyDDMs", "true");
    SetPreference("Simulations", "BatchSeekStrongs", "true");
    SetPreference("Simulations", "BatchSeekVeryStrongs", "true");
    SetPreference("Simulations", "BatchSeekHoldouts", "true");
}

// Clock source, evaluator variables and preferences are shared by the whole process, so they are
// reset here for the tests that follow.
void SimulationTest::TearDown()
{
    SetClockSource({});
    ClearAllVariables();
    prefMap::Instance()->clear();
}

void SimulationTest::AcceptSetup(std::function<void(DialogRequest&)> edit)
{
    // edit is captured by value because the answer is used after AcceptSetup has returned.
    services.AnswerDialog([edit](DialogRequest& request) {
        if (edit)
            edit(request);
        auto* setup = dynamic_cast<SimSetupDialog*>(&request);
        // Any other dialog, or a setup whose input CanClose refuses, is answered with Cancel.
        return setup && setup->CanClose() ? AnswerOk : AnswerCancel;
    });
}

void SimulationTest::AcceptDialogs(int count)
{
    // One queued answer serves one dialog, so count must cover each dialog the run will open.
    for (int i = 0; i < count; ++i)
        services.AnswerDialog([](DialogRequest& request) {
            if (auto* setup = dynamic_cast<SimSetupDialog*>(&request))
                return setup->CanClose() ? AnswerOk : AnswerCancel;
            if (auto* batch = dynamic_cast<BatchSetupDialog*>(&request))
                return batch->CanClose() ? AnswerOk : AnswerCancel;
            return AnswerOk;
        });
}

std::string FixturePath(const std::string& name)
{
    return std::string(DORVAK_TEST_DATA) + "/simulation/" + name;
}

std::string FixtureBytes(const std::string& name)
{
    return TempFolder::ReadBytes(FixturePath(name));
}

// Splits at CR LF pairs and keeps faulty text in the result so that a comparison can show it.
// "a\r\nb" gives the lines a and b but is not well formed, since b has no line end; empty input
// gives no lines and counts as well formed.
std::vector<std::string> CrLfLines(const std::string& bytes, bool* wellFormed)
{
    std::vector<std::string> lines;
    bool good = true;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            good = false;
            lines.push_back(bytes.substr(start));
            break;
        }
        std::string line = bytes.substr(start, end - start);
        // The split has already removed the CR LF pairs, so a CR or LF still inside a line is a
        // stray one, as in "a\nb\r\n".
        if (line.find_first_of("\r\n") != std::string::npos)
            good = false;
        lines.push_back(line);
        start = end + 2;
    }
    if (wellFormed)
        *wellFormed = good;
    return lines;
}
