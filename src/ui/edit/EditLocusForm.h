// The form "Edit Position Data" that draws the locus dialog's rules.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class EditLocusRequest;

namespace ui {

// Shows an EditLocusRequest; OK hands the two fields to its CanClose and closes
// only when it agreed. Controls: "partyText", "dimensionText", "positionEdit",
// "salienceEdit", "okButton", "cancelButton".
class EditLocusForm : public QDialog {
    Q_OBJECT
  public:
    explicit EditLocusForm(EditLocusRequest& request, QWidget* parent = nullptr);

    void accept() override;

  private:
    EditLocusRequest& request;
    QLineEdit* positionEdit = nullptr;
    QLineEdit* salienceEdit = nullptr;
};

int RunEditLocusForm(EditLocusRequest& request);

} // namespace ui
