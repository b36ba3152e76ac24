/*
 * Tells a tap from other mouse input by watching a widget's events from outside. A left press arms
 * the filter, a move as long as a drag or a double click disarms it, and a left release inside the
 * widget while still armed runs the callback. The filter is a child of the widget it watches and
 * goes with it.
 */
#include "ui/widgets/click_filter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

class ClickFilter final : public QObject
{
public:
    ClickFilter(std::function<void()> onTap, QObject *parent)
        : QObject(parent)
        , m_onTap(std::move(onTap))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            m_pressed = mouse->button() == Qt::LeftButton;
            m_pressAt = mouse->globalPosition().toPoint();
            return false;
        }
        // Once the pointer has gone the drag distance, coming back to the start does not arm the
        // filter again.
        case QEvent::MouseMove:
            if (m_pressed
                && (static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_pressAt).manhattanLength()
                    >= QApplication::startDragDistance())
                m_pressed = false;
            return false;
        // This arrives in place of the second press, so the release that follows finds the filter
        // unarmed.
        case QEvent::MouseButtonDblClick:
            m_pressed = false;
            return false;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const bool click = m_pressed && mouse->button() == Qt::LeftButton
                && static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint());
            m_pressed = false;
            if (click)
                m_onTap();
            // A release that counted as a tap stops here; the widget's own release handler does
            // not get it.
            return click;
        }
        default:
            return false;
        }
    }

private:
    std::function<void()> m_onTap;
    QPoint m_pressAt;
    bool m_pressed = false;
};

} // namespace

void installClickFilter(QWidget *target, std::function<void()> onTap)
{
    target->installEventFilter(new ClickFilter(std::move(onTap), target));
}
