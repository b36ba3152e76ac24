#include "ui/app_window.h"

#include "config/build_config.h"
#include "ui/router/app_router.h"
#include "ui/router/navigator.h"

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
    , m_navigator(new Navigator(&AppRouter::generateRoute, QStringLiteral("splash"), this))
{
    m_navigator->setObjectName(QStringLiteral("Main Navigator"));
    Navigator::setRoot(m_navigator);
    setCentralWidget(m_navigator);
    setWindowTitle(buildConfig().appName);
    // Twice the desktop design size; the window stays resizable.
    resize(1334, 750);
}

AppWindow::~AppWindow()
{
    if (Navigator::root() == m_navigator)
        Navigator::setRoot(nullptr);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}
