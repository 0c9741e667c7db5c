// Plain stand-ins for the worksheet's tree and grid panes, until their own views take the places.
#pragma once

#include <QTableWidget>
#include <QTreeWidget>

#include "model/DocumentBase.h"
#include "ui/worksheet/DocTemplates.h"

class DorvakDoc;
class Legislature;

namespace ui {

// The tree's place: the document's legislatures by name, one line each. As
// the tree does, it announces each legislature as current when it lists it
// (so the last in name order is current after set-up, and an added one
// becomes current), and a click announces the one clicked.
class LegislaturePane : public QTreeWidget, public DocumentView, public WorksheetPane {
    Q_OBJECT
  public:
    LegislaturePane(DorvakDoc& document, QWidget* parent);
    ~LegislaturePane() override;

    // Lists the legislatures, announcing each.
    void SetupPane() override;

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    // Only an added legislature makes it act: it announces that one.
    bool OnlyWatches(int code) const override { return code != vnLegislatureAdded; }

  private:
    void Refill();
    void Announce(Legislature* legislature);
    QTreeWidgetItem* ItemOf(const Legislature* legislature) const;

    DorvakDoc& document;
    ViewAttachment attachment;
    Legislature* current = nullptr;
};

// The grid's place: the current legislature's parties by name with their
// seats and, per dimension, position and salience in range units; read only.
class PartiesPane : public QTableWidget, public DocumentView {
    Q_OBJECT
  public:
    PartiesPane(DorvakDoc& document, QWidget* parent);
    ~PartiesPane() override;

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    bool OnlyWatches(int) const override { return true; }

  private:
    void Refill();

    ViewAttachment attachment;
    Legislature* legislature = nullptr;
};

} // namespace ui
