// The setup dialog's rules: refusals in their order, what OK writes back, the equations button.
#include <gtest/gtest.h>

#include "simulation/SimEqnEditRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/SimulationFiles.h"
#include "simulation/SimulationFixture.h"

using SimSetupDialogTest = SimulationTest;

// Each row edits a fresh dialog's fields and asks CanClose. An accepted row writes all three
// values back through the pointers and shows no box; a refused one shows a single box and leaves
// all three as they were.
TEST_F(SimSetupDialogTest, RefusesInOrderAndWritesBackOnlyWhenAccepted)
{
    SimLegislature parl("Test Parl", 100);
    BuildTestParliament(parl);
    // Gives the document a file name, which the "parl.sav" row then collides with; the source set
    // below lists only parl.res.
    parl.document.SetPath(folder / "parl.sav");
    struct Case {
        std::string count, file;
        bool accepted;
        std::string box;       // the refusal's box, if any
        std::uint32_t written; // the count written back
    };
    // The batch results go to the data file's name with the extension .res: "x.res" maps onto
    // itself and "parl" onto the open parl.res, so both are refused, while "other.out" gives
    // other.res and passes.
    const Case cases[] = {
        {"1000", "random.out", true, "", 1000},
        {"0100", "my data", true, "", 100}, // leading zeros; blanks and no extension are fine
        {"0", "random.out", false, "box [Error] Case count must be at least one.", 0},
        {"", "random.out", false, "box [Error] Case count must be at least one.", 0},
        {"", "", false, "box [Error] Case count must be at least one.", 0}, // the count is said first
        {"12a", "random.out", false, "box [Error] \"12a\" is not a whole number.", 0},
        // The largest count the run holds; one more is refused, never cut down to it.
        {"4294967295", "random.out", true, "", 4294967295u},
        {"4294967296", "random.out", false, "box [Error] \"4294967296\" is not a whole number.", 0},
        {"99999999999", "random.out", false, "box [Error] \"99999999999\" is not a whole number.", 0},
        {"000000000000000000000000000005", "random.out", true, "", 5},
        {"5", "", false, "box [Error] Invalid name for random output file.", 0},
        {"5", folder / "parl.sav", false,
         "box [Error] Cannot store random data in \"" + folder / "parl.sav" + "\": it is an open data file.", 0},
        {"5", folder / "other.out", true, "", 5},
        {"5", folder / "x.res", false,
         "box [Error] Cannot store random data in \"" + folder / "x.res" +
             "\": its batch results would be written to the same file.",
         0},
        {"5", folder / "parl", false,
         "box [Error] Cannot store random data in \"" + folder / "parl" +
             "\": its batch results would replace the open data file \"" + folder / "parl.res" + "\".",
         0},
    };
    // The lambda holds this fixture's pointer, so the source must be replaced before the test
    // ends.
    SetOpenDataFilesSource([this] { return std::vector<std::string>{folder / "parl.res"}; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count + " / " + c.file);
        services.log.clear();
        // No row writes back 7, "old.out" or true, so a value left alone can't be mistaken for one
        // written.
        std::uint32_t count = 7;
        std::string file = "old.out";
        bool normalise = true;
        SimSetupDialog dialog(parl.get(), &count, &file, &normalise);
        EXPECT_EQ(dialog.caseCountText, "7");
        EXPECT_EQ(dialog.fileNameText, "old.out");
        dialog.caseCountText = c.count;
        dialog.fileNameText = c.file;
        dialog.normaliseChecked = false;
        EXPECT_EQ(dialog.CanClose(), c.accepted);
        EXPECT_EQ(services.LogText(), c.box.empty() ? "" : c.box + "\n");
        EXPECT_EQ(count, c.accepted ? c.written : 7u);
        // The name comes back exactly as typed: "my data" gains no extension.
        EXPECT_EQ(file, c.accepted ? c.file : "old.out");
        EXPECT_EQ(normalise, !c.accepted);
    }
    SetOpenDataFilesSource({});
}

// Equations edited from the setup dialog change the working copy only.
TEST_F(SimSetupDialogTest, EquationsEditedFromTheDialogStayInTheWorkingCopy)
{
    SimLegislature parl("Test Parl", 100);
    BuildTestParliament(parl);
    // Cleared after building, so that a dirty flag at the end could only come from the edit.
    parl.document.SetDirty(false);
    Legislature copy(*parl.get(), true);
    std::uint32_t count = 3;
    std::string file = DataFile();
    bool normalise = true;
    SimSetupDialog dialog(&copy, &count, &file, &normalise);
    // Runs while CmEditEquations waits for its answer; the reference cast throws if any other kind
    // of dialog is requested.
    services.AnswerDialog([](DialogRequest& request) {
        auto& equations = dynamic_cast<SimEqnEditRequest&>(request);
        equations.partyIndex = 0; // "*"
        equations.EditWeights();
        return AnswerOk;
    });
    // Queued before the command, since EditWeights takes its text from the script inside the
    // handler.
    services.Type("12");
    dialog.CmEditEquations();
    EXPECT_EQ(copy.weightEquations.at(wildcardParty), "12");
    // The document's own "*" equation is still the one BuildTestParliament gave it.
    EXPECT_EQ(parl->weightEquations.at(wildcardParty), "BaseSeats(p)+floor(even(-5,6))");
    EXPECT_FALSE(parl.document.IsDirty());
}
