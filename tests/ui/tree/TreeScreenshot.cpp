// Renders the tree pane on the example file, and a legislature's popup, into PNGs to be looked at: tree_screenshot
// <folder> [scale].
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include <cstdio>
#include <cstdlib>

#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Services.h"
#include "ui/tree/EditTreeWindow.h"
#include "ui/tree/PopupPoll.h"

namespace {

// The extension selects the PNG format. The folder has to exist already, as saving a pixmap
// creates none; a failure is printed and returned.
bool Save(const QPixmap& picture, const QDir& folder, const char* name)
{
    const QString path = folder.filePath(QString(name) + ".png");
    const bool saved = picture.save(path);
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

} // namespace

// Shows the tree in a small window, grabs it, then opens the popup and grabs that from a callback.
// Returns 2 without a folder argument, 1 when the example does not open or a picture is not saved,
// otherwise 0.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <folder> [scale]\n", argv[0]);
        return 2;
    }
    if (argc > 2)
        qputenv("QT_SCALE_FACTOR", argv[2]);
    // Both variables must be set before the application object is made, because Qt reads them
    // while constructing it. A platform chosen by the caller is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    SilentServices silent(AnswerOk, AnswerCancel);
    InstallServices(&silent);
    CreateWildcards();

    DorvakDoc document;
    if (!document.Open(DORVAK_EXAMPLE))
        return 1;
    QMainWindow window;
    auto* tree = new ui::EditTreeWindow(document);
    window.setCentralWidget(tree);
    window.statusBar();
    window.resize(260, 420);
    window.show();
    tree->SetupWindow();
    Legislature* parliament = document.Legislatures().begin()->second;
    Party* labour = parliament->parties.at("Labour");
    tree->FindNode(labour)->setExpanded(true);
    tree->FindNode(parliament->portfolios.at("Finance"))->setExpanded(true);
    tree->setCurrentItem(tree->FindNode(labour));
    tree->setFocus();
    // Lets pending layout and paint events run, so the picture shows the expanded nodes and the
    // selection.
    QApplication::processEvents();
    bool saved = Save(tree->grab(), folder, "tree");

    // The popup once it is up, its "Add a new Party" under the mouse.
    bool shot = false;
    // The poll has to exist before TrackPopup, which keeps control while the menu is up. Hiding
    // the menu ends that call; if the popup never appears, shot stays false and the exit code is
    // 1.
    const PopupPoll poll([&](QMenu* menu) {
        QApplication::processEvents();
        for (QAction* action : menu->actions())
            if (action->text() == "Add a new Party")
                menu->setActiveAction(action);
        QApplication::processEvents();
        shot = Save(menu->grab(), folder, "tree-popup");
        menu->hide();
    });
    tree->TrackPopup(parliament->PopupMenu(), tree->mapToGlobal(QPoint(40, 20)));
    saved = shot && saved;
    InstallServices(nullptr);
    return saved ? 0 : 1;
}
