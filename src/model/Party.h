// A party of a legislature with its loci, the locus, the colour rotation and the wildcard party "*".
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

#include "model/Dimension.h"
#include "model/EditObject.h"
#include "model/KeptObjects.h"

class Legislature;
class Party;

// The values a new locus takes, and a point takes where a party has no locus.
inline constexpr double kDefaultPosition = 0.5;
inline constexpr double kDefaultSalience = 0.5;

struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The rotation of party colours: red, blue, green, light grey, magenta, cyan, yellow, black.
inline constexpr Colour partyColours[8] = {
    {255, 0, 0}, {0, 0, 255}, {0, 255, 0}, {192, 192, 192}, {255, 0, 255}, {0, 255, 255}, {255, 255, 0}, {0, 0, 0},
};

// One party's position and salience on one dimension, both fractions 0..1 of the
// legislature's policy range. Named like its dimension.
class Locus : public EditObject {
  public:
    Locus(Dimension* dimension, double position, double salience, DocumentBase* document, Party* owner);
    ~Locus() override;

    // The locus dialog "Edit Position Data"; then vnLocusModified and vnPartyModified.
    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    virtual Party* GetParty() const;

    Dimension* dimension;
    double position;
    double salience;
};

// The locus text form: name(0.25,0.60), two decimals, no blanks.
std::string LocusText(const Locus& locus);
std::ostream& operator<<(std::ostream& out, const Locus& locus);

class Party : public EditObject {
  public:
    Party(const std::string& name, DocumentBase* document, Legislature* owner);
    // A copy for newOwner: the source's name, colour, seats, active flag and
    // abbreviation, and new loci on newOwner's dimensions of the same names.
    Party(const Party& source, DocumentBase* document, Legislature* newOwner);
    ~Party() override;

    // Also makes a new abbreviation. Does not re-key the legislature's map.
    void Rename(const std::string& newName) override;
    void Edit() override;
    int Bitmap() const override;
    void SetupMenu() override;
    virtual Legislature* GetLegislature() const;
    virtual void MakeAbbreviation();

    Locus* FindLocus(Dimension* dimension) const;
    // On true the party owns locus; on false the caller still owns it (unless it
    // had joined before).
    bool AddLocus(Locus* locus, bool notify);
    bool RemoveLocus(Locus* locus, bool notify);
    bool RenameLocus(Locus* locus, const std::string& newName);
    // Enters locus under its dimension directly, as the data-file reader does:
    // no master test, no owner check, no mark, no notification. Takes ownership.
    void EnterLocus(Locus* locus);
    // Takes ownership of an object made for this party (see KeptObjects).
    void Keep(EditObject* object) { kept.Keep(object); }
    const KeptObjects& Kept() const { return kept; }

    Colour colour;
    std::int32_t seats = 0;
    bool active = true;
    std::string abbreviation;
    // At most one locus per dimension, in dimension creation order.
    std::map<Dimension*, Locus*, BySerial> loci;

    // The index in partyColours the last party took; the data-file reader sets it
    // to 8 at the end of every file it reads.
    static int colourIndex;

  private:
    // What every new party takes, copies included: its abbreviation, no seats,
    // the active mark and the next colour of the rotation; marks it modified.
    void SetDefaults();

    KeptObjects kept;
};

// The abbreviation of a name: initials of its blank-separated words, at most three,
// else the first and last character.
std::string MakeAbbreviation(const std::string& name);

// Stands for any party in excluded cabinets and as a key of the equations. No
// owner, no document, in no legislature. Null until CreateWildcards().
extern Party* wildcardParty;
