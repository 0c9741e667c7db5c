// The "Progress" window of the simulation and the batch: a percentage gauge and Cancel.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "simulation/ProgressDialog.h"
#include "ui/simulation/FormParts.h"
#include "ui/simulation/SimulationForms.h"

namespace ui {

namespace {

class ProgressForm final : public QDialog {
  public:
    // No close box: Cancel ends the run.
    explicit ProgressForm(const ProgressDialog& request_)
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), request(request_)
    {
        setObjectName("progressForm");
        setWindowTitle(ProgressDialog::kCaption);
        // Shown without a loop of its own, yet no other window takes input while
        // it is up: nothing may change or close the model under the run.
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* label = new QLabel(ProgressDialog::kLabel, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
        gauge = new QProgressBar(this);
        gauge->setObjectName("gauge");
        gauge->setRange(0, 100);
        gauge->setFormat("%v%");
        gauge->setAlignment(Qt::AlignCenter);
        gauge->setMinimumSize(245, 25);
        gauge->setValue(request.percent);
        layout->addWidget(gauge);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(ProgressDialog::kCancelLabel, QDialogButtonBox::RejectRole);
        buttons->setCenterButtons(true);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }

    bool Cancelled() const { return cancelled; }

    void ShowPercent() { gauge->setValue(request.percent); }

    // Cancel and Escape: the loop sees it at its next update;
    // the window goes at once.
    void reject() override
    {
        cancelled = true;
        QDialog::reject();
    }

  private:
    const ProgressDialog& request;
    QProgressBar* gauge;
    bool cancelled = false;
};

class ProgressWindow final : public ModelessDialog {
  public:
    explicit ProgressWindow(const ProgressDialog& request) : form(request)
    {
        form.show();
        form.raise();
        // Drawn before the loop starts.
        QApplication::processEvents();
    }

    bool Update() override
    {
        if (!form.Cancelled())
            form.ShowPercent();
        // Every waiting event: repaints of all windows, and a Cancel click.
        QApplication::processEvents();
        return !form.Cancelled();
    }

  private:
    ProgressForm form;
};

} // namespace

std::unique_ptr<ModelessDialog> OpenProgressForm(ProgressDialog& request)
{
    return std::make_unique<ProgressWindow>(request);
}

} // namespace ui
