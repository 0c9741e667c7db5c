// What the document tests share.
#include "DocumentTestSupport.h"

#include <cstdlib>
#include <sstream>

#include "Clock.h"
#include "DataFileWriter.h"
#include "DorvakDoc.h"
#include "Legislature.h"
#include "Preferences.h"
#include "TempFolder.h"
#include "Wildcards.h"

void DocumentTest::SetUp()
{
    setenv("TZ", "UTC", 1);
    tzset();
    SetClockSource([] { return kHeaderTime; });
    CreateWildcards();
    (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "true";
}

void DocumentTest::TearDown() { SetClockSource({}); }

void DocumentTest::ReadText(DorvakDoc& doc, const std::string& text)
{
    std::istringstream in(text);
    doc.Read(in);
}

std::string DocumentTest::SavedText(const DorvakDoc& doc)
{
    StringSink sink;
    DorvakDoc::WriteHeader(sink);
    for (const auto& [name, legislature] : doc.Legislatures())
        WriteLegislature(sink, *legislature);
    return sink.Text();
}

std::string FixturePath(const std::string& name) { return std::string(DORVAK_TEST_DATA) + "/document/" + name; }

std::string FixtureText(const std::string& name) { return TempFolder::ReadBytes(FixturePath(name)); }

std::string LineFeedsOnly(const std::string& text)
{
    std::string result;
    for (char c : text)
        if (c != '\r')
            result += c;
    if (!result.empty() && result.back() == '\n')
        result.pop_back();
    return result;
}
