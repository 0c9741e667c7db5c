// A policy dimension of a legislature.
#include "model/Dimension.h"

#include "model/Legislature.h"

// Builds a dimension as an EditObject with a fixed type name, and supplies its bitmap, its menu
// and its owning legislature.
Dimension::Dimension(const std::string& name_, DocumentBase* document_, Legislature* owner_)
    : EditObject("Dimension", name_, document_, owner_)
{
}

// The base is built afresh from these three values, not copied, so other base state is not taken
// from source.
Dimension::Dimension(const Dimension& source)
    : EditObject("Dimension", source.Name(), source.Document(), source.Owner())
{
}

Dimension::~Dimension() = default;

void Dimension::Edit() {}

int Dimension::Bitmap() const
{
    return bmpDimension;
}

void Dimension::SetupMenu()
{
    EditObject::SetupMenu();
    EnableMenuItem(CM_EDITOBJECT, false);
    AppendMenuSeparator();
    AppendMenuItem("Copy", CM_COPYOBJECT);
    AppendMenuItem("Paste", CM_PASTEOBJECT, false);
}

Legislature* Dimension::GetLegislature() const
{
    // Null when there is no owner or the owner is not a legislature.
    return dynamic_cast<Legislature*>(owner);
}
