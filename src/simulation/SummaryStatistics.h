// The twelve statistics maps of a simulation run, their start values, one case's additions and their listing.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/EditObject.h"

class Dimension;
class Legislature;
class Party;

using PartyFigures = std::map<Party*, std::int64_t, BySerial>;
using DimensionFigures = std::map<Dimension*, double, BySerial>;
using PartyDimensionFigures = std::map<Party*, DimensionFigures, BySerial>;

// Per party the sum, sum of squares, minimum and maximum of the generated
// weight; per party and dimension the same of the position and the salience, in
// policy-range units. Keys are the working copy's objects, in creation order.
// Sums are 64 bits wide (a sum of squares passes 32 bits soon), and the extremes
// start from the first gathered value, so no weight or position is too large
// for them.
struct SummaryStatistics {
    // The start values for every party and, within it, every dimension of the
    // legislature; a party gets position and salience entries only through a
    // dimension, so a legislature without dimensions lists nothing.
    void Start(const Legislature& legislature);
    // One case's figures of one party, gathered in the case's order.
    void AddPosition(Party* party, Dimension* dimension, double position, double salience);
    void AddWeight(Party* party, std::int32_t weight);
    // Called once a case's figures are all in; the first case sets the extremes.
    void EndCase() { ++casesGathered; }

    PartyFigures weightSum, weightSumSq, weightMin, weightMax;
    PartyDimensionFigures posSum, posSumSq, posMin, posMax;
    PartyDimensionFigures salSum, salSumSq, salMin, salMax;
    std::uint64_t casesGathered = 0;
};

// The listing of the "Summary Statistics" dialog, one line per list item, for
// caseCount cases: per party of posSum its weights, then per dimension its
// positions and saliences (minimum, maximum, mean and population standard
// deviation). A variance that comes out below 0 gives a deviation of 0.
std::vector<std::string> StatisticsListing(std::uint64_t caseCount, const SummaryStatistics& statistics);
