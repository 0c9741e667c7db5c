// The forms "Edit Excluded Party Sets" and "Edit Excluded Cabinets" that draw the exclusion dialogs' rules.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class ExcludedPartiesRequest;
class ExcludedCabinetsRequest;

namespace ui {

// The list of a request's rows with "&New Exclusion" and "&Remove Exclusion"
// beside it. Rows are shown in the request's order; a row is removed by the
// request's own text of it, so a name shown from Windows-1252 bytes still
// matches. Controls: "exclusionList", "newButton", "removeButton", "okButton",
// "cancelButton".
class ExclusionForm : public QDialog {
    Q_OBJECT
  public:
    void accept() override;

  protected:
    ExclusionForm(const char* caption, QWidget* parent);
    // Builds the list from the request's rows; call once the subclass is complete.
    void ShowRows();

  private:
    virtual const std::vector<std::string>& Rows() const = 0;
    // Runs the chooser and adds its choice on OK.
    virtual void NewExclusion() = 0;
    virtual void RemoveExclusion(const std::string& rowText) = 0;
    virtual bool CanClose() = 0;

    void RemoveSelected();
    void UpdateButtons();

    QListWidget* exclusionList = nullptr;
    QPushButton* removeButton = nullptr;
};

class ExcludedPartiesForm : public ExclusionForm {
    Q_OBJECT
  public:
    explicit ExcludedPartiesForm(ExcludedPartiesRequest& request, QWidget* parent = nullptr);

  private:
    const std::vector<std::string>& Rows() const override;
    void NewExclusion() override;
    void RemoveExclusion(const std::string& rowText) override;
    bool CanClose() override;

    ExcludedPartiesRequest& request;
};

class ExcludedCabinetsForm : public ExclusionForm {
    Q_OBJECT
  public:
    explicit ExcludedCabinetsForm(ExcludedCabinetsRequest& request, QWidget* parent = nullptr);

  private:
    const std::vector<std::string>& Rows() const override;
    void NewExclusion() override;
    void RemoveExclusion(const std::string& rowText) override;
    bool CanClose() override;

    ExcludedCabinetsRequest& request;
};

int RunExcludedPartiesForm(ExcludedPartiesRequest& request);
int RunExcludedCabinetsForm(ExcludedCabinetsRequest& request);

} // namespace ui
