#include "ui/app_window.h"

#include "config/build_config.h"

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(buildConfig().appName);
    resize(1334, 750);
}
