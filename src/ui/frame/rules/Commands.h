// The command ids of the window application, their status-bar hints and what a run refuses.
#pragma once

namespace ui {

namespace cmd {
// The File menu of the document manager.
constexpr int FileNew = 24331;
constexpr int FileOpen = 24332;
constexpr int FileSave = 24333;
constexpr int FileSaveAs = 24334;
constexpr int FileRevert = 24335;
constexpr int FileClose = 24339;
constexpr int Exit = 24310;
// The Window menu.
constexpr int Cascade = 24361;
constexpr int Tile = 24362;
constexpr int ArrangeIcons = 24364;
constexpr int CloseAll = 24365;
// The application's own.
constexpr int HelpAbout = 1016;
constexpr int EditOptions = 51682;
constexpr int SaveOptions = 51683;
constexpr int RevertOptions = 51684;
// The worksheet's toolbar commands.
constexpr int NewGraph = 2400;
constexpr int RunSimulation = 2420;
// The worksheet's "&Investigate" menu.
constexpr int InvestigateAll = 1707;
constexpr int InvestigateStatusQuo = 1710;
constexpr int InvestigateStrong = 1711;
constexpr int InvestigateDDM = 1712;
constexpr int InvestigateIdeal = 1713;
constexpr int InvestigateHoldout = 1714;
constexpr int InvestigateOffLattice = 1715;
// The tracking switches.
constexpr int TrackStrong = 2407;
constexpr int TrackHoldout = 2408;
constexpr int TrackDDM = 2409;
constexpr int TrackStatusQuo = 2410;
constexpr int TrackOffLattice = 2411;
constexpr int TrackFirst = TrackStrong;
constexpr int TrackLast = TrackOffLattice;
} // namespace cmd

// The status-bar hint of a command; "" for a command without one.
const char* CommandHint(int id);

// Commands refused while the core is busy: they would close what a run works
// on, change the preferences it reads, or start another run.
bool RefusedWhileBusy(int id);

} // namespace ui
