// The model's process-wide state: the paste buffer, the wildcards, the creation serials and the colour rotation.
#include "model/ModelState.h"

#include "model/Legislature.h"
#include "model/Party.h"
#include "model/Wildcards.h"

namespace {

const StatePiece kPieces[] = {
    {"model/Legislature.cpp", "pasteBuffer", "the tree view's paste buffer", WorkerUse::CallingThread,
     [] { pasteBuffer = nullptr; }, nullptr},
    // Made once per process; making them again makes nothing.
    {"model/Wildcards.cpp", "wildcardParty wildcardDimension theWildcardParty theWildcardDimension",
     "the wildcard party and dimension", WorkerUse::ReadOnly, CreateWildcards, nullptr},
    // Serials only order objects: any count gives the same order.
    {"model/EditObject.cpp", "nextSerial", "the next creation serial", WorkerUse::Shared, nullptr, nullptr},
    // The rotation goes on from the wildcard party, made once per process.
    {"model/Party.cpp", "Party::colourIndex", "the colour of the last party made", WorkerUse::CallingThread, nullptr,
     nullptr},
};

} // namespace

StateLayer ModelState()
{
    return {"model", kPieces};
}
