#pragma once

#include <QWidget>

#include <functional>

class MyButton;

// A white bottom bar with two equal buttons: an outlined left and a filled right one.
class AppBottomButtons final : public QWidget
{
    Q_OBJECT
public:
    AppBottomButtons(const QString &leftText, const QString &rightText, std::function<void()> onLeft,
        std::function<void()> onRight, QWidget *parent = nullptr);

    MyButton *leftButton() const { return m_left; }
    MyButton *rightButton() const { return m_right; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MyButton *m_left;
    MyButton *m_right;
};
