#pragma once

#include "view_model/user_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

// The first page of every start: the user agreement must have been accepted
// once; a stored user is then signed in again automatically on desktops.
// The page replaces itself by "/" or "login".
class SplashPage final : public QWidget
{
    Q_OBJECT
public:
    using ExitHandler = std::function<void(int code)>;

    explicit SplashPage(QWidget *parent = nullptr);

    // How the process ends when the agreement is refused; null restores the
    // default, which ends the event loop with the code.
    static void setExitHandler(ExitHandler handler);

    // Runs after the first frame; exposed for tests that drive the steps.
    [[nodiscard]] QCoro::Task<void> checkAgree();

signals:
    // Emitted once, after the page's first frame was painted.
    void firstFramePainted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    [[nodiscard]] QCoro::Task<void> checkLogin();
    [[nodiscard]] QCoro::Task<void> autoLogin();
    void nextPage(bool loggedIn);

    QPointer<UserModel> m_userModel;
    bool m_started = false;
};
