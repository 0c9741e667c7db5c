// The main window: an MDI frame with its menu bar, toolbar, status bar and command chain.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>
#include <vector>

#include "ui/frame/ChildView.h"

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace ui {

// One item of a menu the frame builds: a command, or a separator when id is 0.
struct MenuItem {
    const char* label;
    int id;
};

class MainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT
  public:
    // The frame around client, captioned caption; its window menu's commands
    // (Cascade, Tile, Arrange Icons, Close All) and Exit are its own.
    MainFrame(const QString& caption, QMdiArea* client);
    ~MainFrame() override;

    QMdiArea* Client() const { return client; }

    // The one action of a command, shared by its menu item and its button; it
    // carries the id as its data and the command's hint as its status tip.
    QAction* Action(int id);
    // A popup of the frame's actions, whose hovered items show their hints.
    QMenu* MakeMenu(const QString& title, const std::vector<MenuItem>& items);
    // The frame's own menu bar: a grayed "File" placeholder, "&Options",
    // "&Window" (whose list of child windows the frame keeps) and "&Help".
    void BuildMenuBar();
    // Puts menu in the place of the "File" placeholder.
    void SetFileMenu(QMenu* menu);
    // Buttons of commands, 0 for a separator; hints on entering a button.
    QToolBar* BuildToolBar(const std::vector<int>& ids);
    void BuildStatusBar();
    QMenu* WindowMenu() const { return windowMenu; }

    // The links after the active view, in order; the frame itself comes last.
    void SetCommandTargets(std::vector<CommandTarget*> targets);
    // Runs the command on the first link that handles it, unless a run refuses it.
    void Dispatch(int id);
    // Shows each command enabled exactly when some link handles it and no run
    // refuses it; refreshes the window list and the view's menus.
    void UpdateCommands();

    // Wraps the view in a new MDI child, maximised when the active child is.
    QMdiSubWindow* AddChild(ChildView* view);
    // The children's views in the order they were made.
    std::vector<ChildView*> Views() const;
    ChildView* ActiveView() const;
    void ActivateView(ChildView* view);
    // Closes the view's child without asking anyone.
    void DiscardView(ChildView* view);

    // Asked before a child closes (the document manager's question); true lets it.
    std::function<bool(ChildView*)> canCloseView;
    // Asked by Close All and before quitting: true when every document may go,
    // and then they have gone.
    std::function<bool()> closeAllDocuments;

    // While busy, closing a child, quitting and the commands a run refuses are refused.
    void SetBusy(bool busy);
    bool Busy() const { return busy; }

    bool HandlesCommand(int id) const override;
    void RunCommand(int id) override;

    // Places the minimised children in a row along the bottom, wrapping upwards.
    void ArrangeIcons();
    // Closes every child after the documents' questions; false when one was cancelled.
    bool CloseAllChildren();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    void ShowHint(QAction* action);
    void ClearHint();

  private:
    QMdiSubWindow* ChildOf(const ChildView* view) const;
    QMdiSubWindow* CurrentChild() const;
    void ShowViewMenus();
    // A view's menu items go through the command chain like the frame's own.
    void RouteCommands(QMenu* menu);
    void RebuildWindowList();
    void EnableActions(const QList<QAction*>& actions);
    bool Handled(int id) const;
    void RefuseWhileBusy();

    QMdiArea* client;
    bool busy = false;
    std::map<int, QAction*> actions;
    std::vector<CommandTarget*> targets;
    // The children in the order made, with the views they hold; each leaves
    // when its window is destroyed.
    std::vector<std::pair<QMdiSubWindow*, ChildView*>> children;
    std::vector<QMdiSubWindow*> discarding;
    QAction* filePlaceholder = nullptr;
    QMenu* windowMenu = nullptr;
    QMenu* helpMenu = nullptr;
    QList<QAction*> shownViewMenus;
    QList<QAction*> windowList;
    QToolBar* toolBar = nullptr;
};

} // namespace ui
