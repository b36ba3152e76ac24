#include "ui/widgets/modal_overlay.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <utility>

ModalOverlay::ModalOverlay(QWidget *host)
    : QWidget(host)
    , m_host(host)
    , m_barrier(QColor::fromRgba(0x8A000000))
{
    Q_ASSERT(host);
    m_promise.start();
    m_future = m_promise.future();
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::StrongFocus);
    // The barrier is named for dismissing, as the platform's own dialogs are.
    setAccessibleName(QStringLiteral("关闭"));
    host->installEventFilter(this);
    setGeometry(host->rect());
    hide();
}

ModalOverlay::~ModalOverlay()
{
    endPromise(QVariant());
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
    if (QWidget *focus = QApplication::focusWidget(); focus && focus != this && !isAncestorOf(focus))
        m_focusBefore = focus;
    show();
    raise();
    setFocus(Qt::PopupFocusReason);
}

void ModalOverlay::finish(const QVariant &value)
{
    if (m_finished)
        return;
    m_finished = true;
    const bool hadFocus = hasFocus() || isAncestorOf(QApplication::focusWidget());
    hide();
    if (hadFocus && m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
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
    if (event->key() == Qt::Key_Escape) {
        if (m_dismissible && !m_finished)
            dismiss();
        return;
    }
    QWidget::keyPressEvent(event);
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
