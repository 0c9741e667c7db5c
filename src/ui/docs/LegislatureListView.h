// A plain view of a document: one line per legislature with its sizes.
#pragma once

#include <QTreeWidget>

#include "model/DocumentBase.h"
#include "ui/frame/ChildView.h"

namespace ui {

class LegislatureListView : public QTreeWidget, public ChildView, public DocumentView {
    Q_OBJECT
  public:
    // Attaches itself to document and lists what it holds.
    explicit LegislatureListView(DorvakDoc& document);
    ~LegislatureListView() override;

    QWidget* Widget() override { return this; }
    DorvakDoc* Document() const override { return document; }
    void ReleaseDocument() override;
    bool HandlesCommand(int) const override { return false; }
    void RunCommand(int) override {}

    std::optional<bool> HandleNotification(int code, const NotifyArg& arg) override;
    bool OnlyWatches(int) const override { return true; }

  private:
    void Refill();

    DorvakDoc* document;
    ViewAttachment attachment;
};

} // namespace ui
