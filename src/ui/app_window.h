#pragma once

#include <QMainWindow>

class Navigator;

// The application's one window: the root navigator fills it, starting at the
// "splash" route.
class AppWindow final : public QMainWindow
{
    Q_OBJECT
public:
    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    Navigator *navigator() const { return m_navigator; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initScreenUtil();

    Navigator *m_navigator;
};
