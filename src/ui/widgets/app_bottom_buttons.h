#pragma once

#include <QWidget>

#include <functional>

class MyButton;

// A white bottom bar with two equal buttons: an outlined left and a filled right one.
// It closes the form it sits in: Enter in a line input of the form presses
// the right one. A layer never opens with the keys on it (markClosingAnswers).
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
    bool event(QEvent *event) override;

private:
    QWidget *m_form = nullptr;
    MyButton *m_left;
    MyButton *m_right;
};
