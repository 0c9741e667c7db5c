// The batch investigation: setup, the case loop, the results file and the summary.
#include "Batch_Investigation.h"

#include <vector>

#include "BatchResultsDialog.h"
#include "BatchSetupDialog.h"
#include "DDM_Investigation.h"
#include "Holdout_Investigation.h"
#include "Legislature.h"
#include "Messages.h"
#include "Numbers.h"
#include "Preferences.h"
#include "SimulationFiles.h"
#include "Strong_Investigation.h"
#include "TextFields.h"

namespace {

// A count of the case line: TAB, blank, the number, blank.
std::string CountField(std::int64_t count)
{
    return "\t " + std::to_string(count) + " ";
}

// Names fill 17 places and numbers 8; longer ones are written whole.
std::string NameColumn(const std::string& name)
{
    return name.size() < 17 ? name + std::string(17 - name.size(), ' ') : name;
}

std::string NumberColumn(std::int64_t value)
{
    const std::string text = std::to_string(value);
    return text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
}

std::int64_t At(const Batch_Investigation::Tally& tally, Party* party)
{
    const auto found = tally.find(party);
    return found == tally.end() ? 0 : found->second;
}

} // namespace

Batch_Investigation::Batch_Investigation(Legislature* legislature_, const std::string* inputFileName_,
                                         std::int32_t seed_, std::int32_t partiesPerCase_, std::int32_t caseCount_)
    : legislature(legislature_), parties(&legislature_->parties), portfolios(&legislature_->portfolios),
      dimensions(&legislature_->dimensions), inputFileName(inputFileName_), partiesPerCase(partiesPerCase_),
      caseCount(caseCount_), seed(seed_)
{
}

Batch_Investigation::~Batch_Investigation() = default;

bool Batch_Investigation::Execute()
{
    resultsFileName = BatchResultsFileName(*inputFileName);

    // One check for all cases, so that the investigations inside stay silent; a
    // batch with no party line per case would never reach the end of its input.
    std::string refusal = BatchLegislatureRefusal(*legislature);
    if (refusal.empty() && partiesPerCase < 1)
        refusal = "A case must hold at least one party.";
    if (!refusal.empty()) {
        ShowError("Cannot perform batch run: " + refusal);
        return false;
    }
    refusal = BatchResultsFileRefusal(*inputFileName, resultsFileName, *legislature);
    if (!refusal.empty()) {
        ShowError(refusal);
        return false;
    }

    Preferences& preferences = (*prefMap::Instance())["Simulations"];
    seekDDMs = preferences.GetBool("BatchSeekDDMs");
    seekEmptyDDMs = preferences.GetBool("BatchSeekEmptyDDMs");
    seekStrongs = preferences.GetBool("BatchSeekStrongs");
    seekVeryStrongs = preferences.GetBool("BatchSeekVeryStrongs");
    seekHoldouts = preferences.GetBool("BatchSeekHoldouts");

    BatchSetupDialog setup(&resultsFileName, &seekDDMs, &seekEmptyDDMs, &seekStrongs, &seekVeryStrongs, &seekHoldouts);
    if (CurrentServices().RunDialog(setup) != AnswerOk)
        return false;

    std::unique_ptr<RandomDataReader> input;
    std::unique_ptr<SafeFile> output;
    if (!OpenFiles(input, output))
        return false;

    bool cancelled = false;
    progress = std::make_unique<ProgressDialog>(&cancelled);
    progress->Create();
    casesDone = 0;
    while (DoCase(*input, *output, casesDone + 1)) {
        ++casesDone;
        if (!output->Good())
            break;
        if (BatchUpdatesGauge(casesDone, caseCount)) {
            progress->SetPercent(BatchPercent(casesDone, caseCount));
            if (cancelled) {
                ShowMessage("Batch Investigation Interrupted", "User Interrupt");
                progress.reset();
                CloseResults(output);
                return false;
            }
        }
    }
    progress.reset();
    if (!CloseResults(output))
        return false;
    ShowSummary();
    return true;
}

bool Batch_Investigation::OpenFiles(std::unique_ptr<RandomDataReader>& input, std::unique_ptr<SafeFile>& output)
{
    input = std::make_unique<RandomDataReader>(*inputFileName);
    if (!input->IsOpen()) {
        input.reset();
        ShowError("Unable to open batch input file \"" + *inputFileName + "\"");
        return false;
    }
    output = std::make_unique<SafeFile>(resultsFileName);
    if (!output->IsOpen()) {
        output.reset();
        input.reset();
        ShowError("Unable to open batch results file \"" + resultsFileName + "\"");
        return false;
    }

    noStrongCases = noStrongWithDDM = noStrongWithEmptyDDM = 0;
    for (Tally* tally : {&strongWithDDM, &strongWithEmptyDDM, &strongWithoutDDM, &veryStrongWithEmptyDDM,
                         &veryStrongWithoutEmptyDDM, &holdoutCases}) {
        tally->clear();
        for (const auto& [name, party] : *parties)
            if (party)
                (*tally)[party] = 0;
    }

    if (!WriteHeader(*input, *output)) {
        // Bad input loses nothing: the old results stay.
        output.reset();
        input.reset();
        ShowError("Batch input file \"" + *inputFileName + "\" has no \"Batch\" line.");
        return false;
    }
    return true;
}

std::string Batch_Investigation::HeadingLine() const
{
    std::string line = "\t";
    if (seekDDMs || seekEmptyDDMs)
        line += "\t m* ";
    if (seekEmptyDDMs)
        line += "\t m** ";
    if (seekStrongs || seekVeryStrongs)
        line += "\t s* ";
    if (seekVeryStrongs)
        line += "\t s** ";
    if (seekHoldouts)
        line += "\t HP ";
    return line;
}

bool Batch_Investigation::WriteHeader(RandomDataReader& input, LineSink& output)
{
    if (!input.CopyHead(output))
        return false;
    output.WriteLine("* Seed value used was " + std::to_string(seed));
    output.WriteLine("");
    output.WriteLine("* Portfolio key: ");
    int number = 1;
    for (const auto& [name, portfolio] : *portfolios)
        output.WriteLine("* Portfolio " + std::to_string(number++) + ": " + name);
    output.WriteLine("");
    output.WriteLine(HeadingLine());
    return true;
}

bool Batch_Investigation::DoCase(RandomDataReader& input, LineSink& output, std::int64_t caseNumber)
{
    std::string line;
    std::vector<std::string> fields;
    for (std::int32_t read = 0; read < partiesPerCase; ++read) {
        // An input that ends inside a case ends the batch; the partial case is not investigated.
        if (!input.NextRecordLine(line))
            return false;
        if (SplitFields(line, fields, '\t') < 3) {
            ShowError("Short Party data line \"" + line + "\"");
            return false;
        }
        const auto found = parties->find(fields[1]);
        if (found == parties->end() || !found->second) {
            ShowMessage("Unrecognized party in batch data file", fields[1]);
            return false;
        }
        Party* party = found->second;
        const std::int32_t seats = ScanLong(fields[2]);
        if (!RefuseIfMaster(*party)) {
            party->seats = seats;
            party->SetModified(true);
        }
        for (std::size_t i = 3; i < fields.size(); ++i) {
            std::string name;
            double position = 0.0;
            double salience = 0.0;
            if (!ParseNamedPair(fields[i], name, position, salience))
                break;
            const auto dimension = dimensions->find(name);
            if (dimension == dimensions->end() || !dimension->second) {
                ShowError("Locus \"" + fields[i] + "\" invalid - unknown dimension \"" + name + "\"");
                continue;
            }
            if (Locus* locus = party->FindLocus(dimension->second)) {
                locus->position = position;
                locus->salience = salience;
            } else {
                party->EnterLocus(new Locus(dimension->second, position, salience, nullptr, party));
            }
        }
    }

    std::string caseLine = std::to_string(caseNumber) + "\t";
    bool hasDDM = false;
    bool hasEmptyDDM = false;
    if (seekDDMs || seekEmptyDDMs) {
        DDM_Investigation ddm(legislature, false, false);
        ddm.Investigate();
        const std::int32_t found = ddm.DDMResults().ddmCount;
        caseLine += CountField(found);
        hasDDM = found != 0;
        if (seekEmptyDDMs) {
            const std::int32_t empty = ddm.results->emptyCount;
            caseLine += CountField(empty);
            hasEmptyDDM = empty != 0;
        }
    }

    bool hasStrong = false;
    if (seekStrongs || seekVeryStrongs) {
        Strong_Investigation strong(legislature, false, false);
        strong.Investigate();
        const Strong_Investigation::Strong_Results& found = strong.StrongResults();
        caseLine += CountField(found.strongCount);
        if (seekVeryStrongs)
            caseLine += CountField(static_cast<std::int64_t>(found.veryStrongParties.size()));
        for (Party* party : found.strongParties) {
            ++(hasDDM ? strongWithDDM : strongWithoutDDM)[party];
            if (hasEmptyDDM)
                ++strongWithEmptyDDM[party];
        }
        if (seekEmptyDDMs)
            for (Party* party : found.veryStrongParties)
                ++(hasEmptyDDM ? veryStrongWithEmptyDDM : veryStrongWithoutEmptyDDM)[party];
        hasStrong = !found.strongParties.empty();
    }
    if (!hasStrong) {
        ++noStrongCases;
        if (hasDDM)
            ++noStrongWithDDM;
        if (hasEmptyDDM)
            ++noStrongWithEmptyDDM;
    }

    if (seekHoldouts) {
        Holdout_Investigation holdout(legislature, false, false);
        holdout.Investigate();
        const Holdout_Investigation::Holdout_Results& found = holdout.HoldoutResults();
        caseLine += CountField(found.holdoutCount);
        for (Party* party : found.holdoutParties)
            ++holdoutCases[party];
    }

    output.WriteLine(caseLine);
    return true;
}

std::string Batch_Investigation::SummaryText() const
{
    std::int64_t totalStrong = 0;
    std::int64_t totalDDM = 0;
    std::int64_t totalEmptyDDM = 0;
    std::int64_t totalVeryStrong = 0;
    std::string rows;
    for (const auto& [name, party] : *parties) {
        if (!party)
            continue;
        const std::int64_t strong = At(strongWithDDM, party) + At(strongWithoutDDM, party);
        const std::int64_t ddm = At(strongWithDDM, party);
        const std::int64_t emptyDDM = At(strongWithEmptyDDM, party);
        const std::int64_t veryStrong = At(veryStrongWithEmptyDDM, party) + At(veryStrongWithoutEmptyDDM, party);
        totalStrong += strong;
        totalDDM += ddm;
        totalEmptyDDM += emptyDDM;
        totalVeryStrong += veryStrong;
        rows += "      " + NameColumn(name) + NumberColumn(strong) + NumberColumn(ddm) + NumberColumn(emptyDDM) +
                NumberColumn(veryStrong) + "\n";
    }

    std::string text;
    text += "                 Completed investigation of " + std::to_string(casesDone) + " cases.\n";
    text += "\n";
    text += "                         (seed: " + std::to_string(seed) + ")\n";
    text += "\n";
    text += "Strong party summary:\n";
    text += "-------------------------------\n";
    text += "     There were " + std::to_string(totalStrong) + " cases with a strong party, of which:\n";
    text += "\n";
    text += "                                    There exists:\n";
    text += "     Strong Party          Total   -------------------------\n";
    text += "                                      m*     m**     s**\n";
    text += rows;
    text += "     TOTAL :           " + NumberColumn(totalStrong) + NumberColumn(totalDDM) +
            NumberColumn(totalEmptyDDM) + NumberColumn(totalVeryStrong) + "\n";
    text += "\n";
    text += "     There were " + std::to_string(noStrongCases) + " cases with no strong party.\n";
    text += "     Of these, " + std::to_string(noStrongWithDDM) + " cases had m* and " +
            std::to_string(noStrongWithEmptyDDM) + " cases had m**.\n";
    text += "\n";
    if (seekHoldouts) {
        text += "Holdout point summary:\n";
        text += "---------------------\n";
        text += "     Holdout Party        Cases\n";
        text += "\n";
        for (const auto& [name, party] : *parties)
            if (party)
                text += "     " + NameColumn(name) + NumberColumn(At(holdoutCases, party)) + "\n";
        text += "\n";
    }
    return text;
}

void Batch_Investigation::ShowSummary()
{
    const std::string text = SummaryText();
    BatchResultsDialog dialog(&text);
    dialog.Execute();
}

bool Batch_Investigation::CloseResults(std::unique_ptr<SafeFile>& output)
{
    if (!output)
        return true;
    const bool written = output->Good() && output->Commit();
    if (!written)
        ShowError("Failed to write batch results file \"" + resultsFileName + "\": " + output->Error() + ".");
    output.reset();
    return written;
}
