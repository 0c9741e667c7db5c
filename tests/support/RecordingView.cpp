// The recording view of the tests.
#include "support/RecordingView.h"

#include "model/EditObject.h"
#include "support/ScriptedServices.h"

// Turns handled notifications into lines of a log shared with the scripted services, then gives a
// fixed answer. The view holds that log by reference, so the log must outlive it.
std::function<std::string(const nPoint&)> RecordingView::describePoint;

RecordingView::RecordingView(ScriptedServices& log_, std::string label_, std::set<int> codes_, bool answer_)
    : answer(answer_), log(log_), label(std::move(label_)), codes(std::move(codes_))
{
}

std::optional<bool> RecordingView::HandleNotification(int code, const NotifyArg& arg)
{
    // A code outside the set leaves no line and gets no answer, which differs from answering
    // false.
    if (!codes.empty() && !codes.count(code))
        return std::nullopt;
    // Logged before the callback, so anything the callback logs comes after its cause.
    log.Record("notify " + label + " " + Describe(code, arg));
    if (onNotify)
        onNotify(code, arg);
    return answer;
}

std::string RecordingView::Describe(int code, const NotifyArg& arg)
{
    std::string text = std::to_string(code) + " ";
    if (arg.object)
        return text + arg.object->TypeName() + " " + arg.object->Name();
    if (arg.point)
        return text + (describePoint ? describePoint(*arg.point) : std::string("point"));
    return text + "-";
}
