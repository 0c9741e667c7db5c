// The worksheet's rules on a fixture document, with scripted answers to its dialogs and a view after it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include "support/TestPreferences.h"
#include "ui/worksheet/rules/WorksheetRules.h"

// Answers each dialog of the worksheet with its function, logging "ask ..."
// lines into the services' log; without a function the dialog is cancelled.
class ScriptedInputs : public ui::WorksheetInputs {
  public:
    explicit ScriptedInputs(ScriptedServices& log_) : log(log_) {}

    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override;
    bool AskOffLatticePoint(Legislature& legislature, nPoint& point) override;
    bool AskGraphDimensions(Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions) override;

    std::function<bool(Legislature&, Cabinet&)> cabinet;
    std::function<bool(Legislature&, nPoint&)> point;
    std::function<bool(Legislature&, Dimension*&, Dimension*&, bool&)> graph;

  private:
    ScriptedServices& log;
};

// Fresh preferences (results in a temporary folder, no progress display,
// metric 2), the fixture's document with the worksheet as its first view and
// a recording view after it, as a graph would be; the legislature announced
// current, as the tree does.
class WorksheetRulesTest : public CleanProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Opens tests/data/worksheet/name with the core tests' abbreviations.
    void Open(const std::string& name);
    Legislature* Current() const { return rules->CurrentLegislature(); }
    Legislature* Named(const std::string& name) const { return document.Legislatures().at(name); }
    Party* PartyNamed(const std::string& name) const { return Current()->parties.at(name); }
    Cabinet MakeCabinet(const std::string& finance, const std::string& interior) const;
    // Answers the next status-quo questions with this cabinet.
    void ChooseCabinet(const std::string& finance, const std::string& interior);
    std::string Results(const std::string& fileName) const { return TempFolder::ReadBytes(folder / fileName); }
    // The log's lines, and the log cleared.
    std::vector<std::string> TakeLog();
    // "strong (0.2, 0.3) empty ... dvk ...": the six point sets in their order.
    std::string SetsText() const;

    ScriptedServices services;
    TempFolder folder;
    DorvakDoc document;
    ScriptedInputs inputs{services};
    std::unique_ptr<ui::WorksheetRules> rules;
    RecordingView graph{services, "graph"};
    ViewAttachment graphAttached;
};
