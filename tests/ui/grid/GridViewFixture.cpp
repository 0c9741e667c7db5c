// The grid pane's window and the steps that drive it.
#include "ui/grid/GridViewFixture.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

#include <clocale>

#include "support/CleanProcessState.h"

// Builds from the document outwards. The recording view is attached before the grid exists, the
// legislature is announced once the grid can hear it, and the log is emptied last, so a test can
// compare the whole log with its own steps.
void GridViewFixture::SetUp()
{
    ResetProcessState();
    services = std::make_unique<ScriptedServices>();
    document = std::make_unique<DorvakDoc>();
    ASSERT_TRUE(document->Open(std::string(DORVAK_TEST_DATA) + "/ui/grid.sav"));
    parliament = document->Legislatures().at("Parliament");
    // In the worksheet's place, first among the views.
    worksheet = std::make_unique<RecordingView>(*services, "ws");
    worksheetAttached = document->AttachView(worksheet.get());

    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    elsewhere = new QLineEdit(window.get());
    elsewhere->setObjectName("elsewhere");
    layout->addWidget(elsewhere);
    // The window owns the grid and the field as their parent, so the fixture's plain pointers to
    // them end with it.
    grid = new ui::GridView(*document, window.get());
    layout->addWidget(grid);
    window->resize(420, 360);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // As the tree announces the legislature it inserts.
    document->NotifyViews(vnCurrentLegislature, parliament);
    table()->setFocus();
    ASSERT_TRUE_SOON(table()->hasFocus());
    services->log.clear();
}

void GridViewFixture::TearDown()
{
    // Undoes what a test may have done to Qt's locale and the C library's.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
    // The reverse of the setup: the grid goes while its document still exists, and the recording
    // view is detached before it is destroyed.
    window.reset();
    worksheetAttached.Detach();
    worksheet.reset();
    document.reset();
    services.reset();
    ResetProcessState();
}

// The first key goes to the table and opens the editor, which takes the rest. The text must
// therefore have at least one character, and the first must be a plain one; for an empty cell
// there is EmptyAndConfirm.
void GridViewFixture::TypeInto(int line, int column, const QString& keys, Qt::Key key)
{
    Focus(line, column);
    QTest::keyClick(table(), keys.at(0).toLatin1());
    QLineEdit* editor = Editor();
    ASSERT_TRUE(editor);
    for (const QChar c : keys.mid(1)) {
        if (c.unicode() < 0x80)
            QTest::keyClick(editor, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    ASSERT_EQ(editor->text(), keys);
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    ASSERT_FALSE(table()->Editing());
}

void GridViewFixture::EditAndConfirmUnchanged(int line, int column)
{
    Focus(line, column);
    // F2 opens the editor with the cell's text kept, where typing would replace it.
    QTest::keyClick(table(), Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_TRUE(editor);
    ASSERT_EQ(editor->text(), CellShown(line, column));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

void GridViewFixture::EmptyAndConfirm(int line, int column)
{
    Focus(line, column);
    QTest::keyClick(table(), Qt::Key_F2);
    QLineEdit* editor = Editor();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    ASSERT_EQ(editor->text(), QString());
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

void GridViewFixture::Focus(int line, int column)
{
    table()->setFocus();
    ASSERT_TRUE_SOON(table()->hasFocus());
    table()->setCurrentIndex(table()->model()->index(line, column));
}
