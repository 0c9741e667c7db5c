// The home and configuration folders follow the desktop's variables.
#include <gtest/gtest.h>

#include "platform/UserFolders.h"
#include "support/ScopedEnvironment.h"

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
