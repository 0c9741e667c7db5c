// The home and configuration folders follow the desktop's variables; the results folder is entered or named.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/UserFolders.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

// Checks that the home and configuration folders follow HOME and XDG_CONFIG_HOME, and that
// EnterFolder either changes the working directory or says why it did not. The working directory
// belongs to the whole process, so the second test notes where it began and goes back there before
// it ends.
TEST(UserFolders, TheConfigurationFolderIsXdgConfigHomeWhenAbsoluteElseInTheHomeFolder)
{
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/someone");
    environment.Set("XDG_CONFIG_HOME", "/tmp/config");
    EXPECT_EQ(HomeFolder(), "/home/someone");
    EXPECT_EQ(ConfigFolder(), "/tmp/config");
    environment.Set("XDG_CONFIG_HOME", "config");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config");
    environment.Unset("XDG_CONFIG_HOME");
    EXPECT_EQ(ConfigFolder(), "/home/someone/.config");
    // Without $HOME the account's home folder serves.
    environment.Unset("HOME");
    EXPECT_FALSE(HomeFolder().empty());
}

TEST(UserFolders, AFolderIsEnteredMadeOnlyWhenAskedOrNamedWithWhyNot)
{
    TempFolder folder;
    const std::filesystem::path start = std::filesystem::current_path();
    TempFolder::WriteBytes(folder / "file", "not a folder");
    const struct {
        std::string path;
        bool make;
        const char* why;
    } cases[] = {
        {folder / "missing", false, "it does not exist"},
        {folder / "file", true, "it is not a folder"},
        {folder / "file/below", true, "cannot make it: Not a directory"},
        {folder / "made/twice", true, nullptr},
        {folder.Path(), false, nullptr},
    };
    for (const auto& c : cases) {
        // A case that succeeds leaves the process inside its folder, which would spoil the
        // comparison with start in a later one.
        std::filesystem::current_path(start);
        std::string why;
        EXPECT_EQ(EnterFolder(c.path, c.make, why), c.why == nullptr) << c.path;
        if (c.why) {
            EXPECT_EQ(why, c.why) << c.path;
            EXPECT_EQ(std::filesystem::current_path(), start) << c.path;
        } else {
            EXPECT_EQ(std::filesystem::current_path(), c.path);
        }
    }
    std::filesystem::current_path(start);
    // The refused cases left nothing behind: "missing" was not made.
    EXPECT_EQ(folder.Listing(), "file made");
}
