/*
 * Counts from 0 up to a value, asking the builder for a fresh view at each animation step and
 * swapping it into the layout. Setting a value or showing the widget starts the count over.
 */
#include "ui/widgets/animated_num_widget.h"

#include <QVBoxLayout>
#include <QVariantAnimation>

AnimatedNumWidget::AnimatedNumWidget(double value, Builder builder, int durationMs, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_builder(std::move(builder))
    , m_animation(new QVariantAnimation(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_animation->setDuration(durationMs);
    m_animation->setEasingCurve(QEasingCurve::Linear);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { rebuild(v.toDouble()); });
    rebuild(0);
}

void AnimatedNumWidget::setValue(double value)
{
    m_value = value;
    restart();
}

void AnimatedNumWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    restart();
}

void AnimatedNumWidget::restart()
{
    m_animation->stop();
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(m_value);
    // Zero is put up at once, even while hidden. The animation itself waits until the widget is
    // visible; showEvent() then restarts it with the stored value.
    rebuild(0);
    if (isVisible())
        m_animation->start();
}

void AnimatedNumWidget::rebuild(double current)
{
    QWidget *next = m_builder ? m_builder(current) : nullptr;
    // Deletion is left to the event loop, so a view replaced during one of its own handlers stays
    // valid until that returns.
    if (m_view)
        m_view->deleteLater();
    m_view = next;
    if (next)
        layout()->addWidget(next);
}

#include "moc_animated_num_widget.cpp"
