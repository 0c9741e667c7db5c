// Driving the input dialogs and the investigation forms as a user would, on the three parties of the hand-checked
// tables, with the real forms run through scripted services that log them.
#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "investigation/InvProgressDialog.h"
#include "platform/DialogRegistry.h"
#include "settings/Preferences.h"
#include "support/LegislatureBuilder.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include "ui/support/FormDriver.h"
#include "ui/support/QtPrinters.h"

class QAbstractButton;
class QComboBox;
class QDialog;
class QListWidget;
class QListWidgetItem;

// Boxes, prompts and the editor from the script, but the real forms of the
// requests that have one. A modal form is logged "dialog Kind describe ->
// OK|Cancel" once closed; a modeless one "open Kind", "update Kind describe"
// (" -> Cancel" added at the update that answers it) and "close Kind".
// beforeUpdate runs as the n-th update of a modeless form begins; what it
// queues is handled while that update lets events through, as a user's click
// would be.
class LoggingFormServices : public ScriptedServices {
  public:
    LoggingFormServices();

    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    DialogRegistry forms;
    // Off where no modal form is expected: one that comes is then logged and
    // cancelled by the script instead of waiting for a user.
    bool showModalForms = true;
    std::function<void(int update)> beforeUpdate;
    // What the last modal request described as its form opened.
    std::string shown;
};

// The legislature of the hand-checked tables: Finance (Economy) and Interior
// (Security), L 45, CD 35 and GRN 20 of 100 seats, so that any two parties win;
// Agriculture has no jurisdiction, Culture lies under none.
void BuildThreeParties(LegislatureBuilder& legislature);

// A fresh process with "Three" built, the logging services installed, the
// results folder a fresh one, the editor "xdg-open" and quiet investigations.
class ThreePartiesFormsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<LoggingFormServices> services;
    std::unique_ptr<LegislatureBuilder> legislature;
};

// The progress form a run of Three shows with these display flags: once
// updated, where a row is shown, its columns are those of the cabinet Interior
// L, Finance GRN, the status quo L | CD and the pretender GRN | L.
class ThreePartiesProgress {
  public:
    ThreePartiesProgress(Legislature& legislature, bool statusQuo, bool pretender);
    // Fills the columns and updates the form; false when it answered Cancel.
    bool Update();

  private:
    Legislature& legislature;
    bool showsARow;
    bool interrupted = false;
    Preferences section;
    InvProgressDialog request;
    std::unique_ptr<ModelessDialog> form;
};

// Runs action on the modal dialog once it is up. A check that fails inside
// returns early: the dialog is then cancelled so that the test goes on.
void WhenDialogShows(std::function<void(QDialog*)> action);

// Mouse events go in through the widget's window, as the window system's do, so
// that modality and double clicks work as for a user.
void MouseAt(QWidget* widget, QPoint at, bool twice);
void Click(QWidget* widget);

QAbstractButton* OkOf(QDialog* dialog);
QAbstractButton* CancelOf(QDialog* dialog);

// Widgets as the eye reads them: by rows from the top, each row from the left.
template <class Widget> QList<Widget*> InReadingOrder(QList<Widget*> widgets)
{
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
        const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return widgets;
}

bool HasLabel(QWidget* form, const QString& text);
QListWidgetItem* ItemNamed(QListWidget* list, const QString& name);
void ClickItem(QListWidget* list, const QString& name);
void DoubleClickItem(QListWidget* list, const QString& name);
// Chooses by typing the entry's first letters, as a user of the keyboard would.
void Choose(QComboBox* chooser, const QString& typed);
