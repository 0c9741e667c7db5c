// The graph's rules without widgets: titles, what each scene holds, answers to notifications, blinking.
#include <gtest/gtest.h>

#include <algorithm>

#include "document/DorvakDoc.h"
#include "model/nPoint.h"
#include "platform/Clock.h"
#include "support/CleanProcessState.h"
#include "ui/graph/rules/GraphFixture.h"
#include "ui/graph/rules/GraphRules.h"

using namespace ui;

namespace {

// Counts what the graph asks of its window.
class CountingCanvas : public GraphCanvas {
  public:
    // The rules ask for drawing through this interface, so a count of calls stands in for pixels:
    // a test can tell that a change asked for one redraw, or that an ignored notification asked
    // for none.
    void RedrawAll() override { ++redraws; }
    void RenderContent() override { ++renders; }
    void ShowReadouts(const Readout& x, const std::optional<Readout>& y) override
    {
        xShown = x;
        yShown = y;
    }
    void HideReadouts() override
    {
        xShown.reset();
        yShown.reset();
    }
    // A stand-in font: six pixels a byte, twelve high.
    LabelSize MeasureLabel(const std::string& text) const override { return {6 * static_cast<int>(text.size()), 12}; }
    int redraws = 0;
    int renders = 0;
    std::optional<Readout> xShown;
    std::optional<Readout> yShown;
};

// Copies out the items of one kind and keeps their order in the scene, which is the order of
// drawing. The tests rely on that order when they index the result, for example to say which
// marker is drawn last.
template <class Item> std::vector<Item> ItemsOf(const Scene& scene)
{
    std::vector<Item> items;
    for (const SceneItem& item : scene)
        if (const auto* wanted = std::get_if<Item>(&item))
            items.push_back(*wanted);
    return items;
}

// Marks vertical text in the string itself, so that one comparison covers wording, order and
// direction.
std::vector<std::string> Texts(const Scene& scene)
{
    std::vector<std::string> texts;
    for (const SceneText& text : ItemsOf<SceneText>(scene))
        texts.push_back(text.text + (text.vertical ? " (vertical)" : ""));
    return texts;
}

// A graph on the legislature Plain with Economy across and Security up. The members are built in
// the order they are declared, so the document exists before the graph that refers to it, and the
// graph is destroyed first.
class GraphRulesTest : public CleanProcessTest {
  protected:
    GraphRulesTest()
    {
        graph.SetViewSize(260, 300);
        // As the new-graph command does: the current legislature announced again.
        sheet.MakeCurrent("Plain");
        graph.SetWorksheet(sheet.worksheet.get());
        graph.SetXDimension(sheet.DimensionOf("Plain", "Economy"));
        graph.SetYDimension(sheet.DimensionOf("Plain", "Security"));
        // Setting up the axes has asked for redraws already. Clearing the counts in the same
        // object, which the graph goes on using, lets a test count from zero.
        canvas = {};
    }

    // Where the party's square begins in the plot, and its colour, for each party drawn.
    std::vector<std::pair<GraphRect, Colour>> Squares() const
    {
        // The content also holds a background fill, which is there even when no party is. A
        // party's square is told from it by its width of 8, so a change of the square's size has
        // to be made here, in SquareAt and in the other tests that compare with 8.
        std::vector<std::pair<GraphRect, Colour>> squares;
        for (const SceneFill& fill : ItemsOf<SceneFill>(graph.ContentScene()))
            if (fill.rect.Width() == 8)
                squares.emplace_back(fill.rect, fill.colour);
        return squares;
    }
    // Four pixels to either side of the point: a party at (100, 50) has the square from (96, 46)
    // to (104, 54).
    static GraphRect SquareAt(GraphPoint p) { return {p.x - 4, p.y - 4, p.x + 4, p.y + 4}; }

    ScriptedServices services;
    GraphDocument sheet{services};
    CountingCanvas canvas;
    GraphRules graph{sheet.document, canvas};
};

} // namespace

TEST_F(GraphRulesTest, TheTitleNamesYThenXOrXAlone)
{
    EXPECT_EQ(graph.Title(), "Security vs. Economy");
    graph.SetYDimension(nullptr);
    EXPECT_EQ(graph.Title(), "Economy");
    graph.SetXDimension(nullptr);
    EXPECT_EQ(graph.Title(), "");
    // One redraw for each of the two axis changes above; asking for the title causes none.
    EXPECT_EQ(canvas.redraws, 2);
}

TEST_F(GraphRulesTest, TheFrameHasTicksAndLabelsOnlyOnItsAxes)
{
    const Scene twoAxes = graph.FrameScene();
    // Eleven ticks an axis, both ends included, make ten steps. With one axis the count below
    // falls to 11.
    EXPECT_EQ(ItemsOf<SceneLine>(twoAxes).size(), 22u);
    const auto outlines = ItemsOf<SceneOutline>(twoAxes);
    ASSERT_EQ(outlines.size(), 1u);
    EXPECT_EQ(outlines[0].rect, (GraphRect{32, 55, 220, 243}));
    // The last tick of each axis lies on the border.
    const auto ticks = ItemsOf<SceneLine>(twoAxes);
    // The ticks come in pairs, horizontal axis first, so the eleventh pair has the indexes 20 and
    // 21. The outline's right and bottom edges, 220 and 243, are exclusive: the last pixels inside
    // are 219 and 242, which is where these ticks stand. Each is three pixels long and points away
    // from the plot.
    EXPECT_EQ(ticks[20].from, (GraphPoint{219, 243}));
    EXPECT_EQ(ticks[20].to, (GraphPoint{219, 246}));
    EXPECT_EQ(ticks[21].from, (GraphPoint{32, 242}));
    EXPECT_EQ(ticks[21].to, (GraphPoint{29, 242}));
    // The order is legislature, title, then for each axis its low end, high end and name. The ends
    // of the range are padded to three characters, hence the spaces before 0 and 1.
    EXPECT_EQ(Texts(twoAxes), (std::vector<std::string>{"Plain", "Security vs. Economy", "  0", "  1", "Economy", "  0",
                                                        "  1", "Security (vertical)"}));

    graph.SetYDimension(nullptr);
    const Scene oneAxis = graph.FrameScene();
    EXPECT_EQ(ItemsOf<SceneLine>(oneAxis).size(), 11u);
    EXPECT_EQ(Texts(oneAxis), (std::vector<std::string>{"Plain", "Economy", "  0", "  1", "Economy"}));

    // The axes are still Plain's dimensions, but the numbers at their ends follow the range of the
    // legislature now current. Indexes 2 and 3 are the two ends of the horizontal axis.
    sheet.MakeCurrent("Wide");
    EXPECT_EQ(Texts(graph.FrameScene())[2], "-10");
    EXPECT_EQ(Texts(graph.FrameScene())[3], " 10");
}

TEST_F(GraphRulesTest, PartiesAreDrawnByPositionsOrSaliencesAndOnTheMiddleLineWithoutY)
{
    const GraphLayout& layout = graph.Layout();
    const Colour alpha = sheet.PartyOf("Plain", "Alpha")->colour;
    const Colour beta = sheet.PartyOf("Plain", "Beta")->colour;
    const Colour gamma = sheet.PartyOf("Plain", "Gamma")->colour;
    using Squares_ = std::vector<std::pair<GraphRect, Colour>>;
    // Beta and Gamma share a place, so their squares coincide and the colours alone tell them
    // apart. The expected order is that of the party names.
    EXPECT_EQ(Squares(), (Squares_{{SquareAt(PlotPosition(layout, 0.2, 0.3, true)), alpha},
                                   {SquareAt(PlotPosition(layout, 0.7, 0.6, true)), beta},
                                   {SquareAt(PlotPosition(layout, 0.7, 0.6, true)), gamma}}));
    // A name's bottom row just above its square, from 15 pixels left of its point.
    const auto labels = ItemsOf<SceneLabel>(graph.ContentScene());
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "Alpha");
    const GraphPoint alphaAt = PlotPosition(layout, 0.2, 0.3, true);
    // Alpha has five letters, 30 pixels in the measuring font, so the box runs from 15 left to 15
    // right of the point. Its bottom is the top edge of the square, 4 above the point, and its top
    // is 12 higher, at 16.
    EXPECT_EQ(labels[0].box, (GraphRect{alphaAt.x - 15, alphaAt.y - 16, alphaAt.x + 15, alphaAt.y - 4}));
    // Gamma shares Beta's place: its name goes one line up.
    const GraphPoint betaAt = PlotPosition(layout, 0.7, 0.6, true);
    EXPECT_EQ(labels[1].box, (GraphRect{betaAt.x - 15, betaAt.y - 16, betaAt.x + 9, betaAt.y - 4}));
    // Beta's name, placed first, fills the rows from 16 to 4 above the point. Gamma's would cover
    // it there and moves up by the height of one line, 12 pixels, to the rows from 28 to 16.
    EXPECT_EQ(labels[2].box, (GraphRect{betaAt.x - 15, betaAt.y - 28, betaAt.x + 15, betaAt.y - 16}));

    // The same parties are now placed by their saliences, which differ for Beta and Gamma, so the
    // two squares come apart.
    graph.SetPositionsMode(false);
    EXPECT_EQ(Squares(), (Squares_{{SquareAt(PlotPosition(layout, 0.8, 0.6, true)), alpha},
                                   {SquareAt(PlotPosition(layout, 0.5, 0.4, true)), beta},
                                   {SquareAt(PlotPosition(layout, 0.0, 0.9, true)), gamma}}));
    // Near the left edge the name goes right of the square.
    const GraphPoint gammaAt = PlotPosition(layout, 0.0, 0.9, true);
    // At salience 0.0 a box starting 15 pixels left of the point would leave the plot. It starts 7
    // right of the point instead, 3 clear of the square, and keeps its width of 30 and its usual
    // height above the point.
    EXPECT_EQ(ItemsOf<SceneLabel>(graph.ContentScene())[2].box,
              (GraphRect{gammaAt.x + 7, gammaAt.y - 16, gammaAt.x + 37, gammaAt.y - 4}));

    graph.SetPositionsMode(true);
    graph.SetYDimension(nullptr);
    for (const auto& [square, colour] : Squares())
        EXPECT_EQ(square.top + 4, 92);
}

// Measured with the stand-in font: the example's parliament by two dimensions
// and by one, where its names share a line, and twelve parties about a tick
// apart on one line. Light colours are darkened for the names alone.
TEST_F(GraphRulesTest, NamesStayClearOfTheirSquaresTheirLinesAndOneAnother)
{
    DorvakDoc example;
    ASSERT_TRUE(example.Open(DORVAK_EXAMPLES "/coalition.sav"));
    Legislature* parliament = example.Legislatures().at("Parliament");
    CountingCanvas exampleCanvas;
    GraphRules exampleGraph(example, exampleCanvas);
    exampleGraph.SetViewSize(260, 300);
    // This graph has had no worksheet set; the notification alone tells it which legislature to
    // show, and it must come before the names are examined.
    example.NotifyViews(vnCurrentLegislature, parliament);
    exampleGraph.SetXDimension(parliament->dimensions.at("Economy"));
    // The cast gives both entries of the list the type Dimension*. With a bare nullptr the list's
    // type could not be deduced.
    for (Dimension* y : {parliament->dimensions.at("Social"), static_cast<Dimension*>(nullptr)}) {
        exampleGraph.SetYDimension(y);
        EXPECT_EQ(LabelFaults(exampleGraph), std::vector<std::string>{}) << (y ? "two dimensions" : "one");
    }
    sheet.MakeCurrent("Twelve");
    graph.SetXDimension(sheet.DimensionOf("Twelve", "Left-Right"));
    graph.SetYDimension(nullptr);
    // Without this check a graph that drew no names would have no faults to report either.
    ASSERT_EQ(ItemsOf<SceneLabel>(graph.ContentScene()).size(), 12u);
    EXPECT_EQ(LabelFaults(graph), std::vector<std::string>{});

    // Twelve parties take every colour of the rotation: a name is written in
    // its party's colour where that reads, darkened where not; the squares
    // keep the party's colour.
    const Scene twelve = graph.ContentScene();
    int darkened = 0;
    for (const SceneLabel& label : ItemsOf<SceneLabel>(twelve)) {
        const Colour own = sheet.PartyOf("Twelve", label.text)->colour;
        // The expected colour comes from the same function the graph is meant to use, so this line
        // cannot show that the function darkens anything. The count of changed colours does that
        // below.
        EXPECT_EQ(label.colour, ReadableOnWhite(own)) << label.text;
        darkened += label.colour == own ? 0 : 1;
    }
    EXPECT_GE(darkened, 4);
    // Walks the legislature's parties in step with the squares. The iterator moves on only at a
    // square, so the background fill does not shift the pairing; it does depend on the squares
    // being drawn in the map's order.
    auto party = sheet.Named("Twelve")->parties.begin();
    for (const SceneFill& fill : ItemsOf<SceneFill>(twelve)) {
        if (fill.rect.Width() == 8) {
            EXPECT_EQ(fill.colour, party->second->colour) << party->first;
            ++party;
        }
    }
}

TEST_F(GraphRulesTest, MarkersOnlyByPositionsOnTwoDimensions)
{
    sheet.TrackOn(Track::Strong);
    sheet.TrackOn(Track::StatusQuo, "Gamma");
    sheet.TrackOn(Track::OffLattice);
    // Strong points are kept in two lists and either may be empty, but not both; otherwise the
    // counts below would agree without a strong marker having been drawn.
    ASSERT_FALSE(sheet.worksheet->StrongPoints().empty() && sheet.worksheet->StrongEmptyPoints().empty());
    ASSERT_FALSE(sheet.worksheet->DvkPoints().empty());
    const auto markers = ItemsOf<SceneMarker>(graph.ContentScene());
    const std::size_t strong = sheet.worksheet->StrongPoints().size() + sheet.worksheet->StrongEmptyPoints().size();
    // The added one is the marker of the tracked point itself.
    ASSERT_EQ(markers.size(), strong + sheet.worksheet->DvkPoints().size() + 1);
    // The tracked point comes last, at its place (0.5, 0.5 until placed).
    EXPECT_EQ(markers.back().image, MarkerImage::Tracked);
    EXPECT_EQ(markers.back().topLeft, MarkerTopLeft(graph.Layout(), 0.5, 0.5, 13));
    EXPECT_FALSE(markers.back().copy);
    // The count is signed and the size unsigned; the cast lets them be compared as one type.
    EXPECT_EQ(
        std::count_if(markers.begin(), markers.end(), [](const SceneMarker& m) { return m.image == MarkerImage::Dvk; }),
        static_cast<long>(sheet.worksheet->DvkPoints().size()));

    graph.SetPositionsMode(false);
    EXPECT_TRUE(ItemsOf<SceneMarker>(graph.ContentScene()).empty());
    graph.SetPositionsMode(true);
    graph.SetYDimension(nullptr);
    EXPECT_TRUE(ItemsOf<SceneMarker>(graph.ContentScene()).empty());
    // Tracking is still on here, so it is the lack of a second dimension that forbids blinking.
    EXPECT_FALSE(graph.CanBlink());
}

TEST_F(GraphRulesTest, CurvesNeedThePreferenceTrackingPositionsAndTwoDimensions)
{
    // Builds the scene anew at each call, so one name serves for the count before and after each
    // change.
    const auto curves = [this] { return ItemsOf<SceneEllipse>(graph.ContentScene()).size(); };
    SetPreference("Tracking", "DisplayCutoffs", "true");
    EXPECT_EQ(curves(), 0u); // no tracking
    sheet.TrackOn(Track::DDM);
    // One curve for each of Plain's three parties.
    EXPECT_EQ(curves(), 3u);
    // The curve goes through the last reference point.
    nPoint reference;
    reference.SetOwnLocus(sheet.DimensionOf("Plain", "Economy"), 0.4, 1.0);
    reference.SetOwnLocus(sheet.DimensionOf("Plain", "Security"), 0.3, 1.0);
    sheet.document.NotifyViews(vnStatusQuo, &reference);
    EXPECT_DOUBLE_EQ(graph.ReferenceX(), 0.4);
    EXPECT_DOUBLE_EQ(graph.ReferenceY(), 0.3);
    const auto alpha = ItemsOf<SceneEllipse>(graph.ContentScene())[0];
    // The arguments are Alpha's position (0.2, 0.3), its saliences (0.8, 0.6) and the reference
    // point (0.4, 0.3), the same figures the test of the squares uses. The reference differs from
    // Alpha on Economy alone, by 0.2.
    EXPECT_EQ(alpha.box, CutoffBox(0.2, 0.3, 0.8, 0.6, 0.4, 0.3, graph.Layout().Span()));
    // A graph made after the search has no reference point until the next one.
    CountingCanvas lateCanvas;
    GraphRules late(sheet.document, lateCanvas);
    late.SetViewSize(260, 300);
    sheet.MakeCurrent("Plain");
    late.SetWorksheet(sheet.worksheet.get());
    late.SetXDimension(sheet.DimensionOf("Plain", "Economy"));
    late.SetYDimension(sheet.DimensionOf("Plain", "Security"));
    // The preference and the tracking are on for this graph as well, so the missing reference
    // point is the one condition left that can keep the curves away.
    EXPECT_TRUE(ItemsOf<SceneEllipse>(late.ContentScene()).empty());
    sheet.document.NotifyViews(vnStatusQuo, &reference);
    EXPECT_EQ(ItemsOf<SceneEllipse>(late.ContentScene()).size(), 3u);
    // Each condition is taken away alone and put back before the next, so that a count of 0 can be
    // laid to that one.
    graph.SetPositionsMode(false);
    EXPECT_EQ(curves(), 0u);
    graph.SetPositionsMode(true);
    graph.SetYDimension(nullptr);
    EXPECT_EQ(curves(), 0u);
    graph.SetYDimension(sheet.DimensionOf("Plain", "Security"));
    SetPreference("Tracking", "DisplayCutoffs", "false");
    EXPECT_EQ(curves(), 0u);
}

TEST_F(GraphRulesTest, ANullArgumentEndsTheDeliveryOfTheCodesThatCarryAnObject)
{
    // Attached after the worksheet and the graph, this view hears a notification only if those
    // before it let the delivery go on. Its log therefore shows how far each code got.
    RecordingView after(services, "after");
    const ViewAttachment attached = sheet.document.AttachView(&after);
    services.log.clear();
    for (int code :
         {vnLegislatureModified, vnDimensionModified, vnPartyAdded, vnPartyModified, vnLocusModified, vnCurrentParty})
        EXPECT_FALSE(sheet.document.NotifyViews(code, NotifyArg())) << code;
    for (int code : {vnCurrentLegislature, vnTrackingChanged, vnGraphRender, vnTrackedPointMoved, vnStatusQuo})
        sheet.document.NotifyViews(code, NotifyArg());
    Party* alpha = sheet.PartyOf("Plain", "Alpha");
    for (int code : {vnPartyAdded, vnPartyModified, vnCurrentParty})
        sheet.document.NotifyViews(code, alpha);
    // The worksheet answers a null party with its recalculation and goes on.
    EXPECT_EQ(services.LinesStartingWith("notify after"),
              (std::vector<std::string>{"notify after 119 -", "notify after 130 -", "notify after 131 -",
                                        "notify after 136 -", "notify after 137 -", "notify after 110 Party Alpha",
                                        "notify after 112 Party Alpha", "notify after 120 Party Alpha"}));
    for (int code = 101; code <= 137; ++code)
        EXPECT_TRUE(graph.OnlyWatches(code));
}

// The axes are held as Dimension objects of Plain and are not looked up again by name in the new
// legislature. The title stays for that reason, while the parties of Wide have nowhere to be
// drawn.
TEST_F(GraphRulesTest, AnotherCurrentLegislatureKeepsTheAxesAndIsDrawnAtOnce)
{
    sheet.MakeCurrent("Wide");
    EXPECT_EQ(graph.Shown(), sheet.Named("Wide"));
    EXPECT_EQ(graph.XDimension(), sheet.DimensionOf("Plain", "Economy"));
    EXPECT_EQ(graph.Title(), "Security vs. Economy");
    EXPECT_EQ(canvas.redraws, 1);
    // Its parties have no loci on the graph's dimensions.
    EXPECT_TRUE(Squares().empty());
    sheet.MakeCurrent("Wide");
    sheet.document.NotifyViews(vnCurrentLegislature, NotifyArg());
    EXPECT_EQ(graph.Shown(), sheet.Named("Wide"));
    // Still the one redraw of the real change: announcing the same legislature again, or none,
    // leaves both the picture and the count as they were.
    EXPECT_EQ(canvas.redraws, 1);
}

TEST_F(GraphRulesTest, TheReferencePointOfAWorkingCopyIsIgnored)
{
    Legislature copy(*sheet.Named("Plain"), true);
    nPoint point(copy.dimensions, copy.parties.at("Beta"));
    sheet.document.NotifyViews(vnStatusQuo, &point);
    // The axes are Plain's own Dimension objects, and a point built on the copy's dimensions does
    // not move the reference. Beta's point from Plain itself does, to (0.7, 0.6), just below.
    EXPECT_DOUBLE_EQ(graph.ReferenceX(), 0.0);
    nPoint own(sheet.Named("Plain")->dimensions, sheet.PartyOf("Plain", "Beta"));
    sheet.document.NotifyViews(vnStatusQuo, &own);
    EXPECT_DOUBLE_EQ(graph.ReferenceX(), 0.7);
    EXPECT_DOUBLE_EQ(graph.ReferenceY(), 0.6);
    // A point without a locus on an axis gives 0 there.
    nPoint partial;
    partial.SetOwnLocus(sheet.DimensionOf("Plain", "Security"), 0.25, 1.0);
    sheet.document.NotifyViews(vnStatusQuo, &partial);
    // The earlier 0.7 must not remain: an accepted point replaces both coordinates, the missing
    // one by 0.
    EXPECT_DOUBLE_EQ(graph.ReferenceX(), 0.0);
    EXPECT_DOUBLE_EQ(graph.ReferenceY(), 0.25);
}

TEST_F(GraphRulesTest, AGraphWhoseLegislatureOrAxisLeftTheModelGoesBlank)
{
    Legislature* plain = sheet.Named("Plain");
    plain->DeleteDimension(sheet.DimensionOf("Plain", "Security"), true);
    // Security was the vertical axis, but losing it clears the horizontal one too, although
    // Economy is still in the model.
    EXPECT_EQ(graph.XDimension(), nullptr);
    EXPECT_EQ(graph.YDimension(), nullptr);
    EXPECT_EQ(graph.Title(), "");
    // What is left is the background fill.
    EXPECT_EQ(ItemsOf<SceneFill>(graph.ContentScene()).size(), 1u);

    // An axis is set again so that deleting the legislature has one to clear. After the deletion
    // the pointer to Plain must not be followed.
    graph.SetXDimension(sheet.DimensionOf("Plain", "Economy"));
    ASSERT_TRUE(sheet.document.DeleteLegislature(plain, true));
    EXPECT_EQ(graph.Shown(), nullptr);
    EXPECT_EQ(graph.XDimension(), nullptr);
    EXPECT_TRUE(Texts(graph.FrameScene()).empty());
    EXPECT_EQ(ItemsOf<SceneFill>(graph.ContentScene()).size(), 1u);
}

TEST_F(GraphRulesTest, BlinkingAlternatesEveryTwoHundredMillisecondsByPositionsOnly)
{
    EXPECT_FALSE(graph.CanBlink());
    // Beta and Gamma, a majority, prefer nothing to their own common place.
    sheet.worksheet->SetOffLatticePoint(sheet.DimensionOf("Plain", "Economy"), 0.7,
                                        sheet.DimensionOf("Plain", "Security"), 0.6);
    sheet.TrackOn(Track::OffLattice);
    ASSERT_TRUE(sheet.worksheet->DvkPoints().empty());
    EXPECT_TRUE(graph.CanBlink());
    // The wait runs from the last turn, not from the last call: 399 is 199 after the turn at 200
    // and does nothing, while 400 turns. The step to 650 is 250 after the turn at 400 and makes
    // one turn, not two.
    const std::pair<std::int64_t, bool> steps[] = {{150, false}, {200, true}, {399, false}, {400, true}, {650, true}};
    bool phase = false;
    for (const auto& [now, turned] : steps) {
        EXPECT_EQ(graph.BlinkStep(now), turned) << now;
        if (turned)
            phase = !phase;
        EXPECT_EQ(graph.BlinkPhase(), phase) << now;
    }
    // With an empty set the tracked point blinks, in the picture of its phase.
    auto blinking = ItemsOf<SceneMarker>(graph.BlinkScene());
    ASSERT_EQ(blinking.size(), 1u);
    // Three turns, at 200, 400 and 650, have left the phase true, and in that phase the ordinary
    // picture is shown. The turn at 900 makes it false and brings the other one.
    EXPECT_EQ(blinking[0].image, MarkerImage::Tracked);
    EXPECT_TRUE(blinking[0].copy);
    graph.BlinkStep(900);
    EXPECT_EQ(ItemsOf<SceneMarker>(graph.BlinkScene())[0].image, MarkerImage::TrackedBlink);

    // A set that is not empty blinks instead of the tracked point.
    sheet.worksheet->SetOffLatticePoint(sheet.DimensionOf("Plain", "Economy"), 0.2,
                                        sheet.DimensionOf("Plain", "Security"), 0.3);
    // Moving the point does not suffice here: the notification makes the worksheet work out the
    // set for the new place. That is Alpha's, where Beta and Gamma do have other places they
    // prefer.
    sheet.document.NotifyViews(vnPartyModified, sheet.PartyOf("Plain", "Alpha"));
    ASSERT_FALSE(sheet.worksheet->DvkPoints().empty());
    blinking = ItemsOf<SceneMarker>(graph.BlinkScene());
    // Either of the set's two pictures will do, since the phase is not what is tested; the
    // pictures of the tracked point will not.
    EXPECT_TRUE(std::all_of(blinking.begin(), blinking.end(), [](const SceneMarker& m) {
        return m.image == MarkerImage::DvkBlink || m.image == MarkerImage::Dvk;
    }));

    graph.SetPositionsMode(false);
    EXPECT_FALSE(graph.CanBlink());
    // Far more than 200 milliseconds have gone by since 900, so the refusal comes from the mode
    // and not from the time.
    EXPECT_FALSE(graph.BlinkStep(2000));
    EXPECT_TRUE(graph.BlinkScene().empty());
}
