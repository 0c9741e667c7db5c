// Hostile and extreme input, end to end: each gets its box or its refusal, and nothing crashes, hangs or grows.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <regex>

#include <sys/stat.h>
#include <unistd.h>

#include "document/DataFileWriter.h"
#include "document/DorvakDoc.h"
#include "investigation/All_Investigation.h"
#include "model/EditLegRequest.h"
#include "model/EditLocusRequest.h"
#include "simulation/SimSetupDialog.h"
#include "simulation/Simulation.h"
#include "simulation/SimulationFixture.h"

// Where their mechanism is tested, and so not here: a results file that is a
// link, a link to a missing file or a folder (ResultsFileTest), the batch's
// results file likewise (BatchInvestigationTest), a line whose error box comes
// before its question (DataFileReaderTest), a save killed at random moments
// (SafeFileKillTest), the bound of the evaluator on every kind of level (EvaluatorTest).

namespace {

// Two parties on one dimension, a lattice of two cabinets; line 7 is the first free one.
const std::string kBase = "Legislature\tHostile\t100\r\n"
                          "Limits\t0\t10\r\n"
                          "Dimension\tEconomy\r\n"
                          "Portfolio\tFinance\tEconomy\r\n"
                          "Party\tLeft\t60\tEconomy(0.20,1.00)\r\n"
                          "Party\tRight\t40\tEconomy(0.80,1.00)\r\n";

std::string Nested(int depth, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(depth), '(') + inner +
           std::string(static_cast<std::size_t>(depth), ')');
}

// Reserves the full length first, since the largest use here builds 19 million characters from a
// million short pieces and should not copy them again at each growth.
std::string Repeated(const std::string& text, std::size_t times)
{
    std::string all;
    all.reserve(text.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        all += text;
    return all;
}

// An infinity or a NaN as a number form writes them ("inf", "-nan"), not inside a word such as "Finance".
bool HoldsANonFiniteNumber(const std::string& text)
{
    // A letter on either side rules a match out, so the "nan" inside "Finance" does not count,
    // while a tab, comma or parenthesis beside it does. The expression is static so that it is
    // compiled only once.
    static const std::regex form("(^|[^A-Za-z])-?(inf|nan)([^A-Za-z]|$)");
    return std::regex_search(text, form);
}

// Prefixes each text with the form in which an error box appears in the log, so a row can compare
// the whole list, order included.
std::vector<std::string> Boxes(std::initializer_list<std::string> texts)
{
    std::vector<std::string> boxes;
    for (const std::string& text : texts)
        boxes.push_back("box [Error] " + text);
    return boxes;
}

// Public, since the rows reach it through a reference.
class HostileInputTest : public SimulationTest {
  public:
    using SimulationTest::AcceptDialogs;
    using SimulationTest::DataFile;
    using SimulationTest::folder;
    using SimulationTest::services;

    // Opens text as the data file at path (folder/"hostile.sav" by default), as File Open does.
    void Open(DorvakDoc& doc, const std::string& text, const std::string& path = {})
    {
        // A path given by the caller is used as it stands; rows that need a special name, folder
        // or file mode rely on that.
        const std::string file = path.empty() ? folder / "hostile.sav" : path;
        TempFolder::WriteBytes(file, text);
        // A failing ASSERT leaves only this helper. The calling row runs on, with whatever doc
        // then holds.
        ASSERT_TRUE(doc.Open(file));
    }

    // Renders the model as data file text in memory: the header, then each legislature in the
    // document's order. Comparing two of these strings compares everything the file format stores,
    // without writing to disk.
    static std::string Saved(const DorvakDoc& doc)
    {
        StringSink sink;
        DorvakDoc::WriteHeader(sink);
        for (const auto& [name, legislature] : doc.Legislatures())
            WriteLegislature(sink, *legislature);
        return sink.Text();
    }

    // A simulation of legislature with seed 1, every dialog accepted.
    bool Simulate(Legislature* legislature)
    {
        // The answers are queued before Run, because the simulation asks for them through the
        // scripted services while it is running. The fixed seed makes its random draws repeatable.
        AcceptDialogs(4);
        services.Type("1");
        Simulation simulation(legislature);
        return simulation.Run();
    }

    // A data file read, saved and read again gives the model it gave, with no infinity or NaN in it.
    void ExpectSavedAndReopenedTheSame(const DorvakDoc& doc)
    {
        // Saved text is the yardstick on both sides: if a value changed on its way through writing
        // and reading, the second text would differ from the first.
        const std::string saved = Saved(doc);
        EXPECT_FALSE(HoldsANonFiniteNumber(saved)) << saved;
        DorvakDoc again;
        // Goes to a separate file, so the data file that doc was opened from is not overwritten.
        Open(again, saved, folder / "again.sav");
        EXPECT_EQ(Saved(again), saved);
    }

    // Drops the log, the answers nobody asked for and the list of started programs. Rows also call
    // it between their own steps, so that each step is checked against its own boxes alone.
    void Reset()
    {
        services.log.clear();
        services.dialogAnswers.clear();
        services.promptAnswers.clear();
        services.started.clear();
    }
};

struct Row {
    const char* input;
    // The checks are lambdas without a captured this, so they reach the fixture through the
    // parameter.
    std::function<void(HostileInputTest&)> check;
};

} // namespace

TEST_F(HostileInputTest, EachInputGetsItsBoxOrItsRefusal)
{
    const Row rows[] = {
        {"a weight equation nested 100,000 deep, read from a data file and simulated",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             t.Open(doc, kBase + "WeightEquation\t*\t" + Nested(100000, "1") + "\r\n");
             // Reading only stores the equation; nothing is evaluated yet, so even this depth
             // raises no box until the simulation runs.
             EXPECT_TRUE(t.services.log.empty()) << t.services.LogText();
             EXPECT_FALSE(t.Simulate(doc.Legislatures().at("Hostile")));
             // The refusal passes through three layers, each adding its box: the evaluator names
             // the token, its caller quotes the equation cut to 200 characters, and the simulation
             // reports that it stopped. All 200 are opening parentheses, since the text begins
             // with 100,000 of them.
             EXPECT_EQ(t.services.LinesStartingWith("box"),
                       (std::vector<std::string>{
                           "box [Error] Error evaluating expression at \"(\"",
                           "box [Error] Error evaluating weight expression: " + std::string(200, '(') + "...",
                           "box [Simulation Run Failed] Simulation Interrupted"}));
         }},
        {"an equation nested 256 deep is simulated, one nested 257 deep refused",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             // The function call is a level too.
             t.Open(doc, kBase + "WeightEquation\t*\t" + Nested(255, "BaseSeats(p)") + "\r\n");
             EXPECT_TRUE(t.Simulate(doc.Legislatures().at("Hostile"))) << t.services.LogText();
             EXPECT_TRUE(t.services.LinesStartingWith("box").empty()) << t.services.LogText();
             t.Reset();
             // Changes the model in place instead of reading a new file. The 256 parentheses use
             // up every level, so the call inside them is the 257th and the one named in the box.
             doc.Legislatures().at("Hostile")->weightEquations.begin()->second = Nested(256, "BaseSeats(p)");
             EXPECT_FALSE(t.Simulate(doc.Legislatures().at("Hostile")));
             const auto boxes = t.services.LinesStartingWith("box");
             // Guards the index in the next line; without a box there would be no first element.
             ASSERT_FALSE(boxes.empty());
             EXPECT_EQ(boxes[0], "box [Error] Error evaluating expression at \"BaseSeats\"");
         }},
        {"a party record repeating its locus a million times",
         [](HostileInputTest& t) {
             // Reads a line with the given number of repeats, checks the outcome and returns the
             // seconds taken, so that two sizes can be compared. The checks are EXPECTs because
             // the lambda returns a value.
             const auto read = [&t](std::size_t repeats) {
                 t.Reset();
                 DorvakDoc doc;
                 const std::string line = "Party\tMany\t10" + Repeated("\tEconomy(0.25,0.50)", repeats) + "\r\n";
                 // Started after the line has been built, so the time covers writing and opening
                 // the file but not assembling the text.
                 const auto start = std::chrono::steady_clock::now();
                 t.Open(doc, kBase + line);
                 const auto took = std::chrono::steady_clock::now() - start;
                 const Party* many = doc.Legislatures().at("Hostile")->parties.at("Many");
                 // One locus kept per party and dimension, and no other made.
                 EXPECT_EQ(many->loci.size(), 1u);
                 EXPECT_EQ(many->Kept().Count(), 1u);
                 EXPECT_EQ(many->loci.begin()->second->position, 0.25);
                 const auto boxes = t.services.LinesStartingWith("box");
                 // Ten boxes for single repeats and one for the remainder. The first locus is
                 // accepted and the next ten are reported, which leaves repeats - 11: for 250,000
                 // repeats the last box says 249989.
                 EXPECT_EQ(boxes.size(), 11u);
                 EXPECT_EQ(boxes.front(), "box [Error] Dimension \"Economy\" appears twice in party \"Many\" - the "
                                          "second locus is skipped.");
                 EXPECT_EQ(boxes.back(), "box [Error] Line 7 of the data file would have raised " +
                                             std::to_string(repeats - 11) +
                                             " further messages; the rest of the line was skipped.");
                 return std::chrono::duration<double>(took).count();
             };
             const double quarter = read(250000);
             const double whole = read(1000000);
             // Linear: four times the line takes about four times as long; quadratic would be sixteen.
             EXPECT_LT(whole, 10 * quarter + 0.5) << quarter << " s for a quarter, " << whole << " s for all";
         }},
        {"1e400 and -1e400 in limits, loci and threshold, and in seats",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             // 1e400 is beyond the largest double, about 1.8e308, so it cannot be read as a finite
             // number. The limits of -1.7e308 and 1.7e308 are each finite, but their distance,
             // 3.4e308, is not; that line therefore gets a message of its own. The lines from H
             // onward give the same numbers in the other record form.
             t.Open(doc, "Legislature\tHuge\t1e400\r\n"
                         "Limits\t-1e400\t1e400\r\n"
                         "Limits\t0\t-1e400\r\n"
                         "Limits\t-1.7e308\t1.7e308\r\n"
                         "Threshold\t1e400\t1e400\r\n"
                         "Dimension\tEconomy\r\n"
                         "Party\tLeft\t-1e400\tEconomy(1e400,0.5)\r\n"
                         "Party\tRight\t1e400\tEconomy(0.5,-1e400)\r\n"
                         "H\t1e400\t1e400\tOld\r\n"
                         "D\t1\tEconomy\r\n"
                         "P\tx\t1e400\t1\t1e400\t1\tOldParty\r\n");
             EXPECT_EQ(t.services.LinesStartingWith("box [Error]"),
                       Boxes({"Invalid Limits data line \"-1e400\t1e400\" - a number is out of range.",
                              "Invalid Limits data line \"0\t-1e400\" - a number is out of range.",
                              "Invalid Limits data line \"-1.7e308\t1.7e308\" - the range is too wide.",
                              "Invalid threshold coefficient data line \"1e400\t1e400\" - a number is out of range.",
                              "Locus \"Economy(1e400,0.5)\" invalid - a number is out of range.",
                              "Locus \"Economy(0.5,-1e400)\" invalid - a number is out of range.",
                              "Locus 0 invalid - a number is out of range."}));
             const Legislature* l = doc.Legislatures().at("Huge");
             // Seat counts raise no box: 1e400 leaves 1 and -1e400 leaves -1, the digits before
             // the e. The refused lines change nothing, so the limits stay 0 to 1 and the
             // threshold factor 0.5.
             EXPECT_EQ(l->totalSeats, 1);
             EXPECT_EQ(l->rangeMin, 0.0);
             EXPECT_EQ(l->rangeMax, 1.0);
             EXPECT_EQ(l->thresholdFactor, 0.5);
             EXPECT_EQ(l->parties.at("Left")->seats, -1);
             EXPECT_EQ(l->parties.at("Right")->seats, 1);
             const Legislature* old = doc.Legislatures().at("Old");
             EXPECT_EQ(old->totalSeats, 1);
             EXPECT_EQ(old->thresholdConstant, 1.0);
             EXPECT_EQ(old->parties.at("OldParty")->seats, 1);
             t.ExpectSavedAndReopenedTheSame(doc);
         }},
        {"1e400 and -1e400 typed in dialog fields",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             t.Open(doc, kBase);
             Legislature* l = doc.Legislatures().at("Hostile");
             // Pointers to members let one loop put a bad number into each field in turn. Every
             // pass makes a new request, so just one field is wrong at a time and the single box
             // must be about that one.
             const std::pair<std::string EditLegRequest::*, std::string> fields[] = {
                 {&EditLegRequest::fractionText, "1e400"},
                 {&EditLegRequest::rangeMinText, "-1e400"},
                 {&EditLegRequest::rangeMaxText, "1e400"},
             };
             for (const auto& [field, text] : fields) {
                 t.Reset();
                 EditLegRequest request(l);
                 request.*field = text;
                 EXPECT_FALSE(request.CanClose());
                 EXPECT_EQ(t.services.LogText(), "box [Error] \"" + text + "\" is not a number.\n");
             }
             t.Reset();
             // Both ends pass as numbers here; only the width between them overflows, so the
             // refusal concerns the range and not a field.
             EditLegRequest wide(l);
             wide.rangeMinText = "-1.7e308";
             wide.rangeMaxText = "1.7e308";
             EXPECT_FALSE(wide.CanClose());
             EXPECT_EQ(t.services.LogText(), std::string("box [Error] ") + kRangeWidthRefusal + "\n");
             t.Reset();
             Locus* locus = l->parties.at("Left")->loci.begin()->second;
             EditLocusRequest position(locus, l);
             position.positionText = "1e400";
             EXPECT_FALSE(position.CanClose());
             EXPECT_EQ(t.services.LogText(), "box [Error] \"1e400\" is not a number.\n");
             t.Reset();
             // The dialog takes pointers to these three, so they must outlive it.
             std::uint32_t cases = 3;
             std::string name = "random.out";
             bool normalise = true;
             SimSetupDialog setup(l, &cases, &name, &normalise);
             setup.caseCountText = "1e400";
             EXPECT_FALSE(setup.CanClose());
             // The case count has to be a whole number, hence a different message from that of the
             // decimal fields.
             EXPECT_EQ(t.services.LogText(), "box [Error] \"1e400\" is not a whole number.\n");
             // The model still holds the values from kBase: a refused dialog must not have written
             // any of its fields, not even the valid ones.
             EXPECT_EQ(l->rangeMin, 0.0);
             EXPECT_EQ(l->rangeMax, 10.0);
             EXPECT_EQ(l->thresholdFactor, 0.5);
             EXPECT_EQ(locus->position, 0.2);
         }},
        {"a generated position that is no finite number",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             // The logarithm of 0 is minus infinity, which the evaluator returns without an error
             // code. It is the code using the position that has to refuse it, as the wording of
             // the box shows.
             t.Open(doc, kBase + "PositionEquation\t*\t*\tlog(0)\r\n");
             EXPECT_FALSE(t.Simulate(doc.Legislatures().at("Hostile")));
             EXPECT_EQ(
                 t.services.LinesStartingWith("box"),
                 (std::vector<std::string>{
                     "box [Error] Error evaluating position expression: log(0) - its value is not a finite number.",
                     "box [Simulation Run Failed] Simulation Interrupted"}));
             // The results file has already been started when the run stops. It must not be empty,
             // or the search for an infinity would pass without having looked at anything.
             const std::string written = TempFolder::ReadBytes(t.DataFile());
             EXPECT_FALSE(written.empty());
             EXPECT_FALSE(HoldsANonFiniteNumber(written)) << written;
         }},
        {"a data file whose name is 255 bytes long",
         [](HostileInputTest& t) {
             // 251 characters and the four of ".sav" make 255, the longest file name common Linux
             // file systems accept. Saving must therefore not depend on a helper file whose name
             // is this one with something added.
             const std::string name = std::string(251, 'd') + ".sav";
             // A folder of its own, so that the listing below can be compared with the one name. A
             // temporary file left behind by the save would show up there.
             const TempFolder own;
             DorvakDoc doc;
             t.Open(doc, kBase, own / name);
             EXPECT_TRUE(doc.Commit(true));
             EXPECT_TRUE(t.services.log.empty()) << t.services.LogText();
             EXPECT_EQ(own.Listing(), name);
             EXPECT_EQ(TempFolder::ReadBytes(own / name), Saved(doc));
         }},
        {"a data file of mode 4755",
         [](HostileInputTest& t) {
             const std::string path = t.folder / "tool.sav";
             DorvakDoc doc;
             t.Open(doc, kBase, path);
             // Set after the file has been written and opened, so that the save below meets a file
             // that already carries the mode.
             ASSERT_EQ(chmod(path.c_str(), 04755), 0);
             EXPECT_TRUE(doc.Commit(true));
             struct stat st {};
             ASSERT_EQ(stat(path.c_str(), &st), 0);
             // The mask keeps the set-user-ID, set-group-ID and sticky bits as well as the
             // permissions. Saving is to keep 0755 and drop the leading 4, the set-user-ID bit.
             EXPECT_EQ(st.st_mode & 07777, 0755u);
         }},
        {"a 10 MB field quoted in a box",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             // The line has a name but no seat count, so it is refused as too short. The box
             // quotes 200 characters and an ellipsis instead of all ten megabytes.
             t.Open(doc, "Legislature\t" + std::string(10 * 1024 * 1024, 'x') + "\r\n");
             EXPECT_EQ(t.services.LogText(),
                       "box [Error] Short Legislature data line \"" + std::string(200, 'x') + "...\"\n");
         }},
        {"a legislature named --help=x with DataFilePath empty",
         [](HostileInputTest& t) {
             DorvakDoc doc;
             std::string text = kBase;
             // 7 is the length of "Hostile", whose first occurrence is the name in the Legislature
             // line.
             text.replace(text.find("Hostile"), 7, "--help=x");
             t.Open(doc, text);
             // With DataFilePath empty the results go to the working directory, which is why it is
             // moved to the test folder. It belongs to the whole process, so it is remembered here
             // and put back before the ASSERT below, which could leave the row early.
             const std::string was = std::filesystem::current_path();
             std::filesystem::current_path(t.folder.Path());
             SetPreference("Program", "DataFilePath", "");
             SetPreference("Program", "ResultsEditorString", "xdg-open");
             t.services.AnswerDialog([](DialogRequest&) { return AnswerOk; });
             All_Investigation investigation(doc.Legislatures().at("--help=x"), false, true);
             EXPECT_TRUE(investigation.Investigate());
             std::filesystem::current_path(was);
             ASSERT_EQ(t.services.started.size(), 1u);
             // The editor is given the path with its folder in front. The bare name would begin
             // with two dashes, and a program could take it for an option instead of a file.
             EXPECT_EQ(t.services.started[0], (std::vector<std::string>{"xdg-open", t.folder / "--help=x.dvk"}));
         }},
    };
    for (const Row& row : rows) {
        // Adds the row's description to any failure inside it. An ASSERT that fails leaves only
        // that row's lambda, so the rows after it still run, each from a fresh log.
        SCOPED_TRACE(row.input);
        Reset();
        row.check(*this);
    }
}
