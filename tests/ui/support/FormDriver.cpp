// The form driver and the services of the simulation forms' tests and pictures.
#include "ui/support/FormDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include "ui/app/DialogForms.h"

namespace {

// Long enough for any step of these tests, short against the suite's time-out.
constexpr int kLongestStepMs = 30000;

// Serves both the list of windows met and the fault texts. A message box adds its text because
// boxes often share a caption, so a box titled "Save" saying "Replace it?" gives "[Save] Replace
// it?".
QString Description(QWidget* w)
{
    if (auto* box = qobject_cast<QMessageBox*>(w))
        return "[" + box->windowTitle() + "] " + box->text();
    return w->windowTitle();
}

// Rejecting ends a dialog's own loop with the cancelled result, so the code that opened it goes on
// as after a user's Cancel.
void Dismiss(QWidget* w)
{
    if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->reject();
    else
        w->close();
}

} // namespace

FormDriver::FormDriver()
{
    // The timer runs on whichever event loop is turning, so polling goes on inside the nested loop
    // of a modal dialog while the code under test is blocked there.
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
    timer.start();
}

FormDriver::~FormDriver()
{
    timer.stop();
}

void FormDriver::Then(const QString& caption, Act act)
{
    steps.push_back({caption, std::move(act)});
}

QStringList FormDriver::Faults() const
{
    // Steps still queued count as faults at the moment of the call, so ask once the code under
    // test has returned.
    QStringList all = faults;
    for (const Step& step : steps)
        all << "never came up: " + step.caption;
    return all;
}

void FormDriver::Poll()
{
    // A progress window counts as no window at all, so it uses up no step, is not listed in met
    // and cannot be dismissed for staying open.
    QWidget* w = QApplication::activeModalWidget();
    if (w && (w->objectName() == "progressForm" || w->objectName() == "investigationProgress"))
        w = nullptr;
    // The window already seen at an earlier poll gets no second step. It is dismissed after the
    // time limit unless its action is still running, since an action may itself wait on further
    // windows.
    if (w && w == front) {
        if (!acting.contains(w) && frontSince.elapsed() > kLongestStepMs) {
            faults << "left open: " + Description(w);
            Dismiss(w);
        }
        return;
    }
    front = w;
    frontSince.restart();
    acting.removeAll(nullptr);
    // A window whose action has ended is not in acting. If another window covers it and then
    // closes, it counts as met again and needs a step of its own.
    if (!w || acting.contains(w))
        return;
    met << Description(w);
    // Steps are matched strictly in order and a stranger uses up none: with "Options" next, a
    // window "Warning" is noted and dismissed, and "Options" is still awaited.
    if (steps.empty() || steps.front().caption != w->windowTitle()) {
        faults << "unexpected: " + Description(w);
        QTimer::singleShot(0, w, [w] { Dismiss(w); });
        return;
    }
    // The action is moved out first because pop_front destroys the step that holds it.
    Act act = std::move(steps.front().act);
    steps.pop_front();
    // Not from inside this timer: an action that opens a window of its own
    // waits in that window's loop, where the driver must go on polling.
    QTimer::singleShot(0, w, [this, w, act] {
        acting << w;
        // The action may close and destroy the window. The pointer then turns null, and the
        // removals below clear the dead entry instead of comparing a stale address.
        QPointer<QWidget> alive = w;
        if (act)
            act(w);
        acting.removeAll(alive);
        acting.removeAll(nullptr);
    });
}

QAbstractButton* Button(QWidget* w, const QString& text)
{
    // The text is compared with its mnemonic mark, so "&Close" is not found as "Close". With
    // duplicates the test fails and the last one is returned; with none the result is null, which
    // callers must check.
    QAbstractButton* found = nullptr;
    for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
        if (button->text() != text)
            continue;
        EXPECT_EQ(found, nullptr) << "two buttons " << text.toStdString();
        found = button;
    }
    EXPECT_NE(found, nullptr) << "no button " << text.toStdString() << " in " << w->windowTitle().toStdString();
    return found;
}

void Click(QWidget* w, const QString& text)
{
    if (QAbstractButton* button = Button(w, text))
        QTest::mouseClick(button, Qt::LeftButton);
}

void ClickThroughWindow(QWidget* target)
{
    ASSERT_NE(target, nullptr);
    QWidget* top = target->window();
    ASSERT_NE(top->windowHandle(), nullptr);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, target->mapTo(top, target->rect().center()));
}

void ClickBox(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    // The box may be laid out wider than its indicator and text, so its middle can be empty space
    // that does not toggle it. The style is asked where the indicator lies.
    QStyleOptionButton option;
    option.initFrom(box);
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

void Retype(QLineEdit* field, const QString& text)
{
    ASSERT_NE(field, nullptr);
    field->setFocus();
    // Key events, unlike setText, pass through the field's validator and length limit and emit
    // textEdited, so the form reacts as to real typing.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

void ClickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers)
{
    ASSERT_NE(list, nullptr);
    QListWidgetItem* item = list->item(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    // The row's rectangle is in viewport coordinates and may lie outside the visible part, so the
    // list scrolls before the click position is taken.
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(item).center());
}

QWidget* VisibleTopLevel(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName && widget->isVisible())
            return widget;
    return nullptr;
}

QWidget* ProgressWindow()
{
    // An investigation's progress window has another object name and is not found here, although
    // Poll passes over both.
    return VisibleTopLevel("progressForm");
}

FormServices::FormServices()
{
    ui::RegisterDialogForms(forms);
}

int FormServices::RunDialog(DialogRequest& request)
{
    const auto* form = forms.FindModal(request);
    EXPECT_NE(form, nullptr) << "no form for " << request.Kind();
    const int answer = form ? (*form)(request) : AnswerCancel;
    // Described after the form has closed, so the log shows the request as the form left it. An
    // empty description leaves just "dialog Kind -> OK".
    const std::string described = request.Describe();
    Record(std::string("dialog ") + request.Kind() + (described.empty() ? "" : " " + described) + " -> " +
           (answer == AnswerOk ? "OK" : "Cancel"));
    return answer;
}

std::unique_ptr<ModelessDialog> FormServices::OpenModeless(DialogRequest& request)
{
    const auto* form = forms.FindModeless(request);
    EXPECT_NE(form, nullptr) << "no form for " << request.Kind();
    return form ? (*form)(request) : nullptr;
}

namespace {

class CountedUpdates final : public ModelessDialog {
  public:
    // The inner form must already be open, because its window is looked up here among the visible
    // ones. If none is found, updates are still counted but no Cancel is clicked.
    CountedUpdates(QtRunServices& services_, std::unique_ptr<ModelessDialog> inner_)
        : services(services_), inner(std::move(inner_)), form(ProgressWindow())
    {
        services.gauges << "open " + Gauge();
    }

    bool Update() override
    {
        // The count lives in the services and goes up before the comparison, so 0 never cancels.
        // With cancelAtUpdate 3 and two updates in a first window, the first update of the second
        // window is cancelled.
        if (++services.updates == services.cancelAtUpdate && form) {
            if (QAbstractButton* cancel = Button(form, "Cancel"))
                QTimer::singleShot(0, cancel, [cancel] { ClickThroughWindow(cancel); });
        }
        const bool going = inner->Update();
        services.gauges << Gauge() + (going ? "" : " -> Cancel");
        return going;
    }

  private:
    QString Gauge() const
    {
        const auto* gauge = form ? form->findChild<QProgressBar*>() : nullptr;
        return gauge ? gauge->text() : "no gauge";
    }

    QtRunServices& services;
    std::unique_ptr<ModelessDialog> inner;
    QPointer<QWidget> form;
};

} // namespace

QtRunServices::QtRunServices()
{
    ui::RegisterDialogForms(Forms());
}

std::unique_ptr<ModelessDialog> QtRunServices::OpenModeless(DialogRequest& request)
{
    return std::make_unique<CountedUpdates>(*this, QtServices::OpenModeless(request));
}
