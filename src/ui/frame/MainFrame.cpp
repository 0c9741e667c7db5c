// The main window: menus, toolbar, status bar, the command chain and the MDI children.
#include "ui/frame/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

#include "ui/frame/Icons.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/frame/rules/Commands.h"

namespace ui {

namespace {

// How long the status bar says why a close was refused.
constexpr int kRefusalShownMs = 4000;

// Gives 0 for an action whose data is missing or not a number. Callers read 0 as "no command", so
// no real command may have that id.
int CommandOf(const QAction* action)
{
    bool ok = false;
    const int id = action->data().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

// The frame takes ownership of the client area by making it the central widget. From then on each
// change of the active child runs UpdateCommands, which brings menus, window list and enabled
// states into line with it.
MainFrame::MainFrame(const QString& caption, QMdiArea* client_) : client(client_)
{
    setObjectName("mainFrame");
    setWindowTitle(caption);
    setCentralWidget(client);
    client->setObjectName("mdiClient");
    FitToScreen(*this, QSize(960, 680));
    connect(client, &QMdiArea::subWindowActivated, this, [this] { UpdateCommands(); });
}

MainFrame::~MainFrame()
{
    // The views die with their children; nothing may route to them any more.
    client->disconnect(this);
    // The child windows are destroyed by the base class, after this class's members are gone. A
    // signal or filtered event arriving then would reach the dead lists, so every tie to the frame
    // is cut here first.
    for (auto& [window, view] : children) {
        window->removeEventFilter(this);
        window->disconnect(this);
        view->Widget()->disconnect(this);
        for (QMenu* menu : view->ContainerMenus())
            menu->disconnect(this);
    }
}

// Makes the action on first request and returns the same one afterwards, so a menu item and a
// toolbar button with one id share text, hint and enabled state. It starts disabled until
// UpdateCommands finds a handler.
QAction* MainFrame::Action(int id)
{
    auto& action = actions[id];
    if (!action) {
        action = new QAction(this);
        action->setData(id);
        action->setObjectName(QString("command%1").arg(id));
        action->setStatusTip(CommandHint(id));
        action->setIcon(CommandIcon(id));
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    }
    return action;
}

QMenu* MainFrame::MakeMenu(const QString& title, const std::vector<MenuItem>& items)
{
    auto* menu = new QMenu(title, this);
    for (const MenuItem& item : items) {
        if (item.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = Action(item.id);
        // The label belongs to the shared action, so if two menus list the same id, the one built
        // last decides the text.
        action->setText(item.label);
        // Menus show no glyphs, as the toolbar's pictures are for the toolbar.
        action->setIconVisibleInMenu(false);
        menu->addAction(action);
    }
    connect(menu, &QMenu::hovered, this, &MainFrame::ShowHint);
    connect(menu, &QMenu::aboutToHide, this, &MainFrame::ClearHint);
    connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommands);
    return menu;
}

void MainFrame::BuildMenuBar()
{
    QMenuBar* bar = menuBar();
    bar->clear();
    // A disabled entry keeps the leftmost place until SetFileMenu puts the real menu there.
    filePlaceholder = bar->addAction("File");
    filePlaceholder->setEnabled(false);
    bar->addMenu(MakeMenu("&Options", {{"&Edit Options", cmd::EditOptions},
                                       {"&Save Current", cmd::SaveOptions},
                                       {"&Revert to Saved", cmd::RevertOptions}}));
    windowMenu = MakeMenu("&Window", {{"&Cascade", cmd::Cascade},
                                      {"&Tile", cmd::Tile},
                                      {"Arrange &Icons", cmd::ArrangeIcons},
                                      {"C&lose All", cmd::CloseAll}});
    windowMenu->setObjectName("windowMenu");
    bar->addMenu(windowMenu);
    helpMenu = MakeMenu("&Help", {{"&About", cmd::HelpAbout}});
    bar->addMenu(helpMenu);
    UpdateCommands();
}

void MainFrame::SetFileMenu(QMenu* menu)
{
    menu->setObjectName("fileMenu");
    if (filePlaceholder) {
        // The menu goes in before the placeholder is taken out, as the placeholder marks the
        // position. Removing an action from the bar does not destroy it, hence the delete; the
        // null pointer sends later calls to the other branch.
        menuBar()->insertMenu(filePlaceholder, menu);
        menuBar()->removeAction(filePlaceholder);
        delete filePlaceholder;
        filePlaceholder = nullptr;
    } else {
        // On an empty bar value(0) is null, and the menu is then appended.
        QAction* first = menuBar()->actions().value(0);
        menuBar()->insertMenu(first, menu);
    }
    UpdateCommands();
}

QToolBar* MainFrame::BuildToolBar(const std::vector<int>& ids)
{
    toolBar = new QToolBar("Toolbar", this);
    toolBar->setObjectName("toolBar");
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setIconSize(QSize(20, 20));
    // Keeps a right click from reaching QMainWindow's own popup, through which the toolbar could
    // be hidden.
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (int id : ids) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        toolBar->addAction(action);
        // The toolbar creates the button itself, so it can be fetched only after the action was
        // added. The event filter on it shows and clears the hint as the mouse enters and leaves.
        if (QWidget* button = toolBar->widgetForAction(action)) {
            button->setObjectName(QString("button%1").arg(id));
            button->installEventFilter(this);
        }
    }
    addToolBar(Qt::TopToolBarArea, toolBar);
    ClearHint();
    return toolBar;
}

void MainFrame::BuildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar");
    bar->setSizeGripEnabled(true);
}

// The links are asked in the order given, after the active view and before the frame itself. Only
// bare pointers are kept, so each link must live for as long as it is set here.
void MainFrame::SetCommandTargets(std::vector<CommandTarget*> links)
{
    targets = std::move(links);
    UpdateCommands();
}

// Must ask in the same order and with the same busy test as Dispatch; otherwise an item could be
// enabled that nothing runs, or disabled although something would.
bool MainFrame::Handled(int id) const
{
    if (busy && RefusedWhileBusy(id))
        return false;
    if (const ChildView* view = ActiveView(); view && view->HandlesCommand(id))
        return true;
    for (const CommandTarget* target : targets)
        if (target->HandlesCommand(id))
            return true;
    return HandlesCommand(id);
}

void MainFrame::Dispatch(int id)
{
    if (busy && RefusedWhileBusy(id)) {
        RefuseWhileBusy();
        return;
    }
    // The handler is looked up again at the moment of the click, as the state may have changed
    // since the last update. The first link that accepts wins, and with none the command does
    // nothing.
    CommandTarget* handler = nullptr;
    if (ChildView* view = ActiveView(); view && view->HandlesCommand(id))
        handler = view;
    for (auto it = targets.begin(); !handler && it != targets.end(); ++it)
        if ((*it)->HandlesCommand(id))
            handler = *it;
    if (!handler && HandlesCommand(id))
        handler = this;
    if (handler)
        handler->RunCommand(id);
    // The command may have opened, closed or changed something, so the states are worked out anew.
    UpdateCommands();
}

void MainFrame::EnableActions(const QList<QAction*>& list)
{
    for (QAction* action : list) {
        if (QMenu* sub = action->menu())
            EnableActions(sub->actions());
        else if (const int id = CommandOf(action))
            action->setEnabled(Handled(id));
    }
}

void MainFrame::UpdateCommands()
{
    // The view's menus come first because the last loop enables what shownViewMenus holds by then.
    // This method runs on many signals, so each step must bear repeating: unchanged menus are left
    // in place and the window list is rebuilt whole.
    ShowViewMenus();
    RebuildWindowList();
    for (auto& [id, action] : actions)
        action->setEnabled(Handled(id));
    for (QAction* menuAction : shownViewMenus)
        if (QMenu* menu = menuAction->menu())
            EnableActions(menu->actions());
}

void MainFrame::ShowViewMenus()
{
    QList<QAction*> wanted;
    if (const ChildView* view = ActiveView())
        for (QMenu* menu : view->ContainerMenus())
            wanted.append(menu->menuAction());
    // Without this early return the menus would be taken out and put back at every update, even
    // while one of them is about to open.
    if (wanted == shownViewMenus)
        return;
    for (QAction* shown : shownViewMenus)
        menuBar()->removeAction(shown);
    shownViewMenus = wanted;
    for (QAction* menuAction : shownViewMenus) {
        // With no Window menu yet, the null position appends the menu at the end of the bar.
        menuBar()->insertAction(windowMenu ? windowMenu->menuAction() : nullptr, menuAction);
        QMenu* menu = menuAction->menu();
        // The view keeps its menus, so the same ones come back each time its child is activated.
        // Unique connections stop the slots from piling up.
        connect(menu, &QMenu::hovered, this, &MainFrame::ShowHint, Qt::UniqueConnection);
        connect(menu, &QMenu::aboutToHide, this, &MainFrame::ClearHint, Qt::UniqueConnection);
        connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommands, Qt::UniqueConnection);
        RouteCommands(menu);
    }
}

void MainFrame::RouteCommands(QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            RouteCommands(sub);
            continue;
        }
        const int id = CommandOf(action);
        // Qt::UniqueConnection does not work with lambdas, so a property marks the actions already
        // connected. Without it, a child activated twice would run its command twice for one
        // click.
        if (!id || action->property("dorvakRouted").toBool())
            continue;
        action->setProperty("dorvakRouted", true);
        action->setStatusTip(CommandHint(id));
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    }
}

void MainFrame::RebuildWindowList()
{
    if (!windowMenu)
        return;
    for (QAction* entry : windowList) {
        windowMenu->removeAction(entry);
        // The rebuild can run from inside the triggered signal of one of these very entries, so
        // they may not be deleted at once.
        entry->deleteLater();
    }
    windowList.clear();
    const QMdiSubWindow* current = CurrentChild();
    int number = 0;
    for (auto& [window, view] : children) {
        if (!window || std::count(discarding.begin(), discarding.end(), window))
            continue;
        // The separator is added with the first child listed and kept in windowList, so it goes
        // away with the entries and an empty list shows none.
        if (number == 0)
            windowList.append(windowMenu->addSeparator());
        ++number;
        QString title = view->Widget()->windowTitle();
        // "[*]" is Qt's placeholder for the modified mark. Only window titles resolve it, so a
        // menu text has to do it by hand.
        title.replace("[*]", view->Widget()->isWindowModified() ? "*" : "");
        // Doubled so that a title such as "A&B" shows its ampersand instead of underlining the B.
        title.replace("&", "&&");
        // Only 1 to 9 get a shortcut digit; "&10" would claim the 1 a second time.
        QAction* entry = windowMenu->addAction(number < 10 ? QString("&%1 %2").arg(number).arg(title)
                                                           : QString("%1 %2").arg(number).arg(title));
        entry->setCheckable(true);
        entry->setChecked(window == current);
        QMdiSubWindow* target = window;
        connect(entry, &QAction::triggered, this, [this, target] {
            client->setActiveSubWindow(target);
            UpdateCommands();
        });
        windowList.append(entry);
    }
}

QMdiSubWindow* MainFrame::AddChild(ChildView* view)
{
    // Read before the new window joins the area, since adding it can change which child is
    // current. A new child opens maximised when the current one is.
    const QMdiSubWindow* active = CurrentChild();
    const bool maximised = active && active->isMaximized();
    auto* window = new QMdiSubWindow;
    // Closing destroys the window together with the view's widget, and the destroyed handler below
    // then drops the entry from children.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWidget(view->Widget());
    window->setWindowIcon(ChildIcon());
    window->installEventFilter(this);
    client->addSubWindow(window);
    children.emplace_back(window, view);
    connect(view->Widget(), &QWidget::windowTitleChanged, this, &MainFrame::UpdateCommands);
    // Compared as addresses only: the window is no longer a subwindow here.
    connect(window, &QObject::destroyed, this, [this, window] {
        children.erase(std::remove_if(children.begin(), children.end(),
                                      [window](const auto& child) { return child.first == window; }),
                       children.end());
        // A later window may be given the same address; if this one stayed in the list, the
        // newcomer would count as already closing.
        discarding.erase(std::remove(discarding.begin(), discarding.end(), window), discarding.end());
        UpdateCommands();
    });
    if (maximised) {
        window->showMaximized();
    } else {
        // For a room of 1000 by 600, three quarters are 750 by 450, which the limits bring down to
        // 640 by 420.
        const QSize room = client->viewport()->size();
        // Three quarters of the room, within a size that shows a view well.
        window->resize(std::clamp(room.width() * 3 / 4, 320, 640), std::clamp(room.height() * 3 / 4, 200, 420));
        window->show();
        // Wherever the area's own placing put it, the whole child is in sight.
        KeepInsideArea(*window);
    }
    client->setActiveSubWindow(window);
    UpdateCommands();
    return window;
}

// Returns a list of its own, so callers may discard views while walking it. Children already on
// their way out are left out.
std::vector<ChildView*> MainFrame::Views() const
{
    std::vector<ChildView*> views;
    for (const auto& [window, view] : children)
        if (window && !std::count(discarding.begin(), discarding.end(), window))
            views.push_back(view);
    return views;
}

QMdiSubWindow* MainFrame::CurrentChild() const
{
    // The current child stays current while another application has the focus.
    QMdiSubWindow* window = client->currentSubWindow();
    if (!window)
        window = client->activeSubWindow();
    // A child being discarded can still be the area's current one until it is destroyed; null here
    // keeps commands from reaching its view.
    if (window && std::count(discarding.begin(), discarding.end(), window))
        return nullptr;
    return window;
}

QMdiSubWindow* MainFrame::ChildOf(const ChildView* view) const
{
    for (const auto& [window, held] : children)
        if (held == view)
            return window;
    return nullptr;
}

ChildView* MainFrame::ActiveView() const
{
    const QMdiSubWindow* current = CurrentChild();
    for (const auto& [window, view] : children)
        if (window && window == current)
            return view;
    return nullptr;
}

void MainFrame::ActivateView(ChildView* view)
{
    if (QMdiSubWindow* window = ChildOf(view)) {
        if (window->isMinimized())
            window->showNormal();
        client->setActiveSubWindow(window);
    }
    UpdateCommands();
}

void MainFrame::DiscardView(ChildView* view)
{
    QMdiSubWindow* window = ChildOf(view);
    if (!window)
        return;
    // Entered before close(), so the event filter lets this close through without asking
    // canCloseView or testing for a run in progress.
    discarding.push_back(window);
    window->close();
    UpdateCommands();
}

// While busy, the commands that RefusedWhileBusy names are disabled and refused, and so is closing
// a child or the frame by the user.
void MainFrame::SetBusy(bool value)
{
    busy = value;
    UpdateCommands();
}

void MainFrame::RefuseWhileBusy()
{
    statusBar()->showMessage("Busy: wait until the run ends, or cancel it.", kRefusalShownMs);
}

bool MainFrame::HandlesCommand(int id) const
{
    switch (id) {
    case cmd::Exit:
        return true;
    case cmd::Cascade:
    case cmd::Tile:
    case cmd::ArrangeIcons:
    case cmd::CloseAll:
        return !Views().empty();
    default:
        return false;
    }
}

void MainFrame::RunCommand(int id)
{
    switch (id) {
    case cmd::Exit:
        close();
        break;
    case cmd::Cascade: {
        // Each child one caption further down; QMdiArea's own cascade would
        // size them from their size hints, and a graph gives none.
        const int caption = client->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, client);
        // The floor of 16 pixels keeps each child's caption in sight even when the style reports a
        // very small title bar.
        CascadeChildren(*client, std::max(caption, 16));
        break;
    }
    case cmd::Tile:
        client->tileSubWindows();
        break;
    case cmd::ArrangeIcons:
        ArrangeIcons();
        break;
    case cmd::CloseAll:
        CloseAllChildren();
        break;
    default:
        break;
    }
}

void MainFrame::ArrangeIcons()
{
    // Lays the minimised children out in rows from the bottom left, upwards. In a room 500 wide,
    // icons 200 wide stand at x = 0 and 200; the third would end at 600, so it starts the next
    // row.
    const QSize room = client->viewport()->size();
    int x = 0;
    int y = room.height();
    int rowHeight = 0;
    for (auto& [window, view] : children) {
        if (!window || !window->isMinimized())
            continue;
        const QSize size = window->size();
        // The test for x > 0 lets an icon wider than the room take a row of its own without first
        // skipping an empty one.
        if (x > 0 && x + size.width() > room.width()) {
            x = 0;
            y -= rowHeight;
            rowHeight = 0;
        }
        // A row is as high as its tallest icon, so the row above clears all of them.
        rowHeight = std::max(rowHeight, size.height());
        window->move(x, y - size.height());
        x += size.width();
    }
}

bool MainFrame::CloseAllChildren()
{
    if (busy) {
        RefuseWhileBusy();
        return false;
    }
    // Asked before any view is discarded here, so a refusal ends the method with those views still
    // open. When no callback is set, nothing is asked.
    if (closeAllDocuments && !closeAllDocuments())
        return false;
    for (ChildView* view : Views())
        DiscardView(view);
    return true;
}

void MainFrame::closeEvent(QCloseEvent* event)
{
    if (busy) {
        RefuseWhileBusy();
        event->ignore();
        return;
    }
    // Ignoring the event keeps the frame open, so a refusal from closeAllDocuments also stops the
    // program's exit.
    if (!CloseAllChildren()) {
        event->ignore();
        return;
    }
    event->accept();
}

// Watches two kinds of object: child windows for their close, toolbar buttons for the mouse.
// Returning true withholds the event from its receiver, which is how a refused child stays open.
bool MainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close) {
        auto* window = qobject_cast<QMdiSubWindow*>(watched);
        if (window && !std::count(discarding.begin(), discarding.end(), window)) {
            ChildView* view = nullptr;
            for (auto& [held, heldView] : children)
                if (held == window)
                    view = heldView;
            if (busy) {
                RefuseWhileBusy();
                event->ignore();
                return true;
            }
            if (view && canCloseView && !canCloseView(view)) {
                event->ignore();
                return true;
            }
            // The close goes ahead from here. Marking the window now keeps it out of Views,
            // CurrentChild and the window list until it is destroyed, and a second close event
            // does not ask again.
            discarding.push_back(window);
        }
    } else if (auto* button = qobject_cast<QToolButton*>(watched)) {
        // A button shows its command's hint while the mouse is over it, and an
        // empty status bar for a command without one.
        if (event->type() == QEvent::Enter && button->defaultAction())
            statusBar()->showMessage(button->defaultAction()->statusTip());
        else if (event->type() == QEvent::Leave)
            ClearHint();
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainFrame::ShowHint(QAction* action)
{
    // An action without a hint shows an empty message, which wipes the hint of the item hovered
    // before.
    statusBar()->showMessage(action ? action->statusTip() : QString());
}

void MainFrame::ClearHint()
{
    statusBar()->clearMessage();
}

} // namespace ui
