// A view double that records the notifications it is sent into a scripted log.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "model/DocumentBase.h"

class ScriptedServices;

// Logs "notify <label> <code> <argument>" for every code it handles; an empty set
// of codes handles them all. The argument is "-" for none, "Type Name" for an
// object, and "(x, y, ...)" in dimension order for a point.
class RecordingView : public DocumentView {
  public:
    RecordingView(ScriptedServices& log, std::string label, std::set<int> codes = {}, bool answer = true);

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    bool OnlyWatches(int code) const override { return watchesOnly || watchedCodes.count(code) != 0; }

    // Called after logging, for tests that act on a notification.
    std::function<void(int code, const NotifyArg& arg)> onNotify;
    bool answer;
    // Declares the view one that only takes note of every code, or of these
    // (see DocumentView::OnlyWatches).
    bool watchesOnly = false;
    std::set<int> watchedCodes;

    static std::string Describe(int code, const NotifyArg& arg);
    // How a point argument is written; set by the model's test support once points exist.
    static std::function<std::string(const nPoint&)> describePoint;

  private:
    ScriptedServices& log;
    std::string label;
    std::set<int> codes;
};
