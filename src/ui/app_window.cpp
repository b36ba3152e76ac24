#include "ui/app_window.h"

#include "config/build_config.h"
#include "ui/router/app_router.h"
#include "ui/router/navigator.h"
#include "util/device_utils.h"
#include "util/sys/screen_util.h"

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
    initScreenUtil();
}

AppWindow::~AppWindow()
{
    if (Navigator::root() == m_navigator)
        Navigator::setRoot(nullptr);
}

void AppWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    initScreenUtil();
}

void AppWindow::initScreenUtil()
{
    const qreal ratio = devicePixelRatioF();
    WindowMetrics metrics;
    metrics.pixelRatio = ratio;
    metrics.widthPx = width() * ratio;
    metrics.heightPx = height() * ratio;
    // The text scale is fixed at 1.0 whatever the system's text size.
    metrics.textScaleFactor = 1;
    if (Device::isDesktop())
        ScreenUtil::init(667, 375, metrics);
    else
        ScreenUtil::init(375, 667, metrics);
}
