// The simulation run: setup, seed, case generation, statistics and the hand-over to the batch.
#include "simulation/Simulation.h"

#include <cmath>
#include <limits>

#include "common/Messages.h"
#include "model/Legislature.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "settings/Preferences.h"
#include "simulation/Batch_Investigation.h"
#include "simulation/EquationLookup.h"
#include "simulation/EvalFunctions.h"
#include "simulation/Evaluator.h"
#include "simulation/ProgressDialog.h"
#include "simulation/RandomDataFile.h"
#include "simulation/SeatNormalisation.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/SimulationFiles.h"
#include "simulation/StatsDialog.h"

namespace {

Preferences& SimulationPreferences()
{
    return (*prefMap::Instance())["Simulations"];
}

// Takes 64 bits because a normalised count plus its remainder can pass 32 bits: 2147483647 + 5
// comes back as 2147483647 instead of wrapping to a negative count.
std::int32_t HeldToSeats(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The value in policy-range units of a stored fraction; the middle of the range
// where the party has no locus.
double RangeValue(const Legislature& legislature, const Locus* locus, bool position)
{
    const double fraction = locus ? (position ? locus->position : locus->salience) : 0.5;
    // On a range from 1 to 21 a fraction of 0.25 gives 1 + 20 * 0.25 = 6. GeneratedFraction is the
    // inverse, and the two must stay so, since what it stores is read back through here for the
    // statistics.
    return legislature.rangeMin + (legislature.rangeMax - legislature.rangeMin) * fraction;
}

// Evaluates one equation; false after the evaluator's box and ours.
bool EvaluateEquation(const std::string& text, const char* kind, double& value)
{
    // Evaluate needs this argument; its value is not looked at here.
    int assigned = 0;
    if (Evaluate(text, value, assigned) == 0)
        return true;
    ShowError(std::string("Error evaluating ") + kind + " expression: " + CutForBox(text));
    return false;
}

// A generated position or salience as a fraction of the range; false, after a
// box, when it is no finite number (log(0), say), which no file could hold.
bool GeneratedFraction(const Legislature& legislature, const std::string& text, const char* kind, double value,
                       double& fraction)
{
    // On a range from 1 to 21 a value of 6 gives 5 / 20 = 0.25. The result is not held to 0 to 1:
    // a value of 31 gives 1.5. The division relies on a range that is not empty, which Run checks
    // before the first case.
    fraction = (value - legislature.rangeMin) / (legislature.rangeMax - legislature.rangeMin);
    if (std::isfinite(fraction))
        return true;
    ShowError(std::string("Error evaluating ") + kind + " expression: " + CutForBox(text) +
              " - its value is not a finite number.");
    return false;
}

// Stores a generated position or salience under the model's master rule.
void StoreFraction(Locus& locus, double fraction, bool position)
{
    // A refused locus keeps its old value and is not marked as modified.
    if (RefuseIfMaster(locus))
        return;
    (position ? locus.position : locus.salience) = fraction;
    locus.SetModified(true);
}

} // namespace

std::int32_t SeatsOfWeight(double value)
{
    // Comes first because every comparison with NaN is false: it would pass both range checks
    // below and reach the cast, whose result is then undefined.
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    // The limits are compared as doubles, before the cast, because casting a double outside the
    // target's range is undefined. Both limits are exact in a double, and the infinities end here
    // too. Within them, 2.9 gives 2 and -2.9 gives -2.
    if (whole >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (whole <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(whole);
}

// " 42 " gives 42; an empty text, "-1", "4 2" and "4294967296" are refused. On refusal seed keeps
// its old value.
bool ParseSeed(const std::string& text, std::uint32_t& seed)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    std::size_t i = first;
    std::uint64_t value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // The check after each digit keeps value at or below 4294967295 before the next step, so
        // the multiplication cannot overflow 64 bits, however many digits are typed.
        value = value * 10 + static_cast<std::uint64_t>(text[i] - '0');
        if (value > std::numeric_limits<std::uint32_t>::max())
            return false;
        ++i;
    }
    // The first test catches a text without a leading digit, such as "-5"; the second catches
    // anything but blanks after the digits, such as "12x".
    if (i == first || text.find_first_not_of(" \t", i) != std::string::npos)
        return false;
    seed = static_cast<std::uint32_t>(value);
    return true;
}

Simulation::Simulation(Legislature* source)
{
    // Without a source there is no working copy. Run then answers false at once; the other methods
    // use the copy without asking.
    if (source)
        workingCopy = std::make_unique<Legislature>(*source, true);
    Preferences& preferences = SimulationPreferences();
    const std::int32_t count = preferences.GetNumber("SimulationCount");
    // A negative count shows as 0, which the setup dialog refuses.
    caseCount = count < 0 ? 0 : static_cast<std::uint32_t>(count);
    dataFileName = preferences["SimulationDataFile"];
    normalise = preferences.GetBool("NormaliseSeats");
}

Simulation::~Simulation() = default;

bool Simulation::GetWeightEquation(std::string& text, Party* party) const
{
    // The leading :: is needed: inside the class the plain name finds this member, which hides the
    // free function.
    return ::GetWeightEquation(*workingCopy, text, party);
}

bool Simulation::GetPositionEquation(std::string& text, Party* party, Dimension* dimension) const
{
    return ::GetPositionEquation(*workingCopy, text, party, dimension);
}

bool Simulation::GetSalienceEquation(std::string& text, Party* party, Dimension* dimension) const
{
    return ::GetSalienceEquation(*workingCopy, text, party, dimension);
}

bool Simulation::Run()
{
    if (!workingCopy)
        return false;
    // The batch at its end belongs to this run: busy once for both.
    const BusyScope busy;
    const std::string refusal = BatchLegislatureRefusal(*workingCopy);
    if (!refusal.empty()) {
        ShowError("Cannot perform simulation run: " + refusal);
        return false;
    }
    // The dialog gets the addresses of this run's own fields, so the steps after it work with the
    // accepted values.
    SimSetupDialog setup(workingCopy.get(), &caseCount, &dataFileName, &normalise);
    if (CurrentServices().RunDialog(setup) != AnswerOk)
        return false;
    if (!Initialise())
        return false;
    // The result is kept, not acted on at once, because the file must be closed for a stopped run
    // too. For the same reason CloseDataFile stands first in the condition below: behind
    // !completed it would be skipped.
    const bool completed = RunCases();
    // A stopped run keeps the cases it completed, and so does one that stopped
    // before the disk filled up; a failed write keeps the old file. The file is
    // in place before its statistics are shown, so that a failed write ends the
    // run before any summary.
    if (!CloseDataFile() || !completed)
        return false;
    if (SimulationPreferences().GetBool("DisplaySummaryStats"))
        ShowStatistics();

    Batch_Investigation batch(workingCopy.get(), &dataFileName, static_cast<std::int32_t>(seed),
                              static_cast<std::int32_t>(workingCopy->parties.size()),
                              static_cast<std::int32_t>(caseCount));
    batch.Execute();
    return true;
}

bool Simulation::Initialise()
{
    Preferences& preferences = SimulationPreferences();
    // The seed comes first, so that cancelling its box leaves every file as it was.
    if (preferences.GetBool("AutomaticSeedValue")) {
        // The clock only starts the generator; one draw reseeds it, and the next draw becomes the
        // run's seed.
        SeedRandom(static_cast<std::uint32_t>(CurrentTime()));
        SeedRandom(static_cast<std::uint32_t>(DrawRandom()));
        seed = static_cast<std::uint32_t>(DrawRandom());
    } else {
        // The box offers 0 and takes 10 characters, enough for the largest seed, 4294967295.
        std::string text = "0";
        if (InputString("Manual Seed Value", "Enter the seed value:", text, 10) != AnswerOk)
            return false;
        if (!ParseSeed(text, seed)) {
            ShowError(QuotedForBox(text) + " is not a seed value: enter a whole number of 0 or more.");
            return false;
        }
    }

    dataStream = std::make_unique<SafeFile>(dataFileName, SafeFile::Target::RegularFileOnly);
    if (!dataStream->IsOpen()) {
        // Back to null, which CloseDataFile takes as nothing to write.
        dataStream.reset();
        ShowError("Unable to open random data output file.");
        return false;
    }
    // Must follow both ways of choosing the seed: the automatic one has already drawn from the
    // generator, and the cases should start from the seed alone.
    SeedRandom(seed);

    if (preferences.GetBool("DisplaySummaryStats"))
        statistics.Start(*workingCopy);

    const Legislature& legislature = *workingCopy;
    for (const auto& [partyName, party] : legislature.parties) {
        if (!party)
            continue;
        // The current and the base values start out equal. These tables hold policy-range units
        // for positions and saliences, not the fractions kept in a locus.
        SetSeatsValue(party, party->seats);
        SetBaseSeatsValue(party, party->seats);
        for (const auto& [dimensionName, dimension] : legislature.dimensions) {
            if (!dimension)
                continue;
            const Locus* locus = party->FindLocus(dimension);
            const double position = RangeValue(legislature, locus, true);
            const double salience = RangeValue(legislature, locus, false);
            SetPosValue(party, dimension, position);
            SetBasePosValue(party, dimension, position);
            SetImpValue(party, dimension, salience);
            SetBaseImpValue(party, dimension, salience);
        }
    }
    return true;
}

bool Simulation::RunCases()
{
    LineSink& out = *dataStream;
    if (!WriteRandomDataPrologue(out, *workingCopy))
        return false;

    // Parties first, so that a dimension of the same name holds the variable.
    for (const auto& [name, party] : workingCopy->parties)
        if (party)
            SetHandleVariable(EvaluatorForm(name), party);
    for (const auto& [name, dimension] : workingCopy->dimensions)
        if (dimension)
            SetHandleVariable(EvaluatorForm(name), dimension);

    bool cancelled = false;
    // The dialog keeps reporting through this address, so the flag is declared before it and
    // outlives it.
    ProgressDialog progress(&cancelled);
    progress.Create();
    // Read once, so that every case of the run is treated alike.
    const bool gatherStats = SimulationPreferences().GetBool("DisplaySummaryStats");
    for (std::uint32_t i = 0; i < caseCount; ++i) {
        TickIfDue();
        WriteCaseHeading(out, std::uint64_t{i} + 1);
        if (!GenerateCase(gatherStats)) {
            ShowMessage("Simulation Interrupted", "Simulation Run Failed");
            return false;
        }
        // A failed write is reported once, when the file is closed.
        if (!out.Good())
            return false;
        // Cancel is looked at only when the gauge moves, and after the case is written, so a stop
        // falls between two whole cases.
        if (SimulationUpdatesGauge(i, caseCount)) {
            progress.SetPercent(SimulationPercent(i, caseCount));
            if (cancelled) {
                ShowMessage("Simulation Interrupted", "User Interrupt");
                return false;
            }
        }
    }
    progress.ShowLatest();
    return true;
}

void Simulation::ShowStatistics()
{
    // Run comes here only when every case was completed, so caseCount is also the number of cases
    // gathered.
    StatsDialog dialog(caseCount, statistics);
    dialog.Execute();
}

void Simulation::StoreSeats(Party& party, std::int64_t seats)
{
    if (RefuseIfMaster(party))
        return;
    party.seats = HeldToSeats(seats);
    party.SetModified(true);
}

bool Simulation::GenerateCase(bool gatherStats)
{
    Legislature& legislature = *workingCopy;
    LineSink& out = *dataStream;
    std::string text;
    double value = 0.0;

    // Weights.
    std::int64_t generatedTotal = 0;
    for (const auto& [name, party] : legislature.parties) {
        if (!party)
            continue;
        // The variable p stands for the party in hand, so one equation text can serve several
        // parties.
        SetHandleVariable("p", party);
        // A party without an equation keeps the seats it has. The working copy is not reset
        // between cases, so these may stem from the case before.
        if (GetWeightEquation(text, party)) {
            if (!EvaluateEquation(text, "weight", value))
                return false;
            StoreSeats(*party, SeatsOfWeight(value));
        }
        // Adds what the party now holds, not the raw value, so truncation and a refused store are
        // accounted for.
        generatedTotal += party->seats;
    }

    // Normalisation; a generated total of 0 has no scale, and the weights stay.
    if (normalise && generatedTotal != 0) {
        std::int64_t remainder = legislature.totalSeats;
        std::vector<Party*> order;
        for (const auto& [name, party] : legislature.parties) {
            if (!party)
                continue;
            order.push_back(party);
            StoreSeats(*party, NormalisedSeats(party->seats, legislature.totalSeats, generatedTotal));
            // Read back after the store, so the remainder counts the seats really held. With 100
            // seats and three parties stored at 33 each, 1 is left; at 34 each it would be -2.
            remainder -= party->seats;
        }
        if (remainder != 0 && !order.empty()) {
            // The whole remainder goes to one party: with three parties a draw of 7 picks index 7
            // % 3 = 1, the second. The draw is made only when something is left over; an added or
            // moved draw would change all later values for the same seed.
            Party* lucky = order[static_cast<std::size_t>(DrawRandom()) % order.size()];
            StoreSeats(*lucky, std::int64_t{lucky->seats} + remainder);
        }
    }

    // Positions, saliences and the records.
    double fraction = 0.0;
    for (const auto& [partyName, party] : legislature.parties) {
        if (!party)
            continue;
        // Set again because the weight loop left p on its last party.
        SetHandleVariable("p", party);
        for (const auto& [dimensionName, dimension] : legislature.dimensions) {
            if (!dimension)
                continue;
            SetHandleVariable("d", dimension);
            // May be null. The equations below are still evaluated, with their draws and errors,
            // but their values are dropped and the statistics get the middle of the range.
            Locus* locus = party->FindLocus(dimension);
            if (GetPositionEquation(text, party, dimension)) {
                if (!EvaluateEquation(text, "position", value) ||
                    !GeneratedFraction(legislature, text, "position", value, fraction))
                    return false;
                if (locus)
                    StoreFraction(*locus, fraction, true);
            }
            if (GetSalienceEquation(text, party, dimension)) {
                if (!EvaluateEquation(text, "salience", value) ||
                    !GeneratedFraction(legislature, text, "salience", value, fraction))
                    return false;
                if (locus)
                    StoreFraction(*locus, fraction, false);
            }
            // Taken from the locus, not from value, so a dimension without an equation or with a
            // refused store is counted as it stands.
            if (gatherStats)
                statistics.AddPosition(party, dimension, RangeValue(legislature, locus, true),
                                       RangeValue(legislature, locus, false));
        }
        // Comes after normalisation, so the statistics and the record below use the final seats.
        if (gatherStats)
            statistics.AddWeight(party, party->seats);
        WriteCaseParty(out, *party);
    }
    WriteCaseEnd(out);
    if (gatherStats)
        statistics.EndCase();
    return true;
}

bool Simulation::CloseDataFile()
{
    if (!dataStream)
        return true;
    const bool written = dataStream->Commit();
    if (!written)
        ShowError("Failed to write random data output file \"" + dataFileName + "\": " + dataStream->Error() + ".");
    // Only now, because the error text above is read from the stream.
    dataStream.reset();
    return written;
}
