/*
 * Builds a modal alert card with a title, a text or a widget supplied by the caller, and one or
 * two buttons. open() creates the alert over the window of the given context and shows it; show()
 * does the same and returns a task that ends when the alert closes. Both buttons go through one
 * helper that finishes the alert with a value and passes along the matching callback.
 * layoutContent centres the card and derives its height from its width.
 */
#include "ui/dialog/center_alert.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// Settled at compile time by the target platform, not by the window's size; it decides whether
// layoutContent caps the card's width.
bool isDesktop()
{
#if defined(Q_OS_WIN) || defined(Q_OS_LINUX) || defined(Q_OS_MACOS)
    return true;
#else
    return false;
#endif
}

RippleWidget *alertButton(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(label, color, 13);
    label->setContentsMargins(15, 15, 15, 15);
    auto *button = new RippleWidget(label);
    button->setText(text);
    button->setBackgroundColor(Qt::white);
    return button;
}
} // namespace

CenterAlert::CenterAlert(QWidget *host, const QString &confirm, const QString &title, Options options)
    : ModalOverlay(host)
    , m_card(new RoundedCard(Qt::white, 8, this))
    , m_outerSpacing(options.outerSpacing)
{
    setDismissible(options.dismissible);
    setTitle(title);
    auto *column = new QVBoxLayout(m_card);
    // No margin at the sides or the bottom, so the buttons reach the card's edges and have to
    // round their own outer corners.
    column->setContentsMargins(0, 15, 0, 0);
    column->setSpacing(0);

    auto *titleLabel = new QLabel(title);
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setWordWrap(true);
    AppStyle::setTextLook(titleLabel, Qt::black, 15);
    column->addWidget(titleLabel);

    // The layout reparents a supplied widget to the card, so it is destroyed with the alert. It
    // replaces the text entirely: `options.content` is then neither shown nor set as the
    // description.
    if (options.contentWidget) {
        column->addWidget(options.contentWidget);
    } else {
        // Why it came: a reader speaks a dialog's description with its
        // title (a sentence without spaces is no label it reads out).
        setAccessibleDescription(options.content);
        auto *content = new QLabel(options.content);
        content->setObjectName(QStringLiteral("alertContent"));
        content->setAlignment(Qt::AlignCenter);
        content->setWordWrap(true);
        AppStyle::setTextLook(content, AppStyle::secondaryText, 12);
        content->setContentsMargins(22, 10, 22, 12);
        column->addWidget(content);
    }
    column->addWidget(new HDivider(AppStyle::rule, 1));

    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    // Becomes null when the alert is destroyed, so a handler run after that does nothing.
    QPointer<CenterAlert> self(this);
    // Each button closes the alert first, then runs its callback; only the
    // first button (or the barrier) of an alert acts.
    // The alert ends with true for its confirming button.
    auto closeThen = [self](const QVariant &value, std::function<void()> callback) {
        return [self, value, callback = std::move(callback)] {
            if (self)
                self->finishThen(value, callback);
        };
    };
    // Null, not empty, means no cancel button: a QString that is empty but not null still gets
    // one.
    if (!options.cancel.isNull()) {
        m_cancel = alertButton(options.cancel, AppStyle::secondaryText);
        m_cancel->setCornerRadii(0, 0, 0, 8);
        // The empty value sets cancelling apart from the confirming button's true.
        m_cancel->setOnTap(closeThen({}, options.cancelCallback));
        row->addWidget(m_cancel, 1);
    }
    m_confirm = alertButton(confirm, AppStyle::primary);
    // The radius matches the card's 8. A lone button gets 0, 0, 8, 8; beside a cancel button it
    // gets 0, 0, 8, 0 and the other has 0, 0, 0, 8, so the pair rounds the same two corners.
    m_confirm->setCornerRadii(0, 0, 8, options.cancel.isNull() ? 8 : 0);
    m_confirm->setOnTap(closeThen(true, options.confirmCallback));
    row->addWidget(m_confirm, 1);
    column->addLayout(row);
}

// `context` must not be null, as its window becomes the host.
CenterAlert *CenterAlert::open(QWidget *context, const QString &confirm, const QString &title, Options options)
{
    auto *alert = new CenterAlert(context->window(), confirm, title, std::move(options));
    // The static open() of this class hides the inherited one, so the base has to be named.
    alert->ModalOverlay::open();
    return alert;
}

// The task carries no result: it tells that the alert has closed, not which button closed it. A
// caller that needs the answer gets it from the callbacks in `options`.
QCoro::Task<void> CenterAlert::show(QWidget *context, const QString &confirm, const QString &title, Options options)
{
    return ModalOverlay::waitClosed(open(context, confirm, title, std::move(options)));
}

void CenterAlert::layoutContent()
{
    // Leaves the spacing free on both sides: a width of 375 with a spacing of 30 gives 315. A
    // window narrower than both spacings gives 0 instead of a negative width.
    int w = qMax(0, qRound(width() - 2 * m_outerSpacing));
    if (isDesktop())
        w = qMin(w, maxDesktopWidth);
    // Wrapped labels grow taller as they get narrower, so the height is asked for only once the
    // width is final, the desktop cap included. A layout whose height does not depend on its width
    // uses its size hint.
    const int h
        = m_card->layout()->hasHeightForWidth() ? m_card->layout()->heightForWidth(w) : m_card->sizeHint().height();
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

#include "moc_center_alert.cpp"
