// The form "Edit Position Data" that draws the locus dialog's rules.
#include "ui/edit/EditLocusForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/EditLocusRequest.h"
#include "ui/forms/FormLayout.h"
#include "ui/forms/FormParts.h"

namespace ui {

// Shows a request's party and dimension as fixed labels and its position and salience as editable
// fields. The constructor fills everything once from the request; accept carries the two fields
// back and lets the request's CanClose decide. RunEditLocusForm wraps this in a modal run and
// turns the result into AnswerOk or AnswerCancel.
EditLocusForm::EditLocusForm(EditLocusRequest& request_, QWidget* parent) : QDialog(parent), request(request_)
{
    setWindowTitle("Edit Position Data");
    setObjectName("editLocus");

    const auto name = [this](const char* objectName, const std::string& bytes) {
        auto* label = new QLabel(ToQt(bytes), this);
        label->setObjectName(objectName);
        return label;
    };
    const auto field = [this](const char* objectName, const std::string& bytes) {
        // No validator: a text that is no number is refused at OK with its own message.
        auto* edit = new QLineEdit(ToQt(bytes), this);
        edit->setObjectName(objectName);
        edit->setMinimumWidth(DialogUnitsAcross(this, 48));
        return edit;
    };
    QLabel* partyText = name("partyText", request.partyText);
    QLabel* dimensionText = name("dimensionText", request.dimensionText);
    // Only these two are kept as members, because accept reads them again; the labels are left to
    // their parent.
    positionEdit = field("positionEdit", request.positionText);
    salienceEdit = field("salienceEdit", request.salienceText);

    auto* layout = new QVBoxLayout(this);
    const int margin = DialogUnitsAcross(this, 8);
    layout->setContentsMargins(margin, DialogUnitsDown(this, 7), margin, DialogUnitsDown(this, 7));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(DialogUnitsAcross(this, 6));
    grid->setVerticalSpacing(DialogUnitsDown(this, 4));
    const auto row = [&](int at, const char* text, QWidget* control) {
        auto* label = new QLabel(text, this);
        label->setBuddy(control);
        grid->addWidget(label, at, 0);
        grid->addWidget(control, at, 1);
    };
    row(0, "Party:", partyText);
    row(1, "Dimension:", dimensionText);
    row(2, "Position:", positionEdit);
    row(3, "Salience:", salienceEdit);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    layout->addSpacing(DialogUnitsDown(this, 4));

    QDialogButtonBox* buttons = OkCancelButtons(this);
    layout->addWidget(buttons);

    positionEdit->setFocus();
    setMinimumSize(sizeHint());
}

// The texts must reach the request before CanClose, which judges the request and not the controls.
// After a refusal the fields are not refilled, so the user corrects the text as typed.
void EditLocusForm::accept()
{
    TakeText(positionEdit, request.positionText);
    TakeText(salienceEdit, request.salienceText);
    if (request.CanClose())
        QDialog::accept();
}

// After a refused OK and then Cancel, the request can still hold the refused texts; only AnswerOk
// means that CanClose agreed to them.
int RunEditLocusForm(EditLocusRequest& request)
{
    EditLocusForm form(request);
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted ? AnswerOk : AnswerCancel;
}

} // namespace ui
