#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

class QUrl;

class Utils
{
public:
    // Opens a web address in the system browser. Only http and https
    // addresses with a host are opened; anything else, or a browser that
    // refuses, shows "打开链接失败！".
    [[nodiscard]] static QCoro::Task<void> launchWebURL(QString address);

    // What opens an address in place of the desktop's browser (tests);
    // answers whether it did. None restores the desktop's browser.
    using UrlOpener = std::function<bool(const QUrl &)>;
    static void setUrlOpener(UrlOpener opener);
};
