// The widget services: boxes without icons, the prompt's field limit, the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include "common/Messages.h"
#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/TextCodec.h"

namespace {

// Runs action on the active modal widget once it is up.
void WhenModalShows(std::function<void(QWidget*)> action)
{
    QTimer::singleShot(0, [action] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return WhenModalShows(action);
        action(modal);
    });
}

} // namespace

class QtServicesTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { InstallServices(&services); }
    void cleanupTestCase() { InstallServices(nullptr); }

    void boxHasCaptionTextAndNoIcon()
    {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::Critical;
        Qt::WindowModality modality = Qt::NonModal;
        WhenModalShows([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            modality = box->windowModality();
            box->button(QMessageBox::Ok)->click();
        });
        ShowError("Cannot modify master object");
        QCOMPARE(caption, QString("Error"));
        QCOMPARE(text, QString("Cannot modify master object"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(modality, Qt::ApplicationModal);
    }

    void confirmEscapeIsCancel()
    {
        WhenModalShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QVERIFY(!ConfirmOkCancel("Sure?", "Question"));
        WhenModalShows([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
        QVERIFY(ConfirmOkCancel("Sure?", "Question"));
    }

    void promptFieldTakesBufferMinusTwo()
    {
        QString shown, afterTyping;
        WhenModalShows([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            QVERIFY(field);
            shown = field->text();
            QTest::keyClicks(field, "xyz");
            afterTyping = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        std::string value = "123456789";
        QCOMPARE(InputString("Seed", "Enter a seed", value, 10), 1);
        QCOMPARE(shown, QString("123456789"));
        QCOMPARE(afterTyping, QString("123456789"));
        QCOMPARE(QString::fromStdString(value), QString("12345678"));

        WhenModalShows([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            field->clear();
            QTest::keyClicks(field, "abcdefghijk");
            afterTyping = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        QCOMPARE(InputString("Seed", "Enter a seed", value, 10), 1);
        QCOMPARE(afterTyping, QString("abcdefgh"));
        QCOMPARE(QString::fromStdString(value), QString("abcdefgh"));
    }

    void bytesShowAsUtf8OrWindows1252()
    {
        QCOMPARE(ToQt("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
        QCOMPARE(ToQt("caf\xe9 \x80"), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"));
        QCOMPARE(FromQt(QString::fromUtf8("\xc3\xa9")), std::string("\xc3\xa9"));
    }

    void mainWindowCaption()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QString("Dorvak Calculator"));
        QVERIFY(window.Workspace());
    }

  private:
    QtServices services;
};

QTEST_MAIN(QtServicesTest)
#include "QtServicesTest.moc"
