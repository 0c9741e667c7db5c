// A legislature built in code for tests, owned with its document by the builder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Legislature.h"

class LegislatureBuilder {
  public:
    LegislatureBuilder(const std::string& name, std::int32_t totalSeats);

    Dimension* AddDimension(const std::string& name);
    Portfolio* AddPortfolio(const std::string& name, const std::vector<std::string>& jurisdiction);
    // A party whose loci, by dimension in the order the dimensions were added,
    // take the stored fractions given; a dimension beyond either list keeps its default.
    Party* AddPartyWithLoci(const std::string& name, std::int32_t seats, const std::vector<double>& positions,
                            const std::vector<double>& saliences);

    std::size_t DimensionCount() const { return dimensionOrder.size(); }

    Legislature* operator->() const { return legislature.get(); }
    Legislature* get() const { return legislature.get(); }

    DocumentBase document;
    std::unique_ptr<Legislature> legislature;

  private:
    std::vector<Dimension*> dimensionOrder;
};
