// Batch cases investigated ahead on workers give the very files, boxes, notifications and preferences of one thread.
#include <gtest/gtest.h>

#include <random>

#include "investigation/search/SearchPipeline.h"
#include "model/ViewNotification.h"
#include "model/nPoint.h"
#include "settings/Preferences.h"
#include "simulation/BatchResultsDialog.h"
#include "simulation/BatchSetupDialog.h"
#include "simulation/Batch_Investigation.h"
#include "simulation/SimulationFixture.h"
#include "support/RecordingView.h"

namespace {

// A view that watches everything; one that declares it watches just the codes a
// batch sends; one that watches all of them but one (so may act on it); one that acts.
enum class ViewKind { None, Watching, WatchingBatchCodes, WatchingAllButOne, Acting };

struct Scenario {
    const char* name;
    ViewKind view = ViewKind::None;
    // The contender key is missing until the first majority test enters it.
    // This case names an unknown dimension in a locus (a box while reading it).
    int unknownDimensionAt = 0;
    // The fourth party starts without a locus on Security, which each
    // investigation warns of until a case gives it one, at this case (0: never).
    bool locuslessParty = false;
    int locusGivenAt = 0;
    // This case names no known party and ends the batch.
    int unknownPartyAt = 0;
    int cancelAtUpdate = 0;
    int cases = 30;
};

struct Observed {
    std::string log;
    std::string results;
    std::string preferences;
    std::string summary;
    std::string busy;
    std::int64_t fromWorkers = 0;
};

class BatchWorkersTest : public SimulationTest {
  protected:
    // Random seats and positions (two decimals, so that ties come often) for
    // Left, Centre, Green Left and Right, case after case.
    std::string InputFor(const Scenario& scenario) const
    {
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> seats(0, 60);
        std::uniform_int_distribution<int> hundredths(0, 100);
        const auto position = [&] {
            const int value = hundredths(random);
            return std::to_string(value / 100) + "." + (value % 100 < 10 ? "0" : "") + std::to_string(value % 100);
        };
        std::string text = "*\r\n* Batch workers\r\n*\r\nLegislature\tTest Parl\t100\r\nBatch\t" +
                           std::to_string(scenario.cases) + "\r\n\r\n";
        for (int n = 1; n <= scenario.cases; ++n) {
            text += "* Case # " + std::to_string(n) + "\r\n";
            for (const char* name : {"Left", "Centre", "Green Left", "Right"}) {
                const bool right = std::string(name) == "Right";
                const std::string party = n == scenario.unknownPartyAt && right ? "Nobody" : name;
                std::string line = "Party\t" + party + "\t" + std::to_string(seats(random));
                line += "\t" + std::string(n == scenario.unknownDimensionAt && right ? "Culture" : "Economy") + "(" +
                        position() + ",1.00)";
                if (!right || !scenario.locuslessParty || (scenario.locusGivenAt != 0 && n >= scenario.locusGivenAt))
                    line += "\tSecurity(" + position() + ",1.00)";
                text += line + "\r\n";
            }
            text += "\r\n";
        }
        return text;
    }

    Observed Run(const Scenario& scenario, unsigned threads)
    {
        services.log.clear();
        services.dialogAnswers.clear();
        services.updates = 0;
        services.busyOn = services.busyOff = 0;
        services.CancelAtUpdate(scenario.cancelAtUpdate);
        prefMap& store = *prefMap::Instance();
        store["Investigations"]["ContenderSetsOnly"] = "false";

        SimLegislature parl{"Test Parl", 100};
        BuildTestParliament(parl);
        Party* right = parl.AddParty("Right", 25, {7, 8});
        if (scenario.locuslessParty)
            right->loci.erase(parl.DimensionNamed("Security"));
        const auto copy = std::make_unique<Legislature>(*parl.get(), true);
        const std::string input = DataFile();
        TempFolder::WriteBytes(input, InputFor(scenario));

        RecordingView view(services, "view");
        view.watchesOnly = scenario.view == ViewKind::Watching;
        if (scenario.view == ViewKind::WatchingBatchCodes || scenario.view == ViewKind::WatchingAllButOne) {
            const std::vector<int>& codes = Batch_Investigation::NotificationCodes();
            view.watchedCodes.insert(codes.begin(), codes.end());
            if (scenario.view == ViewKind::WatchingAllButOne)
                view.watchedCodes.erase(vnStrongPoint);
        }
        int notifications = 0;
        if (scenario.view == ViewKind::Acting)
            view.onNotify = [&](int, const NotifyArg&) {
                // Acts now and then, on what the investigations read.
                if (++notifications % 97 == 0) {
                    Preferences& section = store["Investigations"];
                    section.SetBool("ContenderSetsOnly", !section.GetBool("ContenderSetsOnly"));
                }
            };
        ViewAttachment attached;
        if (scenario.view != ViewKind::None)
            attached = parl.document.AttachView(&view);

        Observed observed;
        services.AnswerDialog([](DialogRequest& request) {
            auto& setup = dynamic_cast<BatchSetupDialog&>(request);
            for (bool& box : setup.checked)
                box = true;
            return setup.CanClose() ? AnswerOk : AnswerCancel;
        });
        services.AnswerDialog([&observed](DialogRequest& request) {
            for (const std::string& line : dynamic_cast<BatchResultsDialog&>(request).Items())
                observed.summary += line + "\n";
            return AnswerOk;
        });
        const unsigned savedThreads = SearchTuning::maxThreads;
        SearchTuning::maxThreads = threads;
        {
            const std::int64_t before = Batch_Investigation::CasesFromWorkersSoFar();
            Batch_Investigation batch(copy.get(), &input, 123, 4, scenario.cases);
            batch.Execute();
            observed.fromWorkers = batch.casesFromWorkers;
            EXPECT_EQ(Batch_Investigation::CasesFromWorkersSoFar() - before, batch.casesFromWorkers);
        }
        SearchTuning::maxThreads = savedThreads;
        parl.document.DetachView(&view);

        observed.busy = "on " + std::to_string(services.busyOn) + " off " + std::to_string(services.busyOff);
        observed.log = services.LogText();
        observed.results = TempFolder::ReadBytes(ResultsFile());
        for (const auto& [section, entries] : store)
            for (const auto& [key, value] : entries)
                observed.preferences += section + "." + key + "=" + value + ";";
        return observed;
    }
};

} // namespace

TEST_F(BatchWorkersTest, WorkersChangeNothingThatCanBeSeen)
{
    RecordingView::describePoint = [](const nPoint& point) { return PointText(point); };
    const Scenario scenarios[] = {
        {.name = "plain"},
        {.name = "a view that only watches", .view = ViewKind::Watching},
        {.name = "a view that acts", .view = ViewKind::Acting},
        {.name = "a view that only watches what a batch sends", .view = ViewKind::WatchingBatchCodes},
        {.name = "a view that may act on one code a batch sends", .view = ViewKind::WatchingAllButOne},
        {.name = "a box while reading case 11", .view = ViewKind::Watching, .unknownDimensionAt = 11},
        {.name = "warnings until case 9 gives the locus",
         .view = ViewKind::Watching,
         .locuslessParty = true,
         .locusGivenAt = 9},
        {.name = "warnings in every case", .locuslessParty = true, .cases = 12},
        {.name = "an unknown party ends the batch at case 17", .view = ViewKind::Watching, .unknownPartyAt = 17},
        {.name = "Cancel at the 7th update", .view = ViewKind::Watching, .cancelAtUpdate = 7},
        {.name = "more cases than the window", .cases = 120},
    };
    int plainFromWorkers = -1;
    for (const Scenario& scenario : scenarios) {
        const Observed alone = Run(scenario, 1);
        const Observed ahead = Run(scenario, 4);
        if (plainFromWorkers < 0)
            plainFromWorkers = static_cast<int>(ahead.fromWorkers);
        // A view that only watches what the batch sends costs no worker a case.
        if (scenario.view == ViewKind::WatchingBatchCodes) {
            EXPECT_EQ(ahead.fromWorkers, plainFromWorkers) << scenario.name;
        }
        EXPECT_EQ(alone.fromWorkers, 0) << scenario.name;
        // Busy once around the whole batch: its cases, here or on workers, say nothing of it.
        EXPECT_EQ(alone.busy, "on 1 off 1") << scenario.name;
        EXPECT_EQ(ahead.busy, "on 1 off 1") << scenario.name;
        EXPECT_EQ(ahead.results, alone.results) << scenario.name;
        EXPECT_EQ(ahead.log, alone.log) << scenario.name;
        EXPECT_EQ(ahead.preferences, alone.preferences) << scenario.name;
        EXPECT_EQ(ahead.summary, alone.summary) << scenario.name;
        EXPECT_FALSE(alone.summary.empty() && scenario.cancelAtUpdate == 0) << scenario.name;
        // The workers' findings stand wherever nothing could see the difference.
        if (scenario.view == ViewKind::Acting || scenario.view == ViewKind::WatchingAllButOne ||
            (scenario.locuslessParty && scenario.locusGivenAt == 0))
            EXPECT_EQ(ahead.fromWorkers, 0) << scenario.name;
        else
            EXPECT_GT(ahead.fromWorkers, 0) << scenario.name;
    }
    RecordingView::describePoint = nullptr;
}

// Reading a case ahead is only for cases whose reading shows nothing: the dry
// run must say so exactly when the reading itself shows no box.
TEST_F(BatchWorkersTest, ADryReadingSpeaksExactlyWhenTheReadingWould)
{
    const std::string good = "Party\tLeft\t40\tEconomy(0.20,1.00)\tSecurity(0.30,1.00)";
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool master = false;
    };
    const Case cases[] = {
        {"whole lines", {good, "Party\tCentre\t30\tEconomy(0.50,1.00)"}},
        {"no loci", {"Party\tCentre\t30"}},
        {"a short line", {good, "Party\tCentre"}},
        {"an unknown party", {"Party\tNobody\t30"}},
        {"an unknown dimension", {"Party\tCentre\t30\tCulture(0.50,1.00)"}},
        {"an unknown dimension after a bad field", {"Party\tCentre\t30\tnot a locus\tCulture(0.50,1.00)"}},
        {"a master legislature", {good}, true},
        {"no lines", {}},
    };
    for (const Case& c : cases) {
        SimLegislature parl{"Test Parl", 100};
        BuildTestParliament(parl);
        auto copy = std::make_unique<Legislature>(*parl.get(), true);
        copy->SetMaster(c.master);
        const std::string input = DataFile();
        Batch_Investigation batch(copy.get(), &input, 1, 3, 1);
        services.log.clear();
        const Batch_Investigation::CaseRead dry = batch.ReadCase(c.lines, true);
        EXPECT_TRUE(services.log.empty()) << c.name;
        const Batch_Investigation::CaseRead read = batch.ReadCase(c.lines, false);
        const bool spoke = !services.log.empty();
        EXPECT_EQ(dry == Batch_Investigation::CaseRead::WouldSpeak, spoke) << c.name << "\n" << services.LogText();
        EXPECT_NE(read, Batch_Investigation::CaseRead::WouldSpeak) << c.name;
        if (dry == Batch_Investigation::CaseRead::Applied) {
            EXPECT_EQ(read, Batch_Investigation::CaseRead::Applied) << c.name;
        }
    }
}
