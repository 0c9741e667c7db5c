// What the worksheet's widget tests share: the application on a fresh home, fixtures opened through the manager.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/SteppingClock.h"
#include "ui/QtServices.h"
#include "ui/support/UiHarness.h"

class DorvakDoc;

namespace ui {
class WorkSheet;
}

// The application's main window on a fresh home whose initialisation file
// holds these lines ("[Section]" and "Key=value" lines, CR LF), shown; the
// results folder (DataFilePath) is made under the home with the name given.
// Goes, unasked, with the fixture.
class WorksheetApp {
  public:
    explicit WorksheetApp(const std::string& iniText = {}, const std::string& resultsFolder = "results");
    WorksheetApp(const WorksheetApp&) = delete;
    WorksheetApp& operator=(const WorksheetApp&) = delete;
    ~WorksheetApp();

    ui::MainFrame& Frame() const;
    // The results folder.
    std::string Results() const { return results; }
    // A copy of tests/data/worksheet/name in the home, opened; its parties get
    // the core tests' abbreviations. Null when it did not open.
    ui::WorkSheet* Open(const std::string& name);
    // The active child's worksheet, or null.
    ui::WorkSheet* Active() const;

    FreshHome home;

  private:
    std::string results;
    std::unique_ptr<AppFixture> fixture;
};

// The application's own services, boxes, forms and all, installed while it
// lives, with what a test needs to see of a run: ticks counted (and acted on),
// progress updates counted with Cancel pressed at the k-th, and busy passed on
// to the application so that its frame refuses what a run refuses.
class RunServices : public QtServices {
  public:
    RunServices();
    ~RunServices() override;

    void BusyChanged(bool busy) override;
    void Tick() override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;

    int ticks = 0;
    int updates = 0;
    // Cancel is clicked as the k-th update lets events through (0: never).
    int cancelAtUpdate = 0;
    int busyOn = 0;
    int busyOff = 0;
    // Called at each tick with its number, from 1, before the application's
    // tick lets events through.
    std::function<void(int tick)> onTick;

  private:
    Services* previous;
};

// Lets events through until done() holds or ms milliseconds have passed;
// whether it held. (Qt Test's own waits report only to Qt Test.)
bool WaitUntil(const std::function<bool()>& done, int ms = 10000);
