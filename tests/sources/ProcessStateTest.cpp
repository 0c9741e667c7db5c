// The one declaration of process-wide state: every variable of src/ that outlives a call is in it, as it stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "investigation/search/SearchTuning.h"
#include "investigation/search/WorkerScope.h"
#include "platform/Services.h"
#include "simulation/SimulationState.h"
#include "sources/SourceScan.h"
#include "sources/SourceTree.h"
#include "support/CleanProcessState.h"
#include "ui/UiState.h"

namespace {

// The core's layers and the window application's.
std::vector<StateLayer> Declared()
{
    // Held in a local so that begin and end come from the same result. The layers are copied
    // because UiState() has to join them in one list.
    const auto core = CoreState();
    std::vector<StateLayer> layers(core.begin(), core.end());
    layers.push_back(UiState());
    return layers;
}

// Splits the piece's names at white space, so one piece can declare several variables of its file:
// "a b" gives a and b, and an empty text gives none.
std::vector<std::string> Names(const StatePiece& piece)
{
    std::vector<std::string> names;
    std::istringstream words(piece.names);
    for (std::string name; words >> name;)
        names.push_back(name);
    return names;
}

// What differs between the tree and the declarations, a line each: state not
// declared by its layer, declared state the tree no longer has, and pieces
// whose part in a worker sandbox does not match their use.
std::vector<std::string> Mismatches(const std::vector<SourceFile>& files, const std::vector<StateLayer>& layers)
{
    std::vector<std::string> found;
    // (file, name) -> the folder of the layer that declares it.
    std::map<std::pair<std::string, std::string>, std::string> declared;
    // The folder is kept with each name so that a variable declared by the wrong layer can be told
    // from one not declared at all. If two layers declare the same name of the same file, the
    // later folder stays.
    for (const StateLayer& layer : layers)
        for (const StatePiece& piece : layer.pieces)
            for (const std::string& name : Names(piece))
                declared[{piece.file, name}] = layer.folder;

    std::set<std::pair<std::string, std::string>> seen;
    for (const SourceFile& file : files) {
        // Trouble in a scan does not end the check. What the scan found before it stopped is still
        // compared, and declared names it did not reach are reported as not there too.
        const ScannedSource scan = ScanSource(file.text);
        if (!scan.trouble.empty())
            found.push_back(file.path + ": unreadable, " + scan.trouble);
        for (const ScannedState& state : scan.state) {
            // Names are matched to the letter, so a declaration has to use the scanner's form: a
            // static local is written with its function, as in Planted()::count.
            const auto key = std::make_pair(file.path, state.name);
            seen.insert(key);
            const auto entry = declared.find(key);
            if (entry == declared.end())
                found.push_back(file.path + ":" + std::to_string(state.line) + ": " + state.name +
                                " is not declared in the state of its layer (" + LayerOf(file.path) + ")");
            else if (entry->second != LayerOf(file.path))
                found.push_back(file.path + ": " + state.name + " is declared by " + entry->second);
        }
    }
    // The other direction. A name seen in the tree counts here even if the wrong layer declares
    // it, so that mistake gives one line and not two.
    for (const auto& [key, folder] : declared)
        if (!seen.count(key))
            found.push_back(key.first + ": " + key.second + " is declared but not there");

    std::set<std::string> sandboxed;
    for (const StateLayer& layer : WorkerScope::Layers())
        sandboxed.insert(layer.folder);
    for (const StateLayer& layer : layers) {
        for (const StatePiece& piece : layer.pieces) {
            // A piece that is Cleared or Sandboxed has to have a sandbox part, and with another
            // use the pointer has to be null. The comparison below catches both a missing part and
            // a superfluous one.
            const bool needs = piece.worker == WorkerUse::Cleared || piece.worker == WorkerUse::Sandboxed;
            if (needs != (piece.sandbox != nullptr))
                found.push_back(
                    std::string(piece.file) + ": " + piece.names +
                    (needs ? " needs a part in the sandbox" : " has a part in the sandbox it does not use"));
            else if (needs && !sandboxed.count(layer.folder))
                found.push_back(std::string(piece.file) + ": " + piece.names +
                                " is in a layer the worker sandbox does not read");
        }
    }
    return found;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

TEST(ProcessState, EveryVariableOfTheTreeThatOutlivesACallIsDeclaredByItsLayerAndNoOtherIs)
{
    // A tree that was found only in part fails here with its size, instead of below with a long
    // list of declared state that is not there.
    ASSERT_GT(SourceTree().size(), 100u);
    const std::vector<std::string> found = Mismatches(SourceTree(), Declared());
    EXPECT_TRUE(found.empty()) << Lines(found);
}

TEST(ProcessState, APlantedVariableThatOutlivesACallIsFoundUndeclaredAndAConstantIsNot)
{
    struct Case {
        const char* planted;
        // What the check must name, empty for nothing.
        const char* named;
    };
    const Case cases[] = {
        {"thread_local int planted = 0;\n", "planted"},
        {"namespace {\nthread_local std::vector<int> planted;\n}\n", "planted"},
        {"int& Planted()\n{\n    static int count = 0;\n    return count;\n}\n", "Planted()::count"},
        {"int Planted()\n{\n    thread_local int count = 0;\n    return ++count;\n}\n", "Planted()::count"},
        {"static std::string planted;\n", "planted"},
        // The pointer stays, what it points to does not: the preference store's form.
        {"Party* const planted = nullptr;\n", "planted"},
        {"const Party* planted = nullptr;\n", "planted"},
        {"std::uint64_t Planted::knob = 4;\n", "Planted::knob"},
        {"void Planted()\n{\n    static prefMap* const store = new prefMap;\n}\n", "Planted()::store"},
        {"constexpr int kPlanted = 1;\nconst char* const kText = \"static int x;\";\n", ""},
        {"// thread_local int planted;\nstruct Planted {\n    static int Count();\n    int count = 0;\n};\n", ""},
        {"int Planted()\n{\n    static const std::string name = \"x\";\n    return static_cast<int>(name.size());\n}\n",
         ""},
    };
    // The tree as it stands has no mismatch when the test above passes, so whatever is found below
    // comes from the planted text.
    std::vector<SourceFile> base = SourceTree();
    const auto clock = std::find_if(base.begin(), base.end(),
                                    [](const SourceFile& file) { return file.path == "platform/Clock.cpp"; });
    ASSERT_NE(clock, base.end());
    for (const Case& test : cases) {
        // Each case starts from a fresh copy, or the plants of earlier cases would be counted
        // again. The iterator belongs to base, so its distance from the start is used as the index
        // into the copy.
        std::vector<SourceFile> files = base;
        files[static_cast<std::size_t>(clock - base.begin())].text += test.planted;
        const std::vector<std::string> found = Mismatches(files, Declared());
        if (*test.named == '\0') {
            EXPECT_TRUE(found.empty()) << test.planted << Lines(found);
            continue;
        }
        // Has to be an ASSERT, since found[0] is read next. A failure here ends the test, and the
        // cases after it are not run.
        ASSERT_EQ(found.size(), 1u) << test.planted << Lines(found);
        EXPECT_NE(found[0].find(std::string("platform/Clock.cpp")), std::string::npos) << found[0];
        // The space in front makes the match start at the beginning of the name: " count is not
        // declared" would not be found in a message about Planted()::count.
        EXPECT_NE(found[0].find(std::string(" ") + test.named + " is not declared"), std::string::npos) << found[0];
    }
}

class WorkerSandboxTest : public CleanProcessTest {};

TEST_F(WorkerSandboxTest, GivesItsThreadItsOwnOfEverySandboxedPieceAndPutsThemBack)
{
    // The thread's own stand-ins, seen from outside: the preferences it reads,
    // the notifications it keeps, the threads it may start, the services it asks.
    (*prefMap::Instance())["Investigations"]["Metric"] = "2";
    // Three values tell the maps apart: 2 in the process's own, 3 in the copy handed to the scope,
    // 4 written inside the scope.
    prefMap handed = *prefMap::Instance();
    handed["Investigations"]["Metric"] = "3";
    DeferredNotifications notifications;
    // One pass for each way of escaping: asking a service, then writing a preference. The write
    // comes last, so no later pass reads the preferences after it.
    for (const bool changesAPreference : {false, true}) {
        WorkerScope scope(handed, notifications);
        EXPECT_EQ((*prefMap::Instance())["Investigations"]["Metric"], "3");
        EXPECT_EQ(DeferredNotifications::Current(), &notifications);
        EXPECT_EQ(SearchTuning::Threads(), 1u);
        // The reads above have gone through the sandbox by now, one of them with operator[], and
        // must not count as an escape.
        EXPECT_FALSE(scope.Escaped());
        if (changesAPreference)
            (*prefMap::Instance())["Investigations"]["Metric"] = "4";
        else
            CurrentServices().MessageBox("Asked", "Worker", BoxButtons::Ok);
        EXPECT_TRUE(scope.Escaped()) << changesAPreference;
    }
    // The last scope ended with its pass, so the thread sees its own state again. A 3 or a 4 here
    // would mean that the sandbox's preferences had leaked out.
    EXPECT_EQ((*prefMap::Instance())["Investigations"]["Metric"], "2");
    EXPECT_EQ(DeferredNotifications::Current(), nullptr);
}
