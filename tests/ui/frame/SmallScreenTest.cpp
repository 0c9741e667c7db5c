// The main window on a small screen at a scale of two: run with the screen and the scale CTest gives it.
#include <QApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include "ui/app/DorvakApp.h"
#include "ui/frame/MainFrame.h"
#include "ui/support/UiHarness.h"

// An 800 x 500 screen at a scale of 2 holds 400 x 250 of the program's pixels:
// the main window's first size keeps the whole frame, status bar included, on it.
TEST(SmallScreen, TheMainWindowOpensWithinTheScreensAvailableArea)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->geometry().size() * screen->devicePixelRatio(), QSize(800, 500))
        << "run with QT_QPA_PLATFORM=offscreen:configfile=<tests/data/ui/screen-800x500.json>";
    ASSERT_EQ(screen->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    AppFixture fixture;
    const QRect frame = fixture.Frame().frameGeometry();
    EXPECT_TRUE(screen->availableGeometry().contains(frame))
        << frame.x() << ", " << frame.y() << " size " << frame.width() << " x " << frame.height();
}
