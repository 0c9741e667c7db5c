// Answers the forms as a user would while the code under test runs, and services that show them.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>

#include "platform/DialogRegistry.h"
#include "support/ScriptedServices.h"
#include "ui/QtServices.h"
#include "ui/support/WidgetTexts.h"

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QWidget;

// Watches for the window in front (the active modal one) and answers each that
// comes up with the next step of its script: the step's caption must match, and
// its action drives the window with key and mouse events. A window nobody
// expected is noted and dismissed, as is one left open too long, so a test
// fails instead of hanging. Progress windows are left to the code that runs.
class FormDriver {
  public:
    using Act = std::function<void(QWidget*)>;

    FormDriver();
    ~FormDriver();
    FormDriver(const FormDriver&) = delete;
    FormDriver& operator=(const FormDriver&) = delete;

    // The next window in front must be captioned caption; act answers it.
    void Then(const QString& caption, Act act = {});

    // Every window met, in order: its caption, or "[caption] text" for a box.
    QStringList met;
    // Windows nobody expected, windows left open, steps never taken.
    QStringList Faults() const;

  private:
    void Poll();

    struct Step {
        QString caption;
        Act act;
    };
    QTimer timer;
    std::deque<Step> steps;
    QPointer<QWidget> front;
    // Windows whose action is still going on: coming to the front again (a
    // window it opened has closed) is no new appearance.
    QList<QPointer<QWidget>> acting;
    QElapsedTimer frontSince;
    QStringList faults;
};

// The one button among w's children with exactly this text; a failure if none.
QAbstractButton* Button(QWidget* w, const QString& text);
void Click(QWidget* w, const QString& text);
// A click on the widget's middle as the window system delivers it, through its
// window: a window that a modal one blocks does not get it.
void ClickThroughWindow(QWidget* target);
// A click on a check box's indicator, where a user aims.
void ClickBox(QCheckBox* box);
// Replaces a field's text by typing, as a user who selects all first.
void Retype(QLineEdit* field, const QString& text);
// A mouse click on the list's row, with modifiers.
void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The visible top-level window of that object name, or null.
QWidget* VisibleTopLevel(const char* objectName);
// The visible top-level window of the progress form, or null.
QWidget* ProgressWindow();

// Scripted boxes and prompts (logged and answered as ScriptedServices does),
// with the window application's own forms for dialogs; a dialog is logged
// "dialog Kind describe -> OK|Cancel" once its form has closed.
class FormServices : public ScriptedServices {
  public:
    FormServices();

    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

  private:
    DialogRegistry forms;
};

// The window application's services whole (its boxes, prompts and forms), with
// every progress update counted over all progress windows: the k-th clicks the
// window's Cancel just before it lets events through, as a user whose click
// waits for the program would.
class QtRunServices : public QtServices {
  public:
    QtRunServices();

    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    int cancelAtUpdate = 0;
    int updates = 0;
    // "open" and the gauge's text at each opening, then its text after each
    // update, "-> Cancel" added at the update that answers Cancel.
    QStringList gauges;
};
