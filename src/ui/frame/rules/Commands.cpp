// The status-bar hints of the commands and the commands a run refuses.
#include "ui/frame/rules/Commands.h"

namespace ui {

// Two lookups over the command ids, plain switches without state: one gives a command's hint text,
// the other says whether a run refuses the command. An id without a case of its own gets an empty
// string and not null, so a caller can show the result without a test. The texts are literals and
// stay valid for the life of the process.
const char* CommandHint(int id)
{
    switch (id) {
    case cmd::FileNew:
        return "Create a new document";
    case cmd::FileOpen:
        return "Open an existing document";
    case cmd::FileSave:
        return "Save this document";
    case cmd::FileSaveAs:
        return "Save this document with a new name";
    case cmd::FileRevert:
        return "Revert changes to last document save";
    case cmd::FileClose:
        return "Close this document";
    case cmd::Exit:
        return "Quit the application, prompting to save documents";
    case cmd::Cascade:
        return "Cascade open windows";
    case cmd::Tile:
        return "Tile open windows";
    case cmd::ArrangeIcons:
        return "Arrange iconic windows along bottom";
    case cmd::CloseAll:
        return "Close all open windows";
    case cmd::NewGraph:
        return "Create a new 2-D graph";
    case cmd::TrackStrong:
        return "Toggle tracking of Strong Party";
    case cmd::TrackDDM:
        return "Toggle tracking of DDM";
    case cmd::TrackHoldout:
        return "Toggle tracking of Holdout Points";
    case cmd::TrackStatusQuo:
        return "Track a single Point";
    default:
        return "";
    }
}

bool RefusedWhileBusy(int id)
{
    switch (id) {
    case cmd::FileClose:
    case cmd::FileRevert:
    case cmd::Exit:
    case cmd::CloseAll:
    case cmd::EditOptions:
    case cmd::RevertOptions:
    case cmd::RunSimulation:
        return true;
    default:
        // Both ranges include their ends: 1707 to 1715 and 2407 to 2411. Unnamed ids inside them,
        // such as 1708, are refused too, while NewGraph (2400) lies outside and stays allowed.
        return (id >= cmd::InvestigateAll && id <= cmd::InvestigateOffLattice) ||
               (id >= cmd::TrackFirst && id <= cmd::TrackLast);
    }
}

} // namespace ui
