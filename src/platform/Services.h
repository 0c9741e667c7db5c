// The services seam: every box, prompt, pick list and dialog the core needs.
#pragma once

#include <string>
#include <vector>

// Answers of a box, as the old message box gave them.
enum ServiceAnswer : int { AnswerFailed = 0, AnswerOk = 1, AnswerCancel = 2 };

enum class BoxButtons { Ok, OkCancel };

// The core asks the user only through this interface. The window application
// installs widgets behind it; tests install a scripted double that logs each call.
// Later dialogs extend it with further virtual operations, each taking the plain
// data its rules work on.
class Services {
public:
    virtual ~Services();

    // An application-modal box with no icon; returns AnswerOk, AnswerCancel or
    // AnswerFailed when it cannot be shown.
    virtual int MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons) = 0;

    // A one-line prompt whose field takes at most maxLength characters. On
    // AnswerOk the typed text is left in text; otherwise text is unchanged.
    virtual int PromptText(const std::string& caption, const std::string& prompt, std::string& text,
                           int maxLength) = 0;

    // A pick list of items; on AnswerOk chosen holds the index of the item picked.
    virtual int PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen) = 0;

    // Starts a program with these arguments (the first is the program), without a
    // shell and without waiting; false when it cannot be started.
    virtual bool StartProgram(const std::vector<std::string>& arguments) = 0;
};

// The one installed implementation; null until something is installed.
void InstallServices(Services* services);
Services* InstalledServices();

// The installed services; a process without any gets a silent stand-in that
// answers every question with AnswerFailed.
Services& CurrentServices();
