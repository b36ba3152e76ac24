#include "ui/pages/root/tab_navigator.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/root/tab_pages.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcRouter)

namespace {

// The tab's root page; every other name as the navigator holding the tabs
// (the application's route table) resolves it.
Navigator::RouteFactory tabRoutes(const QWidget *tab, int tabIndex)
{
    return [tab, tabIndex](const RouteSettings &settings) -> std::unique_ptr<Route> {
        qCDebug(lcRouter).noquote() << QStringLiteral("Navigator:") + settings.name;
        if (settings.name == QLatin1String("/"))
            return std::make_unique<NoAnimRouteBuilder>([tabIndex] { return buildTabRootPage(tabIndex); });
        const Navigator *outer = Navigator::of(tab->parentWidget());
        return outer ? outer->routeFor(settings) : nullptr;
    };
}

} // namespace

TabNavigator::TabNavigator(int tabIndex, QWidget *parent)
    : Navigator(tabRoutes(this, tabIndex), QStringLiteral("/"), parent)
    , m_tabIndex(tabIndex)
{
    setDiscardQuestion(&DialogHelper::askDiscard);
}

#include "moc_tab_navigator.cpp"
