// The services seam drawn with Qt widgets: boxes, the text prompt, the pick list, busy and tick.
#include "ui/QtServices.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QTextBoundaryFinder>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "platform/Clock.h"
#include "ui/TextCodec.h"

namespace {

// A run that lasts longer than this shows the busy cursor.
constexpr std::int64_t kBusyCursorAfterMs = 300;

// Boxes and prompts stand over the window the user works in; they block every window.
QWidget* Owner()
{
    return QApplication::activeWindow();
}

qsizetype Utf8Size(const QString& text)
{
    return text.toUtf8().size();
}

// The longest start of text, in whole characters (a letter with its accents),
// that takes at most limit bytes of UTF-8.
QString FitUtf8(const QString& text, qsizetype limit)
{
    if (Utf8Size(text) <= limit)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype fits = 0;
    for (qsizetype at = boundaries.toNextBoundary(); at > 0; at = boundaries.toNextBoundary()) {
        if (Utf8Size(text.left(at)) > limit)
            break;
        fits = at;
    }
    return text.left(fits);
}

// The typed text the core gets: within limit bytes and cut only between
// characters; a text confirmed as it was shown keeps its bytes.
std::string PromptResult(const std::string& offered, const QString& shown, const QString& typed, qsizetype limit)
{
    if (typed == shown) {
        if (static_cast<qsizetype>(offered.size()) <= limit)
            return offered;
        // Bytes that are not UTF-8 were shown one character per byte.
        if (FromQt(shown) != offered)
            return offered.substr(0, static_cast<std::size_t>(limit));
    }
    return FromQt(FitUtf8(typed, limit));
}

} // namespace

QtServices::~QtServices()
{
    if (busyCursor)
        QApplication::restoreOverrideCursor();
}

int QtServices::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text),
                    buttons == BoxButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel, Owner());
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(buttons == BoxButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    const int answer = box.exec();
    return answer == QMessageBox::Ok ? AnswerOk : AnswerCancel;
}

int QtServices::PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength)
{
    QDialog dialog(Owner());
    dialog.setObjectName("promptDialog");
    dialog.setWindowTitle(ToQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(ToQt(prompt), &dialog));
    auto* field = new QLineEdit(&dialog);
    field->setObjectName("promptField");
    field->setMinimumWidth(320);
    const QString shown = ToQt(text);
    field->setText(shown);
    field->selectAll();
    // The limit counts bytes of UTF-8, as the core does, so QLineEdit's own
    // limit (in UTF-16 units) cannot keep it. The old dialog showed an offered
    // text one character longer than it let the user type, so the limit is
    // kept by refusing growth past it: what is typed or pasted goes in as far
    // as whole characters fit.
    const qsizetype limit = maxLength < 0 ? 0 : maxLength;
    auto accepted = std::make_shared<QString>(shown);
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit, accepted](const QString& now) {
        if (Utf8Size(now) <= limit || Utf8Size(now) <= Utf8Size(*accepted)) {
            *accepted = now;
            return;
        }
        const QString& was = *accepted;
        qsizetype head = 0;
        while (head < now.size() && head < was.size() && now[head] == was[head])
            ++head;
        if (head > 0 && now[head - 1].isHighSurrogate())
            --head;
        qsizetype tail = 0;
        while (tail < now.size() - head && tail < was.size() - head &&
               now[now.size() - 1 - tail] == was[was.size() - 1 - tail])
            ++tail;
        if (tail > 0 && now[now.size() - tail].isLowSurrogate())
            --tail;
        const QString before = was.left(head);
        const QString after = was.right(tail);
        const qsizetype room = limit - Utf8Size(before) - Utf8Size(after);
        const QString inserted = FitUtf8(now.mid(head, now.size() - head - tail), room < 0 ? 0 : room);
        QString result = before + inserted + after;
        qsizetype cursor = head + inserted.size();
        if (Utf8Size(result) > limit && Utf8Size(result) > Utf8Size(was)) {
            result = was;
            cursor = head;
        }
        field->setText(result);
        field->setCursorPosition(static_cast<int>(cursor));
        *accepted = result;
    });
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return AnswerCancel;
    text = PromptResult(text, shown, field->text(), limit);
    return AnswerOk;
}

int QtServices::PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen)
{
    QDialog dialog(Owner());
    dialog.setObjectName("pickDialog");
    dialog.setWindowTitle(ToQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    list->setObjectName("pickList");
    for (const std::string& item : items)
        list->addItem(ToQt(item));
    if (!items.empty())
        list->setCurrentRow(0);
    list->setMinimumWidth(260);
    // Tall enough for a few rows and no taller than a dozen.
    const int rows = std::clamp(static_cast<int>(items.size()), 4, 12);
    const int rowHeight = items.empty() ? list->fontMetrics().height() + 4 : list->sizeHintForRow(0);
    list->setFixedHeight(rows * rowHeight + 2 * list->frameWidth() + 2);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0)
        return AnswerCancel;
    chosen = list->currentRow();
    return AnswerOk;
}

bool QtServices::StartProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return false;
    QStringList rest;
    for (std::size_t i = 1; i < arguments.size(); ++i)
        rest << QString::fromStdString(arguments[i]);
    return QProcess::startDetached(QString::fromStdString(arguments[0]), rest);
}

int QtServices::RunDialog(DialogRequest& request)
{
    if (const auto* form = forms.FindModal(request))
        return (*form)(request);
    MessageBox(std::string("This dialog is not available yet: ") + request.Kind(), "Program Error", BoxButtons::Ok);
    return AnswerCancel;
}

namespace {
class EventPump final : public ModelessDialog {
  public:
    bool Update() override
    {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }
};
} // namespace

std::unique_ptr<ModelessDialog> QtServices::OpenModeless(DialogRequest& request)
{
    if (const auto* form = forms.FindModeless(request))
        return (*form)(request);
    return std::make_unique<EventPump>();
}

void QtServices::BusyChanged(bool value)
{
    busy = value;
    busySince = SteadyMilliseconds();
    if (!busy && busyCursor) {
        QApplication::restoreOverrideCursor();
        busyCursor = false;
    }
    for (const auto& listener : busyListeners)
        listener(busy);
}

void QtServices::Tick()
{
    if (busy && !busyCursor && SteadyMilliseconds() - busySince >= kBusyCursorAfterMs) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busyCursor = true;
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
