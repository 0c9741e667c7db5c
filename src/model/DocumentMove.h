// Handing a copy made from one document's object over to another document.
#pragma once

class DocumentBase;
class EditObject;

// Gives object, and every member it holds (a legislature's portfolios with
// their entries, dimensions and parties with their loci), document as their
// document. For a copy that has joined no model yet: from then on its changes
// mark and notify document, and nothing of it points into the document it was
// copied from.
void MoveToDocument(EditObject& object, DocumentBase* document);
