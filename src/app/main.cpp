/*
 * Creates the Qt application object and gives it its name, organization domain and desktop file
 * name.
 */
#include <QApplication>

#include "platform/AppIdentity.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(AppIdentity::name);
    QApplication::setOrganizationDomain("tavrin.org");
    QApplication::setDesktopFileName(AppIdentity::identifier);
    return 0;
}
