// The forms "Edit Excluded Party Sets" and "Edit Excluded Cabinets" that draw the exclusion dialogs' rules.
#include "ui/edit/ExclusionForms.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/ExclusionRequests.h"
#include "model/Legislature.h"
#include "ui/forms/FormLayout.h"
#include "ui/forms/FormParts.h"
#include "ui/forms/InputDialogs.h"

namespace ui {

// Implements a list dialog once and lets two subclasses tie it to a request, of excluded party
// sets or of excluded cabinets. The base handles the buttons and the selection and reaches the
// request only through the virtual Rows, NewExclusion, RemoveExclusion and CanClose. Each change
// goes to the request first, then ShowRows rebuilds the list from it. The base constructor cannot
// call ShowRows, as the subclass's Rows does not exist yet; each subclass constructor does so.
ExclusionForm::ExclusionForm(const char* caption, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(caption);
    exclusionList = new QListWidget(this);
    exclusionList->setObjectName("exclusionList");
    exclusionList->setMinimumSize(DialogUnitsAcross(this, 150), DialogUnitsDown(this, 80));
    exclusionList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* newButton = new QPushButton("&New Exclusion", this);
    newButton->setObjectName("newButton");
    removeButton = new QPushButton("&Remove Exclusion", this);
    removeButton->setObjectName("removeButton");
    // Keeps Enter from pressing one of these while it has the focus.
    for (QPushButton* button : {newButton, removeButton})
        button->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(exclusionList, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(newButton);
    side->addWidget(removeButton);
    side->addStretch(1);
    top->addLayout(side);
    layout->addLayout(top, 1);

    QDialogButtonBox* buttons = OkCancelButtons(this);
    connect(newButton, &QPushButton::clicked, this, [this] {
        NewExclusion();
        ShowRows();
    });
    connect(removeButton, &QPushButton::clicked, this, &ExclusionForm::RemoveSelected);
    connect(exclusionList, &QListWidget::itemSelectionChanged, this, &ExclusionForm::UpdateButtons);
    layout->addWidget(buttons);
    exclusionList->setFocus();
}

void ExclusionForm::ShowRows()
{
    exclusionList->clear();
    for (const std::string& row : Rows())
        exclusionList->addItem(ToQt(row));
    // Called directly because emptying the list need not signal a selection change, and the remove
    // button would stay enabled with nothing selected.
    UpdateButtons();
    // Only the first fill sets the minimum; later rebuilds leave it alone.
    if (minimumSize().isNull())
        setMinimumSize(sizeHint());
}

void ExclusionForm::RemoveSelected()
{
    const int row = exclusionList->currentRow();
    const auto& rows = Rows();
    // The current row is -1 in a list without one, and a current row may also be deselected, which
    // must not remove it. List row 2 is rows[2], since ShowRows adds them in order.
    if (row < 0 || row >= static_cast<int>(rows.size()) || !exclusionList->item(row)->isSelected())
        return;
    // A copy: the removal changes the rows it was taken from.
    const std::string rowText = rows[static_cast<std::size_t>(row)];
    RemoveExclusion(rowText);
    ShowRows();
}

void ExclusionForm::UpdateButtons()
{
    removeButton->setEnabled(!exclusionList->selectedItems().isEmpty());
}

// The request has the last word; when it refuses, the dialog stays open with its list.
void ExclusionForm::accept()
{
    if (CanClose())
        QDialog::accept();
}

ExcludedPartiesForm::ExcludedPartiesForm(ExcludedPartiesRequest& request_, QWidget* parent)
    : ExclusionForm("Edit Excluded Party Sets", parent), request(request_)
{
    setObjectName("excludedParties");
    ShowRows();
}

const std::vector<std::string>& ExcludedPartiesForm::Rows() const
{
    return request.rows;
}

// The set starts empty and reaches the request only when the chooser ends with OK. The redraw is
// left to the button's handler in the base.
void ExcludedPartiesForm::NewExclusion()
{
    if (!request.legislature)
        return;
    partySet set;
    if (AskPartySet(this, *request.legislature, set))
        request.AddExclusion(set);
}

void ExcludedPartiesForm::RemoveExclusion(const std::string& rowText)
{
    request.RemoveExclusion(rowText);
}

bool ExcludedPartiesForm::CanClose()
{
    return request.CanClose();
}

ExcludedCabinetsForm::ExcludedCabinetsForm(ExcludedCabinetsRequest& request_, QWidget* parent)
    : ExclusionForm("Edit Excluded Cabinets", parent), request(request_)
{
    setObjectName("excludedCabinets");
    ShowRows();
}

const std::vector<std::string>& ExcludedCabinetsForm::Rows() const
{
    return request.rows;
}

// Works like the party version, with a fresh Cabinet for the chooser to fill.
void ExcludedCabinetsForm::NewExclusion()
{
    if (!request.legislature)
        return;
    Cabinet cabinet;
    if (AskExcludedCabinet(this, *request.legislature, cabinet))
        request.AddExclusion(cabinet);
}

void ExcludedCabinetsForm::RemoveExclusion(const std::string& rowText)
{
    request.RemoveExclusion(rowText);
}

bool ExcludedCabinetsForm::CanClose()
{
    return request.CanClose();
}

namespace {

// Request is deduced from the argument, so callers name only the form. The form lives just for
// this call and refers to the caller's request.
template <class Form, class Request> int RunForm(Request& request)
{
    Form form(request);
    form.setWindowModality(Qt::ApplicationModal);
    return form.exec() == QDialog::Accepted ? AnswerOk : AnswerCancel;
}

} // namespace

int RunExcludedPartiesForm(ExcludedPartiesRequest& request)
{
    return RunForm<ExcludedPartiesForm>(request);
}

int RunExcludedCabinetsForm(ExcludedCabinetsRequest& request)
{
    return RunForm<ExcludedCabinetsForm>(request);
}

} // namespace ui
