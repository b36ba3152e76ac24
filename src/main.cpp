#include "config/build_config.h"
#include "ui/app_window.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    buildConfig().flavor = Flavor::production;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chengxi"));
    QApplication::setApplicationDisplayName(buildConfig().appName);
    AppWindow window;
    window.show();
    return app.exec();
}
