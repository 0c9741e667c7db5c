// What the graph's tests share: the fixture file, scripted worksheet dialogs, a document with its first views.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "support/TestPreferences.h"
#include "ui/graph/rules/GraphRules.h"
#include "ui/worksheet/rules/WorksheetRules.h"

// tests/data/graph/graphs.sav: "Plain" (0..1; Alpha 40 at Economy 0.2,
// Security 0.3; Beta 35 and Gamma 25 both at 0.7, 0.6, Gamma with salience 0
// on Economy; a third dimension Social), "Wide" (-10..10, Centre and Fringe on
// Left-Right and North-South), the master legislature "Locked" (Solo on X, Y)
// and "Twelve" (twelve parties on Left-Right, from 0 to 1 eleventh by eleventh,
// their names in the order of their places).
std::string GraphFixturePath();

// What is wrong with the parties' names in a graph's content, one line a fault,
// none when all is well: a name that meets its own party's square or
// horizontal line, or reaches out of the plot; two names that meet; a name
// written in a colour of contrast below 3 on white.
std::vector<std::string> LabelFaults(const ui::GraphRules& graph);

// Answers the worksheet's dialogs with its functions; without one a dialog is cancelled.
class GraphInputs : public ui::WorksheetInputs {
  public:
    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override
    {
        return cabinet_ && cabinet_(legislature, cabinet);
    }
    bool AskOffLatticePoint(Legislature& legislature, nPoint& point) override
    {
        return point_ && point_(legislature, point);
    }
    bool AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions) override
    {
        return graph_ && graph_(legislature, x, y, positions);
    }

    std::function<bool(Legislature&, Cabinet&)> cabinet_;
    std::function<bool(Legislature&, nPoint&)> point_;
    std::function<bool(Legislature&, Dimension*&, Dimension*&, bool&)> graph_;
};

// The fixture file read into a document with a worksheet as its first view and
// a recording view ("sheet-side") after it, as the tree and the grid would be;
// quiet preferences for tracked runs.
class GraphDocument {
  public:
    explicit GraphDocument(ScriptedServices& services);
    ~GraphDocument();

    // Announces the legislature as current, as the tree does.
    void MakeCurrent(const std::string& name);
    Legislature* Named(const std::string& name) const { return document.Legislatures().at(name); }
    Dimension* DimensionOf(const std::string& legislature, const std::string& name) const
    {
        return Named(legislature)->dimensions.at(name);
    }
    Party* PartyOf(const std::string& legislature, const std::string& name) const
    {
        return Named(legislature)->parties.at(name);
    }
    // Turns a tracking switch on through its command; status quo with the
    // cabinet that gives every portfolio to party.
    void TrackOn(ui::Track kind, const std::string& party = "Alpha");

    DorvakDoc document;
    GraphInputs inputs;
    std::unique_ptr<ui::WorksheetRules> worksheet;
    RecordingView recorder;
    ViewAttachment recorded;
};
