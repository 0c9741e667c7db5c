// The progress display of an investigation with its Cancel, and the summary dialog with "Report...".
#include "ui/investigate/InvestigationForms.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <vector>

#include "investigation/InvProgressDialog.h"
#include "investigation/InvResultsDialog.h"
#include "ui/TextCodec.h"
#include "ui/forms/FormLayout.h"
#include "ui/forms/FormParts.h"

namespace ui {

namespace {

// The core places its columns 40 pixels apart; no column is drawn narrower.
constexpr int kColumnPitch = 40;
// Columns shown before they scroll sideways.
constexpr int kVisibleColumns = 8;

// A dialog whose Escape, like its Cancel, goes to the progress display; it has
// no close box.
class ProgressWindow : public QDialog {
  public:
    ProgressWindow() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

    std::function<void()> onCancel;

    void reject() override
    {
        if (onCancel)
            onCancel();
    }
};

class InvProgressForm final : public ModelessDialog {
  public:
    explicit InvProgressForm(InvProgressDialog& request_) : request(request_)
    {
        window.setObjectName("investigationProgress");
        window.setWindowTitle(InvProgressDialog::kCaption);
        // Events still reach this window while the core runs; every other window
        // of the program takes no input, so nothing can change the model meanwhile.
        window.setWindowModality(Qt::ApplicationModal);
        window.onCancel = [this] { Cancel(); };

        rowHeight = window.fontMetrics().height() + 6;
        auto* layout = new QVBoxLayout(&window);
        auto* table = new QHBoxLayout;
        auto* fixed = new QGridLayout;
        fixed->setContentsMargins(0, 0, 0, 0);
        const char* const labels[] = {InvProgressDialog::kPortfoliosLabel, InvProgressDialog::kStatusQuoLabel,
                                      InvProgressDialog::kPretenderLabel};
        for (int row = 0; row < 3; ++row) {
            QLabel* label = PlainLabel(labels[row], &window);
            label->setFixedHeight(rowHeight);
            fixed->addWidget(label, row, 0);
        }
        table->addLayout(fixed);

        columnsWidget = new QWidget;
        columns = new QGridLayout(columnsWidget);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setHorizontalSpacing(0);
        area = new QScrollArea(&window);
        area->setObjectName("columns");
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setWidget(columnsWidget);
        area->setMinimumHeight(3 * rowHeight + 2 * columns->verticalSpacing());
        area->setMinimumWidth(4 * kColumnPitch);
        table->addWidget(area, 1);
        layout->addLayout(table);
        layout->addSpacing(rowHeight / 2);

        cancelButton = new QPushButton(InvProgressDialog::kCancelLabel, &window);
        cancelButton->setObjectName("cancelButton");
        QObject::connect(cancelButton, &QPushButton::clicked, &window, [this] { Cancel(); });
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(cancelButton);
        buttons->addStretch(1);
        layout->addLayout(buttons);
        window.setMinimumWidth(300);

        window.show();
        // Shown at once, with its fixed texts, even if no update ever comes.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    bool Update() override
    {
        if (!cancelled)
            Draw();
        QApplication::processEvents();
        return !cancelled;
    }

  private:
    void Cancel()
    {
        cancelled = true;
        window.hide();
    }

    QLabel* Cell(int row, int column)
    {
        QLabel* cell = PlainLabel(QString(), columnsWidget);
        cell->setFixedHeight(rowHeight);
        cell->setMinimumWidth(kColumnPitch);
        columns->addWidget(cell, row, column);
        return cell;
    }

    // The columns are made once, from the core's first cabinet shown.
    void BuildColumns()
    {
        for (std::size_t i = 0; i < request.columns.size(); ++i) {
            const int column = static_cast<int>(i);
            Cells cells;
            cells.head = Cell(0, column);
            cells.head->setObjectName("portfolioHead");
            if (request.hasStatusQuoRow) {
                cells.statusQuo = Cell(1, column);
                cells.statusQuo->setObjectName("statusQuoCell");
            }
            if (request.hasPretenderRow) {
                cells.pretender = Cell(2, column);
                cells.pretender->setObjectName("pretenderCell");
            }
            cells.head->setText(ToQt(request.columns[i].head));
            drawn.push_back(cells);
        }
        columns->setColumnStretch(static_cast<int>(drawn.size()), 1);
        built = true;
        const int shown = std::min(static_cast<int>(drawn.size()), kVisibleColumns);
        area->setMinimumWidth(std::max(area->minimumWidth(), shown * kColumnPitch));
        window.adjustSize();
    }

    void Draw()
    {
        if (!request.columnsBuilt)
            return;
        if (!built)
            BuildColumns();
        for (std::size_t i = 0; i < drawn.size() && i < request.columns.size(); ++i) {
            if (drawn[i].statusQuo)
                drawn[i].statusQuo->setText(ToQt(request.columns[i].statusQuo));
            if (drawn[i].pretender)
                drawn[i].pretender->setText(ToQt(request.columns[i].pretender));
        }
    }

    struct Cells {
        QLabel* head = nullptr;
        QLabel* statusQuo = nullptr;
        QLabel* pretender = nullptr;
    };

    InvProgressDialog& request;
    ProgressWindow window;
    QWidget* columnsWidget;
    QGridLayout* columns;
    QScrollArea* area;
    QPushButton* cancelButton;
    std::vector<Cells> drawn;
    int rowHeight = 0;
    bool built = false;
    bool cancelled = false;
};

} // namespace

std::unique_ptr<ModelessDialog> OpenProgressForm(InvProgressDialog& request)
{
    return std::make_unique<InvProgressForm>(request);
}

namespace {

// The width of the results dialog's text, in dialog units.
constexpr int kResultsTextWidth = 147;

} // namespace

int RunResultsForm(InvResultsDialog& request)
{
    QDialog dialog;
    dialog.setObjectName("investigationResults");
    dialog.setWindowTitle(InvResultsDialog::kCaption);
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    QLabel* title = PlainLabel(ToQt(request.title), &dialog);
    title->setObjectName("title");
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(title);
    layout->addSpacing(title->fontMetrics().height());
    QLabel* text = PlainLabel(ToQt(request.text), &dialog);
    text->setObjectName("text");
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text's field is 147 dialog units wide; a longer line widens the dialog.
    FitText(text, DialogUnitsAcross(text, kResultsTextWidth));
    text->setMinimumHeight(std::max(text->minimumHeight(), 3 * text->fontMetrics().height()));
    auto* textRow = new QHBoxLayout;
    textRow->addSpacing(12);
    textRow->addWidget(text, 1);
    textRow->addSpacing(12);
    layout->addLayout(textRow, 1);

    // "OK" first, as the focus starts there. Return answers "OK" wherever the
    // focus is, so that it never starts the editor; the space bar presses the
    // button that has the focus.
    auto* ok = new QPushButton(InvResultsDialog::kOkLabel, &dialog);
    ok->setObjectName("okButton");
    ok->setDefault(true);
    auto* report = new QPushButton(InvResultsDialog::kReportLabel, &dialog);
    report->setObjectName("reportButton");
    report->setAutoDefault(false);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(report, &QPushButton::clicked, &dialog, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addSpacing(24);
    buttons->addWidget(report);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // A floor for the width only: the layout still widens the dialog for its text.
    layout->addStrut(300);
    ok->setFocus();

    return dialog.exec() == QDialog::Accepted ? AnswerOk : AnswerCancel;
}

void RegisterInvestigationForms(DialogRegistry& forms)
{
    forms.AddModeless<InvProgressDialog>(OpenProgressForm);
    forms.AddModal<InvResultsDialog>(RunResultsForm);
}

} // namespace ui
