#include "ui/widgets/my_toast.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "view_model/base/toast_sink.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
QPointer<QWidget> &toastHostRef()
{
    static QPointer<QWidget> host;
    return host;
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
    toastHostRef() = host;
}

void MyToast::show(const std::optional<QString> &text)
{
    QWidget *host = overlayHost(toastHostRef());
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

void MyToast::showErrorToast(std::exception_ptr error, const std::optional<QString> &errorMessage)
{
    if (const auto text = errorToastText(error, errorMessage))
        LoadingOverlay::showError(*text);
}

namespace {
class UiToastSink final : public ToastSink
{
public:
    void show(const QString &text) override { MyToast::show(text); }
    void showError(const QString &text) override { LoadingOverlay::showError(text); }
};

class UiBusySink final : public BusySink
{
public:
    void showSuccess(const QString &text) override { LoadingOverlay::showSuccess(text); }
};
} // namespace

void MyToast::installAsToastSink()
{
    static UiToastSink sink;
    setToastSink(&sink);
    static UiBusySink busy;
    setBusySink(&busy);
}
