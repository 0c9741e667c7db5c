// The progress display's columns, rows and Cancel, shown through the services.
#include "investigation/InvProgressDialog.h"

#include "investigation/Dorvak.h"
#include "investigation/TextPrefix.h"
#include "model/Party.h"
#include "model/Portfolio.h"
#include "settings/Preferences.h"

// Keeps the latest reference and compared cabinets and turns them into rows of party abbreviations
// when a display is due. The Show methods store a cabinet, mark its row as new and ask the pace;
// Display then builds the columns once, fills the marked rows and lets the window handle its
// events. Cancel travels back through the flag pointer given here, which must outlive this object.
InvProgressDialog::InvProgressDialog(bool* cancelFlag_, Preferences* section_)
    : section(section_), cancelFlag(cancelFlag_)
{
}

InvProgressDialog::~InvProgressDialog() = default;

std::string InvProgressDialog::Describe() const
{
    if (!columnsBuilt)
        return {};
    const auto row = [this](const char* label, std::string Column::*field) {
        std::string text = label;
        for (std::size_t i = 0; i < columns.size(); ++i)
            text += (i ? "|" : " ") + columns[i].*field;
        return text;
    };
    std::string text = row(kPortfoliosLabel, &Column::head);
    if (hasStatusQuoRow)
        text += " " + row(kStatusQuoLabel, &Column::statusQuo);
    if (hasPretenderRow)
        text += " " + row(kPretenderLabel, &Column::pretender);
    return text;
}

void InvProgressDialog::Create()
{
    window = CurrentServices().OpenModeless(*this);
}

void InvProgressDialog::BuildColumns(const Cabinet& cabinet)
{
    if (columnsBuilt)
        return;
    // Columns start at 80 and stand 40 apart, so three portfolios get 80, 120 and 160.
    int x = 80;
    for (const auto& entry : cabinet) {
        Column column;
        column.portfolio = entry.first;
        column.head = entry.first ? LeadingCharacters(entry.first->Name(), 3) : std::string();
        column.x = x;
        hasStatusQuoRow = section && section->GetBool("DisplayStatusQuo");
        hasPretenderRow = section && section->GetBool("DisplayPretender");
        columns.push_back(column);
        x += 40;
    }
    columnsBuilt = true;
}

InvProgressDialog::Column* InvProgressDialog::ColumnFor(const Portfolio* portfolio)
{
    for (Column& column : columns)
        if (column.portfolio == portfolio)
            return &column;
    return nullptr;
}

void InvProgressDialog::Fill(const Cabinet& cabinet, std::string Column::*field)
{
    for (const auto& entry : cabinet) {
        // A vacant entry, or a portfolio without a column, is passed over; a column not reached
        // keeps its earlier text.
        if (!entry.first || !entry.second)
            continue;
        if (Column* column = ColumnFor(entry.first))
            column->*field = entry.second->abbreviation;
    }
}

void InvProgressDialog::Display()
{
    // The mark is cleared only when its row is handled below, so a cabinet that arrives while its
    // preference is off stays pending for a later display.
    const bool showStatusQuo = statusQuoNew && section && section->GetBool("DisplayStatusQuo");
    const bool showPretender = pretenderNew && section && section->GetBool("DisplayPretender");
    if (!showStatusQuo && !showPretender)
        return;
    if (showStatusQuo) {
        BuildColumns(statusQuo);
        if (hasStatusQuoRow)
            Fill(statusQuo, &Column::statusQuo);
        statusQuoNew = false;
    }
    if (showPretender) {
        if (pretenderLattice)
            pretenderLattice->FillCabinet(pretenderIndex, pretender);
        BuildColumns(pretender);
        if (hasPretenderRow)
            Fill(pretender, &Column::pretender);
        pretenderNew = false;
    }
    // Waiting events, a click on Cancel among them, are let through only here.
    if (window && !UpdateModeless(*window))
        CmCancel();
}

void InvProgressDialog::ShowStatusQuo(const Cabinet& cabinet)
{
    // Assigned over the last one: its entries are reused.
    statusQuo = cabinet;
    statusQuoNew = true;
    if (pace.Due())
        Display();
}

void InvProgressDialog::ShowPretender(const Cabinet& cabinet)
{
    // Dropped so that Display does not overwrite this cabinet with the point of an earlier
    // lattice.
    pretenderLattice.reset();
    pretender = cabinet;
    pretenderNew = true;
    if (pace.Due())
        Display();
}

void InvProgressDialog::ShowPretender(const std::shared_ptr<const PointLattice>& lattice, std::uint64_t index)
{
    // Successive searches often share one lattice; comparing first spares the reference count an
    // update each time.
    if (pretenderLattice != lattice)
        pretenderLattice = lattice;
    pretenderIndex = index;
    pretenderNew = true;
    if (pace.Due())
        Display();
}

void InvProgressDialog::ShowLatest()
{
    // The pace is not asked here, or a last cabinet arriving between two frames would stay unseen.
    Display();
}

void InvProgressDialog::CmCancel()
{
    if (cancelFlag)
        *cancelFlag = true;
    // With the window gone, later displays still fill the rows but no longer pump events. Display
    // calls this only after UpdateModeless has returned, so the window is not destroyed while in
    // use there.
    window.reset();
}
