// A party of a legislature and its loci.
#include "model/Party.h"

#include <ostream>

#include "common/Messages.h"
#include "common/Numbers.h"
#include "model/EditLocusRequest.h"
#include "model/Legislature.h"
#include "model/ModelNotify.h"

// Builds parties and keeps at most one locus per dimension in each, keyed by the dimension object.
// Both constructors go through SetDefaults, which advances a colour index shared by the whole
// process, so the order in which parties are made decides the colours of new ones. AddLocus,
// RemoveLocus and RenameLocus check for a master and for ownership before they change the map,
// while EnterLocus and the copy constructor write to it directly. A locus reaches its party and
// its legislature through its owners.
int Party::colourIndex = 0;

// "Green List Union" gives "GLU", and the loop stops at three characters, so later words are
// ignored. "Centre" yields one initial only and becomes "Ce". A one-character name stands as it
// is, and an empty one gives an empty text.
std::string MakeAbbreviation(const std::string& name)
{
    std::string abbreviation = name.substr(0, 1);
    // Blanks are the only word separator; a blank after a blank, or at the end,
    // counts as a word of its own.
    std::string::size_type blank = name.find(' ', 1);
    while (blank != std::string::npos && abbreviation.size() < 3) {
        if (blank + 1 < name.size())
            abbreviation += name[blank + 1];
        blank = name.find(' ', blank + 1);
    }
    if (abbreviation.size() < 2 && name.size() >= 2)
        abbreviation = std::string{name.front(), name.back()};
    return abbreviation;
}

Locus::Locus(Dimension* dimension_, double position_, double salience_, DocumentBase* document_, Party* owner_)
    : EditObject("Locus", dimension_ ? dimension_->Name() : std::string(), document_, owner_), dimension(dimension_),
      position(position_), salience(salience_)
{
}

Locus::~Locus() = default;

void Locus::Edit()
{
    if (RefuseIfMaster(*this))
        return;
    auto* legislature = dynamic_cast<Legislature*>(FindOwnerOfType(this, "Legislature"));
    if (!legislature) {
        ShowError("Cannot edit locus - legislature not defined.");
        return;
    }
    RunEditLocusDialog(this, legislature);
    // Sent after Cancel too: the views redraw from the model either way.
    if (document) {
        NotifyDocument(document, vnLocusModified, this);
        NotifyDocument(document, vnPartyModified, GetParty());
    }
}

int Locus::Bitmap() const
{
    return bmpLocus;
}

void Locus::SetupMenu()
{
    EditObject::SetupMenu();
    EnableMenuItem(CM_RENAMEOBJECT, false);
}

Party* Locus::GetParty() const
{
    return dynamic_cast<Party*>(owner);
}

std::string LocusText(const Locus& locus)
{
    return locus.Name() + "(" + FormatFixed(locus.position, 2) + "," + FormatFixed(locus.salience, 2) + ")";
}

std::ostream& operator<<(std::ostream& out, const Locus& locus)
{
    return out << LocusText(locus);
}

Party::Party(const std::string& name_, DocumentBase* document_, Legislature* owner_)
    : EditObject("Party", name_, document_, owner_)
{
    SetDefaults();
}

// The dimensions of newOwner must be in place first: loci are matched by dimension name, and one
// without a counterpart there is left out. Without a newOwner the copy has no loci at all.
Party::Party(const Party& source, DocumentBase* document_, Legislature* newOwner)
    : EditObject("Party", source.Name(), document_, newOwner)
{
    SetDefaults();
    if (newOwner) {
        for (const auto& [sourceDimension, sourceLocus] : source.loci) {
            if (!sourceDimension || !sourceLocus)
                continue;
            const auto found = newOwner->dimensions.find(sourceDimension->Name());
            if (found == newOwner->dimensions.end() || !found->second)
                continue;
            auto* locus = new Locus(found->second, sourceLocus->position, sourceLocus->salience, document, this);
            kept.Keep(locus);
            loci[found->second] = locus;
        }
    }
    // These come after SetDefaults, which would otherwise overwrite them with zero seats and the
    // colour of the rotation.
    colour = source.colour;
    seats = source.seats;
    active = source.active;
    abbreviation = source.abbreviation;
}

Party::~Party() = default;

void Party::Rename(const std::string& newName)
{
    if (RefuseIfMaster(*this))
        return;
    name = newName;
    MakeAbbreviation();
    SetModified(true);
}

void Party::Edit() {}

int Party::Bitmap() const
{
    return bmpParty;
}

void Party::SetDefaults()
{
    // SetDefaults runs inside the constructors, so Party's own version is called here even where a
    // derived class overrides this virtual method.
    MakeAbbreviation();
    if (IsMaster()) {
        ShowError(kMasterRefusal);
    } else {
        seats = 0;
        SetModified(true);
    }
    active = true;
    // Every new party, copies included, takes the next colour of the rotation.
    colourIndex = (colourIndex + 1) % 8;
    // The index moves before it is read: from the initial 0 the first party takes 1, blue, the
    // seventh takes 7, black, and the eighth wraps to 0, red. The 8 left by the data-file reader
    // gives (8 + 1) % 8 = 1, blue again.
    colour = partyColours[colourIndex];
}

void Party::SetupMenu()
{
    EditObject::SetupMenu();
    EnableMenuItem(CM_EDITOBJECT, false);
    AppendMenuSeparator();
    AppendMenuItem("Copy", CM_COPYOBJECT);
    AppendMenuItem("Paste", CM_PASTEOBJECT, false);
}

Legislature* Party::GetLegislature() const
{
    return dynamic_cast<Legislature*>(owner);
}

void Party::MakeAbbreviation()
{
    abbreviation = ::MakeAbbreviation(name);
}

Locus* Party::FindLocus(Dimension* dimension) const
{
    if (!dimension)
        return nullptr;
    const auto found = loci.find(dimension);
    return found == loci.end() ? nullptr : found->second;
}

bool Party::AddLocus(Locus* locus, bool notify)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!locus || !CheckOwner(this, locus))
        return false;
    if (!locus->dimension || loci.count(locus->dimension))
        return false;
    loci[locus->dimension] = locus;
    kept.Keep(locus);
    SetModified(true);
    if (notify)
        NotifyDocument(document, vnLocusAdded, locus);
    return true;
}

// Takes locus out of loci but not out of kept, so the object still exists when the views are told
// and when RenameLocus adds it again.
bool Party::RemoveLocus(Locus* locus, bool notify)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!locus || !CheckOwner(this, locus))
        return false;
    const auto found = locus->dimension ? loci.find(locus->dimension) : loci.end();
    // Another locus on the same dimension is not this one; leave it where it is.
    if (found == loci.end() || found->second != locus)
        return false;
    loci.erase(found);
    SetModified(true);
    if (notify)
        NotifyDocument(document, vnLocusDeleted, locus);
    return true;
}

// Removes and re-adds the locus without notices, so the views get one vnLocusModified instead of a
// deletion and an addition. Its key, the dimension, does not change with the name.
bool Party::RenameLocus(Locus* locus, const std::string& newName)
{
    if (RefuseIfMaster(*this))
        return false;
    if (!locus || !CheckOwner(this, locus) || !RemoveLocus(locus, false))
        return false;
    locus->Rename(newName);
    if (!AddLocus(locus, false))
        return false;
    SetModified(true);
    NotifyDocument(document, vnLocusModified, locus);
    return true;
}

// A locus already entered on the same dimension is replaced, where AddLocus would refuse the new
// one.
void Party::EnterLocus(Locus* locus)
{
    if (!locus || !locus->dimension)
        return;
    loci[locus->dimension] = locus;
    kept.Keep(locus);
}
