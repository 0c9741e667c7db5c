// A plain-text account of a document's model.
#include "document/DocumentDump.h"

#include <sstream>

#include "common/Numbers.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"

namespace {

// Turns a document's model into lines of text, so that tests can compare two models as strings,
// and finds the place where two texts part. DumpDocument joins the blocks that DumpLegislature
// makes, settings first, then members, exclusions and equations in the order of their containers.
// Real numbers pass through G, so a difference too small for its digits does not show.
// FirstDifference does not depend on the dumps and also serves for saved files and logs.
std::string G(double value)
{
    return FormatG(value);
}

std::string ColourText(const Colour& c)
{
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

// Shows TABs and carriage returns, which a difference is often about.
std::string Visible(const std::string& line)
{
    std::string text;
    // The branches are all std::string because a conditional expression needs one common type.
    // Line feeds do not turn up here, as getline has removed them.
    for (char c : line)
        text += c == '\t' ? std::string("\\t") : c == '\r' ? std::string("\\r") : std::string(1, c);
    return text;
}

} // namespace

std::string DumpLegislature(const Legislature& leg)
{
    std::string text = "Legislature " + leg.Name() + (leg.IsMaster() ? " master" : "") + " seats " +
                       std::to_string(leg.totalSeats) + " metric " + std::to_string(leg.metric) + " range " +
                       G(leg.rangeMin) + ".." + G(leg.rangeMax) + " quota " + G(leg.thresholdFactor) + " + " +
                       G(leg.thresholdConstant) + "\n";
    // Dimensions, portfolios and parties appear under their map key, jurisdiction entries and loci
    // under the object's own name.
    for (const auto& [name, d] : leg.dimensions)
        text += "  Dimension " + name + "\n";
    for (const auto& [name, p] : leg.portfolios) {
        text += "  Portfolio " + name + ":";
        for (const auto& [dimension, entry] : p->jurisdiction)
            text += " " + entry->Name();
        text += "\n";
    }
    for (const auto& [name, p] : leg.parties) {
        text += "  Party " + name + " seats " + std::to_string(p->seats) + " abbr " + p->abbreviation + " colour " +
                ColourText(p->colour) + (p->active ? "" : " inactive") + ":";
        for (const auto& [dimension, locus] : p->loci)
            text += " " + locus->Name() + "(" + G(locus->position) + "," + G(locus->salience) + ")";
        text += "\n";
    }
    for (const Cabinet& c : leg.excludedCabinets)
        text += "  ExcludedCabinet " + CabinetText(c) + "\n";
    // The brackets mark off the set's text even where the set holds no party.
    for (const partySet& s : leg.excludedPartySets)
        text += "  ExcludedPartySet [" + PartySetText(s) + "]\n";
    for (const auto& [party, expression] : leg.weightEquations)
        text += "  Weight " + party->Name() + " = " + expression + "\n";
    for (const auto& [party, byDimension] : leg.positionEquations)
        for (const auto& [dimension, expression] : byDimension)
            text += "  Position " + party->Name() + " " + dimension->Name() + " = " + expression + "\n";
    for (const auto& [party, byDimension] : leg.salienceEquations)
        for (const auto& [dimension, expression] : byDimension)
            text += "  Salience " + party->Name() + " " + dimension->Name() + " = " + expression + "\n";
    return text;
}

std::string DumpDocument(const DorvakDoc& doc)
{
    std::string text;
    for (const auto& [name, leg] : doc.Legislatures())
        text += DumpLegislature(*leg);
    return text;
}

std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    // Needed for the loop below, which would take equal texts for ones that differ in their last
    // line end.
    if (expected == actual)
        return {};
    std::istringstream e(expected), a(actual);
    std::string le, la;
    for (int line = 1;; ++line) {
        const bool he = static_cast<bool>(std::getline(e, le));
        const bool ha = static_cast<bool>(std::getline(a, la));
        // Both ran out with no unequal line, as "a\n" and "a" do, so just the final line feed is
        // left to differ.
        if (!he && !ha)
            return "texts differ in their last line end";
        if (!he || !ha || le != la)
            return "line " + std::to_string(line) + ":\n  expected: " + (he ? Visible(le) : "<end>") +
                   "\n  actual:   " + (ha ? Visible(la) : "<end>");
    }
}
