// The Dorvak Calculator application.
#include <QApplication>

#include "ui/MainWindow.h"
#include "ui/QtServices.h"
#include "ui/forms/DialogForms.h"

// The dialog forms are registered and the services installed before the window is built; they are
// uninstalled once the event loop ends, while services still exists.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Dorvak Calculator");
    QtServices services;
    ui::RegisterDialogForms(services.Forms());
    InstallServices(&services);
    MainWindow window;
    window.show();
    const int result = QApplication::exec();
    InstallServices(nullptr);
    return result;
}
