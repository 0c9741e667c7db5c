// The window application's process-wide state, as the one declaration of it: free of Qt, for the check of the tree.
#pragma once

#include "platform/ProcessState.h"

// Kept on the thread that shows what happens, which alone runs the window
// application; the core's tests never reach them.
inline constexpr StatePiece kUiPieces[] = {
    {"ui/graph/MarkerImages.cpp", "MarkerPicture()::pictures", "the pictures of the graph's markers, made once",
     WorkerUse::CallingThread, nullptr, nullptr},
    {"ui/graph/PGraph.cpp", "graphsPlaced", "the graphs opened so far, each further down and to the right",
     WorkerUse::CallingThread, nullptr, nullptr},
    {"ui/worksheet/DocTemplates.cpp", "DocTemplates()::list", "the document templates, registered once",
     WorkerUse::CallingThread, nullptr, nullptr},
};

inline StateLayer UiState()
{
    return {"ui", kUiPieces};
}
