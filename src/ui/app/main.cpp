// The Dorvak Calculator application.
#include "ui/app/DorvakApp.h"

int main(int argc, char** argv)
{
    DorvakApp app(argc, argv);
    app.InitMainWindow();
    return app.Run();
}
