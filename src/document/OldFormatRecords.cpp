// The reader of the older record forms "H", "D", "J" and "P", which are read but never written.
#include <cmath>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "common/TextFields.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"

namespace {

// The fields of rest, or none with the short-record box when there are fewer than minimum.
bool SplitRecord(const std::string& rest, std::size_t minimum, const char* kind, std::vector<std::string>& fields)
{
    SplitFields(rest, fields, '\t');
    // Callers index fields below minimum and take the name from fields.back(), so they may go on
    // only after true.
    if (fields.size() >= minimum)
        return true;
    ShowError(std::string("Short ") + kind + " data line " + QuotedForBox(rest));
    return false;
}

} // namespace

void DorvakDoc::WarnOldFormat()
{
    // With the preference off the flag stays unset, so the preference is looked up again at each
    // old record; once the box has been shown, the flag silences the rest for this document.
    if (oldFormatWarned || !(*prefMap::Instance())["Program"].GetBool("WarnIfPreV5"))
        return;
    ShowWarning("This data file is in an old format.  If you modify and save it, it will be saved in the new "
                "format and may not be readable to older versions of Dorvak.");
    oldFormatWarned = true;
}

bool DorvakDoc::ReadOldLegislature(const std::string& rest)
{
    // A new legislature record ends the passing over of records that an earlier refused one began,
    // whatever becomes of this one.
    skippingBlock = false;
    WarnOldFormat();
    SettlePendingMaster();
    std::vector<std::string> fields;
    if (!SplitRecord(rest, 3, "Legislature", fields))
        return false;
    // The name is the last field, after the seats and the quota, so extra fields between them do
    // no harm.
    const std::string& name = fields.back();
    if (RefuseDuplicateLegislature(name))
        return false;
    auto* legislature = new Legislature(name, this);
    legislature->totalSeats = ScanLong(fields[0]);
    // The old form gives the quota in seats.
    legislature->thresholdFactor = 0.0;
    // With the factor at zero the constant alone carries the quota: fields 120, 61 and a name give
    // 120 seats and a threshold constant of 61.
    legislature->thresholdConstant = ScanLong(fields[1]);
    // Joins without an announcement, because the one at the end supplies this method's result.
    if (!AddLegislature(legislature, false)) {
        // A legislature that did not join still needs an owner, so the document keeps it.
        Keep(legislature);
        return false;
    }
    currentLegislature = legislature;
    return NotifyViews(vnLegislatureAdded, legislature);
}

bool DorvakDoc::ReadOldDimension(const std::string& rest)
{
    if (!currentLegislature) {
        ShowError("Cannot add Dimension: Legislature not defined");
        return false;
    }
    WarnOldFormat();
    std::vector<std::string> fields;
    if (!SplitRecord(rest, 2, "Dimension", fields))
        return false;
    // The later records count dimensions by their place here, refused ones too.
    oldDimensionNames.push_back(fields[1]);
    // Tested before the object is made, so a duplicate leaves nothing behind to be kept.
    if (currentLegislature->dimensions.count(fields[1]))
        return RefuseDuplicateMember("Dimension", fields[1]);
    auto* dimension = new Dimension(fields[1], this, currentLegislature);
    if (currentLegislature->AddDimension(dimension, true))
        return true;
    // Ownership of a refused dimension goes to the legislature rather than being dropped.
    currentLegislature->Keep(dimension);
    return false;
}

// Field 1 claims a number of dimension indices, the indices follow, and the name comes last. With
// fields x, 2, 1, 3, Finance the portfolio gets the first and third names in oldDimensionNames. A
// bad index costs only itself; the portfolio is still added.
bool DorvakDoc::ReadOldPortfolio(const std::string& rest)
{
    if (!currentLegislature) {
        ShowError("Cannot add Portfolio: Legislature not defined");
        return false;
    }
    WarnOldFormat();
    std::vector<std::string> fields;
    if (!SplitRecord(rest, 3, "Portfolio", fields))
        return false;
    const std::int64_t count = ScanLong(fields[1]);
    const std::string& name = fields.back();
    if (currentLegislature->portfolios.count(name))
        return RefuseDuplicateMember("Portfolio", name);
    auto* portfolio = new Portfolio(name, this, currentLegislature);
    // Index i stands in field i + 2; the name, last, may be read as one, and
    // nothing past it is.
    for (std::int64_t i = 1; i <= count && static_cast<std::size_t>(i + 1) < fields.size(); ++i) {
        const std::int32_t k = ScanLong(fields[static_cast<std::size_t>(i + 1)]);
        // Indices count from 1. Zero has to be ruled out explicitly, as it would pass the size
        // test and then point before the first name.
        const bool known = k >= 1 && static_cast<std::size_t>(k) <= oldDimensionNames.size();
        // Once the line is full nothing more is entered; the entry is only checked. An unknown
        // index counts as one message, a dimension the portfolio already has as two.
        if (LineFull()) {
            if (!known)
                CountMessage();
            else if (portfolio->jurisdiction.count(oldDimensionNames[static_cast<std::size_t>(k - 1)])) {
                CountMessage();
                CountMessage();
            }
            continue;
        }
        if (!known) {
            ShowError("Cannot add dimension with index " + std::to_string(k) + " to portfolio " + QuotedForBox(name) +
                      " - only " + std::to_string(oldDimensionNames.size()) + " dimensions defined.");
            continue;
        }
        const std::string& dimensionName = oldDimensionNames[static_cast<std::size_t>(k - 1)];
        auto* entry = new PtfDimension(dimensionName, this, portfolio);
        if (!portfolio->AddDimension(entry, true)) {
            ShowError("Failed to add dimension " + QuotedForBox(dimensionName) + " to portfolio " + QuotedForBox(name) +
                      " - dimension already in use.");
            // The refused entry was made for this portfolio, so the portfolio takes it over and
            // the loop goes on.
            portfolio->Keep(entry);
        }
    }
    // The portfolio joins only now, with its dimensions already entered.
    if (currentLegislature->AddPortfolio(portfolio, true))
        return true;
    currentLegislature->Keep(portfolio);
    return false;
}

// Fields 1 and 2 hold the seats and the claimed number of pairs, then come position and salience
// by turns, and the name is last. Pair i belongs to the dimension at place i in oldDimensionNames.
// Faulty pairs are passed over and the party still joins with the others.
bool DorvakDoc::ReadOldParty(const std::string& rest)
{
    if (!currentLegislature) {
        ShowError("Cannot add Party: Legislature not defined");
        return false;
    }
    WarnOldFormat();
    std::vector<std::string> fields;
    if (!SplitRecord(rest, 4, "Party", fields))
        return false;
    const std::int32_t seats = ScanLong(fields[1]);
    const std::int64_t count = ScanLong(fields[2]);
    const std::string& name = fields.back();
    if (currentLegislature->parties.count(name))
        return RefuseDuplicateMember("Party", name);
    auto* party = new Party(name, this, currentLegislature);
    party->seats = seats;
    const double low = currentLegislature->rangeMin;
    const double high = currentLegislature->rangeMax;
    // Pair i stands in fields 2i + 4 and 2i + 5 (counted from 1). Only pairs whose
    // position field is present are looked at, however many the record claims.
    for (std::int64_t i = 0; i < count && static_cast<std::size_t>(2 * i + 3) < fields.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        // A pair beyond the known names gets end() and so falls into the same unknown case as a
        // name the legislature lacks.
        const auto dimension = index < oldDimensionNames.size()
                                   ? currentLegislature->dimensions.find(oldDimensionNames[index])
                                   : currentLegislature->dimensions.end();
        const bool known = dimension != currentLegislature->dimensions.end() && dimension->second;
        const auto salienceField = static_cast<std::size_t>(2 * i + 4);
        const bool complete = salienceField < fields.size();
        // Testing complete first keeps both field accesses inside the vector.
        const bool beyondRange =
            complete && (BeyondDoubleRange(fields[salienceField - 1]) || BeyondDoubleRange(fields[salienceField]));
        if (LineFull()) {
            if (!known || beyondRange)
                CountMessage();
            continue;
        }
        if (!known) {
            ShowError("Locus " + std::to_string(i) + " invalid - unknown dimension index.");
            continue;
        }
        // A pair without its salience field is passed over without a message, which is why the
        // counting branch above does not count it either.
        if (!complete)
            continue;
        const double position = ScanDouble(fields[salienceField - 1]);
        const double salience = ScanDouble(fields[salienceField]);
        // A range with equal ends has no fractions; its one point is its middle.
        const double width = high - low;
        // Values are stored as fractions of the legislature's range. With a range from -10 to 10,
        // position 5 becomes 15 / 20 = 0.75 and salience -5 becomes 5 / 20 = 0.25.
        const double positionFraction = width != 0 ? (position - low) / width : kDefaultPosition;
        const double salienceFraction = width != 0 ? (salience - low) / width : kDefaultSalience;
        // Numbers that each fit a double can still overflow when a large one is divided by a tiny
        // width, so the fractions are tested as well as the text.
        if (beyondRange || !std::isfinite(positionFraction) || !std::isfinite(salienceFraction)) {
            ShowError("Locus " + std::to_string(i) + " invalid - a number is out of range.");
            continue;
        }
        // A later pair for the same dimension (two "D" records of one name) wins;
        // it changes the locus it finds rather than leaving one more behind.
        if (Locus* earlier = party->FindLocus(dimension->second)) {
            earlier->position = positionFraction;
            earlier->salience = salienceFraction;
            continue;
        }
        party->EnterLocus(new Locus(dimension->second, positionFraction, salienceFraction, this, party));
    }
    if (currentLegislature->AddParty(party, true))
        return true;
    // As with the other records, a refused party passes to the legislature, loci included.
    currentLegislature->Keep(party);
    return false;
}
