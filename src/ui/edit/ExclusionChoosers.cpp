// The choosers the exclusion forms add entries with.
#include "ui/edit/ExclusionChoosers.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "common/Messages.h"
#include "model/Legislature.h"
#include "ui/edit/FormLayout.h"

namespace ui {

namespace {

// Lists and choosers keep their entries in the byte order of the names, as the
// legislature's maps do, so "*" comes ahead of every letter and digit. Each entry
// holds its party, so no name is ever looked up from the text shown.
bool NameBefore(const Party* a, const Party* b)
{
    return a->Name() < b->Name();
}

Party* PartyOf(const QListWidgetItem* item)
{
    // The pointer travels as an integer in the item's user data. The item does not own the party,
    // so the party has to outlive the list.
    return reinterpret_cast<Party*>(item->data(Qt::UserRole).value<quintptr>());
}

// Walks past the names that sort before the new one and inserts there. With "A" and "C" in the
// list, "B" stops at row 1 and pushes "C" to row 2. Among equal names the new item goes first. The
// result is sorted only if the list was sorted before.
void InsertSorted(QListWidget* list, Party* party)
{
    int row = 0;
    while (row < list->count() && NameBefore(PartyOf(list->item(row)), party))
        ++row;
    // Created without a parent, because a parent list would append it at the end; insertItem
    // places it and hands it to the list.
    auto* item = new QListWidgetItem(ToQt(party->Name()));
    item->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(party)));
    list->insertItem(row, item);
}

QPushButton* AddOkCancel(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    ok->setText("OK");
    cancel->setText("Cancel");
    ok->setObjectName("okButton");
    cancel->setObjectName("cancelButton");
    ok->setDefault(true);
    // QDialog::accept is virtual, so the click reaches the chooser's own accept with its checks.
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return ok;
}

} // namespace

// The lists edit the caller's set directly: each move changes it at once and Cancel does not undo
// the moves. The caller should use the set only when ChoosePartySet returned true.
PartySetChooser::PartySetChooser(Legislature& legislature_, partySet& set_, QWidget* parent)
    : QDialog(parent), legislature(legislature_), set(set_)
{
    setWindowTitle("Select a Party Set for Exclusion");
    setObjectName("selectPartySet");
    notInSetList = new QListWidget(this);
    notInSetList->setObjectName("notInSetList");
    inSetList = new QListWidget(this);
    inSetList->setObjectName("inSetList");
    for (QListWidget* list : {notInSetList, inSetList})
        list->setMinimumSize(DialogUnitsAcross(this, 80), DialogUnitsDown(this, 64));
    // The set passed in is expected empty: every party starts on the left.
    for (const auto& [name, party] : legislature.parties)
        InsertSorted(notInSetList, party);
    auto* addButton = new QPushButton(">>", this);
    addButton->setObjectName("addButton");
    auto* removeButton = new QPushButton("<<", this);
    removeButton->setObjectName("removeButton");
    for (QPushButton* button : {addButton, removeButton}) {
        // Keeps Enter for OK even while one of the move buttons has the focus.
        button->setAutoDefault(false);
        button->setFixedWidth(DialogUnitsAcross(this, 36));
    }

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel("Select a set of Parties to be excluded", this);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);
    auto* grid = new QGridLayout;
    auto* notInLabel = new QLabel("Not in this exclusion set:", this);
    notInLabel->setBuddy(notInSetList);
    auto* inLabel = new QLabel("In this exclusion set:", this);
    inLabel->setBuddy(inSetList);
    grid->addWidget(notInLabel, 0, 0);
    grid->addWidget(inLabel, 0, 2);
    grid->addWidget(notInSetList, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(addButton);
    moves->addWidget(removeButton);
    moves->addStretch(1);
    grid->addLayout(moves, 1, 1);
    grid->addWidget(inSetList, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);
    layout->addLayout(grid);
    AddOkCancel(this, layout);

    connect(addButton, &QPushButton::clicked, this, &PartySetChooser::Add);
    connect(removeButton, &QPushButton::clicked, this, &PartySetChooser::Remove);
    connect(notInSetList, &QListWidget::itemDoubleClicked, this, &PartySetChooser::Add);
    connect(inSetList, &QListWidget::itemDoubleClicked, this, &PartySetChooser::Remove);
    notInSetList->setFocus();
}

// Moves one party to the right. The set and the two lists change together, so that the right list
// keeps showing what the set holds.
void PartySetChooser::Add()
{
    QListWidgetItem* item = notInSetList->currentItem();
    // An item can be current without being selected, for instance one that has merely become
    // current after a removal; only a visible selection is moved.
    if (!item || !item->isSelected())
        return;
    // Read before the delete below, which destroys the item holding the pointer.
    Party* party = PartyOf(item);
    set.insert(party);
    // Deleting an item also takes it out of its list.
    delete item;
    InsertSorted(inSetList, party);
}

void PartySetChooser::Remove()
{
    QListWidgetItem* item = inSetList->currentItem();
    if (!item || !item->isSelected())
        return;
    Party* party = PartyOf(item);
    // Among parties of equal seats, exactly the one chosen leaves the set.
    const auto member = std::find(set.begin(), set.end(), party);
    // If the set does not hold the party, both lists stay as they are.
    if (member == set.end())
        return;
    // Erasing through the iterator removes this one element, whatever else compares equal to it.
    set.erase(member);
    delete item;
    InsertSorted(notInSetList, party);
}

// An empty set is refused with a message, and the dialog stays open for another choice.
void PartySetChooser::accept()
{
    if (set.empty()) {
        ShowError(kEmptyPartySetRefusal);
        return;
    }
    QDialog::accept();
}

CabinetChooser::CabinetChooser(Legislature& legislature_, Cabinet& cabinet_, QWidget* parent)
    : QDialog(parent), legislature(legislature_), cabinet(cabinet_)
{
    setWindowTitle("Select a Cabinet for Exclusion");
    setObjectName("selectExcludedCabinet");
    std::vector<Party*> choices;
    // The wildcard is offered like a party when there is one. It goes in first, and the stable
    // sort keeps it ahead of a party with the same name.
    if (wildcardParty)
        choices.push_back(wildcardParty);
    for (const auto& [name, party] : legislature.parties)
        choices.push_back(party);
    std::stable_sort(choices.begin(), choices.end(), NameBefore);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Exclude a Cabinet,", this));
    layout->addSpacing(DialogUnitsDown(this, 2));
    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(DialogUnitsAcross(this, 8));
    grid->addWidget(new QLabel("Giving this Portfolio:", rows), 0, 0);
    grid->addWidget(new QLabel("To this Party:", rows), 0, 1);
    int row = 0;
    for (const auto& [name, portfolio] : legislature.portfolios) {
        // A portfolio with an empty jurisdiction gets no row, so it is neither asked for nor
        // checked in accept. The row counter moves only for rows shown, which keeps the object
        // names "party0", "party1" and so on without gaps.
        if (portfolio->jurisdiction.empty())
            continue;
        auto* combo = new QComboBox(rows);
        combo->setObjectName(QStringLiteral("party%1").arg(row));
        combo->setMinimumWidth(DialogUnitsAcross(this, 90));
        for (Party* party : choices)
            combo->addItem(ToQt(party->Name()), QVariant::fromValue(reinterpret_cast<quintptr>(party)));
        // A combo box selects its first item as soon as it is filled; -1 undoes this, so that an
        // untouched row is not taken as a choice.
        combo->setCurrentIndex(-1);
        auto* label = new QLabel(ToQt(portfolio->Name()), rows);
        label->setBuddy(combo);
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(combo, row + 1, 1);
        partyCombos.emplace_back(portfolio, combo);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // An empty line below the last row takes the spare height, so the rows stay together at the
    // top.
    grid->setRowStretch(row + 1, 1);
    // Many portfolios scroll rather than run off the dialog.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("rows");
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for the heading and at most eight rows. With 12 portfolios and a height hint of 390, a
    // line is 390 / 13 = 30 high, and 9 lines give 270. With 3 portfolios all 4 lines fit. The
    // divisor is at least 1, even without rows.
    const int shown = std::min(row, 8) + 1;
    scroll->setMinimumHeight(std::min(rows->sizeHint().height(), shown * (rows->sizeHint().height() / (row + 1))));
    // The horizontal bar is off, so the width has to leave room for the vertical one, or it would
    // cover part of the combos.
    scroll->setMinimumWidth(rows->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    layout->addWidget(scroll, 1);
    AddOkCancel(this, layout);
    if (!partyCombos.empty())
        partyCombos.front().second->setFocus();
}

// First writes the chosen parties into the cabinet, then checks that each row's portfolio has one.
// A row without a choice writes nothing, so an assignment the cabinet already had still counts.
// Choices written before a refusal stay in the cabinet while the dialog remains open.
void CabinetChooser::accept()
{
    for (const auto& [portfolio, combo] : partyCombos) {
        if (combo->currentIndex() >= 0)
            cabinet[portfolio] = reinterpret_cast<Party*>(combo->currentData().value<quintptr>());
    }
    for (const auto& [portfolio, combo] : partyCombos) {
        // The rows are checked from the top, so the message and the focus go to the first one
        // without a party. With no rows at all, OK closes at once.
        if (!cabinet.PartyFor(portfolio)) {
            ShowError(kUnassignedPortfolioRefusal);
            combo->setFocus();
            return;
        }
    }
    QDialog::accept();
}

// True means OK was accepted with at least one party in the set.
bool ChoosePartySet(QWidget* parent, Legislature& legislature, partySet& set)
{
    PartySetChooser chooser(legislature, set, parent);
    chooser.setWindowModality(Qt::ApplicationModal);
    return chooser.exec() == QDialog::Accepted;
}

// True means each portfolio shown has a party. After false the cabinet may be partly filled by a
// refused OK, so the caller should not use it.
bool ChooseExcludedCabinet(QWidget* parent, Legislature& legislature, Cabinet& cabinet)
{
    CabinetChooser chooser(legislature, cabinet, parent);
    chooser.setWindowModality(Qt::ApplicationModal);
    return chooser.exec() == QDialog::Accepted;
}

} // namespace ui
