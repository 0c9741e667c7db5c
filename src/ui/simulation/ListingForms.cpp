// The forms "Summary Statistics" and "Batch Results Summary": a fixed-pitch listing and OK.
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include "simulation/BatchResultsDialog.h"
#include "simulation/StatsDialog.h"
#include "ui/simulation/FormParts.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

namespace {

// Shows the given lines in a modal list and blocks until the user closes it. Both entry points
// below differ only in their caption and in where their lines come from. Nothing is written back
// to a request, so the answer only tells OK from Escape or the close box.
int RunListingForm(const char* caption, const std::vector<std::string>& lines)
{
    QDialog dialog;
    PrepareModal(dialog, caption);
    auto* layout = new QVBoxLayout(&dialog);
    QListWidget* list = NewListing(&dialog, lines);
    layout->addWidget(list, 1);
    QDialogButtonBox* closing = NewClosingButtons(dialog, "OK", nullptr);
    closing->setCenterButtons(true);
    QObject::connect(closing, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    layout->addWidget(closing);
    // Arrow and page keys move through the lines at once, without a click first.
    list->setFocus();
    return Answer(dialog.exec());
}

} // namespace

int RunStatsForm(StatsDialog& request)
{
    return RunListingForm(StatsDialog::kCaption, request.lines);
}

int RunBatchResultsForm(BatchResultsDialog& request)
{
    return RunListingForm(BatchResultsDialog::kCaption, request.Items());
}

} // namespace ui
