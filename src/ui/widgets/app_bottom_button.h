#pragma once

#include <QWidget>

#include <functional>

class MyButton;

// A bottom bar with one full-width button; it taps only when enabled.
class AppBottomButton final : public QWidget
{
    Q_OBJECT
public:
    AppBottomButton(const QString &text, bool enabled, std::function<void()> onTap = {}, bool borderless = false,
        QWidget *parent = nullptr);

    MyButton *button() const { return m_button; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MyButton *m_button;
    bool m_borderless;
};
