// The forms that show each type of dialog request, looked up by the request's type.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

#include "platform/Services.h"

// A request type maps to the form that shows it: a modal form answers AnswerOk or
// AnswerCancel, a modeless one returns the open dialog. The window application
// fills one registry at start-up; its services look requests up here.
class DialogRegistry {
  public:
    template <class Request> void AddModal(std::function<int(Request&)> run)
    {
        modal[typeid(Request)] = [run = std::move(run)](DialogRequest& r) { return run(static_cast<Request&>(r)); };
    }

    template <class Request> void AddModeless(std::function<std::unique_ptr<ModelessDialog>(Request&)> open)
    {
        modeless[typeid(Request)] = [open = std::move(open)](DialogRequest& r) {
            return open(static_cast<Request&>(r));
        };
    }

    template <class Request> bool Has() const
    {
        return modal.count(typeid(Request)) != 0 || modeless.count(typeid(Request)) != 0;
    }

    // The registered modal form of the request's own type, or null.
    const std::function<int(DialogRequest&)>* FindModal(const DialogRequest& request) const
    {
        auto it = modal.find(typeid(request));
        return it == modal.end() ? nullptr : &it->second;
    }

    const std::function<std::unique_ptr<ModelessDialog>(DialogRequest&)>*
    FindModeless(const DialogRequest& request) const
    {
        auto it = modeless.find(typeid(request));
        return it == modeless.end() ? nullptr : &it->second;
    }

  private:
    std::map<std::type_index, std::function<int(DialogRequest&)>> modal;
    std::map<std::type_index, std::function<std::unique_ptr<ModelessDialog>(DialogRequest&)>> modeless;
};
