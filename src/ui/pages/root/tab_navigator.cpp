#include "ui/pages/root/tab_navigator.h"

#include "ui/app_router.h"
#include "ui/pages/root/tab_pages.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRouter)

namespace {

Navigator::RouteFactory tabRoutes(int tabIndex)
{
    return [tabIndex](const RouteSettings &settings) -> std::unique_ptr<Route> {
        qCDebug(lcRouter).noquote() << QStringLiteral("Navigator:") + settings.name;
        if (settings.name == QLatin1String("/"))
            return std::make_unique<NoAnimRouteBuilder>([tabIndex] { return buildTabRootPage(tabIndex); });
        return AppRouter::generateRoute(settings);
    };
}

} // namespace

TabNavigator::TabNavigator(int tabIndex, QWidget *parent)
    : Navigator(tabRoutes(tabIndex), QStringLiteral("/"), parent)
    , m_tabIndex(tabIndex)
{
}
