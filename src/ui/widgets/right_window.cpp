/*
 * Shows a page in a white panel at the right edge of its host, under a header with a title and a
 * close button, and animates it into place. The close button and the back action both go through
 * leave, which can put the discard question, while closeWith ends the panel directly with a value.
 * Static lookups find the panel from a widget inside it or from its window. SlideEffect moves and
 * fades only the painted picture, so layout and geometry are final from the start.
 */
#include "ui/widgets/right_window.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/svg_icon.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

// A widthFlex of zero or less falls back to 2.6, which keeps the division in panelRect valid. The
// button, label and page get m_panel as parent through its layout. A null page leaves a stretch,
// so the header stays at the top.
RightWindow::RightWindow(
    QWidget *page, QWidget *host, const QString &title, qreal widthFlex, DiscardQuestion askDiscard)
    : ModalOverlay(host)
    , m_panel(new QWidget(this))
    , m_page(page)
    , m_close(new QToolButton)
    , m_widthFlex(widthFlex > 0 ? widthFlex : 2.6)
{
    setDiscardQuestion(std::move(askDiscard));
    setTitle(title);
    // What the page says of itself as it opens (nothing to read, say) is
    // the panel's description: Orca speaks it with the dialog.
    if (page)
        setAccessibleDescription(page->accessibleDescription());
    m_panel->setObjectName(QStringLiteral("rightWindowPanel"));
    // Without the fill a plain child widget paints no background, and the white palette colour
    // would not show.
    m_panel->setAutoFillBackground(true);
    QPalette palette = m_panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_panel->setPalette(palette);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(16, 10, 10, 10);
    auto *titleLabel = new QLabel(title);
    AppStyle::setTextLook(titleLabel, Qt::black, 15);
    header->addWidget(titleLabel, 1);
    m_close->setIcon(QIcon(svgIcon(QStringLiteral(":/assets/images/icon_close.svg"), QSize(24, 24), {}, 2)));
    m_close->setIconSize(QSize(24, 24));
    m_close->setAutoRaise(true);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setAccessibleName(QStringLiteral("关闭"));
    // Asks as the back action does, but closes with no result.
    connect(m_close, &QToolButton::clicked, this, [this] { leave(QVariant()); });
    header->addWidget(m_close);

    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(header);
    column->addWidget(new HDivider(AppStyle::rule, 0.8));
    if (page)
        column->addWidget(page, 1);
    else
        column->addStretch(1);
}

RightWindow *RightWindow::topmost(const QWidget *window)
{
    if (!window)
        return nullptr;
    // Focus is application-wide, so a panel around it counts only if it belongs to the given
    // window.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto *panel = qobject_cast<RightWindow *>(w);
        if (panel && !panel->isFinished() && panel->window() == window)
            return panel;
    }
    RightWindow *top = nullptr;
    // With no focused panel, the last visible, unfinished one in child order wins.
    for (RightWindow *panel : window->findChildren<RightWindow *>()) {
        if (panel->isVisible() && !panel->isFinished())
            top = panel;
    }
    return top;
}

// Walks outward through the enclosing overlays, passing over other kinds, and finishes the nearest
// panel without going through leave. False means no panel encloses the widget.
bool RightWindow::closeWith(const QWidget *inside, const QVariant &value)
{
    for (ModalOverlay *overlay = ModalOverlay::enclosing(inside); overlay; overlay = ModalOverlay::enclosing(overlay)) {
        if (auto *window = qobject_cast<RightWindow *>(overlay)) {
            window->finish(value);
            return true;
        }
    }
    return false;
}

// True says that a panel was found and asked, not that it closed: dismiss goes through leave.
bool RightWindow::back(const QWidget *inside)
{
    for (ModalOverlay *overlay = ModalOverlay::enclosing(inside); overlay; overlay = ModalOverlay::enclosing(overlay)) {
        if (auto *window = qobject_cast<RightWindow *>(overlay)) {
            window->dismiss();
            return true;
        }
    }
    return false;
}

// A page that also implements BackActionHandler supplies the result; any other page, or none,
// gives an invalid QVariant.
void RightWindow::dismiss()
{
    const auto *handler = dynamic_cast<const BackActionHandler *>(m_page.data());
    leave(handler ? handler->backResult() : QVariant());
}

QWidget *RightWindow::firstFocus() const
{
    return firstStopIn(m_page);
}

// The panel takes the host's width divided by the flex, flush right: 1300 wide at 2.6 gives a 500
// wide panel starting at x = 800.
QRect RightWindow::panelRect() const
{
    const int w = qRound(width() / m_widthFlex);
    return QRect(width() - w, 0, w, height());
}

void RightWindow::layoutContent()
{
    m_panel->setGeometry(panelRect());
}

void RightWindow::showEvent(QShowEvent *event)
{
    ModalOverlay::showEvent(event);
    // Slides in from one panel width to the right while fading in, as
    // painted: the panel stands in its place all the while.
    const QRect target = panelRect();
    m_panel->setGeometry(target);
    SlideEffect::slideIn(m_panel, QPoint(target.width(), 0), 250, true);
}

// The eased value drives both offset and opacity. With an offset of 500 over 250 ms, OutCubic
// stands at 0.875 after 125 ms, so the picture is 63 pixels off and, when fading, 0.875 opaque.
QAbstractAnimation *SlideEffect::slideIn(QWidget *widget, QPoint offset, int ms, bool fade)
{
    auto *effect = new SlideEffect(widget);
    effect->m_offset = offset;
    effect->m_opacity = fade ? 0.0 : 1.0;
    // The widget owns the effect and deletes any earlier one, which also ends that one's
    // valueChanged connection.
    widget->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(widget);
    animation->setDuration(ms);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    const QPointer<SlideEffect> drawn(effect);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect, [effect, offset, fade](const QVariant &at) {
        const qreal done = at.toReal();
        effect->m_offset = QPoint(qRound(offset.x() * (1 - done)), qRound(offset.y() * (1 - done)));
        effect->m_opacity = fade ? done : 1.0;
        effect->update();
    });
    // Once in, the widget draws directly again.
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget, drawn] {
        // An effect installed meanwhile must stay, so only this call's own is removed.
        if (drawn && widget->graphicsEffect() == drawn)
            widget->setGraphicsEffect(nullptr);
    });
    // The animation deletes itself when it stops, so a caller must not keep the returned pointer
    // beyond that.
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    return animation;
}

void SlideEffect::draw(QPainter *painter)
{
    QPoint at;
    const QPixmap drawn = sourcePixmap(Qt::LogicalCoordinates, &at, QGraphicsEffect::NoPad);
    painter->save();
    painter->setOpacity(m_opacity);
    painter->drawPixmap(at + m_offset, drawn);
    painter->restore();
}

#include "moc_right_window.cpp"
