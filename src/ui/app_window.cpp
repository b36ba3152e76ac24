#include "ui/app_window.h"

#include "config/build_config.h"
#include "ui/access/keyboard_focus.h"
#include "ui/app_router.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/underline_edit_style.h"
#include "util/device_utils.h"
#include "util/sys/screen_util.h"
#include "view_model/app_models.h"
#include "view_model/theme_model.h"

#include <QApplication>
#include <QScreen>

AppWindow::AppWindow(QWidget *parent)
    : QMainWindow(parent)
{
    ModalOverlay::installReaderViews();
    setWindowTitle(buildConfig().appName);
    // On a small screen the window opens within it; it stays resizable.
    if (const QScreen *screen = this->screen())
        resize(firstSize(screen->availableGeometry().size()));
    else
        resize(kPreferredSize);
    // Every page keeps its actions, amounts and states whole from this size up.
    setMinimumSize(kMinimumSize);
    KeyboardFocus::install();
    initScreenUtil();
    // Toasts and the loading overlay show over this window.
    MyToast::setHost(this);
    MyToast::installAsToastSink();
    LoadingOverlay::setHost(this);
    // Before any page: the pages find the signed-in user and the rest here.
    m_models = new AppModels(this);
    applyTheme();
    m_navigator = new Navigator(&AppRouter::generateRoute, QStringLiteral("splash"), this);
    m_navigator->setObjectName(QStringLiteral("Main Navigator"));
    m_navigator->setDiscardQuestion(&DialogHelper::askDiscard);
    Navigator::setRoot(m_navigator);
    setCentralWidget(m_navigator);
}

QSize AppWindow::firstSize(QSize available)
{
    return kPreferredSize.boundedTo(available).expandedTo(kMinimumSize);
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

void AppWindow::applyTheme()
{
    // Light and dark are the same theme; it never changes while the app runs.
    const ThemeData theme = m_models->themeModel()->themeData();
    QApplication::setPalette(theme.palette);
    QApplication::setStyle(new UnderlineEditStyle(theme.inputDecorationTheme));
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

#include "moc_app_window.cpp"
