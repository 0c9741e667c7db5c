// The monkey's driver: what is in front, the events drawn for it, and the checks after each batch.
#include "ui/monkey/Monkey.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSplitterHandle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>

#include "document/DorvakDoc.h"
#include "platform/Clock.h"
#include "settings/Preferences.h"
#include "support/TextDifference.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/frame/rules/Commands.h"
#include "ui/monkey/Sandbox.h"
#include "ui/options/OptionsSheet.h"

namespace {

// The clock the program reads for the header of a save and a simulation's
// seed: a fixed day, one second on for each event, the same in every run.
constexpr std::time_t kFirstDay = 1767225600; // 1 January 2026
// A dialog that has taken this many events is closed: with Escape, then by
// force, so that no run stays in one dialog.
constexpr int kEventsInOneDialog = 40;
// How long a results folder that names no folder is left as typed.
constexpr long kEventsWithoutResultsFolder = 200;
// A run stops once it has found this many faults.
constexpr int kMostFaults = 20;
// The check of a paint.
constexpr int kPaintWithinMs = 1000;
// How many data files the run starts with.
constexpr int kCopies = 3;

QString ClassName(const QObject* object)
{
    return QString::fromLatin1(object->metaObject()->className());
}

// How the log names a widget: its object name, a button by its text, or its
// class and the nearest named widget it lies in.
QString Name(const QWidget* w)
{
    if (!w)
        return "nothing";
    QString own = w->objectName();
    if (own.startsWith("qt_"))
        own.clear();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->text().isEmpty())
        return (own.isEmpty() ? ClassName(w) : own) + " \"" + QString(button->text()).remove('&') + "\"";
    if (!own.isEmpty())
        return own;
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
        const QString name = up->objectName();
        if (!name.isEmpty() && !name.startsWith("qt_"))
            return ClassName(w) + " in " + name;
    }
    return ClassName(w);
}

bool IsProgress(const QWidget* w)
{
    return w && (w->objectName() == "progressForm" || w->objectName() == "investigationProgress");
}

// The window in front: an open popup, else the modal dialog on top, else the main window.
QWidget* Front(QWidget* frame)
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return frame;
}

QString FrontName(QWidget* front, QWidget* frame)
{
    if (front == frame)
        return "main";
    if (front->windowType() == Qt::Popup)
        return "popup " + Name(front);
    return "dialog \"" + front->windowTitle() + "\"";
}

// The widgets of kind T in window that a user can reach now.
template <class T> std::vector<T*> Reachable(QWidget* window)
{
    std::vector<T*> found;
    for (T* w : window->findChildren<T*>())
        if (w->isVisible() && w->isEnabled() && w->window() == window && w->width() > 1 && w->height() > 1)
            found.push_back(w);
    return found;
}

template <class T> T* Pick(SeededSequence& sequence, const std::vector<T*>& from)
{
    return from.empty() ? nullptr : from[static_cast<std::size_t>(sequence.Below(static_cast<int>(from.size())))];
}

// A place in a rectangle, drawn as thousandths of its width and height: the
// draws and the log do not change with a layout a few pixels wider.
struct Place {
    int x;
    int y;
    QPoint In(const QRect& rect) const
    {
        return QPoint(rect.left() + x * rect.width() / 1000, rect.top() + y * rect.height() / 1000);
    }
    QString Text() const { return QString("(%1,%2)").arg(x / 1000.0, 0, 'f', 3).arg(y / 1000.0, 0, 'f', 3); }
};

Place DrawPlace(SeededSequence& sequence)
{
    const int x = sequence.Below(1000);
    return Place{x, sequence.Below(1000)};
}

// The key that types c, as a keyboard would send it.
Qt::Key KeyOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 'a' && u <= 'z')
        return Qt::Key(Qt::Key_A + (u - 'a'));
    if (u > 0x20 && u < 0x7F)
        return Qt::Key(u >= 'a' ? u - 0x20 : u);
    if (u == ' ')
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

// Each key goes where the focus is, as a keyboard's does: a table opens an
// editor on the first key, and the rest go to the editor.
void Type(QWidget* w, const QString& text)
{
    QPointer<QWidget> first = w;
    QWidget* window = w->window();
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == window ? focus : first.data();
        if (!target)
            return;
        QTest::sendKeyEvent(QTest::Click, target, KeyOf(c), QString(c), Qt::NoModifier);
    }
}

// A mouse event as the window system delivers it, through the window of
// target: a window that a modal one blocks does not get it, and it lands on
// whatever lies at that point.
void Mouse(QTest::MouseAction action, QWidget* target, QPoint at, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* top = target->window();
    QWindow* handle = top->windowHandle();
    if (!handle)
        return;
    const QPoint point = target->mapTo(top, at);
    if (!top->rect().contains(point))
        return;
    switch (action) {
    case QTest::MousePress:
        QTest::mousePress(handle, button, modifiers, point);
        break;
    case QTest::MouseRelease:
        QTest::mouseRelease(handle, button, modifiers, point);
        break;
    case QTest::MouseClick:
        QTest::mouseClick(handle, button, modifiers, point);
        break;
    case QTest::MouseDClick:
        QTest::mouseDClick(handle, button, modifiers, point);
        break;
    case QTest::MouseMove:
        QTest::mouseMove(handle, point);
        break;
    }
}

// The items of a tree or a table that are in sight, top to bottom.
std::vector<QModelIndex> ItemsInSight(const QAbstractItemView& view)
{
    std::vector<QModelIndex> items;
    const QRect sight = view.viewport()->rect();
    if (const auto* tree = qobject_cast<const QTreeView*>(&view)) {
        for (QModelIndex at = tree->indexAt(QPoint(1, 1)); at.isValid() && items.size() < 200;
             at = tree->indexBelow(at)) {
            const QRect rect = tree->visualRect(at);
            if (rect.top() >= sight.bottom())
                break;
            if (rect.intersects(sight))
                items.push_back(at);
        }
    } else if (const auto* table = qobject_cast<const QTableView*>(&view); table && table->model()) {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QModelIndex at = table->model()->index(row, column);
                if (table->visualRect(at).intersects(sight))
                    items.push_back(at);
            }
    }
    return items;
}

// A click of the right button, with the request for a context menu that the
// window system sends after the press. Sent to the widget itself: through its
// window, the release would come while the menu the press opened is settling
// (a popup takes the release as a choice or not, by where it has come to lie).
void RightClick(QWidget* target, QPoint at)
{
    QPointer<QWidget> alive = target;
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, at);
    if (!alive)
        return;
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
    if (alive)
        QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, at);
}

struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// Keys for any window; the main window adds its own. Not Ctrl+Tab: the MDI
// area's walk through its windows waits on a timer before it shows.
constexpr KeyChoice kKeys[] = {
    {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
    {Qt::Key_Return, Qt::NoModifier, "Return"},
    {Qt::Key_Enter, Qt::KeypadModifier, "Enter"},
    {Qt::Key_Space, Qt::NoModifier, "Space"},
    {Qt::Key_Up, Qt::NoModifier, "Up"},
    {Qt::Key_Down, Qt::NoModifier, "Down"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
    {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Insert, Qt::NoModifier, "Insert"},
    {Qt::Key_F2, Qt::NoModifier, "F2"},
    {Qt::Key_Menu, Qt::NoModifier, "Menu"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Escape, Qt::NoModifier, "Escape"},
};
constexpr KeyChoice kMainKeys[] = {
    {Qt::Key_F12, Qt::NoModifier, "F12"},         {Qt::Key_F, Qt::AltModifier, "Alt+F"},
    {Qt::Key_O, Qt::AltModifier, "Alt+O"},        {Qt::Key_I, Qt::AltModifier, "Alt+I"},
    {Qt::Key_W, Qt::AltModifier, "Alt+W"},        {Qt::Key_H, Qt::AltModifier, "Alt+H"},
    {Qt::Key_F4, Qt::ControlModifier, "Ctrl+F4"}, {Qt::Key_F10, Qt::NoModifier, "F10"},
};

// Texts typed into fields: numbers at and past their limits, names, the
// expression language, and names of files (the guard keeps what is written
// inside the sandbox).
constexpr const char* kTexts[] = {
    "0",
    "1",
    "2",
    "3",
    "7",
    "10",
    "25",
    "50",
    "100",
    "1000",
    "100000",
    "-1",
    "-3",
    "0.5",
    "0.25",
    "0.75",
    "1.5",
    "-0.5",
    "3.14159",
    "1e3",
    "1e308",
    "1e-308",
    "-1e308",
    "99999999999999999999",
    "2147483647",
    "2147483648",
    "-2147483649",
    "4294967296",
    "nan",
    "inf",
    "1,5",
    " 5 ",
    "",
    "A",
    "B",
    "Left",
    "Right",
    "Centre",
    "Economy",
    "Social",
    "Party",
    "Greens",
    "x",
    "Parliament",
    "*",
    "(a)",
    "a,b",
    "a:b",
    "a b",
    "\"q\"",
    "'",
    "ÄÖÜäöüß",
    "Ελλάδα",
    "日本語",
    "e\u0301",
    "seats(p)",
    "pos(p,d)",
    "imp(p,d)",
    "baseseats(p)+normal(0,5)",
    "basepos(p,d)+even(-0.1,0.1)",
    "normal(0.5,0.1)",
    "even(0,1)",
    "sqrt(-1)",
    "log(0)",
    "1/0",
    "exp(1000)",
    "((((((1))))))",
    "(((",
    "x=1",
    "p",
    "d",
    "pi",
    "e",
    "2^1024",
    "seats(p)*-1",
    "hypot(3,4)",
    "deg(pi)",
    "random.out",
    "other.out",
    "x.res",
    "results.txt",
    ".",
    "..",
    "../x",
    "/",
    "~",
    "a/b",
};

} // namespace

std::uint64_t SeededSequence::Next()
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int SeededSequence::Below(int n)
{
    return n < 2 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n));
}

Monkey::Monkey(const MonkeyOptions& options_, DorvakApp& app_, Sandbox& sandbox_)
    : options(options_), app(app_), sandbox(sandbox_), sequence(options_.seed)
{
    log.open(options.logPath, std::ios::binary | std::ios::trunc);
    services = std::make_unique<MonkeyServices>(app.WidgetServices(), sandbox, *this);
    SetClockSource([this] { return kFirstDay + static_cast<std::time_t>(events); });
    // Qt's animations and effects run on timers of their own; without them
    // what is on the screen after an event does not depend on the time.
    for (Qt::UIEffect effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo, Qt::UI_AnimateTooltip,
                                Qt::UI_FadeTooltip, Qt::UI_AnimateToolBox})
        QApplication::setEffectEnabled(effect, false);
    QApplication::setQuitOnLastWindowClosed(false);
    // A list's search by typed letters joins the letters typed within this
    // time, a press held this long starts a drag: both read the clock. With
    // them out of reach, what a key or a press does does not depend on it.
    QApplication::setKeyboardInputInterval(1 << 30);
    QApplication::setStartDragTime(1 << 30);
}

Monkey::~Monkey()
{
    watching = false;
    if (watchdog.joinable())
        watchdog.join();
    SetClockSource({});
    services.reset();
}

void Monkey::Note(const std::string& line)
{
    std::string text = line;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at))
        text.replace(at, 1, "\\n");
    for (std::size_t at = text.find('\r'); at != std::string::npos; at = text.find('\r', at))
        text.replace(at, 1, "\\r");
    const std::lock_guard<std::mutex> lock(logLock);
    log << text << '\n';
    log.flush();
    if (options.echo)
        std::cerr << text << '\n';
}

void Monkey::Event(const QString& front, const QString& what)
{
    Note(std::to_string(events) + " " + front.toStdString() + ": " + sandbox.Anonymous(what.toStdString()));
}

void Monkey::Fault(const std::string& what)
{
    ++faults;
    const std::string line = "FAULT after event " + std::to_string(events) + ": " + sandbox.Anonymous(what);
    Note(line);
    if (!options.echo)
        std::cerr << "seed " << options.seed << ": " << line << std::endl;
}

int Monkey::Run()
{
    started = std::chrono::steady_clock::now();
    Note("monkey seed " + std::to_string(options.seed) + ", checks every " + std::to_string(options.batch) + " events");
    watchdog = std::thread([this] {
        long last = -1;
        auto since = std::chrono::steady_clock::now();
        while (watching) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const long now = beats;
            if (now != last) {
                last = now;
                since = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - since > std::chrono::seconds(options.hangSeconds)) {
                Note("FAULT: no answer for " + std::to_string(options.hangSeconds) + " s after event " +
                     std::to_string(eventsSent) + " (seed " + std::to_string(options.seed) + ")");
                std::_Exit(3);
            }
        }
    });
    StartWindow();
    nextCheck = options.batch;
    Arm();
    app.exec();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Note("end: " + std::to_string(events) + " events, " + std::to_string(checks) + " checks, " +
         std::to_string(restarts) + " restarts, " + std::to_string(faults) + " faults");
    std::cout << "monkey seed " << options.seed << ": " << events << " events in " << static_cast<long>(seconds)
              << " s, " << checks << " checks, " << restarts << " restarts, " << faults << " faults" << std::endl;
    if (faults)
        std::cout << "replay offscreen: dorvak_monkey --seed " << options.seed << " --events " << events << std::endl;
    return faults ? 1 : 0;
}

void Monkey::StartWindow()
{
    prefMap::Instance()->clear();
    app.InitMainWindow();
    GuardPreferences();
    ui::MainFrame* frame = app.Frame();
    app.DocumentManager()->useNativeDialogs = false;
    app.SetOptionsSheet([this](QWidget* parent) {
        const int answer = ui::RunOptionsSheet(parent);
        GuardPreferences();
        return answer;
    });
    // Which files a Save may write: the active document's, or the one the
    // Save As dialog is answered with.
    QObject::connect(frame->Action(ui::cmd::FileSave), &QAction::triggered, frame, [this] {
        if (const DorvakDoc* document = app.DocumentManager()->ActiveDocument(); document)
            saveTargets.insert(Sandbox::Place(document->GetPath()));
    });
    frame->show();
    frame->activateWindow();
    if (!QTest::qWaitForWindowExposed(frame))
        Fault("the main window was not shown");
    for (int i = 1; i <= kCopies; ++i)
        app.DocumentManager()->OpenPath(sandbox.InData("coalition-" + std::to_string(i) + ".sav"));
    RememberSavedDocuments();
}

void Monkey::Restart()
{
    ++restarts;
    Note("restart: the main window has closed");
    if (!app.DocumentManager()->Documents().empty())
        Fault("the main window closed with documents open");
    Check();
    // As the program ends and starts again.
    app.EndMainWindow();
    app.SavePreferences();
    StartWindow();
}

void Monkey::Arm()
{
    if (armed || finished)
        return;
    armed = true;
    // A timer of its own for each step: a timer does not fire again while its
    // own step waits in a dialog's loop.
    QTimer::singleShot(1, &app, [this] {
        armed = false;
        Step();
    });
}

void Monkey::Step()
{
    Beat();
    if (finished)
        return;
    ui::MainFrame* frame = app.Frame();
    QWidget* front = Front(frame);
    // Held back while a run lets events through without the user's input, while
    // its progress display shows, and where an action is under way.
    const bool held = services->Ticking() || (services->Busy() && (front == frame || IsProgress(front))) ||
                      std::find(underWay.begin(), underWay.end(), front) != underWay.end() ||
                      (!underWay.empty() && front == frame);
    if (held || !front) {
        Arm();
        return;
    }
    if (front == frame && underWay.empty()) {
        // The checks let events through: no step may start inside them, but
        // one must be due for a box they bring up.
        underWay.push_back(frame);
        Arm();
        TopLevelStep();
        underWay.pop_back();
        if (finished)
            return;
        frame = app.Frame();
        front = Front(frame);
    }
    if (front->windowType() != Qt::Popup && QApplication::activeWindow() != front && notReady < 200) {
        ++notReady;
        front->activateWindow();
        Arm();
        return;
    }
    notReady = 0;
    if (!ending && Spent()) {
        ending = true;
        Note("winding down after event " + std::to_string(events));
    }
    if (ending) {
        underWay.push_back(front);
        Arm();
        WindDown(front);
        underWay.pop_back();
        Arm();
        return;
    }
    underWay.push_back(front);
    Arm();
    // What the last event set going (a layout, a window's new size, a call
    // queued for later) is done before the next is drawn, so that the same
    // draw meets the same window, however fast the machine.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The settling may have brought a box and taken it away again, and the
    // window in front gets the focus back only once it is active again.
    QPointer<QWidget> still = front;
    if (still && Front(app.Frame()) == still &&
        (still->windowType() == Qt::Popup || QApplication::activeWindow() == still)) {
        ++events;
        eventsSent = events;
        Act(front);
    }
    underWay.pop_back();
    Arm();
}

void Monkey::TopLevelStep()
{
    if (!app.Frame()->isVisible()) {
        Restart();
        return;
    }
    GuardPreferences();
    RememberSavedDocuments();
    if (options.tamperAt > 0 && events >= options.tamperAt && !tampered) {
        // The file of an open, unchanged document, so that both checks see it.
        for (const DorvakDoc* document : app.DocumentManager()->Documents()) {
            if (document->GetPath().empty() || document->IsDirty() || tampered)
                continue;
            tampered = true;
            std::ofstream(document->GetPath(), std::ios::binary | std::ios::app) << "\r\nLegislature\tTampered\t10\r\n";
            Note("tampered: " + sandbox.Anonymous(document->GetPath()) + " changed behind the program's back");
        }
    }
    if (events >= nextCheck) {
        Check();
        nextCheck = (events / options.batch + 1) * options.batch;
    }
    if (!ending && Spent()) {
        ending = true;
        Note("winding down after event " + std::to_string(events));
    }
    if (ending)
        Finish();
}

bool Monkey::Spent() const
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return (options.events > 0 && events >= options.events) || (options.seconds > 0 && seconds >= options.seconds) ||
           faults >= kMostFaults;
}

void Monkey::Finish()
{
    Check();
    finished = true;
    // The documents go unasked, as when the fixture of a test ends.
    app.EndMainWindow();
    app.quit();
}

void Monkey::Act(QWidget* front)
{
    ui::MainFrame* frame = app.Frame();
    const int taken = front->property("monkeyEvents").toInt() + 1;
    front->setProperty("monkeyEvents", taken);
    if (front != frame && taken > kEventsInOneDialog) {
        Event(FrontName(front, frame), "closed, long enough in one dialog");
        return Close(front, taken - kEventsInOneDialog);
    }
    if (front == frame)
        ActOnMain();
    else if (front->windowType() == Qt::Popup)
        ActOnPopup(front);
    else if (qobject_cast<QFileDialog*>(front))
        AnswerFileDialog(front);
    else if (qobject_cast<QMessageBox*>(front))
        AnswerBox(front);
    else
        ActOnDialog(front);
}

void Monkey::Close(QWidget* front, int attempt)
{
    auto* dialog = qobject_cast<QDialog*>(front);
    if (attempt <= 2) {
        // As a user would: Escape, which a box answers with its Cancel.
        Note("  key Escape");
        QTest::keyClick(front->focusWidget() ? front->focusWidget() : front, Qt::Key_Escape);
    } else if (attempt <= 4 && dialog) {
        Note("  rejected");
        dialog->reject();
    } else {
        // A dialog that refuses to close (one that checks its fields on
        // Escape, say) is ended, as if the user had given up on it.
        Note("  ended by force");
        if (dialog)
            dialog->done(QDialog::Rejected);
        else
            front->close();
    }
}

void Monkey::WindDown(QWidget* front)
{
    if (front == app.Frame())
        return;
    const int attempt = front->property("monkeyWindDown").toInt() + 1;
    front->setProperty("monkeyWindDown", attempt);
    Note("wind down: close " + FrontName(front, app.Frame()).toStdString());
    // The question about unsaved changes keeps them.
    if (auto* box = qobject_cast<QMessageBox*>(front); box && attempt == 1)
        if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
            return QTest::mouseClick(cancel, Qt::LeftButton);
    Close(front, attempt == 1 ? 1 : attempt + 2);
}

// --- the main window ---

void Monkey::ActOnMain()
{
    const bool noDocument = app.DocumentManager()->Documents().empty();
    const int kind = Draw(100);
    if (noDocument && kind < 50) {
        Event("main", "command 24332 (Open, no document is open)");
        app.Frame()->Action(ui::cmd::FileOpen)->trigger();
    } else if (kind < 28) {
        Command();
    } else if (kind < 48) {
        MainKey();
    } else if (kind < 78) {
        MainClick();
    } else if (kind < 90) {
        MainDrag();
    } else if (kind < 96) {
        MainTyping();
    } else {
        SwitchChild();
    }
}

void Monkey::Command()
{
    ui::MainFrame* frame = app.Frame();
    frame->UpdateCommands();
    std::vector<QAction*> commands;
    std::function<void(const QList<QAction*>&)> walk = [&](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            if (QMenu* menu = action->menu()) {
                walk(menu->actions());
                continue;
            }
            bool ok = false;
            const int id = action->data().toInt(&ok);
            if (ok && id > 0 && action->isEnabled() &&
                std::find(commands.begin(), commands.end(), action) == commands.end())
                commands.push_back(action);
        }
    };
    walk(frame->menuBar()->actions());
    // The graph and the simulation run are on the toolbar only.
    if (QToolBar* bar = app.ControlBar())
        walk(bar->actions());
    QAction* action = Pick(sequence, commands);
    // Exit ends the session and New makes an empty document, which most
    // commands refuse: both come now and then, not as often as the rest.
    if (action && action->data().toInt() == ui::cmd::Exit && Draw(8) != 0)
        action = Pick(sequence, commands);
    if (action && action->data().toInt() == ui::cmd::FileNew && Draw(3) != 0)
        action = Pick(sequence, commands);
    if (!action)
        return Event("main", "no command is enabled");
    Event("main", QString("command %1 \"%2\" (of %3 enabled)")
                      .arg(action->data().toInt())
                      .arg(QString(action->text()).remove('&'))
                      .arg(commands.size()));
    action->trigger();
}

void Monkey::MainKey()
{
    ui::MainFrame* frame = app.Frame();
    constexpr int common = static_cast<int>(std::size(kKeys));
    constexpr int own = static_cast<int>(std::size(kMainKeys));
    const int at = Draw(common + own + 10);
    QWidget* focus = QApplication::focusWidget();
    QWidget* target = focus && focus->window() == frame ? focus : frame;
    if (at >= common + own) {
        const QString text = QString(QChar(at % 2 ? u'a' + Draw(26) : u'0' + Draw(10)));
        Event("main", "key \"" + text + "\" to " + Name(target));
        return Type(target, text);
    }
    const KeyChoice& key = at < common ? kKeys[at] : kMainKeys[at - common];
    Event("main", QString("key %1 to %2").arg(key.name, Name(target)));
    QTest::keyClick(target, key.key, key.modifiers);
}

void Monkey::MainClick()
{
    ui::MainFrame* frame = app.Frame();
    std::vector<QWidget*> targets;
    for (QWidget* w : Reachable<QWidget>(frame)) {
        const bool item = qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
                          static_cast<QAbstractItemView*>(w->parentWidget())->viewport() == w;
        if (item || qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QHeaderView*>(w) || qobject_cast<QSplitterHandle*>(w) || qobject_cast<QMenuBar*>(w) ||
            qobject_cast<QMdiSubWindow*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QTabBar*>(w) ||
            w->objectName() == "graph" || w->objectName() == "mdiClient")
            targets.push_back(w);
    }
    QWidget* target = Pick(sequence, targets);
    if (!target)
        return Event("main", "nothing to click");
    QRect area = target->rect();
    // A child window is clicked on its title bar; its inside is clicked through its own widgets.
    if (auto* child = qobject_cast<QMdiSubWindow*>(target); child && child->widget())
        area.setHeight(std::max(1, child->widget()->geometry().top()));
    const Place place = DrawPlace(sequence);
    QPoint at = place.In(area);
    QString where = "at " + place.Text();
    // A tree or a table is mostly clicked on one of its items, as a user aims.
    if (auto* view = qobject_cast<QAbstractItemView*>(target->parentWidget()); view && Draw(4) != 0) {
        const std::vector<QModelIndex> items = ItemsInSight(*view);
        if (!items.empty()) {
            const QModelIndex item = items[static_cast<std::size_t>(Draw(static_cast<int>(items.size())))];
            at = view->visualRect(item).intersected(target->rect()).center();
            where = "on \"" + item.data().toString().left(40) + "\"";
        }
    }
    const int how = Draw(10);
    static constexpr const char* kHow[] = {"click",        "click",       "click",       "click",      "double click",
                                           "double click", "right click", "right click", "ctrl click", "shift click"};
    Event("main", QString("%1 %2 %3").arg(kHow[how], Name(target), where));
    if (how < 4)
        Mouse(QTest::MouseClick, target, at);
    else if (how < 6)
        Mouse(QTest::MouseDClick, target, at);
    else if (how < 8)
        RightClick(target, at);
    else
        Mouse(QTest::MouseClick, target, at, Qt::LeftButton, how == 8 ? Qt::ControlModifier : Qt::ShiftModifier);
}

void Monkey::MainDrag()
{
    ui::MainFrame* frame = app.Frame();
    std::vector<QWidget*> targets;
    for (QWidget* w : Reachable<QWidget>(frame)) {
        const bool item = qobject_cast<QAbstractItemView*>(w->parentWidget()) &&
                          static_cast<QAbstractItemView*>(w->parentWidget())->viewport() == w;
        if (item || w->objectName() == "graph" || qobject_cast<QAbstractSlider*>(w) ||
            qobject_cast<QSplitterHandle*>(w) || qobject_cast<QHeaderView*>(w) || qobject_cast<QMdiSubWindow*>(w))
            targets.push_back(w);
    }
    QWidget* target = Pick(sequence, targets);
    if (!target)
        return Event("main", "nothing to drag");
    QRect area = target->rect();
    // A child window is dragged by the middle of its title bar: a press on
    // its menu's icon opens a menu that the drag's moves would play with.
    if (auto* child = qobject_cast<QMdiSubWindow*>(target); child && child->widget() && area.width() > 160)
        area = QRect(40, 0, area.width() - 120, std::max(1, child->widget()->geometry().top()));
    const Place start = DrawPlace(sequence);
    const QPoint from = start.In(area);
    // Some drags leave the widget, as a hand does.
    const QRect wider = area.adjusted(-area.width() / 4, -area.height() / 4, area.width() / 4, area.height() / 4);
    const Place end = DrawPlace(sequence);
    const QPoint to = end.In(wider);
    const int steps = 2 + Draw(6);
    Event("main", QString("drag %1 from %2 to %3 of a quarter wider in %4 steps")
                      .arg(Name(target), start.Text(), end.Text())
                      .arg(steps));
    // A list scrolls by itself while a drag nears its edge, on a timer: how
    // far would depend on the machine's speed. The monkey's drags do without.
    for (QWidget* w = target; w; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            view->setAutoScroll(false);
    QPointer<QWidget> alive = target;
    Mouse(QTest::MousePress, target, from);
    for (int i = 1; i <= steps && alive; ++i)
        Mouse(QTest::MouseMove, target, from + (to - from) * i / steps);
    if (alive)
        Mouse(QTest::MouseRelease, target, to);
    else
        QTest::mouseRelease(frame->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
}

void Monkey::MainTyping()
{
    ui::MainFrame* frame = app.Frame();
    QWidget* focus = QApplication::focusWidget();
    const QString text = DrawText();
    const bool enter = Draw(2) == 0;
    if (auto* field = qobject_cast<QLineEdit*>(focus); field && field->window() == frame) {
        Event("main", QString("type \"%1\"%2 into %3").arg(text, enter ? " and Return" : "", Name(field)));
        Type(field, text);
    } else {
        std::vector<QAbstractItemView*> grids;
        for (QAbstractItemView* view : Reachable<QAbstractItemView>(frame))
            if (view->objectName() == "partyTable" && view->model() && view->model()->rowCount() > 0)
                grids.push_back(view);
        QAbstractItemView* grid = Pick(sequence, grids);
        if (!grid)
            return Event("main", "no field to type into");
        const QModelIndex cell =
            grid->model()->index(Draw(grid->model()->rowCount()), Draw(grid->model()->columnCount()));
        const QRect rect = grid->visualRect(cell).intersected(grid->viewport()->rect());
        if (rect.isEmpty())
            return Event("main", "the cell to type into is out of sight");
        Event("main", QString("type \"%1\"%2 into cell (%3,%4) of %5")
                          .arg(text, enter ? " and Return" : "")
                          .arg(cell.row())
                          .arg(cell.column())
                          .arg(Name(grid)));
        QPointer<QAbstractItemView> alive = grid;
        Mouse(QTest::MouseClick, grid->viewport(), rect.center());
        if (!alive)
            return;
        QWidget* now = QApplication::focusWidget();
        Type(now && now->window() == frame ? now : grid, text);
    }
    if (enter) {
        QWidget* now = QApplication::focusWidget();
        if (now && now->window() == frame)
            QTest::keyClick(now, Qt::Key_Return);
    }
}

void Monkey::SwitchChild()
{
    ui::MainFrame* frame = app.Frame();
    std::vector<QAction*> entries;
    if (QMenu* menu = frame->WindowMenu())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !action->data().isValid() && action->isEnabled())
                entries.push_back(action);
    QAction* entry = Pick(sequence, entries);
    if (!entry)
        return Event("main", "no window to switch to");
    Event("main", "window menu \"" + QString(entry->text()).remove('&') + "\"");
    entry->trigger();
}

// --- dialogs, boxes and popups ---

void Monkey::ActOnPopup(QWidget* popup)
{
    const QString front = FrontName(popup, app.Frame());
    QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
    const int kind = Draw(10);
    if (kind < 2) {
        Event(front, "key Escape");
        return QTest::keyClick(target, Qt::Key_Escape);
    }
    if (kind == 9) {
        Event(front, "key Right");
        return QTest::keyClick(target, Qt::Key_Right);
    }
    if (auto* menu = qobject_cast<QMenu*>(popup)) {
        std::vector<QAction*> items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && action->isEnabled() && !action->isSeparator())
                items.push_back(action);
        QAction* item = Pick(sequence, items);
        const QString text = item ? QString(item->text()).remove('&') : QString();
        // A child window's own menu moves or sizes the window by the pointer
        // of the window system, not by the events sent here.
        if (!item || (qobject_cast<QMdiSubWindow*>(menu->parentWidget()) && (text == "Move" || text == "Size"))) {
            Event(front, "key Escape (nothing to choose)");
            return QTest::keyClick(target, Qt::Key_Escape);
        }
        // Clicked on its line, as a hand chooses; a menu's keys go through
        // its own handling of the keyboard, which the dialog under it shares.
        Event(front, "click \"" + text + "\"");
        const QPoint at = menu->actionGeometry(item).center();
        QPointer<QMenu> alive = menu;
        QTest::mousePress(menu, Qt::LeftButton, Qt::NoModifier, at);
        if (alive)
            QTest::mouseRelease(menu, Qt::LeftButton, Qt::NoModifier, at);
        return;
    }
    const int downs = 1 + Draw(8);
    Event(front, QString("key Down %1 times, Return").arg(downs));
    QPointer<QWidget> alive = target;
    for (int i = 0; i < downs && alive; ++i)
        QTest::keyClick(target, Qt::Key_Down);
    if (alive)
        QTest::keyClick(target, Qt::Key_Return);
}

void Monkey::AnswerBox(QWidget* w)
{
    auto* box = static_cast<QMessageBox*>(w);
    const QString front = FrontName(box, app.Frame());
    const QList<QAbstractButton*> buttons = box->buttons();
    // The question about unsaved changes saves on its Save button and on
    // Return: whatever the answer, its documents may be written.
    for (const QAbstractButton* button : buttons)
        if (QString(button->text()).remove('&') == "Save")
            for (const DorvakDoc* document : app.DocumentManager()->Documents())
                saveTargets.insert(Sandbox::Place(document->GetPath()));
    const int kind = Draw(20);
    if (kind == 0 || buttons.isEmpty()) {
        Event(front, "key Escape");
        return QTest::keyClick(box, Qt::Key_Escape);
    }
    if (kind == 1) {
        Event(front, "key Return");
        return QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Return);
    }
    QAbstractButton* button = buttons[Draw(static_cast<int>(buttons.size()))];
    Event(front, "click " + Name(button));
    QTest::mouseClick(button, Qt::LeftButton);
}

void Monkey::AnswerFileDialog(QWidget* w)
{
    auto* dialog = static_cast<QFileDialog*>(w);
    const QString front = FrontName(dialog, app.Frame());
    const bool saving = dialog->acceptMode() == QFileDialog::AcceptSave;
    auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
    const int kind = Draw(10);
    if (kind < 2 || !field) {
        Event(front, "key Escape");
        return QTest::keyClick(field ? static_cast<QWidget*>(field) : dialog, Qt::Key_Escape);
    }
    // Names as seen from the dialog's folder (the current folder, or the
    // folder of the document's file), never with the sandbox's own path,
    // which differs from run to run. A folder's name is not given: the
    // dialog would go there and fill its list anew, from a thread.
    const QDir folder = dialog->directory();
    std::vector<std::string> watched;
    for (const std::string& path : sandbox.WatchedFiles())
        watched.push_back(folder.relativeFilePath(QString::fromStdString(path)).toStdString());
    std::string name;
    if (saving) {
        const std::string number = std::to_string(Draw(6));
        if (kind < 6)
            name = "saved-" + number + ".sav";
        else if (kind < 8)
            name = "saved-" + number;
        else
            name = watched[static_cast<std::size_t>(Draw(static_cast<int>(watched.size())))];
        // Save As adds the extension to a name without one.
        const QString written =
            QString::fromStdString(std::filesystem::path(name).has_extension() ? name : name + ".sav");
        saveTargets.insert(Sandbox::Place(folder.absoluteFilePath(written).toStdString()));
        sandbox.Watch(folder.absoluteFilePath(written).toStdString());
    } else {
        if (kind < 9)
            name = watched[static_cast<std::size_t>(Draw(static_cast<int>(watched.size())))];
        else
            name = "missing-" + std::to_string(Draw(3)) + ".sav";
    }
    Event(front, "paste \"" + QString::fromStdString(name) + "\", Return");
    // The dialog fills its list of files from a thread, and picks from it
    // what each start of a typed name matches; a name pasted whole is matched
    // once, whatever the list holds by then. The completer, a popup that
    // would come or not with the time, is left out.
    field->setCompleter(nullptr);
    // What the list has selected goes before the name in the field; the list
    // is left with nothing selected, as after a click on its empty part.
    for (QAbstractItemView* list : dialog->findChildren<QAbstractItemView*>())
        if (list->selectionModel())
            list->selectionModel()->clear();
    QApplication::setActiveWindow(dialog);
    field->setFocus();
    QGuiApplication::clipboard()->setText(QString::fromStdString(name));
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Return);
}

void Monkey::ActOnDialog(QWidget* dialog)
{
    const QString front = FrontName(dialog, app.Frame());
    const std::vector<QAbstractButton*> buttons = Reachable<QAbstractButton>(dialog);
    std::vector<QWidget*> fields;
    for (QLineEdit* field : Reachable<QLineEdit>(dialog))
        fields.push_back(field);
    for (QPlainTextEdit* field : Reachable<QPlainTextEdit>(dialog))
        fields.push_back(field);
    for (QTextEdit* field : Reachable<QTextEdit>(dialog))
        fields.push_back(field);
    std::vector<QWidget*> others;
    for (QWidget* w : Reachable<QWidget>(dialog))
        if (qobject_cast<QAbstractItemView*>(w) || qobject_cast<QTabBar*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSlider*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QLineEdit*>(w))
            others.push_back(w);
    // The kinds of event this dialog offers, each with its weight.
    enum Kind { ButtonClick, Typing, Key, Pointer, Behind };
    std::vector<Kind> kinds;
    const auto offer = [&kinds](Kind kind, int weight) { kinds.insert(kinds.end(), weight, kind); };
    if (!buttons.empty())
        offer(ButtonClick, 27);
    if (!fields.empty())
        offer(Typing, 27);
    offer(Key, 20);
    if (!others.empty())
        offer(Pointer, 23);
    offer(Behind, 3);
    switch (kinds[static_cast<std::size_t>(Draw(static_cast<int>(kinds.size())))]) {
    case ButtonClick: {
        QAbstractButton* button = Pick(sequence, buttons);
        Event(front, "click " + Name(button));
        return QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, DrawPlace(sequence).In(button->rect()));
    }
    case Typing: {
        QWidget* field = Pick(sequence, fields);
        const bool replace = Draw(2) == 0;
        const bool enter = Draw(5) == 0;
        const QString text = DrawText();
        Event(front, QString("type \"%1\"%2%3 into %4")
                         .arg(text, replace ? " over all" : "", enter ? " and Return" : "", Name(field)));
        QPointer<QWidget> alive = field;
        field->setFocus();
        if (replace)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (alive)
            Type(field, text);
        if (alive && enter)
            QTest::keyClick(field, Qt::Key_Return);
        return;
    }
    case Key: {
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        const int at = Draw(static_cast<int>(std::size(kKeys)) + 8);
        if (at >= static_cast<int>(std::size(kKeys))) {
            // A letter with Alt, as a button's mnemonic is pressed.
            const Qt::Key letter = Qt::Key(Qt::Key_A + Draw(26));
            Event(front, QString("key Alt+%1 to %2").arg(QChar(letter)).arg(Name(focus)));
            return QTest::keyClick(focus, letter, Qt::AltModifier);
        }
        // Escape closes the dialog: it comes less often than the other keys.
        const KeyChoice& key = kKeys[at].key != Qt::Key_Escape || Draw(3) == 0 ? kKeys[at] : kKeys[0];
        Event(front, QString("key %1 to %2").arg(key.name, Name(focus)));
        return QTest::keyClick(focus, key.key, key.modifiers);
    }
    case Pointer: {
        QWidget* target = Pick(sequence, others);
        QWidget* surface = target;
        const Place place = DrawPlace(sequence);
        QPoint at = place.In(target->rect());
        QString where = "at " + place.Text();
        if (auto* view = qobject_cast<QAbstractItemView*>(target)) {
            surface = view->viewport();
            at = place.In(surface->rect());
            // An item of a list is hit in its middle.
            const int rows = view->model() ? view->model()->rowCount(view->rootIndex()) : 0;
            const int row = Draw(rows + 1);
            if (row < rows) {
                const QRect rect =
                    view->visualRect(view->model()->index(row, 0, view->rootIndex())).intersected(surface->rect());
                if (!rect.isEmpty()) {
                    at = rect.center();
                    where = QString("on row %1").arg(row);
                }
            }
        }
        const int how = Draw(6);
        static constexpr const char* kHow[] = {"click", "click", "click", "double click", "right click", "wheel"};
        Event(front, QString("%1 %2 %3").arg(kHow[how], Name(surface), where));
        if (how < 3)
            return QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        if (how == 3)
            return QTest::mouseDClick(surface, Qt::LeftButton, Qt::NoModifier, at);
        if (how == 4)
            return RightClick(surface, at);
        // A turn of the wheel, as a spin box or a list takes it.
        QWheelEvent wheel(QPointF(at), QPointF(surface->mapToGlobal(at)), QPoint(), QPoint(0, Draw(2) ? 120 : -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(surface, &wheel);
        return;
    }
    case Behind: {
        // A click on the main window behind, which the dialog must keep from it.
        ui::MainFrame* frame = app.Frame();
        const Place place = DrawPlace(sequence);
        Event(front, "click the main window at " + place.Text());
        return Mouse(QTest::MouseClick, frame, place.In(frame->rect()));
    }
    }
}

QString Monkey::DrawText()
{
    const int kind = Draw(20);
    if (kind == 0)
        return QString(1 + Draw(12), QChar(u'0' + Draw(10)));
    if (kind == 1) {
        QString letters;
        for (int i = 0, n = 1 + Draw(20); i < n; ++i)
            letters += QChar(u'a' + Draw(26));
        return letters;
    }
    if (kind == 2) {
        static constexpr int kLengths[] = {126, 127, 128, 250, 260, 1000};
        return QString(kLengths[Draw(6)], QChar(u'W'));
    }
    return QString::fromUtf8(kTexts[Draw(static_cast<int>(std::size(kTexts)))]);
}

// --- guards and checks ---

void Monkey::GuardPreferences()
{
    auto& store = *prefMap::Instance();
    std::string& folder = store["Program"]["DataFilePath"];
    if (!folder.empty() && !sandbox.Holds(folder)) {
        Note("  guard: the results folder \"" + sandbox.Anonymous(folder) + "\" leaves the sandbox: set back");
        folder = ".";
    }
    // A results folder that names no folder makes every investigation fail
    // to open its results: after a while it is set back too, so that most of
    // a run has results to write.
    std::error_code missing;
    if (!folder.empty() && !std::filesystem::is_directory(folder, missing)) {
        if (folderMissingSince < 0)
            folderMissingSince = events;
        if (events - folderMissingSince >= kEventsWithoutResultsFolder) {
            Note("  guard: the results folder \"" + sandbox.Anonymous(folder) + "\" names no folder: set back");
            folder = ".";
        }
    }
    if (folder.empty() || std::filesystem::is_directory(folder, missing))
        folderMissingSince = -1;
    std::string& random = store["Simulations"]["SimulationDataFile"];
    if (!sandbox.Holds(random) || sandbox.Watched(random)) {
        Note("  guard: the random data file \"" + sandbox.Anonymous(random) +
             "\" leaves the sandbox or is a watched data file: set back");
        random = "random.out";
    }
    std::error_code error;
    const std::string here = std::filesystem::current_path(error).string();
    if (!sandbox.Holds(here)) {
        Fault("the current folder left the sandbox: " + here);
        std::filesystem::current_path(sandbox.Data(), error);
    }
}

void Monkey::RememberSavedDocuments()
{
    for (const DorvakDoc* document : app.DocumentManager()->Documents()) {
        if (document->GetPath().empty())
            continue;
        sandbox.Watch(document->GetPath());
        if (!document->IsDirty()) {
            std::string message;
            lastSaved[Sandbox::Place(document->GetPath())] = ReadBackText(DocumentText(*document), message);
        }
    }
}

bool Monkey::Paints(QWidget* widget)
{
    struct PaintSeen : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                seen = true;
            return false;
        }
    } probe;
    widget->installEventFilter(&probe);
    widget->update();
    QElapsedTimer clock;
    clock.start();
    while (!probe.seen && clock.elapsed() < kPaintWithinMs)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    widget->removeEventFilter(&probe);
    return probe.seen;
}

void Monkey::Check()
{
    ++checks;
    ui::MainFrame* frame = app.Frame();
    std::string summary = "check " + std::to_string(checks) + " after event " + std::to_string(events);
    // The window answers: it paints within a second of being asked.
    if (frame && frame->isVisible()) {
        if (!Paints(frame->menuBar()))
            Fault("the menu bar did not paint within a second");
        if (ui::ChildView* view = frame->ActiveView(); view && view->Widget()->isVisible() &&
                                                       !view->Widget()->visibleRegion().isEmpty() &&
                                                       !Paints(view->Widget()))
            Fault("the active window " + Name(view->Widget()).toStdString() + " did not paint within a second");
    }
    // No watched data file changed unless a Save was sent that may have written it.
    for (const std::string& path : sandbox.LookForChanges()) {
        if (saveTargets.count(path)) {
            savedFiles.insert(path);
            continue;
        }
        Fault("the data file " + path + " changed, and no Save was sent that writes it");
    }
    saveTargets.clear();
    // Every open document reads back from its file as it was last saved.
    int compared = 0;
    const auto documents = app.DocumentManager() ? app.DocumentManager()->Documents() : std::vector<DorvakDoc*>{};
    for (const DorvakDoc* document : documents) {
        if (document->GetPath().empty())
            continue;
        const std::string path = Sandbox::Place(document->GetPath());
        std::string message;
        const std::optional<std::string> read = ReadBack(path, message);
        if (!read) {
            Fault("the file of an open document cannot be read: " + path);
            continue;
        }
        if (!message.empty() && savedFiles.count(path))
            Fault("the saved file " + path + " reads back with a message: " + message);
        // A file read with messages was not written by the program and its
        // document may hold less than the file.
        if (!message.empty())
            continue;
        const auto saved = lastSaved.find(path);
        std::string unused;
        const std::string expected = !document->IsDirty()       ? ReadBackText(DocumentText(*document), unused)
                                     : saved != lastSaved.end() ? saved->second
                                                                : *read;
        ++compared;
        if (*read != expected)
            Fault(std::string(document->IsDirty() ? "the file of the changed document " : "the unchanged document ") +
                  path + " reads back otherwise than it was saved: " + FirstDifference(expected, *read));
    }
    Note(summary + ": " + std::to_string(compared) + " documents read back");
}
