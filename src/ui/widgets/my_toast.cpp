#include "ui/widgets/my_toast.h"

#include "net/api/http_error.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
QPointer<QWidget> &hostRef()
{
    static QPointer<QWidget> host;
    return host;
}

QWidget *resolveHost()
{
    if (hostRef())
        return hostRef();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

constexpr int bottomGap = 30;
constexpr int stackGap = 8;

// Places the window's toasts from the bottom up, newest lowest.
void stackToasts(QWidget *host)
{
    int bottom = host->height() - bottomGap;
    const auto toasts = host->findChildren<QLabel *>(QStringLiteral("toast"), Qt::FindDirectChildrenOnly);
    for (auto it = toasts.crbegin(); it != toasts.crend(); ++it) {
        QLabel *toast = *it;
        toast->adjustSize();
        toast->move((host->width() - toast->width()) / 2, bottom - toast->height());
        bottom -= toast->height() + stackGap;
    }
}
} // namespace

void MyToast::setHost(QWidget *host)
{
    hostRef() = host;
}

void MyToast::show(const std::optional<QString> &text)
{
    QWidget *host = resolveHost();
    if (!text || !host)
        return;
    auto *toast = new QLabel(*text, host);
    toast->setObjectName(QStringLiteral("toast"));
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setAlignment(Qt::AlignCenter);
    toast->setWordWrap(true);
    toast->setMaximumWidth(qMax(120, host->width() - 60));
    toast->setStyleSheet(QStringLiteral("QLabel#toast { color: white; font-size: 15px; background: %1;"
                                        " border-radius: 10px; padding: 8px 16px; }")
                             .arg(QColor::fromRgba(0xDE000000).name(QColor::HexArgb)));
    toast->setAccessibleName(*text);
    auto *opacity = new QGraphicsOpacityEffect(toast);
    opacity->setOpacity(0);
    toast->setGraphicsEffect(opacity);

    auto *life = new QSequentialAnimationGroup(toast);
    auto *fadeIn = new QPropertyAnimation(opacity, "opacity");
    fadeIn->setDuration(fadeMs);
    fadeIn->setEndValue(1.0);
    life->addAnimation(fadeIn);
    life->addPause(durationMs - 2 * fadeMs);
    auto *fadeOut = new QPropertyAnimation(opacity, "opacity");
    fadeOut->setDuration(fadeMs);
    fadeOut->setEndValue(0.0);
    life->addAnimation(fadeOut);
    QObject::connect(life, &QAbstractAnimation::finished, toast, [toast, host = QPointer<QWidget>(host)] {
        toast->hide();
        toast->deleteLater();
        toast->setObjectName(QString());
        if (host)
            stackToasts(host);
    });
    toast->show();
    toast->raise();
    stackToasts(host);
    life->start();
}

QString MyToast::errorToastText(std::exception_ptr error, const std::optional<QString> &errorMessage)
{
    const QString fallback = errorMessage.value_or(QString());
    if (!error)
        return fallback;
    try {
        std::rethrow_exception(error);
    } catch (const HttpError &httpError) {
        switch (httpError.kind()) {
        case HttpError::Kind::connectTimeout:
        case HttpError::Kind::sendTimeout:
        case HttpError::Kind::receiveTimeout:
        case HttpError::Kind::cancel:
            return QStringLiteral("网络连接超时");
        case HttpError::Kind::badResponse:
            return httpError.message();
        case HttpError::Kind::other:
            break;
        }
        if (!httpError.wrapped())
            return QStringLiteral("出现未知错误");
        try {
            std::rethrow_exception(httpError.wrapped());
        } catch (const NotSuccessException &refused) {
            return refused.message().value_or(QString());
        } catch (const SocketError &) {
            return QStringLiteral("网络连接超时");
        } catch (...) {
            return QStringLiteral("出现未知错误");
        }
    } catch (...) {
        return fallback;
    }
}

void MyToast::showErrorToast(std::exception_ptr error, const std::optional<QString> &errorMessage)
{
    const QString text = errorToastText(error, errorMessage);
    if (!text.isEmpty())
        LoadingOverlay::showError(text);
}
