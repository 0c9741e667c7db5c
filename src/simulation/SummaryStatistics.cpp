// The statistics of a simulation run and their listing.
#include "simulation/SummaryStatistics.h"

#include <cmath>
#include <limits>

#include "common/Numbers.h"
#include "model/Legislature.h"

namespace {

// A sum that would pass the 64-bit range stays at its end rather than wrap.
void AddHeld(std::int64_t& sum, std::int64_t value)
{
    // The built-in stores the wrapped sum even when it reports overflow, so the sum is overwritten
    // here. Only two numbers of the same sign can overflow, so the sign of value tells which end
    // was passed.
    if (__builtin_add_overflow(sum, value, &sum))
        sum = value < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

// With first set, x becomes both extremes whatever min and max held, so the start values never
// limit the result.
void AddFigure(double x, bool first, double& sum, double& sumSq, double& min, double& max)
{
    sum += x;
    sumSq += x * x;
    if (first || x < min)
        min = x;
    if (first || x > max)
        max = x;
}

struct Figures {
    double mean;
    double deviation;
};

// Population figures from running sums: the mean of the squares less the square of the mean. For
// the values 2 and 4, sum is 6, sumSq 20 and n 2, so the mean is 3, the variance 10 - 9 = 1 and
// the deviation 1. n must not be 0.
Figures MeanAndDeviation(double sum, double sumSq, double n)
{
    const double mean = sum / n;
    const double variance = sumSq / n - mean * mean;
    // Rounding can bring the variance of nearly equal values slightly below 0, where the square
    // root would not be a number.
    return {mean, variance >= 0.0 ? std::sqrt(variance) : 0.0};
}

// A missing key gives 0 and adds no entry; operator[] would insert one and cannot be used on a
// const map.
template <class Map, class Key> typename Map::mapped_type ValueAt(const Map& map, Key key)
{
    const auto found = map.find(key);
    return found == map.end() ? typename Map::mapped_type{} : found->second;
}

double ValueAt(const PartyDimensionFigures& map, Party* party, Dimension* dimension)
{
    const auto row = map.find(party);
    return row == map.end() ? 0.0 : ValueAt(row->second, dimension);
}

std::string LocusLine(const char* label, double min, double max, const Figures& figures)
{
    return std::string(label) + FormatFixed(min, 2) + "\t " + FormatFixed(max, 2) + "\t " +
           FormatFixed(figures.mean, 2) + "\t " + FormatFixed(figures.deviation, 2);
}

} // namespace

void SummaryStatistics::Start(const Legislature& legislature)
{
    // With the count at 0, the next figures added are taken as the first case's and replace the
    // extremes set below.
    casesGathered = 0;
    for (const auto& [partyName, party] : legislature.parties) {
        if (!party)
            continue;
        weightSumSq[party] = 0;
        weightSum[party] = 0;
        weightMin[party] = 32000;
        weightMax[party] = -32000;
        for (const auto& [dimensionName, dimension] : legislature.dimensions) {
            if (!dimension)
                continue;
            // The entry matters beyond its value: StatisticsListing walks posSum to find the
            // parties and dimensions it lists.
            posSum[party][dimension] = 0.0;
            salSum[party][dimension] = 0.0;
            posSumSq[party][dimension] = 0.0;
            salSumSq[party][dimension] = 0.0;
            posMin[party][dimension] = 999999999.9;
            salMin[party][dimension] = 999999999.9;
            posMax[party][dimension] = -999999999.9;
            salMax[party][dimension] = -999999999.9;
        }
    }
}

void SummaryStatistics::AddPosition(Party* party, Dimension* dimension, double position, double salience)
{
    // The count changes only in EndCase, so this holds for every party and dimension throughout
    // the first case. If EndCase were not called between cases, each new value would replace both
    // extremes.
    const bool first = casesGathered == 0;
    AddFigure(position, first, posSum[party][dimension], posSumSq[party][dimension], posMin[party][dimension],
              posMax[party][dimension]);
    AddFigure(salience, first, salSum[party][dimension], salSumSq[party][dimension], salMin[party][dimension],
              salMax[party][dimension]);
}

void SummaryStatistics::AddWeight(Party* party, std::int32_t weight)
{
    // Widened before it is squared: a weight of 100000 gives 10000000000, which 32 bits cannot
    // hold. The largest square, of -2147483648, is 2^62 and fits; adding a second one reaches
    // 2^63, where AddHeld stops the sum at the 64-bit maximum.
    const std::int64_t w = weight;
    AddHeld(weightSum[party], w);
    AddHeld(weightSumSq[party], w * w);
    std::int64_t& min = weightMin[party];
    std::int64_t& max = weightMax[party];
    if (casesGathered == 0 || w < min)
        min = w;
    if (casesGathered == 0 || w > max)
        max = w;
}

std::vector<std::string> StatisticsListing(std::uint64_t caseCount, const SummaryStatistics& statistics)
{
    std::vector<std::string> lines;
    // Without cases there is nothing to divide by, so the listing stays empty.
    if (caseCount == 0)
        return lines;
    // The divisor is the caller's count, not casesGathered; the means are right only when it
    // equals the number of cases in the sums.
    const double n = static_cast<double>(caseCount);
    for (const auto& [party, dimensions] : statistics.posSum) {
        lines.push_back("Party \"" + party->Name() + "\"");
        lines.push_back("\t\t\t Min\t Max\t Mean\t St. dev.");
        lines.push_back("");
        // The sums become doubles before the division, so weights of 1 and 2 over two cases give a
        // mean of 1.5, not 1.
        const Figures weights = MeanAndDeviation(static_cast<double>(ValueAt(statistics.weightSum, party)),
                                                 static_cast<double>(ValueAt(statistics.weightSumSq, party)), n);
        lines.push_back("Weights: \t\t " + std::to_string(ValueAt(statistics.weightMin, party)) + "\t " +
                        std::to_string(ValueAt(statistics.weightMax, party)) + "\t " + FormatFixed(weights.mean, 3) +
                        "\t " + FormatFixed(weights.deviation, 3));
        lines.push_back("");
        for (const auto& [dimension, sum] : dimensions) {
            lines.push_back("Dimension \"" + dimension->Name() + "\"");
            const Figures positions = MeanAndDeviation(sum, ValueAt(statistics.posSumSq, party, dimension), n);
            lines.push_back(LocusLine("\t positions: \t ", ValueAt(statistics.posMin, party, dimension),
                                      ValueAt(statistics.posMax, party, dimension), positions));
            const Figures saliences = MeanAndDeviation(ValueAt(statistics.salSum, party, dimension),
                                                       ValueAt(statistics.salSumSq, party, dimension), n);
            lines.push_back(LocusLine("\t saliences: \t ", ValueAt(statistics.salMin, party, dimension),
                                      ValueAt(statistics.salMax, party, dimension), saliences));
            lines.push_back("");
            lines.push_back("");
        }
    }
    return lines;
}
