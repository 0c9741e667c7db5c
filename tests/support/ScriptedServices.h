// A scripted stand-in for the services: answers from a script, logs every call.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Services.h"

// Installs itself for its lifetime. Every call appends one line to log, in order;
// views and other doubles may append their own lines through Record, so one log
// shows boxes and notifications interleaved as they happened.
//   box [Caption] text                  a one-button box
//   ask [Caption] text -> OK|Cancel     an OK/Cancel box
//   prompt [Caption] prompt "shown" (max N) -> "typed"|Cancel
//   pick [Caption] a|b|c -> index|Cancel
//   start arg0 | arg1 ...
//   dialog Kind describe -> OK|Cancel   a modal dialog (describe as it was on return)
//   open Kind describe                  a modeless dialog opens
//   update Kind describe [-> Cancel]    each Update of it
//   close Kind                          it closes
//   busy on | busy off                  only with logBusy
//   tick                                only with logTicks
class ScriptedServices : public Services {
  public:
    struct PromptAnswer {
        int result = AnswerOk;
        std::string text;
        bool keepShown = false; // answer OK with the shown text unchanged
    };

    ScriptedServices();
    ~ScriptedServices() override;

    int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) override;
    int PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength) override;
    int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) override;
    bool StartProgram(const std::vector<std::string>& arguments) override;
    int RunDialog(DialogRequest& request) override;
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest& request) override;
    void BusyChanged(bool busy) override;
    void Tick() override;

    void Record(const std::string& line) { log.push_back(line); }

    // Script helpers: answers are taken in order; with none left a box answers OK,
    // a prompt keeps the shown text and a pick list is cancelled.
    void AnswerBox(int answer) { boxAnswers.push_back(answer); }
    void Type(const std::string& text) { promptAnswers.push_back({AnswerOk, text, false}); }
    void AcceptPrompt() { promptAnswers.push_back({AnswerOk, {}, true}); }
    void CancelPrompt() { promptAnswers.push_back({AnswerCancel, {}, false}); }
    void Pick(int index) { pickAnswers.push_back(index); }
    // The next modal dialog is answered by handler, which may change the request
    // as the user would and returns AnswerOk or AnswerCancel. With none queued a
    // dialog is cancelled.
    void AnswerDialog(std::function<int(DialogRequest&)> handler) { dialogAnswers.push_back(std::move(handler)); }
    // The k-th Update (counting from 1, over all modeless dialogs) answers Cancel.
    void CancelAtUpdate(int k) { cancelAtUpdate = k; }
    // Each Update from the first at which this holds answers Cancel, as a click
    // given at some moment is seen at the next update.
    std::function<bool()> cancelWhen;

    // The log's lines joined with line feeds, each ending in one.
    std::string LogText() const;
    // The lines of the log that begin with prefix.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const;

    std::vector<std::string> log;
    std::deque<int> boxAnswers;
    std::deque<PromptAnswer> promptAnswers;
    std::deque<int> pickAnswers; // a negative index cancels
    std::vector<std::vector<std::string>> started;
    bool startSucceeds = true;
    std::deque<std::function<int(DialogRequest&)>> dialogAnswers;
    int cancelAtUpdate = 0;
    int updates = 0;
    // Called after each Update is logged, with its number (from 1), as events let through then would act.
    std::function<void(int update)> onUpdate;
    // Busy and tick calls: counted always, logged only when asked, so exact logs stay as they are.
    bool logBusy = false;
    bool logTicks = false;
    int busyOn = 0;
    int busyOff = 0;
    bool busy = false;
    int ticks = 0;
    std::function<void(int tick)> onTick;

  private:
    Services* previous;
};
