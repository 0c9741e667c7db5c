// The data-file reader: the line loop, the master mark and the records of the current form.
#include <cmath>
#include <set>
#include <string_view>

#include "common/LineReader.h"
#include "common/Messages.h"
#include "common/Numbers.h"
#include "common/TextFields.h"
#include "document/DorvakDoc.h"
#include "document/RecordMessages.h"
#include "model/Legislature.h"

namespace {

// An empty text gives an empty list, so callers check the count before they index. The whole list
// is built at once, which suits records of a few fields; ReadPortfolio and ReadParty use a
// FieldCursor instead.
std::vector<std::string> Fields(const std::string& text, char separator = '\t')
{
    std::vector<std::string> fields;
    SplitFields(text, fields, separator);
    return fields;
}

} // namespace

// Read asks this to find where a skipped block ends. A keyword that opens a legislature but is
// missing here would be skipped along with the refused block before it.
bool DorvakDoc::StartsLegislature(std::string_view keyword)
{
    return keyword == "Legislature" || keyword == "Master Legislature" || keyword == "H";
}

bool DorvakDoc::Read(std::istream& in)
{
    // Whatever an earlier read left must not receive this file's records.
    currentLegislature = nullptr;
    masterPending = false;
    // A file that ended inside a refused block leaves this set, and the next file's first records
    // would then be skipped.
    skippingBlock = false;
    LineReader reader(in);
    std::string line;
    while (reader.Next(line)) {
        // Only lines with a tab are records. Blank lines and comments such as "* Simulation
        // equations:" have none and are passed over without a message.
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        // This views the line's own buffer, so it must not be used once the keyword has been
        // erased from the line below.
        const std::string_view keyword(line.data(), tab);
        // However many of its fields are bad, one line shows at most ten boxes and a count.
        RecordMessages messages(reader.LineNumber());
        // The lookup comes before the skipping test, so an unknown keyword is reported even inside
        // a refused block.
        const ReaderOperation operation = OperationFor(keyword);
        if (!operation) {
            ShowError("Unrecognized keyword " + QuotedForBox(std::string(keyword)) + " in input file");
            continue;
        }
        // Without this, the records of a refused legislature would go to whichever one is still
        // current, often the one read before it.
        if (skippingBlock && !StartsLegislature(keyword))
            continue;
        // The operations find the line's boxes here, and nothing after the line does.
        lineMessages = &messages;
        // The pointer is cleared at the end of each pass, even when an operation throws. The scope
        // is declared after the messages and so destroyed first, which means the pointer never
        // outlives what it points to.
        struct Scope {
            RecordMessages*& current;
            ~Scope() { current = nullptr; }
        } scope{lineMessages};
        // The fields are the line after its keyword, cut in place rather than copied.
        line.erase(0, tab + 1);
        (this->*operation)(line);
    }
    // The mark is normally set when the next legislature starts. The last one in the file has no
    // successor, so it is settled here.
    SettlePendingMaster();
    masterPending = false;
    Party::colourIndex = 8;
    return true;
}

// Outside a record there is no line to fill, so the answer is false and boxes are shown as usual.
bool DorvakDoc::LineFull() const
{
    return lineMessages && lineMessages->Full();
}

void DorvakDoc::CountMessage()
{
    if (lineMessages)
        lineMessages->Count();
}

// The master mark is held back until the legislature's records are in, because ReadThreshold and
// ReadParty ask RefuseIfMaster before they store values. Marked at its first line, a master would
// meet that test during its own load.
void DorvakDoc::SettlePendingMaster()
{
    if (!masterPending || !currentLegislature)
        return;
    if (!currentLegislature->IsMaster())
        currentLegislature->SetModified(true);
    currentLegislature->SetMaster(true);
    masterPending = false;
}

// Returns true when the name is refused, and from then on Read drops records until the next
// legislature line. StartLegislature lifts the skipping again.
bool DorvakDoc::RefuseDuplicateLegislature(const std::string& name)
{
    if (!legislatures.count(name))
        return false;
    ShowError("Legislature " + QuotedForBox(name) + " appears twice in input file - the second is skipped.");
    skippingBlock = true;
    return true;
}

// Always returns false, so that a reader can hand the answer straight back as its own. The current
// legislature is dereferenced, so callers must have checked it first.
bool DorvakDoc::RefuseDuplicateMember(const char* kind, const std::string& name)
{
    ShowError(std::string(kind) + " " + QuotedForBox(name) + " appears twice in legislature " +
              QuotedForBox(currentLegislature->Name()) + " - the second is skipped.");
    return false;
}

// The outcome accepted is kept apart from the return value: it says that the legislature was added
// and is current, while the return value may also be false because NotifyViews answered so.
// ReadMasterLegislature needs the first, not the second.
bool DorvakDoc::StartLegislature(const std::string& fieldText, bool& accepted)
{
    accepted = false;
    skippingBlock = false;
    // This must run before the current legislature changes, or a pending mark would land on the
    // new one instead of the one it was read for.
    SettlePendingMaster();
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.size() < 2) {
        ShowError("Short Legislature data line " + QuotedForBox(fieldText));
        return false;
    }
    if (RefuseDuplicateLegislature(fields[0]))
        return false;
    auto* legislature = new Legislature(fields[0], this);
    // The seats are compared with what the constructor set, so a legislature is marked modified
    // only when the file really changes them.
    const std::int32_t seats = ScanLong(fields[1]);
    if (seats != legislature->totalSeats) {
        legislature->totalSeats = seats;
        legislature->SetModified(true);
    }
    // A legislature that is not added goes to Keep and does not become current.
    if (!AddLegislature(legislature, false)) {
        Keep(legislature);
        return false;
    }
    accepted = true;
    currentLegislature = legislature;
    return NotifyViews(vnLegislatureAdded, legislature);
}

bool DorvakDoc::ReadLegislature(const std::string& fieldText)
{
    bool accepted = false;
    return StartLegislature(fieldText, accepted);
}

bool DorvakDoc::ReadMasterLegislature(const std::string& fieldText)
{
    SettlePendingMaster();
    // StartLegislature settles pending marks itself. With no current legislature that call does
    // nothing, so the mark set on the next line survives until this legislature's records have
    // been read.
    currentLegislature = nullptr;
    masterPending = true;
    bool accepted = false;
    const bool answer = StartLegislature(fieldText, accepted);
    // A mark left pending after a refusal would fall on the next legislature accepted, even one
    // with the plain keyword.
    if (!accepted)
        masterPending = false;
    return answer;
}

bool DorvakDoc::ReadMetric(const std::string& fieldText)
{
    if (!currentLegislature)
        return false;
    currentLegislature->metric = ScanLong(fieldText);
    return true;
}

bool DorvakDoc::ReadLimits(const std::string& fieldText)
{
    if (!currentLegislature)
        return false;
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.size() < 2) {
        ShowError("Short Limits data line " + QuotedForBox(fieldText));
        return false;
    }
    if (BeyondDoubleRange(fields[0]) || BeyondDoubleRange(fields[1])) {
        ShowError("Invalid Limits data line " + QuotedForBox(fieldText) + " - a number is out of range.");
        return false;
    }
    // The test below is written as a negation so that NaN is refused too, since no comparison with
    // it is true. Equal limits such as 5 and 5 also fail.
    const double low = ScanDouble(fields[0]);
    const double high = ScanDouble(fields[1]);
    // An empty or reversed range would make every position meaningless.
    if (!(high > low)) {
        ShowError("Invalid Limits data line " + QuotedForBox(fieldText) + " - Max must be greater than Min.");
        return false;
    }
    // Every position is converted over the width, which must be a number too.
    if (!std::isfinite(high - low)) {
        // Two finite limits can still have an infinite width: -1.7e308 and 1.7e308 each fit a
        // double, but their difference does not.
        ShowError("Invalid Limits data line " + QuotedForBox(fieldText) + " - the range is too wide.");
        return false;
    }
    // Both limits are stored only after every check has passed, so a refused line leaves the
    // earlier range whole.
    currentLegislature->SetRangeMin(low);
    currentLegislature->SetRangeMax(high);
    return true;
}

bool DorvakDoc::ReadThreshold(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot set threshold parameters: Legislature not defined");
        return false;
    }
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.size() < 2) {
        ShowError("Short threshold coefficient data line " + QuotedForBox(fieldText));
        return false;
    }
    // The constant is whole and read by the integer rule, which cannot overflow.
    if (BeyondDoubleRange(fields[0])) {
        ShowError("Invalid threshold coefficient data line " + QuotedForBox(fieldText) +
                  " - a number is out of range.");
        return false;
    }
    const double factor = ScanDouble(fields[0]);
    const std::int32_t constant = ScanLong(fields[1]);
    // The factor and the constant are each stored behind their own RefuseIfMaster test. A refusal
    // does not change the answer, which is true once the line itself has been understood.
    if (!RefuseIfMaster(*currentLegislature)) {
        currentLegislature->thresholdFactor = factor;
        currentLegislature->SetModified(true);
    }
    if (!RefuseIfMaster(*currentLegislature)) {
        currentLegislature->thresholdConstant = constant;
        currentLegislature->SetModified(true);
    }
    return true;
}

bool DorvakDoc::ReadDimension(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot add Dimension: Legislature not defined");
        return false;
    }
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.empty()) {
        ShowError("Short Dimension data line " + QuotedForBox(fieldText));
        return false;
    }
    // Looked up before anything is allocated, so a repeated name leaves no object to hand over.
    if (currentLegislature->dimensions.count(fields[0]))
        return RefuseDuplicateMember("Dimension", fields[0]);
    auto* dimension = new Dimension(fields[0], this, currentLegislature);
    if (currentLegislature->AddDimension(dimension, true))
        return true;
    // The legislature did not take the dimension, so it is given to Keep rather than dropped.
    currentLegislature->Keep(dimension);
    return false;
}

bool DorvakDoc::ReadPortfolio(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot add Portfolio: Legislature not defined");
        return false;
    }
    // The dimensions are read one at a time: a record may name millions.
    FieldCursor fields(fieldText, '\t');
    std::string portfolioName;
    if (!fields.Next(portfolioName)) {
        ShowError("Short Portfolio data line " + QuotedForBox(fieldText));
        return false;
    }
    // A second portfolio of the name would take the first one's dimensions away.
    if (currentLegislature->portfolios.count(portfolioName))
        return RefuseDuplicateMember("Portfolio", portfolioName);
    auto* portfolio = new Portfolio(portfolioName, this, currentLegislature);
    std::string name;
    while (fields.Next(name)) {
        const bool known = currentLegislature->dimensions.count(name) != 0;
        // Once the line is full, nothing more is added or shown, but the loop runs on to the end
        // so that the final count covers the whole record.
        if (LineFull()) {
            // Only what the record itself shows is counted: a dimension it names
            // twice costs the portfolio's box and ours.
            if (!known)
                CountMessage();
            else if (portfolio->jurisdiction.count(name)) {
                CountMessage();
                CountMessage();
            }
            continue;
        }
        // The text is built only when a failure is shown, so the good names of a long record cost
        // no string work.
        const auto failed = [&] {
            return "Failed to add dimension " + QuotedForBox(name) + " to portfolio " + QuotedForBox(portfolioName);
        };
        if (!known) {
            ShowError(failed() + " - no such dimension.");
            continue;
        }
        auto* entry = new PtfDimension(name, this, portfolio);
        if (!portfolio->AddDimension(entry, true)) {
            ShowError(failed() + " - dimension already in use.");
            portfolio->Keep(entry);
        }
    }
    if (currentLegislature->AddPortfolio(portfolio, true))
        return true;
    currentLegislature->Keep(portfolio);
    return false;
}

bool DorvakDoc::ReadParty(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot add Party: Legislature not defined");
        return false;
    }
    // The loci are read one at a time: a record may hold millions.
    FieldCursor fields(fieldText, '\t');
    std::string partyName;
    std::string seats;
    // Both the name and the seats must be present; a party without loci is complete with these
    // two.
    if (!fields.Next(partyName) || !fields.Next(seats)) {
        ShowError("Short Party data line " + QuotedForBox(fieldText));
        return false;
    }
    if (currentLegislature->parties.count(partyName))
        return RefuseDuplicateMember("Party", partyName);
    auto* party = new Party(partyName, this, currentLegislature);
    if (!RefuseIfMaster(*party)) {
        party->seats = ScanLong(seats);
        party->SetModified(true);
    }
    // The loci taken so far are the party's own; those that would have been
    // taken had the line not been full are noted here, so that a repeated one
    // is told apart either way.
    std::set<const Dimension*> named;
    std::string field;
    std::string name;
    while (fields.Next(field)) {
        // A field such as Left(2.5,60) gives the name Left, position 2.5 and salience 60. The
        // first field that lacks a mark ends the loci, and the party is still added with those
        // already entered.
        double position = 0, salience = 0;
        bool beyondRange = false;
        if (!ParseNamedPair(field, name, position, salience, &beyondRange))
            break;
        const auto dimension = currentLegislature->dimensions.find(name);
        // A name mapped to a null dimension counts as unknown, so the code below never works with
        // a null pointer.
        const bool known = dimension != currentLegislature->dimensions.end() && dimension->second;
        const bool repeated =
            known && (party->loci.count(dimension->second) != 0 || named.count(dimension->second) != 0);
        // Each bad locus counts once, however many things are wrong with it, because each check
        // further down shows one box and moves on.
        if (LineFull()) {
            if (!known || repeated || beyondRange)
                CountMessage();
            else
                named.insert(dimension->second);
            continue;
        }
        if (!known) {
            ShowError("Locus " + QuotedForBox(field) + " invalid - unknown dimension " + QuotedForBox(name));
            continue;
        }
        // A second locus would replace the first, which the party keeps alive all the same.
        if (repeated) {
            ShowError("Dimension " + QuotedForBox(name) + " appears twice in party " + QuotedForBox(partyName) +
                      " - the second locus is skipped.");
            continue;
        }
        if (beyondRange) {
            ShowError("Locus " + QuotedForBox(field) + " invalid - a number is out of range.");
            continue;
        }
        party->EnterLocus(new Locus(dimension->second, position, salience, this, party));
    }
    if (currentLegislature->AddParty(party, true))
        return true;
    currentLegislature->Keep(party);
    return false;
}
