// The four document templates: by them the document manager makes a data file's worksheet, and the worksheet its panes
// and graphs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/frame/ChildView.h"

class Dimension;
class DorvakDoc;
class QWidget;

namespace ui {

class DocManager;
class WorkSheet;

// What the worksheet hands a graphic view it makes, in this order, after the
// view has its MDI child and has been told the current legislature.
class WorksheetGraph : public ChildView {
  public:
    // Where the graph's popup commands go: the worksheet's command handling.
    virtual void SetCommandTarget(CommandTarget* target) = 0;
    // The worksheet whose switches, point sets and tracked point the graph draws.
    virtual void SetWorksheet(WorkSheet* worksheet) = 0;
    virtual void SetXDimension(Dimension* x) = 0;
    // Null for a graph of one dimension.
    virtual void SetYDimension(Dimension* y) = 0;
    virtual void SetPositionsMode(bool positions) = 0;
};

// A pane that sets itself up once both panes have their places in the
// worksheet, tree first, as windows are set up: the tree announces the current
// legislature then, which the grid must hear.
class WorksheetPane {
  public:
    virtual ~WorksheetPane();
    virtual void SetupPane() = 0;
};

// One template of the data file (filter "*.sav", extension "sav"; a document
// goes with its last view). Exactly one of the makers is set, by the kind of
// view it makes.
struct DocTemplate {
    std::string description;
    std::string viewName;
    // Never offered to the user; there only to make views by name.
    bool hidden = true;
    std::string filter = "*.sav";
    std::string defaultExtension = "sav";

    // A view in an MDI child of its own: the worksheet, which every document
    // the user creates or opens gets.
    std::function<ChildView*(DorvakDoc&, DocManager*)> makeChild;
    // A pane inside the worksheet: a widget that attaches itself to the
    // document as a view when it is made (so after the worksheet) and detaches
    // when it is destroyed; the worksheet destroys it before it lets go of the
    // document, and gives it no MDI child. When it is also a WorksheetPane its
    // SetupPane runs once both panes are placed.
    std::function<QWidget*(DorvakDoc&, QWidget* parent)> makePane;
    // A graphic view, which the worksheet wraps in an MDI child.
    std::function<WorksheetGraph*(DorvakDoc&)> makeGraph;
};

// The templates in the order they were registered.
class DocTemplateList {
  public:
    void Add(DocTemplate entry);
    // The first template whose view name is exactly viewName, or null.
    const DocTemplate* Find(const std::string& viewName) const;
    // Takes out every template of that view name (a test's missing template).
    void Remove(const std::string& viewName);
    const std::vector<DocTemplate>& All() const { return templates; }

  private:
    std::vector<DocTemplate> templates;
};

// The program's templates, registered before the first document opens: the
// hidden "Dorvak Data" ones by which the worksheet finds its "Tree View" pane
// (a plain stand-in until the tree comes) and its "Grid View" pane (GridView),
// then the visible "Dorvak Worksheets" one with the "Worksheet View". No
// "Graphic View" is registered yet, so the new-graph command ends with its
// program error. A view (the tree, the graph) is put in by registering its
// maker here under its view name.
DocTemplateList& DocTemplates();
// The registration above into list.
void RegisterDocTemplates(DocTemplateList& list);

// The view of the first template that is not hidden, for a document the user
// created or opened.
ChildView* MakeDocumentView(const DocTemplateList& list, DorvakDoc& document, DocManager* manager);

} // namespace ui
