#include "ui/widgets/modal_overlay.h"

#include "ui/util/keyboard_util.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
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
};

namespace modal_overlay {

const char kBlocks[] = "chengxiModalBlocks";

// Disabled while at least one overlay covers it; what the page itself had
// disabled stays as it was.
void block(QWidget *widget)
{
    const int blocks = widget->property(kBlocks).toInt();
    if (blocks == 0 && !widget->isEnabledTo(widget->parentWidget() ? widget->parentWidget() : widget))
        return;
    if (blocks == 0)
        widget->setEnabled(false);
    widget->setProperty(kBlocks, blocks + 1);
}

void unblock(QWidget *widget)
{
    const int blocks = widget->property(kBlocks).toInt();
    if (blocks <= 0)
        return;
    if (blocks == 1) {
        widget->setProperty(kBlocks, QVariant());
        widget->setEnabled(true);
        return;
    }
    widget->setProperty(kBlocks, blocks - 1);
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
class BarrierNode final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit BarrierNode(ModalOverlay *overlay)
        : m_overlay(overlay)
    {
    }

    bool isValid() const override { return m_overlay; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        QWidget *top = m_overlay ? m_overlay->window() : nullptr;
        return top ? top->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_overlay ? QAccessible::queryAccessibleInterface(m_overlay.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QStringLiteral("关闭") : QString();
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        return m_overlay ? QRect(m_overlay->mapToGlobal(QPoint(0, 0)), m_overlay->size()) : QRect();
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.disabled = !m_overlay || !ModalOverlayAccess::barrierActs(m_overlay);
        s.invisible = !m_overlay || !m_overlay->isVisible();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }
    QStringList actionNames() const override
    {
        return m_overlay && ModalOverlayAccess::barrierActs(m_overlay) ? QStringList { pressAction() } : QStringList();
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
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

QAccessibleInterface *overlayFactory(const QString &, QObject *object)
{
    if (auto *overlay = qobject_cast<ModalOverlay *>(object))
        return new OverlayAccessible(overlay);
    return nullptr;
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
    unblockBeneath();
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
    setGeometry(m_host ? m_host->rect() : rect());
    layoutContent();
    // A picker opened from a field closes its keyboard first: the focus
    // goes back to that field.
    QWidget *focus = QApplication::focusWidget();
    if (!focus && KeyboardUtil::closedFrom() && KeyboardUtil::closedFrom()->window() == window())
        focus = KeyboardUtil::closedFrom();
    if (focus && focus != this && !isAncestorOf(focus))
        m_focusBefore = focus;
    show();
    raise();
    // The focus moves in before what lies beneath is disabled, so a field
    // there gives it up as to a popup (no "editing finished").
    QWidget *first = firstFocus();
    (first ? first : this)->setFocus(Qt::PopupFocusReason);
    blockBeneath();
}

void ModalOverlay::blockBeneath()
{
    if (!m_host)
        return;
    for (QObject *child : m_host->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget == this || widget->isWindow())
            continue;
        modal_overlay::block(widget);
        m_blocked.append(widget);
    }
}

void ModalOverlay::unblockBeneath()
{
    for (const QPointer<QWidget> &widget : std::exchange(m_blocked, {})) {
        if (widget)
            modal_overlay::unblock(widget);
    }
}

QList<QWidget *> ModalOverlay::tabChain() const
{
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        if (isAncestorOf(w) && modal_overlay::isTabStop(w))
            chain.append(w);
    }
    return chain;
}

QWidget *ModalOverlay::firstFocus() const
{
    const QList<QWidget *> chain = tabChain();
    return chain.isEmpty() ? nullptr : chain.first();
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    // Round and round inside: from the focus along the window's Tab chain
    // to the next stop that lies in this overlay.
    QWidget *from = QApplication::focusWidget();
    if (!from || (from != this && !isAncestorOf(from)))
        from = this;
    QWidget *w = from;
    do {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != this && isAncestorOf(w) && modal_overlay::isTabStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    } while (w && w != from);
    return true;
}

void ModalOverlay::finish(const QVariant &value)
{
    if (m_finished)
        return;
    m_finished = true;
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = !focus || focus == this || isAncestorOf(focus);
    unblockBeneath();
    // Back to what opened it, before hiding, so the focus never wanders.
    if (hadFocus && m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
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
