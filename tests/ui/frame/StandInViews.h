// Stand-ins for the views of MDI children: one with a worksheet's menu and commands, one like a graph.
#pragma once

#include <QMenu>
#include <QWidget>

#include <set>
#include <vector>

#include "ui/frame/ChildView.h"

class StandInView : public QWidget, public ui::ChildView {
  public:
    StandInView(const QString& caption, std::set<int> handled_) : handled(std::move(handled_))
    {
        setWindowTitle(caption);
    }
    ~StandInView() override { qDeleteAll(menus); }

    // Like a worksheet: the "&Investigate" menu and the commands it and the toolbar need.
    static StandInView* WorksheetLike(const QString& caption);
    // Like a graph: no menu of its own and none of the worksheet's commands.
    static StandInView* GraphLike(const QString& caption) { return new StandInView(caption, {}); }

    QWidget* Widget() override { return this; }
    DorvakDoc* Document() const override { return nullptr; }
    void ReleaseDocument() override {}
    QList<QMenu*> ContainerMenus() const override { return menus; }
    bool HandlesCommand(int id) const override { return handled.count(id) != 0; }
    void RunCommand(int id) override { ran.push_back(id); }

    QList<QMenu*> menus;
    std::set<int> handled;
    std::vector<int> ran;
};
