// The form "Edit Legislature Data" that draws the legislature dialog's rules.
#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class EditLegRequest;

namespace ui {

// Shows an EditLegRequest and hands it what the user does: the seats, fraction and
// constant fields run their leave rules when the focus leaves them, and OK first
// runs the rule of the field that still has the focus (the Enter key), then the
// request's CanClose. The controls are named as the request's fields ("seatsEdit").
class EditLegForm : public QDialog {
    Q_OBJECT
  public:
    explicit EditLegForm(EditLegRequest& request, QWidget* parent = nullptr);

    // OK and the Enter key: closes only when the rules agree.
    void accept() override;
    // Cancel, the Escape key and the close box: nothing is written.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void MakeControls();
    // The seats, the threshold's formula, the range and the metric, with their labels.
    QGridLayout* FieldsGrid();
    QLineEdit* Field(const char* name, int widthInDialogUnits);
    // What the controls show into the request, and back.
    void TakeFields();
    void ShowFields();
    // One field's leave rule; false when it refused a text that is no number.
    bool Leave(QLineEdit* field);
    bool RunPendingLeave();
    void EditEquations();

    EditLegRequest& request;
    QLabel* nameText = nullptr;
    QCheckBox* masterBox = nullptr;
    QLineEdit* seatsEdit = nullptr;
    QLabel* thresholdText = nullptr;
    QLabel* formulaSeatsText = nullptr;
    QLineEdit* fractionEdit = nullptr;
    QLineEdit* constantEdit = nullptr;
    QLineEdit* rangeMinEdit = nullptr;
    QLineEdit* rangeMaxEdit = nullptr;
    QComboBox* metricBox = nullptr;
    QPushButton* equationsButton = nullptr;
    // The field a mouse press has just taken the focus from; its rule runs once
    // the click is done, so that a box it shows never interrupts a click half way.
    QLineEdit* pendingLeave = nullptr;
    bool closing = false;
};

// Runs the form modally; AnswerOk when it closed with OK.
int RunEditLegForm(EditLegRequest& request);

} // namespace ui
