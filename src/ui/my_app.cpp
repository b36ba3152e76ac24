#include "ui/my_app.h"

#include "config/build_config.h"
#include "manager/native_channels.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "ui/app_window.h"
#include "ui/widgets/loading_overlay.h"
#include "util/device_utils.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <stdexcept>

QCoro::Task<void> MyApp::openStorage()
{
    StorageManager *store = co_await StorageManager::init();
    if (!store)
        throw std::runtime_error("the key-value store could not be opened");
}

QCoro::Task<std::unique_ptr<AppWindow>> MyApp::runMyApp()
{
    return runMyApp(&MyApp::openStorage);
}

QCoro::Task<std::unique_ptr<AppWindow>> MyApp::runMyApp(StoreOpener openStore)
{
    // 1. Before anything reads the configuration.
    buildConfig().flavor = Flavor::production;
    // 2. The toolkit is ready: QApplication exists before start-up runs.
    installLocale();
    // 3. A failure here ends start-up: no window is built.
    co_await openStore();
    // 4. The app root.
    initState();
    co_return std::make_unique<AppWindow>();
}

void MyApp::initState()
{
    setDesktopDefaultWindow();
    // Not awaited; the desktop build only records the registration.
    Wechat::registerApi(WechatRegistration { buildConfig().wxAppId(), buildConfig().shareUrl, true, true });
    configLoading();
    // The notice channel subscribes for the signed-in user.
    kSocket().setUserIdSource(&SpHelper::getUserId);
    kSocket().setDeviceIdSource([]() -> QCoro::Task<QString> { co_return SpHelper::getDeviceId(); });
}

void MyApp::setDesktopDefaultWindow()
{
    // The window's size, position and title are the host's defaults.
    static_cast<void>(Device::isMobile());
}

void MyApp::configLoading()
{
    LoadingOverlay::Style style;
    style.displayTimeMs = 2000;
    style.spinnerSize = 45;
    style.radius = 10;
    style.background = QColor::fromRgbF(0, 0, 0, 0.54);
    style.indicatorColor = Qt::white;
    style.textColor = Qt::white;
    style.mask = Qt::transparent;
    style.dismissOnTap = true;
    LoadingOverlay::configure(style);
}

void MyApp::installLocale()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    auto *qtTranslator = new QTranslator(qApp);
    if (qtTranslator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTranslator);
    else
        delete qtTranslator;
}
