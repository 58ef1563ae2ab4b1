/*
 * Enters the event loop only after InitInstance succeeds; both paths leave through ExitInstance.
 */
#include "app/HoravantApp.h"

int main(int argc, char **argv)
{
    CHoravantApp app(argc, argv);
    if (!app.InitInstance())
        return app.ExitInstance(0);
    return app.ExitInstance(app.exec());
}
