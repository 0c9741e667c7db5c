// Every dialog request type of the core is on its list and has a form in the window application, or is still to come.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "simulation/DialogRequestList.h"
#include "ui/app/DialogForms.h"

namespace {

// The forms not built yet, each with the issue that brings it.
const std::map<std::string, int> kStillToCome = {};

// The names of every class in the sources that derives from DialogRequest.
std::set<std::string> RequestClassesInSources()
{
    const std::regex derived(R"(class\s+(\w+)\s*(?:final\s*)?:\s*public\s+DialogRequest\b)");
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DORVAK_SOURCE_DIR)) {
        if (entry.path().extension() != ".h" && entry.path().extension() != ".cpp")
            continue;
        std::ifstream file(entry.path());
        std::ostringstream text;
        text << file.rdbuf();
        const std::string source = text.str();
        for (std::sregex_iterator at(source.begin(), source.end(), derived), end; at != end; ++at)
            names.insert((*at)[1]);
    }
    return names;
}

} // namespace

TEST(DialogForms, EveryRequestTypeIsListedAndHasAFormOrIsStillToCome)
{
    std::set<std::string> listed;
#define DORVAK_NAME(type) listed.insert(#type);
    DORVAK_DIALOG_REQUESTS(DORVAK_NAME)
#undef DORVAK_NAME

    const std::set<std::string> found = RequestClassesInSources();
    EXPECT_FALSE(found.empty());
    for (const std::string& name : found)
        EXPECT_TRUE(listed.count(name)) << name << " derives from DialogRequest but is not on the core's list";

    DialogRegistry forms;
    ui::RegisterDialogForms(forms);
    std::map<std::string, bool> registered;
#define DORVAK_REGISTERED(type) registered[#type] = forms.Has<type>();
    DORVAK_DIALOG_REQUESTS(DORVAK_REGISTERED)
#undef DORVAK_REGISTERED
    for (const auto& [name, has] : registered) {
        const auto waiting = kStillToCome.find(name);
        if (has)
            EXPECT_EQ(waiting, kStillToCome.end())
                << name << " has its form now: take it off the list of forms still to come";
        else
            EXPECT_NE(waiting, kStillToCome.end()) << name << " has no form and is not listed as still to come";
    }
    for (const auto& [name, issue] : kStillToCome)
        EXPECT_TRUE(registered.count(name)) << name << " (issue " << issue << ") is no request type of the core";
}
