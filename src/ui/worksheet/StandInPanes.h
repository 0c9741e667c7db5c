// A plain stand-in for the worksheet's tree pane, until the tree's own view takes its place.
#pragma once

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

} // namespace ui
