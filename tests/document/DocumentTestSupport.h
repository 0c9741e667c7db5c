// What the document tests share: a fixed clock in UTC, the services double, fixtures.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "support/CleanProcessState.h"
#include "support/ScriptedServices.h"

class DorvakDoc;

// The time every test header shows: Tue Dec 15 11:35:00 2026 (UTC).
inline constexpr std::time_t kHeaderTime = 1797334500;

class DocumentTest : public CleanProcessTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Reads text as a data file into doc.
    static void ReadText(DorvakDoc& doc, const std::string& text);
    // What the document writes, header included.
    static std::string SavedText(const DorvakDoc& doc);

    ScriptedServices log;
};

// The path of a fixture under tests/data/document.
std::string FixturePath(const std::string& name);
std::string FixtureText(const std::string& name);

// text with every carriage return dropped and without its last line feed.
std::string LineFeedsOnly(const std::string& text);
