#pragma once

#include "ui/router/route.h"
#include "ui/widgets/modal_overlay.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVariantAnimation;

// A stack of pages opened by name. Each page fills the navigator; pushing a
// route shows its page over the others (they stay alive underneath), popping
// it closes the page and hands its result to whoever pushed it. The result is
// awaited as a task; a route removed without a result gives a null QVariant.
// Names are resolved by the route factory given at construction.
// For the keyboard a pushed page is where the person is: the focus moves to
// its first control, Escape goes back as its "返回" does, and going back puts
// the focus on the control that opened it. Going back from a page where the
// person typed into a field asks first, with the question its owner hands
// the navigator.
class Navigator : public QWidget
{
    Q_OBJECT
public:
    using RouteFactory = std::function<std::unique_ptr<Route>(const RouteSettings &)>;
    using RoutePredicate = std::function<bool(const Route &)>;

    Navigator(RouteFactory onGenerateRoute, const QString &initialRoute, QWidget *parent = nullptr);
    ~Navigator() override;

    // The nearest navigator that holds the widget, or null.
    static Navigator *of(const QWidget *context);
    // The application's root navigator (the one covering the whole window).
    static Navigator *root();
    static void setRoot(Navigator *navigator);

    // Transition length in milliseconds; 0 shows every change at once.
    static void setTransitionDuration(int ms);
    static int transitionDuration();

    [[nodiscard]] QCoro::Task<QVariant> pushNamed(const QString &name, const QVariant &arguments = {});
    [[nodiscard]] QCoro::Task<QVariant> push(std::unique_ptr<Route> route);
    // Replaces the top route; the replaced one completes with `result`.
    [[nodiscard]] QCoro::Task<QVariant> pushReplacementNamed(
        const QString &name, const QVariant &arguments = {}, const QVariant &result = {});
    // Pushes, then removes every route below it until one satisfies the
    // predicate; a null predicate removes all of them.
    [[nodiscard]] QCoro::Task<QVariant> pushNamedAndRemoveUntil(
        const QString &name, const RoutePredicate &predicate = {}, const QVariant &arguments = {});

    // The question going back asks where the page holds typed text; none: it never asks.
    void setDiscardQuestion(DiscardQuestion ask) { m_askDiscard = std::move(ask); }
    // The person going back from the top page ("返回", Escape): pops it once
    // they agree to drop what they typed there.
    void back();
    // Closes the top route with the result. The last route is never popped.
    bool maybePop(const QVariant &result = {});
    void pop(const QVariant &result = {});
    // Closes a route anywhere in the stack (a dialog closing itself).
    void removeRoute(Route *route, const QVariant &result = {});
    // Closes every route above the lowest `depth` at once, each with no
    // result, none sliding out. Keys that were on one of their pages go to
    // what opened the lowest of them.
    void popTo(int depth);
    bool canPop() const;

    // What this navigator's factory makes of a name; null for an unknown one.
    std::unique_ptr<Route> routeFor(const RouteSettings &settings) const;

    int depth() const;
    Route *topRoute() const;
    // The page of the top route.
    QWidget *currentPage() const;
    // The routes from the bottom up.
    QList<Route *> routes() const;

signals:
    void stackChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    std::unique_ptr<Route> generate(const QString &name, const QVariant &arguments);
    QCoro::Task<QVariant> install(std::unique_ptr<Route> route);
    void enter(Route *route);
    void leave(std::unique_ptr<Route> route, const QVariant &result, bool animate);
    // Hides a page popped; it is deleted as the stack next moves.
    void retire(QWidget *page);
    void dropRetired();
    void updateVisibility();
    QPoint offscreenPosition(RouteTransition transition) const;

    RouteFactory m_onGenerateRoute;
    std::vector<std::unique_ptr<Route>> m_routes;
    // Where the focus was when each route was pushed.
    QHash<const Route *, QPointer<QWidget>> m_openers;
    QList<QPointer<QWidget>> m_retired;
    DiscardQuestion m_askDiscard;
    QPointer<ModalOverlay> m_question;
};
