// A policy dimension of a legislature, and the wildcard dimension "*".
#pragma once

#include <string>

#include "model/EditObject.h"

class Legislature;

class Dimension : public EditObject {
  public:
    Dimension(const std::string& name, DocumentBase* document, Legislature* owner);
    // Same name, document and owner as source; the caller re-owns and adds it.
    Dimension(const Dimension& source);
    ~Dimension() override;

    // A dimension has no edit dialog.
    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    virtual Legislature* GetLegislature() const;
};

// Stands for every dimension as a key of the position and salience equations.
// No owner, no document, in no legislature. Null until CreateWildcards().
extern Dimension* wildcardDimension;
