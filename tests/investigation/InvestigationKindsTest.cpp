// What every investigation shares: Cancel, a progress display that changes nothing else, and a results file that cannot
// be written.
#include <filesystem>
#include <optional>

#include "common/SafeFile.h"
#include "investigation/All_Investigation.h"
#include "investigation/DDM_Investigation.h"
#include "investigation/Holdout_Investigation.h"
#include "investigation/Ideal_Investigation.h"
#include "investigation/InvestigationGoldens.h"
#include "investigation/OL_Investigation.h"
#include "investigation/SQ_Investigation.h"
#include "investigation/Strong_Investigation.h"

namespace {

// Each row pairs a builder with a run, so one loop can drive investigations whose constructors
// differ. The builder gets a legislature made afresh in every pass, so rows do not see each
// other's parties or results.
struct Kind {
    const char* name;
    void (*build)(TestLegislature&);
    // Builds the investigation on the legislature and runs it.
    std::function<bool(TestLegislature&, bool showProgress, bool interactive)> investigate;
};

// Fits the investigations that need nothing but the legislature and the two flags. Those that
// start from a cabinet or a point have a lambda of their own in the table.
template <class T> bool Investigate(TestLegislature& legislature, bool showProgress, bool interactive)
{
    T investigation(legislature.get(), showProgress, interactive);
    return investigation.Investigate();
}

// The all-points investigation is not among these rows. The list is shared and const, so a test
// that wants that row takes a copy and appends to it.
const std::vector<Kind>& Kinds()
{
    static const std::vector<Kind> kinds = {
        {"ideal points", BuildThreeParties, Investigate<Ideal_Investigation>},
        {"status quo", BuildThreeParties,
         [](TestLegislature& l, bool showProgress, bool interactive) {
             // The investigation gets the address of this local, so the cabinet is declared first
             // and outlives it.
             Cabinet statusQuo = l.MakeCabinet({{"Finance", "Liberal"}, {"Interior", "Christian Democrats"}});
             SQ_Investigation investigation(&statusQuo, l.get(), showProgress, interactive);
             return investigation.Investigate();
         }},
        {"off-lattice point", BuildThreeParties,
         [](TestLegislature& l, bool showProgress, bool interactive) {
             nPoint point;
             // The names must be those of dimensions the builder creates, since at() throws on an
             // unknown key.
             point.SetOwnLocus(l->dimensions.at("Economy"), 0.0, 1.0);
             point.SetOwnLocus(l->dimensions.at("Security"), 0.0, 1.0);
             OL_Investigation investigation(&point, l.get(), showProgress, interactive);
             return investigation.Investigate();
         }},
        {"DDM", BuildThreeParties, Investigate<DDM_Investigation>},
        {"strong party", BuildPivot, Investigate<Strong_Investigation>},
        {"holdout", BuildThreeParties, Investigate<Holdout_Investigation>},
    };
    return kinds;
}

class InvestigationKindsTest : public InvestigationTest {};

} // namespace

TEST_F(InvestigationKindsTest, CancelStopsTheSearchAfterTheComparedCabinetAndShowsNoSummary)
{
    SetPreference("Investigations", "DisplayPretender", "true");
    // The clock moves on by a whole frame per step, so that frame pacing does not hold back the
    // first update, on which the cancel depends.
    clock.SetStep(FramePace::kFrameMs);
    for (const Kind& kind : Kinds()) {
        TestLegislature legislature(services, "Cancel", 100);
        kind.build(legislature);
        services.log.clear();
        // Counting restarts for each row, so update 1 is the first one of this run and not of the
        // whole test.
        services.updates = 0;
        services.CancelAtUpdate(1);
        services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
        EXPECT_FALSE(kind.investigate(legislature, true, true)) << kind.name;
        // The one update is the one that cancels. A second would mean that the search went on to
        // another cabinet.
        EXPECT_EQ(services.LinesStartingWith("update").size(), 1u) << kind.name;
        EXPECT_EQ(services.LinesStartingWith("box"),
                  (std::vector<std::string>{"box [Interrupt] Investigation Interrupted",
                                            "box [Error] Investigation failed to complete."}))
            << kind.name;
        EXPECT_TRUE(services.LinesStartingWith("dialog").empty()) << kind.name;
        EXPECT_TRUE(services.started.empty()) << kind.name;
        // No dialog took the answer queued above, so it is dropped before the next row queues its
        // own.
        services.dialogAnswers.clear();
    }
}

// With the default preferences (both display flags on) and a progress window
// drawn at every showing, each run writes the file, shows the boxes and sends
// the notifications of the run without a display, in the same order, on one
// thread and with workers.
TEST_F(InvestigationKindsTest, TheDefaultProgressDisplayChangesNoFileBoxOrNotification)
{
    std::vector<Kind> kinds = Kinds();
    kinds.push_back({"all points", BuildThreeParties, Investigate<All_Investigation>});
    const auto spoken = [this] {
        std::vector<std::string> lines;
        // Drops the lines that begin with open, update or close, which belong to the progress
        // window, and keeps the rest in order.
        for (const std::string& line : services.log)
            if (line.rfind("open ", 0) != 0 && line.rfind("update ", 0) != 0 && line.rfind("close ", 0) != 0)
                lines.push_back(line);
        return lines;
    };
    clock.SetStep(FramePace::kFrameMs);
    for (const Kind& kind : kinds) {
        for (const bool threads : {false, true}) {
            const ThreadsForced forced(threads);
            TestLegislature legislature(services, "Defaults", 100);
            kind.build(legislature);
            std::vector<std::string> logs[2];
            std::string files[2];
            // The flag also serves as the index: logs[1] and files[1] hold the run with the
            // display, logs[0] and files[0] the run without.
            for (const bool display : {true, false}) {
                SetPreference("Investigations", "DisplayStatusQuo", display ? "true" : "false");
                SetPreference("Investigations", "DisplayPretender", display ? "true" : "false");
                services.log.clear();
                services.updates = 0;
                services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
                // Progress is asked for in both runs, so the two preferences alone decide whether
                // updates come.
                kind.investigate(legislature, true, true);
                // Shows that the two runs really differ in their display. Otherwise the
                // comparisons below would prove nothing.
                EXPECT_EQ(services.updates > 0, display) << kind.name;
                logs[display] = spoken();
                // Read before the next run, which writes a file of the same name.
                files[display] = ResultsText("Defaults.dvk");
                services.dialogAnswers.clear();
            }
            const std::string label = std::string(kind.name) + (threads ? " with workers" : "");
            // Two empty logs would compare equal, so an empty one fails here.
            EXPECT_FALSE(logs[false].empty()) << label;
            EXPECT_EQ(logs[true], logs[false]) << label;
            EXPECT_EQ(files[true], files[false]) << label;
        }
    }
}

TEST_F(InvestigationKindsTest, AResultsFileThatCannotBeWrittenEndsTheRunWithoutSummary)
{
    // The file opens; every write to it fails.
    const SimulatedFullDisk disk(0);
    for (const Kind& kind : Kinds()) {
        TestLegislature legislature(services, "Full", 100);
        kind.build(legislature);
        services.log.clear();
        services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
        EXPECT_FALSE(kind.investigate(legislature, false, true)) << kind.name;
        // The write error comes first, with the full path and the system's reason, and the general
        // failure box follows.
        EXPECT_EQ(services.LinesStartingWith("box"),
                  (std::vector<std::string>{"box [Error] Failed to write results file.\n\"" + (folder / "Full.dvk") +
                                                "\": No space left on device.",
                                            "box [Error] Investigation failed to complete."}))
            << kind.name;
        EXPECT_TRUE(services.LinesStartingWith("dialog").empty()) << kind.name;
        services.dialogAnswers.clear();
    }
}

TEST_F(InvestigationKindsTest, EveryInteractiveRunIsBusyOnceFromItsStartToItsEndHoweverItEnds)
{
    // Makes the services log the busy switches, which the checks below count.
    services.logBusy = true;
    std::vector<Kind> kinds = Kinds();
    kinds.push_back({"all points", BuildThreeParties, Investigate<All_Investigation>});
    enum class Ending { Completed, Cancelled, SetUpFailed, WriteFailed };
    for (const Kind& kind : kinds) {
        for (const Ending ending : {Ending::Completed, Ending::Cancelled, Ending::SetUpFailed, Ending::WriteFailed}) {
            // The file opens; every write to it fails.
            std::optional<SimulatedFullDisk> disk;
            // The optional ties the full disk to this one pass: it is destroyed at the end of the
            // loop body, before the next ending is tried.
            if (ending == Ending::WriteFailed)
                disk.emplace(0);
            TestLegislature legislature(services, "Busy", 100);
            kind.build(legislature);
            // Metric 0 is what makes the set-up fail. Preferences outlast a pass, so both are
            // written each time, also for the endings that need the ordinary value.
            SetPreference("Investigations", "Metric", ending == Ending::SetUpFailed ? "0" : "2");
            SetPreference("Investigations", "DisplayPretender", ending == Ending::Cancelled ? "true" : "false");
            services.log.clear();
            services.updates = 0;
            services.CancelAtUpdate(ending == Ending::Cancelled ? 1 : 0);
            services.AnswerDialog([](DialogRequest&) { return AnswerCancel; });
            // Only the cancelled run shows progress, since its cancel hangs on an update. The
            // result is ignored because it differs between endings.
            kind.investigate(legislature, ending == Ending::Cancelled, true);
            // The number is the position in the enum, so "DDM ending 3" is the DDM run whose
            // writes failed.
            const std::string label = std::string(kind.name) + " ending " + std::to_string(static_cast<int>(ending));
            // Must stop the test, since front() and back() on an empty log are undefined.
            ASSERT_FALSE(services.log.empty()) << label;
            EXPECT_EQ(services.log.front(), "busy on") << label;
            EXPECT_EQ(services.log.back(), "busy off") << label;
            // With "busy on" first and "busy off" last, a count of two leaves no room for a nested
            // or repeated switch in between.
            EXPECT_EQ(services.LinesStartingWith("busy").size(), 2u) << label;
            services.dialogAnswers.clear();
        }
    }
    SetPreference("Investigations", "Metric", "2");
}
