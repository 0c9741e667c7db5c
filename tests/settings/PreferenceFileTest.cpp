// The preference defaults and the initialisation file: loading, saving and the two Options commands.
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "settings/PreferenceFile.h"
#include "support/ScopedEnvironment.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

namespace {

using KeyValues = std::map<std::string, std::string>;

// Loads and saves the preference file in a temporary folder and compares the store, the bytes on
// disk, the error texts and the logged questions. The fixture sets HOME and XDG_CONFIG_HOME, so
// the program's own path leads into that folder. A load puts the defaults into the store and lays
// the file's values over them; a save merges the store into the text already in the file. The Save
// and Revert commands ask first, then do the same work and show a box when it fails.
const std::string kHome = "/home/dorvak-tester";
// The services log a question as its title, its text and an arrow; a test adds the answer it
// expects, such as "OK".
const std::string kSaveQuestion = "ask [Just Checking] This will overwrite all saved Dorvak settings.\n Proceed? -> ";
const std::string kRevertQuestion =
    "ask [Just Checking] This will restore all Dorvak settings to the value last saved.\n Proceed? -> ";

// The fixture files are compared as bytes, so their line ends and blank lines count.
// DORVAK_TEST_DATA must be a string that names the test data folder.
std::string Fixture(const std::string& name)
{
    return TempFolder::ReadBytes(std::string(DORVAK_TEST_DATA) + "/settings/" + name);
}

// A store of its own for each test; the process's store is left alone.
prefMap EmptyStore()
{
    // No defaults are installed here, so a test that finds them after a load knows that the load
    // put them in.
    prefMap store(*prefMap::Instance());
    store.clear();
    return store;
}

class PreferenceFileTest : public ::testing::Test {
  protected:
    // The members are complete before this body runs, so config already has its path. They go in
    // the reverse of their order below: environment is destroyed before the folder that its
    // variable names.
    PreferenceFileTest()
    {
        environment.Set("HOME", kHome);
        environment.Set("XDG_CONFIG_HOME", config.Path());
    }

    // Built without PreferenceFilePath(), which lets the first test check that function against
    // it.
    std::string Path() const { return config.Path() + "/dorvak/dorvak.ini"; }

    // The folder has to exist before the file can be written; create_directories accepts one that
    // is already there.
    void WriteFile(const std::string& bytes) const
    {
        std::filesystem::create_directories(config.Path() + "/dorvak");
        TempFolder::WriteBytes(Path(), bytes);
    }

    // Reads the file into a fresh store. Without a file this yields the defaults and still counts
    // as success. A failure is recorded with EXPECT_TRUE, since ASSERT_TRUE can only be used in a
    // function that returns void.
    prefMap Loaded() const
    {
        prefMap store = EmptyStore();
        std::string error;
        EXPECT_TRUE(LoadPreferences(Path(), store, error)) << error;
        return store;
    }

    TempFolder config;
    ScopedEnvironment environment;
    ScriptedServices services;
};

} // namespace

TEST_F(PreferenceFileTest, TheFileLiesInTheConfigurationFolder)
{
    EXPECT_EQ(PreferenceFilePath(), Path());
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(PreferenceFilePath(), kHome + "/.config/dorvak/dorvak.ini");
    // The desktop's rule: a relative configuration folder does not count.
    environment.Set("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(PreferenceFilePath(), kHome + "/.config/dorvak/dorvak.ini");
    // Set but empty counts the same as not set.
    environment.Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(PreferenceFilePath(), kHome + "/.config/dorvak/dorvak.ini");
}

TEST_F(PreferenceFileTest, WithoutAFileTheNineteenDefaultsHoldAndAreSavedInNameOrder)
{
    prefMap store = EmptyStore();
    // Two values are in the store before the load. HoldoutsInBatchRuns has no default and must
    // survive; Metric has one and must go from 7 back to 2.
    store["Investigations"]["HoldoutsInBatchRuns"] = "true";
    store["Investigations"]["Metric"] = "7";
    std::string error;
    ASSERT_TRUE(LoadPreferences(PreferenceFilePath(), store, error)) << error;

    const std::map<std::string, KeyValues> expected = {
        {"Program",
         {{"DataFilePath", kHome + "/dorvak"}, {"WarnIfPreV5", "true"}, {"ResultsEditorString", "xdg-open"}}},
        {"Investigations",
         {{"Metric", "2"},
          {"ContenderSetsOnly", "false"},
          {"DisplayStatusQuo", "true"},
          {"DisplayPretender", "true"},
          {"HoldoutsInBatchRuns", "true"}}},
        {"Simulations",
         {{"SimulationCount", "1000"},
          {"SimulationDataFile", "random.out"},
          {"DisplaySummaryStats", "true"},
          {"NormaliseSeats", "true"},
          {"AutomaticSeedValue", "true"},
          {"BatchSeekDDMs", "true"},
          {"BatchSeekEmptyDDMs", "true"},
          {"BatchSeekStrongs", "true"},
          {"BatchSeekVeryStrongs", "true"},
          {"BatchSeekHoldouts", "false"}}},
        {"Tracking", {{"ContinuousRecalc", "false"}, {"DisplayCutoffs", "false"}}},
    };
    // The number of sections is checked first, because the loop visits only the expected ones and
    // store[name] would create a section that is missing.
    ASSERT_EQ(store.size(), expected.size());
    // The cast takes the plain map under each Preferences, so both sides of the comparison have
    // the same type.
    for (const auto& [name, keys] : expected)
        EXPECT_EQ(static_cast<const KeyValues&>(store[name]), keys) << name;
    // The table above holds 3 + 5 + 10 + 2 = 20 keys; HoldoutsInBatchRuns, which was put in by
    // hand, is the one without a default.
    EXPECT_EQ(PreferenceDefaults().size(), 19u);

    // The folder of the file is made on the first save.
    store["Investigations"].erase("HoldoutsInBatchRuns");
    // With the extra key erased the store holds the defaults alone, and the file written must
    // equal defaults.ini byte for byte.
    ASSERT_TRUE(SavePreferences(PreferenceFilePath(), store, error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(Path()), Fixture("defaults.ini"));
    EXPECT_EQ(config.Listing(), "dorvak");
}

// Comments, an unknown section and an unknown key stay; an empty value leaves its
// key as it was; names in other case set and are written as the program's; the
// carriage returns of the file's CRLF line ends are not part of any value.
TEST_F(PreferenceFileTest, AHandEditedFileIsReadAndWrittenBackWithEverythingElseKept)
{
    WriteFile(Fixture("hand-edited.ini"));
    prefMap store = Loaded();
    Preferences& investigations = store["Investigations"];
    // The store keeps the text of the file even where it is no number; only GetNumber falls back
    // to the default. A save can therefore write the user's own text back.
    EXPECT_EQ(investigations["Metric"], "three");
    EXPECT_EQ(investigations.GetNumber("Metric"), 2) << "a metric that is no number reads as the default";
    // count looks a key up without entering it, whereas [] would add it with an empty value and so
    // change what is saved and compared below.
    EXPECT_EQ(investigations.count("DisplayProgress"), 0u);
    EXPECT_FALSE(investigations.GetBool("DisplayProgress"));
    EXPECT_EQ(investigations["Favourite"], "blue");
    EXPECT_TRUE(investigations.GetBool("ContenderSetsOnly"));
    EXPECT_EQ(investigations.count("metric"), 0u);
    EXPECT_EQ(store.count("Window"), 0u) << "a section the store does not hold is not read";
    // Only the first "=" parts the key from its value; the later ones belong to the text.
    EXPECT_EQ(store["Program"]["ResultsEditorString"], "gedit --new-window --title=a=b");
    EXPECT_EQ(store["Program"]["WarnIfPreV5"], "true");

    std::string error;
    ASSERT_TRUE(SavePreferences(Path(), store, error)) << error;
    EXPECT_EQ(TempFolder::ReadBytes(Path()), Fixture("hand-edited-saved.ini"));
    EXPECT_EQ(Loaded(), store) << "the saved file reads back as the store";
}

TEST_F(PreferenceFileTest, AKeyGivenTwiceInOtherCaseKeepsTheLastValueAndIsWrittenOnce)
{
    // Both headings name one section, and the later line wins: true is read first, then false
    // replaces it.
    WriteFile("[Tracking]\nContinuousRecalc=true\n[TRACKING]\ncontinuousrecalc=false\nDISPLAYCUTOFFS=true\n");
    prefMap store = Loaded();
    EXPECT_EQ(store["Tracking"]["ContinuousRecalc"], "false");
    EXPECT_EQ(store["Tracking"]["DisplayCutoffs"], "true");
    EXPECT_EQ(store.count("TRACKING"), 0u);

    store["Tracking"].SetBool("ContinuousRecalc", true);
    std::string error;
    ASSERT_TRUE(SavePreferences(Path(), store, error)) << error;
    const std::string saved = TempFolder::ReadBytes(Path());
    // Both headings stay where they were, but the repeated key is written under the first one
    // only. The lines came in with LF and go out with CRLF. The closing bracket is the start of
    // the next section, so nothing further can stand under Tracking unnoticed.
    const std::string tracking = "[Tracking]\r\nContinuousRecalc=true\r\n[Tracking]\r\nDisplayCutoffs=true\r\n\r\n[";
    EXPECT_EQ(saved.substr(0, tracking.size()), tracking);
    EXPECT_TRUE(Loaded()["Tracking"].GetBool("ContinuousRecalc")) << "the saved value is the one read back";
}

TEST_F(PreferenceFileTest, ValuesAreStoredAndSavedWholeWithTheBlanksInsideThem)
{
    // 3 + 297 makes a value of 300 characters, which must be neither cut nor wrapped.
    const std::string editor = "ed " + std::string(297, 'x');
    WriteFile("[Program]\r\nResultsEditorString=" + editor + "\r\nDataFilePath=  two  blanks  \r\n");
    prefMap store = Loaded();
    EXPECT_EQ(store["Program"]["ResultsEditorString"], editor);
    // The blanks at both ends are dropped and the two between the words are kept.
    EXPECT_EQ(store["Program"]["DataFilePath"], "two  blanks");
    std::string error;
    ASSERT_TRUE(SavePreferences(Path(), store, error)) << error;
    // The line ends on both sides are part of the search, so a shortened or lengthened value would
    // not match.
    EXPECT_NE(TempFolder::ReadBytes(Path()).find("\r\nResultsEditorString=" + editor + "\r\n"), std::string::npos);
    EXPECT_EQ(Loaded(), store);
}

// Written by hand as the Windows functions read it: blanks and tabs around the
// "=", before the key and after the value. Each sets its key, and the save
// writes each key back on the line it had, once.
TEST_F(PreferenceFileTest, BlanksAroundKeysAndValuesAreDroppedAndEachKeyIsWrittenBackOnce)
{
    WriteFile("[Tracking]\r\n"
              "ContinuousRecalc = true\r\n"
              "\tDisplayCutoffs\t=\ttrue  \r\n"
              "[Simulations]\r\n"
              "  SimulationCount =  250 \r\n"
              "SimulationDataFile = my data.out\r\n");
    prefMap store = Loaded();
    EXPECT_TRUE(store["Tracking"].GetBool("ContinuousRecalc"));
    EXPECT_TRUE(store["Tracking"].GetBool("DisplayCutoffs"));
    EXPECT_EQ(store["Simulations"]["SimulationCount"], "250");
    EXPECT_EQ(store["Simulations"]["SimulationDataFile"], "my data.out");
    // Two keys and no more: a name read together with its blank or tab would stand here as an
    // extra one.
    EXPECT_EQ(store["Tracking"].size(), 2u);

    std::string error;
    ASSERT_TRUE(SavePreferences(Path(), store, error)) << error;
    const std::string saved = TempFolder::ReadBytes(Path());
    const std::string tracking = "[Tracking]\r\nContinuousRecalc=true\r\nDisplayCutoffs=true\r\n";
    EXPECT_EQ(saved.substr(0, tracking.size()), tracking) << saved;
    // Searches for each name again just past its first place. This works on plain text because
    // none of these names is part of another key. A name that is absent altogether would pass here
    // too, so its presence is checked by the comparisons around the loop.
    for (const char* key : {"ContinuousRecalc", "DisplayCutoffs", "SimulationCount", "SimulationDataFile"}) {
        const std::size_t first = saved.find(key);
        EXPECT_EQ(saved.find(key, first + 1), std::string::npos) << key << " is written once";
    }
    EXPECT_NE(saved.find("\r\nSimulationCount=250\r\nSimulationDataFile=my data.out\r\n"), std::string::npos);
    EXPECT_EQ(Loaded(), store);
}

TEST_F(PreferenceFileTest, ANamedPipeInTheFilesPlaceIsNeitherReadNorReplaced)
{
    std::filesystem::create_directories(config.Path() + "/dorvak");
    // An ordinary open for reading waits until something writes to the pipe, and nothing does
    // here. The load has to find out what kind of file it is without such a wait, or the test
    // would not end.
    ASSERT_EQ(mkfifo(Path().c_str(), 0600), 0);
    prefMap store = EmptyStore();
    std::string error;
    EXPECT_FALSE(LoadPreferences(Path(), store, error));
    EXPECT_EQ(error, "Failed to read the settings from \"" + Path() + "\": it is not a regular file.");
    EXPECT_EQ(store["Investigations"]["Metric"], "2") << "the defaults hold";
    EXPECT_FALSE(SavePreferences(Path(), store, error));
    EXPECT_EQ(error, "Failed to save the settings to \"" + Path() +
                         "\": the file in its place cannot be read (it is not a regular file). The file was left as "
                         "it was.");
    // A save that put a new file over the path would show here as a regular file.
    EXPECT_EQ(std::filesystem::status(Path()).type(), std::filesystem::file_type::fifo);
}

TEST_F(PreferenceFileTest, AValueThatCannotStandOnOneLineIsLeftOutAndNamed)
{
    prefMap store = EmptyStore();
    InstallPreferenceDefaults(store);
    store["Program"]["ResultsEditorString"] = "ed\nrm -rf";
    // An entry with an empty name is left out as well, but the message below does not mention it.
    store["Program"][""] = "no key";
    std::string error;
    // The result is false although a file was written: it tells the caller that not everything was
    // saved.
    EXPECT_FALSE(SavePreferences(Path(), store, error));
    EXPECT_EQ(error, "The settings were saved to \"" + Path() +
                         "\" without Program/ResultsEditorString, whose name or value cannot stand on one line of "
                         "the file.");
    // The value left out is absent from the file, so the load supplies its default. The store is
    // const here, hence at() instead of [].
    const prefMap back = Loaded();
    EXPECT_EQ(back.at("Program").at("ResultsEditorString"), "xdg-open");
    EXPECT_EQ(back.at("Program").count(""), 0u);
}

TEST_F(PreferenceFileTest, AFileThatCannotBeReadIsNeitherLoadedNorReplaced)
{
    // Makes a folder at the path of the file itself, so something is there but cannot be read as a
    // file.
    std::filesystem::create_directories(Path());
    prefMap store = EmptyStore();
    std::string error;
    EXPECT_FALSE(LoadPreferences(Path(), store, error));
    EXPECT_EQ(error, "Failed to read the settings from \"" + Path() + "\": it is a folder.");
    EXPECT_EQ(store["Investigations"]["Metric"], "2") << "the defaults hold";

    EXPECT_FALSE(SavePreferences(Path(), store, error));
    EXPECT_EQ(error, "Failed to save the settings to \"" + Path() +
                         "\": the file in its place cannot be read (it is a folder). The file was left as it was.");
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

TEST_F(PreferenceFileTest, AFolderThatCannotBeMadeFailsTheSave)
{
    // A plain file takes the name that the folder needs, so the folder cannot be created.
    TempFolder::WriteBytes(config.Path() + "/dorvak", "a file where the folder goes");
    prefMap store = EmptyStore();
    InstallPreferenceDefaults(store);
    std::string error;
    EXPECT_FALSE(SavePreferences(Path(), store, error));
    // rfind from position 0 tests whether the message begins with this text. The reason after it
    // comes from the system and is not compared.
    EXPECT_EQ(error.rfind("Failed to save the settings to \"" + Path() + "\": cannot create its folder: ", 0), 0u)
        << error;
    EXPECT_EQ(TempFolder::ReadBytes(config.Path() + "/dorvak"), "a file where the folder goes");
}

TEST_F(PreferenceFileTest, SaveCurrentThenRevertToSaved)
{
    // There is no file yet, so the store starts with the defaults.
    prefMap store = Loaded();
    store["Investigations"]["Metric"] = "3";
    store["Simulations"]["SimulationCount"] = "250";
    // The answer is lined up before the command runs, since the question is asked and answered
    // inside the call.
    services.AnswerBox(AnswerOk);
    EXPECT_TRUE(SaveCurrentPreferences(store, Path()));
    EXPECT_EQ(services.log, std::vector<std::string>{kSaveQuestion + "OK"});

    store["Investigations"]["Metric"] = "5";
    // Unlike the 250 that was saved, this is no number; the revert has to replace it all the same.
    store["Simulations"]["SimulationCount"] = "not yet";
    store["Tracking"].SetBool("DisplayCutoffs", true);
    store["Investigations"].SetBool("HoldoutsInBatchRuns", true);
    // The address is kept to show that a revert changes the values inside the section. If it
    // replaced the section, a pointer held elsewhere would be left dangling.
    Preferences* const tracking = &store["Tracking"];
    services.AnswerBox(AnswerOk);
    EXPECT_TRUE(RevertToSavedPreferences(store, Path()));
    EXPECT_EQ(services.log.back(), kRevertQuestion + "OK");
    EXPECT_EQ(store["Investigations"]["Metric"], "3");
    EXPECT_EQ(store["Simulations"]["SimulationCount"], "250");
    EXPECT_EQ(store["Tracking"]["DisplayCutoffs"], "false") << "the default, as the file holds it";
    EXPECT_EQ(store["Investigations"]["HoldoutsInBatchRuns"], "true") << "a key with no default that the file lacks";
    EXPECT_EQ(&store["Tracking"], tracking) << "sections stay the same objects";
    // One question for each command and no error box.
    EXPECT_EQ(services.log.size(), 2u);
}

TEST_F(PreferenceFileTest, CancelOnEitherQuestionChangesNeitherTheStoreNorTheFile)
{
    WriteFile(Fixture("hand-edited.ini"));
    prefMap store = Loaded();
    // The file says "three" and the store now says 4, so a save or a revert that went ahead
    // despite Cancel would show on one side or the other.
    store["Investigations"]["Metric"] = "4";
    const prefMap before = store;
    // One answer for each of the two commands, used in turn.
    services.AnswerBox(AnswerCancel);
    services.AnswerBox(AnswerCancel);
    EXPECT_FALSE(SaveCurrentPreferences(store, Path()));
    EXPECT_FALSE(RevertToSavedPreferences(store, Path()));
    EXPECT_EQ(services.log, (std::vector<std::string>{kSaveQuestion + "Cancel", kRevertQuestion + "Cancel"}));
    EXPECT_EQ(store, before);
    EXPECT_EQ(TempFolder::ReadBytes(Path()), Fixture("hand-edited.ini"));
}

TEST_F(PreferenceFileTest, FailuresOfTheCommandsShowAnErrorAndKeepTheStore)
{
    // A folder in the file's place makes both the save and the load fail.
    std::filesystem::create_directories(Path());
    prefMap store = EmptyStore();
    InstallPreferenceDefaults(store);
    store["Investigations"]["Metric"] = "4";
    const prefMap before = store;
    // No answer is lined up in this test, and the log shows that the services then answer OK.
    EXPECT_FALSE(SaveCurrentPreferences(store, Path()));
    EXPECT_FALSE(RevertToSavedPreferences(store, Path()));
    EXPECT_EQ(services.log, (std::vector<std::string>{
                                kSaveQuestion + "OK",
                                "box [Error] Failed to save the settings to \"" + Path() +
                                    "\": the file in its place cannot be read (it is a folder). The file was left as "
                                    "it was.",
                                kRevertQuestion + "OK",
                                "box [Error] Failed to read the settings from \"" + Path() + "\": it is a folder.",
                            }));
    // LoadPreferences leaves the defaults in its store even when it fails, so the revert must not
    // let a failed load reach this one: Metric stays 4 and does not become 2.
    EXPECT_EQ(store, before);
}
