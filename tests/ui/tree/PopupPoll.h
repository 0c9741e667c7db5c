// Waits for the tree's real popup menu to come up, for the tests and the pictures that answer it.
#pragma once

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <functional>
#include <utility>

// From its making until it is destroyed, looks for a visible popup menu every
// 10 ms, and hands the first one it sees to action, once.
class PopupPoll {
  public:
    explicit PopupPoll(std::function<void(QMenu*)> action_) : action(std::move(action_))
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            timer.stop();
            action(menu);
        });
        timer.start(10);
    }
    PopupPoll(const PopupPoll&) = delete;
    PopupPoll& operator=(const PopupPoll&) = delete;

  private:
    std::function<void(QMenu*)> action;
    QTimer timer;
};
