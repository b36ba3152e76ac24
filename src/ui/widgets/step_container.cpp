/*
 * Lays out one optional child and paints the timeline mark in the layout's left margin.
 */
#include "ui/widgets/step_container.h"

#include "ui/widgets/app_style.h"

#include <QPainter>
#include <QVBoxLayout>

StepContainer::StepContainer(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(30, 0, 0, 0);
    if (child)
        layout->addWidget(child);
}

void StepContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppStyle::primary);
    // The dot spans 0 to 20 and the bar 8 to 12, both centred on x = 10; starting at the dot's
    // centre, the bar leaves no gap.
    painter.drawEllipse(QPointF(10, 10), 10, 10);
    // The bar reaches the bottom edge, where the next entry's dot takes over.
    painter.drawRect(QRectF(8, 10, 4, height() - 10));
}

#include "moc_step_container.cpp"
