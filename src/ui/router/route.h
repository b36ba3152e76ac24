#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;
struct RouteCompletion;

// How a route's page enters and leaves its navigator.
enum class RouteTransition {
    none, // shown at once
    slideIn, // from the right edge over the page below
    fullscreenDialog, // from the bottom edge
};

// What a route was asked for: the name and the caller's argument.
struct RouteSettings
{
    QString name;
    QVariant arguments;
};

// One entry of a navigator's stack. The page is built by the builder when the
// navigator first shows the route, and deleted when the route leaves the
// stack. An opaque route hides the pages below it; a translucent one (a panel
// or a dialog drawn over the page) leaves them visible.
class Route : public QObject
{
    Q_OBJECT
public:
    using PageBuilder = std::function<QWidget *()>;

    explicit Route(PageBuilder builder, RouteTransition transition = RouteTransition::slideIn);
    ~Route() override;

    RouteTransition transition() const { return m_transition; }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }

    // Null until the navigator has built the page, and again once it is gone.
    QWidget *page() const { return m_page; }

private:
    friend class Navigator;
    QWidget *buildPage();

    PageBuilder m_builder;
    RouteTransition m_transition;
    bool m_opaque = true;
    QPointer<QWidget> m_page;
    std::shared_ptr<RouteCompletion> m_completion;
};

// The route of the application's two roots and of each tab's first page: the
// page appears without any transition.
class NoAnimRouteBuilder final : public Route
{
    Q_OBJECT
public:
    explicit NoAnimRouteBuilder(PageBuilder builder);
};
