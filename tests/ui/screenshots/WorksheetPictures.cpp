// Pictures of the worksheet, its menu and the summary of Investigate All over it.
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/screenshots/Pictures.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/WorksheetUi.h"

namespace {

// The frame with a window over it where it stands, under a plain title bar
// with its caption, as a desktop would show both (offscreen there is none).
QImage Together(QWidget* frame, QWidget* over)
{
    QImage image = frame->grab().toImage();
    QPainter painter(&image);
    const QPixmap top = over->grab();
    const int barHeight = over->fontMetrics().height() + 10;
    const QPoint at = over->geometry().topLeft() - frame->geometry().topLeft();
    const QRect bar(at - QPoint(0, barHeight), QSize(top.width(), barHeight));
    const QRect whole = bar.united(QRect(at, top.size()));
    painter.fillRect(whole.translated(4, 4), QColor(0, 0, 0, 60));
    painter.fillRect(bar, QColor(58, 110, 165));
    painter.setPen(Qt::white);
    painter.setFont(over->font());
    painter.drawText(bar, Qt::AlignCenter, over->windowTitle());
    painter.drawPixmap(at, top);
    painter.setPen(QColor(40, 70, 110));
    painter.drawRect(whole.adjusted(0, 0, -1, -1));
    return image;
}

} // namespace

TEST(WorksheetPictures, WorksheetAndTheSummaryOfInvestigateAll)
{
    const QString out = PictureFolder();
    WorksheetApp app("[Investigations]\r\nDisplayStatusQuo=false\r\nDisplayPretender=false\r\n");
    ui::MainFrame& frame = app.Frame();
    frame.resize(900, 560);
    const std::string example = app.home / "coalition.sav";
    WriteBytes(example, ReadBytes(DORVAK_EXAMPLES "/coalition.sav"));
    ASSERT_NE(TheApp().DocumentManager()->OpenPath(example), nullptr);
    QMdiSubWindow* child = frame.Client()->subWindowList().first();
    child->setGeometry(12, 10, 700, 330);
    QTest::qWait(50);
    EXPECT_TRUE(frame.grab().save(out + "worksheet.png"));

    QMenu* menu = MenuTitled(frame, "&Investigate");
    ASSERT_NE(menu, nullptr);
    menu->popup(frame.mapToGlobal(QPoint(120, frame.menuBar()->height())));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    EXPECT_TRUE(menu->grab().save(out + "investigate-menu.png"));
    menu->hide();

    bool shot = false;
    WhenModalShows([&](QWidget* w) {
        // Where it opens: centred over the main window.
        QTest::qWait(50);
        shot = Together(&frame, w).save(out + "worksheet-investigate-all.png");
        if (auto* dialog = qobject_cast<QDialog*>(w))
            dialog->reject();
    });
    frame.Dispatch(1707);
    EXPECT_TRUE(shot);
}
