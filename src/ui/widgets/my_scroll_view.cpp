/*
 * Builds the whole page in the constructor: an outer layout without margins stacks the scroll area
 * and the optional bottom widget, while the children go into a separate content widget that is
 * handed to the area.
 */
#include "ui/widgets/my_scroll_view.h"

#include <QScrollArea>
#include <QScroller>
#include <QVBoxLayout>

MyScrollView::MyScrollView(const QList<QWidget *> &children, QMargins padding, QWidget *bottom, QWidget *parent)
    : QWidget(parent)
    , m_area(new QScrollArea(this))
    , m_bottom(bottom)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_area->setWidgetResizable(true);
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(padding);
    column->setSpacing(0);
    for (QWidget *child : children)
        column->addWidget(child);
    // Takes the spare height when the children are shorter than the viewport, so they stay packed
    // at the top.
    column->addStretch(1);
    m_area->setWidget(content);
    m_area->viewport()->setAutoFillBackground(false);
    // Touch drags scroll with overshoot, as on the phones.
    QScroller::grabGesture(m_area->viewport(), QScroller::TouchGesture);
    layout->addWidget(m_area, 1);
    if (bottom)
        layout->addWidget(bottom);
}

#include "moc_my_scroll_view.cpp"
