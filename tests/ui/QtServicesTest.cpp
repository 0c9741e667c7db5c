// The widget services: boxes without icons, the prompt's limit in bytes, the pick list, busy and tick.
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/Messages.h"
#include "platform/Clock.h"
#include "ui/QtServices.h"
#include "ui/TextCodec.h"
#include "ui/app/DorvakApp.h"
#include "ui/support/UiHarness.h"

namespace {

// Types text one character at a time, as a keyboard that has every letter would.
void TypeText(QWidget* field, const QString& text)
{
    // Splitting by code point rather than by UTF-16 unit sends a character from outside the basic
    // plane as one key press, not as two broken halves. A combining mark is a code point of its
    // own and arrives as a press of its own.
    for (const uint codePoint : text.toUcs4()) {
        const QString one = QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1);
        // The key code says nothing here: a line edit inserts the text an event carries, so any
        // letter can be typed without a key for it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
        QApplication::sendEvent(field, &release);
    }
}

} // namespace

TEST(QtServicesTest, BoxHasCaptionTextAndNoIcon)
{
    // The icon and the modality start at values the test does not expect, so a handler that never
    // ran cannot pass for a box that was right.
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    Qt::WindowModality modality = Qt::NonModal;
    // The handler has to be armed before the call that opens the box, and it copies what it needs
    // while the box is still up.
    WhenModalShows([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modality = box->windowModality();
        box->button(QMessageBox::Ok)->click();
    });
    ShowError("Cannot modify master object");
    ASSERT_EQ(caption, QString("Error"));
    ASSERT_EQ(text, QString("Cannot modify master object"));
    ASSERT_EQ(icon, QMessageBox::NoIcon);
    ASSERT_EQ(modality, Qt::ApplicationModal);
}

TEST(QtServicesTest, ConfirmEscapeIsCancel)
{
    // Escape on a message box presses its escape button, here Cancel, so the answer is false.
    WhenModalShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    ASSERT_FALSE(ConfirmOkCancel("Sure?", "Question"));
    WhenModalShows([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); });
    ASSERT_TRUE(ConfirmOkCancel("Sure?", "Question"));
}

TEST(QtServicesTest, PromptFieldTakesBufferMinusTwo)
{
    // The limit is two less than the buffer size: 10 leaves 8 bytes. The nine digits given are
    // shown whole, typing adds nothing to them, and confirming cuts them to "12345678".
    QString shown, afterTyping;
    Qt::WindowModality modality = Qt::NonModal;
    WhenModalShows([&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>("promptField");
        ASSERT_TRUE(field);
        modality = w->windowModality();
        shown = field->text();
        // Puts the cursor behind the text with nothing selected; over a selection the typed
        // letters would replace text instead of meeting the limit.
        field->end(false);
        QTest::keyClicks(field, "xyz");
        afterTyping = field->text();
        QTest::keyClick(field, Qt::Key_Return);
    });
    std::string value = "123456789";
    ASSERT_EQ(InputString("Seed", "Enter a seed", value, 10), 1);
    ASSERT_EQ(modality, Qt::ApplicationModal);
    ASSERT_EQ(shown, QString("123456789"));
    ASSERT_EQ(afterTyping, QString("123456789"));
    ASSERT_EQ(QString::fromStdString(value), QString("12345678"));

    // Second round, from an emptied field: of eleven letters typed the first eight stay, so the
    // field now shows the same text that is stored.
    WhenModalShows([&](QWidget* w) {
        auto* field = w->findChild<QLineEdit*>("promptField");
        field->clear();
        QTest::keyClicks(field, "abcdefghijk");
        afterTyping = field->text();
        QTest::keyClick(field, Qt::Key_Return);
    });
    ASSERT_EQ(InputString("Seed", "Enter a seed", value, 10), 1);
    ASSERT_EQ(afterTyping, QString("abcdefgh"));
    ASSERT_EQ(QString::fromStdString(value), QString("abcdefgh"));
}

// The core cuts the typed text to its limit in bytes; the field must fill
// it with whole characters only, or the name would end in half a letter.
TEST(QtServicesTest, PromptLimitCountsUtf8BytesAndKeepsCharactersWhole)
{
    const QString e = QString::fromUtf8("\xc3\xa9");         // two bytes
    const QString accented = QString::fromUtf8("e\xcc\x81"); // e and a combining acute: three bytes
    const QString euro = QString::fromUtf8("\xe2\x82\xac");  // three bytes
    struct Case {
        const char* name;
        // Two bytes of this are not for text, so 7 leaves 5: two letters of two bytes make 4, and
        // a third would make 6.
        int bufferSize;
        QString typed;
        // A paste arrives as one insertion and typing as one character after another, so the limit
        // is tried both ways. With size 8, six bytes are free: "ab" and the accented e take 5, and
        // the euro sign would make 8.
        bool paste;
        QString expected;
    } cases[] = {
        {"two-byte letters stop before the limit", 7, e + e + e, false, e + e},
        {"a letter that would pass the limit is left out", 6, "abcd" + e, false, "abcd"},
        {"a paste goes in as far as whole letters fit", 8, "ab" + accented + euro, true, "ab" + accented},
        {"a paste of one letter too many goes in without it", 6, euro + e, true, euro},
    };
    for (const Case& c : cases) {
        QString afterTyping;
        WhenModalShows([&](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>("promptField");
            field->clear();
            if (c.paste) {
                QApplication::clipboard()->setText(c.typed);
                QTest::keySequence(field, QKeySequence::Paste);
            } else {
                TypeText(field, c.typed);
            }
            afterTyping = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        // Empty for each case, so that nothing left by the case before can be taken for typed
        // text.
        std::string value;
        ASSERT_EQ(InputString("Name", "Edit the name", value, c.bufferSize), 1);
        ASSERT_TRUE(afterTyping == c.expected) << c.name;
        // Compared in bytes as well: what is stored must be what the field showed, with no further
        // cut on the way out.
        ASSERT_TRUE(value == FromQt(c.expected)) << c.name;
    }
}

// A Windows-1252 name confirmed unchanged keeps its bytes rather than
// coming back as UTF-8.
TEST(QtServicesTest, PromptConfirmedUnchangedKeepsTheBytes)
{
    WhenModalShows([](QWidget* w) { QTest::keyClick(w->findChild<QLineEdit*>("promptField"), Qt::Key_Return); });
    // A lone E9 at the end is not valid UTF-8. Read back from the field as UTF-8 it would be the
    // two bytes C3 A9, and the comparison below would fail.
    std::string value = "caf\xe9";
    ASSERT_EQ(InputString("New name", "Edit the name", value, 250), 1);
    ASSERT_EQ(value, std::string("caf\xe9"));
}

TEST(QtServicesTest, PickListAnswersTheRowChosen)
{
    // Two steps down from the first row reach index 2, "Foreign", and Return on the list itself
    // accepts it.
    WhenModalShows([](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("pickList");
        ASSERT_TRUE(list);
        ASSERT_EQ(w->windowModality(), Qt::ApplicationModal);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    int chosen = -1;
    ASSERT_EQ(TheApp().WidgetServices().PickList("Dimension", {"Economy", "Social", "Foreign"}, chosen), int(AnswerOk));
    ASSERT_EQ(chosen, 2);
    // Escape must leave the answer alone: chosen keeps the 2 of the first call, an index that this
    // list of one row could not give.
    WhenModalShows([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    ASSERT_EQ(TheApp().WidgetServices().PickList("Dimension", {"Economy"}, chosen), int(AnswerCancel));
    ASSERT_EQ(chosen, 2);
}

TEST(QtServicesTest, BytesShowAsUtf8OrWindows1252)
{
    ASSERT_EQ(ToQt("caf\xc3\xa9"), QString::fromUtf8("caf\xc3\xa9"));
    // E9 followed by a space is not valid UTF-8, so the whole text is read as Windows-1252. There
    // 80 is the euro sign; in Latin-1 it would be a control character.
    ASSERT_EQ(ToQt("caf\xe9 \x80"), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"));
    ASSERT_EQ(FromQt(QString::fromUtf8("\xc3\xa9")), std::string("\xc3\xa9"));
}

// A tick inside a run lets timers and painting through, so the windows
// stay drawn.
TEST(QtServicesTest, TickRepaintsAndRunsTimers)
{
    struct Painted : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } widget;
    widget.show();
    // The window must be exposed first, since a hidden one gets no paint events and the count
    // below could not rise.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QtServices& services = TheApp().WidgetServices();
    services.BusyChanged(true);
    ASSERT_TRUE(services.Busy());
    bool timerRan = false;
    // A timer of zero length still waits for events to be processed, and nothing before Tick does
    // that here.
    QTimer::singleShot(0, [&] { timerRan = true; });
    // Taken before update, which merely schedules a paint; the paint itself has to come from Tick.
    const int before = widget.paints;
    widget.update();
    services.Tick();
    ASSERT_TRUE(timerRan);
    ASSERT_TRUE(widget.paints > before);
    services.BusyChanged(false);
    ASSERT_FALSE(services.Busy());
}

// A short run shows no busy cursor; one that lasts does, until it ends.
TEST(QtServicesTest, TheBusyCursorComesOnlyWithARunThatLasts)
{
    std::int64_t now = 1000;
    // The test moves the clock by hand. The run starts at 1000; at 1250 there is no cursor yet, at
    // 1350 there is, so the change lies somewhere after 250 and by 350.
    SetSteadyClockSource([&] { return now; });
    QtServices& services = TheApp().WidgetServices();
    services.BusyChanged(true);
    now += 250;
    services.Tick();
    ASSERT_FALSE(QApplication::overrideCursor());
    now += 100;
    services.Tick();
    ASSERT_TRUE(QApplication::overrideCursor());
    ASSERT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Qt stacks override cursors. One more tick with the cursor already up must not push a second,
    // or the single BusyChanged below would leave one behind.
    services.Tick();
    services.BusyChanged(false);
    ASSERT_FALSE(QApplication::overrideCursor());
    // The source refers to the local variable now, so it has to be taken out before the test
    // returns.
    SetSteadyClockSource({});
}
