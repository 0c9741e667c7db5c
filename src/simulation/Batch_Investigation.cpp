// The batch investigation: setup, the case loop, the results file and the summary.
#include "simulation/Batch_Investigation.h"

#include <vector>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "common/TextFields.h"
#include "common/WorkAhead.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Strong_Investigation.h"
#include "investigation/search/DeferredNotifications.h"
#include "investigation/search/SearchTuning.h"
#include "investigation/search/WorkerScope.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/SimulationFiles.h"

namespace {

// Batches run on the thread that shows what happens, one at a time.
std::int64_t allCasesFromWorkers = 0;

// A count of the case line: TAB, blank, the number, blank.
std::string CountField(std::int64_t count)
{
    return "\t " + std::to_string(count) + " ";
}

// Names fill 17 places and numbers 8; longer ones are written whole.
std::string NameColumn(const std::string& name)
{
    // A name of 5 characters gets 12 blanks. The test also keeps the unsigned subtraction from
    // wrapping round for a name longer than 17.
    return name.size() < 17 ? name + std::string(17 - name.size(), ' ') : name;
}

std::string NumberColumn(std::int64_t value)
{
    // 42 becomes six blanks and "42"; a number of 8 or more characters skips the subtraction,
    // which would wrap round.
    const std::string text = std::to_string(value);
    return text.size() < 8 ? std::string(8 - text.size(), ' ') + text : text;
}

std::int64_t At(const Batch_Investigation::Tally& tally, Party* party)
{
    // A party without an entry counts as 0 and is not entered, so the const summary can ask for
    // it.
    const auto found = tally.find(party);
    return found == tally.end() ? 0 : found->second;
}

} // namespace

// One case handed to a worker. The calling thread sets the subject, the preferences and
// viewsPresent before the job is added; the job then writes the notifications, the findings and
// escaped, which the calling thread reads after TakeOldest.
struct Batch_Investigation::AheadCase {
    explicit AheadCase(std::unique_ptr<Legislature> copy) : subject(std::move(copy)) {}

    // The working copy as the case left it.
    std::unique_ptr<Legislature> subject;
    // The preferences when the case was handed over.
    std::shared_ptr<const prefMap> preferences;
    // Whether the document had views when the case was handed over.
    bool viewsPresent = false;
    // Made anew by the worker (an earlier case's are freed there, where they were made).
    DeferredNotifications notifications;
    // The parties named here belong to subject, so the findings are of use only while it lives;
    // RecordCase turns them into the working copy's parties by name.
    CaseFindings findings;
    // What the worker did reached beyond its sandbox.
    bool escaped = true;
    // Its findings stood: nothing but the worker's investigations saw the copy.
    bool stood = false;
};

// The lines of one case, cut into fields and numbers without a look at the legislature. ApplyCase
// judges the names and ranges, so one cutting serves both its dry and its real run.
struct Batch_Investigation::CaseText {
    struct Locus {
        std::string name;
        double position = 0.0;
        double salience = 0.0;
        bool beyondRange = false;
    };
    struct Line {
        std::string text;
        std::vector<std::string> fields;
        // The loci of fields 3 on, up to the first field that is none.
        std::vector<Locus> loci;
    };
    std::vector<Line> lines;

    // Reading the numbers is the costly part: it is done once for a case that
    // is first read dry and then into the working copy.
    void Cut(const std::vector<std::string>& text)
    {
        lines.resize(text.size());
        for (std::size_t n = 0; n < text.size(); ++n) {
            Line& line = lines[n];
            line.text = text[n];
            SplitFields(line.text, line.fields, '\t');
            // Into the loci already there: a reading that succeeds sets every member.
            std::size_t count = 0;
            // Fields 1 and 2 are the party and its seats, which ApplyCase reads itself.
            for (std::size_t i = 3; i < line.fields.size(); ++i, ++count) {
                if (count == line.loci.size())
                    line.loci.emplace_back();
                Locus& locus = line.loci[count];
                if (!ParseNamedPair(line.fields[i], locus.name, locus.position, locus.salience, &locus.beyondRange))
                    break;
            }
            // Drops the entry that failed to read and those left from an earlier, longer line. If
            // fields 3 and 4 are loci and field 5 is not, count stops at 2 and the third entry
            // goes.
            line.loci.resize(count);
        }
    }
};

// The legislature and the file name are kept as pointers and must outlive this object; parties,
// portfolios and dimensions point into that same legislature.
Batch_Investigation::Batch_Investigation(Legislature* legislature_, const std::string* inputFileName_,
                                         std::int32_t seed_, std::int32_t partiesPerCase_, std::int32_t caseCount_)
    : legislature(legislature_), parties(&legislature_->parties), portfolios(&legislature_->portfolios),
      dimensions(&legislature_->dimensions), inputFileName(inputFileName_), partiesPerCase(partiesPerCase_),
      caseCount(caseCount_), seed(seed_)
{
}

Batch_Investigation::~Batch_Investigation()
{
    // Jobs hold this object and pointers to its queued cases, so the workers must be gone before
    // the members are.
    StopLookingAhead();
}

bool Batch_Investigation::Execute()
{
    // Held until Execute returns, by whichever way. CanEditOptions refuses while a BusyScope is
    // active, so the option sheet does not open in the middle of a batch.
    const BusyScope busy;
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

    // The stored flags are only what the boxes start with: the dialog writes the user's choice
    // into the members below and not back into the preferences.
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

    // The dialog keeps a pointer to this local, so progress is reset before each return below.
    bool cancelled = false;
    progress = std::make_unique<ProgressDialog>(&cancelled);
    progress->Create();
    // The run's own thread finishes every case and investigates those no worker has begun.
    const unsigned threads = SearchTuning::Threads();
    // With a single thread no workers are made, and each case is read and investigated in its
    // turn. Four threads ask for three workers; when all three are there, the window is 2 * 3 + 2
    // = 8 cases.
    if (threads > 1) {
        workers = std::make_unique<WorkAhead>(threads - 1);
        window = 2 * workers->Workers() + 2;
        // Without workers LookAhead returns at once, and the batch runs as with one thread.
        if (workers->Workers() == 0)
            workers.reset();
    }
    casesDone = 0;
    // The case gets its number before it is counted. casesDone rises only when NextCase succeeds,
    // so a case cut short by the end of the input is not in the summary's count.
    while (NextCase(*input, *output, casesDone + 1)) {
        ++casesDone;
        TickIfDue();
        // More cases are of no use once the output has failed; the common end below then learns
        // from CloseResults whether the file was written.
        if (!output->Good())
            break;
        // The user's interrupt is looked at only when the gauge is due, so it takes effect after a
        // finished case and at the next step of the gauge.
        if (BatchUpdatesGauge(casesDone, caseCount)) {
            progress->SetPercent(BatchPercent(casesDone, caseCount));
            if (cancelled) {
                StopLookingAhead();
                ShowMessage("Batch Investigation Interrupted", "User Interrupt");
                progress.reset();
                // The lines of the finished cases are still committed after an interrupt; only the
                // summary is left out.
                CloseResults(output);
                return false;
            }
        }
    }
    progress->ShowLatest();
    StopLookingAhead();
    progress.reset();
    // No summary is shown for results that could not be written; CloseResults has already told the
    // user.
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
    // The new results take the file's place only when CloseResults commits them; until then,
    // resetting output gives them up.
    output = std::make_unique<SafeFile>(resultsFileName, SafeFile::Target::RegularFileOnly);
    if (!output->IsOpen()) {
        output.reset();
        input.reset();
        ShowError("Unable to open batch results file \"" + resultsFileName + "\"");
        return false;
    }

    noStrongCases = noStrongWithDDM = noStrongWithEmptyDDM = 0;
    // The tallies are keyed by the working copy's own parties. RecordCase finds those keys by
    // name, and SummaryText reads the tallies through the same pointers.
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
    // The first tab stands for the case number. The columns and their conditions must match those
    // of RecordCase, or the counts stand under the wrong headings. Seeking only empty DDMs still
    // gives both m* and m**, since both counts are written then.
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
    // The head is copied before the seed and portfolio lines are added, and a false from here ends
    // in the message that the "Batch" line is missing.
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

bool Batch_Investigation::ReadCaseLines(RandomDataReader& input, std::vector<std::string>& lines) const
{
    // The lines are read into the strings already there, keeping their storage.
    std::size_t read = 0;
    // The max keeps a negative count from turning into a huge unsigned one.
    for (; read < static_cast<std::size_t>(std::max(partiesPerCase, 0)); ++read) {
        if (read == lines.size())
            lines.emplace_back();
        if (!input.NextRecordLine(lines[read])) {
            // Keeps just the lines of the broken case: with 3 parties per case and 2 lines left,
            // the result is 2 lines and false. CaseInTurn still reads them into the legislature.
            lines.resize(read);
            return false;
        }
    }
    lines.resize(read);
    return true;
}

Batch_Investigation::CaseRead Batch_Investigation::ReadCase(const std::vector<std::string>& lines, bool dryRun)
{
    // One text for every case read in its turn: its lists keep their storage.
    if (!turnText)
        turnText = std::make_unique<CaseText>();
    turnText->Cut(lines);
    return ApplyCase(*turnText, dryRun);
}

// A dry run changes nothing and gives WouldSpeak at the first thing that would show a box. A real
// run writes into the legislature as it goes: a short line or an unknown party ends it with
// Failed, and the lines before it stay applied.
Batch_Investigation::CaseRead Batch_Investigation::ApplyCase(const CaseText& text, bool dryRun)
{
    for (const CaseText::Line& line : text.lines) {
        const std::vector<std::string>& fields = line.fields;
        // Three fields are enough; a line without loci sets the seats alone.
        if (fields.size() < 3) {
            if (dryRun)
                return CaseRead::WouldSpeak;
            ShowError("Short Party data line " + QuotedForBox(line.text));
            return CaseRead::Failed;
        }
        const auto found = parties->find(fields[1]);
        if (found == parties->end() || !found->second) {
            if (dryRun)
                return CaseRead::WouldSpeak;
            ShowMessage("Unrecognized party in batch data file", CutForBox(fields[1]));
            return CaseRead::Failed;
        }
        Party* party = found->second;
        // The real run asks RefuseIfMaster, which may speak; the dry run has to stay silent and
        // asks IsMaster in its place.
        if (dryRun && party->IsMaster())
            return CaseRead::WouldSpeak;
        const std::int32_t seats = ScanLong(fields[2]);
        if (!dryRun && !RefuseIfMaster(*party)) {
            party->seats = seats;
            party->SetModified(true);
        }
        for (std::size_t k = 0; k < line.loci.size(); ++k) {
            const CaseText::Locus& read = line.loci[k];
            // Cut stops at the first field that is no locus and so leaves no gaps: locus k always
            // comes from field 3 + k. The field is needed whole for the messages.
            const std::string& field = fields[3 + k];
            const auto dimension = dimensions->find(read.name);
            if (dimension == dimensions->end() || !dimension->second) {
                if (dryRun)
                    return CaseRead::WouldSpeak;
                ShowError("Locus " + QuotedForBox(field) + " invalid - unknown dimension " + QuotedForBox(read.name));
                // Only this locus is dropped; the rest of the line and of the case is still
                // applied.
                continue;
            }
            if (read.beyondRange) {
                if (dryRun)
                    return CaseRead::WouldSpeak;
                ShowError("Locus " + QuotedForBox(field) + " invalid - a number is out of range.");
                continue;
            }
            if (dryRun)
                continue;
            // A locus the party already has is changed in place. A dimension the line does not
            // name keeps its values from the case before, so cases must be applied in the order of
            // the input.
            if (Locus* locus = party->FindLocus(dimension->second)) {
                locus->position = read.position;
                locus->salience = read.salience;
            } else {
                party->EnterLocus(new Locus(dimension->second, read.position, read.salience, nullptr, party));
            }
        }
    }
    return CaseRead::Applied;
}

bool Batch_Investigation::DoCase(RandomDataReader& input, LineSink& output, std::int64_t caseNumber)
{
    // Reads straight from the input and ignores held and the queue, so the order of cases is right
    // only while nothing has been read ahead.
    const bool whole = ReadCaseLines(input, turnLines);
    return CaseInTurn(turnLines, whole, output, caseNumber);
}

bool Batch_Investigation::CaseInTurn(const std::vector<std::string>& lines, bool whole, LineSink& output,
                                     std::int64_t caseNumber)
{
    // An input that ends inside a case ends the batch; the partial case is read but not investigated.
    if (ReadCase(lines, false) != CaseRead::Applied || !whole)
        return false;
    RecordCase(caseNumber, InvestigateCase(legislature), output);
    return true;
}

bool Batch_Investigation::NextCase(RandomDataReader& input, LineSink& output, std::int64_t caseNumber)
{
    // The queue is filled up before the oldest case is finished, so that the workers have cases to
    // go on with meanwhile.
    LookAhead(input);
    if (!ahead.empty()) {
        // Cases leave the queue in the order they were read, whichever worker ends first, so the
        // results file and the case numbers follow the input. The case is not read before this
        // call, as a worker may still be writing to it.
        workers->TakeOldest();
        std::unique_ptr<AheadCase> next = std::move(ahead.front());
        ahead.pop_front();
        FinishAhead(*next, output, caseNumber);
        // A copy that only the worker's investigations saw is read into again;
        // making and freeing one per case would be most of this thread's work.
        if (next->stood && spareCases.size() < window)
            spareCases.push_back(std::move(next));
        return true;
    }
    // In its turn, as without workers.
    bool whole = false;
    // LookAhead has read this case but could not hand it over. It follows all queued cases in the
    // input, so it is taken only when the queue is empty, and before anything more is read.
    if (held) {
        turnLines = std::move(*held);
        whole = heldWhole;
        held.reset();
    } else {
        if (inputDone)
            return false;
        whole = ReadCaseLines(input, turnLines);
    }
    if (!whole)
        inputDone = true;
    return CaseInTurn(turnLines, whole, output, caseNumber);
}

void Batch_Investigation::LookAhead(RandomDataReader& input)
{
    if (!workers)
        return;
    DocumentBase* document = legislature->Document();
    CaseText text;
    // Each round reads one case, applies it to the legislature and queues a copy of the result,
    // until the window is full, the input ends or a case has to wait for its turn.
    while (ahead.size() < window) {
        // A case still held from an earlier call is tested again and not read over, since the
        // views may have changed meanwhile.
        if (!held) {
            if (inputDone)
                return;
            held.emplace();
            heldWhole = ReadCaseLines(input, *held);
            if (!heldWhole)
                inputDone = true;
        }
        // What shows a box, ends the batch or reaches views that may act waits for its turn.
        if (!heldWhole || (document && !document->ViewsOnlyWatch(NotificationCodes())))
            return;
        text.Cut(*held);
        // The dry run comes first because a real one cannot be taken back. Once it has passed, the
        // real run has no box to show, and a case that would speak is left untouched in held.
        if (ApplyCase(text, true) != CaseRead::Applied)
            return;
        ApplyCase(text, false);
        held.reset();
        // Queued cases share one copy of the preferences; a new one is made only when they have
        // changed since the last case was handed over.
        if (!handedPreferences || !(*handedPreferences == *prefMap::Instance()))
            handedPreferences = std::make_shared<const prefMap>(*prefMap::Instance());
        std::unique_ptr<AheadCase> spare;
        if (!spareCases.empty()) {
            spare = std::move(spareCases.back());
            spareCases.pop_back();
            // A spare copy is brought up to the legislature as it now stands, with this case
            // applied; when that cannot be done, a new copy takes its place.
            if (!spare->subject->RefreshCopyOf(*legislature))
                spare->subject = std::make_unique<Legislature>(*legislature, true);
            // The answers of the earlier case must not carry over. escaped starts as true, so
            // findings count only after the job itself has cleared it.
            spare->escaped = true;
            spare->stood = false;
        } else {
            spare = std::make_unique<AheadCase>(std::make_unique<Legislature>(*legislature, true));
        }
        spare->preferences = handedPreferences;
        spare->viewsPresent = document && !document->Views().empty();
        ahead.push_back(std::move(spare));
        // The job keeps this plain pointer. The case lies on the heap, so its address holds while
        // the queue grows and when NextCase moves the owner out.
        AheadCase* job = ahead.back().get();
        // Of this object, InvestigateCase reads just the seek flags, which are set before the
        // workers exist and not written during the case loop.
        workers->Add([this, job] {
            job->notifications = DeferredNotifications(job->viewsPresent);
            // Nothing reaches the user from here; a case whose work escaped is investigated again in its turn.
            WorkerScope scope(*job->preferences, job->notifications);
            try {
                job->findings = InvestigateCase(job->subject.get());
            } catch (...) {
                // Out of memory, say: the calling thread meets it again in its turn.
                scope.Failed();
            }
            // Asked last, after a possible Failed and while the scope still lives, so that it
            // covers all that the job did.
            job->escaped = scope.Escaped();
        });
    }
}

void Batch_Investigation::FinishAhead(AheadCase& next, LineSink& output, std::int64_t caseNumber)
{
    const DocumentBase* document = legislature->Document();
    // A case handed over when there were no views gathered its notifications for none. If a view
    // has been opened since, ViewsPresent is false and viewsNow true, and the case is investigated
    // again so that the view hears of it.
    const bool viewsNow = document && !document->Views().empty();
    // The worker's findings stand when nothing escaped its sandbox, it began
    // from the preferences as they are now, and its notifications reach views
    // as they would have been sent.
    const bool stands = !next.escaped && *prefMap::Instance() == *next.preferences &&
                        (!document || document->ViewsOnlyWatch(NotificationCodes())) &&
                        (next.notifications.ViewsPresent() || !viewsNow);
    if (stands) {
        next.stood = true;
        ++casesFromWorkers;
        ++allCasesFromWorkers;
        // Sent from the calling thread as the case comes up, so the views hear of the cases in the
        // order of the input.
        next.notifications.Deliver();
        RecordCase(caseNumber, next.findings, output);
    } else {
        // The copy is used and not the legislature, which may already hold a later case that
        // LookAhead has applied.
        RecordCase(caseNumber, InvestigateCase(next.subject.get()), output);
    }
}

std::int64_t Batch_Investigation::CasesFromWorkersSoFar()
{
    return allCasesFromWorkers;
}

void Batch_Investigation::StopLookingAhead()
{
    // The workers go first: their jobs use plain pointers to the cases in the queue, which the
    // next line frees.
    workers.reset();
    ahead.clear();
    spareCases.clear();
    held.reset();
}

const std::vector<int>& Batch_Investigation::NotificationCodes()
{
    // LookAhead and FinishAhead both ask whether the views merely watch these codes. A code that
    // the investigations send has to be listed, or a view that acts on it would not hold a case
    // back for its turn.
    static const std::vector<int> codes = {vnStatusQuo,
                                           vnDDMStart,
                                           vnDDMPoint,
                                           vnDDMPointEmptyDorvak,
                                           vnStrongStart,
                                           vnStrongPoint,
                                           vnStrongPointEmptyDorvak,
                                           vnHoldoutStart,
                                           vnHoldoutPoint};
    return codes;
}

Batch_Investigation::CaseFindings Batch_Investigation::InvestigateCase(Legislature* subject) const
{
    // Runs on workers as well as on the calling thread, so it leaves the tallies alone and returns
    // what it found; RecordCase does the counting.
    CaseFindings found;
    if (seekDDMs || seekEmptyDDMs) {
        DDM_Investigation ddm(subject, false, false);
        ddm.Investigate();
        found.ddmCount = ddm.DDMResults().ddmCount;
        found.emptyDDMCount = ddm.results->emptyCount;
    }
    if (seekStrongs || seekVeryStrongs) {
        Strong_Investigation strong(subject, false, false);
        strong.Investigate();
        const Strong_Investigation::Strong_Results& results = strong.StrongResults();
        found.strongCount = results.strongCount;
        // The parties are copied out because the results end with the investigation at the close
        // of this block. The pointers hold as long as subject does.
        found.strongParties.assign(results.strongParties.begin(), results.strongParties.end());
        found.veryStrongParties.assign(results.veryStrongParties.begin(), results.veryStrongParties.end());
    }
    if (seekHoldouts) {
        Holdout_Investigation holdout(subject, false, false);
        holdout.Investigate();
        const Holdout_Investigation::Holdout_Results& results = holdout.HoldoutResults();
        found.holdoutCount = results.holdoutCount;
        found.holdoutParties.assign(results.holdoutParties.begin(), results.holdoutParties.end());
    }
    return found;
}

void Batch_Investigation::RecordCase(std::int64_t caseNumber, const CaseFindings& found, LineSink& output)
{
    // The working copy's party of the name: findings made on a copy name the copy's.
    const auto own = [this](Party* party) {
        const auto named = parties->find(party->Name());
        return named != parties->end() && named->second ? named->second : party;
    };
    // Each count brings its own leading tab, so two tabs follow the number, as in the heading.
    // Case 7 with two m* and no m** begins "7", tab, tab, " 2 ", tab, " 0 ".
    std::string caseLine = std::to_string(caseNumber) + "\t";
    bool hasDDM = false;
    bool hasEmptyDDM = false;
    if (seekDDMs || seekEmptyDDMs) {
        caseLine += CountField(found.ddmCount);
        hasDDM = found.ddmCount != 0;
        if (seekEmptyDDMs) {
            caseLine += CountField(found.emptyDDMCount);
            hasEmptyDDM = found.emptyDDMCount != 0;
        }
    }

    bool hasStrong = false;
    if (seekStrongs || seekVeryStrongs) {
        caseLine += CountField(found.strongCount);
        if (seekVeryStrongs)
            caseLine += CountField(static_cast<std::int64_t>(found.veryStrongParties.size()));
        for (Party* party : found.strongParties) {
            // Each strong party goes into exactly one of these two tallies, chosen by whether the
            // case has a DDM. The tally for empty DDMs below is counted besides and is no part of
            // the total.
            ++(hasDDM ? strongWithDDM : strongWithoutDDM)[own(party)];
            if (hasEmptyDDM)
                ++strongWithEmptyDDM[own(party)];
        }
        if (seekEmptyDDMs)
            for (Party* party : found.veryStrongParties)
                ++(hasEmptyDDM ? veryStrongWithEmptyDDM : veryStrongWithoutEmptyDDM)[own(party)];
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
        caseLine += CountField(found.holdoutCount);
        for (Party* party : found.holdoutParties)
            ++holdoutCases[own(party)];
    }

    output.WriteLine(caseLine);
}

std::string Batch_Investigation::SummaryText() const
{
    std::int64_t totalStrong = 0;
    std::int64_t totalDDM = 0;
    std::int64_t totalEmptyDDM = 0;
    std::int64_t totalVeryStrong = 0;
    // The rows are built while the totals are summed, because the total is written above the
    // table.
    std::string rows;
    for (const auto& [name, party] : *parties) {
        if (!party)
            continue;
        // The two tallies do not overlap, so their sum is the party's total: 3 cases with a DDM
        // and 2 without give 5 under Total and 3 under m*.
        const std::int64_t strong = At(strongWithDDM, party) + At(strongWithoutDDM, party);
        const std::int64_t ddm = At(strongWithDDM, party);
        const std::int64_t emptyDDM = At(strongWithEmptyDDM, party);
        const std::int64_t veryStrong = At(veryStrongWithEmptyDDM, party) + At(veryStrongWithoutEmptyDDM, party);
        totalStrong += strong;
        totalDDM += ddm;
        totalEmptyDDM += emptyDDM;
        totalVeryStrong += veryStrong;
        // Six blanks and 17 places for the name put the numbers in line with those of the TOTAL
        // row; a longer name pushes its own row to the right.
        rows += "      " + NameColumn(name) + NumberColumn(strong) + NumberColumn(ddm) + NumberColumn(emptyDDM) +
                NumberColumn(veryStrong) + "\n";
    }

    // Each line has to end in a newline: the results dialog cuts its items there and does not show
    // text after the last one. A newline alone gives an empty item, which spaces the parts.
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
    // The dialog keeps only a pointer to the text, so the text must live until Execute returns.
    const std::string text = SummaryText();
    BatchResultsDialog dialog(&text);
    dialog.Execute();
}

bool Batch_Investigation::CloseResults(std::unique_ptr<SafeFile>& output)
{
    // No open output counts as written.
    if (!output)
        return true;
    const bool written = output->Commit();
    if (!written)
        ShowError("Failed to write batch results file \"" + resultsFileName + "\": " + output->Error() + ".");
    // Released only after the message has been built, since Error is asked of the same object.
    output.reset();
    return written;
}
