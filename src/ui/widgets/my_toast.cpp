/*
 * Shows short texts as labels laid directly over a host widget, each with its own fade animation
 * that removes it at the end. A new toast is created, sized, stacked with those already showing
 * and then faded in; when one ends, the rest are stacked again. The labels are not kept in a list:
 * the object name "toast" marks the live ones, and stacking and clearing find them by it. Error
 * and success texts take another way, through the loading overlay, and two small sinks pass the
 * core models' messages to either place.
 */
#include "ui/widgets/my_toast.h"

#include "ui/access/reader_message.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/right_window.h"
#include "view_model/base/toast_sink.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
QPointer<QWidget> &toastHostRef()
{
    // A guarded pointer: it turns null when the host is destroyed, so a later toast does not use a
    // dead window.
    static QPointer<QWidget> host;
    return host;
}

constexpr int bottomGap = 30;
constexpr int stackGap = 8;

// The part of the window toasts stand in: the panel on top, else the window.
QRect toastArea(QWidget *host)
{
    const RightWindow *panel = RightWindow::topmost(host->window());
    if (!panel)
        return host->rect();
    const QRect area = panel->panelArea();
    // The panel's area is moved into the host's coordinates, since toasts are the host's children,
    // and cut to what lies inside the host.
    return QRect(panel->mapTo(host, area.topLeft()), area.size()).intersected(host->rect());
}

// The bars of buttons shown in the area, in the host's coordinates: a toast
// rests above them, so their buttons stay in sight while it shows.
QList<QRect> buttonBars(QWidget *host, const QRect &area)
{
    const RightWindow *panel = RightWindow::topmost(host->window());
    const QWidget *scope = panel ? static_cast<const QWidget *>(panel) : host;
    QList<QRect> bars;
    for (QWidget *w : scope->findChildren<QWidget *>()) {
        if (!qobject_cast<AppBottomButton *>(w) && !qobject_cast<AppBottomButtons *>(w))
            continue;
        const QRect at(w->mapTo(host, QPoint(0, 0)), w->size());
        if (w->isVisible() && at.intersects(area))
            bars << at;
    }
    return bars;
}

// Places the window's toasts from the bottom of their area up, newest lowest.
void stackToasts(QWidget *host)
{
    const QRect area = toastArea(host);
    const QList<QRect> bars = buttonBars(host, area);
    // This is the first row below the toast, as QRect::bottom() is the last row inside. An area of
    // 600 rows from 0 gives 599 + 1 - 30 = 570; a toast 40 high then has its top at 530, and the
    // next one must end above 522.
    int bottom = area.bottom() + 1 - bottomGap;
    const auto toasts = host->findChildren<QLabel *>(QStringLiteral("toast"), Qt::FindDirectChildrenOnly);
    // New toasts come last among the children, so going backwards places the newest first, at the
    // bottom.
    for (auto it = toasts.crbegin(); it != toasts.crend(); ++it) {
        QLabel *toast = *it;
        QRect at(area.left() + (area.width() - toast->width()) / 2, bottom - toast->height(), toast->width(),
            toast->height());
        // Each move goes up, so this ends.
        for (bool moved = true; moved && at.top() > area.top();) {
            moved = false;
            for (const QRect &bar : bars) {
                if (at.intersects(bar)) {
                    // The extra 1 is there because the bottom row is inclusive: for a bar at 520
                    // the toast ends at row 511, leaving rows 512 to 519 free.
                    at.moveBottom(bar.top() - stackGap - 1);
                    moved = true;
                }
            }
        }
        toast->move(at.topLeft());
        bottom = at.top() - stackGap;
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
    // Clicks go through to whatever the toast covers.
    toast->setAttribute(Qt::WA_TransparentForMouseEvents);
    toast->setAlignment(Qt::AlignCenter);
    toast->setStyleSheet(QStringLiteral("QLabel#toast { color: white; font-size: 15px; background: %1;"
                                        " border-radius: 10px; padding: 8px 16px; }")
                             .arg(QColor::fromRgba(0xDE000000).name(QColor::HexArgb)));
    // Sized before stacking, which reads the label's width and height. The width passed is 340 for
    // an area of 400, and 120 for one of 150, where 90 would be left.
    fitMessageLabel(toast, qMax(120, toastArea(host).width() - 60));
    ReaderMessage::make(toast, *text);
    auto *opacity = new QGraphicsOpacityEffect(toast);
    opacity->setOpacity(0);
    toast->setGraphicsEffect(opacity);

    auto *life = new QSequentialAnimationGroup(toast);
    auto *fadeIn = new QPropertyAnimation(opacity, "opacity");
    fadeIn->setDuration(fadeMs);
    fadeIn->setEndValue(1.0);
    life->addAnimation(fadeIn);
    // The fades count within the total: 250 + 1800 + 250 = 2300 ms.
    life->addPause(durationMs - 2 * fadeMs);
    auto *fadeOut = new QPropertyAnimation(opacity, "opacity");
    fadeOut->setDuration(fadeMs);
    fadeOut->setEndValue(0.0);
    life->addAnimation(fadeOut);
    QObject::connect(life, &QAbstractAnimation::finished, toast, [toast, host = QPointer<QWidget>(host)] {
        toast->hide();
        toast->deleteLater();
        // deleteLater() leaves the label among the host's children for now. Without its name it is
        // not found by the stacking below and takes up no place.
        toast->setObjectName(QString());
        if (host)
            stackToasts(host);
    });
    toast->show();
    toast->raise();
    stackToasts(host);
    life->start();
}

void MyToast::clear()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        for (QLabel *toast : top->findChildren<QLabel *>(QStringLiteral("toast"), Qt::FindDirectChildrenOnly)) {
            toast->hide();
            // Unnamed for the same reason as at a normal end: a toast shown before the deletion
            // happens is not stacked above these.
            toast->setObjectName(QString());
            toast->deleteLater();
        }
    }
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
    // Static, because the sinks are installed by address and must outlive this call.
    static UiToastSink sink;
    setToastSink(&sink);
    static UiBusySink busy;
    setBusySink(&busy);
}
