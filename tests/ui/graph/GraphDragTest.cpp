// Dragging in a graph with mouse events: picks, the announcements of each move and the release, the axis lock, lost
// capture.
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/graph/GraphWidgetFixture.h"
#include "ui/graph/PosWidget.h"

using namespace ui;

namespace {

// Sends mouse events to the graph and compares three traces of a drag: the read-outs on screen,
// the loci in the document and the logged notifications. Expected values are worked out from the
// same layout the graph uses, so the tests hold no fixed plot pixels.
class GraphDragTest : public GraphWidgetTest {
  protected:
    // Runs before the base class's destructor, so the graph can still take the release. It matters
    // when a test stops between press and release, or leaves the button down on purpose.
    ~GraphDragTest() override
    {
        // Qt Test remembers pressed buttons across tests.
        if (graph)
            QTest::mouseRelease(graph, Qt::LeftButton, {}, QPoint(1, 1));
    }

    // Only the press can carry modifiers; moves and the release are sent without any. An axis lock
    // must therefore be remembered from the press.
    void Press(QPoint at, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mousePress(graph, Qt::LeftButton, modifiers, at);
    }
    void MoveTo(QPoint at) { QTest::mouseMove(graph, at); }
    void Release(QPoint at) { QTest::mouseRelease(graph, Qt::LeftButton, {}, at); }

    PosWidget* Readout(const char* name) const { return graph->findChild<PosWidget*>(name); }
    // The read-outs as the user sees them: "x / y", "-" for one hidden.
    std::string Readouts() const
    {
        // isVisible() is true only if the parents are shown as well. The text of a hidden read-out
        // is ignored, so an old value left in it does no harm.
        const auto shown = [](const PosWidget* readout) {
            return readout->isVisible() ? readout->text().toStdString() : std::string("-");
        };
        return shown(Readout("xReadout")) + " / " + shown(Readout("yReadout"));
    }
    std::string Fraction(QPoint at, bool vertical) const
    {
        // Uses the graph's own conversion for drags, so a test checks that the right pixel reached
        // the right value, not the arithmetic itself.
        const GraphFractions fractions = DragFractionsAt(Layout(), {at.x(), at.y()});
        return ReadoutText(vertical ? fractions.y : fractions.x, 2);
    }
    std::string Position(const std::string& party, const std::string& dimension) const
    {
        // Reads the document, not the screen, and writes two decimals so that it can be compared
        // with Fraction as text.
        return ReadoutText(LocusOf(party, dimension)->position, 2);
    }
    // The notifications, without those of the tracked investigations' runs (starts, points, references).
    std::vector<std::string> Announced() const
    {
        std::vector<std::string> kept;
        for (const std::string& line : Notifications()) {
            // The code is the three characters after the prefix: "notify views 120 Party Alpha"
            // gives 120. A line without a number there makes stoi throw.
            const int code = std::stoi(line.substr(std::string("notify views ").size(), 3));
            // The first test is a range over the codes' values, so a new code placed between
            // vnStrongPoint and vnHoldoutStart would be dropped here too.
            const bool ofARun = (code >= vnStrongPoint && code <= vnHoldoutStart) || code == vnDvkPoint ||
                                code == vnDvkStart || code == vnStatusQuo;
            if (!ofARun)
                kept.push_back(line);
        }
        return kept;
    }
};

using Lines = std::vector<std::string>;
// What one move announces when recalculation waits for the release. The order counts: 130 comes
// both before and after 132.
const Lines kMoveAnnounced = {"notify views 130 -", "notify views 132 -", "notify views 130 -"};

// Repeats the whole group, not each line by itself; zero times gives an empty list.
Lines Repeat(const Lines& lines, int times)
{
    Lines all;
    for (int i = 0; i < times; ++i)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

Lines Join(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST_F(GraphDragTest, ADragMovesThePartyAndRecalculatesOnceAtTheRelease)
{
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    Press(alpha);
    EXPECT_EQ(Readouts(), "0.20 / 0.30");
    const QPoint inside = alpha + QPoint(21, -33);
    MoveTo(inside);
    EXPECT_EQ(Readouts(), Fraction(inside, false) + " / " + Fraction(inside, true));
    // Beyond the plot the values stop at the range's limits.
    const GraphRect plot = Layout().plotRect;
    // Thirty pixels right of the plot and thirty above it. Fractions grow upwards, so both values
    // stop at the upper limit, 1.00.
    const QPoint beyond(plot.right + 30, plot.top - 30);
    MoveTo(beyond);
    EXPECT_EQ(Readouts(), "1.00 / 1.00");
    Release(beyond);
    EXPECT_EQ(Readouts(), "- / -");
    EXPECT_EQ(Position("Alpha", "Economy"), "1.00");
    EXPECT_EQ(Position("Alpha", "Security"), "1.00");
    // A drag in positions mode must leave the salience as it was.
    EXPECT_EQ(ReadoutText(LocusOf("Alpha", "Economy")->salience, 2), "0.80");
    // Nine lines: one for the press, three for each of the two moves, and two for the release,
    // which alone sends 112 here.
    EXPECT_EQ(Notifications(), Join({{"notify views 120 Party Alpha"},
                                     Repeat(kMoveAnnounced, 2),
                                     {"notify views 112 Party Alpha", "notify views 131 -"}}));
    EXPECT_TRUE(sheet.document.IsDirty());
    EXPECT_FALSE(graph->Rules().Dragging());
    // The graph shows the party where it was left.
    const Colour colour = sheet.PartyOf("Plain", "Alpha")->colour;
    // The party now sits in the plot's top right corner. Three pixels left and two down is still
    // inside its square and the plot, but off its two lines, so the colour is the square's own.
    EXPECT_EQ(Shown().pixelColor(AtParty("Alpha") + QPoint(-3, 2)), QColor(colour.red, colour.green, colour.blue));
}

TEST_F(GraphDragTest, WithContinuousRecalculationEachMoveRecalculatesAndTheReleaseSendsNothing)
{
    SetPreference("Tracking", "ContinuousRecalc", "true");
    sheet.TrackOn(Track::Strong);
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    Press(alpha);
    MoveTo(alpha + QPoint(10, 0));
    MoveTo(alpha + QPoint(20, 5));
    Release(alpha + QPoint(20, 5));
    // Each move sends 112 at once in place of the three lines of a plain move, and the release
    // adds nothing: one press and two moves make three lines.
    EXPECT_EQ(Announced(),
              (Lines{"notify views 120 Party Alpha", "notify views 112 Party Alpha", "notify views 112 Party Alpha"}));
    // The strong parties were looked for again at each move.
    EXPECT_EQ(services.LinesStartingWith("notify views 124").size(), 2u);
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(alpha + QPoint(20, 5), false));
}

TEST_F(GraphDragTest, CtrlLocksTheDragToTheAxisOfItsFirstMove)
{
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    // Three across and three down: a tie, locked to vertical movement.
    Press(alpha, Qt::ControlModifier);
    MoveTo(alpha + QPoint(3, 3));
    // This move goes further across than down, yet the lock stays vertical: the axis is chosen
    // once, at the first move, and only the 25 down count.
    MoveTo(alpha + QPoint(40, 25));
    Release(alpha + QPoint(40, 25));
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(alpha, false));
    EXPECT_EQ(Position("Alpha", "Security"), Fraction(alpha + QPoint(0, 25), true));

    // Four across and three down: horizontal movement only.
    const QPoint moved = AtParty("Alpha");
    // The party has moved, so its place is asked for again; a press at the old pixel would miss
    // it.
    Press(moved, Qt::ControlModifier);
    MoveTo(moved + QPoint(4, 3));
    // Now the larger part is vertical, but the lock is horizontal, so only the 30 across are
    // expected.
    MoveTo(moved + QPoint(30, -50));
    Release(moved + QPoint(30, -50));
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(moved + QPoint(30, 0), false));
    EXPECT_EQ(Position("Alpha", "Security"), Fraction(moved, true));

    // Without Ctrl both follow.
    const QPoint free = AtParty("Alpha");
    Press(free);
    MoveTo(free + QPoint(6, -9));
    Release(free + QPoint(6, -9));
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(free + QPoint(6, -9), false));
    EXPECT_EQ(Position("Alpha", "Security"), Fraction(free + QPoint(6, -9), true));
}

TEST_F(GraphDragTest, APressPicksWithinFourPixelsTheLastPartyByNameAndTheTrackedPointFirst)
{
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    // The reach is a square, not a circle: (4, 4) picks although it lies more than five pixels
    // away, while (5, 0) does not. One coordinate beyond four is enough to miss, as (-4, 5) shows.
    const std::pair<QPoint, bool> presses[] = {{{4, 4}, true},  {{-4, -4}, true},  {{4, -4}, true},  {{5, 0}, false},
                                               {{0, 5}, false}, {{-5, -5}, false}, {{-4, 5}, false}, {{0, -4}, true}};
    for (const auto& [offset, picks] : presses) {
        // Cleared for each press, so that its notifications are compared without those of the
        // round before.
        services.log.clear();
        Press(alpha + offset);
        EXPECT_EQ(graph->Rules().PickedParty() != nullptr, picks) << offset.x() << "," << offset.y();
        EXPECT_EQ(Notifications(), picks ? Lines{"notify views 120 Party Alpha"} : Lines{});
        EXPECT_EQ(Readouts() != "- / -", picks);
        Release(alpha + offset);
    }
    // Beta and Gamma lie on one place: Gamma comes later by name.
    services.log.clear();
    Press(AtParty("Beta"));
    EXPECT_EQ(Notifications(), (Lines{"notify views 120 Party Gamma"}));
    Release(AtParty("Beta"));

    // With off-lattice tracking on, the tracked point there comes before them.
    sheet.worksheet->SetOffLatticePoint(sheet.DimensionOf("Plain", "Economy"), 0.7,
                                        sheet.DimensionOf("Plain", "Security"), 0.6);
    sheet.TrackOn(Track::OffLattice);
    services.log.clear();
    const QPoint tracked = At(0.7, 0.6);
    Press(tracked);
    EXPECT_TRUE(graph->Rules().TrackedPointPicked());
    EXPECT_EQ(Readouts(), "0.70 / 0.60");
    const QPoint to = tracked + QPoint(-30, 20);
    MoveTo(to);
    Release(to);
    // Picking the tracked point sends no 120, and its 112 names no party. The release also sends
    // 136, which a party's drag does not.
    EXPECT_EQ(Announced(), (Lines{"notify views 130 -", "notify views 132 -", "notify views 130 -",
                                  "notify views 136 -", "notify views 112 -", "notify views 131 -"}));
    const KeptPoint& point = sheet.worksheet->TrackedPoint();
    EXPECT_EQ(ReadoutText(point.at(sheet.DimensionOf("Plain", "Economy")).position, 2), Fraction(to, false));
    EXPECT_EQ(ReadoutText(point.at(sheet.DimensionOf("Plain", "Security")).position, 2), Fraction(to, true));
    // Gamma lies under the tracked point and must stay behind when the point is dragged off.
    EXPECT_EQ(Position("Gamma", "Economy"), "0.70");
}

TEST_F(GraphDragTest, OnOneDimensionOnlyTheXReadoutShowsAndOnlyXChanges)
{
    MakeGraph("Economy", "");
    const QPoint alpha = AtParty("Alpha");
    Press(alpha);
    EXPECT_EQ(Readouts(), "0.20 / -");
    // Sixty pixels up on purpose: the graph has no vertical dimension, so this part must be
    // dropped and Security left at 0.30.
    MoveTo(alpha + QPoint(25, -60));
    Release(alpha + QPoint(25, -60));
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(alpha + QPoint(25, 0), false));
    EXPECT_EQ(Position("Alpha", "Security"), "0.30");
}

TEST_F(GraphDragTest, InSaliencesModeTheDragWritesSaliences)
{
    MakeGraph("Economy", "Security", false);
    const QPoint alpha = AtParty("Alpha");
    Press(alpha);
    // The read-outs now show Alpha's saliences, 0.80 and 0.60, and AtParty gives the place that
    // belongs to them.
    EXPECT_EQ(Readouts(), "0.80 / 0.60");
    MoveTo(alpha + QPoint(-20, 10));
    Release(alpha + QPoint(-20, 10));
    EXPECT_EQ(ReadoutText(LocusOf("Alpha", "Economy")->salience, 2), Fraction(alpha + QPoint(-20, 10), false));
    EXPECT_EQ(Position("Alpha", "Economy"), "0.20");
}

TEST_F(GraphDragTest, AReleaseOutsideTheWindowEndsTheDragWhereTheLastMoveLeftIt)
{
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    Press(alpha);
    MoveTo(alpha + QPoint(15, 15));
    // The release's own place is not taken as a last move: the party stays 15 pixels right and
    // down of its start, and the log holds only one group of move lines.
    Release(QPoint(-40, 500));
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(alpha + QPoint(15, 15), false));
    EXPECT_EQ(Notifications(), Join({{"notify views 120 Party Alpha"},
                                     kMoveAnnounced,
                                     {"notify views 112 Party Alpha", "notify views 131 -"}}));
    EXPECT_EQ(Readouts(), "- / -");
}

TEST_F(GraphDragTest, ALostCaptureOrAMoveWithoutTheButtonEndsTheDragAsARelease)
{
    MakeGraph("Economy", "Security");
    const QPoint alpha = AtParty("Alpha");
    // Shared by both halves of the test: one press, one move and one ending. A second ending, or a
    // move taken after the first, would add lines and fail the comparison.
    const Lines once = Join(
        {{"notify views 120 Party Alpha"}, kMoveAnnounced, {"notify views 112 Party Alpha", "notify views 131 -"}});

    // A window that blocks the graph's takes the mouse away.
    Press(alpha);
    MoveTo(alpha + QPoint(10, 10));
    {
        QDialog blocking(&host);
        blocking.setWindowModality(Qt::ApplicationModal);
        blocking.show();
        // Lets the dialog's appearance reach the graph before the drag is checked.
        QApplication::processEvents();
        EXPECT_FALSE(graph->Rules().Dragging());
        EXPECT_EQ(Readouts(), "- / -");
        // The drag is over, so this move must change nothing; the position checked below is still
        // that of (10, 10).
        MoveTo(alpha + QPoint(60, 60));
    }
    // The real release comes late, after the dialog has gone, and must not end the drag a second
    // time.
    Release(alpha + QPoint(60, 60));
    EXPECT_EQ(Notifications(), once);
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(alpha + QPoint(10, 10), false));

    // The button came up where the graph could not see it.
    services.log.clear();
    const QPoint moved = AtParty("Alpha");
    Press(moved);
    MoveTo(moved + QPoint(10, 10));
    const QPoint elsewhere = moved + QPoint(50, 50);
    // Built by hand with no buttons held, since Qt Test still counts the left one as pressed. The
    // graph has to notice from the move itself that the button is up; the fixture's destructor
    // sends the missing release.
    QMouseEvent hover(QEvent::MouseMove, elsewhere, graph->mapToGlobal(elsewhere), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(graph, &hover);
    EXPECT_FALSE(graph->Rules().Dragging());
    EXPECT_EQ(Notifications(), once);
    // The move that ends the drag does not count as part of it: its place, (50, 50), is not taken.
    EXPECT_EQ(Position("Alpha", "Economy"), Fraction(moved + QPoint(10, 10), false));
}

TEST_F(GraphDragTest, APressOnAMasterLegislatureIsRefusedAndPicksNothing)
{
    sheet.MakeCurrent("Locked");
    MakeGraph("X", "Y");
    Press(AtParty("Solo"));
    EXPECT_FALSE(graph->Rules().Dragging());
    // The whole log is compared: a single box and no 120, so the refusal comes before anything is
    // picked.
    EXPECT_EQ(services.log, (Lines{"box [Error] Cannot modify master object"}));
    MoveTo(AtParty("Solo") + QPoint(20, 20));
    Release(AtParty("Solo") + QPoint(20, 20));
    // The move and release after a refused press leave the party where it was.
    EXPECT_EQ(Position("Solo", "X"), "0.50");
    EXPECT_EQ(Readouts(), "- / -");
}
