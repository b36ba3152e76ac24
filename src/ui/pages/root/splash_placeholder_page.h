#pragma once

#include <QWidget>

// The start page until the sign-in journey exists: shows the logo and the
// product name, then goes on to "login".
class SplashPlaceholderPage final : public QWidget
{
    Q_OBJECT
public:
    explicit SplashPlaceholderPage(QWidget *parent = nullptr);

signals:
    // Emitted once, after the page's first frame was painted.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void proceed();

    bool m_painted = false;
};
