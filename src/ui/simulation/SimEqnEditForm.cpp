// The form of "Edit Simulation Equations": two lists and three buttons that each ask for one equation.
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "simulation/SimEqnEditRequest.h"
#include "ui/TextCodec.h"
#include "ui/simulation/FormParts.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

namespace {

// A list of the request's items, unsorted so that its rows are the request's
// indexes, with row 0 selected; the selection is kept in index, -1 for none.
QListWidget* NewChoiceList(QWidget* parent, const char* name, const std::vector<std::string>& items, int& index)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(160, 110);
    for (const std::string& item : items)
        list->addItem(ToQt(item));
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index);
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, &index] {
        const QList<QListWidgetItem*> chosen = list->selectedItems();
        index = chosen.isEmpty() ? -1 : list->row(chosen.front());
    });
    return list;
}

} // namespace

int RunSimEqnEditForm(SimEqnEditRequest& request)
{
    QDialog dialog;
    PrepareModal(dialog, "Edit Simulation Equations");
    auto* layout = new QVBoxLayout(&dialog);

    auto* lists = new QGridLayout;
    auto* partyLabel = new QLabel("Party:", &dialog);
    auto* dimensionLabel = new QLabel("Dimension:", &dialog);
    QListWidget* parties = NewChoiceList(&dialog, "partyList", request.partyItems, request.partyIndex);
    QListWidget* dimensions = NewChoiceList(&dialog, "dimensionList", request.dimensionItems, request.dimensionIndex);
    partyLabel->setBuddy(parties);
    dimensionLabel->setBuddy(dimensions);
    lists->addWidget(partyLabel, 0, 0);
    lists->addWidget(dimensionLabel, 0, 1);
    lists->addWidget(parties, 1, 0);
    lists->addWidget(dimensions, 1, 1);
    lists->setHorizontalSpacing(18);
    layout->addLayout(lists, 1);
    layout->addSpacing(6);

    // The three editors, one above the other and of one width, between the lists.
    auto* editors = new QVBoxLayout;
    const struct {
        const char* text;
        void (SimEqnEditRequest::*edit)();
    } buttons[] = {
        {"Edit Weight Distributions", &SimEqnEditRequest::EditWeights},
        {"Edit Position Distributions", &SimEqnEditRequest::EditPositions},
        {"Edit Salience Distributions", &SimEqnEditRequest::EditSaliences},
    };
    for (const auto& button : buttons) {
        auto* push = new QPushButton(button.text, &dialog);
        push->setAutoDefault(false);
        push->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(push, &QPushButton::clicked, &dialog, [&request, edit = button.edit] { (request.*edit)(); });
        editors->addWidget(push);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(editors, 2);
    centred->addStretch(1);
    layout->addLayout(centred);
    layout->addSpacing(6);

    // OK and Cancel only close the dialog: what the input boxes stored stays.
    QDialogButtonBox* closing = NewClosingButtons(dialog, "OK", "Cancel");
    closing->setCenterButtons(true);
    QObject::connect(closing, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(closing);

    parties->setFocus();
    return Answer(dialog.exec());
}

} // namespace ui
