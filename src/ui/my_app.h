#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class AppWindow;

// Start-up and the app root: fixes the flavour, opens the store, registers
// with WeChat, configures the loading overlay, creates the app-wide models
// and builds the window whose root navigator starts at "splash".
class MyApp
{
public:
    // Opens the key-value store; throws when it cannot.
    using StoreOpener = std::function<QCoro::Task<void>()>;

    // Runs start-up in order. A failure of the store ends it: the failure
    // is thrown and no window is built.
    [[nodiscard]] static QCoro::Task<std::unique_ptr<AppWindow>> runMyApp();
    [[nodiscard]] static QCoro::Task<std::unique_ptr<AppWindow>> runMyApp(StoreOpener openStore);
    [[nodiscard]] static QCoro::Task<void> openStorage();

    // What the root does once, in order: the window hook, the WeChat
    // registration, the loading overlay.
    static void initState();
    static void configLoading();
    static void setDesktopDefaultWindow();
    // zh_CN for the toolkit's own texts and number formats.
    static void installLocale();
};
