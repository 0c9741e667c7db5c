// Putting the declared state back as a fresh program has it.
#include "platform/ProcessState.h"

WorkerSandbox::~WorkerSandbox() = default;

void ResetState(std::span<const StateLayer> layers)
{
    for (const StateLayer& layer : layers)
        for (const StatePiece& piece : layer.pieces)
            if (piece.reset)
                piece.reset();
}
