// The input dialogs and investigation forms driven as a user would, and their logging services.
#include "ui/support/DialogDriving.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "model/Legislature.h"
#include "support/CleanProcessState.h"
#include "support/TestPreferences.h"
#include "ui/app/DialogForms.h"
#include "ui/investigate/InvestigationForms.h"

namespace {

// Shows the application's registered forms to the tests and logs what happens to them.
// LoggingFormServices looks up a form for each request and falls back to its scripted base when
// there is none; a modeless form is wrapped so that its opening, updates and closing are logged
// and counted. The fixture and the progress helper supply a legislature of three parties, and the
// remaining functions find widgets and send them input. An action for a modal dialog has to be
// arranged with WhenDialogShows before the dialog opens, since opening it blocks the caller.
class CountedForm : public ModelessDialog {
  public:
    // Takes over the form but merely refers to the services and the request, so both must outlive
    // this object.
    CountedForm(LoggingFormServices& services_, DialogRequest& request_, std::unique_ptr<ModelessDialog> form_)
        : services(services_), request(request_), form(std::move(form_))
    {
        services.Record(std::string("open ") + request.Kind());
    }
    ~CountedForm() override
    {
        // Destroyed by hand, since members otherwise go after this body: the form is gone by the
        // time "close" is logged.
        form.reset();
        services.Record(std::string("close ") + request.Kind());
    }

    bool Update() override
    {
        // The counter belongs to the services, so the numbering carries on from one modeless form
        // to the next.
        const int update = ++services.updates;
        // Runs before the form's own update, so input sent by the hook is already waiting when the
        // form updates.
        if (services.beforeUpdate)
            services.beforeUpdate(update);
        const bool goOn = form->Update();
        services.Record(std::string("update ") + request.Kind() + " " + request.Describe() +
                        (goOn ? "" : " -> Cancel"));
        return goOn;
    }

  private:
    LoggingFormServices& services;
    DialogRequest& request;
    std::unique_ptr<ModelessDialog> form;
};

} // namespace

LoggingFormServices::LoggingFormServices()
{
    ui::RegisterDialogForms(forms);
}

int LoggingFormServices::RunDialog(DialogRequest& request)
{
    const auto* form = forms.FindModal(request);
    if (!form || !showModalForms)
        return ScriptedServices::RunDialog(request);
    // Taken before the form runs, so the log shows what the dialog opened with and not what it
    // wrote back.
    shown = request.Describe();
    const int answer = (*form)(request);
    Record(std::string("dialog ") + request.Kind() + " " + shown + " -> " + (answer == AnswerOk ? "OK" : "Cancel"));
    return answer;
}

std::unique_ptr<ModelessDialog> LoggingFormServices::OpenModeless(DialogRequest& request)
{
    const auto* form = forms.FindModeless(request);
    if (!form)
        return ScriptedServices::OpenModeless(request);
    return std::make_unique<CountedForm>(*this, request, (*form)(request));
}

void ThreePartiesFormsTest::SetUp()
{
    ResetProcessState();
    folder = std::make_unique<TempFolder>();
    services = std::make_unique<LoggingFormServices>();
    legislature = std::make_unique<LegislatureBuilder>("Three", 100);
    BuildThreeParties(*legislature);
    SetPreference("Program", "DataFilePath", folder->Path());
    SetPreference("Program", "ResultsEditorString", "xdg-open");
    SetQuietInvestigations();
}

void ThreePartiesFormsTest::TearDown()
{
    // Torn down in the reverse order of SetUp, so the legislature goes while the services and the
    // folder still exist.
    legislature.reset();
    services.reset();
    folder.reset();
    ResetProcessState();
}

ThreePartiesProgress::ThreePartiesProgress(Legislature& legislature_, bool statusQuo, bool pretender)
    : legislature(legislature_), showsARow(statusQuo || pretender), request(&interrupted, &section)
{
    // The settings must be in place before the form is opened at the end, because the request
    // reads them through the section's address.
    section.SetBool("DisplayProgress", true);
    section.SetBool("DisplayStatusQuo", statusQuo);
    section.SetBool("DisplayPretender", pretender);
    form = ui::OpenProgressForm(request);
}

bool ThreePartiesProgress::Update()
{
    if (showsARow) {
        // The columns must exist before they are indexed below. They are built anew at each
        // update, and not at all when neither row is shown.
        request.BuildColumns({{legislature.portfolios.at("Interior"), legislature.parties.at("Liberal")},
                              {legislature.portfolios.at("Finance"), legislature.parties.at("Greens")}});
        request.columns[0].statusQuo = "L";
        request.columns[1].statusQuo = "CD";
        request.columns[0].pretender = "GRN";
        request.columns[1].pretender = "L";
    }
    return form->Update();
}

void WhenDialogShows(std::function<void(QDialog*)> action)
{
    // Fires once events are processed, normally inside the dialog's own loop. With no modal dialog
    // up yet, it arms itself again.
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return WhenDialogShows(action);
        // A failed ASSERT returns from the enclosing function. Inside this inner lambda it skips
        // just the action, and the dialog is still closed below, so the test cannot hang.
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            action(dialog);
        }();
        // Reads the dialog after the action, which therefore must not delete it.
        if (dialog->isVisible())
            dialog->reject();
    });
}

void MouseAt(QWidget* widget, QPoint at, bool twice)
{
    // Null until the widget's window has been created, so it must have been shown. Sending the
    // event to the window lets Qt find the receiver, as with a real mouse.
    QWindow* window = widget->window()->windowHandle();
    ASSERT_TRUE(window);
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    if (twice)
        QTest::mouseDClick(window, Qt::LeftButton, {}, inWindow);
    else
        QTest::mouseClick(window, Qt::LeftButton, {}, inWindow);
}

void Click(QWidget* widget)
{
    ClickThroughWindow(widget);
}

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

bool HasLabel(QWidget* form, const QString& text)
{
    for (const QLabel* label : form->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}

QListWidgetItem* ItemNamed(QListWidget* list, const QString& name)
{
    // With duplicate names the first match counts.
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.front();
}

void ClickItem(QListWidget* list, const QString& name)
{
    QListWidgetItem* item = ItemNamed(list, name);
    ASSERT_TRUE(item) << qPrintable(name);
    // The item's rectangle is in viewport coordinates, hence the viewport as target. An item
    // scrolled out of view would be missed.
    MouseAt(list->viewport(), list->visualItemRect(item).center(), false);
}

void DoubleClickItem(QListWidget* list, const QString& name)
{
    QListWidgetItem* item = ItemNamed(list, name);
    ASSERT_TRUE(item) << qPrintable(name);
    MouseAt(list->viewport(), list->visualItemRect(item).center(), true);
}

void Choose(QComboBox* chooser, const QString& typed)
{
    chooser->setFocus();
    QTest::keyClicks(chooser, typed);
}

void BuildThreeParties(LegislatureBuilder& legislature)
{
    legislature.AddDimension("Economy");
    legislature.AddDimension("Security");
    legislature.AddDimension("Culture");
    legislature.AddPortfolio("Interior", {"Security"});
    legislature.AddPortfolio("Finance", {"Economy"});
    legislature.AddPortfolio("Agriculture", {});
    // The seats 45, 35 and 20 fill the 100 of the fixture: no party has a majority alone, but any
    // two do, the smallest pair with 55.
    legislature.AddPartyWithLoci("Liberal", 45, {0.2, 0.3}, {1, 1})->abbreviation = "L";
    legislature.AddPartyWithLoci("Christian Democrats", 35, {0.6, 0.9}, {1, 1})->abbreviation = "CD";
    legislature.AddPartyWithLoci("Greens", 20, {0.9, 0.4}, {1, 1})->abbreviation = "GRN";
}
