#include "ui/access/focus_ring.h"

#include "ui/access/keyboard_focus.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace keyboard_focus {

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

FocusRing::FocusRing()
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRing::follow(QWidget *target)
{
    for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
        if (watched)
            watched->removeEventFilter(this);
    }
    m_watched.clear();
    disconnect(m_gone);
    m_target = target;
    if (!target) {
        hide();
        return;
    }
    QWidget *host = target;
    if ((isTextInput(target) || qobject_cast<QLabel *>(target) || target->property(ringOutsideKey).toBool())
        && target->parentWidget()) {
        host = target->parentWidget();
        while (!host->rect().contains(around(host)) && !host->isWindow() && host->parentWidget()
            && !qobject_cast<QAbstractScrollArea *>(host->parentWidget()))
            host = host->parentWidget();
    }
    m_outside = host != target;
    setParent(host);
    // It follows the widget's size (a text that changes resizes it) and,
    // outside it, where the widget stands in its host, through each
    // parent between.
    for (QWidget *w = target;; w = w->parentWidget()) {
        w->installEventFilter(this);
        m_watched << w;
        if (w == host || w->parentWidget() == host)
            break;
    }
    // Beside its widget, it goes when the widget does.
    m_gone = connect(target, &QObject::destroyed, this, &QWidget::hide);
    place();
    show();
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Move:
        place();
        break;
    case QEvent::Hide:
        if (m_outside && watched == m_target)
            hide();
        break;
    case QEvent::Show:
        if (m_outside && watched == m_target)
            show();
        break;
    default:
        break;
    }
    return false;
}

void FocusRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
    painter.setPen(QPen(outerColor(), 2));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}

QRect FocusRing::around(const QWidget *host) const
{
    const QRect widget(m_target->mapTo(host, QPoint(0, 0)), m_target->size());
    QRect ring = widget.adjusted(-kOutset, -kOutset, kOutset, kOutset);
    for (const QLabel *label : host->findChildren<QLabel *>()) {
        if (label == m_target || !label->isVisible() || m_target->isAncestorOf(label))
            continue;
        const QRect beside(label->mapTo(host, QPoint(0, 0)), label->size());
        if (!beside.intersects(ring) || beside.intersects(widget))
            continue;
        if (beside.bottom() < widget.top())
            ring.setTop(qMax(ring.top(), beside.bottom() + 1));
        else if (beside.top() > widget.bottom())
            ring.setBottom(qMin(ring.bottom(), beside.top() - 1));
        else if (beside.right() < widget.left())
            ring.setLeft(qMax(ring.left(), beside.right() + 1));
        else
            ring.setRight(qMin(ring.right(), beside.left() - 1));
    }
    return ring;
}

void FocusRing::place()
{
    if (!m_target)
        return;
    setGeometry(m_outside ? around(parentWidget()) : m_target->rect());
    raise();
}

} // namespace keyboard_focus

void KeyboardFocus::ringOutside(QWidget *control)
{
    control->setProperty(keyboard_focus::ringOutsideKey, true);
}
