// A legislature: seats, threshold, range, metric, its members by name, equations and exclusions.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "model/Cabinet.h"
#include "model/Dimension.h"
#include "model/EditObject.h"
#include "model/KeptObjects.h"
#include "model/Party.h"
#include "model/Portfolio.h"

// Equation texts of the simulation; keys may be wildcardParty / wildcardDimension.
using WeightEquations = std::map<Party*, std::string, BySerial>;
using DimensionEquations = std::map<Dimension*, std::string, BySerial>;
using PartyDimensionEquations = std::map<Party*, DimensionEquations, BySerial>;

// The tree view's paste buffer, one for the process; null when empty. The
// legislature's "Paste" item is enabled exactly when it is not null.
extern EditObject* pasteBuffer;

class Legislature : public EditObject {
  public:
    Legislature(const std::string& name, DocumentBase* document);
    // A deep copy whose members are re-pointed by name onto the copy's own; never
    // master. Sends nothing and leaves the document's dirty flag as it was.
    Legislature(const Legislature& source, bool detached);
    ~Legislature() override;
    // A detached copy made of source earlier becomes what a new copy of source
    // would be now, without making one, when the two differ only in their
    // parties' seats, their loci's values and the legislature's numbers: true
    // then. False when anything else differs; the copy must then be made anew.
    bool RefreshCopyOf(const Legislature& source);

    bool IsMaster() const override;
    const std::vector<MenuItem>& PopupMenu() override;
    // The legislature dialog; vnLegislatureModified afterwards, OK or Cancel.
    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    // Sets the document's dirty flag unless detached.
    void SetModified(bool modified) override;
    // The exclusion dialogs; vnLegislatureModified on OK; nothing without a document.
    virtual void ExcludePartiesDialog();
    virtual void ExcludeCabinetsDialog();

    // The mark alone: no test, no modified mark (the dialog and the reader do that).
    void SetMaster(bool value) { master = value; }

    // Neither refuses a master legislature; each notifies, then marks modified.
    void SetRangeMin(double value);
    void SetRangeMax(double value);

    // Members. Adding: true means the legislature now owns the object; on false
    // the caller still owns it (unless it had joined before). Removed members
    // stay alive as long as the legislature.
    bool AddPortfolio(Portfolio* portfolio, bool notify);
    bool AddDimension(Dimension* dimension, bool notify);
    bool AddParty(Party* party, bool notify);
    bool RemovePortfolio(Portfolio* portfolio, bool notify);
    bool RemoveDimension(Dimension* dimension, bool notify);
    // Removes the parties' loci and the portfolios' entries on dimension, then
    // the dimension itself (always announced).
    bool DeleteDimension(Dimension* dimension, bool notify);
    bool RemoveParty(Party* party, bool notify);
    bool RenamePortfolio(Portfolio* portfolio, const std::string& newName);
    bool RenameDimension(Dimension* dimension, const std::string& newName);
    bool RenameParty(Party* party, const std::string& newName);

    // The first portfolio, in name order, whose jurisdiction holds dimensionName.
    Portfolio* FindPortfolioHolding(const std::string& dimensionName) const;

    // Exclusions: no master test, no owner test, no notification; each marks
    // the legislature modified, even when nothing changed.
    void SetExcludedPartySets(const partySetSet& sets);
    void AddExcludedPartySet(const partySet& set);
    void SetExcludedCabinets(const cabinetSet& cabinets);
    void AddExcludedCabinet(const Cabinet& cabinet);

    // The active parties, most seats first, equal seats in name order.
    partySet ActiveParties() const;
    // The portfolios with a jurisdiction, in the cabinet order (creation order).
    std::vector<Portfolio*> LatticePortfolios() const;
    // totalSeats x thresholdFactor + thresholdConstant, truncated toward zero.
    std::int64_t WinningThreshold() const;

    // Takes ownership of an object made for this legislature (see KeptObjects).
    void Keep(EditObject* object) { kept.Keep(object); }
    const KeptObjects& Kept() const { return kept; }

    // A working copy: its changes never reach the document's dirty flag.
    bool detached = false;
    std::int32_t totalSeats = 0;
    double thresholdFactor = 0.5;
    double thresholdConstant = 1.0;
    double rangeMin = 0.0;
    double rangeMax = 1.0;
    // Kept and written with the legislature; investigations use the preference.
    std::int32_t metric = 2;
    std::map<std::string, Portfolio*> portfolios;
    std::map<std::string, Dimension*> dimensions;
    std::map<std::string, Party*> parties;
    WeightEquations weightEquations;
    PartyDimensionEquations positionEquations;
    PartyDimensionEquations salienceEquations;
    partySetSet excludedPartySets;
    cabinetSet excludedCabinets;

  private:
    // The seats' total, the threshold's terms, the range and the metric, as source has them.
    void CopyNumbers(const Legislature& source);
    // The defaults of a new legislature, copies included; sends nothing, marks nothing.
    void SetDefaults();
    void Notify(int code, EditObject* object);

    KeptObjects kept;
};
