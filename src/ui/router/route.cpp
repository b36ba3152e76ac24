/*
 * Holds a route's page and completion: the page is built on first request, and destroying the
 * route ends the wait for its result.
 */
#include "ui/router/route.h"

#include "ui/router/route_completion.h"

#include <QWidget>

Route::Route(PageBuilder builder, RouteTransition transition)
    : m_builder(std::move(builder))
    , m_transition(transition)
    , m_completion(std::make_shared<RouteCompletion>())
{
}

Route::~Route()
{
    // A route dropped without a result still releases whoever awaits it.
    m_completion->complete(QVariant());
}

QWidget *Route::buildPage()
{
    if (!m_page) {
        QWidget *page = m_builder ? m_builder() : nullptr;
        // No builder, or one that returns null, still yields an empty page, so the caller gets a
        // widget.
        m_page = page ? page : new QWidget;
    }
    return m_page;
}

NoAnimRouteBuilder::NoAnimRouteBuilder(PageBuilder builder)
    : Route(std::move(builder), RouteTransition::none)
{
}

#include "moc_route.cpp"
