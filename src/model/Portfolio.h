// A cabinet portfolio with its jurisdiction over dimensions, and the jurisdiction entry.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "model/EditObject.h"
#include "model/KeptObjects.h"

class Legislature;
class Portfolio;

// One dimension under a portfolio's jurisdiction, named like the dimension.
class PtfDimension : public EditObject {
  public:
    PtfDimension(const std::string& dimensionName, DocumentBase* document, Portfolio* owner);
    ~PtfDimension() override;

    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    Portfolio* GetPortfolio() const;
};

class Portfolio : public EditObject {
  public:
    Portfolio(const std::string& name, DocumentBase* document, Legislature* owner);
    // Same name, document and owner as source, with new entries of the same names
    // owned by the copy; the caller re-owns and adds it.
    Portfolio(const Portfolio& source);
    ~Portfolio() override;

    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    virtual Legislature* GetLegislature() const;
    // "Add a Dimension": the pick list "Choose a Dimension" of the legislature's
    // dimensions this portfolio does not hold yet.
    virtual void AddDimensionDialog();

    // On true the portfolio owns entry; on false it is unchanged and the caller
    // still owns entry (unless it had joined before).
    bool AddDimension(PtfDimension* entry, bool notify);
    bool RemoveDimension(PtfDimension* entry, bool notify);
    bool RenameDimension(PtfDimension* entry, const std::string& newName);

    // For a copy of another legislature's portfolio, owned by the legislature that
    // is about to add it: its entries are taken again one by one, as "Add a
    // Dimension" takes one. An entry naming a dimension the legislature lacks is
    // left out; one that another portfolio holds comes only on the user's OK and
    // leaves that portfolio. Answers the names left out for want of a dimension,
    // in name order.
    std::vector<std::string> FitJurisdictionToLegislature();

    bool HasJurisdiction() const { return !jurisdiction.empty(); }
    // Takes ownership of an object made for this portfolio (see KeptObjects).
    void Keep(EditObject* object) { kept.Keep(object); }

    // By dimension name; each entry is named like its key.
    std::map<std::string, PtfDimension*> jurisdiction;

  private:
    KeptObjects kept;
};
