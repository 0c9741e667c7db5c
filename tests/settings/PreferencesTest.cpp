// The preference store's flag and entry rules.
#include <gtest/gtest.h>

#include <thread>

#include "settings/Preferences.h"

using KeyValues = std::map<std::string, std::string>;

// Blanks are not trimmed and case is not folded, so a hand-typed "True" or "true " switches a flag
// off.
TEST(Preferences, GetBoolIsTrueOnlyForTheExactLowerCaseText)
{
    Preferences p;
    const std::pair<std::string, bool> cases[] = {{"true", true}, {"True", false},  {"TRUE", false}, {"1", false},
                                                  {"yes", false}, {"true ", false}, {"", false},     {" true", false}};
    for (const auto& [value, expected] : cases) {
        p["k"] = value;
        EXPECT_EQ(p.GetBool("k"), expected) << '"' << value << '"';
    }
}

TEST(Preferences, ReadingAMissingKeyLeavesItOut)
{
    Preferences p;
    EXPECT_FALSE(p.GetBool("never"));
    EXPECT_EQ(p.GetNumber("other"), 0);
    // The default is found by the key's name alone; this object belongs to no section and holds no
    // entry.
    EXPECT_EQ(p.GetNumber("Metric"), 2);
    // Comes last, to catch a read above that entered its key.
    EXPECT_TRUE(p.empty());
}

// A numeric preference whose text does not begin with a number reads as its
// default; other keys read such a text as 0.
TEST(Preferences, GetNumberFallsBackToTheDefaultOfANumericPreference)
{
    // Leading blanks and a sign are accepted and reading stops at the first other character, so "
    // +1x" gives 1, while "+" has no digit and gives 2. The default is looked up by exact case:
    // "metric" gives 0, not 2.
    const struct {
        const char* key;
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"Metric", "3", 3},
        {"Metric", " -4", -4},
        {"Metric", " +1x", 1},
        {"Metric", "three", 2},
        {"Metric", "", 2},
        {"Metric", "+", 2},
        {"SimulationCount", "abc", 1000},
        {"SimulationCount", "25 cases", 25},
        {"Other", "abc", 0},
        {"metric", "abc", 0},
    };
    for (const auto& c : cases) {
        Preferences p;
        p[c.key] = c.value;
        EXPECT_EQ(p.GetNumber(c.key), c.expected) << c.key << "=" << c.value;
        // The fallback is not written back, so a save would keep what the user typed.
        EXPECT_EQ(p[c.key], c.value) << "the text stays as it is";
    }
}

TEST(Preferences, SetBoolStoresTheFlagTexts)
{
    Preferences p;
    p.SetBool("a", true);
    p.SetBool("b", false);
    EXPECT_EQ(p["a"], "true");
    EXPECT_EQ(p["b"], "false");
    // GetBool needs exactly the text that SetBool writes, so the two must change together.
    EXPECT_TRUE(p.GetBool("a"));
}

TEST(Preferences, ParseLineCases)
{
    Preferences p;
    p["key"] = "kept";
    p.ParseLine("x=y=z");
    p.ParseLine("key=");
    p.ParseLine("no equals sign");
    // An empty key is accepted here; SavePreferences is what leaves it out.
    p.ParseLine("=x");
    p.ParseLine(" spaced = value ");
    EXPECT_EQ(p["x"], "y=z");
    EXPECT_EQ(p["key"], "kept");
    EXPECT_EQ(p[""], "x");
    EXPECT_EQ(p[" spaced "], " value ");
    // count does not enter the key, as [] would.
    EXPECT_EQ(p.count("no equals sign"), 0u);
}

// A key in other case sets the program's key, or else the one the section holds.
TEST(Preferences, ParseLineMatchesKeysWithoutRegardToCase)
{
    Preferences p;
    p["Metric"] = "2";
    p["key"] = "kept";
    p.ParseLine("metric=3");
    p.ParseLine("KEY=upper");
    // The section does not hold this key, so the spelling comes from the names the program knows.
    // NewKey is not among them: its first spelling stays and "newkey" sets the same entry to "2".
    p.ParseLine("displayPROGRESS=true");
    p.ParseLine("NewKey=1");
    p.ParseLine("newkey=2");
    const KeyValues expected = {{"Metric", "3"}, {"key", "upper"}, {"DisplayProgress", "true"}, {"NewKey", "2"}};
    EXPECT_EQ(static_cast<const KeyValues&>(p), expected);
}

TEST(Preferences, OneStoreWithIndependentSections)
{
    prefMap* store = prefMap::Instance();
    EXPECT_EQ(store, prefMap::Instance());
    (*store)["Program"]["Shared"] = "one";
    (*store)["Tracking"]["Shared"] = "two";
    EXPECT_EQ((*prefMap::Instance())["Program"]["Shared"], "one");
    EXPECT_EQ((*prefMap::Instance())["Tracking"]["Shared"], "two");
    // Holds as long as no test leaves a section in the process's store that sorts before this one.
    EXPECT_EQ(prefMap::Instance()->begin()->first, "Program");
}

TEST(Preferences, AnOverrideGivesItsThreadAPrivateCopyUntilItGoes)
{
    prefMap& store = *prefMap::Instance();
    store["Override"]["Key"] = "shared";
    {
        // The copy is taken here, so it starts with "shared"; from now on Instance() gives this
        // thread the copy.
        const prefMap::Override copy(store);
        EXPECT_NE(prefMap::Instance(), &store);
        (*prefMap::Instance())["Override"]["Key"] = "private";
        (*prefMap::Instance())["Override"]["Entered"];
        // Another thread still reads the process's store.
        std::string seen;
        // Joined at once, so seen is written before it is read and outlives the thread that refers
        // to it.
        std::thread([&seen] { seen = (*prefMap::Instance())["Override"]["Key"]; }).join();
        EXPECT_EQ(seen, "shared");
        EXPECT_EQ(copy.Copy().at("Override").at("Key"), "private");
        EXPECT_EQ(copy.Copy().at("Override").count("Entered"), 1u);
    }
    // The override went with the block, and its changes were not carried over to the shared store.
    EXPECT_EQ(prefMap::Instance(), &store);
    EXPECT_EQ(store["Override"]["Key"], "shared");
    EXPECT_EQ(store["Override"].count("Entered"), 0u);
    // The store lasts as long as the process, so the section is removed for the tests that run
    // later.
    store.erase("Override");
}
