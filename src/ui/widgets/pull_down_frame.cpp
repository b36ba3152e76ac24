#include "ui/widgets/pull_down_frame.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/refresh_list_view.h"

#include <QChildEvent>
#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace pull_down_frame {

// The frame's area takes the presses its body lets through, as a list takes
// the presses on its rows: none goes on to what lies under the frame (a
// panel's scrim that closes on a click), nor does the release a pull sends
// to let go of a pressed control.
class Area final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent *event) override { event->accept(); }
};

} // namespace pull_down_frame

PullDownFrame::PullDownFrame(QWidget *body, int minHeight, QWidget *parent)
    : QWidget(parent)
    , m_list(new RefreshListView)
    , m_area(new pull_down_frame::Area)
    , m_holder(new QWidget)
    , m_body(body)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    m_list->setFooterHidden(true);
    m_area->setObjectName(QStringLiteral("refreshListBody"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    // The body's controls are the stops, not the area around them.
    m_area->setFocusPolicy(Qt::NoFocus);
    // The area holds the one body: a reader meets it by the body's name.
    m_area->setAccessibleName(body->accessibleName());
    auto *holds = new QVBoxLayout(m_holder);
    holds->setContentsMargins(0, 0, 0, 0);
    holds->addWidget(body);
    m_holder->setMinimumHeight(minHeight);
    m_area->setWidget(m_holder);
    // What shows behind the body is the page's, as under a list.
    m_holder->setAutoFillBackground(false);
    m_area->viewport()->setAutoFillBackground(false);
    m_list->setView(m_area);
    body->show();
    watch(m_holder);
}

void PullDownFrame::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (std::exchange(m_placed, true))
        return;
    // The body came into the window's Tab order with the frame's list,
    // whenever that was: its stops go where the frame stands on the page.
    KeyboardFocus::placeStopsWhereTheyStand(m_holder);
}

void PullDownFrame::setMinHeight(int minHeight)
{
    m_holder->setMinimumHeight(minHeight);
}

void PullDownFrame::watch(QWidget *widget)
{
    if (qobject_cast<RefreshListView *>(widget))
        return;
    m_list->gesture()->watch(widget);
    widget->installEventFilter(this);
    for (QObject *child : widget->children()) {
        if (auto *inner = qobject_cast<QWidget *>(child); inner && !inner->isWindow())
            watch(inner);
    }
}

bool PullDownFrame::eventFilter(QObject *watched, QEvent *event)
{
    // A widget added to the body later pulls too, once it is made (a list
    // of its own is known by then).
    if (event->type() == QEvent::ChildPolished) {
        auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child());
        if (child && !child->isWindow())
            watch(child);
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_pull_down_frame.cpp"
