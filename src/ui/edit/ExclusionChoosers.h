// The choosers the exclusion forms add entries with: a set of parties, and a cabinet that may give a portfolio to "*".
#pragma once

#include <QDialog>

#include <utility>
#include <vector>

#include "model/Cabinet.h"

class QComboBox;
class QListWidget;
class QListWidgetItem;
class Legislature;

namespace ui {

// "Select a Party Set for Exclusion": ">>" (or a double click on the left) moves
// the selected party into the set, "<<" (or a double click on the right) takes it
// out again. OK with no party in the set is refused. Lists "notInSetList" and
// "inSetList", buttons "addButton" and "removeButton".
class PartySetChooser : public QDialog {
    Q_OBJECT
  public:
    PartySetChooser(Legislature& legislature, partySet& set, QWidget* parent = nullptr);

    void accept() override;

  private:
    void Add();
    void Remove();

    Legislature& legislature;
    partySet& set;
    QListWidget* notInSetList = nullptr;
    QListWidget* inSetList = nullptr;
};

// "Select a Cabinet for Exclusion": one row per portfolio with a jurisdiction, in
// name order, each with a chooser of "*" and every party; none chosen at first.
// OK gives every row's choice to the cabinet and is refused while a row has none.
// Choosers are named "party" followed by the row's number from 0.
class CabinetChooser : public QDialog {
    Q_OBJECT
  public:
    CabinetChooser(Legislature& legislature, Cabinet& cabinet, QWidget* parent = nullptr);

    void accept() override;

  private:
    Legislature& legislature;
    Cabinet& cabinet;
    // The rows in name order of their portfolios.
    std::vector<std::pair<Portfolio*, QComboBox*>> partyCombos;
};

// Run modally over parent; true when the chooser closed with OK.
bool ChoosePartySet(QWidget* parent, Legislature& legislature, partySet& set);
bool ChooseExcludedCabinet(QWidget* parent, Legislature& legislature, Cabinet& cabinet);

// The refusals of the two choosers.
inline const char* const kEmptyPartySetRefusal = "Select at least one party for the set.";
inline const char* const kUnassignedPortfolioRefusal = "Assign all portfolios before exiting";

} // namespace ui
