// What the document tests share.
#include "document/DocumentTestSupport.h"

#include <cstdlib>
#include <sstream>

#include "document/DataFileWriter.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"
#include "support/TempFolder.h"

// Gives document tests a fixed time zone and clock, the wildcards and the old-format warning
// switched on, and TearDown takes the clock source away again. ReadText and SavedText carry a
// document from and to a string without touching a file.
void DocumentTest::SetUp()
{
    setenv("TZ", "UTC", 1);
    tzset();
    SetClockSource([] { return kHeaderTime; });
    CreateWildcards();
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "true";
}

void DocumentTest::TearDown()
{
    SetClockSource({});
}

void DocumentTest::ReadText(DorvakDoc& doc, const std::string& text)
{
    std::istringstream in(text);
    doc.Read(in);
}

std::string DocumentTest::SavedText(const DorvakDoc& doc)
{
    StringSink sink;
    DorvakDoc::WriteHeader(sink);
    // The header is written once, then the legislatures follow in the document's own order.
    for (const auto& [name, legislature] : doc.Legislatures())
        WriteLegislature(sink, *legislature);
    return sink.Text();
}

std::string FixturePath(const std::string& name)
{
    return std::string(DORVAK_TEST_DATA) + "/document/" + name;
}

std::string FixtureText(const std::string& name)
{
    return TempFolder::ReadBytes(FixturePath(name));
}

std::string LineFeedsOnly(const std::string& text)
{
    std::string result;
    for (char c : text)
        if (c != '\r')
            result += c;
    // At most one line feed goes: "a\r\n\r\n" becomes "a\n".
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}
