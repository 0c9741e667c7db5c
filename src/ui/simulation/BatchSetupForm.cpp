// The form of "Batch Investigation Setup": where the results go and which statistics to gather.
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "simulation/BatchSetupDialog.h"
#include "ui/TextCodec.h"
#include "ui/simulation/FormParts.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

int RunBatchSetupForm(BatchSetupDialog& request)
{
    QDialog dialog;
    PrepareModal(dialog, BatchSetupDialog::kCaption);
    auto* layout = new QVBoxLayout(&dialog);

    // The results always go where the batch derived them, so the name is only shown.
    auto* nameRow = new QHBoxLayout;
    auto* name = new QLineEdit(ToQt(*request.resultsFileName), &dialog);
    name->setObjectName("resultsFileEdit");
    name->setReadOnly(true);
    name->setMinimumWidth(FieldWidth(*name, 32));
    name->setCursorPosition(0);
    auto* nameLabel = new QLabel(BatchSetupDialog::kNameLabel, &dialog);
    nameLabel->setBuddy(name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name, 1);
    layout->addLayout(nameRow);
    layout->addSpacing(6);

    auto* group = new QGroupBox(BatchSetupDialog::kGroupLabel, &dialog);
    auto* boxes = new QVBoxLayout(group);
    QCheckBox* checks[5];
    for (int i = 0; i < 5; ++i) {
        checks[i] = new QCheckBox(BatchSetupDialog::kBoxLabels[i], group);
        checks[i]->setChecked(request.checked[i]);
        boxes->addWidget(checks[i]);
    }
    layout->addWidget(group);
    layout->addSpacing(6);

    // As the dialog's layout has them: "Cancel" on the left, "Start Batch" on the right.
    auto* start = new QPushButton(BatchSetupDialog::kStartLabel, &dialog);
    start->setDefault(true);
    auto* cancel = new QPushButton(BatchSetupDialog::kCancelLabel, &dialog);
    auto* closing = new QHBoxLayout;
    closing->addWidget(cancel);
    closing->addStretch(1);
    closing->addWidget(start);
    layout->addLayout(closing);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(start, &QPushButton::clicked, &dialog, [&] {
        for (int i = 0; i < 5; ++i)
            request.checked[i] = checks[i]->isChecked();
        if (request.CanClose())
            dialog.accept();
    });

    checks[0]->setFocus();
    return Answer(dialog.exec());
}

} // namespace ui
