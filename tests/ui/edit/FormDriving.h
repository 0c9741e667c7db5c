// Driving the edit forms as a user would: fields typed over, buttons clicked, modal dialogs answered, forms run through
// the services.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/DialogRegistry.h"
#include "support/ScriptedServices.h"
#include "ui/TextCodec.h"
#include "ui/edit/EditForms.h"

// The named control of a form; fails the test when it is missing.
template <class Widget> Widget* Control(const QWidget* form, const char* name)
{
    auto* widget = form->findChild<Widget*>(name);
    EXPECT_TRUE(widget) << "no control " << name;
    return widget;
}

// Shows the form as the active window, so that keys and focus reach it.
inline void Open(QWidget& form)
{
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Lets the events and the deferred rules that a key or click started run.
inline void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// Clicks into the field, selects its text, deletes it and types.
inline void TypeOver(QLineEdit* field, const QString& text)
{
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    Settle();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

inline void Click(QAbstractButton* button)
{
    ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    Settle();
}

// Runs action on the modal dialog of that object name once it is up (and
// active, so keys reach it).
inline void WhenModalShows(const QString& name, std::function<void(QWidget*)> action, int triesLeft = 500)
{
    QTimer::singleShot(10, [name, action, triesLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && QApplication::activeWindow() != modal)
            modal->activateWindow();
        if (!modal || modal->objectName() != name || QApplication::activeWindow() != modal) {
            if (triesLeft > 0)
                return WhenModalShows(name, action, triesLeft - 1);
            ADD_FAILURE() << "no modal dialog " << name.toStdString() << " came up";
            return;
        }
        action(modal);
    });
}

// The scripted services, except that the edit forms are run for their requests:
// boxes and every other dialog still go to the script, and each form run is
// logged as "form Kind describe -> OK|Cancel".
class FormServices : public Services {
  public:
    explicit FormServices(ScriptedServices& script_) : script(script_), previous(InstalledServices())
    {
        ui::RegisterEditForms(forms);
        InstallServices(this);
    }
    ~FormServices() override { InstallServices(previous); }

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override
    {
        return script.MessageBox(text, caption, buttons);
    }
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override
    {
        return script.PromptText(caption, prompt, text, maxLength);
    }
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override
    {
        return script.PickList(caption, items, chosen);
    }
    bool StartProgram(const std::vector<std::string>& arguments) override { return script.StartProgram(arguments); }
    int RunDialog(DialogRequest& request) override
    {
        const auto* form = forms.FindModal(request);
        if (!form)
            return script.RunDialog(request);
        const int answer = (*form)(request);
        const std::string described = request.Describe();
        script.Record(std::string("form ") + request.Kind() + (described.empty() ? "" : " " + described) + " -> " +
                      (answer == AnswerOk ? "OK" : "Cancel"));
        return answer;
    }
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override
    {
        return script.OpenModeless(request);
    }

  private:
    ScriptedServices& script;
    Services* previous;
    DialogRegistry forms;
};
