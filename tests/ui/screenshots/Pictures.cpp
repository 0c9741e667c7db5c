// The pictures' folder.
#include "ui/screenshots/Pictures.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

QString PictureFolder()
{
    const QString folder = qEnvironmentVariable("DORVAK_SCREENSHOTS");
    if (folder.isEmpty()) {
        ADD_FAILURE() << "DORVAK_SCREENSHOTS names no folder for the pictures";
        return {};
    }
    // Absolute: a picture may be taken from another current folder.
    return QDir(folder).absolutePath() + "/";
}

void SettleAndSave(QWidget* widget, const char* name)
{
    QApplication::processEvents();
    EXPECT_TRUE(widget->grab().save(PictureFolder() + name + ".png")) << name;
}
