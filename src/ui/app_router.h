#pragma once

#include "ui/router/route.h"

#include <QStringList>

#include <memory>

// The named routes and the page each opens. The root navigator and every tab
// navigator resolve names here, so a name means the same page everywhere.
class AppRouter
{
public:
    // Never fails: an unknown name opens a page saying so.
    static std::unique_ptr<Route> generateRoute(const RouteSettings &settings);
    // The names of the table, in the order they are tested.
    static QStringList routeNames();
};
