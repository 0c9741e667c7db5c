// What a graph shows: its frame, parties and markers at the computed pixels, a small window, a busy core, blinking.
#include <QTest>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "ui/graph/GraphWidgetFixture.h"
#include "ui/graph/MarkerImages.h"

using namespace ui;

namespace {

// Checks a graph's drawing by reading single pixels of a grabbed or rendered picture. Each test
// makes a graph, changes the worksheet, the window or the clock, and compares pixels with places
// computed from the graph's own layout. The expected places therefore follow the layout, while
// offsets such as tick lengths and marker sizes are written out here. The model must be changed
// and announced before the picture is taken, since a QImage keeps what was drawn at that moment.
QColor ToQColor(const Colour& colour)
{
    return QColor(colour.red, colour.green, colour.blue);
}

// The pixel of a marker's picture at (px, py) in the window, for a marker at top left tl in the plot.
QColor MarkerPixel(const QImage& image, const GraphLayout& layout, GraphPoint tl, int px, int py)
{
    // Marker places count from the plot's corner, not the window's, so the plot's left and top are
    // added. This holds for pictures with one device pixel per unit.
    return image.pixelColor(layout.plotRect.left + tl.x + px, layout.plotRect.top + tl.y + py);
}

class GraphPaintTest : public GraphWidgetTest {};

} // namespace

TEST_F(GraphPaintTest, FrameTicksAndPartiesLieOnTheirPixels)
{
    MakeGraph("Economy", "Security");
    const QImage image = Shown();
    // The coordinates below serve directly as image indexes, which is right only at a ratio of 1.
    ASSERT_EQ(image.devicePixelRatio(), 1.0);
    const GraphRect plot = Layout().plotRect;
    // The border lies just outside the plot: at left - 1 and top - 1, but at right and bottom
    // themselves, because those two are exclusive. The last plot column is right - 1.
    EXPECT_EQ(image.pixelColor(plot.left - 1, plot.top - 1), Qt::black);
    EXPECT_EQ(image.pixelColor(plot.right, plot.bottom), Qt::black);
    EXPECT_EQ(image.pixelColor(plot.left + 1, plot.top + 1), Qt::white);
    for (int i = 0; i < kTickCount; ++i) {
        const int x = plot.left + PixelOf(i * Layout().tickStep);
        // The border takes the row at bottom, so the tick shows on the three rows below it and the
        // fourth is white again.
        for (int y = plot.bottom + 1; y <= plot.bottom + 3; ++y)
            EXPECT_EQ(image.pixelColor(x, y), Qt::black) << i;
        EXPECT_EQ(image.pixelColor(x, plot.bottom + 4), Qt::white) << i;
        const int y = plot.top + PixelOf(i * Layout().tickStep);
        // Here the border is at left - 1, so a tick that ends at left - 3 reaches two pixels
        // beyond it.
        EXPECT_EQ(image.pixelColor(plot.left - 3, y), Qt::black) << i;
        EXPECT_EQ(image.pixelColor(plot.left - 4, y), Qt::white) << i;
    }
    const QPoint alpha = AtParty("Alpha");
    const QColor colour = ToQColor(sheet.PartyOf("Plain", "Alpha")->colour);
    // The square runs from -4 to 3 around the party's place, eight pixels each way, so it is not
    // symmetric. The white pixel at (5, 5) is clear of both the square and the party's lines.
    for (const QPoint corner : {QPoint(-4, -4), QPoint(3, 3), QPoint(-4, 3)})
        EXPECT_EQ(image.pixelColor(alpha + corner), colour);
    EXPECT_EQ(image.pixelColor(alpha + QPoint(5, 5)), Qt::white);
    // Its lines cross the whole plot.
    EXPECT_EQ(image.pixelColor(plot.left, alpha.y()), colour);
    EXPECT_EQ(image.pixelColor(alpha.x(), plot.bottom - 1), colour);

    // One dimension: every party on the middle line, no ticks on the left.
    MakeGraph("Economy", "");
    const QImage line = Shown();
    // Rows count down from the top while values grow upwards. With a side of 200, the middle value
    // 0.5 would lie at 200 - 1 - 100 = 99 rows below the top.
    EXPECT_EQ(AtParty("Alpha").y(), plot.top + Layout().Side() - 1 - Layout().Side() / 2);
    EXPECT_EQ(line.pixelColor(AtParty("Alpha") + QPoint(-4, -4)), colour);
    EXPECT_EQ(line.pixelColor(plot.left - 3, plot.top), Qt::white);
}

// Measured in the font the graph writes names in (the desktop's small font, 8
// points at least): the example's parliament by two dimensions and by one, and
// twelve parties about a tick apart on one line, in a graph with room for
// twelve lines of names.
TEST_F(GraphPaintTest, NamesInTheLabelFontStayClearOfSquaresLinesAndOneAnother)
{
    MakeGraph("Economy", "Security");
    EXPECT_GE(graph->LabelFont().pointSizeF(), PGraph::kLeastLabelPoints);
    EXPECT_EQ(LabelFaults(graph->Rules()), std::vector<std::string>{});

    DorvakDoc example;
    ASSERT_TRUE(example.Open(DORVAK_EXAMPLES "/coalition.sav"));
    Legislature* parliament = example.Legislatures().at("Parliament");
    PGraph exampleGraph(example, &host);
    exampleGraph.setGeometry(0, 0, PGraph::kFrameWidth, PGraph::kFrameHeight);
    example.NotifyViews(vnCurrentLegislature, parliament);
    exampleGraph.SetXDimension(parliament->dimensions.at("Economy"));
    for (Dimension* y : {parliament->dimensions.at("Social"), static_cast<Dimension*>(nullptr)}) {
        exampleGraph.SetYDimension(y);
        EXPECT_EQ(LabelFaults(exampleGraph.Rules()), std::vector<std::string>{}) << (y ? "two dimensions" : "one");
    }

    sheet.MakeCurrent("Twelve");
    MakeGraph("Left-Right", "");
    graph->resize(360, 400);
    const int side = Layout().Side();
    const int line = side - 1 - side / 2;
    const int height = QFontMetrics(graph->LabelFont()).height();
    const int reach = Layout().hitTolerance;
    const int lines = (line - reach) / height + (side - line - reach) / height;
    if (lines < 12)
        GTEST_SKIP() << "names " << height << " pixels high leave room for " << lines << " lines";
    EXPECT_EQ(LabelFaults(graph->Rules()), std::vector<std::string>{});
}

TEST_F(GraphPaintTest, MarkersShowTheirPicturesAtTheComputedPlaces)
{
    sheet.TrackOn(Track::Strong);
    sheet.worksheet->SetOffLatticePoint(sheet.DimensionOf("Plain", "Economy"), 0.2,
                                        sheet.DimensionOf("Plain", "Security"), 0.3);
    sheet.TrackOn(Track::OffLattice);
    const ui::WorksheetRules& tracking = *sheet.worksheet;
    ASSERT_FALSE(tracking.StrongPoints().empty() && tracking.StrongEmptyPoints().empty());
    ASSERT_FALSE(tracking.DvkPoints().empty());
    MakeGraph("Economy", "Security");
    const QImage image = Shown();
    Dimension* economy = sheet.DimensionOf("Plain", "Economy");
    Dimension* security = sheet.DimensionOf("Plain", "Security");
    const auto place = [&](const KeptPoint& point, int size) {
        return MarkerTopLeft(Layout(), point.at(economy).position, point.at(security).position, size);
    };
    // Black ink stays black whatever lies below.
    for (const KeptPoint& point : tracking.StrongPoints())
        EXPECT_EQ(MarkerPixel(image, Layout(), place(point, 16), 3, 3), Qt::black);
    for (const KeptPoint& point : tracking.StrongEmptyPoints())
        EXPECT_EQ(MarkerPixel(image, Layout(), place(point, 16), 1, 1), Qt::black);
    // The red ring and its yellow ground darken what they lie on.
    for (const KeptPoint& point : tracking.DvkPoints()) {
        const QColor ring = MarkerPixel(image, Layout(), place(point, 7), 2, 0);
        EXPECT_EQ(ring.green(), 0);
        EXPECT_EQ(ring.blue(), 0);
        EXPECT_EQ(MarkerPixel(image, Layout(), place(point, 7), 3, 3).blue(), 0);
    }
    const GraphPoint star = place(tracking.TrackedPoint(), 13);
    EXPECT_EQ(MarkerPixel(image, Layout(), star, 6, 0), Qt::black);
    EXPECT_EQ(MarkerPixel(image, Layout(), star, 6, 6).blue(), 0);
    // The white of a picture leaves what lies below.
    EXPECT_EQ(MarkerPixel(image, Layout(), star, 0, 0),
              image.pixelColor(Layout().plotRect.left + star.x - 1, Layout().plotRect.top + star.y - 1));
}

TEST_F(GraphPaintTest, OnAHighDensityScreenLinesStayWholeAndSharp)
{
    MakeGraph("Economy", "Security");
    const QImage dense = graph->RenderAt(2.0);
    ASSERT_EQ(dense.size(), QSize(2 * PGraph::kFrameWidth, 2 * PGraph::kFrameHeight));
    const GraphRect plot = Layout().plotRect;
    const QPoint alpha = AtParty("Alpha");
    const QColor colour = ToQColor(sheet.PartyOf("Plain", "Alpha")->colour);
    // Indexes are device pixels here, so window coordinates are doubled. This row is near the top
    // of the plot, away from Alpha's square and horizontal line at 0.3.
    const int row = 2 * (plot.top + 5);
    // Alpha's vertical line: exactly two device pixels of its colour, nothing blended beside them.
    EXPECT_EQ(dense.pixelColor(2 * alpha.x(), row), colour);
    EXPECT_EQ(dense.pixelColor(2 * alpha.x() + 1, row), colour);
    EXPECT_EQ(dense.pixelColor(2 * alpha.x() - 1, row), Qt::white);
    EXPECT_EQ(dense.pixelColor(2 * alpha.x() + 2, row), Qt::white);
    // The border too.
    EXPECT_EQ(dense.pixelColor(2 * (plot.left - 1), row), Qt::black);
    EXPECT_EQ(dense.pixelColor(2 * (plot.left - 1) + 1, row), Qt::black);
    EXPECT_EQ(dense.pixelColor(2 * plot.left, row), Qt::white);
}

TEST_F(GraphPaintTest, AWindowTooSmallDrawsNothing)
{
    MakeGraph("Economy", "Security");
    graph->resize(80, 120);
    const QImage image = Shown();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), Qt::white) << x << "," << y;
    // What is not drawn cannot be picked.
    QTest::mousePress(graph, Qt::LeftButton, {}, AtParty("Alpha"));
    EXPECT_FALSE(graph->Rules().Dragging());
    QTest::mouseRelease(graph, Qt::LeftButton, {}, AtParty("Alpha"));
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(GraphPaintTest, WhileTheCoreIsBusyARepaintShowsTheLastWholePicture)
{
    MakeGraph("Economy", "Security");
    // This also makes sure a whole picture exists for the busy graph to fall back on.
    const QImage before = Shown();
    Locus* alpha = LocusOf("Alpha", "Economy");
    {
        const BusyScope busy;
        // The position is written straight into the model, so the change has to be announced by
        // hand.
        alpha->position = 0.9;
        sheet.document.NotifyViews(vnLocusModified, alpha);
        EXPECT_EQ(Shown(), before);
        graph->repaint();
        EXPECT_EQ(Shown(), before);
    }
    // Once the run is over the graph is drawn again without being asked.
    QTest::qWait(120);
    // Picture is read before Shown is called again, because a grab makes the widget paint and
    // would hide a missing redraw.
    EXPECT_NE(graph->Picture(), before);
    EXPECT_EQ(Shown().pixelColor(AtParty("Alpha")), ToQColor(sheet.PartyOf("Plain", "Alpha")->colour));
}

TEST_F(GraphPaintTest, TrackedMarkersBlinkOnTheProgramsClockWhileTheyCan)
{
    std::int64_t now = 1000;
    // The clock reads now by reference, so assigning to it moves the program's time without
    // waiting.
    SetSteadyClockSource([&now] { return now; });
    MakeGraph("Economy", "Security");
    Shown();
    EXPECT_FALSE(graph->Blinking());
    // Beta and Gamma prefer nothing to their own place: the set stays empty and the point itself blinks.
    sheet.worksheet->SetOffLatticePoint(sheet.DimensionOf("Plain", "Economy"), 0.7,
                                        sheet.DimensionOf("Plain", "Security"), 0.6);
    sheet.TrackOn(Track::OffLattice);
    ASSERT_TRUE(sheet.worksheet->DvkPoints().empty());
    Shown();
    EXPECT_TRUE(graph->Blinking());
    const GraphPoint star = MarkerTopLeft(Layout(), 0.7, 0.6, 13);
    const QImage first = MarkerPicture(MarkerImage::Tracked);
    const QImage second = MarkerPicture(MarkerImage::TrackedBlink);
    // The first picture holds up to 1199, the second is due at 1200, which is 200 after the start,
    // and by 1450 the first is back.
    const std::pair<std::int64_t, const QImage*> steps[] = {
        {1000, &first}, {1100, &first}, {1199, &first}, {1200, &second}, {1450, &first}};
    for (const auto& [time, picture] : steps) {
        now = time;
        // Called directly, so that each step depends on the set time alone.
        graph->Blink();
        const QImage image = Shown();
        for (const QPoint inside : {QPoint(6, 6), QPoint(6, 5), QPoint(6, 0), QPoint(0, 0)})
            EXPECT_EQ(MarkerPixel(image, Layout(), star, inside.x(), inside.y()),
                      picture->pixelColor(inside.x(), inside.y()))
                << time;
    }
    // Tracking stays on in the worksheet, but the tracked place is a pair of positions, so a graph
    // of saliences has nothing to blink.
    graph->SetPositionsMode(false);
    Shown();
    EXPECT_FALSE(graph->Blinking());
}
