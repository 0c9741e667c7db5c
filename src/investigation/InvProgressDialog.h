// The modeless progress display of an investigation: reference and compared cabinets, and Cancel.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "platform/FramePace.h"
#include "platform/Services.h"

class PointLattice;
class Preferences;

// The plain data of the "Investigation Progress" window. One column per
// portfolio of the first cabinet shown, with the party abbreviations of the
// reference cabinet (the status quo) and of the cabinet compared with it (the
// pretender). The run hands it each reference cabinet and, after each search,
// the last cabinet the search compared; it keeps the latest of each and shows
// them, and lets waiting events through, only when a display is due: at most
// once a frame (FramePace) and once more at the end of the run. The preference
// flags are read at each display, so a change in the options takes effect at
// the next one. Cancel sets the investigation's interrupt flag.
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
    // Each keeps its cabinet as the latest of its row, then shows the rows when
    // a display is due. The compared cabinet may come as its index in a
    // search's lattice: it is made only when it is shown.
    void ShowStatusQuo(const Cabinet& cabinet);
    void ShowPretender(const Cabinet& cabinet);
    void ShowPretender(const std::shared_ptr<const PointLattice>& lattice, std::uint64_t index);
    // The end of the run: the latest cabinets not yet shown are shown now.
    void ShowLatest();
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
    // Each row whose flag is "true" now gets its latest cabinet, when it came
    // since the last display; then, if a row was shown, waiting events are let
    // through. Nothing at all when no row is shown.
    void Display();
    void Fill(const Cabinet& cabinet, std::string Column::*field);
    Column* ColumnFor(const Portfolio* portfolio);

    std::unique_ptr<ModelessDialog> window;
    FramePace pace;
    // The latest of each row and whether it has come since the last display.
    Cabinet statusQuo;
    bool statusQuoNew = false;
    Cabinet pretender;
    std::shared_ptr<const PointLattice> pretenderLattice;
    std::uint64_t pretenderIndex = 0;
    bool pretenderNew = false;
};
