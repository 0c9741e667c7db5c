// The writers of the data file's header and records.
#include "document/DataFileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/Numbers.h"
#include "model/Legislature.h"
#include "platform/Clock.h"

namespace {

// As this is a char, a literal must not be added to it directly: "Party" + kTab would move the
// pointer by the tab's value instead of joining text. Hence the brackets in the writers, which
// make kTab and a std::string join first.
const char kTab = '\t';

// The entries of a map keyed by object, by their objects' names; objects of one
// name keep the map's own order. Null keys are left out.
template <class Map> std::vector<typename Map::const_iterator> ByName(const Map& map)
{
    // The result holds iterators into the map, so the map must outlive it and stay unchanged. Null
    // keys are dropped before the sort because the comparison dereferences them.
    std::vector<typename Map::const_iterator> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (it->first)
            entries.push_back(it);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a->first->Name() < b->first->Name(); });
    return entries;
}

bool HasEquations(const Legislature& legislature)
{
    return !legislature.weightEquations.empty() || !legislature.positionEquations.empty() ||
           !legislature.salienceEquations.empty();
}

void WriteDimensionEquations(LineSink& out, const char* keyword, const PartyDimensionEquations& equations)
{
    // Sorted by the outer key's name, then by the inner one's. The outer name is also written
    // first on the line.
    for (const auto& byParty : ByName(equations))
        for (const auto& entry : ByName(byParty->second))
            out.WriteLine(keyword + (kTab + byParty->first->Name()) + kTab + entry->first->Name() + kTab +
                          entry->second);
}

} // namespace

bool WriteDataFileHeader(LineSink& out)
{
    // A lone star holds no tab, so DorvakDoc::Read passes over it.
    out.WriteLine("*");
    out.WriteLine(std::string("* Dorvak data file written by ") + kDataFileVersion + ", " +
                  LocalTimeText(CurrentTime()));
    out.WriteLine("*");
    return out.Good();
}

std::string WholeNumberText(double value)
{
    // NaN has to be caught first: it would slip through both bounds below, and converting it to an
    // integer is undefined.
    if (std::isnan(value))
        return "0";
    // So 2.9 gives 2, -2.9 gives -2, and 3e9 is held at 2147483647. The bounds, which also catch
    // the infinities, come before the cast because a value outside the range cannot be converted.
    const double whole = std::trunc(value);
    if (whole >= 2147483647.0)
        return "2147483647";
    if (whole <= -2147483648.0)
        return "-2147483648";
    return std::to_string(static_cast<std::int32_t>(whole));
}

std::string DimensionRecord(const Dimension& dimension)
{
    return "Dimension" + (kTab + dimension.Name());
}

std::string PortfolioRecord(const Portfolio& portfolio)
{
    std::string record = "Portfolio" + (kTab + portfolio.Name());
    for (const auto& [name, entry] : portfolio.jurisdiction)
        if (entry)
            record += kTab + entry->Name();
    return record;
}

std::string PartyRecord(const Party& party)
{
    // The name and seats come first because ReadParty demands both before it looks for loci.
    std::string record = "Party" + (kTab + party.Name()) + kTab + std::to_string(party.seats);
    for (const auto& entry : ByName(party.loci))
        if (entry->second)
            record += kTab + LocusText(*entry->second);
    return record;
}

// The order matters to the reader: the legislature line makes its block current, and dimensions
// must precede the portfolios and parties, whose records are checked against the dimensions
// already read.
void WriteLegislature(LineSink& out, const Legislature& legislature)
{
    out.WriteLine("");
    out.WriteLine(std::string(legislature.IsMaster() ? "Master Legislature" : "Legislature") + kTab +
                  legislature.Name() + kTab + std::to_string(legislature.totalSeats));
    out.WriteLine("");
    // The metric is written signed and the quota constant whole, so that both read back as they are.
    out.WriteLine("Metric" + (kTab + std::to_string(legislature.metric)));
    // The lower limit goes first; ReadLimits refuses the line if the two are swapped.
    out.WriteLine("Limits" + (kTab + FormatG(legislature.rangeMin)) + kTab + FormatG(legislature.rangeMax));
    out.WriteLine("Threshold" + (kTab + FormatG(legislature.thresholdFactor)) + kTab +
                  WholeNumberText(legislature.thresholdConstant));
    out.WriteLine("");
    for (const auto& [name, dimension] : legislature.dimensions)
        if (dimension)
            out.WriteLine(DimensionRecord(*dimension));
    out.WriteLine("");
    for (const auto& [name, portfolio] : legislature.portfolios)
        if (portfolio)
            out.WriteLine(PortfolioRecord(*portfolio));
    out.WriteLine("");
    for (const auto& [name, party] : legislature.parties)
        if (party)
            out.WriteLine(PartyRecord(*party));
    out.WriteLine("");
    for (const Cabinet& cabinet : legislature.excludedCabinets)
        out.WriteLine("ExcludedCabinet" + (kTab + CabinetText(cabinet)));
    out.WriteLine("");
    for (const partySet& set : legislature.excludedPartySets)
        out.WriteLine("ExcludedPartySet" + (kTab + PartySetText(set)));
    out.WriteLine("");
    // The heading is written only when there are equations. Its lines carry no tab, so reading the
    // file back ignores them.
    if (HasEquations(legislature)) {
        out.WriteLine("");
        out.WriteLine("");
        out.WriteLine("* Simulation equations:");
        out.WriteLine("");
    }
    // Equations close the block, after the parties and dimensions that they name.
    for (const auto& entry : ByName(legislature.weightEquations))
        out.WriteLine("WeightEquation" + (kTab + entry->first->Name()) + kTab + entry->second);
    WriteDimensionEquations(out, "PositionEquation", legislature.positionEquations);
    WriteDimensionEquations(out, "SalienceEquation", legislature.salienceEquations);
    out.WriteLine("");
}
