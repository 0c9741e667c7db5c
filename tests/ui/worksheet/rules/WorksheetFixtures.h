// What the worksheet's tests share: the fixture files, the core tests' abbreviations, golden files, points as text.
#pragma once

#include <string>

#include "support/TextDifference.h"

class DorvakDoc;
class Legislature;
class nPoint;

namespace ui {
class KeptPoint;
}

// The path of a data file under tests/data/worksheet: "three-parties.sav"
// (Three: Liberal 45, Christian Democrats 35, Greens 20 on Economy and Security
// over 0..100, the investigation tests' three parties), "pivot.sav" (Pivot:
// Left 40, Right 40, Middle 20), "contention.sav" (Contention: four parties of
// 25 seats, threshold 50), "parliament.sav" (the simulation tests' Test Parl).
std::string WorksheetFixture(const std::string& name);

// The parties' abbreviations as the investigation tests give them (L, CD,
// GRN; L, R, M; A, B, C, D), which the golden reports show.
void UseCoreAbbreviations(DorvakDoc& document);

// A golden file of the core's tests, whole: "investigation/all-three-parties.dvk".
std::string CoreGolden(const std::string& name);

// "(0.2, 0.9)": a point's positions in dimension order, as the investigation tests write them.
std::string PositionsText(const nPoint& point);
std::string PositionsText(const ui::KeptPoint& point);
