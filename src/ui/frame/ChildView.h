// What the frame asks of its command handlers and of the view inside each MDI child.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class DorvakDoc;
class QMenu;

namespace ui {

// One link of the command chain: the active view, the document manager, the
// frame, the application. The first link that handles a command runs it; a
// command no link handles is shown disabled.
class CommandTarget {
  public:
    virtual ~CommandTarget() = default;
    // True when this link has a handler for the command at present.
    virtual bool HandlesCommand(int id) const = 0;
    virtual void RunCommand(int id) = 0;
};

// The view that fills one MDI child.
class ChildView : public CommandTarget {
  public:
    // The widget the child shows; its window title is the child's caption.
    virtual QWidget* Widget() = 0;
    // The document shown, or null.
    virtual DorvakDoc* Document() const = 0;
    // Detaches the view from its document, which may go at once; the view
    // then shows nothing and is about to be destroyed.
    virtual void ReleaseDocument() = 0;
    // The menus that stand between "&Options" and "&Window" while this child is
    // active; the view keeps them. Items whose data is a command id go through
    // the command chain, take the command's hint and are enabled by it.
    virtual QList<QMenu*> ContainerMenus() const { return {}; }
    // The name its document template finds it by ("Worksheet View", "Graphic View").
    virtual const char* ViewName() const { return ""; }
    // The child's caption from the document's title ("a.sav", "Untitled");
    // number counts the document's views from 1, and is 0 when it has one.
    virtual QString Caption(const QString& documentTitle, int number) const
    {
        return number > 0 ? QString("%1:%2").arg(documentTitle).arg(number) : documentTitle;
    }
    // The caption carries the document's modified mark (a graph's does not).
    virtual bool MarksModified() const { return true; }
    // Closing this view closes its document with every other view of it (the
    // worksheet does, its graphs do not).
    virtual bool ClosesDocument() const { return false; }
};

} // namespace ui
