// Pictures of each page of the option sheet.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include "ui/options/OptionsSheetFixture.h"
#include "ui/screenshots/Pictures.h"

using OptionsPictures = OptionsSheetFixture;

TEST_F(OptionsPictures, EveryPage)
{
    const QString out = PictureFolder();
    // In the order of the tabs, since the index that clicks a tab also picks its file name: i = 2
    // saves the third tab as options-tracking.png.
    const char* names[] = {"data-and-results", "investigations", "tracking", "simulations"};
    // Stored before the sheet is built, so the path is in the settings when the sheet reads them.
    store()["Program"]["DataFilePath"] = "/home/user/dorvak";
    ui::OptionsSheet sheet;
    Open(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
    for (int i = 0; i < 4; ++i) {
        ClickTab(sheet, i);
        QApplication::processEvents();
        ASSERT_TRUE(sheet.grab().save(out + "options-" + names[i] + ".png")) << names[i];
    }
}
