#include "app/BannerArt.h"
#include "app/GridForm.h"
#include "app/SessionEnd.h"
#include "platform/Form.h"
#include "platform/HelpViewer.h"

#include <QApplication>

int main(int argc, char** argv) {
    // The windows place themselves on the screen, which only X11 allows; on a Wayland desktop
    // that means XWayland.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ordavin"));
    QApplication::setWindowIcon(ordavin::applicationIcon());
    // The forms decide when the program ends: when none is loaded any more.
    app.setQuitOnLastWindowClosed(false);
    QObject::connect(&ordavin::FormRegistry::instance(), &ordavin::FormRegistry::lastFormUnloaded,
                     &app, &QCoreApplication::quit);
    ordavin::installQuitHandling(app);
    ordavin::defaultInstance<ordavin::Grid>().Show();
    const int status = app.exec();
    ordavin::HelpViewer::closeAll();
    return status;
}
