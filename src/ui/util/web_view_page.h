#pragma once

#include <QString>

class QWidget;

// Web pages (the agreements, links). This build has no embedded web view, so
// every address goes to the system browser, as desktops do anyway.
class WebViewPage
{
public:
    static void nav(QWidget *context, const QString &url);
};
