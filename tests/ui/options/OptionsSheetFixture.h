// The option sheet on the defaults, as its tests and its pictures open it.
#pragma once

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "settings/PreferenceDefaults.h"
#include "settings/Preferences.h"
#include "ui/QtServices.h"
#include "ui/options/OptionsSheet.h"

// The store holds the defaults and widget services of the fixture's own
// answer while a test runs.
class OptionsSheetFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        previous = InstalledServices();
        InstallServices(&services);
        store().clear();
        InstallPreferenceDefaults(store());
    }
    void TearDown() override { InstallServices(previous); }

    static prefMap& store() { return *prefMap::Instance(); }

    // Shows the sheet as the active window, so that keys reach it.
    static void Open(ui::OptionsSheet& sheet)
    {
        sheet.show();
        sheet.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    }

    // Clicks the tab as a user would.
    static void ClickTab(ui::OptionsSheet& sheet, int index)
    {
        QTabBar* bar = sheet.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }

    QtServices services;
    Services* previous = nullptr;
};
