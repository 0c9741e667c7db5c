// The worksheet tests' application fixture.
#include "ui/worksheet/WorksheetUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <filesystem>

#include "document/DorvakDoc.h"
#include "ui/app/DialogForms.h"
#include "ui/app/DorvakApp.h"
#include "ui/docs/DocManager.h"
#include "ui/frame/MainFrame.h"
#include "ui/worksheet/WorkSheet.h"
#include "ui/worksheet/rules/WorksheetFixtures.h"

// Runs the application over a home folder prepared for one test, opens copies of fixture files in
// it, and slips a counting layer over its dialog services. The layer passes ticks and busy changes
// on to the application's own services, so the application has to exist while a run goes on.
// Progress forms opened through the layer are wrapped, and each update is counted back into it.
WorksheetApp::WorksheetApp(const std::string& iniText, const std::string& resultsFolder) : results(home / resultsFolder)
{
    std::filesystem::create_directories(home / "config/dorvak");
    std::filesystem::create_directories(Results());
    // iniText follows the [Program] section, so a key ahead of its first section header would land
    // in [Program].
    WriteBytes(home.IniFile(), "[Program]\r\nDataFilePath=" + Results() + "\r\n" + iniText);
    fixture = std::make_unique<AppFixture>(home);
}

WorksheetApp::~WorksheetApp()
{
    // Ends the application before any member is destroyed, so the home outlives it.
    fixture.reset();
}

ui::MainFrame& WorksheetApp::Frame() const
{
    return fixture->Frame();
}

ui::WorkSheet* WorksheetApp::Open(const std::string& name)
{
    const std::string path = home / name;
    std::error_code error;
    // Working on a copy keeps a test's saves out of the shared fixture, and overwriting lets one
    // name be opened again.
    std::filesystem::copy_file(WorksheetFixture(name), path, std::filesystem::copy_options::overwrite_existing, error);
    DorvakDoc* document = TheApp().DocumentManager()->OpenPath(path);
    if (!document)
        return nullptr;
    UseCoreAbbreviations(*document);
    return Active();
}

ui::WorkSheet* WorksheetApp::Active() const
{
    ui::ChildView* view = Frame().ActiveView();
    // Null both when no view is active and when the active one is not a worksheet.
    return view ? dynamic_cast<ui::WorkSheet*>(view) : nullptr;
}

namespace {

// A progress form whose updates are counted; at the k-th its Cancel is
// clicked just before it lets events through, as a waiting click would be.
class CountedProgress final : public ModelessDialog {
  public:
    CountedProgress(RunServices& services_, std::unique_ptr<ModelessDialog> inner_)
        : services(services_), inner(std::move(inner_))
    {
        // Finds the form among the visible windows, so the inner dialog must already be open; with
        // none found, updates are still counted but nothing is cancelled.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (w->objectName() == "investigationProgress" || w->objectName() == "progressForm"))
                form = w;
    }

    bool Update() override
    {
        // Counted before comparing: with cancelAtUpdate 3 the third call matches, and no later one
        // does.
        if (++services.updates == services.cancelAtUpdate && form)
            for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
                if (button->text() == "Cancel")
                    QTimer::singleShot(0, button, [button] { button->click(); });
        return inner->Update();
    }

  private:
    RunServices& services;
    std::unique_ptr<ModelessDialog> inner;
    QPointer<QWidget> form;
};

} // namespace

RunServices::RunServices() : previous(InstalledServices())
{
    ui::RegisterDialogForms(Forms());
    InstallServices(this);
}

RunServices::~RunServices()
{
    // Puts back what was installed before, so nested instances must end in reverse order.
    InstallServices(previous);
}

void RunServices::BusyChanged(bool busy)
{
    ++(busy ? busyOn : busyOff);
    TheApp().WidgetServices().BusyChanged(busy);
}

void RunServices::Tick()
{
    ++ticks;
    // Before the application's tick, which lets what it did (posted events, a
    // repaint asked for) through.
    if (onTick)
        onTick(ticks);
    TheApp().WidgetServices().Tick();
}

std::unique_ptr<ModelessDialog> RunServices::OpenModeless(DialogRequest& request)
{
    return std::make_unique<CountedProgress>(*this, QtServices::OpenModeless(request));
}

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    // Tested before the deadline, so a condition already met succeeds even with 0 ms.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QApplication::processEvents();
        QThread::msleep(2);
    }
    return true;
}
