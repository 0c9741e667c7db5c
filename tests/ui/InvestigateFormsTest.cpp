// The investigation progress and results forms on a real run, and the input dialogs, driven with key and mouse events.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "investigation/All_Investigation.h"
#include "investigation/InvProgressDialog.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/CleanProcessState.h"
#include "support/LegislatureBuilder.h"
#include "support/ScriptedServices.h"
#include "support/SteppingClock.h"
#include "support/TempFolder.h"
#include "support/TestPreferences.h"
#include "ui/app/DialogForms.h"
#include "ui/forms/InputDialogs.h"
#include "ui/investigate/InvestigationForms.h"

namespace {

// Opens the real progress, results and input forms and works them as a user would, with mouse and
// key events, comparing what they show, what they return and what the services log. FormServices
// stands in for the program's services: it sends requests that have a form to that form and leaves
// the rest to the script, and CountedForm wraps a modeless form to number and log its updates. A
// modal form blocks the call that opens it, so WhenDialogShows must be given the user's actions
// before that call is made. Widgets are found by object name and put in reading order, so that an
// index means a row or a column.
class CountedForm;

// Boxes, prompts and the editor from the script, but the real forms of the
// requests that have one. beforeUpdate runs as the n-th update of a modeless
// form begins; what it queues is handled while that update lets events through,
// as a user's click would be.
class FormServices : public ScriptedServices {
  public:
    FormServices() { ui::RegisterDialogForms(forms); }

    // Runs the real form when one is registered for the request, and otherwise, or with
    // showModalForms off, falls back to the scripted answer. Either way a line of the same shape,
    // "dialog Kind describe -> OK|Cancel", goes to the log.
    int RunDialog(DialogRequest& request) override
    {
        const auto* form = forms.FindModal(request);
        if (!form || !showModalForms)
            return ScriptedServices::RunDialog(request);
        // Taken before the form runs, because the form may change the request. It is also set
        // early enough for an action inside the open form to compare the form's texts with it.
        shown = request.Describe();
        const int answer = (*form)(request);
        Record(std::string("dialog ") + request.Kind() + " " + shown + " -> " + (answer == AnswerOk ? "OK" : "Cancel"));
        return answer;
    }

    // Only declared here: the body creates a CountedForm, which is not a complete type until
    // later.
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    DialogRegistry forms;
    // Off where no modal form is expected: one that comes is then logged and
    // cancelled by the script instead of waiting for a user.
    bool showModalForms = true;
    // May be left empty. The number starts at 1 and runs on over all modeless forms of these
    // services.
    std::function<void(int update)> beforeUpdate;
    // What the last modal request described as its form opened.
    std::string shown;
};

// Wraps a real modeless form and logs its opening, updates and closing. The script's own means of
// cancelling (cancelAtUpdate, cancelWhen) and its onUpdate are not consulted here; a test cancels
// by clicking in the form through beforeUpdate.
class CountedForm : public ModelessDialog {
  public:
    // Keeps references to the services and the request, so both must outlive the form. The form
    // passed in is already open when "open" is logged.
    CountedForm(FormServices& services_, DialogRequest& request_, std::unique_ptr<ModelessDialog> form_)
        : services(services_), request(request_), form(std::move(form_))
    {
        services.Record(std::string("open ") + request.Kind());
    }
    // The form is destroyed explicitly first, so that "close" is logged once it is really gone;
    // left to the member's own destruction, it would go after the line.
    ~CountedForm() override
    {
        form.reset();
        services.Record(std::string("close ") + request.Kind());
    }

    // Counts, runs the hook, lets the form draw and handle events, and only then logs. The request
    // is thus described as it stands after the update, and a Cancel clicked during the update is
    // on that update's own line.
    bool Update() override
    {
        const int update = ++services.updates;
        if (services.beforeUpdate)
            services.beforeUpdate(update);
        const bool goOn = form->Update();
        services.Record(std::string("update ") + request.Kind() + " " + request.Describe() +
                        (goOn ? "" : " -> Cancel"));
        return goOn;
    }

  private:
    FormServices& services;
    DialogRequest& request;
    std::unique_ptr<ModelessDialog> form;
};

// A request without a registered form goes to the script, which logs and answers it in its own
// way.
std::unique_ptr<ModelessDialog> FormServices::OpenModeless(DialogRequest& request)
{
    const auto* form = forms.FindModeless(request);
    if (!form)
        return ScriptedServices::OpenModeless(request);
    return std::make_unique<CountedForm>(*this, request, (*form)(request));
}

// Saves a picture of the form when DORVAK_SCREENSHOTS names a folder.
void Snap(QWidget* form, const char* name)
{
    // With the variable unset, as in a plain run, nothing is drawn or saved and the tests do the
    // same checks.
    const QString folder = qEnvironmentVariable("DORVAK_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // Layouts that a choice changed settle first.
    QApplication::processEvents();
    form->grab().save(folder + "/" + name + ".png");
}

// Runs action on the modal dialog once it is up. A check that fails inside
// returns early: the dialog is then cancelled so that the test goes on.
void WhenDialogShows(std::function<void(QDialog*)> action)
{
    // The timer fires inside the event loop that the modal dialog starts, which is how the action
    // gets to run while the opening call is blocked. If no modal dialog is up yet, the function
    // queues itself again until one is.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return WhenDialogShows(action);
        // QVERIFY and QCOMPARE return from the function they stand in. The inner lambda takes that
        // return, so the check for a dialog still open is reached after a failure too.
        [&] {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            action(dialog);
        }();
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Mouse events go in through the widget's window, as the window system's do, so
// that modality and double clicks work as for a user.
void MouseAt(QWidget* widget, QPoint at, bool twice)
{
    // The handle is null until the window has been created on the platform, so the widget must
    // have been shown first.
    QWindow* window = widget->window()->windowHandle();
    QVERIFY(window);
    // Events sent to a window use its coordinates, so a point in the widget is moved by the
    // widget's place in it: (5, 5) in a button at (100, 40) becomes (105, 45).
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
}

// A null widget, such as a button that was not found, is recorded as a failure here, but only this
// function returns; the caller goes on with its next line.
void Click(QWidget* widget)
{
    QVERIFY(widget);
    MouseAt(widget, widget->rect().center(), false);
}

// Null when the dialog has no button box named "buttons" or the box has no OK button; Click then
// reports the failure.
QAbstractButton* OkOf(QDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttons");
    return buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
}

QAbstractButton* CancelOf(QDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>("buttons");
    return buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
}

// Widgets as the eye reads them: by rows from the top, each row from the left.
template <class Widget> QList<Widget*> InReadingOrder(QList<Widget*> widgets)
{
    // Positions are taken in the window, so widgets with different parents can be compared. Two
    // widgets count as one row only if their tops are equal to the pixel: (90, 20), (10, 40), (10,
    // 20) come out as (10, 20), (90, 20), (10, 40).
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        const QPoint pa = a->mapTo(a->window(), QPoint(0, 0));
        const QPoint pb = b->mapTo(b->window(), QPoint(0, 0));
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    return widgets;
}

QStringList Texts(const QList<QLabel*>& labels)
{
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    return texts;
}

QStringList Items(const QComboBox* chooser)
{
    QStringList items;
    for (int i = 0; i < chooser->count(); ++i)
        items << chooser->itemText(i);
    return items;
}

QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

bool HasLabel(QWidget* form, const QString& text)
{
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

QListWidgetItem* ItemNamed(QListWidget* list, const QString& name)
{
    // Matches the whole text, so a name that is only the beginning of another entry does not find
    // that entry.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

void ClickItem(QListWidget* list, const QString& name)
{
    QListWidgetItem* item = ItemNamed(list, name);
    QVERIFY2(item, qPrintable(name));
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list, whose frame would shift it.
    MouseAt(list->viewport(), list->visualItemRect(item).center(), false);
}

void DoubleClickItem(QListWidget* list, const QString& name)
{
    QListWidgetItem* item = ItemNamed(list, name);
    QVERIFY2(item, qPrintable(name));
    MouseAt(list->viewport(), list->visualItemRect(item).center(), true);
}

// Chooses by typing the entry's first letters, as a user of the keyboard would.
void Choose(QComboBox* chooser, const QString& typed)
{
    // Key events go to the chooser only as the focus widget's would. Letters typed quickly are
    // joined into one prefix, so "Gr" selects Greens and leaves the drop-down closed.
    chooser->setFocus();
    QTest::keyClicks(chooser, typed);
}

// The legislature of the hand-checked tables: Finance (Economy) and Interior
// (Security), L 45, CD 35 and GRN 20 of 100 seats, so that any two parties win;
// Agriculture has no jurisdiction, Culture lies under none.
void BuildThreeParties(LegislatureBuilder& legislature)
{
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddDimension("Culture");
    // Interior is created before Finance on purpose for the checks: the progress form lists
    // portfolios in creation order (Int, Fin), the input dialogs by name (Finance, Interior), and
    // the two orders can be told apart.
    legislature.AddPortfolio("Interior", {"Security"});
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Agriculture", {});
    // The pairs have 80, 65 and 55 of the 100 seats, while the largest party alone has 45. The
    // abbreviations are what the progress form and the report show.
    legislature.AddPartyWithLoci("Liberal", 45, {0.2, 0.3}, {1, 1})->abbreviation = "L";
    legislature.AddPartyWithLoci("Christian Democrats", 35, {0.6, 0.9}, {1, 1})->abbreviation = "CD";
    legislature.AddPartyWithLoci("Greens", 20, {0.9, 0.4}, {1, 1})->abbreviation = "GRN";
}

QWidget* VisibleTopLevel(const char* objectName)
{
    // A form that is hidden but not yet destroyed is skipped, so a null result means that no such
    // form is on the screen.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

class InvestigateFormsTest : public QObject {
    Q_OBJECT
  private slots:
    void init()
    {
        // State left by earlier work is cleared first, before the services install themselves and
        // the preferences are set, so that nothing set up below is wiped again.
        ResetProcessState();
        folder = std::make_unique<TempFolder>();
        services = std::make_unique<FormServices>();
        legislature = std::make_unique<LegislatureBuilder>("Three", 100);
        BuildThreeParties(*legislature);
        // Results files are thus written to the test's own folder, which is deleted in cleanup.
        SetPreference("Program", "DataFilePath", folder->Path());
        SetPreference("Program", "ResultsEditorString", "xdg-open");
        // Turns the progress display off; a test that wants it sets the display preferences itself
        // afterwards.
        SetQuietInvestigations();
    }

    void cleanup()
    {
        // Undoes init in reverse order, so the services and the folder outlive the legislature,
        // and the process's state is reset last.
        legislature.reset();
        services.reset();
        folder.reset();
        ResetProcessState();
    }

    // The form draws the core's columns and rows at each update, blocks every
    // other window, and its Cancel at a given update stops the run.
    void progressCancelStopsTheRunAtThatUpdate()
    {
        // Switches the two display rows back on after init's quiet settings, so that the run opens
        // its progress form.
        SetPreference("Investigations", "DisplayStatusQuo", "true");
        SetPreference("Investigations", "DisplayPretender", "true");
        // Every showing due: the form is drawn at each reference and after each search.
        const SteppingClock clock(FramePace::kFrameMs);
        services->showModalForms = false;
        QPushButton elsewhere("Elsewhere");
        int elsewhereClicks = 0;
        connect(&elsewhere, &QPushButton::clicked, [&elsewhereClicks] { ++elsewhereClicks; });
        elsewhere.show();
        // The other window must really be on the screen: a click that never arrived for want of a
        // window would look the same as one that was blocked.
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

        bool checked = false;
        // A failed check returns from this lambda only, before checked is set. The Cancel click
        // after it still happens, so the run ends, and QVERIFY(checked) also reports the failure.
        const auto check = [&](QWidget* form) {
            QCOMPARE(form->windowTitle(), QString("Investigation Progress"));
            QCOMPARE(QApplication::activeModalWidget(), form);
            QVERIFY(HasLabel(form, "Portfolios:") && HasLabel(form, "Status Quo:") && HasLabel(form, "Pretender:"));
            // The columns in the cabinet's order, which is the portfolios' creation order.
            QCOMPARE(Texts(InReadingOrder(form->findChildren<QLabel*>("portfolioHead"))), QStringList({"Int", "Fin"}));
            QCOMPARE(Texts(InReadingOrder(form->findChildren<QLabel*>("statusQuoCell"))), QStringList({"L", "CD"}));
            QCOMPARE(Texts(InReadingOrder(form->findChildren<QLabel*>("pretenderCell"))), QStringList({"GRN", "GRN"}));
            // Input to another window is blocked while the form is up.
            Click(&elsewhere);
            QCOMPARE(elsewhereClicks, 0);
            checked = true;
        };
        services->beforeUpdate = [&](int update) {
            if (update != 3)
                return;
            // Queued as the third update begins and run when that update lets events through. By
            // then the form shows the third state, status quo L|CD, which check expects.
            QTimer::singleShot(0, [&] {
                QWidget* form = VisibleTopLevel("investigationProgress");
                QVERIFY(form);
                check(form);
                Click(form->findChild<QPushButton*>("cancelButton"));
            });
        };
        All_Investigation investigation(legislature->get(), true, true);
        QVERIFY(!investigation.Investigate());
        QVERIFY(checked);
        QVERIFY(investigation.interrupted);
        // Three updates are expected: status quo L|L alone, then with the pretender GRN|GRN its
        // search found, then the next status quo L|CD with that pretender still shown. Cancel
        // belongs to the third, and the form closes before the two boxes come up.
        QCOMPARE(
            QString::fromStdString(services->LogText()),
            QString("open InvestigationProgress\n"
                    "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|L Pretender: |\n"
                    "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|L Pretender: GRN|GRN\n"
                    "update InvestigationProgress Portfolios: Int|Fin Status Quo: L|CD Pretender: GRN|GRN -> Cancel\n"
                    "close InvestigationProgress\n"
                    "box [Interrupt] Investigation Interrupted\n"
                    "box [Error] Investigation failed to complete.\n"));
        QVERIFY(!VisibleTopLevel("investigationProgress"));
        // The first search was over before Cancel: its report, and no other, is written.
        const std::string written = TempFolder::ReadBytes(*folder / "Three.dvk");
        // Finds the report for L, L and then searches from one character further on, so that any
        // second "Investigating" in the file would be found.
        const std::size_t report = written.find("Investigating :  |   L |   L |");
        QVERIFY(report != std::string::npos);
        QCOMPARE(written.find("Investigating", report + 1), std::string::npos);
        // Once the form is gone the other window takes input again.
        Click(&elsewhere);
        // Exactly one click: the one made while the form was up was dropped, not kept and
        // delivered later.
        QCOMPARE(elsewhereClicks, 1);
    }

    // Whichever display flags are on, the three labels keep their places, one
    // under the other down the left; each row's texts stand level with their
    // own label (a row not shown stays empty), and each head stands above the
    // cells of its column.
    void progressRowsStandBesideTheirOwnLabelsWhicheverFlagsAreOn()
    {
        // Gives each of the two portfolios a party so that BuildColumns has two columns to make;
        // the texts in the cells are set by hand below and need not match it.
        const Cabinet cabinet = {
            {legislature->get()->portfolios.at("Interior"), legislature->get()->parties.at("Liberal")},
            {legislature->get()->portfolios.at("Finance"), legislature->get()->parties.at("Greens")}};
        const QStringList labelTexts = {"Portfolios:", "Status Quo:", "Pretender:"};
        // Filled in the first round, when both flags are on and all rows have texts. The three
        // later rounds must put the labels in exactly the same places.
        QList<QRect> firstPlaces;
        for (const bool statusQuo : {true, false}) {
            for (const bool pretender : {true, false}) {
                const QString which = QString("status quo %1, pretender %2").arg(statusQuo).arg(pretender);
                bool interrupted = false;
                // A section of its own and not the one in the process's store, so each round
                // starts without the flags of the round before.
                Preferences section;
                section.SetBool("DisplayProgress", true);
                section.SetBool("DisplayStatusQuo", statusQuo);
                section.SetBool("DisplayPretender", pretender);
                // The request is given pointers to interrupted and section, so both are declared
                // before it and destroyed after it. The form in turn goes before the request.
                InvProgressDialog request(&interrupted, &section);
                std::unique_ptr<ModelessDialog> form = ui::OpenProgressForm(request);
                QWidget* window = VisibleTopLevel("investigationProgress");
                QVERIFY2(window, qPrintable(which));
                // With both rows off no columns are built, so the heads are missing too; shown[0]
                // below expects the same.
                if (statusQuo || pretender) {
                    request.BuildColumns(cabinet);
                    request.columns[0].statusQuo = "L";
                    request.columns[1].statusQuo = "CD";
                    request.columns[0].pretender = "GRN";
                    request.columns[1].pretender = "L";
                }
                QVERIFY(form->Update());
                // Lets the layout take its final sizes before positions are measured.
                QApplication::processEvents();
                if (statusQuo && pretender)
                    Snap(window, "investigation-progress");

                QList<QRect> places;
                for (const QString& text : labelTexts) {
                    QLabel* label = nullptr;
                    for (QLabel* candidate : window->findChildren<QLabel*>("rowLabel"))
                        if (candidate->text() == text)
                            label = candidate;
                    QVERIFY2(label, qPrintable(which + ": " + text));
                    // Measured in the window, since label and cells may have different parents.
                    places << QRect(label->mapTo(window, QPoint(0, 0)), label->size());
                }
                // Down the left, one under the other, in their order, and never moved.
                QVERIFY2(places[0].x() == places[1].x() && places[1].x() == places[2].x(), qPrintable(which));
                // QRect::bottom() is the last row of pixels inside the rectangle (top 10 and
                // height 20 give 29), so a strict comparison allows rows that touch but none that
                // overlap.
                QVERIFY2(places[0].bottom() < places[1].top() && places[1].bottom() < places[2].top(),
                         qPrintable(which));
                if (firstPlaces.isEmpty())
                    firstPlaces = places;
                QCOMPARE(places, firstPlaces);

                const char* const rows[] = {"portfolioHead", "statusQuoCell", "pretenderCell"};
                const bool shown[] = {statusQuo || pretender, statusQuo, pretender};
                const QStringList expected[] = {{"Int", "Fin"}, {"L", "CD"}, {"GRN", "L"}};
                // Kept for all three rows, because each cell is compared with the head of the same
                // index.
                QList<QLabel*> heads = InReadingOrder(window->findChildren<QLabel*>(rows[0]));
                for (int row = 0; row < 3; ++row) {
                    const QList<QLabel*> cells = InReadingOrder(window->findChildren<QLabel*>(rows[row]));
                    // For a row that is not shown no cells are expected at all, and the loop over
                    // columns then has nothing to do.
                    QCOMPARE(Texts(cells), shown[row] ? expected[row] : QStringList());
                    for (qsizetype column = 0; column < cells.size(); ++column) {
                        const QRect cell(cells[column]->mapTo(window, QPoint(0, 0)), cells[column]->size());
                        // Level with its own label: the same top and height, so the same line.
                        QCOMPARE(cell.top(), places[row].top());
                        QCOMPARE(cell.height(), places[row].height());
                        QVERIFY2(cell.left() > places[row].right(), qPrintable(which));
                        const QRect head(heads[column]->mapTo(window, QPoint(0, 0)), heads[column]->size());
                        QCOMPARE(head.left(), cell.left());
                        // Row 0 is the heads themselves, which cannot lie above themselves, so it
                        // is exempt.
                        QVERIFY2(row == 0 || head.bottom() < cell.top(), qPrintable(which));
                    }
                }
                // Nothing cut off: every text fits its label, and Cancel lies below the rows.
                for (const QLabel* label : window->findChildren<QLabel*>())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(which + ": " + label->text()));
                const QWidget* cancel = window->findChild<QPushButton*>("cancelButton");
                QVERIFY2(cancel->mapTo(window, QPoint(0, 0)).y() > places[2].bottom(), qPrintable(which));
                // Cancel must also lie wholly inside the window, not just below the last row where
                // it might be cut off.
                QVERIFY2(window->rect().contains(QRect(cancel->mapTo(window, QPoint(0, 0)), cancel->size())),
                         qPrintable(which));
            }
        }
    }

    // Columns beyond eight scroll sideways, below the rows; texts longer than
    // a column widen it instead of running into the next one.
    void progressColumnsThatDoNotFitScrollAndLongTextsKeepApart()
    {
        // Builds a legislature without dimensions, so the party's positions and saliences are
        // empty lists; only the columns matter here.
        LegislatureBuilder many("Many", 100);
        Party* party = many.AddPartyWithLoci("Solo", 100, {}, {});
        party->abbreviation = "SOLOPARTY";
        Cabinet cabinet;
        // Starting at 100 keeps the numbers three digits long, so sorting the names gives the same
        // order as counting: 100 to 110, eleven columns.
        for (int i = 0; i < 11; ++i)
            cabinet[many.AddPortfolio("Portfolio " + std::to_string(100 + i), {})] = party;
        bool interrupted = false;
        Preferences section;
        section.SetBool("DisplayStatusQuo", true);
        section.SetBool("DisplayPretender", true);
        InvProgressDialog request(&interrupted, &section);
        std::unique_ptr<ModelessDialog> form = ui::OpenProgressForm(request);
        request.BuildColumns(cabinet);
        // The long abbreviation is put into all the cells, so each column has to grow and its
        // neighbours must move aside.
        for (InvProgressDialog::Column& column : request.columns) {
            column.statusQuo = party->abbreviation;
            column.pretender = party->abbreviation;
        }
        QVERIFY(form->Update());
        QApplication::processEvents();
        QWidget* window = VisibleTopLevel("investigationProgress");
        QVERIFY(window);
        auto* area = window->findChild<QScrollArea*>("columns");
        // A maximum above 0 means the columns are wider than the visible part.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        const QList<QLabel*> cells = InReadingOrder(window->findChildren<QLabel*>("statusQuoCell"));
        QCOMPARE(cells.size(), 11);
        // Stops one short of the end, as each cell is compared with its right-hand neighbour.
        for (qsizetype i = 0; i + 1 < cells.size(); ++i) {
            QVERIFY(cells[i]->width() >= cells[i]->sizeHint().width());
            QVERIFY(cells[i]->geometry().right() < cells[i + 1]->geometry().left());
        }
        // The viewport's size leaves out the scroll bar, so this is the part of the rows that can
        // really be seen.
        const QRect rows(area->mapTo(window, QPoint(0, 0)), area->viewport()->size());
        // The leftmost cell of the bottom row, not the last column. That it lies inside rows shows
        // that the scroll bar does not cover the bottom row.
        const QLabel* last = InReadingOrder(window->findChildren<QLabel*>("pretenderCell")).front();
        QVERIFY(rows.contains(QRect(last->mapTo(window, QPoint(0, 0)), last->size())));
    }

    // Shown at once with its fixed texts; Escape counts as Cancel, and a
    // cancelled form shows nothing more.
    void progressFormEscapeIsCancel()
    {
        bool interrupted = false;
        // A reference into the process's store, so the setting lasts until cleanup resets the
        // state.
        Preferences& section = (*prefMap::Instance())["Investigations"];
        section.SetBool("DisplayStatusQuo", true);
        InvProgressDialog request(&interrupted, &section);
        std::unique_ptr<ModelessDialog> form = ui::OpenProgressForm(request);
        QWidget* window = VisibleTopLevel("investigationProgress");
        QVERIFY(window);
        QCOMPARE(window->windowModality(), Qt::ApplicationModal);
        QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
        // No columns have been built yet, so the form opens with its fixed labels only.
        QVERIFY(window->findChildren<QLabel*>("portfolioHead").isEmpty());
        QVERIFY(form->Update());
        QTest::keyClick(window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
        QVERIFY(!form->Update());
        // Asked twice: the cancelled state must hold and not be used up by the first update that
        // reports it.
        QVERIFY(!form->Update());
    }

    // A whole run ends in the summary; "Report..." is its accepting answer and
    // starts the editor on the results file; OK, Escape and Enter on the first
    // focus do not.
    void resultsReportStartsTheEditorAndNothingElseDoes()
    {
        // The results file takes the legislature's name and lies in the folder that init set as
        // DataFilePath.
        const std::string path = *folder / "Three.dvk";
        struct Case {
            const char* name;
            std::function<void(QDialog*)> answer;
            bool report;
        };
        // The first focus is on OK, so "Enter" sends the key to whichever widget has the focus,
        // while "Escape" sends it to the dialog itself. report says whether the answer should
        // start the editor.
        const Case cases[] = {
            {"Report...", [](QDialog* d) { Click(d->findChild<QPushButton*>("reportButton")); }, true},
            {"OK", [](QDialog* d) { Click(d->findChild<QPushButton*>("okButton")); }, false},
            {"Escape", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
            {"Enter", [](QDialog*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, false},
        };
        for (const Case& c : cases) {
            // The same services serve all four rounds, so old lines would spoil the counts of
            // dialogs and started programs below.
            services->log.clear();
            bool shown = false;
            WhenDialogShows([&](QDialog* dialog) {
                QCOMPARE(dialog->windowTitle(), QString("Results of Investigation"));
                QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
                const QString title = dialog->findChild<QLabel*>("title")->text();
                const QString text = dialog->findChild<QLabel*>("text")->text();
                // Nine points: Finance and Interior can each go to any of three parties, 3 * 3 =
                // 9. Agriculture has no jurisdiction and does not multiply the number.
                QCOMPARE(title, QString("Investigated  all 9 lattice points."));
                // shown was filled by RunDialog just before the form opened, so it describes this
                // very dialog.
                QCOMPARE("\"" + title + "\" \"" + text + "\"", QString::fromStdString(services->shown));
                QCOMPARE(dialog->findChild<QPushButton*>("okButton")->text(), QString("OK"));
                QCOMPARE(dialog->findChild<QPushButton*>("reportButton")->text(), QString("Report..."));
                QCOMPARE(dialog->focusWidget(), dialog->findChild<QPushButton*>("okButton"));
                if (c.report)
                    Snap(dialog, "investigation-results");
                c.answer(dialog);
                // The answer itself must close the dialog. Without this check WhenDialogShows
                // would reject one left open, which looks the same as Cancel in the log.
                QVERIFY2(!dialog->isVisible(), c.name);
                // Set after all the checks, so a check that failed earlier leaves it false for the
                // QVERIFY2 after the run.
                shown = true;
            });
            All_Investigation investigation(legislature->get(), true, true);
            QVERIFY(investigation.Investigate());
            QVERIFY2(shown, c.name);
            const std::vector<std::string> started = services->LinesStartingWith("start");
            const std::vector<std::string> dialogs = services->LinesStartingWith("dialog InvestigationResults");
            QCOMPARE(dialogs.size(), std::size_t(1));
            if (c.report) {
                QVERIFY2(dialogs[0].ends_with(" -> OK"), c.name);
                QCOMPARE(started, std::vector<std::string>{"start xdg-open | " + path});
            } else {
                // Also holds for the OK button: only "Report..." returns AnswerOk, and RunDialog
                // logs any other answer as Cancel.
                QVERIFY2(dialogs[0].ends_with(" -> Cancel"), c.name);
                QVERIFY2(started.empty(), c.name);
            }
            QVERIFY(!TempFolder::ReadBytes(path).empty());
        }
    }

    // Rows of the portfolios with a jurisdiction in name order, every party in
    // each chooser, none chosen; a refused OK keeps the choices.
    void statusQuoRefusesAMissingPortfolioAndKeepsTheChoices()
    {
        Cabinet chosen;
        WhenDialogShows([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Select a Cabinet"));
            QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
            QVERIFY(HasLabel(dialog, "Give this Portfolio:") && HasLabel(dialog, "To this Party:"));
            QCOMPARE(Texts(InReadingOrder(dialog->findChildren<QLabel*>("portfolioLabel"))),
                     QStringList({"Finance", "Interior"}));
            // In reading order choosers[0] is Finance and choosers[1] is Interior, matching the
            // labels checked just before.
            const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
            QCOMPARE(choosers.size(), 2);
            for (QComboBox* chooser : choosers) {
                QCOMPARE(Items(chooser), QStringList({"Christian Democrats", "Greens", "Liberal"}));
                QCOMPARE(chooser->currentIndex(), -1);
            }
            // Only Interior is given a party, so the first OK has to be refused for Finance.
            Choose(choosers[1], "Gr");
            Click(OkOf(dialog));
            QVERIFY(dialog->isVisible());
            QCOMPARE(QString::fromStdString(services->LogText()),
                     QString("box [Error] Assign all portfolios before exiting\n"));
            QCOMPARE(choosers[1]->currentText(), QString("Greens"));
            QCOMPARE(choosers[0]->currentIndex(), -1);
            Choose(choosers[0], "Chr");
            Snap(dialog, "select-cabinet");
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskStatusQuoCabinet(nullptr, *legislature->get(), chosen));
        // Two entries, as Agriculture without a jurisdiction is neither offered nor filled in.
        QCOMPARE(chosen.size(), std::size_t(2));
        QCOMPARE(chosen.PartyFor(legislature->get()->portfolios.at("Finance")),
                 legislature->get()->parties.at("Christian Democrats"));
        QCOMPARE(chosen.PartyFor(legislature->get()->portfolios.at("Interior")),
                 legislature->get()->parties.at("Greens"));
    }

    void cancelledCabinetGivesNothing()
    {
        Cabinet chosen;
        WhenDialogShows([&](QDialog* dialog) {
            const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
            // Both portfolios are given a party, so OK would have been accepted; chosen stays
            // empty only because the dialog was left with Escape.
            Choose(choosers[0], "L");
            Choose(choosers[1], "L");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!ui::AskStatusQuoCabinet(nullptr, *legislature->get(), chosen));
        QVERIFY(chosen.empty());
        WhenDialogShows([&](QDialog* dialog) { Click(CancelOf(dialog)); });
        QVERIFY(!ui::AskExcludedCabinet(nullptr, *legislature->get(), chosen));
        QVERIFY(chosen.empty());
    }

    void excludedCabinetOffersTheWildcard()
    {
        Cabinet chosen;
        WhenDialogShows([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Select a Cabinet for Exclusion"));
            QVERIFY(HasLabel(dialog, "Exclude a Cabinet,"));
            QVERIFY(HasLabel(dialog, "Giving this Portfolio:") && HasLabel(dialog, "To this Party:"));
            const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
            // The wildcard comes before the sorted names here, while the status quo dialog does
            // not offer it at all.
            QCOMPARE(Items(choosers[0]), QStringList({"*", "Christian Democrats", "Greens", "Liberal"}));
            Choose(choosers[0], "*");
            Choose(choosers[1], "Li");
            Snap(dialog, "select-cabinet-for-exclusion");
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskExcludedCabinet(nullptr, *legislature->get(), chosen));
        // "*" comes back as the wildcardParty pointer and not as a party of the legislature.
        QCOMPARE(chosen.PartyFor(legislature->get()->portfolios.at("Finance")), wildcardParty);
        QCOMPARE(chosen.PartyFor(legislature->get()->portfolios.at("Interior")),
                 legislature->get()->parties.at("Liberal"));
    }

    // The filter takes digits, "," and "." (and "-" where the range is
    // negative) up to four characters; OK refuses a comma instead of cutting it.
    void offLatticeRefusesACommaAndTakesAMinusWhereTheRangeAllows()
    {
        nPoint point;
        WhenDialogShows([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString());
            QVERIFY(HasLabel(dialog, "Enter a position value for each dimension."));
            QVERIFY(HasLabel(dialog, "Position:") && HasLabel(dialog, "Dimension:"));
            QCOMPARE(Texts(InReadingOrder(dialog->findChildren<QLabel*>("dimensionLabel"))),
                     QStringList({"Economy", "Security"}));
            const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
            QCOMPARE(fields.size(), 2);
            // The range starts at 0 here, so the minus is dropped as it is typed and "0,6"
            // remains; the comma does get in.
            QTest::keyClicks(fields[0], "-0,6");
            QCOMPARE(fields[0]->text(), QString("0,6"));
            // The "x" is filtered out, and "0.25" then already has four characters, so the 9 is
            // dropped as well.
            QTest::keyClicks(fields[1], "0.25x9");
            QCOMPARE(fields[1]->text(), QString("0.25"));
            Click(OkOf(dialog));
            QVERIFY(dialog->isVisible());
            QCOMPARE(QString::fromStdString(services->LogText()),
                     QString("box [Error] \"0,6\" is not a number, Dimension \"Economy\".\n"));
            // Selecting all makes the new text replace the old one; typed after "0,6", only one
            // more character would fit.
            fields[0]->selectAll();
            QTest::keyClicks(fields[0], "0.6");
            Snap(dialog, "off-lattice-point");
            // Return in a field must accept the dialog as OK does, so no click follows.
            QTest::keyClick(fields[0], Qt::Key_Return);
        });
        QVERIFY(ui::AskOffLatticePoint(nullptr, *legislature->get(), point));
        // Economy and Security only: Culture belongs to no portfolio and gets no field.
        QCOMPARE(point.size(), std::size_t(2));
        QCOMPARE(point.at(legislature->get()->dimensions.at("Economy"))->position, 0.6);
        QCOMPARE(point.at(legislature->get()->dimensions.at("Security"))->position, 0.25);
        QCOMPARE(point.at(legislature->get()->dimensions.at("Security"))->salience, 1.0);
    }

    void offLatticeOnARangeFromMinusOne()
    {
        // Only the lower end is changed; with the upper end at 1 the valid range is the "-1 to 1"
        // of the error text.
        legislature->get()->rangeMin = -1;
        nPoint point;
        WhenDialogShows([&](QDialog* dialog) {
            const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
            QTest::keyClicks(fields[0], "-0.5");
            QCOMPARE(fields[0]->text(), QString("-0.5"));
            // Two characters pass the filter because the range is negative, but the value lies
            // below -1, so it is OK that refuses it and not the typing.
            QTest::keyClicks(fields[1], "-2");
            Click(OkOf(dialog));
            QCOMPARE(QString::fromStdString(services->LogText()),
                     QString("box [Error] Value -2 out of range, Dimension \"Security\".\nValid range is -1 to 1.\n"));
            QVERIFY(dialog->isVisible());
            fields[1]->clear();
            Click(OkOf(dialog));
            // The log already holds the box of the first refusal, so only its last line is looked
            // at.
            QCOMPARE(services->log.back(), std::string("box [Error] Need a value for Dimension \"Security\""));
            QTest::keyClicks(fields[1], "1");
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskOffLatticePoint(nullptr, *legislature->get(), point));
        // The point holds positions scaled to 0 to 1 and not the value typed: (-0.5 + 1) / 2 =
        // 0.25, and in the same way 1 becomes 1.0.
        QCOMPARE(point.at(legislature->get()->dimensions.at("Economy"))->position, 0.25);
        QCOMPARE(point.at(legislature->get()->dimensions.at("Security"))->position, 1.0);

        nPoint untouched;
        WhenDialogShows([&](QDialog* dialog) {
            // Gives one field a valid value before Cancel, so there is input that could have
            // leaked into the result.
            QTest::keyClicks(InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"))[0], "0.5");
            Click(CancelOf(dialog));
        });
        QVERIFY(!ui::AskOffLatticePoint(nullptr, *legislature->get(), untouched));
        QVERIFY(untouched.empty());
    }

    // Moves by double click and by the buttons; OK refuses an empty set.
    void partySetMovesPartiesAndRefusesAnEmptySet()
    {
        partySet chosen;
        WhenDialogShows([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Select a Party Set for Exclusion"));
            QVERIFY(HasLabel(dialog, "Select a set of Parties to be excluded"));
            QVERIFY(HasLabel(dialog, "Not in this exclusion set:") && HasLabel(dialog, "In this exclusion set:"));
            auto* notInSet = dialog->findChild<QListWidget*>("notInSetList");
            auto* inSet = dialog->findChild<QListWidget*>("inSetList");
            QCOMPARE(Items(notInSet), QStringList({"Christian Democrats", "Greens", "Liberal"}));
            QCOMPARE(inSet->count(), 0);
            // The keyboard starts in the left list and goes through the moves to the right list.
            QCOMPARE(dialog->focusWidget(), notInSet);
            QWidget* add = dialog->findChild<QPushButton*>("addButton");
            QWidget* remove = dialog->findChild<QPushButton*>("removeButton");
            // The cast gives the list of the loop one element type, since inSet is a QListWidget
            // pointer and the other two are QWidget pointers.
            for (QWidget* next : {add, remove, static_cast<QWidget*>(inSet)}) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                QCOMPARE(dialog->focusWidget(), next);
            }
            Click(OkOf(dialog));
            QVERIFY(dialog->isVisible());
            QCOMPARE(QString::fromStdString(services->LogText()),
                     QString("box [Error] Choose at least one party before exiting\n"));

            DoubleClickItem(notInSet, "Greens");
            QCOMPARE(Items(inSet), QStringList({"Greens"}));
            ClickItem(notInSet, "Liberal");
            Click(dialog->findChild<QPushButton*>("addButton"));
            QCOMPARE(Items(notInSet), QStringList({"Christian Democrats"}));
            QCOMPARE(Items(inSet), QStringList({"Greens", "Liberal"}));
            Snap(dialog, "select-party-set");
            ClickItem(inSet, "Greens");
            Click(dialog->findChild<QPushButton*>("removeButton"));
            // Greens returns to its place by name and is selected in neither list, which the next
            // click on Add relies on.
            QCOMPARE(Items(notInSet), QStringList({"Christian Democrats", "Greens"}));
            // Nothing selected: the buttons do nothing.
            Click(dialog->findChild<QPushButton*>("addButton"));
            // Still Liberal alone: Add without a selection must not move the first entry or the
            // one moved last.
            QCOMPARE(Items(inSet), QStringList({"Liberal"}));
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskPartySet(nullptr, *legislature->get(), chosen));
        QCOMPARE(QString::fromStdString(PartySetText(chosen)), QString("Liberal"));

        partySet untouched;
        WhenDialogShows([&](QDialog* dialog) {
            // The set is not empty when Escape is pressed, so untouched stays empty because of the
            // cancelling and not for want of a choice.
            DoubleClickItem(dialog->findChild<QListWidget*>("notInSetList"), "Greens");
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QVERIFY(!ui::AskPartySet(nullptr, *legislature->get(), untouched));
        QVERIFY(untouched.empty());
    }

    // A name that is not UTF-8 is shown decoded but chosen by its own bytes.
    void namesAreChosenByTheirBytes()
    {
        // The name is one Latin-1 byte, 0xC9, and then plain letters. The literal is split because
        // a hex escape takes all the hex digits that follow: unsplit, the "c" of "cologistes"
        // would become part of it.
        Party* ecologists = legislature->AddPartyWithLoci("\xc9"
                                                          "cologistes",
                                                          10, {}, {});
        partySet chosen;
        WhenDialogShows([&](QDialog* dialog) {
            auto* notInSet = dialog->findChild<QListWidget*>("notInSetList");
            // Decoded, the byte 0xC9 is the letter whose UTF-8 form is C3 89. It stands last in
            // the list, after the names that begin with plain letters.
            QCOMPARE(Items(notInSet).back(), QString::fromUtf8("\xc3\x89"
                                                               "cologistes"));
            ClickItem(notInSet, QString::fromUtf8("\xc3\x89"
                                                  "cologistes"));
            Click(dialog->findChild<QPushButton*>("addButton"));
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskPartySet(nullptr, *legislature->get(), chosen));
        QCOMPARE(chosen.size(), std::size_t(1));
        // Compares pointers: the choice must lead back to this very party, though the text shown
        // has other bytes than its name.
        QCOMPARE(*chosen.begin(), ecologists);
    }

    // X is needed; X and Y may be one dimension; the mode follows the radio buttons.
    void graphTakesOneDimensionForXAndY()
    {
        Dimension* x = nullptr;
        Dimension* y = nullptr;
        // Passed in as true, which is what checks the Positions button when the dialog opens; on
        // OK it carries the chosen mode back.
        bool positions = true;
        WhenDialogShows([&](QDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QString("Setup Graphic View"));
            QCOMPARE(dialog->findChild<QLabel*>("legislatureLabel")->text(), QString("Three"));
            QVERIFY(HasLabel(dialog, "Y-Dimension") && HasLabel(dialog, "vs") && HasLabel(dialog, "X-Dimension"));
            auto* xList = dialog->findChild<QListWidget*>("xList");
            auto* yList = dialog->findChild<QListWidget*>("yList");
            QCOMPARE(Items(xList), QStringList({"Culture", "Economy", "Security"}));
            QCOMPARE(Items(yList), Items(xList));
            auto* positionsButton = dialog->findChild<QRadioButton*>("positionsButton");
            auto* saliencesButton = dialog->findChild<QRadioButton*>("saliencesButton");
            QCOMPARE(positionsButton->text(), QString("Positions"));
            QCOMPARE(saliencesButton->text(), QString("Saliences"));
            QVERIFY(positionsButton->isChecked() && !saliencesButton->isChecked());
            // Y alone is chosen first, to show that the missing X is what OK refuses.
            ClickItem(yList, "Economy");
            Click(OkOf(dialog));
            QVERIFY(dialog->isVisible());
            QCOMPARE(QString::fromStdString(services->LogText()), QString("box [Error] Must select X dimension.\n"));
            ClickItem(xList, "Economy");
            Click(saliencesButton);
            // The two radio buttons exclude each other, so checking Saliences must clear
            // Positions.
            QVERIFY(!positionsButton->isChecked());
            Snap(dialog, "setup-graphic-view");
            Click(OkOf(dialog));
        });
        QVERIFY(ui::AskGraphDimensions(nullptr, *legislature->get(), x, y, positions));
        QCOMPARE(x, legislature->get()->dimensions.at("Economy"));
        // Both results are the same pointer, since one dimension may serve for both axes.
        QCOMPARE(y, x);
        QVERIFY(!positions);

        Dimension* keptX = nullptr;
        Dimension* keptY = nullptr;
        // With false passed in, neither radio button is checked at the start, as the two checks
        // below expect; true, as above, checks Positions.
        bool keptPositions = false;
        WhenDialogShows([&](QDialog* dialog) {
            QVERIFY(!dialog->findChild<QRadioButton*>("positionsButton")->isChecked());
            QVERIFY(!dialog->findChild<QRadioButton*>("saliencesButton")->isChecked());
            // X is chosen before Cancel, so keptX staying null shows that a cancelled dialog
            // writes nothing back.
            ClickItem(dialog->findChild<QListWidget*>("xList"), "Security");
            Click(CancelOf(dialog));
        });
        QVERIFY(!ui::AskGraphDimensions(nullptr, *legislature->get(), keptX, keptY, keptPositions));
        QVERIFY(!keptX && !keptY && !keptPositions);
    }

    // Thirty rows do not fit: they scroll, and Tab goes from the first row down
    // to the last, which is scrolled into sight.
    void rowsThatDoNotFitScroll()
    {
        LegislatureBuilder many("Many", 100);
        for (int i = 0; i < 30; ++i) {
            // Numbers from 100 to 129 all have three digits, so the order by name is the order of
            // creation. Each portfolio has a dimension of its own, which gives both dialogs thirty
            // rows.
            const std::string name = "Dimension " + std::to_string(100 + i);
            many.AddDimension(name);
            many.AddPortfolio("Portfolio " + std::to_string(100 + i), {name});
        }
        many.AddPartyWithLoci("Solo", 100, {}, {});
        // Takes the rows as a generic parameter because the two dialogs have lists of different
        // widget types, choosers and fields.
        const auto checkScrolls = [](QDialog* dialog, const auto& rows) {
            auto* area = dialog->findChild<QScrollArea*>("rows");
            QVERIFY(area);
            // The dialog must stay low enough for a small screen and leave the remaining rows to
            // the scroll bar.
            QVERIFY(dialog->height() < 600);
            QVERIFY(area->verticalScrollBar()->maximum() > 0);
            QCOMPARE(dialog->focusWidget(), rows.front());
            // Starts at 1 because the first row has the focus already; each Tab must then land on
            // exactly the next row.
            for (qsizetype i = 1; i < rows.size(); ++i) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
                QCOMPARE(dialog->focusWidget(), rows[i]);
            }
            QWidget* last = rows.back();
            // Measured against the viewport after the last Tab: a top below 0 or a bottom beyond
            // its height would mean that the focused row is partly out of sight.
            const QPoint top = last->mapTo(area->viewport(), QPoint(0, 0));
            QVERIFY(top.y() >= 0 && top.y() + last->height() <= area->viewport()->height());
        };
        Cabinet cabinet;
        WhenDialogShows([&](QDialog* dialog) {
            const QList<QComboBox*> choosers = InReadingOrder(dialog->findChildren<QComboBox*>("partyChooser"));
            QCOMPARE(choosers.size(), 30);
            checkScrolls(dialog, choosers);
            Click(CancelOf(dialog));
        });
        QVERIFY(!ui::AskStatusQuoCabinet(nullptr, *many.get(), cabinet));
        nPoint point;
        WhenDialogShows([&](QDialog* dialog) {
            const QList<QLineEdit*> fields = InReadingOrder(dialog->findChildren<QLineEdit*>("positionField"));
            QCOMPARE(fields.size(), 30);
            checkScrolls(dialog, fields);
            Click(CancelOf(dialog));
        });
        QVERIFY(!ui::AskOffLatticePoint(nullptr, *many.get(), point));
    }

  private:
    // init fills these three in this order and cleanup empties them in reverse, so a test can
    // count on all of them being set.
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<FormServices> services;
    std::unique_ptr<LegislatureBuilder> legislature;
};

// Supplies a main that creates a plain QApplication and runs the tests above, so the program's own
// application object is not needed here.
QTEST_MAIN(InvestigateFormsTest)
#include "InvestigateFormsTest.moc"
