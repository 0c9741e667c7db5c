// Start-up through the application: the defaults, the initialisation file, the results folder, Save Current, Revert.
#include <QAction>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

#include "settings/PreferenceDefaults.h"
#include "settings/Preferences.h"
#include "ui/app/DorvakApp.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/support/UiHarness.h"

namespace fs = std::filesystem;

namespace {

const std::string kSettings = DORVAK_TEST_DATA "/settings/";

// The fixture's text with the tester's home folder replaced by home.
std::string WithHome(const std::string& text, const std::string& home)
{
    std::string result = text;
    const std::string tester = "/home/dorvak-tester";
    for (std::size_t at = result.find(tester); at != std::string::npos; at = result.find(tester, at + home.size()))
        result.replace(at, tester.size(), home);
    return result;
}

std::string& Value(const char* section, const char* key)
{
    return (*prefMap::Instance())[section][key];
}

} // namespace

class StartupTest : public ::testing::Test {
  protected:
    void TearDown() override { fixture.reset(); }

    std::unique_ptr<AppFixture> fixture;
};

TEST_F(StartupTest, StartsWithTheDefaultsWithoutAnInitialisationFile)
{
    fixture = std::make_unique<AppFixture>();
    const std::string home = fixture->home.Path();
    for (const PreferenceDefault& d : PreferenceDefaults()) {
        const std::string expected = d.key == "DataFilePath" ? home + "/dorvak" : d.value;
        ASSERT_EQ(QString::fromStdString(Value(d.section.c_str(), d.key.c_str())), QString::fromStdString(expected));
    }
    ASSERT_EQ(Value("Program", "ResultsEditorString"), std::string("xdg-open"));
    // The default results folder is made and entered.
    ASSERT_TRUE(fs::is_directory(home + "/dorvak"));
    ASSERT_EQ(fs::current_path().string(), home + "/dorvak");
    ASSERT_FALSE(fs::exists(fixture->home.IniFile()));

    TheApp().SavePreferences();
    ASSERT_EQ(ReadBytes(fixture->home.IniFile()), WithHome(ReadBytes(kSettings + "defaults.ini"), home));
}

// A file edited by hand: CRLF line ends, a comment, a key in other case, a
// key without a value, a number that is not one, a key and a section the
// program does not know. What the program does not use is kept as it was.
TEST_F(StartupTest, AHandEditedFileIsReadAndWrittenBackKeepingWhatItDoesNotKnow)
{
    FreshHome home;
    fs::create_directories(fs::path(home.IniFile()).parent_path());
    WriteBytes(home.IniFile(), ReadBytes(kSettings + "hand-edited.ini"));
    fixture = std::make_unique<AppFixture>(home);
    ASSERT_EQ(Value("Investigations", "Metric"), std::string("three"));
    ASSERT_EQ((*prefMap::Instance())["Investigations"].GetNumber("Metric"), 2);
    ASSERT_EQ(Value("Investigations", "ContenderSetsOnly"), std::string("true"));
    ASSERT_EQ(Value("Investigations", "Favourite"), std::string("blue"));
    ASSERT_FALSE((*prefMap::Instance())["Investigations"].GetBool("DisplayProgress"));
    ASSERT_EQ(Value("Program", "ResultsEditorString"), std::string("gedit --new-window --title=a=b"));
    ASSERT_EQ(Value("Program", "WarnIfPreV5"), std::string("true"));
    ASSERT_FALSE(prefMap::Instance()->count("Window"));
    ASSERT_FALSE((*prefMap::Instance())["Investigations"].count("metric"));

    TheApp().SavePreferences();
    ASSERT_EQ(ReadBytes(home.IniFile()), WithHome(ReadBytes(kSettings + "hand-edited-saved.ini"), home.Path()));
    fixture.reset();
}

// A results folder of the user's own is used as it stands: never made,
// and when it cannot be entered one warning names it and the program stays
// where it was started.
TEST_F(StartupTest, AStoredResultsFolderIsUsedAsItStands)
{
    FreshHome home;
    const std::string start = fs::current_path().string();
    fs::create_directories(fs::path(home.IniFile()).parent_path());
    WriteBytes(home.IniFile(), "[Program]\r\nDataFilePath=" + home.Path() + "/missing\r\n");
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Ok});
    fixture = std::make_unique<AppFixture>(home);
    ASSERT_FALSE(fs::exists(home.Path() + "/missing"));
    ASSERT_EQ(fs::current_path().string(), start);
    ASSERT_EQ(seen, QStringList({QString::fromStdString("Warning: Cannot use the results folder \"" + home.Path() +
                                                        "/missing\": it does not exist.\nThe program goes on in "
                                                        "the folder it started in: " +
                                                        start + ".")}));
    fixture.reset();

    fs::create_directories(home.Path() + "/results");
    WriteBytes(home.IniFile(), "[Program]\r\nDataFilePath=" + home.Path() + "/results\r\n");
    fixture = std::make_unique<AppFixture>(home);
    ASSERT_EQ(fs::current_path().string(), home.Path() + "/results");
    ASSERT_FALSE(fs::exists(home.Path() + "/dorvak"));
    fixture.reset();
}

// The default folder, made at start-up where it is missing, cannot be made
// where a file has its name: one warning names it and says why.
TEST_F(StartupTest, AResultsFolderThatCannotBeMadeIsNamedInOneWarning)
{
    FreshHome home;
    const std::string start = fs::current_path().string();
    WriteBytes(home.Path() + "/dorvak", "a file where the folder goes");
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Ok});
    fixture = std::make_unique<AppFixture>(home);
    ASSERT_EQ(fs::current_path().string(), start);
    ASSERT_EQ(seen, QStringList({QString::fromStdString("Warning: Cannot use the results folder \"" + home.Path() +
                                                        "/dorvak\": it is not a folder.\nThe program goes on in "
                                                        "the folder it started in: " +
                                                        start + ".")}));
    fixture.reset();
}

// A named pipe in the file's place: start-up neither waits for it nor
// reads it, one warning says so, and at exit it is not replaced.
TEST_F(StartupTest, AnInitialisationFileThatIsANamedPipeIsNamedAndLeftAlone)
{
    FreshHome home;
    fs::create_directories(fs::path(home.IniFile()).parent_path());
    ASSERT_EQ(mkfifo(home.IniFile().c_str(), 0600), 0);
    QStringList seen;
    AnswerBoxes(&seen, {QMessageBox::Ok});
    fixture = std::make_unique<AppFixture>(home);
    ASSERT_EQ(seen, QStringList({QString::fromStdString("Warning: Failed to read the settings from \"" +
                                                        home.IniFile() + "\": it is not a regular file.")}));
    ASSERT_EQ(Value("Investigations", "Metric"), std::string("2"));
    seen.clear();
    AnswerBoxes(&seen, {QMessageBox::Ok});
    TheApp().SavePreferences();
    ASSERT_EQ(seen.size(), 1);
    ASSERT_TRUE(seen[0].startsWith("Error: Failed to save the settings to"));
    ASSERT_EQ(fs::status(home.IniFile()).type(), fs::file_type::fifo);
    fixture.reset();
}

TEST_F(StartupTest, SaveCurrentThenRevertToSaved)
{
    fixture = std::make_unique<AppFixture>();
    ui::MainFrame& frame = fixture->Frame();
    QStringList seen;
    Value("Simulations", "SimulationCount") = "55";
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    frame.Action(ui::cmd::SaveOptions)->trigger();
    ASSERT_FALSE(fs::exists(fixture->home.IniFile()));
    AnswerBoxes(&seen, {QMessageBox::Ok});
    frame.Action(ui::cmd::SaveOptions)->trigger();
    ASSERT_TRUE(ReadBytes(fixture->home.IniFile()).find("SimulationCount=55\r\n") != std::string::npos);

    Value("Simulations", "SimulationCount") = "77";
    Value("Investigations", "HoldoutsInBatchRuns") = "true";
    AnswerBoxes(&seen, {QMessageBox::Cancel});
    frame.Action(ui::cmd::RevertOptions)->trigger();
    ASSERT_EQ(Value("Simulations", "SimulationCount"), std::string("77"));
    AnswerBoxes(&seen, {QMessageBox::Ok});
    frame.Action(ui::cmd::RevertOptions)->trigger();
    ASSERT_EQ(Value("Simulations", "SimulationCount"), std::string("55"));
    // A key without a default that the file does not hold keeps its value.
    ASSERT_EQ(Value("Investigations", "HoldoutsInBatchRuns"), std::string("true"));
    ASSERT_EQ(seen, QStringList({"Just Checking: This will overwrite all saved Dorvak settings.\n Proceed?",
                                 "Just Checking: This will overwrite all saved Dorvak settings.\n Proceed?",
                                 "Just Checking: This will restore all Dorvak settings to the value last "
                                 "saved.\n Proceed?",
                                 "Just Checking: This will restore all Dorvak settings to the value last "
                                 "saved.\n Proceed?"}));
}
