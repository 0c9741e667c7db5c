// The monkey: the real main window driven with random events drawn from a seed, and the checks after each batch.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ui/monkey/MonkeyServices.h"

class DorvakApp;
class QAction;
class Sandbox;

namespace ui {
class MainFrame;
}

// Numbers from a seed, the same on every machine and library (splitmix64).
class SeededSequence {
  public:
    explicit SeededSequence(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    // A number from 0 to n - 1; 0 when n is below 2.
    int Below(int n);

  private:
    std::uint64_t state;
};

struct MonkeyOptions {
    std::uint64_t seed = 1;
    // The run stops after this many events, or after this many seconds; 0 sets no limit.
    long events = 0;
    double seconds = 0;
    // Events between two checks.
    int batch = 50;
    // Without a sign of life for this long, the program is taken for hung.
    int hangSeconds = 120;
    std::string logPath;
    bool echo = false;
    // For the test of the checks themselves: after this many events one
    // watched data file is changed behind the program's back (0: never).
    long tamperAt = 0;
};

// Sends random key and mouse events and commands to whatever is in front:
// the main window, a modal dialog or box, a file dialog or a popup menu. It
// waits while a run holds the user's input back, and acts in a dialog only
// while the dialog waits for the user, so that the same seed gives the same
// events. After each batch it checks that the window still paints, that no
// watched data file changed without a Save, and that every open document
// reads back from its file as it was when last saved.
class Monkey final : public MonkeyHooks {
  public:
    Monkey(const MonkeyOptions& options, DorvakApp& app, Sandbox& sandbox);
    ~Monkey() override;
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Opens the data files and drives the window until the events or the
    // time are spent, then closes what is open and checks once more. 0 when
    // nothing was found, 1 when a check failed.
    int Run();

    void Note(const std::string& line) override;
    int Draw(int n) override { return sequence.Below(n); }
    void Beat() override { ++beats; }
    bool Ending() const override { return ending; }

  private:
    // The main window of the application, built again after it closed.
    void StartWindow();
    void Restart();
    void Arm();
    void Step();
    void TopLevelStep();
    void Act(QWidget* front);
    // Closes what is in front without drawing, once the run is over.
    void WindDown(QWidget* front);
    // Escape at the first attempts, then the dialog rejected, then ended by force.
    void Close(QWidget* front, int attempt);
    bool Spent() const;
    void Finish();

    void ActOnMain();
    void ActOnDialog(QWidget* dialog);
    void ActOnPopup(QWidget* popup);
    void AnswerBox(QWidget* box);
    void AnswerFileDialog(QWidget* dialog);

    void Command();
    void MainKey();
    void MainClick();
    void MainDrag();
    void MainTyping();
    void SwitchChild();

    QString DrawText();
    void Event(const QString& front, const QString& what);
    void Fault(const std::string& what);

    // Keeps the paths the program writes to inside the sandbox.
    void GuardPreferences();
    void RememberSavedDocuments();
    void Check();
    bool Paints(QWidget* widget);

    MonkeyOptions options;
    DorvakApp& app;
    Sandbox& sandbox;
    SeededSequence sequence;
    std::unique_ptr<MonkeyServices> services;

    std::ofstream log;
    std::mutex logLock;
    long events = 0;
    long nextCheck = 0;
    int checks = 0;
    int faults = 0;
    int restarts = 0;
    bool armed = false;
    bool ending = false;
    bool finished = false;
    int notReady = 0;
    std::chrono::steady_clock::time_point started;

    // The fronts of the actions under way, innermost last: a front among them
    // waits for its action, and no new one starts there.
    std::vector<QPointer<QWidget>> underWay;
    // The paths a Save may have written since the last check.
    std::set<std::string> saveTargets;
    // What each file read as when its document was last seen saved.
    std::map<std::string, std::string> lastSaved;
    // The files a Save wrote: they must read back without a message.
    std::set<std::string> savedFiles;
    bool tampered = false;
    // Since when the results folder has named no folder; -1 while it does.
    long folderMissingSince = -1;

    std::atomic<long> beats{0};
    // The count of events as the watchdog reads it.
    std::atomic<long> eventsSent{0};
    std::atomic<bool> watching{true};
    std::thread watchdog;
};
