// The services seam drawn with Qt widgets.
#include "ui/QtServices.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QVBoxLayout>

#include <memory>

#include "ui/TextCodec.h"

int QtServices::MessageBox(const std::string& text, const std::string& caption, BoxButtons buttons)
{
    QMessageBox box(QMessageBox::NoIcon, ToQt(caption), ToQt(text),
                    buttons == BoxButtons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel);
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(buttons == BoxButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);
    const int answer = box.exec();
    return answer == QMessageBox::Ok ? AnswerOk : AnswerCancel;
}

int QtServices::PromptText(const std::string& caption, const std::string& prompt, std::string& text, int maxLength)
{
    QDialog dialog;
    dialog.setWindowTitle(ToQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(ToQt(prompt), &dialog));
    auto* field = new QLineEdit(&dialog);
    field->setObjectName("promptField");
    // The old dialog showed an offered text one character longer than it let the
    // user type, so the limit is kept by refusing growth, not by QLineEdit's cut.
    field->setText(ToQt(text));
    const int limit = maxLength < 0 ? 0 : maxLength;
    auto accepted = std::make_shared<QString>(field->text());
    QObject::connect(field, &QLineEdit::textEdited, field, [field, limit, accepted](const QString& now) {
        if (now.size() > limit && now.size() > accepted->size()) {
            const int cursor = field->cursorPosition() - static_cast<int>(now.size() - accepted->size());
            field->setText(*accepted);
            field->setCursorPosition(cursor < 0 ? 0 : cursor);
            return;
        }
        *accepted = now;
    });
    layout->addWidget(field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return AnswerCancel;
    text = FromQt(field->text());
    return AnswerOk;
}

int QtServices::PickList(const std::string& caption, const std::vector<std::string>& items, int& chosen)
{
    QDialog dialog;
    dialog.setWindowTitle(ToQt(caption));
    dialog.setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(&dialog);
    auto* list = new QListWidget(&dialog);
    for (const std::string& item : items)
        list->addItem(ToQt(item));
    if (!items.empty())
        list->setCurrentRow(0);
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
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
        QApplication::processEvents();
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
