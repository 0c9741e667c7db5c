// The progress display's columns, rows and Cancel, shown through the services.
#include "investigation/InvProgressDialog.h"

#include "investigation/TextPrefix.h"
#include "model/Party.h"
#include "model/Portfolio.h"
#include "settings/Preferences.h"

// Keeps a small table of portfolios against two cabinets and shows it in a modeless window that
// can interrupt a running search. The first update whose preference is on fixes the columns; later
// ones only overwrite abbreviations, then give the window its turn. Cancelling reaches the caller
// only through the shared flag, so that bool must outlive this object.
InvProgressDialog::InvProgressDialog(bool* cancelFlag_, Preferences* section_)
    : section(section_), cancelFlag(cancelFlag_)
{
}

InvProgressDialog::~InvProgressDialog() = default;

std::string InvProgressDialog::Describe() const
{
    if (!columnsBuilt)
        return {};
    // The member pointer picks the column's text, so one loop serves all three rows.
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
    int x = 80;
    for (const auto& entry : cabinet) {
        Column column;
        column.portfolio = entry.first;
        column.head = entry.first ? LeadingCharacters(entry.first->Name(), 3) : std::string();
        column.x = x;
        hasStatusQuoRow = section && section->GetBool("DisplayStatusQuo");
        hasPretenderRow = section && section->GetBool("DisplayPretender");
        columns.push_back(column);
        // Left edges run 80, 120, 160 and so on, in cabinet order.
        x += 40;
    }
    columnsBuilt = true;
}

// Null for a portfolio that the first cabinet shown did not have; Show then skips that entry.
InvProgressDialog::Column* InvProgressDialog::ColumnFor(const Portfolio* portfolio)
{
    for (Column& column : columns)
        if (column.portfolio == portfolio)
            return &column;
    return nullptr;
}

void InvProgressDialog::Show(const Cabinet& cabinet, bool statusQuoRow)
{
    if (!section || !section->GetBool(statusQuoRow ? "DisplayStatusQuo" : "DisplayPretender"))
        return;
    BuildColumns(cabinet);
    // Row flags date from when the columns were made, so a row absent then is not filled now,
    // though events are still let through below.
    if (statusQuoRow ? hasStatusQuoRow : hasPretenderRow) {
        std::string Column::*field = statusQuoRow ? &Column::statusQuo : &Column::pretender;
        for (const auto& entry : cabinet) {
            // A portfolio without a party keeps the abbreviation from the previous update.
            if (!entry.first || !entry.second)
                continue;
            if (Column* column = ColumnFor(entry.first))
                column->*field = entry.second->abbreviation;
        }
    }
    // Waiting events, a click on Cancel among them, are let through only here.
    if (window && !UpdateModeless(*window))
        CmCancel();
}

void InvProgressDialog::ShowStatusQuo(const Cabinet& cabinet)
{
    Show(cabinet, true);
}

void InvProgressDialog::ShowPretender(const Cabinet& cabinet)
{
    Show(cabinet, false);
}

// Without a window, later updates still change the columns but no longer let events through.
void InvProgressDialog::CmCancel()
{
    if (cancelFlag)
        *cancelFlag = true;
    window.reset();
}
