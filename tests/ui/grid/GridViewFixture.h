// The grid pane in a plain window on a data file, below a field that can take the focus, with the steps of a user.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "settings/Preferences.h"
#include "support/RecordingView.h"
#include "support/ScriptedServices.h"
#include "ui/grid/GridTable.h"
#include "ui/grid/GridView.h"
#include "ui/support/UiHarness.h"

// tests/data/ui/grid.sav's Parliament in the pane, a recording view in the
// worksheet's place, the window active and the table in focus.
class GridViewFixture : public ::testing::Test {
  protected:
    void SetUp() override;

    void TearDown() override;

    ui::GridTable* table() const { return grid->Table(); }
    ::Party* Party(const std::string& name) const { return parliament->parties.at(name); }
    ::Locus* Locus(const std::string& party, const std::string& dimension) const
    {
        return Party(party)->FindLocus(parliament->dimensions.at(dimension));
    }
    int Line(const std::string& party) const { return grid->Rules().LineOf(Party(party)); }
    int Column(const std::string& dimension) const
    {
        return grid->Rules().ColumnOf(parliament->dimensions.at(dimension));
    }
    QString CellShown(int line, int column) const
    {
        return table()->model()->index(line, column).data(Qt::DisplayRole).toString();
    }
    static void SetContinuousRecalc(bool on) { (*prefMap::Instance())["Tracking"].SetBool("ContinuousRecalc", on); }

    void Focus(int line, int column);

    QLineEdit* Editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }

    // Types over the cell as a user would, then ends the edit with key; the
    // commit of Enter arrives through the event loop.
    void TypeInto(int line, int column, const QString& keys, Qt::Key key);

    void EditAndConfirmUnchanged(int line, int column);

    void EmptyAndConfirm(int line, int column);

    std::unique_ptr<ScriptedServices> services;
    std::unique_ptr<DorvakDoc> document;
    Legislature* parliament = nullptr;
    std::unique_ptr<RecordingView> worksheet;
    ViewAttachment worksheetAttached;
    std::unique_ptr<QWidget> window;
    QLineEdit* elsewhere = nullptr;
    ui::GridView* grid = nullptr;
};
