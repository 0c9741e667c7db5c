// The progress display of an investigation with its Cancel, and the summary dialog with "Report...".
#include "ui/investigate/InvestigationForms.h"

#include <QApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <vector>

#include "investigation/InvProgressDialog.h"
#include "investigation/InvResultsDialog.h"
#include "ui/TextCodec.h"
#include "ui/forms/FormLayout.h"
#include "ui/forms/FormParts.h"

namespace ui {

namespace {

// The layout of the progress window, in dialog units (a quarter of the font's
// average character width across, an eighth of its height down): the three
// labels at their places, each row beside its own label, the columns from
// where the core places its first, 40 pixels apart at the old dialog font (6
// by 13 pixels a character), and Cancel centred below.
constexpr int kLabelLeft = 8;
constexpr int kRowTop[3] = {25, 41, 58};
constexpr int kLabelWidth[3] = {40, 44, 36};
constexpr int kColumnsLeft = 53;
constexpr int kColumnPitch = 27;
constexpr int kColumnGap = 3;
constexpr int kCancelTop = 92;
constexpr int kCancelWidth = 50;
constexpr int kCancelHeight = 14;
constexpr int kWindowWidth = 189;
constexpr int kWindowHeight = 120;
// Columns shown before they scroll sideways.
constexpr int kVisibleColumns = 8;

// A dialog whose Escape, like its Cancel, goes to the progress display; it has
// no close box.
class ProgressWindow : public QDialog {
  public:
    // CustomizeWindowHint turns off the window's default hints, so only the title named here is
    // left in the title bar.
    ProgressWindow() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {}

    // Empty until the form sets it; reject tests it because calling an empty std::function throws.
    std::function<void()> onCancel;

    // QDialog::reject is not called, so nothing here closes the window; hiding it is left to the
    // handler.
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

        lineHeight = window.fontMetrics().height();
        const char* const labels[] = {InvProgressDialog::kPortfoliosLabel, InvProgressDialog::kStatusQuoLabel,
                                      InvProgressDialog::kPretenderLabel};
        int labelsRight = 0;
        for (int row = 0; row < 3; ++row) {
            rowTop[row] = DialogUnitsDown(&window, kRowTop[row]);
            QLabel* label = PlainLabel(labels[row], &window);
            label->setObjectName("rowLabel");
            const int width = std::max(DialogUnitsAcross(&window, kLabelWidth[row]), label->sizeHint().width());
            label->setGeometry(DialogUnitsAcross(&window, kLabelLeft), rowTop[row], width, lineHeight);
            labelsRight = std::max(labelsRight, label->geometry().right());
        }

        // Each row of cells at its label's height, a row not shown left empty.
        columnsWidget = new QWidget;
        columns = new QGridLayout(columnsWidget);
        columns->setContentsMargins(0, 0, 0, 0);
        columns->setVerticalSpacing(0);
        // Texts as long as a column is wide keep a gap between them.
        columns->setHorizontalSpacing(DialogUnitsAcross(&window, kColumnGap));
        for (int row = 0; row < 2; ++row)
            columns->setRowMinimumHeight(row, rowTop[row + 1] - rowTop[row]);
        columns->setRowMinimumHeight(2, lineHeight);
        // Room the area has beyond the rows goes below them.
        columns->setRowStretch(3, 1);
        area = new QScrollArea(&window);
        area->setObjectName("columns");
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        area->setWidget(columnsWidget);
        pitch = DialogUnitsAcross(&window, kColumnPitch);
        columnsLeft = std::max(DialogUnitsAcross(&window, kColumnsLeft), labelsRight + lineHeight / 2);

        cancelButton = new QPushButton(InvProgressDialog::kCancelLabel, &window);
        cancelButton->setObjectName("cancelButton");
        QObject::connect(cancelButton, &QPushButton::clicked, &window, [this] { Cancel(); });
        Arrange();

        window.show();
        // Shown at once, with its fixed texts, even if no update ever comes.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

    // A click on Cancel is handled inside processEvents, which sets the flag, so the same call
    // already answers false. The flag is never cleared: later calls draw nothing and answer false
    // too.
    bool Update() override
    {
        if (!cancelled)
            Draw();
        QApplication::processEvents();
        return !cancelled;
    }

  private:
    // Runs from within the window's own event handling, so it only sets the flag and hides. The
    // window itself lives until the form is destroyed.
    void Cancel()
    {
        cancelled = true;
        window.hide();
    }

    // The window's size and the places of the columns and Cancel: room for the
    // first columns as wide as their texts are now, and below the rows for the
    // bar that scrolls them, so that no row is ever covered.
    void Arrange()
    {
        int width = 0;
        for (std::size_t i = 0; i < drawn.size() && i < static_cast<std::size_t>(kVisibleColumns); ++i) {
            int column = pitch - columns->horizontalSpacing();
            for (const QLabel* cell : {drawn[i].head, drawn[i].statusQuo, drawn[i].pretender})
                if (cell)
                    column = std::max(column, cell->sizeHint().width());
            width += column + (i ? columns->horizontalSpacing() : 0);
        }
        const int rowsHeight = rowTop[2] - rowTop[0] + lineHeight;
        const int scrollBar = area->horizontalScrollBar()->sizeHint().height();
        area->setGeometry(columnsLeft, rowTop[0], std::max(width, pitch), rowsHeight + scrollBar);
        const int windowWidth = std::max(DialogUnitsAcross(&window, kWindowWidth),
                                         area->geometry().right() + DialogUnitsAcross(&window, kLabelLeft));
        const int cancelWidth = std::max(DialogUnitsAcross(&window, kCancelWidth), cancelButton->sizeHint().width());
        const int cancelHeight = std::max(DialogUnitsDown(&window, kCancelHeight), cancelButton->sizeHint().height());
        const int cancelTop = std::max(DialogUnitsDown(&window, kCancelTop), area->geometry().bottom() + lineHeight);
        cancelButton->setGeometry((windowWidth - cancelWidth) / 2, cancelTop, cancelWidth, cancelHeight);
        window.setFixedSize(windowWidth, std::max(DialogUnitsDown(&window, kWindowHeight),
                                                  cancelButton->geometry().bottom() + lineHeight));
    }

    QLabel* Cell(int row, int column)
    {
        QLabel* cell = PlainLabel(QString(), columnsWidget);
        cell->setFixedHeight(lineHeight);
        // No column narrower than the pitch, nor than its texts: wider ones scroll.
        columns->setColumnMinimumWidth(column, pitch - columns->horizontalSpacing());
        columns->addWidget(cell, row, column, Qt::AlignLeft | Qt::AlignTop);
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
    }

    void Draw()
    {
        if (!request.columnsBuilt)
            return;
        const bool first = !built;
        if (first)
            BuildColumns();
        for (std::size_t i = 0; i < drawn.size() && i < request.columns.size(); ++i) {
            if (drawn[i].statusQuo)
                drawn[i].statusQuo->setText(ToQt(request.columns[i].statusQuo));
            if (drawn[i].pretender)
                drawn[i].pretender->setText(ToQt(request.columns[i].pretender));
        }
        // Sized once, by the first texts; wider texts later scroll.
        if (first)
            Arrange();
    }

    // The labels belong to columnsWidget; these pointers only borrow them.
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
    int lineHeight = 0;
    int rowTop[3] = {};
    int pitch = 0;
    int columnsLeft = 0;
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
