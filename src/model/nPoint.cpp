// Points of the policy space and the distance between them.
#include "model/nPoint.h"

#include <cmath>
#include <ostream>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "common/SpareNodes.h"

// A null party leaves the point empty, without a warning.
nPoint::nPoint(const std::map<std::string, Dimension*>& dims, Party* party)
{
    if (party)
        FillIdeal(dims, party);
}

void nPoint::FillIdeal(const std::map<std::string, Dimension*>& dims, Party* party)
{
    for (const auto& [dimensionName, dimension] : dims) {
        (void)dimensionName;
        if (!dimension)
            continue;
        if (Locus* locus = party->FindLocus(dimension)) {
            // The entry is the party's own locus, not a copy, so a later change of that locus
            // shows in the point, and the locus must outlive the entry.
            Entry(dimension) = locus;
            continue;
        }
        ShowWarning("No position information for party " + QuotedForBox(party->Name()) + " on dimension " +
                    QuotedForBox(dimension->Name()) + " - using defaults");
        SetOwnLocus(dimension, kDefaultPosition, kDefaultSalience);
    }
}

void nPoint::AssignIdeal(const std::map<std::string, Dimension*>& dims, Party* party)
{
    // Emptied first because FillIdeal only sets the entries of dims: an old entry for another
    // dimension would otherwise stay.
    Release();
    if (party)
        FillIdeal(dims, party);
}

void nPoint::Release()
{
    // A kept node is never compared: its key is set before it goes into a map.
    EmptyKeepingNodes(static_cast<Entries&>(*this));
    // The entries go before the loci they may point to. Loci shared with a copy of this point live
    // on there.
    ownLoci.clear();
}

nPoint::nPoint(const std::map<std::string, Dimension*>& dims, const Cabinet& cabinet)
{
    for (const auto& [dimensionName, dimension] : dims) {
        (void)dimensionName;
        if (!dimension)
            continue;
        Party* holder = cabinet.PartyHoldingDimension(dimension);
        if (!holder)
            continue;
        if (Locus* locus = holder->FindLocus(dimension))
            Entry(dimension) = locus;
        else
            SetOwnLocus(dimension, kDefaultPosition, kDefaultSalience);
    }
}

Locus* nPoint::SetOwnLocus(Dimension* dimension, double position, double salience)
{
    if (!dimension)
        return nullptr;
    auto locus = std::make_shared<Locus>(dimension, position, salience, nullptr, nullptr);
    // A second call for the same dimension redirects the entry only; the earlier locus stays owned
    // here until Release.
    ownLoci.push_back(locus);
    Entry(dimension) = locus.get();
    return locus.get();
}

// Differences of 3 and 4 with from's saliences both 3 give 9 and 12: metric 1 returns 21, metric 2
// returns 15. Swapping the points can change the result, as to's saliences are not read.
double Distance(const nPoint& from, const nPoint& to, int metric)
{
    if (metric < 1)
        metric = 1;
    const double exponent = static_cast<double>(metric);
    // Summed in from's order: near-ties between cabinets depend on it.
    double sum = 0.0;
    for (const auto& [dimension, a] : from) {
        if (!a)
            continue;
        const auto found = to.find(dimension);
        if (found == to.end() || !found->second)
            continue;
        const double d = (a->position - found->second->position) * a->salience;
        if (metric == 2)
            sum += d * d;
        else
            sum += std::pow(std::fabs(d), exponent);
    }
    if (metric == 2)
        return std::sqrt(sum);
    return std::pow(sum, 1.0 / exponent);
}

std::string PointText(const nPoint& point)
{
    std::string text;
    for (const auto& [dimension, locus] : point) {
        if (!dimension || !locus)
            continue;
        text += dimension->Name() + "(" + FormatG(locus->position) + ", " + FormatG(locus->salience) + ") ";
    }
    return text;
}

std::ostream& operator<<(std::ostream& out, const nPoint& point)
{
    return out << PointText(point);
}
