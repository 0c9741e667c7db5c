// The services seam: installation and the scripted double's log.
#include <gtest/gtest.h>

#include <thread>

#include "platform/Clock.h"
#include "platform/Services.h"
#include "support/ScriptedServices.h"

TEST(Services, WithoutInstalledServicesEveryQuestionFails)
{
    // A double left installed by another test would answer in place of the default, so the test
    // stops here if there is one.
    ASSERT_EQ(InstalledServices(), nullptr);
    std::string text = "kept";
    // CurrentServices() can be called even when nothing is installed. The questions then return
    // AnswerFailed, and PromptText leaves the caller's text as it was.
    EXPECT_EQ(CurrentServices().MessageBox("t", "c", BoxButtons::Ok), AnswerFailed);
    EXPECT_EQ(CurrentServices().PromptText("c", "p", text, 10), AnswerFailed);
    EXPECT_EQ(text, "kept");
    EXPECT_FALSE(CurrentServices().StartProgram({"true"}));
}

// The constructor installs the double and the destructor puts back the one before it, so nested
// doubles have to end in reverse order, as these scopes make them do.
TEST(Services, ScriptedDoubleInstallsForItsLifetimeAndRestoresThePrevious)
{
    {
        ScriptedServices outer;
        EXPECT_EQ(InstalledServices(), &outer);
        {
            ScriptedServices inner;
            EXPECT_EQ(InstalledServices(), &inner);
        }
        EXPECT_EQ(InstalledServices(), &outer);
    }
    EXPECT_EQ(InstalledServices(), nullptr);
}

TEST(Services, ScriptedDoubleAnswersInOrderAndLogsEveryCall)
{
    ScriptedServices services;
    // Boxes, texts and picks are scripted apart from each other, each kind used up by its own
    // calls.
    services.AnswerBox(AnswerCancel);
    services.Type("typed");
    services.Pick(1);
    Services& s = CurrentServices();
    EXPECT_EQ(s.MessageBox("Sure?", "Question", BoxButtons::OkCancel), AnswerCancel);
    // The one queued box answer is spent, and this box returns OK by itself. A pick list with
    // nothing queued returns Cancel instead.
    EXPECT_EQ(s.MessageBox("Done", "Info", BoxButtons::Ok), AnswerOk);
    std::string text = "old";
    EXPECT_EQ(s.PromptText("New name", "Edit the name", text, 3), AnswerOk);
    // The limit of 3 applies to the typed text as well: "typed" arrives as "typ".
    EXPECT_EQ(text, "typ");
    int chosen = -1;
    EXPECT_EQ(s.PickList("Dimensions", {"a", "b"}, chosen), AnswerOk);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(s.PickList("Dimensions", {"a", "b"}, chosen), AnswerCancel);
    EXPECT_TRUE(s.StartProgram({"xdg-open", "/tmp/a b.dvk"}));
    // A box with a choice is logged as "ask", one with OK alone as "box". Program arguments are
    // parted by " | ", which shows that "/tmp/a b.dvk" is one argument.
    EXPECT_EQ(services.LogText(), "ask [Question] Sure? -> Cancel\n"
                                  "box [Info] Done\n"
                                  "prompt [New name] Edit the name \"old\" (max 3) -> \"typ\"\n"
                                  "pick [Dimensions] a|b -> 1\n"
                                  "pick [Dimensions] a|b -> Cancel\n"
                                  "start xdg-open | /tmp/a b.dvk\n");
}

namespace {
struct CountRequest : DialogRequest {
    int count = 0;
    const char* Kind() const override { return "Count"; }
    // The text is made from the current count, so a log line shows the state at the time it was
    // written.
    std::string Describe() const override { return "count=" + std::to_string(count); }
};
} // namespace

TEST(Services, ScriptedDialogsRunTheirHandlerAndModelessCancelAtTheKthUpdate)
{
    ScriptedServices services;
    CountRequest request;
    // The handler runs before the line is logged, hence count=5 in the first entry. It serves one
    // dialog, and the second finds none and is cancelled.
    services.AnswerDialog([](DialogRequest& r) {
        static_cast<CountRequest&>(r).count = 5;
        return int(AnswerOk);
    });
    EXPECT_EQ(CurrentServices().RunDialog(request), AnswerOk);
    EXPECT_EQ(CurrentServices().RunDialog(request), AnswerCancel);
    // The first update returns true, the second false, and later ones stay false.
    services.CancelAtUpdate(2);
    {
        // The modeless dialog refers to the caller's request, so count=6 shows in the next update.
        // The request must outlive it. Leaving the scope writes the "close" line.
        auto progress = CurrentServices().OpenModeless(request);
        EXPECT_TRUE(progress->Update());
        request.count = 6;
        EXPECT_FALSE(progress->Update());
        EXPECT_FALSE(progress->Update());
    }
    EXPECT_EQ(services.LogText(), "dialog Count count=5 -> OK\n"
                                  "dialog Count count=5 -> Cancel\n"
                                  "open Count count=5\n"
                                  "update Count count=5\n"
                                  "update Count count=6 -> Cancel\n"
                                  "update Count count=6 -> Cancel\n"
                                  "close Count\n");
}

TEST(Services, ThreadServicesAnswerOnTheirThreadOnly)
{
    ScriptedServices installed;
    ScriptedServices own;
    // Constructing own made it the installed one, so installed is put back before the thread's
    // override begins.
    InstallServices(&installed);
    {
        const ThreadServices scope(own);
        CurrentServices().MessageBox("mine", "c", BoxButtons::Ok);
        // Started while the override is active here, yet its box goes to installed. Joining inside
        // the scope makes sure of that overlap.
        std::thread([] { CurrentServices().MessageBox("other thread", "c", BoxButtons::Ok); }).join();
    }
    CurrentServices().MessageBox("after", "c", BoxButtons::Ok);
    InstallServices(nullptr);
    EXPECT_EQ(own.log.size(), 1u);
    // Installed receives the other thread's box and the one asked after the scope has ended.
    EXPECT_EQ(installed.log.size(), 2u);
    EXPECT_NE(own.LogText().find("mine"), std::string::npos);
    EXPECT_NE(installed.LogText().find("other thread"), std::string::npos);
}

TEST(Services, OnlyTheOutermostRunOnAThreadThatReachesTheUserIsBusyAndTicks)
{
    ScriptedServices services;
    services.logBusy = true;
    services.logTicks = true;
    std::int64_t now = 1000;
    SetSteadyClockSource([&now] { return now; });
    // Outside a run this must not tick, and the log below begins with "busy on" to prove it.
    TickIfDue();
    {
        const BusyScope run;
        EXPECT_TRUE(BusyScope::Active());
        for (int step = 0; step < 10; ++step) {
            now += 35;
            // A run inside the run (a batch's case) says nothing of itself.
            const BusyScope inner;
            TickIfDue();
        }
        std::thread worker([] {
            // The worker opens a busy run of its own, but with silent services in place on its
            // thread. Neither the user's log nor the mute one may hear of it.
            SilentServices mute(AnswerFailed, AnswerCancel);
            const ThreadServices sandbox(mute);
            const BusyScope elsewhere;
            TickIfDue();
            EXPECT_FALSE(mute.asked);
        });
        worker.join();
    }
    EXPECT_FALSE(BusyScope::Active());
    TickIfDue();
    // The clock source holds a reference to the local now, so it is replaced before that variable
    // goes. Ticks fall at 105, 210 and 315 ms, and at 350 just 35 ms have passed since the last.
    SetSteadyClockSource({});
    // 350 ms in steps of 35: a tick once 100 ms have passed since the start or the last tick.
    EXPECT_EQ(services.LogText(), "busy on\ntick\ntick\ntick\nbusy off\n");
}

TEST(Services, AModelessUpdateCountsAsACallOutOfTheCore)
{
    ScriptedServices services;
    struct Request : DialogRequest {
        const char* Kind() const override { return "Plain"; }
    } request;
    const std::unique_ptr<ModelessDialog> dialog = services.OpenModeless(request);
    const std::uint64_t before = OutsideCalls();
    // The call goes through UpdateModeless, which does the counting, and one update raises the
    // counter by one.
    EXPECT_TRUE(UpdateModeless(*dialog));
    EXPECT_EQ(OutsideCalls(), before + 1);
}
