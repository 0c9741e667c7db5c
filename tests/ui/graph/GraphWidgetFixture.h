// What the graph's widget tests share: a graph of the fixture document in a plain window.
#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "support/CleanProcessState.h"
#include "ui/graph/PGraph.h"
#include "ui/graph/rules/GraphFixture.h"

// Takes the commands a graph passes on, noting each and handing it to the worksheet.
class RecordingTarget : public ui::CommandTarget {
  public:
    explicit RecordingTarget(ui::WorksheetRules& worksheet_) : worksheet(worksheet_) {}
    bool HandlesCommand(int id) const override { return ui::WorksheetRules::IsCommand(id); }
    void RunCommand(int id) override
    {
        ran.push_back(id);
        worksheet.RunCommand(id);
    }
    std::vector<int> ran;

  private:
    ui::WorksheetRules& worksheet;
};

// A graph of "Plain" (Security vs. Economy by positions unless told), 260 x
// 300 inside a plain window, made as the new-graph command makes one: after
// the worksheet and a recording view, its commands going to a stand-in of the
// worksheet's window.
class GraphWidgetTest : public CleanProcessTest {
  protected:
    GraphWidgetTest();
    ~GraphWidgetTest() override;

    void MakeGraph(const std::string& x, const std::string& y, bool positions = true);
    // Where a pair of values is drawn, in the graph's coordinates.
    QPoint At(double vx, double vy) const;
    QPoint AtParty(const std::string& name) const;
    // What the window shows now.
    QImage Shown() const;
    std::vector<std::string> Notifications() const { return services.LinesStartingWith("notify"); }
    const ui::GraphLayout& Layout() const { return graph->Rules().Layout(); }
    Locus* LocusOf(const std::string& party, const std::string& dimension) const;

    ScriptedServices services;
    GraphDocument sheet{services};
    QWidget host;
    QWidget commandWindow;
    RecordingTarget commands{*sheet.worksheet};
    ui::PGraph* graph = nullptr;
};
