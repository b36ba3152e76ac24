/*
 * Draws a three-quarter arc whose start follows a looping animation, one turn a second. The
 * animation starts on show and stops on hide, so a hidden spinner asks for no repaints.
 */
#include "ui/widgets/button_progress_indicator.h"

#include "ui/widgets/app_style.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>

ButtonProgressIndicator::ButtonProgressIndicator(int size, QColor color, qreal stroke, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_color(color)
    , m_stroke(stroke)
    , m_turn(new QVariantAnimation(this))
{
    setFixedSize(size, size);
    m_turn->setStartValue(0);
    m_turn->setEndValue(360);
    m_turn->setDuration(1000);
    m_turn->setLoopCount(-1);
    connect(m_turn, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    AppStyle::setAccessible(this, QStringLiteral("加载中"), QAccessible::Animation);
}

void ButtonProgressIndicator::showEvent(QShowEvent *)
{
    m_turn->start();
}

void ButtonProgressIndicator::hideEvent(QHideEvent *)
{
    m_turn->stop();
}

void ButtonProgressIndicator::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_color, m_stroke, Qt::SolidLine, Qt::RoundCap));
    // Half the stroke falls outside the arc's path. With stroke 2 the inset is 2, so a 24 px
    // spinner draws in a 20 px box.
    const qreal inset = m_stroke / 2 + 1;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // drawArc counts sixteenths of a degree, counter-clockwise when positive; the minus turns the
    // arc clockwise. At 90 degrees the start is -1440.
    const int start = -m_turn->currentValue().toInt() * 16;
    painter.drawArc(box, start, 270 * 16);
}

#include "moc_button_progress_indicator.cpp"
