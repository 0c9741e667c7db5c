// The modal sheet "Program Options" with its four option pages.
#pragma once

#include <QDialog>

#include <map>
#include <string>
#include <vector>

#include "settings/OptionPages.h"

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {

// Draws the pages of an OptionsSheetState and hands it what the user does. The
// controls are named "option" and their id ("option1901").
class OptionsSheet : public QDialog {
    Q_OBJECT
  public:
    explicit OptionsSheet(QWidget* parent = nullptr, prefMap& store = *prefMap::Instance());

    QTabWidget* Tabs() const { return tabs; }
    QPushButton* OkButton() const { return okButton; }
    QPushButton* CancelButton() const { return cancelButton; }
    QPushButton* ApplyButton() const { return applyButton; }
    const OptionsSheetState& State() const { return state; }

    // OK, or Close after an Apply: applies every shown page and closes, or stays
    // open on the page of a refused field.
    void accept() override;
    // Cancel, the Escape key and the close box: resets every shown page; once
    // Cancel is no longer offered, the same as Close.
    void reject() override;

  private:
    QWidget* BuildPage(std::size_t index);
    QLineEdit* Edit(std::size_t index, const OptionControl& control, int widthInDialogUnits);
    QAbstractButton* Button(std::size_t index, const OptionControl& control);
    void ShowTab(int index);
    void FillControls(std::size_t index);
    void ApplyClicked();
    void ShowRefusal();
    void UpdateButtons();

    OptionsSheetState state;
    QTabWidget* tabs = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* applyButton = nullptr;
    std::map<int, QLineEdit*> edits;
    std::map<int, QAbstractButton*> buttons;
    // What each edit was filled with, as shown and as stored: a text the user
    // leaves as shown keeps its bytes.
    std::map<int, std::pair<QString, std::string>> filled;
    std::vector<bool> pageFilled;
    bool filling = false;
};

// Runs the sheet modally over the process's store; refused (QDialog::Rejected,
// nothing shown) while a run is in progress, see CanEditOptions.
int RunOptionsSheet(QWidget* parent);

} // namespace ui
