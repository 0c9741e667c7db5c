// The "Program Options" sheet drawn with Qt widgets.
#include "ui/options/OptionsSheet.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

#include "ui/TextCodec.h"

namespace ui {

namespace {

// The pages' sizes are given in dialog units: a quarter of the font's average
// character width across, an eighth of its height down.
int DialogUnitsAcross(const QWidget* widget, int units)
{
    // Multiplied before it is divided, so that the integer division loses less than a pixel: 10
    // units at a character width of 6 give 60 / 4 = 15, where 10 / 4 first would give 12.
    return widget->fontMetrics().averageCharWidth() * units / 4;
}

int DialogUnitsDown(const QWidget* widget, int units)
{
    // Truncated like the width: 12 units at a font height of 13 give 156 / 8 = 19.
    return widget->fontMetrics().height() * units / 8;
}

QString ObjectName(int id)
{
    return QStringLiteral("option%1").arg(id);
}

} // namespace

OptionsSheet::OptionsSheet(QWidget* parent, prefMap& store) : QDialog(parent), state(store)
{
    setWindowTitle("Program Options");
    setObjectName("optionsSheet");
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    tabs->setObjectName("optionTabs");
    // Every tab stays in sight: the sheet is as wide as its four tabs at least.
    tabs->setUsesScrollButtons(false);
    // All pages are built before any is filled, because BuildPage enters the controls in edits and
    // buttons, where FillControls looks them up. Tabs are added in page order, so a tab's index is
    // also its page's index; ShowTab and ShowRefusal rely on that.
    for (std::size_t i = 0; i < OptionPages().size(); ++i)
        tabs->addTab(BuildPage(i), OptionPages()[i].caption);
    layout->addWidget(tabs);

    auto* box = new QDialogButtonBox(this);
    okButton = box->addButton(QDialogButtonBox::Ok);
    cancelButton = box->addButton(QDialogButtonBox::Cancel);
    applyButton = box->addButton(QDialogButtonBox::Apply);
    okButton->setText("OK");
    cancelButton->setText("Cancel");
    applyButton->setText("&Apply");
    okButton->setObjectName("optionsOk");
    cancelButton->setObjectName("optionsCancel");
    applyButton->setObjectName("optionsApply");
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &OptionsSheet::accept);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsSheet::reject);
    connect(applyButton, &QPushButton::clicked, this, &OptionsSheet::ApplyClicked);
    layout->addWidget(box);

    // Only the page that opens is filled here; the others wait until ShowTab first turns to them.
    pageFilled.assign(state.PageCount(), false);
    FillControls(state.CurrentPage());
    tabs->setCurrentIndex(static_cast<int>(state.CurrentPage()));
    // Connected after the tabs are added and the index is set, since both can emit currentChanged.
    // Adding the first tab would otherwise call ShowTab(0) while pageFilled is still empty, and
    // mark page 0 as visited though the sheet may open on another.
    connect(tabs, &QTabWidget::currentChanged, this, &OptionsSheet::ShowTab);
    UpdateButtons();
}

// One switch lays out the four pages, each case a page's grid read top to
// bottom with the same few helpers: kept whole, the pages compare at a glance,
// and their controls are made in tab order.
QWidget* OptionsSheet::BuildPage(std::size_t index)
{
    const OptionPage& page = OptionPages()[index];
    const auto edit = [&](int id, int width) { return Edit(index, page.Control(id), width); };
    const auto button = [&](int id) { return Button(index, page.Control(id)); };
    auto* widget = new QWidget(tabs);
    widget->setObjectName(QStringLiteral("optionPage%1").arg(page.dialogId));
    auto* grid = new QGridLayout(widget);
    const int margin = DialogUnitsAcross(this, 10);
    grid->setContentsMargins(margin, DialogUnitsDown(this, 12), margin, DialogUnitsDown(this, 8));
    grid->setHorizontalSpacing(DialogUnitsAcross(this, 6));
    grid->setVerticalSpacing(DialogUnitsDown(this, 5));
    const auto label = [&](const OptionControl& control, QWidget* buddy) {
        auto* text = new QLabel(control.label, widget);
        text->setBuddy(buddy);
        return text;
    };
    // A gap between groups of controls, as the pages leave one.
    const auto gap = [&](int row) { grid->setRowMinimumHeight(row, DialogUnitsDown(this, 6)); };

    // A control listed for a page must be made in that page's case, as FillControls uses its
    // pointer without a null test. The spare height goes to the empty row after the last one,
    // which keeps the controls together at the top.
    switch (page.dialogId) {
    case 1900: {
        // Made in the page's tab order: the path, the check box, the editor command.
        QLineEdit* path = edit(1901, 110);
        QAbstractButton* warn = button(1902);
        QLineEdit* editor = edit(1903, 110);
        grid->addWidget(label(page.Control(1901), path), 0, 0);
        grid->addWidget(path, 0, 1);
        gap(1);
        grid->addWidget(warn, 2, 1);
        gap(3);
        grid->addWidget(label(page.Control(1903), editor), 4, 0);
        grid->addWidget(editor, 4, 1);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(5, 1);
        break;
    }
    case 1910: {
        QLineEdit* metric = edit(1915, 28);
        grid->addWidget(button(1917), 0, 0);
        grid->addWidget(button(1916), 1, 0);
        grid->addWidget(label(page.Control(1915), metric), 0, 2);
        grid->addWidget(metric, 0, 3);
        gap(2);
        grid->addWidget(button(1913), 3, 0);
        grid->addWidget(button(1912), 4, 0);
        grid->addWidget(button(1911), 5, 0);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(6, 1);
        break;
    }
    case 1930: {
        grid->addWidget(button(1931), 0, 0);
        gap(1);
        grid->addWidget(button(1932), 2, 0);
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(3, 1);
        break;
    }
    case 1920: {
        QLineEdit* cases = edit(1921, 40);
        grid->addWidget(label(page.Control(1921), cases), 0, 0);
        grid->addWidget(cases, 0, 1, Qt::AlignLeft);
        gap(1);
        grid->addWidget(button(1925), 2, 0, 1, 2);
        grid->addWidget(button(1922), 3, 0, 1, 2);
        gap(4);
        QAbstractButton* automatic = button(1923);
        // The label spans rows 5 and 6, centred beside the two buttons it stands for; its buddy is
        // the first of them, made above so that it exists by now.
        grid->addWidget(label(page.Control(1923), automatic), 5, 0, 2, 1, Qt::AlignVCenter);
        grid->addWidget(automatic, 5, 1);
        grid->addWidget(button(1924), 6, 1);
        grid->setColumnStretch(2, 1);
        grid->setRowStretch(7, 1);
        break;
    }
    default:
        break;
    }
    widget->setMinimumSize(DialogUnitsAcross(this, page.dialogId == 1900 ? 205 : 240),
                           DialogUnitsDown(this, page.dialogId == 1900 ? 135 : 120));
    return widget;
}

QLineEdit* OptionsSheet::Edit(std::size_t index, const OptionControl& control, int widthInDialogUnits)
{
    auto* edit = new QLineEdit(tabs);
    edit->setObjectName(ObjectName(control.id));
    // No value is cut, however long.
    edit->setMaxLength(std::numeric_limits<int>::max());
    // A number field is as wide as the page gives it; a text field grows with the sheet.
    if (control.numeric)
        edit->setFixedWidth(DialogUnitsAcross(this, widthInDialogUnits));
    else
        edit->setMinimumWidth(DialogUnitsAcross(this, widthInDialogUnits));
    // The handler outlives this call, so it captures the id by value and not the control
    // reference.
    const int id = control.id;
    connect(edit, &QLineEdit::textChanged, this, [this, index, id](const QString& text) {
        // The setText in FillControls also emits textChanged; without this test, loading a page
        // would reach the state as typing.
        if (filling)
            return;
        // Typing a character and deleting it again brings back the shown text, and with it the
        // stored bytes, even where converting to Qt and back would not reproduce them. Any other
        // text is converted.
        const auto& [shown, bytes] = filled[id];
        state.Page(index).Type(id, text == shown ? bytes : FromQt(text));
        UpdateButtons();
    });
    edits[id] = edit;
    return edit;
}

QAbstractButton* OptionsSheet::Button(std::size_t index, const OptionControl& control)
{
    QAbstractButton* button = nullptr;
    if (control.kind == OptionControlKind::RadioButton)
        button = new QRadioButton(control.text, tabs);
    else
        button = new QCheckBox(control.text, tabs);
    button->setObjectName(ObjectName(control.id));
    const int id = control.id;
    // A click, the space bar or an arrow key within a radio pair.
    connect(button, &QAbstractButton::clicked, this, [this, index, id](bool checked) {
        if (filling)
            return;
        // Only the button the user pressed gets here: setChecked emits no clicked signal, and
        // neither does the radio button that loses its mark. One Click therefore stands for the
        // change of a whole pair.
        state.Page(index).Click(id, checked);
        UpdateButtons();
    });
    buttons[id] = button;
    return button;
}

void OptionsSheet::ShowTab(int index)
{
    // Qt reports -1 when there is no current tab; cast to an unsigned index it would be far out of
    // range.
    if (index < 0)
        return;
    // ShowPage goes first, because FillControls leaves a page alone until its state counts as
    // shown.
    state.ShowPage(static_cast<std::size_t>(index));
    FillControls(static_cast<std::size_t>(index));
    UpdateButtons();
}

void OptionsSheet::FillControls(std::size_t index)
{
    // Each page is filled at most once, so coming back to a tab keeps what the user has typed
    // there.
    if (pageFilled[index] || !state.Page(index).Shown())
        return;
    pageFilled[index] = true;
    filling = true;
    const OptionPageState& page = state.Page(index);
    for (const OptionControl& control : page.Page().controls) {
        if (control.kind == OptionControlKind::Edit) {
            const QString shown = ToQt(page.Text(control.id));
            // Both forms are kept: the textChanged handler compares with the first and hands the
            // second to the state.
            filled[control.id] = {shown, page.Text(control.id)};
            edits[control.id]->setText(shown);
            // setText leaves the cursor at the end; moved to the start, a text longer than its
            // field shows its beginning.
            edits[control.id]->setCursorPosition(0);
        } else {
            buttons[control.id]->setChecked(page.Checked(control.id));
        }
    }
    filling = false;
}

void OptionsSheet::ApplyClicked()
{
    if (!state.Apply())
        ShowRefusal();
    UpdateButtons();
}

void OptionsSheet::accept()
{
    // A refusal returns without calling QDialog::accept, so the sheet stays open with the user's
    // entries in place.
    if (!state.Ok()) {
        ShowRefusal();
        UpdateButtons();
        return;
    }
    QDialog::accept();
}

void OptionsSheet::reject()
{
    // Once Cancel is disabled, Escape and the close box take the path of the OK button. They can
    // then be refused too, leaving the sheet open, and otherwise end it with Accepted.
    if (!state.CancelEnabled()) {
        accept();
        return;
    }
    state.Cancel();
    QDialog::reject();
}

void OptionsSheet::ShowRefusal()
{
    // The tab is turned before the focus is set, so that the field is in sight. If this changes
    // the tab, ShowTab runs within the call.
    tabs->setCurrentIndex(static_cast<int>(state.CurrentPage()));
    // An id without an edit gives a null pointer here, and then only the tab is turned. Selecting
    // the whole text lets the next key replace the refused value.
    if (QLineEdit* field = edits[state.RefusedControl()]) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
}

void OptionsSheet::UpdateButtons()
{
    applyButton->setEnabled(state.ApplyEnabled());
    cancelButton->setEnabled(state.CancelEnabled());
    okButton->setText(QString::fromStdString(state.OkText()));
}

int RunOptionsSheet(QWidget* parent)
{
    // Tested before the sheet is made, so a refused call builds no state over the store.
    if (!CanEditOptions())
        return QDialog::Rejected;
    OptionsSheet sheet(parent);
    sheet.setWindowModality(Qt::ApplicationModal);
    // Accepted after OK or Close, Rejected after Cancel: the same value as the refusal above, so a
    // caller cannot tell those two apart.
    return sheet.exec();
}

} // namespace ui
