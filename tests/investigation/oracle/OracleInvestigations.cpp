// The plain Dorvak search and its investigations with the Dorvak and its report, frozen: the oracle of the kernel.
#include "investigation/oracle/OracleInvestigations.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <sstream>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "investigation/InvResultsDialog.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace oracle {

// ---- Dorvak.cpp: Dorvak and DvkPoint, and the fixed layout of the report of a Dorvak.

namespace {

const char* const kLineEnd = "\r\n";

// The test for a positive count comes before the cast, because a negative int turned into size_t
// would ask for an enormous string. Zero and negative counts both give an empty string.
std::string Blanks(int count)
{
    return std::string(count > 0 ? static_cast<std::size_t>(count) : 0, ' ');
}

// A null party gives an empty text rather than a failure. AppendRightAligned then fills the column
// with three blanks, so a vacant seat keeps the table's width.
std::string Abbreviation(const Party* party)
{
    return party ? party->abbreviation : std::string();
}

// Shorter abbreviations get blanks in front; longer ones stand whole.
void AppendRightAligned(std::string& text, const std::string& part, std::size_t width)
{
    // The size test also guards the subtraction, which is unsigned and would wrap round for a part
    // longer than the width. With width 3, "AB" becomes " AB" and "ABCD" is appended as it stands,
    // pushing the rest of its row one place to the right.
    if (part.size() < width)
        text.append(width - part.size(), ' ');
    text += part;
}

// " | " and each holder's abbreviation in 3, then " |".
void AppendColumns(std::string& text, const Cabinet& cabinet)
{
    for (const auto& entry : cabinet) {
        text += " | ";
        AppendRightAligned(text, Abbreviation(entry.second), 3);
    }
    text += " |";
}

void PrintColumns(std::ostream& out, const Cabinet& cabinet)
{
    std::string text;
    AppendColumns(text, cabinet);
    out << text;
}

// Line i of the slanted names, up to the full stop and the hyphens before the name.
void PrintSlant(std::ostream& out, int columns, int i)
{
    out << kLineEnd << Blanks(columns + 25 - i);
    for (int k = 0; k < i; ++k)
        out << "/     ";
    out << '.' << std::string(static_cast<std::size_t>(5 * (columns - i) - 1), '-');
}

void PrintSlashes(std::ostream& out, int columns)
{
    // The slashes fall after 25, 31, 37 characters and so on, one place left of the marks in the
    // last slanted line, which continues the slant down to the table.
    out << kLineEnd << Blanks(20);
    for (int k = 0; k < columns; ++k)
        out << "     /";
}

bool ContenderSetsOnly()
{
    return (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly");
}

} // namespace

Dorvak::Dorvak(const Cabinet& reference_) : reference(reference_) {}

Dorvak::~Dorvak() = default;

void Dorvak::SetReference(const Cabinet& cabinet)
{
    reference = cabinet;
}

// The marks stand after 21, 27, 33 characters and so on, six apart. That matches the bars of
// AppendColumns when these follow a 20-character label, so a change to the label width, the column
// width or this rule has to be made in all three.
void Dorvak::PrintRule(std::ostream& out, int columns, char mark) const
{
    out << Blanks(21) << mark;
    for (int k = 0; k < columns; ++k)
        out << "-----" << mark;
}

void Dorvak::PrintHeader(std::ostream& out) const
{
    const int columns = static_cast<int>(reference.size());
    int i = 0;
    for (const auto& entry : reference) {
        PrintSlant(out, columns, i++);
        out << (entry.first ? entry.first->Name() : std::string());
    }
    PrintSlashes(out, columns);
    out << kLineEnd;
    PrintRule(out, columns, '.');
    // This label is 20 characters long, like the labels PrintPoint writes, so that the bars of the
    // reference row and of the point rows stand under one another.
    out << kLineEnd << "    Investigating : ";
    PrintColumns(out, reference);
    out << kLineEnd;
    PrintRule(out, columns, '.');
}

// Numbers count from 1, and the number 1 is special: it brings the "Preferred by:" heading and a
// worded label. Later rows begin with 14 blanks, the number in 3 places and " : ", which again
// makes 20 characters. From number 1000 on, a row shifts right.
void Dorvak::PrintPoint(std::ostream& out, const DvkPoint& point, int number) const
{
    // Built whole and written at once: a long report is mostly points.
    std::string text;
    if (number == 1) {
        text += "   Preferred by: ";
        text += kLineEnd;
        text += ContenderSetsOnly() ? "  Contender no. 1 : " : "   Dvkpoint no. 1 : ";
    } else {
        text += kLineEnd;
        text.append(14, ' ');
        AppendRightAligned(text, std::to_string(number), 3);
        text += " : ";
    }
    // A point is itself a cabinet, so its holders print through the same columns as the reference.
    AppendColumns(text, point);
    for (const Party* supporter : point.supporters) {
        const std::string abbreviation = Abbreviation(supporter);
        // The padding goes in before the two separating blanks, which gives the same text as
        // right-aligning in five places: "A" comes out as four blanks and the letter. An
        // abbreviation of more than three letters just takes more room.
        if (abbreviation.size() < 3)
            text.append(3 - abbreviation.size(), ' ');
        text += "  ";
        text += abbreviation;
    }
    out << text;
}

// The column count is a parameter because the two report kinds take it from different places: the
// reference cabinet, or the legislature's portfolios. An empty result has no rows to close, so it
// gets the sentence instead of the bottom rule.
void Dorvak::PrintFooterOver(std::ostream& out, int columns) const
{
    if (!empty()) {
        out << kLineEnd;
        PrintRule(out, columns, '.');
        out << kLineEnd << kLineEnd;
    } else {
        out << kLineEnd << kLineEnd << Blanks(21) << "This point has an empty dorvak." << kLineEnd << kLineEnd;
    }
}

void Dorvak::PrintFooter(std::ostream& out) const
{
    PrintFooterOver(out, static_cast<int>(reference.size()));
}

// The legislature and the point are kept as plain pointers and read only when the report is
// printed, so both must still exist then. Either may be null: without a legislature there are no
// columns, and without a point the default positions are printed.
DimDorvak::DimDorvak(const Cabinet& reference_, Legislature* legislature_, nPoint* point_)
    : Dorvak(reference_), legislature(legislature_), point(point_)
{
}

DimDorvak::~DimDorvak() = default;

void DimDorvak::PrintHeader(std::ostream& out) const
{
    // The columns are counted from the legislature and not from the reference, because an
    // off-lattice point has no cabinet and its report is built with an empty one.
    const int columns = legislature ? static_cast<int>(legislature->portfolios.size()) : 0;
    if (legislature) {
        const double low = legislature->rangeMin;
        const double high = legislature->rangeMax;
        int i = 0;
        for (const auto& [name, portfolio] : legislature->portfolios) {
            // The line number advances for a null portfolio too, which prints as its name with
            // empty brackets. Skipping it would leave fewer slanted lines than the column count
            // used for the slashes and the rule.
            PrintSlant(out, columns, i++);
            out << name << " (";
            bool first = true;
            if (portfolio) {
                for (const auto& entry : portfolio->jurisdiction) {
                    const auto held = legislature->dimensions.find(entry.first);
                    if (held == legislature->dimensions.end() || !held->second)
                        continue;
                    // The default stands when there is no point, or when the point has no locus on
                    // this dimension, so a dimension is listed even if nothing places it.
                    double position = kDefaultPosition;
                    if (point) {
                        const auto locus = point->find(held->second);
                        if (locus != point->end() && locus->second)
                            position = locus->second->position;
                    }
                    // Positions are stored as fractions of the legislature's range and scaled for
                    // the reader: with a range of 0 to 20, a position of 0.25 prints as 5. The
                    // first flag puts the comma only between dimensions that were really printed,
                    // since unknown ones are passed over above.
                    out << (first ? "" : ", ") << held->second->Name() << ':' << FormatG(low + (high - low) * position);
                    first = false;
                }
            }
            out << ')';
        }
    }
    PrintSlashes(out, columns);
    out << kLineEnd;
    PrintRule(out, columns, '.');
}

void DimDorvak::PrintFooter(std::ostream& out) const
{
    PrintFooterOver(out, legislature ? static_cast<int>(legislature->portfolios.size()) : 0);
}

std::ostream& operator<<(std::ostream& out, const Dorvak& dorvak)
{
    dorvak.PrintHeader(out);
    // The counter is raised before it is passed, so the first point gets number 1, on which
    // PrintPoint relies for its heading.
    int number = 0;
    for (const DvkPoint& point : dorvak)
        dorvak.PrintPoint(out, point, ++number);
    dorvak.PrintFooter(out);
    return out;
}

// ---- Investigation.cpp: The investigation base: set-up, the whole run and the lattice walk of the Dorvak search.

namespace {

Preferences& InvestigationPreferences()
{
    return (*prefMap::Instance())["Investigations"];
}

} // namespace

Investigation::Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : legislature(legislature_), interactive(interactive_), showProgress(showProgress_)
{
    // The metric is read once, when the investigation is built. A later change of the preference
    // does not reach this object, whereas ContenderSetsOnly is read again for each search.
    metric = InvestigationPreferences().GetNumber("Metric");
}

Investigation::~Investigation() = default;

bool Investigation::Investigate()
{
    // As the program marks its runs busy, so that a tick comes where it would.
    const BusyScope busy;
    if (!Setup()) {
        ShowError("Investigation setup failed.");
        return false;
    }
    // The flag is cleared before the dialog is given its address, so a cancel left over from an
    // earlier run of this object cannot stop the new one.
    interrupted = false;
    if (showProgress) {
        Preferences& section = InvestigationPreferences();
        // Read in this order, stopping at the first that is on.
        if (section.GetBool("DisplayProgress") || section.GetBool("DisplayStatusQuo") ||
            section.GetBool("DisplayPretender")) {
            progress = std::make_unique<InvProgressDialog>(&interrupted, &section);
            progress->Create();
        }
    }
    const bool completed = Run();
    if (progress)
        progress->ShowLatest();
    // The dialog holds a pointer to this object's interrupted flag. It is dropped as soon as the
    // run is over, before the error box or the summary comes up.
    progress.reset();
    if (!completed && interactive) {
        ShowError("Investigation failed to complete.");
        return false;
    }
    // Report is asked for only in an interactive run, and its answer is that of the summary
    // dialog. The editor opens only if that answer is true.
    if (interactive && Report())
        results->ShowInEditor();
    return true;
}

// Prepares all the lists the searches read, and must succeed before Run. The lists are cleared and
// rebuilt, so a second call starts afresh from the legislature's present contents. False means
// there is nothing to investigate, the results could not be opened, the metric is unusable or the
// user declined.
bool Investigation::Setup()
{
    if (!legislature)
        return false;
    // The file is emptied before the checks below, so a set-up that fails leaves it empty.
    if (interactive && (!results || !results->Open()))
        return false;
    // A metric below 1 has no distance: 0 would divide by zero, a negative one
    // would raise zero differences to a negative power.
    if (metric < 1) {
        ShowError("The metric must be 1 or more, not " + std::to_string(metric) + ".");
        return false;
    }

    portfolios.clear();
    dimensions.clear();
    for (const auto& [name, portfolio] : legislature->portfolios) {
        // A portfolio without any jurisdiction is left out of the lattice. Each portfolio kept
        // multiplies the number of cabinets by the number of parties: 3 portfolios and 4 parties
        // make 4 * 4 * 4 = 64.
        if (!portfolio || portfolio->jurisdiction.empty())
            continue;
        portfolios[name] = portfolio;
        for (const auto& entry : portfolio->jurisdiction) {
            // A jurisdiction may name a dimension the legislature does not have; such names are
            // dropped here. Two portfolios naming the same dimension leave one entry, as the map
            // is keyed by name.
            const auto dimension = legislature->dimensions.find(entry.first);
            if (dimension != legislature->dimensions.end() && dimension->second)
                dimensions[entry.first] = dimension->second;
        }
    }

    totalWeight = 0;
    parties.clear();
    idealPoints.clear();
    // In name order, so that parties of equal seats follow it in the party set.
    for (const auto& entry : legislature->parties) {
        Party* party = entry.second;
        if (!party || !party->active)
            continue;
        parties.insert(party);
        // The ideal points are built over the dimensions collected above, so this loop has to come
        // after that one.
        idealPoints.insert_or_assign(party, nPoint(dimensions, party));
        // Only active parties count towards the weight. MajorityPrefers starts its count of
        // remaining seats from this total, so it has to cover the same parties that are in the
        // party set.
        totalWeight += party->seats;
    }

    // The lattice walk dereferences the first party whenever it carries over, so an empty party
    // set must not get past this point.
    if (portfolios.empty() || parties.empty())
        return false;
    // A silent run skips the question and goes on with the weight it found.
    if (interactive && legislature->totalSeats != totalWeight) {
        const std::string question = "Total party weight is " + std::to_string(totalWeight) +
                                     ", not equal to legislature total of " + std::to_string(legislature->totalSeats) +
                                     ".  Proceed with Investigation anyway?";
        if (!ConfirmOkCancel(question, "Party Weight Discrepancy"))
            return false;
    }
    return true;
}

// Works out each party's distance to the reference once per search. MajorityPrefers compares these
// stored values with every candidate, so this must run first and again whenever the reference
// changes. The reference must not be null.
bool Investigation::SetStatusQuo(nPoint* reference)
{
    statusQuoDistance.clear();
    for (Party* party : parties)
        statusQuoDistance[party] = Distance(idealPoints[party], *reference, metric);
    return true;
}

// Steps the cabinet like an odometer, the last portfolio turning fastest. The recursion tries the
// later portfolios first, and this one moves only when they have all wrapped. With parties A and B
// and two portfolios the order is AA, AB, BA, BB. The next call returns false and leaves AA again,
// the cabinet FirstLatticeCabinet gives, so a loop has to start there to see the whole lattice.
bool Investigation::NextCabinet(Cabinet* cabinet, Cabinet::iterator position, partySet* parties_)
{
    if (position == cabinet->end())
        return false;
    if (NextCabinet(cabinet, std::next(position), parties_))
        return true;
    // By identity: the party set's own find cannot tell parties of equal seats apart.
    auto held = std::find(parties_->begin(), parties_->end(), position->second);
    if (held == parties_->end()) {
        ShowProgramError("Party " + (position->second ? position->second->Name() : std::string()) +
                         " not in party list");
        return false;
    }
    if (++held != parties_->end()) {
        position->second = *held;
        return true;
    }
    // This place has passed its last party: it goes back to the first, and false tells the caller
    // one level up to advance its own portfolio.
    position->second = *parties_->begin();
    return false;
}

// Fills the point's supporters and tells whether they reach the winning threshold. When it returns
// true all parties have been looked at, so the supporters are complete; after false they may be
// only a part. It relies on the distances SetStatusQuo stored for the current reference.
bool Investigation::MajorityPrefers(Cabinet* candidate, DvkPoint* point)
{
    std::int64_t support = 0;
    std::int64_t remaining = totalWeight;
    const nPoint position(dimensions, *candidate);
    point->supporters.clear();
    // During a lattice walk the threshold comes from the values taken at the search's start, so a
    // change made meanwhile does not split one search between two rules. Outside a walk the
    // legislature is asked directly.
    const std::int64_t threshold = searchValues.taken ? searchValues.threshold : legislature->WinningThreshold();
    for (Party* party : parties) {
        const double distance = Distance(idealPoints[party], position, metric);
        // Strictly: a party at equal distance does not support.
        if (statusQuoDistance[party] > distance) {
            support += party->seats;
            point->supporters.insert(party);
        }
        // With seats 40, 35 and 25 and a threshold of 51, a first party that does not support
        // leaves 60, which could still be enough. If the second does not either, 25 are left and
        // the answer is false without a distance for the third.
        remaining -= party->seats;
        // Heaviest first, so the test can give up as soon as the rest cannot help.
        if (threshold > remaining + support)
            return false;
    }
    // With contender sets only, a majority is not enough: each party holding a portfolio in the
    // candidate must itself be among the supporters. The search goes by pointer, since the set's
    // own lookup does not tell parties of equal seats apart.
    if (searchValues.taken ? searchValues.contenders : InvestigationPreferences().GetBool("ContenderSetsOnly")) {
        for (const auto& entry : *candidate) {
            const bool supports =
                std::find(point->supporters.begin(), point->supporters.end(), entry.second) != point->supporters.end();
            if (!supports)
                return false;
        }
    }
    return support >= threshold;
}

// Returns 0 for a finished search, 1 when FinishDorvak turns the reference down, and 2 when the
// search was stopped. Preferred cabinets are appended to the result, so callers pass a fresh one.
// alsoSkip may be null.
int Investigation::FindDorvak(nPoint* reference, cabinetSet* alsoSkip, Dorvak* result)
{
    // The program's chance to repaint at each search's start, where it also ticks.
    TickIfDue();
    // The search's start: what it reads is taken here, before a view hears of it.
    searchValues.Take(parties, *legislature);
    SetStatusQuo(reference);
    cabinetSet skip;
    const cabinetSet none;
    const cabinetSet& given = alsoSkip ? *alsoSkip : none;
    // The walk gets a single set to look in: the cabinets the caller wants left out together with
    // those the legislature excludes. It is merged before the views are told, so what a view does
    // then cannot change it.
    oracle::UnionCabinetSets(given.begin(), given.end(), legislature->excludedCabinets.begin(),
                             legislature->excludedCabinets.end(), std::inserter(skip, skip.begin()));
    Notify(vnStatusQuo, NotifyArg(static_cast<const nPoint*>(reference)));
    return WalkLattice(skip, result);
}

// Records the seats, the loci and the rules a search depends on. The seats and loci are kept
// beside pointers to their owners, so those parties and loci must not be destroyed before the walk
// has ended.
void Investigation::SearchValues::Take(const partySet& parties, const Legislature& legislature)
{
    seats.clear();
    loci.clear();
    for (Party* party : parties) {
        seats.emplace_back(party, party->seats);
        for (const auto& [dimension, locus] : party->loci)
            if (locus)
                loci.emplace_back(locus, std::make_pair(locus->position, locus->salience));
    }
    threshold = legislature.WinningThreshold();
    contenders = (*prefMap::Instance())["Investigations"].GetBool("ContenderSetsOnly");
    excludedPartySets = legislature.excludedPartySets;
    taken = true;
}

// Exchanges the live values with the recorded ones, so a second call undoes the first. If 40 seats
// were recorded and the party now has 45, the first call gives the party 40 and keeps 45 here, and
// the second restores both. Calls must therefore come in pairs, as around MajorityPrefers.
void Investigation::SearchValues::Swap()
{
    for (auto& [party, value] : seats)
        std::swap(party->seats, value);
    for (auto& [locus, value] : loci) {
        std::swap(locus->position, value.first);
        std::swap(locus->salience, value.second);
    }
}

int Investigation::WalkLattice(const cabinetSet& skip, Dorvak* result)
{
    if (!searchValues.taken)
        searchValues.Take(parties, *legislature);
    // Clears the taken flag on whichever return ends the walk, so the next search records new
    // values instead of using old ones.
    struct Done {
        SearchValues& values;
        ~Done() { values.taken = false; }
    } done{searchValues};
    Cabinet candidate = FirstLatticeCabinet();
    // The progress display is handed the last cabinet compared, once the walk is over.
    Cabinet lastCompared;
    bool compared = false;
    for (;;) {
        // A cabinet left out here is not compared at all: it cannot enter the result, and it does
        // not count as the last one compared.
        if (!CabinetInSet(candidate, skip) && !candidate.ContainsPartySet(searchValues.excludedPartySets)) {
            DvkPoint point(candidate);
            lastCompared = candidate;
            compared = true;
            searchValues.Swap();
            const bool prefers = MajorityPrefers(&candidate, &point);
            // The live values are put back before ClassifyPoint, which may notify views, so these
            // see the present seats and positions and not the recorded ones.
            searchValues.Swap();
            if (prefers) {
                // Verdict 0 keeps the point, 2 stops the whole search, and 1 drops the point and
                // walks on. The point is added only after the verdict, so an announcement made in
                // ClassifyPoint comes before the result holds it.
                const int verdict = ClassifyPoint(&point);
                if (verdict == 0)
                    result->push_back(point);
                else if (verdict == 2)
                    return 2;
            }
            // Cancel reaches the search only here, after each compared candidate.
            if (interrupted) {
                ShowMessage("Investigation Interrupted", "Interrupt");
                return 2;
            }
        }
        if (!NextCabinet(&candidate, candidate.begin(), &parties)) {
            if (progress && compared) {
                progress->ShowPretender(lastCompared);
                // The flag is looked at again because the progress display has just been used
                // after the last check in the loop. Without this, a cancel at that moment would be
                // lost and the search would count as finished.
                if (interrupted) {
                    ShowMessage("Investigation Interrupted", "Interrupt");
                    return 2;
                }
            }
            // The walk's own answer is whatever the investigation decides about the complete
            // result, which is how a holdout search can refuse a cabinet with 1.
            return FinishDorvak(result);
        }
    }
}

// Gives all portfolios to the first party of the set, the cabinet to which NextCabinet wraps back.
// With no parties the holders are null.
Cabinet Investigation::FirstLatticeCabinet() const
{
    Cabinet cabinet;
    Party* first = parties.empty() ? nullptr : *parties.begin();
    for (const auto& entry : portfolios)
        cabinet[entry.second] = first;
    return cabinet;
}

// Used for references, before a search starts. It reads the legislature's present lists, while the
// candidates inside a walk are checked against the lists taken at the search's start.
bool Investigation::IsExcluded(const Cabinet& cabinet) const
{
    return CabinetInSet(cabinet, legislature->excludedCabinets) ||
           cabinet.ContainsPartySet(legislature->excludedPartySets);
}

// The usual search for a reference that is a cabinet. The point built from it is a local whose
// address goes to FindDorvak, so it is gone once this returns.
int Investigation::FindCabinetDorvak(const Cabinet& reference, Dorvak* result)
{
    // The reference is not compared with itself.
    cabinetSet skip;
    skip.insert(reference);
    nPoint point(dimensions, reference);
    return FindDorvak(&point, &skip, result);
}

// Writes the report if there is a stream to write to, and counts the result as empty or non-empty
// in either case. False means that writing failed, and the callers then end their run.
bool Investigation::RecordDorvak(Dorvak& dorvak)
{
    if (!results)
        return true;
    // The recording of Results::Record, with this report writer.
    if (results->writeToFile && results->stream) {
        // Built whole, then written and flushed at once: the file holds every
        // report that was finished, and the editor reads them complete.
        std::ostringstream report;
        report << dorvak;
        results->Write(std::move(report).str());
    }
    if (!dorvak.empty())
        ++results->nonEmptyCount;
    else
        ++results->emptyCount;
    return !results->WriteFailed();
}

// Without a legislature or a document the call does nothing, so investigations can announce
// without checking. Callers often pass the address of a local point, which is valid only while the
// call lasts.
void Investigation::Notify(int code, const NotifyArg& arg) const
{
    if (legislature && legislature->Document())
        legislature->Document()->NotifyViews(code, arg);
}

// The full stop is part of the noun, since the summaries put it at the end of their sentence.
std::string Investigation::DorvakNoun(bool plural)
{
    if (InvestigationPreferences().GetBool("ContenderSetsOnly"))
        return plural ? "contender sets." : "contender set.";
    return plural ? "dorvaks." : "dorvak.";
}

bool Investigation::ShowSummary(const std::string& title, const std::string& text)
{
    InvResultsDialog dialog(title, text);
    return dialog.Execute();
}

// Shared by the two investigations that make just one search. At most one result has been
// recorded, so a nonzero empty count alone decides the wording.
bool Investigation::ReportSinglePoint() const
{
    if (!interactive || !results)
        return false;
    const std::string text =
        std::string("The point has ") + (results->emptyCount != 0 ? "an empty " : "a non-empty ") + DorvakNoun(false);
    return ShowSummary("Investigated a single lattice point.", text);
}

// ---- All_Investigation.cpp: The all-lattice-points investigation: one Dorvak per lattice cabinet, and its summary.

All_Investigation::All_Results::~All_Results() = default;

All_Investigation::All_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<All_Results>(legislature_);
}

All_Investigation::~All_Investigation()
{
    results.reset();
}

// Takes every lattice cabinet in turn as reference and walks the whole lattice again for each, so
// the work grows with the square of the lattice: 64 cabinets mean up to 64 searches of up to 63
// comparisons.
bool All_Investigation::Run()
{
    Cabinet working = FirstLatticeCabinet();
    do {
        // In a do-while loop, continue jumps to the condition, so an excluded cabinet still moves
        // on to the next one.
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        // The reference is not compared with itself.
        cabinetSet skip;
        skip.insert(working);
        Dorvak dorvak(working);
        int code = 0;
        {
            nPoint reference(dimensions, working);
            code = FindDorvak(&reference, &skip, &dorvak);
        }
        if (code != 0)
            return false;
        // Only interactive runs record, so after a silent run the counts stay as they were.
        if (interactive && !RecordDorvak(dorvak))
            return false;
    } while (NextCabinet(&working, working.begin(), &parties));
    return true;
}

bool All_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated  all " + std::to_string(results->emptyCount + results->nonEmptyCount) + " lattice points.";
    const std::string text = "Found " + std::to_string(results->emptyCount) + " empty, " +
                             std::to_string(results->nonEmptyCount) + " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

// Accepts whatever the walk found; together with ClassifyPoint returning 0, each preferred cabinet
// is kept and the search answers 0 unless it is interrupted.
int All_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int All_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

// ---- Ideal_Investigation.cpp: The ideal-points investigation: one Dorvak per active party's own cabinet, and its
// summary.

Ideal_Investigation::Ideal_Results::~Ideal_Results() = default;

Ideal_Investigation::Ideal_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<Ideal_Results>(legislature_);
}

Ideal_Investigation::~Ideal_Investigation()
{
    results.reset();
}

// One party holds all portfolios in each reference, so there are as many searches as parties that
// are not excluded, while each search still covers the whole lattice.
bool Ideal_Investigation::Run()
{
    for (Party* party : parties) {
        Cabinet working;
        for (const auto& entry : portfolios)
            working[entry.second] = party;
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        Dorvak dorvak(working);
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
    }
    return true;
}

bool Ideal_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated  all " + std::to_string(results->emptyCount + results->nonEmptyCount) + " ideal points.";
    const std::string text = "Found " + std::to_string(results->emptyCount) + " empty, " +
                             std::to_string(results->nonEmptyCount) + " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int Ideal_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int Ideal_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

// ---- SQ_Investigation.cpp: The status-quo investigation: the refusals, the one Dorvak with its announcements, and the
// summary.

SQ_Investigation::SQ_Results::~SQ_Results() = default;

// The status quo is kept as a pointer and read again in Run, so the caller's cabinet must outlive
// this object.
SQ_Investigation::SQ_Investigation(Cabinet* statusQuo_, Legislature* legislature_, bool showProgress_,
                                   bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_), statusQuo(statusQuo_)
{
    results = std::make_unique<SQ_Results>(legislature_);
}

SQ_Investigation::~SQ_Investigation()
{
    results.reset();
}

bool SQ_Investigation::Run()
{
    // The two exclusions are tested one by one, not through IsExcluded, so that the message can
    // say which of them applies.
    if (!statusQuo)
        return false;
    // Refused in every run, tracking included: the box comes at each recalculation.
    if (CabinetInSet(*statusQuo, legislature->excludedCabinets)) {
        ShowMessage("Cabinet " + CabinetText(*statusQuo) + " is in the exclusion list for this legislature.",
                    "Investigation aborted");
        return false;
    }
    if (statusQuo->ContainsPartySet(legislature->excludedPartySets)) {
        ShowMessage("Cabinet " + CabinetText(*statusQuo) +
                        " contains a Party combination which is excluded for this legislature.",
                    "Investigation aborted");
        return false;
    }
    if (progress)
        progress->ShowStatusQuo(*statusQuo);
    cabinetSet skip;
    skip.insert(*statusQuo);
    Dorvak dorvak(*statusQuo);
    // The start is announced before the search, in which FindDorvak announces the status quo and
    // ClassifyPoint then each preferred cabinet. Views thus hear start, reference and points in
    // that order.
    Notify(vnDvkStart);
    int code = 0;
    {
        nPoint reference(dimensions, *statusQuo);
        code = FindDorvak(&reference, &skip, &dorvak);
    }
    if (code != 0)
        return false;
    if (interactive && !RecordDorvak(dorvak))
        return false;
    return true;
}

bool SQ_Investigation::Report()
{
    return ReportSinglePoint();
}

int SQ_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

// Announces the cabinet while the walk is still running, and keeps it with verdict 0. The position
// is a local and ends with this method.
int SQ_Investigation::ClassifyPoint(DvkPoint* point)
{
    const nPoint position(dimensions, *point);
    Notify(vnDvkPoint, NotifyArg(&position));
    return 0;
}

// ---- OL_Investigation.cpp: The off-lattice-point investigation: the one Dorvak of a point, its announcements and the
// summary.

OL_Investigation::OL_Results::~OL_Results() = default;

OL_Investigation::OL_Investigation(nPoint* point_, Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_), point(point_)
{
    results = std::make_unique<OL_Results>(legislature_);
}

OL_Investigation::~OL_Investigation()
{
    results.reset();
}

// Searches from a free point, so it calls FindDorvak directly with an empty skip set instead of
// FindCabinetDorvak, which would need a cabinet as reference.
bool OL_Investigation::Run()
{
    if (!point)
        return false;
    // The point is no cabinet: nothing is skipped for it, and a cabinet at its
    // very place stays out only because no party strictly prefers it.
    cabinetSet none;
    DimDorvak dorvak(Cabinet(), legislature, point);
    Notify(vnDvkStart);
    if (FindDorvak(point, &none, &dorvak) != 0)
        return false;
    if (interactive && !RecordDorvak(dorvak))
        return false;
    return true;
}

bool OL_Investigation::Report()
{
    return ReportSinglePoint();
}

int OL_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int OL_Investigation::ClassifyPoint(DvkPoint* candidate)
{
    const nPoint position(dimensions, *candidate);
    Notify(vnDvkPoint, NotifyArg(&position));
    return 0;
}

// ---- DDM_Investigation.cpp: The DDM investigation: positions, pivots, the DDM map and cabinets, their searches and
// the summary.

DDM_Investigation::DDM_Results::~DDM_Results() = default;

void SortPartyPositions(std::vector<PtyPosPair>::iterator first, std::vector<PtyPosPair>::iterator last)
{
    // Stable, so that among parties at one position the heavier stays first,
    // and parties of equal seats keep the party set's order.
    std::stable_sort(first, last, [](const PtyPosPair& a, const PtyPosPair& b) { return a.position < b.position; });
}

DDM_Investigation::DDM_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    // A silent run counts its Dorvaks without writing them.
    results = std::make_unique<DDM_Results>(legislature_, interactive_);
}

DDM_Investigation::~DDM_Investigation()
{
    results.reset();
}

// Lists the parties from the lowest position to the highest. A party without a locus on the
// dimension is put at the default position and not left out, since PivotalParties needs its seats
// in the sums.
std::vector<PtyPosPair> DDM_Investigation::PositionsOn(const partySet& among, Dimension* dimension) const
{
    std::vector<PtyPosPair> positions;
    for (Party* party : among) {
        if (!party)
            continue;
        const Locus* locus = party->FindLocus(dimension);
        positions.push_back({party, locus ? locus->position : kDefaultPosition});
    }
    SortPartyPositions(positions.begin(), positions.end());
    return positions;
}

// Adds up seats from each end until the threshold is reached, and returns the two parties that
// reach it. With A, B, C in position order holding 40, 20, 40 and a threshold of 51, both sums
// pass it at B with 60, so B is the pivot from both sides. A null dimension or an empty list gives
// two null parties.
PartyPair DDM_Investigation::PivotalParties(Dimension* dimension)
{
    if (!dimension)
        return {nullptr, nullptr};
    const std::vector<PtyPosPair> list = PositionsOn(parties, dimension);
    if (list.empty())
        return {nullptr, nullptr};
    const std::int64_t threshold = legislature->WinningThreshold();

    std::int64_t left = 0;
    // These starting values remain only if all the seats together stay below the threshold. The
    // count from the left then ends at the last party and the one from the right at the first.
    Party* leftParty = list.back().party;
    for (const PtyPosPair& entry : list) {
        left += entry.party->seats;
        if (left >= threshold) {
            leftParty = entry.party;
            break;
        }
    }
    std::int64_t right = 0;
    Party* rightParty = list.front().party;
    for (auto entry = list.rbegin(); entry != list.rend(); ++entry) {
        right += entry->party->seats;
        if (right >= threshold) {
            rightParty = entry->party;
            break;
        }
    }

    // The pivots can differ in two ways. If both sums hit the threshold exactly, as with two
    // parties of 50 and a threshold of 50, they meet there. Otherwise they share a position: with
    // 30 below, B and C of 20 each at one place, 30 above and a threshold of 51, the left count
    // ends at C and the right one at B.
    if (leftParty != rightParty && interactive) {
        const char* middle = left == threshold && right == threshold ? "\" meet at the pivotal position on dimension \""
                                                                     : "\" share pivotal position on dimension \"";
        ShowMessage("Parties \"" + leftParty->Name() + "\" and \"" + rightParty->Name() + middle + dimension->Name() +
                        "\".",
                    "DDM Contention");
    }
    return {leftParty, rightParty};
}

// Finds the pivotal pair of each portfolio. One portfolio without an agreed pivot makes the whole
// answer an empty map, which callers read as no DDM at all, never as a partial one.
DDM_Investigation::DDMMap DDM_Investigation::FindDDM()
{
    DDMMap ddm;
    for (const auto& [name, portfolio] : portfolios) {
        if (!portfolio)
            continue;
        PartyPair remembered{nullptr, nullptr};
        for (const auto& entry : portfolio->jurisdiction) {
            const auto dimension = dimensions.find(entry.first);
            if (dimension == dimensions.end())
                continue;
            const PartyPair pair = PivotalParties(dimension->second);
            // Only the left pivots are compared; the right one is the last dimension's.
            if (remembered.first && remembered.first != pair.first) {
                remembered = {nullptr, nullptr};
                break;
            }
            remembered = pair;
        }
        // A portfolio none of whose dimensions exists has no pivotal party either.
        if (!remembered.first) {
            if (interactive)
                ShowMessage("No unique pivotal party in portfolio \"" + name + "\".", "DDM Not Found");
            return {};
        }
        ddm[portfolio] = remembered;
    }
    return ddm;
}

// Goes through the portfolios in map order and branches only where the two pivots differ, so 3
// portfolios of which 2 are split give 4 cabinets. The working cabinet is shared by the branches
// without being restored, which does no harm because each level sets its own portfolio again
// before going deeper.
void DDM_Investigation::EnumerateDDMCabinets(Cabinet& working, cabinetSet& out, DDMMap::const_iterator position,
                                             const DDMMap& ddm) const
{
    if (position == ddm.end()) {
        out.insert(working);
        return;
    }
    const auto [portfolio, pair] = *position;
    working[portfolio] = pair.first;
    EnumerateDDMCabinets(working, out, std::next(position), ddm);
    if (pair.second != pair.first) {
        working[portfolio] = pair.second;
        EnumerateDDMCabinets(working, out, std::next(position), ddm);
    }
}

void DDM_Investigation::ShowDDMPoint(const Cabinet& cabinet, bool dorvakEmpty)
{
    ++DDMResults().ddmCount;
    const nPoint point(dimensions, cabinet);
    Notify(dorvakEmpty ? vnDDMPointEmptyDorvak : vnDDMPoint, NotifyArg(&point));
}

// The start is announced before the pivots are sought, so views hear it even if no DDM exists and
// the run ends at once with false.
bool DDM_Investigation::Run()
{
    Notify(vnDDMStart);
    const DDMMap ddm = FindDDM();
    if (ddm.empty())
        return false;
    Cabinet working;
    for (const auto& [portfolio, pair] : ddm)
        working[portfolio] = pair.first;
    cabinetSet ddmCabinets;
    EnumerateDDMCabinets(working, ddmCabinets, ddm.begin(), ddm);
    // Newest first: the visiting order is the reverse of the enumeration's.
    for (const Cabinet& cabinet : ddmCabinets) {
        if (IsExcluded(cabinet))
            continue;
        if (progress)
            progress->ShowStatusQuo(cabinet);
        Dorvak dorvak(cabinet);
        if (FindCabinetDorvak(cabinet, &dorvak) != 0)
            return false;
        // The point is counted and announced before its report is recorded, so it is included even
        // when the recording then fails and ends the run.
        ShowDDMPoint(cabinet, dorvak.empty());
        // In every run: a silent one counts without writing.
        if (!RecordDorvak(dorvak))
            return false;
    }
    return true;
}

bool DDM_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const std::string title =
        "Investigated " + std::to_string(results->emptyCount + results->nonEmptyCount) + " lattice points.";
    const std::string text = "Found " + std::to_string(DDMResults().ddmCount) + " DDM configurations.\nOf these, " +
                             std::to_string(results->emptyCount) + " had empty and " +
                             std::to_string(results->nonEmptyCount) + " had non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int DDM_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int DDM_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

// ---- Strong_Investigation.cpp: The strong-party investigation: one search per party's own cabinet, the verdicts and
// the summary.

Strong_Investigation::Strong_Results::~Strong_Results() = default;

Strong_Investigation::Strong_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<Strong_Results>(legislature_);
}

Strong_Investigation::~Strong_Investigation()
{
    results.reset();
}

// A party is strong if it holds at least one portfolio in every cabinet preferred to the one it
// fills alone. ClassifyPoint checks this during the walk and reports failure by clearing
// testedParty, so the loop keeps the party in its own variable.
bool Strong_Investigation::Run()
{
    Notify(vnStrongStart);
    Cabinet working;
    for (Party* party : parties) {
        testedParty = party;
        // The working cabinet is reused from party to party, as this loop overwrites the holder of
        // each portfolio.
        for (const auto& entry : portfolios)
            working[entry.second] = party;
        if (IsExcluded(working))
            continue;
        if (progress)
            progress->ShowStatusQuo(working);
        Dorvak dorvak(working);
        // The search walks the whole lattice even once the party has failed.
        if (FindCabinetDorvak(working, &dorvak) != 0)
            return false;
        // A cleared testedParty means some preferred cabinet does without the party. Its result is
        // neither written nor counted, so the empty and non-empty counts are of strong parties
        // only.
        if (!testedParty)
            continue;
        if (interactive && !RecordDorvak(dorvak))
            return false;
        RecordStrong(party, dorvak.empty());
    }
    return true;
}

bool Strong_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const Strong_Results& counts = StrongResults();
    const std::string title = "Found " + std::to_string(counts.strongCount) + " strong parties.";
    std::string text;
    // With no strong party the text stays empty and the title alone gives the result.
    if (counts.strongCount > 0)
        text = "Of these " + std::to_string(counts.emptyCount) + " empty, " + std::to_string(counts.nonEmptyCount) +
               " non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

int Strong_Investigation::FinishDorvak(Dorvak*)
{
    return 0;
}

int Strong_Investigation::ClassifyPoint(DvkPoint* point)
{
    // One portfolio held by the tested party is enough to keep the cabinet. The first cabinet
    // without it clears testedParty, after which all later ones are dropped with verdict 1 until
    // Run sets the next party.
    for (const auto& entry : *point)
        if (testedParty && entry.second == testedParty)
            return 0;
    testedParty = nullptr;
    return 1;
}

// The counts and the lists are kept in silent runs too; only the message box depends on the
// interactive flag. A party whose result is empty goes into both lists.
void Strong_Investigation::RecordStrong(Party* party, bool emptyDorvak)
{
    Strong_Results& counts = StrongResults();
    ++counts.strongCount;
    counts.strongParties.push_back(party);
    if (emptyDorvak)
        counts.veryStrongParties.push_back(party);
    {
        const nPoint idealPoint(dimensions, party);
        // Views are told before the message box comes up, so they have the point before the user
        // is asked to answer.
        Notify(emptyDorvak ? vnStrongPointEmptyDorvak : vnStrongPoint, NotifyArg(&idealPoint));
    }
    if (interactive)
        ShowMessage("Party \"" + party->Name() + "\" is a strong party" +
                        (emptyDorvak ? " and has an empty " : " and has a non-empty ") + "dorvak.",
                    "Strong Search");
}

// ---- Holdout_Investigation.cpp: The holdout investigation: the inner DDM search, the walk over the qualifying
// cabinets, verdicts and lines.

namespace {

bool Supports(const DvkPoint& point, const Party* party)
{
    // By identity: the party set's find cannot tell parties of equal seats apart.
    return std::find(point.supporters.begin(), point.supporters.end(), party) != point.supporters.end();
}

} // namespace

// Either pivot of the portfolio will do. A portfolio missing from the map never qualifies, so an
// empty map rejects all cabinets.
bool SeatOnMedian::operator()(const Cabinet::value_type& entry, const DDM_Investigation::DDMMap& ddm) const
{
    const auto pair = ddm.find(entry.first);
    return pair != ddm.end() && (entry.second == pair->second.first || entry.second == pair->second.second);
}

Holdout_Investigation::Holdout_Results::~Holdout_Results() = default;

Holdout_Investigation::Holdout_Investigation(Legislature* legislature_, bool showProgress_, bool interactive_)
    : Investigation(legislature_, showProgress_, interactive_)
{
    results = std::make_unique<Holdout_Results>(legislature_);
}

Holdout_Investigation::~Holdout_Investigation()
{
    results.reset();
}

bool Holdout_Investigation::Run()
{
    // Only its set-up and its DDM search are used; being silent, it shows no box.
    DDM_Investigation inner(legislature, showProgress, false);
    // Being silent, this set-up does not open the inner results. The portfolios it collects come
    // from the same legislature, so the keys of its map match those of the cabinets walked here.
    if (!inner.Setup()) {
        ShowError("Failed to init DDM investigation");
        return false;
    }
    // Disagreeing dimensions leave the map empty, and then no cabinet qualifies.
    const DDM_Investigation::DDMMap ddm = inner.FindDDM();
    Cabinet cabinet = FirstLatticeCabinet();
    Notify(vnHoldoutStart);
    const SeatOnMedian seatOnMedian;
    do {
        if (IsExcluded(cabinet))
            continue;
        // At least one portfolio must be held by one of its pivots. The test costs little and
        // comes before the search, which walks the whole lattice.
        if (std::none_of(cabinet.begin(), cabinet.end(),
                         [&](const Cabinet::value_type& entry) { return seatOnMedian(entry, ddm); }))
            continue;
        if (progress)
            progress->ShowStatusQuo(cabinet);
        Dorvak dorvak(cabinet);
        const int code = FindCabinetDorvak(cabinet, &dorvak);
        // Code 1 is only the verdict that this cabinet is no holdout point, so the walk goes on
        // without recording it. Any other nonzero code means the search was stopped and ends the
        // run.
        if (code == 1)
            continue;
        if (code != 0)
            return false;
        if (interactive && !RecordDorvak(dorvak))
            return false;
        if (!RecordHoldout(cabinet))
            return false;
    } while (NextCabinet(&cabinet, cabinet.begin(), &parties));
    return true;
}

bool Holdout_Investigation::Report()
{
    if (!interactive || !results)
        return false;
    const Holdout_Results& counts = HoldoutResults();
    const std::string title = "Found " + std::to_string(counts.holdoutCount) + " holdout points.";
    std::string text;
    if (counts.holdoutCount > 0)
        text = "Of these " + std::to_string(counts.emptyCount) + " have empty, " +
               std::to_string(counts.nonEmptyCount) + " have non-empty " + DorvakNoun(true);
    return ShowSummary(title, text);
}

// Decides on the cabinet once its result is complete: 0 if it is a holdout point, 1 if not. If
// nothing is preferred to it, the first loop finds no objection and every party passes
// IsHoldoutParty, so the cabinet counts as a holdout point for all of them.
int Holdout_Investigation::FinishDorvak(Dorvak* dorvak)
{
    // The set belongs to the cabinet being judged, and RecordHoldout reads it right after the
    // search. Without clearing, parties of an earlier cabinet would be credited with this one.
    holdoutParties.clear();
    // A party of the cabinet that prefers one of the preferred cabinets would leave it.
    for (const auto& entry : dorvak->reference)
        for (const DvkPoint& point : *dorvak)
            if (Supports(point, entry.second))
                return 1;
    for (Party* party : parties)
        if (party && IsHoldoutParty(*dorvak, party))
            holdoutParties.insert(party);
    return holdoutParties.empty() ? 1 : 0;
}

int Holdout_Investigation::ClassifyPoint(DvkPoint*)
{
    return 0;
}

// The party must withhold from every preferred cabinet; a single one that does not need it, or
// that it supports, is enough to fail. An empty result passes at once.
bool Holdout_Investigation::IsHoldoutParty(const Dorvak& dorvak, Party* party) const
{
    return std::all_of(dorvak.begin(), dorvak.end(), [&](const DvkPoint& point) { return Withholds(point, party); });
}

bool Holdout_Investigation::Withholds(const DvkPoint& point, Party* party) const
{
    if (!party)
        return false;
    const bool holds = std::any_of(point.begin(), point.end(),
                                   [party](const Cabinet::value_type& entry) { return entry.second == party; });
    // The cabinet needs the party for a portfolio, yet the party does not prefer it. With
    // contender sets only, all holders in a kept cabinet are supporters, so this is then never
    // true and only cabinets with an empty result can be holdout points.
    return holds && !Supports(point, party);
}

// Counts and announces in any run, but writes lines only if interactive and a stream is open. Run
// has already recorded the report, so the lines follow it in the file. False means the write
// failed and ends the run.
bool Holdout_Investigation::RecordHoldout(const Cabinet& cabinet)
{
    Holdout_Results& counts = HoldoutResults();
    ++counts.holdoutCount;
    {
        const nPoint point(dimensions, cabinet);
        Notify(vnHoldoutPoint, NotifyArg(&point));
    }
    counts.holdoutParties.insert(holdoutParties.begin(), holdoutParties.end());
    if (!interactive || !counts.stream)
        return true;
    std::string lines;
    for (const Party* party : holdoutParties)
        lines += CabinetText(cabinet) + " is a holdout position for " + party->Name() + "\r\n";
    return counts.Write(lines);
}

} // namespace oracle
