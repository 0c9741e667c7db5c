// Pictures of the tree pane on the example, and of a legislature's popup.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include <gtest/gtest.h>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Services.h"
#include "ui/screenshots/Pictures.h"
#include "ui/tree/EditTreeWindow.h"
#include "ui/tree/PopupPoll.h"

namespace {

// Takes a finished pixmap, so the same function serves the tree and the popup, which has to be
// grabbed while it is still open.
void Save(const QPixmap& picture, const char* name)
{
    EXPECT_TRUE(picture.save(PictureFolder() + name + ".png")) << name;
}

} // namespace

TEST(TreePictures, TheExampleAndALegislaturesPopup)
{
    // These services live on the stack, so the previous ones must be installed again on each way
    // out: before FAIL(), which returns from the test, and at the end.
    SilentServices silent(AnswerOk, AnswerCancel);
    Services* previous = InstalledServices();
    InstallServices(&silent);
    CreateWildcards();

    DorvakDoc document;
    if (!document.Open(DORVAK_EXAMPLES "/coalition.sav")) {
        InstallServices(previous);
        FAIL() << "the example did not open";
    }
    QMainWindow window;
    // setCentralWidget() hands the tree to the window, which deletes it. The document is declared
    // before the window and so outlives the tree that refers to it.
    auto* tree = new ui::EditTreeWindow(document);
    window.setCentralWidget(tree);
    window.statusBar();
    window.resize(260, 420);
    window.show();
    // Comes before the FindNode() calls, whose results are used unchecked.
    tree->SetupWindow();
    Legislature* parliament = document.Legislatures().begin()->second;
    Party* labour = parliament->parties.at("Labour");
    tree->FindNode(labour)->setExpanded(true);
    tree->FindNode(parliament->portfolios.at("Finance"))->setExpanded(true);
    tree->setCurrentItem(tree->FindNode(labour));
    tree->setFocus();
    QApplication::processEvents();
    Save(tree->grab(), "tree");

    // The popup once it is up, its "Add a new Party" under the mouse.
    bool shot = false;
    // In place before TrackPopup(), so that it can act while the popup is up. Making the action
    // active highlights it as the mouse would, and hide() closes the menu once the picture is
    // saved.
    const PopupPoll poll([&](QMenu* menu) {
        QApplication::processEvents();
        for (QAction* action : menu->actions())
            if (action->text() == "Add a new Party")
                menu->setActiveAction(action);
        QApplication::processEvents();
        Save(menu->grab(), "tree-popup");
        shot = true;
        menu->hide();
    });
    tree->TrackPopup(parliament->PopupMenu(), tree->mapToGlobal(QPoint(40, 20)));
    // The lambda does not run without a menu, so only this flag tells a popup that never came up
    // from one that was saved.
    EXPECT_TRUE(shot) << "no popup came up";
    InstallServices(previous);
}
