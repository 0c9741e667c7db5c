// The form "Edit Legislature Data" that draws the legislature dialog's rules.
#include "ui/edit/EditLegForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "model/EditLegRequest.h"
#include "simulation/SimEqnEditRequest.h"
#include "ui/forms/FormLayout.h"
#include "ui/forms/FormParts.h"

namespace ui {

namespace {

// Draws one EditLegRequest as a dialog: ShowFields copies the request's texts into the controls,
// TakeFields copies them back, and the rules themselves run in the request. Leaving the seats,
// fraction or constant field goes through eventFilter to Leave, at once for a key or after the
// click when the mouse took the focus. The equations button and OK first settle such a waiting
// leave through RunPendingLeave, so a refused number stops them. The flag closing, set by accept
// and reject, silences the leave rules while the dialog goes away.
QLabel* Text(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

// A computed number beside the fields, wide enough that the line does not jump
// while the user types.
QLabel* Number(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(DialogUnitsAcross(parent, 20));
    return label;
}

} // namespace

// MakeControls comes first because the layouts, FieldsGrid and the tab order all use its pointers.
// ShowFields runs before sizeHint is read, so the minimum size allows for the texts really shown.
EditLegForm::EditLegForm(EditLegRequest& request_, QWidget* parent) : QDialog(parent), request(request_)
{
    setWindowTitle("Edit Legislature Data");
    setObjectName("editLegislature");

    MakeControls();

    auto* layout = new QVBoxLayout(this);
    const int margin = DialogUnitsAcross(this, 8);
    layout->setContentsMargins(margin, DialogUnitsDown(this, 7), margin, DialogUnitsDown(this, 7));
    layout->setSpacing(DialogUnitsDown(this, 4));

    auto* top = new QHBoxLayout;
    top->addWidget(nameText, 1);
    top->addSpacing(DialogUnitsAcross(this, 12));
    top->addWidget(masterBox);
    layout->addLayout(top);

    layout->addLayout(FieldsGrid());

    layout->addSpacing(DialogUnitsDown(this, 3));
    layout->addWidget(equationsButton, 0, Qt::AlignHCenter);
    QDialogButtonBox* buttons = OkCancelButtons(this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    connect(equationsButton, &QPushButton::clicked, this, &EditLegForm::EditEquations);
    layout->addWidget(buttons);

    // Each pair begins with the widget that ended the pair before, which links them into one
    // chain. A new control goes in by splitting a pair, or the chain breaks there.
    setTabOrder(masterBox, seatsEdit);
    setTabOrder(seatsEdit, fractionEdit);
    setTabOrder(fractionEdit, constantEdit);
    setTabOrder(constantEdit, rangeMinEdit);
    setTabOrder(rangeMinEdit, rangeMaxEdit);
    setTabOrder(rangeMaxEdit, metricBox);
    setTabOrder(metricBox, equationsButton);
    setTabOrder(equationsButton, ok);
    setTabOrder(ok, cancel);

    ShowFields();
    // Only these three have a leave rule. The range fields are merely copied to the request and
    // are judged no earlier than CanClose.
    for (QLineEdit* field : {seatsEdit, fractionEdit, constantEdit})
        field->installEventFilter(this);
    seatsEdit->setFocus();
    setMinimumSize(sizeHint());
}

void EditLegForm::MakeControls()
{
    nameText = new QLabel(this);
    nameText->setObjectName("nameText");
    masterBox = new QCheckBox("Master", this);
    masterBox->setObjectName("masterBox");
    seatsEdit = Field("seatsEdit", 48);
    thresholdText = Number("thresholdText", this);
    formulaSeatsText = Number("formulaSeatsText", this);
    formulaSeatsText->setAlignment(Qt::AlignCenter);
    fractionEdit = Field("fractionEdit", 44);
    constantEdit = Field("constantEdit", 36);
    rangeMinEdit = Field("rangeMinEdit", 44);
    rangeMaxEdit = Field("rangeMaxEdit", 44);
    metricBox = new QComboBox(this);
    metricBox->setObjectName("metricBox");
    metricBox->setEditable(false);
    // Items keep the order of metricItems, so a row of the box is directly a metricIndex. Qt
    // selects the first item added to an empty box; ShowFields must follow to put the request's
    // own choice there.
    for (const std::string& item : request.metricItems)
        metricBox->addItem(ToQt(item));
    equationsButton = new QPushButton("Edit Default Simulation Equations", this);
    equationsButton->setObjectName("equationsButton");
    // Push buttons in a QDialog are auto-default, so Enter would press this one while it has the
    // focus; switched off, Enter stays with the dialog's default button.
    equationsButton->setAutoDefault(false);
}

// Call after MakeControls, whose controls are placed here. The grid has no owner until the caller
// adds it to the dialog's layout.
QGridLayout* EditLegForm::FieldsGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(DialogUnitsAcross(this, 4));
    grid->setVerticalSpacing(DialogUnitsDown(this, 4));
    const int indent = DialogUnitsAcross(this, 12);
    auto* seatsLabel = Text("Total Seats:", this);
    seatsLabel->setBuddy(seatsEdit);
    grid->addWidget(seatsLabel, 0, 0, 1, 2);
    grid->addWidget(seatsEdit, 0, 2, Qt::AlignLeft);

    grid->addWidget(Text("Threshold: ", this), 1, 0, 1, 3);
    // The line reads threshold = fraction x seats + constant, but nothing is calculated here: both
    // computed numbers arrive as finished texts from the request in ShowFields.
    auto* formula = new QHBoxLayout;
    formula->setSpacing(DialogUnitsAcross(this, 4));
    formula->addWidget(thresholdText);
    formula->addWidget(Text("=", this));
    formula->addWidget(fractionEdit);
    formula->addWidget(Text("x", this));
    formula->addWidget(formulaSeatsText);
    formula->addWidget(Text("+", this));
    formula->addWidget(constantEdit);
    formula->addStretch(1);
    // Column 0 serves as the indent: headings start in it, the formula and range lines start in
    // column 1.
    grid->setColumnMinimumWidth(0, indent);
    grid->addLayout(formula, 2, 1, 1, 2);

    grid->addWidget(Text("Policy/Salience range: ", this), 3, 0, 1, 3);
    auto* range = new QHBoxLayout;
    range->setSpacing(DialogUnitsAcross(this, 4));
    auto* fromLabel = Text("From:", this);
    fromLabel->setBuddy(rangeMinEdit);
    auto* toLabel = Text("To:", this);
    toLabel->setBuddy(rangeMaxEdit);
    range->addWidget(fromLabel);
    range->addWidget(rangeMinEdit);
    range->addSpacing(DialogUnitsAcross(this, 8));
    range->addWidget(toLabel);
    range->addWidget(rangeMaxEdit);
    range->addStretch(1);
    grid->addLayout(range, 4, 1, 1, 2);

    auto* metricLabel = Text("Metric:", this);
    metricLabel->setBuddy(metricBox);
    grid->addWidget(metricLabel, 5, 0, 1, 2);
    grid->addWidget(metricBox, 5, 2, Qt::AlignLeft);
    grid->setColumnStretch(2, 1);
    return grid;
}

QLineEdit* EditLegForm::Field(const char* name, int widthInDialogUnits)
{
    // No validator: what does not read as a number is refused with its own
    // message when it is left or at OK, never cut silently.
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    field->setFixedWidth(DialogUnitsAcross(this, widthInDialogUnits));
    return field;
}

void EditLegForm::TakeFields()
{
    request.masterChecked = masterBox->isChecked();
    TakeText(seatsEdit, request.seatsText);
    TakeText(fractionEdit, request.fractionText);
    TakeText(constantEdit, request.constantText);
    TakeText(rangeMinEdit, request.rangeMinText);
    TakeText(rangeMaxEdit, request.rangeMaxText);
    // The index is -1 when no metric is chosen, and it goes to the request as it is.
    request.metricIndex = metricBox->currentIndex();
}

void EditLegForm::ShowFields()
{
    // A long name is cut in the middle rather than stretching the dialog; the
    // whole name stays in the tooltip.
    const QString name = ToQt(request.nameText);
    nameText->setText(nameText->fontMetrics().elidedText(name, Qt::ElideMiddle, DialogUnitsAcross(this, 150)));
    nameText->setToolTip(name);
    masterBox->setChecked(request.masterChecked);
    ShowText(seatsEdit, request.seatsText);
    thresholdText->setText(ToQt(request.thresholdText));
    formulaSeatsText->setText(ToQt(request.formulaSeatsText));
    ShowText(fractionEdit, request.fractionText);
    ShowText(constantEdit, request.constantText);
    ShowText(rangeMinEdit, request.rangeMinText);
    ShowText(rangeMaxEdit, request.rangeMaxText);
    // The stored metric exactly, or nothing when the list has no such item.
    metricBox->setCurrentIndex(request.metricIndex);
}

// All controls are taken, not just the field being left, because ShowFields afterwards rewrites
// them all from the request; text typed elsewhere would otherwise be lost. The redraw also happens
// after a refusal, so the dialog shows whatever the rule left in the request. A field without a
// rule counts as taken.
bool EditLegForm::Leave(QLineEdit* field)
{
    TakeFields();
    bool taken = true;
    if (field == seatsEdit)
        taken = request.LeaveSeats();
    else if (field == fractionEdit)
        taken = request.LeaveFraction();
    else if (field == constantEdit)
        taken = request.LeaveConstant();
    ShowFields();
    return taken;
}

// Settles the waiting field, if there is one, and answers true when there is none. The pointer is
// cleared before Leave because a rule may show a box, whose own event loop can bring events back
// into this form; the same leave must not run twice.
bool EditLegForm::RunPendingLeave()
{
    QLineEdit* field = pendingLeave;
    pendingLeave = nullptr;
    qApp->removeEventFilter(this);
    return !field || Leave(field);
}

// Serves two installations: on the three fields for their FocusOut, and for the length of a click
// on the whole application for the mouse release. It only watches; events still go on to their
// receivers.
bool EditLegForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !closing &&
        (watched == seatsEdit || watched == fractionEdit || watched == constantEdit)) {
        // The focus going to another window (a box, the equation dialog) and
        // coming back is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // Only one field can wait, so an older one is settled before this one may take its
            // place.
            RunPendingLeave();
            auto* field = static_cast<QLineEdit*>(watched);
            if (QGuiApplication::mouseButtons() == Qt::NoButton) {
                Leave(field);
            } else {
                // A click took the focus: the click goes first. OK and the
                // equation button run the rule themselves, and its refusal stops
                // them, so one mistake gives one box and never half a click.
                pendingLeave = field;
                // The release goes to whatever was clicked, not to the field that lost the focus,
                // so only a filter on the application is sure to see it.
                qApp->installEventFilter(this);
            }
        }
    } else if (event->type() == QEvent::MouseButtonRelease && pendingLeave) {
        qApp->removeEventFilter(this);
        // The filter sees the release before the button does, so the rule is put off until the
        // event loop comes round again. Example: bad seats text, then a click on OK: accept runs
        // the rule and clears pendingLeave, and this timer finds nothing left to do. After a click
        // on Cancel, closing stops it.
        QTimer::singleShot(0, this, [this] {
            if (!closing)
                RunPendingLeave();
        });
    }
    return QDialog::eventFilter(watched, event);
}

// A refused number keeps the equation dialog shut. Without a legislature in the request the button
// does nothing more.
void EditLegForm::EditEquations()
{
    if (!RunPendingLeave())
        return;
    if (request.legislature)
        RunSimEqnEditDialog(request.legislature);
}

void EditLegForm::accept()
{
    if (closing)
        return;
    if (!RunPendingLeave())
        return;
    // OK by the Enter key leaves the focus where it was: that field's rule runs first.
    QWidget* focused = focusWidget();
    if ((focused == seatsEdit || focused == fractionEdit || focused == constantEdit) &&
        !Leave(static_cast<QLineEdit*>(focused)))
        return;
    // Needed even after the leave rules: with the focus on the range, the check box or the metric,
    // no Leave has read the latest input.
    TakeFields();
    if (!request.CanClose()) {
        // Shows anything CanClose changed in the request while the dialog stays open.
        ShowFields();
        return;
    }
    // Set only once closing is certain, since it turns the leave rules off and is never reset; a
    // form therefore serves a single run. It comes before QDialog::accept because hiding the
    // dialog can itself take the focus from a field.
    closing = true;
    QDialog::accept();
}

// Drops the waiting leave, so a bad number cannot raise a box after Cancel. Earlier leaves have
// already put texts into the request, and these are not taken back; the caller has to go by the
// answer.
void EditLegForm::reject()
{
    closing = true;
    pendingLeave = nullptr;
    qApp->removeEventFilter(this);
    QDialog::reject();
}

// The form keeps a reference to the request, which must outlive the call. Any end other than
// accept gives AnswerCancel.
int RunEditLegForm(EditLegRequest& request)
{
    EditLegForm form(request);
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted ? AnswerOk : AnswerCancel;
}

} // namespace ui
