#pragma once

#include "ui/router/navigator.h"
#include "ui/router/route.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace uitest {

// A navigator whose initial route "list" shows the page `root` makes; every
// other route opens an empty page named by the route and its arguments
// ("litigationCaseDetail c9"), so a test reads what a tap opened.
inline std::unique_ptr<Navigator> placeholderNavigator(Route::PageBuilder root)
{
    return std::make_unique<Navigator>(
        [root](const RouteSettings &settings) -> std::unique_ptr<Route> {
            if (settings.name == QLatin1String("list"))
                return std::make_unique<Route>(root);
            const QString name = settings.name + u' ' + settings.arguments.toString();
            return std::make_unique<Route>([name] {
                auto *page = new QWidget;
                page->setObjectName(name);
                return page;
            });
        },
        QStringLiteral("list"));
}

} // namespace uitest
