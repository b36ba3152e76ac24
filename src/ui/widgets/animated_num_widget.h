#pragma once

#include <QWidget>

#include <functional>

class QVariantAnimation;

// A number that counts up from 0 to its value each time it is shown or
// given a value, rebuilding its view from the builder on every frame.
class AnimatedNumWidget : public QWidget
{
    Q_OBJECT
public:
    using Builder = std::function<QWidget *(double)>;

    AnimatedNumWidget(double value, Builder builder, int durationMs = 200, QWidget *parent = nullptr);

    // Starts counting again from 0.
    void setValue(double value);
    QVariantAnimation *animation() const { return m_animation; }
    QWidget *view() const { return m_view; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild(double current);
    void restart();

    double m_value;
    Builder m_builder;
    QVariantAnimation *m_animation;
    QWidget *m_view = nullptr;
};
