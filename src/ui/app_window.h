#pragma once

#include <QMainWindow>
#include <QSize>

class AppModels;
class Navigator;

// The application's one window: the app-wide models (created in their order
// before any page), the theme, and the root navigator filling the window,
// starting at the "splash" route.
class AppWindow final : public QMainWindow
{
    Q_OBJECT
public:
    // The smallest window at which every page works.
    static constexpr QSize kMinimumSize { 1024, 640 };
    // Twice the desktop design size.
    static constexpr QSize kPreferredSize { 1334, 750 };
    // The size the window opens at on a screen with this much room: the
    // preferred size where it fits, never below the minimum.
    static QSize firstSize(QSize available);

    explicit AppWindow(QWidget *parent = nullptr);
    ~AppWindow() override;

    Navigator *navigator() const { return m_navigator; }
    AppModels *models() const { return m_models; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void initScreenUtil();
    void applyTheme();

    AppModels *m_models = nullptr;
    Navigator *m_navigator = nullptr;
};
