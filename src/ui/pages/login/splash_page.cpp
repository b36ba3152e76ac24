/*
 * Paints the start screen and decides which page follows it. The first paint queues checkAgree(),
 * which goes straight to the stored-user check if the agreement was accepted before, and otherwise
 * shows the dialog. The flow then ends in nextPage(), except that a refusal exits and a start
 * where automatic sign-in does not apply leaves the splash up. Steps that wait test a live
 * reference to the page before they touch it again.
 */
#include "ui/pages/login/splash_page.h"

#include "manager/native_channels.h"
#include "manager/sp_helper.h"
#include "ui/dialog/user_agree_dialog.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "util/device_utils.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace {

// Kept in a function-local static, so the handler is shared by the whole process, outlives a
// single page and is constructed on first use.
SplashPage::ExitHandler &exitHandler()
{
    static SplashPage::ExitHandler handler;
    return handler;
}

void exitProcess(int code)
{
    if (exitHandler())
        exitHandler()(code);
    else
        QCoreApplication::exit(code);
}

} // namespace

SplashPage::SplashPage(QWidget *parent)
    : QWidget(parent)
    , m_userModel(UserModel::instance())
{
    setObjectName(QStringLiteral("SplashPage"));
    setAccessibleName(QStringLiteral("启动页"));
    startDetached(ScreenSecureChannel::open());
}

void SplashPage::setExitHandler(ExitHandler handler)
{
    exitHandler() = std::move(handler);
}

void SplashPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer top(QStringLiteral(":/assets/images/img_splash_top.svg"));
    const QSizeF topSize = top.defaultSize();
    top.render(&p, QRectF((width() - topSize.width()) / 2, 164, topSize.width(), topSize.height()));
    QSvgRenderer bottom(QStringLiteral(":/assets/images/img_splash_bottom.svg"));
    const QSizeF bottomSize = bottom.defaultSize();
    bottom.render(&p,
        QRectF((width() - bottomSize.width()) / 2, height() - 28 - bottomSize.height(), bottomSize.width(),
            bottomSize.height()));
    // Painting can happen many times, so the flag starts the flow once. The zero timer moves
    // checkAgree() out of the paint event, so the dialog is not opened in the middle of painting.
    if (!m_started) {
        m_started = true;
        emit firstFramePainted();
        QTimer::singleShot(0, this, [this] { startDetached(checkAgree()); });
    }
}

QCoro::Task<void> SplashPage::checkAgree()
{
    if (SpHelper::getUserAgree()) {
        co_await checkLogin();
        co_return;
    }
    LivePage<SplashPage> self(this);
    const std::optional<bool> answer = co_await UserAgreeDialog::show(this);
    if (!self)
        co_return;
    // A dialog that ends without an answer holds no value and counts as a refusal.
    if (!answer.value_or(false)) {
        exitProcess(0);
        co_return;
    }
    co_await SpHelper::setUserAgree();
    if (!self)
        co_return;
    // Someone who has just agreed always signs in, even with a stored user.
    nextPage(false);
}

QCoro::Task<void> SplashPage::checkLogin()
{
    if (m_userModel && m_userModel->isLogin()) {
        co_await autoLogin();
        co_return;
    }
    nextPage(false);
}

QCoro::Task<void> SplashPage::autoLogin()
{
    // The build for other systems keeps the splash; only desktops sign in here.
    if (!Device::isDesktop() || !m_userModel)
        co_return;
    LivePage<SplashPage> self(this);
    const bool ok = co_await m_userModel->autoLogin();
    if (!self)
        co_return;
    // A failed automatic sign-in leads to the login page.
    nextPage(ok);
}

void SplashPage::nextPage(bool loggedIn)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    if (loggedIn) {
        CompanySelectModel::startPreLoad();
        startDetached(navigator->pushReplacementNamed(QStringLiteral("/")));
    } else {
        startDetached(navigator->pushReplacementNamed(QStringLiteral("login")));
    }
}

#include "moc_splash_page.cpp"
