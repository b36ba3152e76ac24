#include "ui/widgets/modal_overlay.h"

#include "ui/access/keyboard_util.h"
#include "ui/access/leaf_access_node.h"
#include "ui/widgets/loading_overlay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <typeinfo>
#include <utility>

// Reaches the barrier of an overlay for its accessible node.
class ModalOverlayAccess
{
public:
    // The barrier as the mouse meets it: a press and a release at a point of
    // the overlay that no content covers, so the overlay's own rules apply.
    static bool tapBarrier(ModalOverlay *overlay)
    {
        const QRect area = overlay->rect().adjusted(1, 1, -1, -1);
        for (const QPoint at : { area.topLeft(), area.topRight(), area.bottomLeft(), area.bottomRight() }) {
            if (overlay->childAt(at))
                continue;
            const QPointF local(at);
            const QPointF global = overlay->mapToGlobal(local);
            QPointer<ModalOverlay> guard(overlay);
            QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &press);
            if (!guard)
                return true;
            QMouseEvent release(
                QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(overlay, &release);
            return true;
        }
        return false;
    }
    static bool barrierActs(const ModalOverlay *overlay)
    {
        return overlay->isDismissible() && !overlay->isFinished() && overlay->isVisible();
    }
    static void takeFocusBack(ModalOverlay *overlay, Qt::FocusReason reason) { overlay->takeFocusBack(reason); }
    static void contentShown(ModalOverlay *overlay) { overlay->contentShown(); }
};

namespace modal_overlay {

// What holds the keyboard and the mouse now: the open layers in the order
// they opened, and the areas of running submissions. Few at any time.
struct Holds
{
    QList<QPointer<ModalOverlay>> layers;
    QList<QPointer<QWidget>> areas;
};

Holds &holds()
{
    static Holds held;
    return held;
}

// The child of `host` that holds `widget`, or null when the host does not
// hold it (a window of its own, a menu say, is no part of its host).
const QWidget *childOf(const QWidget *host, const QWidget *widget)
{
    for (const QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->parentWidget() == host)
            return w;
    }
    return nullptr;
}

// Whether a widget lies beneath an open layer: inside the layer's host, in
// a child stacked under the layer.
bool liesBeneath(const QWidget *widget, const ModalOverlay *layer)
{
    const QWidget *host = layer ? layer->host() : nullptr;
    const QWidget *child = host ? childOf(host, widget) : nullptr;
    if (!child || child == layer)
        return false;
    const QObjectList &stack = host->children();
    return stack.indexOf(child) < stack.indexOf(layer);
}

// Where the highest open layer over a host stands among its children, or -1.
qsizetype topLayerIndex(const QWidget *host)
{
    qsizetype top = -1;
    for (const QPointer<ModalOverlay> &layer : std::as_const(holds().layers)) {
        if (layer && layer->host() == host)
            top = std::max(top, host->children().indexOf(layer.data()));
    }
    return top;
}

bool onSpinner(const QWidget *area, const QWidget *widget)
{
    for (const QWidget *w = widget; w && w != area; w = w->parentWidget()) {
        if (qobject_cast<const LoadingOverlay *>(w))
            return true;
    }
    return false;
}

bool inHeldArea(const QWidget *widget)
{
    for (const QPointer<QWidget> &area : std::as_const(holds().areas)) {
        if (area && (area == widget || area->isAncestorOf(widget)) && !onSpinner(area, widget))
            return true;
    }
    return false;
}

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// One watcher on the application while anything is held: what lies beneath
// a layer takes no focus, no key, no click and no shortcut, and a held area
// no input. Nothing beneath is touched, so opening and closing a layer costs
// the same however much the window holds.
class InputGuard final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType()) {
            if (ModalOverlay *layer = ModalOverlay::enclosing(static_cast<QWidget *>(watched)))
                ModalOverlayAccess::contentShown(layer);
            return false;
        }
        const bool focus = type == QEvent::FocusIn || type == QEvent::FocusOut || type == QEvent::FocusAboutToChange;
        if (!focus && !isInput(type))
            return false;
        // A shortcut goes to its QShortcut, a child of the widget it serves.
        QObject *target = type == QEvent::Shortcut && !watched->isWidgetType() ? watched->parent() : watched;
        if (!target || !target->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(target);
        if (!focus && inHeldArea(widget)) {
            event->accept();
            return true;
        }
        ModalOverlay *layer = ModalOverlay::covering(widget);
        if (!layer)
            return false;
        if (type == QEvent::FocusIn)
            ModalOverlayAccess::takeFocusBack(layer, static_cast<QFocusEvent *>(event)->reason());
        event->accept();
        return true;
    }
};

// Watches while something is held, and only then. The watcher stays made:
// a layer may close from within an event the watcher is looking at.
void watch()
{
    static QPointer<InputGuard> guard;
    static bool watching = false;
    const bool held = !holds().layers.isEmpty() || !holds().areas.isEmpty();
    if (!qApp || held == (watching && guard))
        return;
    if (!guard) {
        guard = new InputGuard(qApp);
        watching = false;
    }
    if (held)
        qApp->installEventFilter(guard);
    else
        qApp->removeEventFilter(guard);
    watching = held;
}

void dropGone()
{
    holds().layers.removeAll(QPointer<ModalOverlay>());
    holds().areas.removeAll(QPointer<QWidget>());
}

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isVisible()
        && widget->isEnabled();
}

bool isTabStop(const QWidget *widget)
{
    if (!takesTab(widget))
        return false;
    // A scroll box around a form is no stop of its own: Tab goes to its
    // controls, and the box scrolls to the one with the focus.
    const auto *box = qobject_cast<const QScrollArea *>(widget);
    if (!box || !box->widget())
        return true;
    const QList<QWidget *> inside = box->widget()->findChildren<QWidget *>();
    return std::none_of(inside.cbegin(), inside.cend(), takesTab);
}

// The barrier beside the content, as a reader meets it: a button "关闭"
// that closes the overlay as a click on the barrier does.
class BarrierNode final : public LeafAccessNode
{
public:
    explicit BarrierNode(ModalOverlay *overlay)
        : m_overlay(overlay)
    {
    }

    QWidget *paintedBy() const override { return m_overlay; }
    bool isValid() const override { return m_overlay; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("关闭") : QString();
    }
    QRect rect() const override { return m_overlay ? globalRect(m_overlay->rect()) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.disabled = !m_overlay || !ModalOverlayAccess::barrierActs(m_overlay);
        s.invisible = !m_overlay || !m_overlay->isVisible();
        return s;
    }
    QStringList actionNames() const override
    {
        return m_overlay && ModalOverlayAccess::barrierActs(m_overlay) ? QStringList { pressAction() } : QStringList();
    }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && !actionNames().isEmpty())
            ModalOverlayAccess::tapBarrier(m_overlay);
    }

private:
    QPointer<ModalOverlay> m_overlay;
};

// The overlay as a dialog named by its title; the barrier is its last child.
class OverlayAccessible final : public QAccessibleWidget
{
public:
    explicit OverlayAccessible(ModalOverlay *overlay)
        : QAccessibleWidget(overlay, QAccessible::Dialog)
    {
    }
    ~OverlayAccessible() override
    {
        if (m_barrier && QAccessible::accessibleInterface(m_barrier))
            QAccessible::deleteAccessibleInterface(m_barrier);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        return index == widgets ? barrier() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child && child == QAccessible::accessibleInterface(m_barrier))
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface *barrier() const
    {
        if (QAccessibleInterface *made = m_barrier ? QAccessible::accessibleInterface(m_barrier) : nullptr)
            return made;
        auto *node = new BarrierNode(static_cast<ModalOverlay *>(widget()));
        m_barrier = QAccessible::registerAccessibleInterface(node);
        return node;
    }

    mutable QAccessible::Id m_barrier = 0;
};

// A widget that may host a layer, as a reader meets it: while a layer is
// open over it, its children stacked under the layer are no children of it,
// so a reader walking the window finds only the layer and what is above.
class HostAccessible final : public QAccessibleWidget
{
public:
    HostAccessible(QWidget *host, QAccessible::Role role)
        : QAccessibleWidget(host, role)
    {
    }

    int childCount() const override
    {
        return topLayerIndex(widget()) < 0 ? QAccessibleWidget::childCount() : int(shown().size());
    }
    QAccessibleInterface *child(int index) const override
    {
        if (topLayerIndex(widget()) < 0)
            return QAccessibleWidget::child(index);
        const QList<QAccessibleInterface *> nodes = shown();
        return index >= 0 && index < nodes.size() ? nodes.at(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (topLayerIndex(widget()) < 0)
            return QAccessibleWidget::indexOfChild(child);
        return int(shown().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    QList<QAccessibleInterface *> shown() const
    {
        const QWidget *host = widget();
        const qsizetype floor = topLayerIndex(host);
        QList<QAccessibleInterface *> nodes;
        for (int i = 0, count = QAccessibleWidget::childCount(); i < count; ++i) {
            QAccessibleInterface *node = QAccessibleWidget::child(i);
            QObject *object = node ? node->object() : nullptr;
            if (object && object->parent() == host && host->children().indexOf(object) < floor)
                continue;
            if (node)
                nodes.append(node);
        }
        return nodes;
    }
};

QAccessibleInterface *overlayFactory(const QString &className, QObject *object)
{
    if (auto *overlay = qobject_cast<ModalOverlay *>(object))
        return new OverlayAccessible(overlay);
    // Reached with these names only for widgets whose own class has no
    // accessible view: Qt's would be a plain one of the same role.
    if (className == QLatin1String("QWidget"))
        return new HostAccessible(static_cast<QWidget *>(object), QAccessible::Client);
    if (className == QLatin1String("QMainWindow"))
        return new HostAccessible(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

// A host whose node was made before the factory or by another one is read
// again through it.
void readHostThroughFactory(QWidget *host)
{
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(host);
    if (!node || dynamic_cast<HostAccessible *>(node))
        return;
    // Only Qt's plain views: a view of a role of the app's own stays.
    const bool plain = typeid(*node) == typeid(QAccessibleWidget)
        || (host->inherits("QMainWindow") && node->role() == QAccessible::Window);
    if (plain)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(node));
}

// A reader is told that the host's children changed.
void tellReader(QWidget *host)
{
    if (!host || !QAccessible::isActive())
        return;
    QAccessibleEvent event(host, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

} // namespace modal_overlay

ModalOverlay::ModalOverlay(QWidget *host)
    : QWidget(host)
    , m_host(host)
    , m_barrier(QColor::fromRgba(0x8A000000))
{
    Q_ASSERT(host);
    m_promise.start();
    m_future = m_promise.future();
    static const bool accessible = [] {
        QAccessible::installFactory(modal_overlay::overlayFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    setAttribute(Qt::WA_NoMousePropagation);
    // Focused when it holds no control, or by a click on the barrier; never a stop of Tab.
    setFocusPolicy(Qt::ClickFocus);
    host->installEventFilter(this);
    setGeometry(host->rect());
    hide();
}

ModalOverlay::~ModalOverlay()
{
    using namespace modal_overlay;
    if (holds().layers.removeAll(this) > 0)
        tellReader(m_host);
    dropGone();
    watch();
    endPromise(QVariant());
}

void ModalOverlay::setTitle(const QString &title)
{
    setAccessibleName(title);
}

void ModalOverlay::setBarrierColor(const QColor &color)
{
    m_barrier = color;
    update();
}

void ModalOverlay::open()
{
    using namespace modal_overlay;
    setGeometry(m_host ? m_host->rect() : rect());
    layoutContent();
    // A picker opened from a field closes its keyboard first: the focus
    // goes back to that field.
    QWidget *focus = QApplication::focusWidget();
    if (!focus && KeyboardUtil::closedFrom() && KeyboardUtil::closedFrom()->window() == window())
        focus = KeyboardUtil::closedFrom();
    if (focus && focus != this && !isAncestorOf(focus)) {
        m_focusBefore = focus;
        m_opener = KeyboardFocus::trace(focus);
    }
    // A picker without a title of its own is named by the field that opened it.
    if (accessibleName().isEmpty() && !m_opener.name.isEmpty())
        setTitle(m_opener.name);
    show();
    raise();
    // The focus moves in before what lies beneath is held, so a field there
    // gives it up as to a popup (no "editing finished").
    QWidget *first = firstFocus();
    if (!first) {
        QWidget *empty = focusWhileEmpty();
        m_waitingOn = empty ? empty : this;
    }
    (first ? first : m_waitingOn.data())->setFocus(Qt::PopupFocusReason);
    if (m_finished || !m_host)
        return;
    readHostThroughFactory(m_host);
    holds().layers.append(this);
    watch();
    tellReader(m_host);
}

void ModalOverlay::takeFocusBack(Qt::FocusReason reason)
{
    const QList<QWidget *> chain = tabChain();
    QWidget *to = nullptr;
    if (reason == Qt::TabFocusReason && !chain.isEmpty())
        to = chain.first();
    else if (reason == Qt::BacktabFocusReason && !chain.isEmpty())
        to = chain.last();
    else if (QWidget *last = focusWidget(); last && isAncestorOf(last) && last->isVisible() && last->isEnabled())
        to = last;
    if (!to)
        to = chain.isEmpty() ? this : chain.first();
    to->setFocus(reason);
    // Qt tells a reader of the focus it was asked for after this; the focus
    // that holds is told of last.
    if (QAccessible::isActive()) {
        QTimer::singleShot(0, to, [to = QPointer<QWidget>(to)] {
            if (to && to->hasFocus()) {
                QAccessibleEvent event(to.data(), QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            }
        });
    }
}

ModalOverlay *ModalOverlay::covering(const QWidget *widget)
{
    using namespace modal_overlay;
    const QList<QPointer<ModalOverlay>> &layers = holds().layers;
    for (qsizetype i = layers.size(); widget && i-- > 0;) {
        ModalOverlay *layer = layers.at(i);
        if (!layer || !liesBeneath(widget, layer))
            continue;
        // A layer beneath another gives way to the one above.
        ModalOverlay *above = covering(layer);
        return above ? above : layer;
    }
    return nullptr;
}

void ModalOverlay::holdInput(QWidget *area)
{
    if (!area)
        return;
    modal_overlay::holds().areas.append(area);
    modal_overlay::watch();
}

void ModalOverlay::releaseInput(QWidget *area)
{
    modal_overlay::holds().areas.removeOne(area);
    modal_overlay::dropGone();
    modal_overlay::watch();
}

QWidget *ModalOverlay::openerNow() const
{
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        return m_focusBefore;
    // Made again while this was open (what a pick changed): what stands in its place now.
    QWidget *top = m_host ? m_host->window() : window();
    QWidget *found = KeyboardFocus::counterpart(m_opener, top);
    return found && found != this && !isAncestorOf(found) ? found : nullptr;
}

QList<QWidget *> ModalOverlay::tabChain() const
{
    // The stops inside in the window's Tab order: the walk from here ends
    // once each is met, so its length follows this layer, not the window.
    QSet<const QWidget *> stops;
    for (const QWidget *w : findChildren<QWidget *>()) {
        if (modal_overlay::isTabStop(w))
            stops.insert(w);
    }
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this && chain.size() < stops.size(); w = w->nextInFocusChain()) {
        if (stops.contains(w))
            chain.append(w);
    }
    return chain;
}

QWidget *ModalOverlay::firstFocus() const
{
    const QList<QWidget *> chain = tabChain();
    return chain.isEmpty() ? nullptr : chain.first();
}

QWidget *ModalOverlay::focusWhileEmpty() const
{
    return const_cast<ModalOverlay *>(this);
}

void ModalOverlay::contentShown()
{
    if (!m_waitingOn || m_contentCheckQueued || m_finished)
        return;
    // Once the content stands: a page builds its rows and fields one after another.
    m_contentCheckQueued = true;
    QTimer::singleShot(0, this, &ModalOverlay::focusContent);
}

void ModalOverlay::focusContent()
{
    m_contentCheckQueued = false;
    if (!m_waitingOn || m_finished)
        return;
    if (window()->focusWidget() != m_waitingOn) {
        // The person took the focus elsewhere: it stays there.
        m_waitingOn = nullptr;
        return;
    }
    if (QWidget *first = firstFocus()) {
        m_waitingOn = nullptr;
        first->setFocus(Qt::PopupFocusReason);
    }
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    // Round and round inside.
    const QList<QWidget *> chain = tabChain();
    if (chain.isEmpty())
        return true;
    QWidget *focus = QApplication::focusWidget();
    qsizetype at = chain.indexOf(focus);
    const qsizetype size = chain.size();
    if (at < 0 && focus && isAncestorOf(focus)) {
        // The control with the focus is going (hidden, made again): the
        // stop after it, as Tab would have found it, not the first one.
        for (QWidget *w = next ? focus->nextInFocusChain() : focus->previousInFocusChain(); w && w != focus;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (const qsizetype found = chain.indexOf(w); found >= 0) {
                chain.at(found)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    const qsizetype to = at < 0 ? (next ? 0 : size - 1) : (at + (next ? 1 : size - 1)) % size;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ModalOverlay::finish(const QVariant &value)
{
    using namespace modal_overlay;
    if (m_finished)
        return;
    m_finished = true;
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = !focus || focus == this || isAncestorOf(focus);
    if (holds().layers.removeAll(this) > 0)
        tellReader(m_host);
    dropGone();
    watch();
    // Back to what opened it, before hiding, so the focus never wanders.
    if (QWidget *opener = hadFocus ? openerNow() : nullptr)
        opener->setFocus(Qt::OtherFocusReason);
    hide();
    emit finished(value);
    endPromise(value);
    deleteLater();
}

void ModalOverlay::finishThen(const QVariant &value, const std::function<void()> &then)
{
    if (m_finished)
        return;
    // A copy: finishing may end the caller that holds the function.
    const std::function<void()> callback = then;
    finish(value);
    if (callback)
        callback();
}

void ModalOverlay::endPromise(const QVariant &value)
{
    if (m_future.isFinished())
        return;
    m_promise.addResult(value);
    m_promise.finish();
}

QCoro::Task<QVariant> ModalOverlay::wait(ModalOverlay *overlay)
{
    QFuture<QVariant> future = overlay->result();
    co_await future;
    co_return future.resultCount() > 0 ? future.result() : QVariant();
}

QCoro::Task<void> ModalOverlay::waitClosed(ModalOverlay *overlay)
{
    QFuture<QVariant> future = overlay->result();
    co_await future;
}

ModalOverlay *ModalOverlay::enclosing(const QWidget *inside)
{
    for (QObject *o = inside ? inside->parent() : nullptr; o; o = o->parent()) {
        if (auto *overlay = qobject_cast<ModalOverlay *>(o))
            return overlay;
    }
    return nullptr;
}

ModalOverlay *ModalOverlay::topmost(const QWidget *window)
{
    using namespace modal_overlay;
    if (!window)
        return nullptr;
    const auto open = [window](const ModalOverlay *layer) {
        return layer && !layer->isFinished() && layer->isVisible() && layer->window() == window;
    };
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto *layer = qobject_cast<ModalOverlay *>(w);
        if (layer && open(layer))
            return layer;
    }
    const QList<QPointer<ModalOverlay>> &layers = holds().layers;
    for (qsizetype i = layers.size(); i-- > 0;) {
        if (ModalOverlay *layer = layers.at(i); open(layer))
            return layer;
    }
    return nullptr;
}

QRect ModalOverlay::contentArea() const
{
    // What shows over the barrier; the app-wide displays and the focus ring
    // laid over the whole layer are no content.
    QRect area;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden() || widget->isWindow() || qobject_cast<LoadingOverlay *>(widget)
            || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        area |= widget->geometry();
    }
    return area.isEmpty() ? rect() : area & rect();
}

void ModalOverlay::closeAll(QWidget *window)
{
    if (!window)
        return;
    // Qt's popups (a menu, a list of a combo box) close one by one, the top
    // one first; each has closed before the next is asked for.
    for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) {
        if (!popup->parentWidget() || popup->parentWidget()->window() != window || !popup->close())
            break;
    }
    const QList<QWidget *> tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == window)
            dialog->reject();
    }
    // Children come after their parents, and a later overlay over an earlier
    // one: from the end, the top one goes first.
    const QList<ModalOverlay *> open = window->findChildren<ModalOverlay *>();
    QList<QPointer<ModalOverlay>> guarded(open.cbegin(), open.cend());
    for (auto it = guarded.crbegin(); it != guarded.crend(); ++it) {
        if (*it && !(*it)->isFinished())
            (*it)->finish();
    }
}

void ModalOverlay::dismiss()
{
    finish();
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_secondPress = false;
}

void ModalOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    m_secondPress = true;
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The second click of a double click belongs with the first: it was
    // meant for what opened this overlay (had the first click met the
    // barrier, the overlay would be gone), so it does not close it.
    if (std::exchange(m_secondPress, false))
        return;
    // Only a click on the barrier itself, not one that a content widget let through.
    if (!childAt(event->position().toPoint()) && m_dismissible && !m_finished)
        dismiss();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    // No key goes on to the host: what lies beneath is not for the keyboard now.
    event->accept();
    if (event->key() == Qt::Key_Escape && m_dismissible && !m_finished)
        dismiss();
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barrier);
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

QWidget *firstTabStop(const QWidget *area)
{
    if (!area)
        return nullptr;
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && modal_overlay::isTabStop(w))
            return w;
    }
    return nullptr;
}

QWidget *overlayHost(QWidget *preferred)
{
    if (preferred)
        return preferred;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

#include "moc_modal_overlay.cpp"
