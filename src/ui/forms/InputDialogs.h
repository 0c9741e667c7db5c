// The dialogs that ask for a status-quo or excluded cabinet, a point off the lattice, a party set and a graph's
// dimensions.
#pragma once

#include "model/Cabinet.h"
#include "model/Dimension.h"
#include "model/nPoint.h"

class Legislature;
class QWidget;

// Each runs its dialog application-modal over parent (which may be null) and
// answers true when the user's OK was accepted; only then is the answer written.
// Cancel, Escape or the close box answer false and leave it as it was.
namespace ui {

// "Select a Cabinet": one party for every portfolio that has a jurisdiction.
// Entries of chosen count as chosen already; the worksheet passes an empty one.
bool AskStatusQuoCabinet(QWidget* parent, Legislature& legislature, Cabinet& chosen);

// "Select a Cabinet for Exclusion": the same, every chooser also offering "*",
// the wildcard party.
bool AskExcludedCabinet(QWidget* parent, Legislature& legislature, Cabinet& chosen);

// A position for every dimension under some portfolio's jurisdiction, typed in
// the legislature's range. On true point holds a locus of its own on each of
// them (salience 1), which the point keeps alive itself.
bool AskOffLatticePoint(QWidget* parent, Legislature& legislature, nPoint& point);

// "Select a Party Set for Exclusion": at least one party; on true chosen is the set.
bool AskPartySet(QWidget* parent, Legislature& legislature, partySet& chosen);

// "Setup Graphic View": x is always set on true; y only when the user chose one
// (it may equal x); positions tells whether "Positions" was checked. "Positions"
// starts checked when positions is true.
bool AskGraphDimensions(QWidget* parent, Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions);

} // namespace ui
