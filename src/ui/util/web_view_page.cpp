/*
 * Hands the address to Utils::launchWebURL without waiting for the outcome.
 */
#include "ui/util/web_view_page.h"

#include "ui/util/utils.h"
#include "util/start_detached.h"

void WebViewPage::nav(QWidget *context, const QString &url)
{
    Q_UNUSED(context)
    startDetached(Utils::launchWebURL(url));
}
