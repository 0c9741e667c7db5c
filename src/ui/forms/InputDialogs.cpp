// The Qt dialogs that draw the cabinet, off-lattice point, party-set and graph-dimension rules.
#include "ui/forms/InputDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>
#include <vector>

#include "model/Legislature.h"
#include "ui/TextCodec.h"
#include "ui/forms/FormParts.h"
#include "ui/forms/rules/InputRules.h"

namespace ui {

namespace {

constexpr int kColumnGap = 12;
// Rows a dialog shows before they scroll.
constexpr int kVisibleRows = 8;

// Two columns of rows under two heads: the heads stay put while the rows scroll,
// so the first column has one fixed width in both.
class TwoColumnRows {
  public:
    TwoColumnRows(QWidget* dialog, const QString& leftHead, const QString& rightHead)
        : heads(new QHBoxLayout), rows(new QWidget(dialog)), grid(new QGridLayout(rows)),
          leftHeadLabel(PlainLabel(leftHead, dialog)), rightHeadLabel(PlainLabel(rightHead, dialog))
    {
        heads->setContentsMargins(0, 0, 0, 0);
        heads->setSpacing(kColumnGap);
        heads->addWidget(leftHeadLabel);
        heads->addWidget(rightHeadLabel, 1);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(kColumnGap);
        grid->setColumnStretch(1, 1);
        leftWidth = leftHeadLabel->sizeHint().width();
    }

    void AddRow(QWidget* left, QWidget* right)
    {
        const int row = count++;
        grid->addWidget(left, row, 0);
        grid->addWidget(right, row, 1);
        leftWidth = std::max(leftWidth, left->sizeHint().width());
        lefts.push_back(left);
    }

    // Puts the heads and the scrolling rows into layout, OK and Cancel below
    // them, and gives the dialog its first size.
    void Finish(QVBoxLayout* layout, QDialog* dialog, int maxLeftWidth)
    {
        const int width = std::min(leftWidth, maxLeftWidth);
        leftHeadLabel->setFixedWidth(width);
        for (QWidget* left : lefts)
            left->setFixedWidth(std::max(width, left->minimumSizeHint().width()));
        // Rows keep their height; extra room goes below them.
        grid->setRowStretch(count, 1);
        layout->addLayout(heads);
        layout->addWidget(new RowsArea(rows, count, kVisibleRows, dialog), 1);
        layout->addWidget(OkCancelButtons(dialog));
        // At least 340 wide at first; the layout alone bounds its size, so
        // that longer texts widen it.
        dialog->resize(dialog->sizeHint().expandedTo(QSize(340, 0)));
    }

  private:
    QHBoxLayout* heads;
    QWidget* rows;
    QGridLayout* grid;
    QLabel* leftHeadLabel;
    QLabel* rightHeadLabel;
    std::vector<QWidget*> lefts;
    int leftWidth = 0;
    int count = 0;
};

QLabel* NameLabel(const std::string& name, QWidget* parent)
{
    QLabel* label = PlainLabel(ToQt(name), parent);
    label->setToolTip(label->text());
    return label;
}

void AddName(QListWidget* list, const std::string& name)
{
    auto* item = new QListWidgetItem(ToQt(name), list);
    item->setData(Qt::UserRole, NameData(name));
}

// The names of a list in the rules' order; the list never sorts on its own, as
// Qt would by the user's locale.
void FillList(QListWidget* list, const std::vector<std::string>& names)
{
    list->clear();
    for (const std::string& name : names)
        AddName(list, name);
}

// The selected entry's bytes; false when nothing is selected.
bool SelectedName(const QListWidget* list, std::string& name)
{
    const QList<QListWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return false;
    name = NameFromData(selected.front()->data(Qt::UserRole));
    return true;
}

// A list of names to pick one from.
QListWidget* NameList(QWidget* dialog, const char* name, int minimumWidth)
{
    auto* list = new QListWidget(dialog);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumWidth(minimumWidth);
    return list;
}

// Two lists side by side under their heads, sharing the width; what goes
// between them takes the middle column of the second row.
QGridLayout* ListsSideBySide(QWidget* dialog, const char* leftHead, const char* rightHead, QListWidget* left,
                             QListWidget* right)
{
    auto* grid = new QGridLayout;
    grid->addWidget(PlainLabel(leftHead, dialog), 0, 0);
    grid->addWidget(PlainLabel(rightHead, dialog), 0, 2);
    grid->addWidget(left, 1, 0);
    grid->addWidget(right, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    return grid;
}

// The dialog of one of the rules' inputs, application-modal under its
// caption; OK closes it only when the rules agree.
template <class Input> class InputDialog : public QDialog {
  public:
    void accept() override
    {
        TakeControls();
        if (input.CanClose())
            QDialog::accept();
    }

  protected:
    InputDialog(QWidget* parent, Input& input_, const QString& caption, const char* name)
        : QDialog(parent), input(input_)
    {
        setWindowTitle(caption);
        setWindowModality(Qt::ApplicationModal);
        setObjectName(name);
    }

    // What the controls hold, into the input, before the rules are asked.
    virtual void TakeControls() {}

    Input& input;
};

// "Select a Cabinet" and "Select a Cabinet for Exclusion".
class InvStatusQuoDialog : public InputDialog<CabinetInput> {
  public:
    InvStatusQuoDialog(QWidget* parent, CabinetInput& input_, bool forExclusion)
        : InputDialog(parent, input_, forExclusion ? CabinetInput::kExclusionCaption : CabinetInput::kCaption,
                      forExclusion ? "selectExcludedCabinet" : "selectCabinet")
    {
        auto* layout = new QVBoxLayout(this);
        if (forExclusion)
            layout->addWidget(PlainLabel(CabinetInput::kExclusionHeading, this));
        TwoColumnRows rows(this, forExclusion ? CabinetInput::kExclusionPortfolioHead : CabinetInput::kPortfolioHead,
                           CabinetInput::kPartyHead);
        for (const CabinetInput::Row& row : input.rows) {
            QLabel* label = NameLabel(row.portfolio->Name(), this);
            label->setObjectName("portfolioLabel");
            auto* chooser = new QComboBox(this);
            chooser->setObjectName("partyChooser");
            chooser->setMinimumWidth(180);
            chooser->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            for (const std::string& name : input.choices)
                chooser->addItem(ToQt(name), NameData(name));
            // No party is chosen until the user chooses one.
            chooser->setCurrentIndex(-1);
            rows.AddRow(label, chooser);
            choosers.push_back(chooser);
        }
        rows.Finish(layout, this, 200);
    }

  private:
    void TakeControls() override
    {
        for (std::size_t i = 0; i < choosers.size(); ++i) {
            const int index = choosers[i]->currentIndex();
            input.rows[i].chosen = index < 0 ? std::string() : NameFromData(choosers[i]->itemData(index));
        }
    }

    std::vector<QComboBox*> choosers;
};

// Refuses, keystroke by keystroke, what the off-lattice rules do not let a field hold.
class FieldFilter : public QValidator {
  public:
    FieldFilter(const OffLatticeInput& input_, QObject* parent) : QValidator(parent), input(input_) {}

    State validate(QString& text, int&) const override { return input.FieldTakes(FromQt(text)) ? Acceptable : Invalid; }

  private:
    const OffLatticeInput& input;
};

// The off-lattice point's dialog; it has no caption of its own.
class InvOffLatticeDialog : public InputDialog<OffLatticeInput> {
  public:
    InvOffLatticeDialog(QWidget* parent, OffLatticeInput& input_)
        : InputDialog(parent, input_, QString(), "offLatticePoint")
    {
        auto* layout = new QVBoxLayout(this);
        QLabel* prompt = PlainLabel(OffLatticeInput::kPrompt, this);
        prompt->setAlignment(Qt::AlignCenter);
        prompt->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        prompt->setMargin(4);
        layout->addWidget(prompt);
        TwoColumnRows rows(this, OffLatticeInput::kPositionHead, OffLatticeInput::kDimensionHead);
        auto* filter = new FieldFilter(input, this);
        for (const OffLatticeInput::Row& row : input.rows) {
            auto* field = new QLineEdit(this);
            field->setObjectName("positionField");
            field->setMaxLength(OffLatticeInput::kFieldLength);
            field->setValidator(filter);
            field->setMinimumWidth(field->fontMetrics().horizontalAdvance("-0.00") + 16);
            QLabel* label = NameLabel(row.dimension->Name(), this);
            label->setObjectName("dimensionLabel");
            rows.AddRow(field, label);
            fields.push_back(field);
        }
        rows.Finish(layout, this, 80);
    }

  private:
    void TakeControls() override
    {
        for (std::size_t i = 0; i < fields.size(); ++i)
            input.rows[i].text = FromQt(fields[i]->text());
    }

    std::vector<QLineEdit*> fields;
};

// "Select a Party Set for Exclusion": two lists and the buttons between them.
class SelectPartySetDialog : public InputDialog<PartySetInput> {
  public:
    SelectPartySetDialog(QWidget* parent, PartySetInput& input_)
        : InputDialog(parent, input_, PartySetInput::kCaption, "selectPartySet")
    {
        auto* layout = new QVBoxLayout(this);
        QLabel* heading = PlainLabel(PartySetInput::kHeading, this);
        heading->setAlignment(Qt::AlignCenter);
        layout->addWidget(heading);

        notInSetList = NameList(this, "notInSetList", 150);
        inSetList = NameList(this, "inSetList", 150);
        QGridLayout* grid =
            ListsSideBySide(this, PartySetInput::kNotInSetHead, PartySetInput::kInSetHead, notInSetList, inSetList);
        auto* moves = new QVBoxLayout;
        addButton = new QPushButton(PartySetInput::kAddLabel, this);
        addButton->setObjectName("addButton");
        removeButton = new QPushButton(PartySetInput::kRemoveLabel, this);
        removeButton->setObjectName("removeButton");
        for (QPushButton* button : {addButton, removeButton}) {
            button->setAutoDefault(false);
            button->setFixedWidth(button->fontMetrics().horizontalAdvance(">>") + 32);
        }
        moves->addStretch(1);
        moves->addWidget(addButton);
        moves->addWidget(removeButton);
        moves->addStretch(1);
        grid->addLayout(moves, 1, 1);
        layout->addLayout(grid, 1);
        layout->addWidget(OkCancelButtons(this));

        connect(addButton, &QPushButton::clicked, this, [this] { Add(); });
        connect(removeButton, &QPushButton::clicked, this, [this] { Remove(); });
        connect(notInSetList, &QListWidget::itemDoubleClicked, this, [this] { Add(); });
        connect(inSetList, &QListWidget::itemDoubleClicked, this, [this] { Remove(); });
        // The keyboard goes left to right, as the eye does.
        QWidget* buttons = findChild<QDialogButtonBox*>("buttons");
        setTabOrder(notInSetList, addButton);
        setTabOrder(addButton, removeButton);
        setTabOrder(removeButton, inSetList);
        setTabOrder(inSetList, buttons);
        Refill();
        // At least this size at first; the layout alone bounds it, so that
        // longer texts widen it.
        resize(minimumSizeHint().expandedTo(QSize(420, 260)));
    }

  private:
    void Add()
    {
        std::string name;
        if (SelectedName(notInSetList, name) && input.Add(name))
            Refill();
    }

    void Remove()
    {
        std::string name;
        if (SelectedName(inSetList, name) && input.Remove(name))
            Refill();
    }

    void Refill()
    {
        FillList(notInSetList, input.notInSet);
        FillList(inSetList, input.inSet);
    }

    QListWidget* notInSetList;
    QListWidget* inSetList;
    QPushButton* addButton;
    QPushButton* removeButton;
};

// "Setup Graphic View": laid out as the graph's title reads, Y vs X.
class NewGraphDialog : public InputDialog<GraphInput> {
  public:
    NewGraphDialog(QWidget* parent, GraphInput& input_)
        : InputDialog(parent, input_, GraphInput::kCaption, "setupGraphicView")
    {
        auto* layout = new QVBoxLayout(this);
        QLabel* legislatureLabel = PlainLabel(ToQt(input.legislature.Name()), this);
        legislatureLabel->setObjectName("legislatureLabel");
        legislatureLabel->setAlignment(Qt::AlignCenter);
        layout->addWidget(legislatureLabel);

        yList = NameList(this, "yList", 130);
        xList = NameList(this, "xList", 130);
        FillList(yList, input.dimensions);
        FillList(xList, input.dimensions);
        QGridLayout* grid = ListsSideBySide(this, GraphInput::kYHead, GraphInput::kXHead, yList, xList);
        grid->addWidget(PlainLabel(GraphInput::kVs, this), 1, 1, Qt::AlignCenter);
        layout->addLayout(grid, 1);

        positionsButton = new QRadioButton(GraphInput::kPositionsLabel, this);
        positionsButton->setObjectName("positionsButton");
        saliencesButton = new QRadioButton(GraphInput::kSaliencesLabel, this);
        saliencesButton->setObjectName("saliencesButton");
        auto* modes = new QButtonGroup(this);
        auto* modeColumn = new QVBoxLayout;
        for (QRadioButton* button : {positionsButton, saliencesButton}) {
            // The text stands left of its button.
            button->setLayoutDirection(Qt::RightToLeft);
            modes->addButton(button);
            modeColumn->addWidget(button, 0, Qt::AlignLeft | Qt::AlignAbsolute);
        }
        // One width for both, so that the buttons line up under their texts.
        const int modeWidth = std::max(positionsButton->sizeHint().width(), saliencesButton->sizeHint().width());
        positionsButton->setFixedWidth(modeWidth);
        saliencesButton->setFixedWidth(modeWidth);
        positionsButton->setChecked(input.positions);
        layout->addLayout(modeColumn);
        layout->addWidget(OkCancelButtons(this));
        resize(minimumSizeHint().expandedTo(QSize(400, 280)));
    }

  private:
    void TakeControls() override
    {
        input.xChosen = SelectedName(xList, input.xName);
        input.yChosen = SelectedName(yList, input.yName);
        input.positions = positionsButton->isChecked();
    }

    QListWidget* xList;
    QListWidget* yList;
    QRadioButton* positionsButton;
    QRadioButton* saliencesButton;
};

bool AskCabinet(QWidget* parent, Legislature& legislature, Cabinet& chosen, bool forExclusion)
{
    CabinetInput input(legislature, chosen, forExclusion);
    InvStatusQuoDialog dialog(parent, input, forExclusion);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = input.cabinet;
    return true;
}

} // namespace

bool AskStatusQuoCabinet(QWidget* parent, Legislature& legislature, Cabinet& chosen)
{
    return AskCabinet(parent, legislature, chosen, false);
}

bool AskExcludedCabinet(QWidget* parent, Legislature& legislature, Cabinet& chosen)
{
    return AskCabinet(parent, legislature, chosen, true);
}

bool AskOffLatticePoint(QWidget* parent, Legislature& legislature, nPoint& point)
{
    OffLatticeInput input(legislature);
    InvOffLatticeDialog dialog(parent, input);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const OffLatticeInput::Row& row : input.rows) {
        const Locus* locus = input.point.at(row.dimension);
        point.SetOwnLocus(row.dimension, locus->position, locus->salience);
    }
    return true;
}

bool AskPartySet(QWidget* parent, Legislature& legislature, partySet& chosen)
{
    PartySetInput input(legislature);
    SelectPartySetDialog dialog(parent, input);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    chosen = input.set;
    return true;
}

bool AskGraphDimensions(QWidget* parent, Legislature& legislature, Dimension*& x, Dimension*& y, bool& positions)
{
    GraphInput input(legislature, positions);
    input.y = y;
    NewGraphDialog dialog(parent, input);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    x = input.x;
    y = input.y;
    positions = input.positions;
    return true;
}

} // namespace ui
