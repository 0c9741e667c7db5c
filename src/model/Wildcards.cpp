// The wildcard party and the wildcard dimension, made once per process.
#include "model/Wildcards.h"

#include <memory>

Party* wildcardParty = nullptr;
Dimension* wildcardDimension = nullptr;

namespace {
std::unique_ptr<Party> theWildcardParty;
std::unique_ptr<Dimension> theWildcardDimension;
} // namespace

void CreateWildcards()
{
    if (!wildcardParty) {
        theWildcardParty = std::make_unique<Party>("*", nullptr, nullptr);
        wildcardParty = theWildcardParty.get();
    }
    if (!wildcardDimension) {
        theWildcardDimension = std::make_unique<Dimension>("*", nullptr, nullptr);
        wildcardDimension = theWildcardDimension.get();
    }
}
