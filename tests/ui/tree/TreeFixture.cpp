// What the tree's tests share: a document with its tree in a main window, and clicks and popups as a user makes them.
#include "ui/tree/TreeFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "platform/Clock.h"
#include "ui/TextCodec.h"
#include "ui/tree/PopupPoll.h"

// Opens a document with its tree in a shown main window and drives them with simulated mouse and
// key events. A test builds a TreeWindow, names nodes by their model objects, and compares the
// tree, its menus and the log as plain text. Popups and prompts must be answered while the call
// that opened them is still running, so the code that answers is armed first and runs from the
// event loop. TreeTest holds the clock and the time zone still and hands out the shared log piece
// by piece.
std::string TreeFixturePath(const std::string& name)
{
    return std::string(DORVAK_TEST_DATA) + "/tree/" + name;
}

std::string ReadWholeFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives "".
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TreeWindow::TreeWindow(ScriptedServices& services, const std::string& label, const std::string& fixture,
                       bool firstAnswers)
    : first(services, label)
{
    // Set before the view is attached, so that what the tree sends during SetupWindow already gets
    // this answer.
    first.answer = firstAnswers;
    if (!fixture.empty()) {
        EXPECT_TRUE(document.Open(fixture[0] == '/' ? fixture : TreeFixturePath(fixture))) << fixture;
    }
    firstAttached = document.AttachView(&first);
    // The window owns the tree once it is the central widget. The window member is declared after
    // the document, so it is destroyed first, and the tree goes while its document still exists.
    tree = new ui::EditTreeWindow(document);
    window.setCentralWidget(tree);
    window.statusBar()->setObjectName("statusBar");
    window.resize(360, 640);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    tree->SetupWindow();
}

Legislature* TreeWindow::Leg(const std::string& name) const
{
    const auto found = document.Legislatures().find(name);
    EXPECT_NE(found, document.Legislatures().end()) << name;
    // A missing name is recorded as a failure and answered with null; at() would throw instead.
    return found == document.Legislatures().end() ? nullptr : found->second;
}

namespace {

void DumpNode(const QTreeWidgetItem* node, int depth, bool withExpansion, std::string& text)
{
    const EditObject* object = ui::EditTreeWindow::NodeObject(node);
    // Two blanks a level: a party one level down gives "  Blue [Party]". A node without an object
    // shows "?".
    text += std::string(static_cast<std::size_t>(depth) * 2, ' ') + FromQt(node->text(0)) + " [" +
            (object ? object->TypeName() : std::string("?")) + "]" + (withExpansion && node->isExpanded() ? " +" : "") +
            "\n";
    for (int i = 0; i < node->childCount(); ++i)
        DumpNode(node->child(i), depth + 1, withExpansion, text);
}

} // namespace

std::string Dump(const ui::EditTreeWindow& tree, bool withExpansion)
{
    std::string text;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        DumpNode(tree.topLevelItem(i), 0, withExpansion, text);
    return text;
}

std::string ChildLabels(const QTreeWidgetItem* node)
{
    std::string text;
    // Testing node in the loop condition makes a null node give "", the same as a node without
    // children.
    for (int i = 0; node && i < node->childCount(); ++i)
        text += (i ? "|" : "") + FromQt(node->child(i)->text(0));
    return text;
}

std::string MenuText(const QMenu& menu)
{
    std::string text;
    for (const QAction* action : menu.actions()) {
        if (!text.empty())
            text += "|";
        if (action->isSeparator())
            text += "-";
        else if (action->isEnabled())
            text += FromQt(action->text());
        else
            text += "(" + FromQt(action->text()) + ")";
    }
    return text;
}

namespace {

QPoint NodePoint(ui::EditTreeWindow& tree, const EditObject* object)
{
    if (!object) {
        // Below the last node shown.
        return QPoint(tree.viewport()->width() / 2, tree.viewport()->height() - 4);
    }
    QTreeWidgetItem* node = tree.FindNode(object);
    EXPECT_TRUE(node) << "no node for " << object->Name();
    // ASSERT cannot leave a function that returns a value. QTest takes the null point as the
    // middle of the widget, so the click still happens after the recorded failure.
    if (!node)
        return {};
    // A node under a collapsed parent has no rectangle on screen, so its ancestors are opened
    // before it is measured.
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    tree.scrollToItem(node);
    QCoreApplication::processEvents();
    return tree.visualItemRect(node).center();
}

} // namespace

void ClickNode(ui::EditTreeWindow& tree, const EditObject* object, Qt::MouseButton button)
{
    const QPoint at = NodePoint(tree, object);
    QTest::mouseClick(tree.viewport(), button, {}, at);
}

void AnswerPromptWith(const QString& typed)
{
    // On the heap because this function returns before the prompt opens. Call it ahead of the
    // action that prompts: the timer then fires inside the dialog's own event loop.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, typed] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "promptDialog")
            return;
        // Stopped before the keys are sent, so that it cannot fire again meanwhile. deleteLater is
        // needed because the timer is still emitting.
        poll->stop();
        poll->deleteLater();
        auto* field = modal->findChild<QLineEdit*>("promptField");
        ASSERT_TRUE(field);
        // A null QString keeps the text shown, while an empty one that is not null clears the
        // field.
        if (!typed.isNull())
            field->setText(typed);
        QTest::keyClick(field, Qt::Key_Return);
    });
    poll->start(10);
}

std::string AnswerPopup(const std::function<void()>& open, const std::string& item)
{
    std::string shown;
    // Armed before open is called, as shown is returned right after it. An item name that occurs
    // twice picks the last one.
    const PopupPoll poll([&](QMenu* menu) {
        shown = MenuText(*menu);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions())
            if (!item.empty() && FromQt(action->text()) == item)
                chosen = action;
        EXPECT_TRUE(chosen || item.empty()) << "no item " << item << " in " << shown;
        // A grayed item cannot be chosen: the user gives up with Escape.
        if (chosen && chosen->isEnabled()) {
            QTest::mouseMove(menu, menu->actionGeometry(chosen).center());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        } else {
            QTest::keyClick(menu, Qt::Key_Escape);
        }
    });
    open();
    return shown;
}

std::string Choose(ui::EditTreeWindow& tree, const EditObject* object, const std::string& item)
{
    return AnswerPopup([&] { ClickNode(tree, object, Qt::RightButton); }, item);
}

TreeTest::TreeTest()
{
    setenv("TZ", "UTC", 1);
    tzset();
    // Tue Dec 15 11:35:00 2026 in every header written.
    SetClockSource([] { return std::time_t(1797334500); });
}

TreeTest::~TreeTest()
{
    SetClockSource({});
}

std::vector<std::string> TreeTest::NewLog()
{
    // With 3 lines seen and 5 in the log, this answers the last 2 and moves seen to 5. A call
    // whose result is dropped therefore skips whatever was logged so far.
    std::vector<std::string> lines(services.log.begin() + static_cast<std::ptrdiff_t>(seen), services.log.end());
    seen = services.log.size();
    return lines;
}
