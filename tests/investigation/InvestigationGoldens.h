// Further hand-checked legislatures, and the golden files with the logs they are compared with.
#pragma once

#include <string>

#include "investigation/InvestigationFixture.h"

// Finance (Economy) and Interior (Security), threshold 51 of 100: Left 40
// (0.1, 0.45), Right 40 (0.8, 0.6), Middle 20 (0.5, 0.1), saliences 1; any two
// parties win. Middle is pivotal on Economy, Left on Security.
void BuildPivot(TestLegislature& legislature);

// Finance (Economy) and Interior (Security), threshold 50 of 100, four parties
// of 25 seats: Amber (0.12, 0.27), Blue (0.33, 0.08), Coral (0.61, 0.91), Denim
// (0.87, 0.64). Two parties reach the threshold exactly from either end of
// each dimension: Blue and Coral meet on Economy, Amber and Denim on Security.
void BuildContention(TestLegislature& legislature);

// A file of tests/data/investigation, whole.
std::string GoldenText(const std::string& name);

// The log with the results folder written "$FOLDER".
std::string LogWithFolder(const ScriptedServices& services, const TempFolder& folder);

// Compares actual with the golden file name, naming the first differing line.
void ExpectGolden(const std::string& name, const std::string& actual);
