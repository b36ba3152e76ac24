#include "ui/widgets/loading_overlay.h"

#include "ui/access/reader_message.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/button_progress_indicator.h"
#include "ui/widgets/input_lock.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/right_window.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {
LoadingOverlay::Style &styleRef()
{
    static LoadingOverlay::Style style;
    return style;
}
QPointer<QWidget> &hostRef()
{
    static QPointer<QWidget> host;
    return host;
}
QPointer<LoadingOverlay> &spinnerRef()
{
    static QPointer<LoadingOverlay> spinner;
    return spinner;
}
QPointer<LoadingOverlay> &messageRef()
{
    static QPointer<LoadingOverlay> message;
    return message;
}
// The last message whose time ended: hidden, its node still answers its
// text for a reader that comes to it late, until the next message.
QPointer<LoadingOverlay> &endedRef()
{
    static QPointer<LoadingOverlay> ended;
    return ended;
}
void dropEnded()
{
    if (LoadingOverlay *ended = std::exchange(endedRef(), nullptr))
        ended->deleteLater();
}
QPointer<LoadingOverlay> &latestRef()
{
    static QPointer<LoadingOverlay> latest;
    return latest;
}

constexpr int kMessageTextWidth = 300;

void closeOverlay(QPointer<LoadingOverlay> &ref)
{
    if (LoadingOverlay *overlay = ref) {
        ref = nullptr;
        overlay->hide();
        overlay->deleteLater();
    }
}

// The spinner of a submission covers only where it was started: the
// dialog, the panel's page or the page holding the focus; the rest of the
// window stays usable. Without such a place, the whole window. Started
// from a layer's answer, where the layer's opener is.
QWidget *spinnerHost(QWidget *window)
{
    QWidget *focus = KeyboardFocus::openerNow();
    if (!focus || !window->isAncestorOf(focus))
        return window;
    if (ModalOverlay *overlay = ModalOverlay::enclosing(focus); overlay && !qobject_cast<RightWindow *>(overlay))
        return overlay;
    QWidget *area = InputLock::area(focus);
    return area && window->isAncestorOf(area) ? area : window;
}

// A message speaks of the layer on top as it shows, so it lives in that
// layer and goes when it closes; without a layer, the window holds it.
QWidget *messageHost(QWidget *window)
{
    ModalOverlay *layer = ModalOverlay::topmost(window);
    return layer ? layer : window;
}

// The mark above a message: an "i", a tick or a cross in a ring.
class MessageMark : public QWidget
{
public:
    explicit MessageMark(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(36, 36);
    }
    LoadingOverlay::Kind kind = LoadingOverlay::Kind::info;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(LoadingOverlay::style().indicatorColor, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        p.drawEllipse(r);
        const QPointF c = r.center();
        switch (kind) {
        case LoadingOverlay::Kind::success: {
            QPainterPath tick;
            tick.moveTo(c + QPointF(-8, 0));
            tick.lineTo(c + QPointF(-2, 6));
            tick.lineTo(c + QPointF(9, -6));
            p.drawPath(tick);
            break;
        }
        case LoadingOverlay::Kind::error:
            p.drawLine(c + QPointF(-6, -6), c + QPointF(6, 6));
            p.drawLine(c + QPointF(6, -6), c + QPointF(-6, 6));
            break;
        default:
            p.drawLine(c + QPointF(0, -2), c + QPointF(0, 8));
            p.drawPoint(c + QPointF(0, -8));
            break;
        }
    }
};

// The dark rounded box.
class OverlayBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        const qreal radius = LoadingOverlay::style().radius;
        path.addRoundedRect(QRectF(rect()), radius, radius);
        p.fillPath(path, LoadingOverlay::style().background);
    }
};
} // namespace

void LoadingOverlay::configure(const Style &style)
{
    styleRef() = style;
}

const LoadingOverlay::Style &LoadingOverlay::style()
{
    return styleRef();
}

void LoadingOverlay::setHost(QWidget *host)
{
    hostRef() = host;
}

void fitMessageLabel(QLabel *label, int maxWidth)
{
    label->ensurePolished();
    const QMargins margins = label->contentsMargins();
    const int room = qMax(1, maxWidth - margins.left() - margins.right());
    const int natural
        = label->fontMetrics().boundingRect(QRect(0, 0, 100000, 100000), Qt::AlignLeft, label->text()).width();
    const bool wraps = natural > room;
    label->setWordWrap(wraps);
    label->setMinimumSize(0, 0);
    label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (wraps)
        label->setFixedSize(maxWidth, label->heightForWidth(maxWidth));
    else
        label->setFixedSize(label->sizeHint());
}

LoadingOverlay::LoadingOverlay(QWidget *host, Kind kind)
    : QWidget(host)
    , m_box(new OverlayBox(this))
    , m_spinner(new ButtonProgressIndicator(style().spinnerSize, style().indicatorColor, 4, m_box))
    , m_mark(new MessageMark(m_box))
    , m_label(new QLabel(m_box))
    , m_timer(new QTimer(this))
{
    setAttribute(Qt::WA_NoMousePropagation);
    m_box->setObjectName(QStringLiteral("loadingBox"));
    m_label->setObjectName(QStringLiteral("loadingText"));
    auto *layout = new QVBoxLayout(m_box);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(m_spinner, 0, Qt::AlignHCenter);
    layout->addWidget(m_mark, 0, Qt::AlignHCenter);
    layout->addWidget(m_label, 0, Qt::AlignHCenter);
    m_label->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(m_label, style().textColor, 14);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (messageRef() == this)
            messageRef() = nullptr;
        hide();
        dropEnded();
        endedRef() = this;
    });
    host->installEventFilter(this);
    setGeometry(host->rect());
    // A message is told to a reader; the spinner only shows that the area is busy.
    m_kind = kind;
    if (kind == Kind::spinner)
        AppStyle::setAccessible(this, QStringLiteral("加载中"), QAccessible::Pane);
    else
        ReaderMessage::make(this, QString(), m_box);
}

LoadingOverlay *LoadingOverlay::present(Kind kind, const QString &text, int displayTimeMs)
{
    QWidget *window = overlayHost(hostRef());
    if (!window)
        return nullptr;
    const bool spinner = kind == Kind::spinner;
    QWidget *host = spinner ? spinnerHost(window) : messageHost(window);
    QPointer<LoadingOverlay> &ref = spinner ? spinnerRef() : messageRef();
    // A spinner moving to another area keeps the tasks that hold it.
    QList<Hold> holds;
    if (ref && ref->parentWidget() != host) {
        holds = ref->m_holds;
        closeOverlay(ref);
    }
    // The message takes the place of the busy display it follows.
    QList<Hold> followed;
    if (!spinner) {
        if (LoadingOverlay *busy = spinnerRef())
            followed = busy->m_holds;
        closeOverlay(spinnerRef());
    }
    LoadingOverlay *overlay = ref;
    if (!overlay && !spinner)
        dropEnded();
    if (!overlay) {
        overlay = new LoadingOverlay(host, kind);
        overlay->m_holds = holds;
        ref = overlay;
        // A message said as its layer closes (a success that closes its
        // panel) is still to be read: it goes on over what is on top then.
        if (auto *layer = qobject_cast<ModalOverlay *>(host); layer && !spinner)
            connect(layer, &ModalOverlay::finished, overlay, &LoadingOverlay::moveOffClosedLayer);
    }
    overlay->m_followed = followed;
    overlay->setContent(kind, text, displayTimeMs);
    if (spinner)
        overlay->QWidget::show();
    else
        ReaderMessage::show(overlay, overlay->accessibleName());
    overlay->raise();
    latestRef() = overlay;
    // A message on show stays readable over a spinner that came after it.
    if (LoadingOverlay *message = messageRef(); spinner && message)
        message->raise();
    return overlay;
}

void LoadingOverlay::setContent(Kind kind, const QString &text, int displayTimeMs)
{
    m_kind = kind;
    // Only the spinner blocks; a message lets every click through to the page.
    setAttribute(Qt::WA_TransparentForMouseEvents, kind != Kind::spinner);
    m_spinner->setVisible(kind == Kind::spinner);
    static_cast<MessageMark *>(m_mark)->kind = kind;
    m_mark->setVisible(kind != Kind::spinner);
    m_label->setText(text);
    m_label->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        fitMessageLabel(m_label, kMessageTextWidth);
    setAccessibleName(text.isEmpty() ? QStringLiteral("加载中") : text);
    placeBox();
    m_timer->stop();
    if (kind != Kind::spinner)
        m_timer->start(displayTimeMs > 0 ? displayTimeMs : style().displayTimeMs);
    update();
}

QRect LoadingOverlay::boxArea() const
{
    // The overlay covers its host, so the host's coordinates are its own.
    const auto *layer = qobject_cast<const ModalOverlay *>(parentWidget());
    if (m_kind == Kind::spinner || !layer)
        return rect();
    // Where a panel stands once in, also while it still slides in.
    const QRect area = layer->contentArea() & rect();
    return area.isEmpty() ? rect() : area;
}

void LoadingOverlay::placeBox()
{
    m_box->adjustSize();
    QSize s = m_box->sizeHint();
    s = s.expandedTo(QSize(100, 100));
    const QRect area = boxArea();
    m_box->setGeometry(
        QRect(QPoint(area.left() + (area.width() - s.width()) / 2, area.top() + (area.height() - s.height()) / 2), s));
}

LoadingOverlay::Hold LoadingOverlay::show(const QString &status)
{
    static Hold last = 0;
    const Hold hold = ++last;
    if (LoadingOverlay *spinner = present(Kind::spinner, status))
        spinner->m_holds.append(hold);
    return hold;
}

void LoadingOverlay::showInfo(const QString &text)
{
    present(Kind::info, text);
}

void LoadingOverlay::showSuccess(const QString &text, int displayTimeMs)
{
    present(Kind::success, text, displayTimeMs);
}

void LoadingOverlay::showError(const QString &text)
{
    present(Kind::error, text);
}

void LoadingOverlay::dismiss(Hold hold)
{
    // A spinner that a tap or a message ended took its holds with it.
    if (LoadingOverlay *spinner = spinnerRef();
        spinner && spinner->m_holds.removeOne(hold) && spinner->m_holds.isEmpty())
        closeOverlay(spinnerRef());
}

void LoadingOverlay::dismissWithMessage(Hold hold)
{
    dismiss(hold);
    if (LoadingOverlay *message = messageRef(); message && message->m_followed.contains(hold))
        closeOverlay(messageRef());
}

void LoadingOverlay::dismiss()
{
    closeOverlay(spinnerRef());
}

void LoadingOverlay::clear()
{
    closeOverlay(spinnerRef());
    closeOverlay(messageRef());
    dropEnded();
}

LoadingOverlay *LoadingOverlay::current()
{
    if (LoadingOverlay *latest = latestRef(); latest && latest->isVisible())
        return latest;
    for (LoadingOverlay *overlay : { spinnerRef().data(), messageRef().data() }) {
        if (overlay && overlay->isVisible())
            return overlay;
    }
    return nullptr;
}

int LoadingOverlay::displayTimeMs() const
{
    return m_timer->isActive() ? m_timer->interval() : 0;
}

QString LoadingOverlay::text() const
{
    return m_label->text();
}

void LoadingOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), style().mask);
}

void LoadingOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void LoadingOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (style().dismissOnTap && spinnerRef() == this)
        dismiss();
}

void LoadingOverlay::moveOffClosedLayer()
{
    // One closed or whose time ended stays hidden.
    if (messageRef() != this)
        return;
    QWidget *window = parentWidget() ? parentWidget()->window() : nullptr;
    QWidget *host = window ? messageHost(window) : nullptr;
    if (!host || host == parentWidget())
        return;
    parentWidget()->removeEventFilter(this);
    setParent(host);
    host->installEventFilter(this);
    if (auto *layer = qobject_cast<ModalOverlay *>(host))
        connect(layer, &ModalOverlay::finished, this, &LoadingOverlay::moveOffClosedLayer);
    setGeometry(host->rect());
    placeBox();
    QWidget::show();
    raise();
}

bool LoadingOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeBox();
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_loading_overlay.cpp"
