#include "ui/router/navigator.h"

#include "ui/access/keyboard_focus.h"
#include "ui/router/route_completion.h"
#include "ui/util/page_life.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

namespace {

QPointer<Navigator> rootNavigator;
int transitionMs = 280;

// Where the keys start on a page pushed: its first control past its "返回",
// which Escape clicks from anywhere on the page, so the keys never need to
// stop there; "返回" only while the page holds nothing else (it may still
// load: moving the keys on as its content comes would tell a reader two
// moves for one).
QWidget *openingStop(const QWidget *page)
{
    const auto *bar = page->findChild<MyAppBar *>();
    const QWidget *back = bar ? bar->backButton() : nullptr;
    QWidget *onBack = nullptr;
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || !KeyboardFocus::isTabStop(w))
            continue;
        if (!back || (w != back && !back->isAncestorOf(w)))
            return w;
        onBack = w;
    }
    return onBack;
}

} // namespace

Navigator::Navigator(RouteFactory onGenerateRoute, const QString &initialRoute, QWidget *parent)
    : QWidget(parent)
    , m_onGenerateRoute(std::move(onGenerateRoute))
{
    auto route = generate(initialRoute, QVariant());
    auto *initial = route.get();
    m_routes.push_back(std::move(route));
    // Nobody awaits the first route; it completes when it is replaced.
    QWidget *page = initial->buildPage();
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
}

Navigator::~Navigator()
{
    // Routes complete (with no result) as they are destroyed; their pages are
    // children of this widget and go with it.
    m_routes.clear();
}

Navigator *Navigator::of(const QWidget *context)
{
    for (auto *w = const_cast<QWidget *>(context); w; w = w->parentWidget()) {
        if (auto *navigator = qobject_cast<Navigator *>(w))
            return navigator;
    }
    return nullptr;
}

Navigator *Navigator::root()
{
    return rootNavigator;
}

void Navigator::setRoot(Navigator *navigator)
{
    rootNavigator = navigator;
}

void Navigator::setTransitionDuration(int ms)
{
    transitionMs = qMax(0, ms);
}

int Navigator::transitionDuration()
{
    return transitionMs;
}

std::unique_ptr<Route> Navigator::routeFor(const RouteSettings &settings) const
{
    return m_onGenerateRoute ? m_onGenerateRoute(settings) : nullptr;
}

std::unique_ptr<Route> Navigator::generate(const QString &name, const QVariant &arguments)
{
    std::unique_ptr<Route> route;
    if (m_onGenerateRoute)
        route = m_onGenerateRoute(RouteSettings { name, arguments });
    if (!route)
        route = std::make_unique<Route>(nullptr);
    return route;
}

QCoro::Task<QVariant> Navigator::pushNamed(const QString &name, const QVariant &arguments)
{
    return install(generate(name, arguments));
}

QCoro::Task<QVariant> Navigator::push(std::unique_ptr<Route> route)
{
    return install(std::move(route));
}

QCoro::Task<QVariant> Navigator::pushReplacementNamed(
    const QString &name, const QVariant &arguments, const QVariant &result)
{
    std::unique_ptr<Route> old;
    if (!m_routes.empty()) {
        old = std::move(m_routes.back());
        m_routes.pop_back();
    }
    auto task = install(generate(name, arguments));
    if (old)
        leave(std::move(old), result, false);
    emit stackChanged();
    return task;
}

QCoro::Task<QVariant> Navigator::pushNamedAndRemoveUntil(
    const QString &name, const RoutePredicate &predicate, const QVariant &arguments)
{
    std::vector<std::unique_ptr<Route>> removed;
    while (!m_routes.empty() && !(predicate && predicate(*m_routes.back()))) {
        removed.push_back(std::move(m_routes.back()));
        m_routes.pop_back();
    }
    auto task = install(generate(name, arguments));
    for (auto &route : removed)
        leave(std::move(route), QVariant(), false);
    emit stackChanged();
    return task;
}

QCoro::Task<QVariant> Navigator::install(std::unique_ptr<Route> route)
{
    dropRetired();
    auto completion = route->m_completion;
    Route *entering = route.get();
    if (QWidget *focus = KeyboardFocus::openerNow(); focus && focus->window() == window())
        m_openers.insert(entering, focus);
    m_routes.push_back(std::move(route));
    enter(entering);
    emit stackChanged();
    return awaitRouteCompletion(std::move(completion));
}

void Navigator::enter(Route *route)
{
    QWidget *page = route->buildPage();
    page->setParent(this);
    page->setGeometry(rect());
    page->raise();
    page->show();
    if (QWidget *first = openingStop(page))
        first->setFocus(Qt::OtherFocusReason);
    const int ms = route->transition() == RouteTransition::none ? 0 : transitionMs;
    if (ms == 0) {
        updateVisibility();
        return;
    }
    // Slides in as painted: the page and what the keys reach in it stand in
    // their place all the while.
    QAbstractAnimation *animation = SlideEffect::slideIn(page, offscreenPosition(route->transition()), ms, false);
    connect(animation, &QAbstractAnimation::finished, this, &Navigator::updateVisibility);
}

void Navigator::leave(std::unique_ptr<Route> route, const QVariant &result, bool animate)
{
    QPointer<QWidget> page = route->page();
    // Left as it goes, before whoever pushed it goes on: however long it
    // still stands, it takes no late answer and opens nothing.
    PageLife::leave(page);
    route->m_completion->complete(result);
    const QPointer<QWidget> opener = m_openers.take(route.get());
    const RouteTransition transition = route->transition();
    route.reset();
    updateVisibility();
    // Back from a page (not replaced by another): the focus returns to what
    // opened it, unless it had already gone elsewhere.
    QWidget *focus = QApplication::focusWidget();
    const bool focusLeft = !focus || (page && (focus == page || page->isAncestorOf(focus)));
    if (animate && focusLeft && opener && opener->isVisible() && opener->isEnabled())
        opener->setFocus(Qt::OtherFocusReason);
    if (!page)
        return;
    // While it slides out it only shows: clicks go to the page it uncovers.
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    const int ms = transition == RouteTransition::none ? 0 : transitionMs;
    if (!animate) {
        // A page replaced or cleared away (a sign-out, an organisation
        // left) keeps nothing; a replaced one stays under the entering one
        // until that has settled.
        const int after = page->isVisible() ? transitionMs : 0;
        page->lower();
        QTimer::singleShot(after, page, [page] {
            page->hide();
            page->deleteLater();
        });
        return;
    }
    if (!page->isVisible() || transitionMs == 0) {
        retire(page);
        return;
    }
    if (ms == 0) {
        retire(page);
        return;
    }
    page->raise();
    auto *animation = new QPropertyAnimation(page, "pos", page);
    animation->setDuration(ms);
    animation->setStartValue(page->pos());
    animation->setEndValue(offscreenPosition(transition));
    animation->setEasingCurve(QEasingCurve::InCubic);
    connect(animation, &QAbstractAnimation::finished, this, [this, page] { retire(page); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::retire(QWidget *page)
{
    if (!page)
        return;
    page->hide();
    // A reader still reading what held the keys there (Orca compares the
    // focus it left with the new one some time after it is told) asks a
    // node of this page: it stands, hidden, until the stack moves again.
    m_retired.append(page);
}

void Navigator::dropRetired()
{
    for (const QPointer<QWidget> &page : std::exchange(m_retired, {})) {
        if (page)
            page->deleteLater();
    }
}

bool Navigator::canPop() const
{
    return m_routes.size() > 1;
}

void Navigator::back()
{
    if (!canPop() || m_question)
        return;
    const QPointer<Navigator> self(this);
    const QPointer<QWidget> page = currentPage();
    m_question = askBeforeDropping(page, this, m_askDiscard, [self, page] {
        // Only the page asked about: it may have gone meanwhile.
        if (self && page && self->currentPage() == page)
            self->maybePop();
    });
}

bool Navigator::maybePop(const QVariant &result)
{
    if (!canPop())
        return false;
    dropRetired();
    auto route = std::move(m_routes.back());
    m_routes.pop_back();
    leave(std::move(route), result, true);
    emit stackChanged();
    return true;
}

void Navigator::pop(const QVariant &result)
{
    maybePop(result);
}

void Navigator::removeRoute(Route *route, const QVariant &result)
{
    for (auto it = m_routes.begin(); it != m_routes.end(); ++it) {
        if (it->get() != route)
            continue;
        const bool top = std::next(it) == m_routes.end();
        dropRetired();
        auto owned = std::move(*it);
        m_routes.erase(it);
        leave(std::move(owned), result, top);
        emit stackChanged();
        return;
    }
}

void Navigator::popTo(int depth)
{
    const size_t kept = size_t(std::max(depth, 1));
    if (m_routes.size() <= kept)
        return;
    dropRetired();
    std::vector<std::unique_ptr<Route>> removed;
    while (m_routes.size() > kept) {
        removed.push_back(std::move(m_routes.back()));
        m_routes.pop_back();
    }
    QWidget *focus = QApplication::focusWidget();
    const bool focusInside = focus && std::any_of(removed.cbegin(), removed.cend(), [focus](const auto &route) {
        const QWidget *page = route->page();
        return page && (page == focus || page->isAncestorOf(focus));
    });
    const QPointer<QWidget> opener = m_openers.value(removed.back().get());
    // The page kept on top shows and takes the keys before the others hide: hidden
    // with the keys on them, a page would hand them along the window's chain.
    updateVisibility();
    if (focusInside) {
        QWidget *to
            = opener && opener->isVisible() && opener->isEnabled() ? opener.data() : firstTabStop(currentPage());
        if (to)
            to->setFocus(Qt::OtherFocusReason);
    }
    for (auto &route : removed) {
        if (QWidget *page = route->page())
            page->hide();
        leave(std::move(route), QVariant(), false);
    }
    emit stackChanged();
}

int Navigator::depth() const
{
    return int(m_routes.size());
}

Route *Navigator::topRoute() const
{
    return m_routes.empty() ? nullptr : m_routes.back().get();
}

QWidget *Navigator::currentPage() const
{
    const Route *top = topRoute();
    return top ? top->page() : nullptr;
}

QList<Route *> Navigator::routes() const
{
    QList<Route *> list;
    for (const auto &route : m_routes)
        list.append(route.get());
    return list;
}

void Navigator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (const auto &route : m_routes) {
        if (QWidget *page = route->page())
            page->setGeometry(rect());
    }
}

void Navigator::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape || !canPop()) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The page's own "返回" when it has one: what it does first (asking,
    // answering) happens for Escape too. Its click only: the keys were not
    // on it, so they do not pass through it on their way back.
    QWidget *page = currentPage();
    auto *bar = page ? page->findChild<MyAppBar *>() : nullptr;
    if (bar && bar->backButton()->isVisible())
        bar->backButton()->click();
    else
        back();
}

void Navigator::updateVisibility()
{
    // Pages under the topmost opaque route are hidden but keep their state.
    qsizetype firstVisible = 0;
    for (qsizetype i = qsizetype(m_routes.size()) - 1; i >= 0; --i) {
        if (m_routes[size_t(i)]->isOpaque()) {
            firstVisible = i;
            break;
        }
    }
    const bool entering = [this] {
        for (const auto &route : m_routes) {
            QWidget *page = route->page();
            if (page && page->pos() != QPoint(0, 0))
                return true;
        }
        return false;
    }();
    for (qsizetype i = 0; i < qsizetype(m_routes.size()); ++i) {
        QWidget *page = m_routes[size_t(i)]->page();
        if (!page)
            continue;
        if (i >= firstVisible) {
            // Shown where it stands: a page entering was raised as it came,
            // and a panel or dialog opened over a page stays over it.
            page->show();
        } else if (!entering) {
            page->hide();
        }
    }
}

QPoint Navigator::offscreenPosition(RouteTransition transition) const
{
    return transition == RouteTransition::fullscreenDialog ? QPoint(0, height()) : QPoint(width(), 0);
}

#include "moc_navigator.cpp"
