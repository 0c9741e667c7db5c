// The data-file reader: the line loop, the master mark and the records of the current form.
#include <cmath>

#include "common/LineReader.h"
#include "common/Messages.h"
#include "common/Numbers.h"
#include "common/TextFields.h"
#include "document/DorvakDoc.h"
#include "document/RecordMessages.h"
#include "model/Legislature.h"

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::vector<std::string> Fields(const std::string& text, char separator = '\t')
{
    std::vector<std::string> fields;
    SplitFields(text, fields, separator);
    return fields;
}

} // namespace

bool DorvakDoc::StartsLegislature(const std::string& keyword)
{
    return keyword == "Legislature" || keyword == "Master Legislature" || keyword == "H";
}

bool DorvakDoc::Read(std::istream& in)
{
    // Whatever an earlier read left must not receive this file's records.
    currentLegislature = nullptr;
    masterPending = false;
    skippingBlock = false;
    LineReader reader(in);
    std::string line;
    while (reader.Next(line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string keyword = line.substr(0, tab);
        // However many of its fields are bad, one line gives at most one box.
        RecordMessages messages;
        const auto entry = keywordTable.find(keyword);
        if (entry == keywordTable.end()) {
            ShowError("Unrecognized keyword " + Quoted(keyword) + " in input file");
            continue;
        }
        if (skippingBlock && !StartsLegislature(keyword))
            continue;
        (this->*entry->second)(line.substr(tab + 1));
    }
    SettlePendingMaster();
    masterPending = false;
    Party::colourIndex = 8;
    return true;
}

void DorvakDoc::SettlePendingMaster()
{
    if (!masterPending || !currentLegislature)
        return;
    if (!currentLegislature->IsMaster())
        currentLegislature->SetModified(true);
    currentLegislature->SetMaster(true);
    masterPending = false;
}

bool DorvakDoc::RefuseDuplicateLegislature(const std::string& name)
{
    if (!legislatures.count(name))
        return false;
    ShowError("Legislature " + Quoted(name) + " appears twice in input file - the second is skipped.");
    skippingBlock = true;
    return true;
}

bool DorvakDoc::RefuseDuplicateMember(const char* kind, const std::string& name)
{
    ShowError(std::string(kind) + " " + Quoted(name) + " appears twice in legislature " +
              Quoted(currentLegislature->Name()) + " - the second is skipped.");
    return false;
}

bool DorvakDoc::StartLegislature(const std::string& fieldText, bool& accepted)
{
    accepted = false;
    skippingBlock = false;
    SettlePendingMaster();
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.size() < 2) {
        ShowError("Short Legislature data line " + Quoted(fieldText));
        return false;
    }
    if (RefuseDuplicateLegislature(fields[0]))
        return false;
    auto* legislature = new Legislature(fields[0], this);
    const std::int32_t seats = ScanLong(fields[1]);
    if (seats != legislature->totalSeats) {
        legislature->totalSeats = seats;
        legislature->SetModified(true);
    }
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
    currentLegislature = nullptr;
    masterPending = true;
    bool accepted = false;
    const bool answer = StartLegislature(fieldText, accepted);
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
        ShowError("Short Limits data line " + Quoted(fieldText));
        return false;
    }
    const double low = ScanDouble(fields[0]);
    const double high = ScanDouble(fields[1]);
    // An empty or reversed range would make every position meaningless.
    if (!(high > low)) {
        ShowError("Invalid Limits data line " + Quoted(fieldText) + " - Max must be greater than Min.");
        return false;
    }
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
        ShowError("Short threshold coefficient data line " + Quoted(fieldText));
        return false;
    }
    const double factor = ScanDouble(fields[0]);
    const std::int32_t constant = ScanLong(fields[1]);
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
        ShowError("Short Dimension data line " + Quoted(fieldText));
        return false;
    }
    if (currentLegislature->dimensions.count(fields[0]))
        return RefuseDuplicateMember("Dimension", fields[0]);
    auto* dimension = new Dimension(fields[0], this, currentLegislature);
    if (currentLegislature->AddDimension(dimension, true))
        return true;
    currentLegislature->Keep(dimension);
    return false;
}

bool DorvakDoc::ReadPortfolio(const std::string& fieldText)
{
    if (!currentLegislature) {
        ShowError("Cannot add Portfolio: Legislature not defined");
        return false;
    }
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.empty()) {
        ShowError("Short Portfolio data line " + Quoted(fieldText));
        return false;
    }
    // A second portfolio of the name would take the first one's dimensions away.
    if (currentLegislature->portfolios.count(fields[0]))
        return RefuseDuplicateMember("Portfolio", fields[0]);
    auto* portfolio = new Portfolio(fields[0], this, currentLegislature);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string& name = fields[i];
        const std::string failed = "Failed to add dimension " + Quoted(name) + " to portfolio " + Quoted(fields[0]);
        if (!currentLegislature->dimensions.count(name)) {
            ShowError(failed + " - no such dimension.");
            continue;
        }
        auto* entry = new PtfDimension(name, this, portfolio);
        if (!portfolio->AddDimension(entry, true)) {
            ShowError(failed + " - dimension already in use.");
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
    const std::vector<std::string> fields = Fields(fieldText);
    if (fields.size() < 2) {
        ShowError("Short Party data line " + Quoted(fieldText));
        return false;
    }
    if (currentLegislature->parties.count(fields[0]))
        return RefuseDuplicateMember("Party", fields[0]);
    auto* party = new Party(fields[0], this, currentLegislature);
    if (!RefuseIfMaster(*party)) {
        party->seats = ScanLong(fields[1]);
        party->SetModified(true);
    }
    for (std::size_t i = 2; i < fields.size(); ++i) {
        std::string name;
        double position = 0, salience = 0;
        if (!ParseNamedPair(fields[i], name, position, salience))
            break;
        const auto dimension = currentLegislature->dimensions.find(name);
        if (dimension == currentLegislature->dimensions.end() || !dimension->second) {
            ShowError("Locus " + Quoted(fields[i]) + " invalid - unknown dimension " + Quoted(name));
            continue;
        }
        party->EnterLocus(new Locus(dimension->second, position, salience, this, party));
    }
    if (currentLegislature->AddParty(party, true))
        return true;
    currentLegislature->Keep(party);
    return false;
}
