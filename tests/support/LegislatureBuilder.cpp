// A legislature built in code for tests.
#include "support/LegislatureBuilder.h"

#include <gtest/gtest.h>

// Builds a legislature piece by piece, handing back raw pointers to parts that belong to the
// model. The document is declared before the legislature, so it exists first and is destroyed
// last. Dimensions are remembered in the order of adding, which gives a party's number lists their
// meaning; add them before the parties that need values for them.
LegislatureBuilder::LegislatureBuilder(const std::string& name, std::int32_t totalSeats)
    : legislature(std::make_unique<Legislature>(name, &document))
{
    legislature->totalSeats = totalSeats;
}

Dimension* LegislatureBuilder::AddDimension(const std::string& name)
{
    auto* dimension = new Dimension(name, &document, legislature.get());
    EXPECT_TRUE(legislature->AddDimension(dimension, false));
    dimensionOrder.push_back(dimension);
    return dimension;
}

Portfolio* LegislatureBuilder::AddPortfolio(const std::string& name, const std::vector<std::string>& jurisdiction)
{
    auto* portfolio = new Portfolio(name, &document, legislature.get());
    for (const std::string& dimension : jurisdiction)
        EXPECT_TRUE(portfolio->AddDimension(new PtfDimension(dimension, &document, portfolio), false));
    EXPECT_TRUE(legislature->AddPortfolio(portfolio, false));
    return portfolio;
}

Party* LegislatureBuilder::AddPartyWithLoci(const std::string& name, std::int32_t seats,
                                            const std::vector<double>& positions, const std::vector<double>& saliences)
{
    auto* party = new Party(name, &document, legislature.get());
    party->seats = seats;
    EXPECT_TRUE(legislature->AddParty(party, false));
    for (std::size_t i = 0; i < dimensionOrder.size(); ++i) {
        Locus* locus = party->FindLocus(dimensionOrder[i]);
        // A missing locus uses up its index all the same, so later values stay with their own
        // dimensions.
        if (!locus)
            continue;
        // With two dimensions and positions {0.2}, only the first position is set.
        if (i < positions.size())
            locus->position = positions[i];
        if (i < saliences.size())
            locus->salience = saliences[i];
    }
    return party;
}
