/*
 * Paints the logo and product name, and the first paint triggers the move to the login route.
 */
#include "ui/pages/root/splash_placeholder_page.h"

#include "config/build_config.h"
#include "ui/router/navigator.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

SplashPlaceholderPage::SplashPlaceholderPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashPage"));
    setAccessibleName(buildConfig().appName);
}

void SplashPlaceholderPage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    QSvgRenderer logo(QStringLiteral(":/assets/images/login_logo.svg"));
    const QRectF logoRect(width() / 2.0 - 36, height() / 2.0 - 60, 72, 72);
    logo.render(&p, logoRect);
    QFont f = font();
    f.setPixelSize(20);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRectF(0, logoRect.bottom() + 12, width(), 30), Qt::AlignHCenter | Qt::AlignTop, buildConfig().appName);
    // Repaints come at any time, so the flag keeps the signal and the navigation to a single run.
    if (!m_painted) {
        m_painted = true;
        emit firstFramePainted();
        // Deferred to the event loop, so the route isn't replaced while this page is still inside
        // its paintEvent().
        QTimer::singleShot(0, this, &SplashPlaceholderPage::proceed);
    }
}

void SplashPlaceholderPage::proceed()
{
    if (auto *navigator = Navigator::of(this))
        static_cast<void>(navigator->pushNamedAndRemoveUntil(QStringLiteral("login")));
}
