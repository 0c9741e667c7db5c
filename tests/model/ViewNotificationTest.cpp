// Delivery order of view notifications and the stop at the first false answer.
#include <gtest/gtest.h>

#include "platform/Services.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"

TEST(ViewNotification, DeliveredInAttachOrderSkippingViewsWithoutAHandler)
{
    ScriptedServices log;
    DocumentBase doc;
    // The braces list the codes a view handles, and the last argument is its answer, true unless
    // given. Here tree is the one that answers false.
    RecordingView worksheet(log, "worksheet", {vnPartyModified});
    RecordingView tree(log, "tree", {vnPartyModified, vnLegislatureAdded}, false);
    RecordingView grid(log, "grid", {vnLegislatureAdded});
    RecordingView graph(log, "graph", {vnPartyModified});
    std::vector<ViewAttachment> attached;
    for (DocumentView* v : std::initializer_list<DocumentView*>{&worksheet, &tree, &grid, &graph})
        attached.push_back(doc.AttachView(v));

    // Worksheet answers true and tree false, so delivery ends there and graph, which handles the
    // code as well, is not reached. For vnLegislatureAdded worksheet is passed over, tree answers
    // false again and grid hears nothing.
    EXPECT_FALSE(doc.NotifyViews(vnPartyModified));
    EXPECT_FALSE(doc.NotifyViews(vnLegislatureAdded));
    // No view handles this code. The result is then true and the log gets no line.
    EXPECT_TRUE(doc.NotifyViews(vnCurrentPortfolio));
    EXPECT_EQ(log.LogText(), "notify worksheet 112 -\n"
                             "notify tree 112 -\n"
                             "notify tree 101 -\n");
}

TEST(ViewNotification, AViewWithoutAHandlerBetweenLeavesTheAnswerAlone)
{
    ScriptedServices log;
    DocumentBase doc;
    RecordingView first(log, "first", {vnDragMoved});
    // Attached between the two handlers but listening for another code, so a skipped view that
    // counted as a false answer would keep last from being called.
    RecordingView silent(log, "silent", {vnGraphRender});
    RecordingView last(log, "last", {vnDragMoved});
    const ViewAttachment attached1 = doc.AttachView(&first);
    const ViewAttachment attached2 = doc.AttachView(&silent);
    const ViewAttachment attached3 = doc.AttachView(&last);
    EXPECT_TRUE(doc.NotifyViews(vnDragMoved));
    // Two lines for three attached views: first and last were called, silent was not.
    EXPECT_EQ(log.LinesStartingWith("notify").size(), 2u);
}

TEST(ViewNotification, NestedNotificationsAreDeliveredWholeFirst)
{
    ScriptedServices log;
    DocumentBase doc;
    RecordingView worksheet(log, "worksheet");
    RecordingView graph(log, "graph");
    worksheet.onNotify = [&](int code, const NotifyArg&) {
        // The test on the code ends the recursion: the inner vnTrackingChanged reaches this
        // handler again and must not send a further one.
        if (code == vnDragMoved)
            doc.NotifyViews(vnTrackingChanged);
    };
    const ViewAttachment attached4 = doc.AttachView(&worksheet);
    const ViewAttachment attached5 = doc.AttachView(&graph);
    doc.NotifyViews(vnDragMoved);
    // Worksheet gets 132 and sends 130 from inside its handler. That delivery runs through both
    // views before the outer one goes on, so graph sees 130 before 132.
    EXPECT_EQ(log.LogText(), "notify worksheet 132 -\n"
                             "notify worksheet 130 -\n"
                             "notify graph 130 -\n"
                             "notify graph 132 -\n");
}

TEST(ViewNotification, AViewDetachedDuringDeliveryIsNotCalled)
{
    ScriptedServices log;
    DocumentBase doc;
    RecordingView first(log, "first");
    RecordingView second(log, "second");
    // The list of views changes while NotifyViews is walking it, so the walk must notice that
    // second has gone before calling it.
    first.onNotify = [&](int, const NotifyArg&) { doc.DetachView(&second); };
    const ViewAttachment attached6 = doc.AttachView(&first);
    const ViewAttachment attached7 = doc.AttachView(&second);
    const ViewAttachment attached8 = doc.AttachView(&first); // attaching twice keeps one place
    doc.NotifyViews(vnGraphRender);
    // One line proves two things: second was not called after its removal, and the repeated
    // attachment did not deliver to first twice.
    EXPECT_EQ(log.LogText(), "notify first 131 -\n");
}

TEST(ViewNotification, ArgumentKindsFollowTheTable)
{
    EXPECT_EQ(ArgumentKind(vnLegislatureAdded), NotifyArgKind::Object);
    EXPECT_EQ(ArgumentKind(vnCurrentPortfolio), NotifyArgKind::Object);
    EXPECT_EQ(ArgumentKind(vnStatusQuo), NotifyArgKind::Point);
    EXPECT_EQ(ArgumentKind(vnDvkPoint), NotifyArgKind::Point);
    // The codes are given as numbers, and the failing one is printed by << code. Among them are
    // 130, 131 and 132, the tracking, render and drag codes of the tests above.
    for (int code : {124, 127, 129, 130, 131, 132, 134, 136})
        EXPECT_EQ(ArgumentKind(code), NotifyArgKind::None) << code;
}

// A search reads the model again after a delivery only when some view may have
// changed it: one that does not only watch the code it was told.
TEST(ViewNotification, ADeliveryCountsAsACallOutOfTheCoreUnlessEveryViewOnlyWatches)
{
    ScriptedServices log;
    DocumentBase doc;
    RecordingView graph(log, "graph");
    // Graph only watches whatever the code, grid just for the codes in watchedCodes.
    graph.watchesOnly = true;
    RecordingView grid(log, "grid");
    grid.watchedCodes = {vnDvkPoint};
    const ViewAttachment attachedGraph = doc.AttachView(&graph);
    const ViewAttachment attachedGrid = doc.AttachView(&grid);

    // The counter runs on across deliveries, so the test compares differences and not absolute
    // values.
    std::uint64_t before = OutsideCalls();
    doc.NotifyViews(vnDvkPoint);
    EXPECT_EQ(OutsideCalls(), before);
    doc.NotifyViews(vnPartyModified);
    // Grid does not merely watch vnPartyModified, so the delivery counts. It counts once as a
    // whole, not once per view.
    EXPECT_EQ(OutsideCalls(), before + 1);

    DocumentBase empty;
    before = OutsideCalls();
    empty.NotifyViews(vnPartyModified);
    // With no view attached nobody can have changed the model, so the count stays.
    EXPECT_EQ(OutsideCalls(), before);
}
