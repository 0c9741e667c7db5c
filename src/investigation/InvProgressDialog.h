// The modeless progress display of an investigation: reference and compared cabinets, and Cancel.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "platform/Services.h"

class Preferences;

// The plain data of the "Investigation Progress" window. One column per
// portfolio of the first cabinet shown, with the party abbreviations of the
// reference cabinet (the status quo) and of the cabinet compared with it (the
// pretender). The preference flags are read at every update, so a change in the
// options takes effect at once. Cancel sets the investigation's interrupt flag.
class InvProgressDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Investigation Progress";
    static constexpr const char* kPortfoliosLabel = "Portfolios:";
    static constexpr const char* kStatusQuoLabel = "Status Quo:";
    static constexpr const char* kPretenderLabel = "Pretender:";
    static constexpr const char* kCancelLabel = "Cancel";

    struct Column {
        Portfolio* portfolio = nullptr;
        std::string head; // the first 3 characters of the portfolio's name
        int x = 0;        // left edge in the client area, in pixels
        std::string statusQuo;
        std::string pretender;
    };

    // Neither pointer is owned; section is the live "Investigations" section.
    InvProgressDialog(bool* cancelFlag, Preferences* section);
    ~InvProgressDialog() override;

    const char* Kind() const override { return "InvestigationProgress"; }
    // "Portfolios: Fin|Int Status Quo: A|B Pretender: A|A", the rows only once made.
    std::string Describe() const override;

    // Shows the window, modeless, through the services.
    void Create();
    // Each shows its cabinet when its flag is "true" now, then lets waiting events
    // through; a flag that is not "true" makes it do nothing at all.
    void ShowStatusQuo(const Cabinet& cabinet);
    void ShowPretender(const Cabinet& cabinet);
    // Makes the columns from the first cabinet shown; later calls change nothing.
    void BuildColumns(const Cabinet& cabinet);
    // The Cancel button: sets the flag and closes the window.
    void CmCancel();

    bool IsOpen() const { return window != nullptr; }

    Preferences* section;
    bool* cancelFlag;
    bool columnsBuilt = false;
    bool hasStatusQuoRow = false;
    bool hasPretenderRow = false;
    // In cabinet order.
    std::vector<Column> columns;

  private:
    void Show(const Cabinet& cabinet, bool statusQuoRow);
    Column* ColumnFor(const Portfolio* portfolio);

    std::unique_ptr<ModelessDialog> window;
};
