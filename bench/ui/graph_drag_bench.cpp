// A drag of a party at lattice size 1,296, every tracking switch on, two graphs open: each step from the mouse move to
// both graphs painted.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Services.h"
#include "settings/Preferences.h"
#include "ui/graph/PGraph.h"
#include "ui/worksheet/rules/WorksheetRules.h"

namespace {

// Builds one legislature in memory, lets a rule-level worksheet and two graph widgets share its
// document, then sends synthetic mouse events to the first graph and times how long each takes to
// handle and repaint. Set-up order matters: services and preferences come before the document, and
// the worksheet and its tracking switches before the graphs, which are handed that worksheet.
// Failed set-up checks and slow timings are only printed, so the exit code says nothing about
// either.
constexpr int kParties = 6;
constexpr int kPortfolios = 4; // 6 to the 4th: 1,296 cabinets
constexpr int kSteps = 100;

// The status-quo cabinet gives every portfolio to the first party; nothing else is asked.
class BenchInputs : public ui::WorksheetInputs {
  public:
    bool AskStatusQuoCabinet(Legislature& legislature, Cabinet& cabinet) override
    {
        for (Portfolio* portfolio : legislature.LatticePortfolios())
            cabinet[portfolio] = legislature.parties.begin()->second;
        return true;
    }
    // Refusing is fine here because main gives the worksheet its off-lattice point directly,
    // before any tracking command runs.
    bool AskOffLatticePoint(Legislature&, nPoint&) override { return false; }
    bool AskGraphDimensions(Legislature&, Dimension*&, Dimension*&, bool&) override { return false; }
};

Legislature* MakeLegislature(DorvakDoc& document)
{
    auto* legislature = new Legislature("Bench", &document);
    document.AddLegislature(legislature, false);
    // A fixed seed gives the same legislature on every run of a build. The draws are taken in
    // order (a party's seats, then position and salience for each dimension), so an added or moved
    // draw changes all later values and makes timings hard to compare with earlier ones.
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> fraction(0.0, 1.0);
    std::vector<Dimension*> dimensions;
    for (int k = 0; k < kPortfolios; ++k) {
        const std::string name = "D" + std::to_string(k);
        auto* dimension = new Dimension(name, &document, legislature);
        legislature->AddDimension(dimension, false);
        dimensions.push_back(dimension);
        auto* portfolio = new Portfolio("P" + std::to_string(k), &document, legislature);
        // The portfolio's dimension carries the same name as the legislature's, "D0" with "D0",
        // which gives each portfolio one dimension of its own.
        portfolio->AddDimension(new PtfDimension(name, &document, portfolio), false);
        legislature->AddPortfolio(portfolio, false);
    }
    std::int32_t total = 0;
    for (int p = 0; p < kParties; ++p) {
        auto* party = new Party("Party" + std::to_string(p), &document, legislature);
        legislature->AddParty(party, false);
        // The cast cuts the fraction off, so seats run from 5 to 64: a draw of 0.5 gives 5 + 30 =
        // 35.
        party->seats = 5 + static_cast<std::int32_t>(fraction(random) * 60);
        total += party->seats;
        for (Dimension* dimension : dimensions) {
            // No locus is made here and the result is used unchecked, so the dimensions have to be
            // in the legislature before the parties are.
            Locus* locus = party->FindLocus(dimension);
            locus->position = 0.1 + 0.8 * fraction(random);
            locus->salience = 0.2 + 0.8 * fraction(random);
        }
    }
    legislature->totalSeats = total;
    return legislature;
}

// Sorts its own copy, so the caller's list keeps its step order, and picks the nearest rank
// without interpolating. With 100 values, 0.5 gives index 50 and 0.95 gives 94.55, cut to 94. The
// list must hold at least one value.
double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is constructed, so the variable has to be set
    // before that; a platform named by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SilentServices silent(AnswerOk, AnswerOk);
    InstallServices(&silent);
    CreateWildcards();
    Preferences& investigations = (*prefMap::Instance())["Investigations"];
    investigations["Metric"] = "2";
    investigations["ContenderSetsOnly"] = "false";
    investigations["DisplayProgress"] = "false";
    (*prefMap::Instance())["Tracking"]["ContinuousRecalc"] = "true";
    (*prefMap::Instance())["Tracking"]["DisplayCutoffs"] = "true";

    DorvakDoc document;
    Legislature* legislature = MakeLegislature(document);
    BenchInputs inputs;
    ui::WorksheetRules worksheet(document, inputs);
    document.NotifyViews(vnCurrentLegislature, legislature);
    Dimension* x = legislature->dimensions.at("D0");
    Dimension* y = legislature->dimensions.at("D1");
    worksheet.SetOffLatticePoint(x, 0.4, y, 0.6);
    for (ui::Track kind : ui::kTrackingOrder)
        worksheet.RunCommand(ui::WorksheetRules::CommandOf(kind));
    // A second loop, so that a switch turned off again by a later command is noticed too.
    for (ui::Track kind : ui::kTrackingOrder)
        if (!worksheet.Tracking(kind))
            std::fprintf(stderr, "a tracking switch stayed off\n");

    QWidget host;
    host.resize(540, 320);
    QWidget commandWindow;
    std::vector<ui::PGraph*> graphs;
    for (int i = 0; i < 2; ++i) {
        auto* graph = new ui::PGraph(document, &host);
        graph->setGeometry(270 * i, 0, ui::PGraph::kFrameWidth, ui::PGraph::kFrameHeight);
        // Sent again for each graph, which did not exist when the worksheet was told.
        document.NotifyViews(vnCurrentLegislature, legislature);
        graph->SetCommandTarget(&commandWindow, nullptr);
        graph->SetWorksheet(&worksheet);
        graph->SetXDimension(x);
        // Both graphs share the x dimension, so the drag moves the party in both; its vertical
        // movement changes D1, which only the first graph plots.
        graph->SetYDimension(i == 0 ? y : legislature->dimensions.at("D2"));
        graphs.push_back(graph);
    }
    host.show();
    if (!QTest::qWaitForWindowExposed(&host))
        std::fprintf(stderr, "the window was not exposed\n");
    // One painting before the clock starts keeps first-time drawing costs out of the steps.
    for (ui::PGraph* graph : graphs)
        graph->repaint();

    ui::PGraph* dragged = graphs[0];
    const Party* party = legislature->parties.begin()->second;
    // The press has to land on the party's mark, so its position is turned into view coordinates
    // by the graph's own layout.
    const ui::GraphPoint start =
        ui::ViewPosition(dragged->Rules().Layout(), party->FindLocus(x)->position, party->FindLocus(y)->position, true);
    QPoint at(start.x, start.y);
    QTest::mousePress(dragged, Qt::LeftButton, {}, at);
    if (!dragged->Rules().Dragging())
        std::fprintf(stderr, "the party was not picked\n");
    std::vector<double> milliseconds;
    std::vector<double> painting;
    QElapsedTimer timer;
    // At 0.2 radians a step and a radius of 30 pixels, neighbouring points lie about 6 pixels
    // apart, so each step really moves the mouse; 100 steps make a little over three turns.
    for (int step = 0; step < kSteps; ++step) {
        // Round and round a small circle inside the plot.
        at = QPoint(start.x + static_cast<int>(30 * std::cos(step * 0.2)),
                    start.y + static_cast<int>(30 * std::sin(step * 0.2)));
        timer.start();
        QTest::mouseMove(dragged, at);
        const qint64 moved = timer.nsecsElapsed();
        // repaint() draws at once, where update() would leave the painting to the event loop and
        // outside the measured time.
        for (ui::PGraph* graph : graphs)
            graph->repaint();
        milliseconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
        painting.push_back(static_cast<double>(timer.nsecsElapsed() - moved) / 1e6);
    }
    QTest::mouseRelease(dragged, Qt::LeftButton, {}, at);
    double sum = 0;
    for (double value : milliseconds)
        sum += value;
    std::printf("drag steps: %d, lattice %d, tracking: all five, graphs: 2\n", kSteps, 1296);
    std::printf("median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, mean %.2f ms (goal: 95th below 16 ms)\n",
                Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.95),
                *std::max_element(milliseconds.begin(), milliseconds.end()), sum / kSteps);
    std::printf("of which painting both graphs: median %.2f ms, 95th percentile %.2f ms\n", Percentile(painting, 0.5),
                Percentile(painting, 0.95));
    // The installed pointer refers to a local of main, so it is withdrawn before that object goes.
    InstallServices(nullptr);
    return 0;
}
