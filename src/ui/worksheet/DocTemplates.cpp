// The program's document templates and their lookup by view name.
#include "ui/worksheet/DocTemplates.h"

#include <algorithm>

#include "ui/grid/GridView.h"
#include "ui/worksheet/StandInPanes.h"
#include "ui/worksheet/WorkSheet.h"

namespace ui {

// Keeps a list of templates in registration order and answers two questions from it: which
// template bears a view name, and which view a document gets. The shared list is filled by
// RegisterDocTemplates on the first call of DocTemplates. The worksheet then gets its panes
// through Find and makePane, while MakeDocumentView takes the first visible template that has a
// makeChild.
WorksheetPane::~WorksheetPane() = default;

void DocTemplateList::Add(DocTemplate entry)
{
    templates.push_back(std::move(entry));
}

const DocTemplate* DocTemplateList::Find(const std::string& viewName) const
{
    // The pointer returned goes into the vector, so a later Add or Remove can leave it dangling;
    // use it before the list changes.
    for (const DocTemplate& entry : templates)
        if (entry.viewName == viewName)
            return &entry;
    return nullptr;
}

void DocTemplateList::Remove(const std::string& viewName)
{
    templates.erase(std::remove_if(templates.begin(), templates.end(),
                                   [&viewName](const DocTemplate& entry) { return entry.viewName == viewName; }),
                    templates.end());
}

void RegisterDocTemplates(DocTemplateList& list)
{
    // The tree's own view replaces its stand-in here once it exists.
    DocTemplate tree;
    tree.description = "Dorvak Data";
    tree.viewName = "Tree View";
    tree.makePane = [](DorvakDoc& document, QWidget* parent) { return new LegislaturePane(document, parent); };
    list.Add(tree);
    DocTemplate grid;
    grid.description = "Dorvak Data";
    grid.viewName = "Grid View";
    grid.makePane = [](DorvakDoc& document, QWidget* parent) { return new GridView(document, parent); };
    list.Add(grid);
    DocTemplate worksheet;
    worksheet.description = "Dorvak Worksheets";
    worksheet.viewName = "Worksheet View";
    worksheet.hidden = false;
    worksheet.makeChild = [](DorvakDoc& document, DocManager* manager) { return new WorkSheet(document, manager); };
    list.Add(worksheet);
}

DocTemplateList& DocTemplates()
{
    // Built once, on the first call; every caller shares it by mutable reference, so a change
    // reaches them all.
    static DocTemplateList list = [] {
        DocTemplateList registered;
        RegisterDocTemplates(registered);
        return registered;
    }();
    return list;
}

ChildView* MakeDocumentView(const DocTemplateList& list, DorvakDoc& document, DocManager* manager)
{
    // The two pane templates are passed over because their hidden flag keeps its default of true,
    // so the registered list yields the third entry, "Worksheet View".
    for (const DocTemplate& entry : list.All())
        if (!entry.hidden && entry.makeChild)
            return entry.makeChild(document, manager);
    return nullptr;
}

} // namespace ui
