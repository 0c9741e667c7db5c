// The form of "Simulation Setup": the case count, the random data file, normalising, the equations.
#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "simulation/SimSetupDialog.h"
#include "ui/TextCodec.h"
#include "ui/simulation/FormParts.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

int RunSimSetupForm(SimSetupDialog& request)
{
    QDialog dialog;
    PrepareModal(dialog, SimSetupDialog::kCaption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);

    // Any text may be typed: the rule on Start refuses what is not a count, with
    // a box, instead of the field dropping characters (1.5 silently becoming 15).
    const std::string shownCount = request.caseCountText;
    auto* caseCount = new QLineEdit(ToQt(shownCount), &dialog);
    caseCount->setObjectName("caseCountEdit");
    caseCount->setMaximumWidth(caseCount->fontMetrics().horizontalAdvance(QString(14, u'0')));
    fields->addRow(SimSetupDialog::kCaseCountLabel, caseCount);

    const std::string shownName = request.fileNameText;
    auto* fileName = new QLineEdit(ToQt(shownName), &dialog);
    fileName->setObjectName("fileNameEdit");
    fileName->setMinimumWidth(FieldWidth(*fileName, 36));
    fields->addRow(SimSetupDialog::kFileNameLabel, fileName);

    // The text stands on the left of its box, where the labels above stand.
    auto* normalise = new QCheckBox(SimSetupDialog::kNormaliseLabel, &dialog);
    normalise->setObjectName("normaliseBox");
    normalise->setLayoutDirection(Qt::RightToLeft);
    normalise->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    normalise->setChecked(request.normaliseChecked);
    fields->addRow(normalise);

    auto* equations = new QPushButton(SimSetupDialog::kEquationsLabel, &dialog);
    equations->setAutoDefault(false);
    fields->addRow(QString(), equations);

    // As the dialog's layout has them: under the fields, "Start Simulation Run"
    // above "Cancel", both on the fields' left edge.
    auto* start = new QPushButton(SimSetupDialog::kStartLabel, &dialog);
    start->setDefault(true);
    auto* cancel = new QPushButton(SimSetupDialog::kCancelLabel, &dialog);
    auto* closing = new QVBoxLayout;
    closing->setContentsMargins(0, 8, 0, 0);
    closing->addWidget(start, 0, Qt::AlignLeft);
    closing->addWidget(cancel, 0, Qt::AlignLeft);
    fields->addRow(QString(), closing);
    layout->addLayout(fields);

    // Edits from here change the run's working copy only.
    QObject::connect(equations, &QPushButton::clicked, &dialog, [&request] { request.CmEditEquations(); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(start, &QPushButton::clicked, &dialog, [&] {
        request.caseCountText = EditedBytes(shownCount, caseCount->text());
        request.fileNameText = EditedBytes(shownName, fileName->text());
        request.normaliseChecked = normalise->isChecked();
        // A refusal has shown its box; the dialog stays with the user's text.
        if (request.CanClose())
            dialog.accept();
    });

    caseCount->setFocus();
    caseCount->selectAll();
    return Answer(dialog.exec());
}

} // namespace ui
