// The preference store's flag and entry rules.
#include <gtest/gtest.h>

#include <thread>

#include "settings/Preferences.h"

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

TEST(Preferences, ReadingAMissingKeyEntersItEmpty)
{
    Preferences p;
    EXPECT_FALSE(p.GetBool("never"));
    ASSERT_EQ(p.count("never"), 1u);
    EXPECT_EQ(p["never"], "");
    EXPECT_EQ(p.GetNumber("other"), 0);
    EXPECT_EQ(p.count("other"), 1u);
}

TEST(Preferences, SetBoolStoresTheFlagTexts)
{
    Preferences p;
    p.SetBool("a", true);
    p.SetBool("b", false);
    EXPECT_EQ(p["a"], "true");
    EXPECT_EQ(p["b"], "false");
    EXPECT_TRUE(p.GetBool("a"));
}

TEST(Preferences, ParseLineCases)
{
    Preferences p;
    p["key"] = "kept";
    p.ParseLine("x=y=z");
    p.ParseLine("key=");
    p.ParseLine("no equals sign");
    p.ParseLine("=x");
    p.ParseLine(" spaced = value ");
    p.ParseLine("Key=upper");
    EXPECT_EQ(p["x"], "y=z");
    EXPECT_EQ(p["key"], "kept");
    EXPECT_EQ(p[""], "x");
    EXPECT_EQ(p[" spaced "], " value ");
    EXPECT_EQ(p["Key"], "upper");
    EXPECT_EQ(p.count("no equals sign"), 0u);
}

TEST(Preferences, OneStoreWithIndependentSections)
{
    prefMap* store = prefMap::Instance();
    EXPECT_EQ(store, prefMap::Instance());
    (*store)["Program"]["Shared"] = "one";
    (*store)["Tracking"]["Shared"] = "two";
    EXPECT_EQ((*prefMap::Instance())["Program"]["Shared"], "one");
    EXPECT_EQ((*prefMap::Instance())["Tracking"]["Shared"], "two");
    EXPECT_EQ(prefMap::Instance()->begin()->first, "Program");
}

TEST(Preferences, AnOverrideGivesItsThreadAPrivateCopyUntilItGoes)
{
    prefMap& store = *prefMap::Instance();
    store["Override"]["Key"] = "shared";
    {
        const prefMap::Override copy(store);
        EXPECT_NE(prefMap::Instance(), &store);
        (*prefMap::Instance())["Override"]["Key"] = "private";
        (*prefMap::Instance())["Override"].GetBool("Entered");
        // Another thread still reads the process's store.
        std::string seen;
        std::thread([&seen] { seen = (*prefMap::Instance())["Override"]["Key"]; }).join();
        EXPECT_EQ(seen, "shared");
        EXPECT_EQ(copy.Copy().at("Override").at("Key"), "private");
        EXPECT_EQ(copy.Copy().at("Override").count("Entered"), 1u);
    }
    EXPECT_EQ(prefMap::Instance(), &store);
    EXPECT_EQ(store["Override"]["Key"], "shared");
    EXPECT_EQ(store["Override"].count("Entered"), 0u);
    store.erase("Override");
}
