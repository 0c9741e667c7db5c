// Handing a copy over to another document.
#include "model/DocumentMove.h"

#include "model/Legislature.h"

// Sets the document on the object, then on what it holds, choosing the branch by the object's
// runtime type. A legislature passes its portfolios, dimensions and parties back through this
// function, and that recursion reaches the jurisdiction entries and loci. Null members are
// skipped.
void MoveToDocument(EditObject& object, DocumentBase* document)
{
    object.SetDocument(document);
    if (auto* legislature = dynamic_cast<Legislature*>(&object)) {
        for (const auto& [name, portfolio] : legislature->portfolios)
            if (portfolio)
                MoveToDocument(*portfolio, document);
        for (const auto& [name, dimension] : legislature->dimensions)
            if (dimension)
                MoveToDocument(*dimension, document);
        for (const auto& [name, party] : legislature->parties)
            if (party)
                MoveToDocument(*party, document);
    } else if (auto* portfolio = dynamic_cast<Portfolio*>(&object)) {
        for (const auto& [name, entry] : portfolio->jurisdiction)
            if (entry)
                entry->SetDocument(document);
    } else if (auto* party = dynamic_cast<Party*>(&object)) {
        // Loci get the document directly, as the walk goes no deeper than they do.
        for (const auto& [dimension, locus] : party->loci)
            if (locus)
                locus->SetDocument(document);
    }
}
