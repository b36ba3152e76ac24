/*
 * Frames a form with a logo, a title and a footer, and rearranges them when the window changes
 * shape. The constructor builds the widgets once and lays out the column first. The first show,
 * and a timer restarted by each resize, then compare the window's shape with the one laid out and
 * run the layout step again if they differ. A resize also measures how much of the page lies below
 * the window's edge and pads the column to match.
 */
#include "ui/pages/login/sign_in_layout.h"

#include "config/build_config.h"
#include "ui/access/keyboard_util.h"
#include "ui/widgets/app_style.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class Logo final : public QWidget
{
public:
    explicit Logo(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(72, 72);
        setAccessibleName(buildConfig().appName);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QSvgRenderer(QStringLiteral(":/assets/images/login_logo.svg")).render(&p, QRectF(rect()));
    }
};

} // namespace

SignInLayout::SignInLayout(Options options, QWidget *form, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_form(form)
    , m_root(new QVBoxLayout(this))
    , m_changeTimer(new QTimer(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    m_root->setContentsMargins(0, 0, 0, 32);
    m_root->setSpacing(0);
    // One scrolling body for both shapes, made before the footer: Tab meets
    // the form first.
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_content = new QWidget;
    m_content->setAutoFillBackground(false);
    m_header = buildHeader();
    m_header->setParent(m_content);
    m_form->setParent(m_content);
    m_bottomSpacer = new QWidget(m_content);
    m_scroll->setWidget(m_content);
    m_root->addWidget(m_scroll, 1);
    m_footer = new QLabel(QStringLiteral("— 临江穆桐风险管理股份有限公司 —"));
    m_root->addWidget(m_footer);
    m_footer->setObjectName(QStringLiteral("footer"));
    m_footer->setAlignment(Qt::AlignCenter);
    AppStyle::setTextLook(m_footer, AppStyle::secondaryText, 12);
    m_changeTimer->setSingleShot(true);
    m_changeTimer->setInterval(200);
    connect(m_changeTimer, &QTimer::timeout, this, &SignInLayout::changeVertical);
    layOut();
}

bool SignInLayout::isVertical(const QWidget *window)
{
    // A square window counts as wide: 600 by 600 gives false, and so two columns.
    return window->height() > window->width();
}

void SignInLayout::changeVertical()
{
    const bool vertical = isVertical(window());
    // m_vertical starts as true and the constructor lays out with it, so the first check rebuilds
    // only for a window that is not taller than wide.
    if (m_built && vertical == m_vertical)
        return;
    m_vertical = vertical;
    layOut();
}

QWidget *SignInLayout::buildHeader()
{
    auto *header = new QWidget;
    auto *column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Logo(header), 0, Qt::AlignHCenter);
    column->addSpacing(18);
    auto *title = new QLabel(buildConfig().appName + QStringLiteral("端"), header);
    title->setObjectName(QStringLiteral("title"));
    AppStyle::setTextLook(title, AppStyle::argb(0xFF62B9F6), 20);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title, 0, Qt::AlignHCenter);
    return header;
}

// Rebuilds only the layout object. Deleting a layout leaves its widgets alive as children of
// m_content, and the old one must go first because a widget accepts a single layout.
void SignInLayout::layOut()
{
    m_built = true;
    // The same widgets, in a column or in a row: none leaves its parent, so
    // the control with the focus keeps it.
    delete m_content->layout();
    m_header->layout()->setAlignment(m_vertical ? Qt::Alignment() : Qt::AlignVCenter);
    if (m_vertical) {
        auto *column = new QVBoxLayout(m_content);
        column->setContentsMargins(16, 0, 16, 0);
        column->setSpacing(0);
        column->addSpacing(m_options.topSpace);
        column->addWidget(m_header);
        column->addSpacing(m_options.titleGap);
        // Undoes the fixed width of 420 set by the row shape; without this the form would stay
        // that narrow in the column.
        m_form->setMinimumWidth(0);
        m_form->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(m_form);
        m_bottomSpacer->setFixedHeight(qRound(m_bottomSpace) + m_options.bottomExtra);
        column->addWidget(m_bottomSpacer);
        column->addStretch(1);
    } else {
        auto *row = new QHBoxLayout(m_content);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(0);
        row->addStretch(1);
        row->addWidget(m_header, 0, Qt::AlignVCenter);
        row->addSpacing(96);
        m_form->setFixedWidth(420);
        row->addWidget(m_form, 0, Qt::AlignVCenter);
        row->addStretch(1);
    }
    m_bottomSpacer->setVisible(m_vertical);
}

void SignInLayout::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstShown)
        return;
    m_firstShown = true;
    // Deferred to the event loop, so the window's shape is read after the current show handling
    // has finished.
    QTimer::singleShot(0, this, &SignInLayout::changeVertical);
}

void SignInLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    metricsChanged();
}

void SignInLayout::metricsChanged()
{
    // How far the page reaches below what the window shows; desktops have no
    // on-screen keyboard, so this is the part cut off by the window's edge.
    const QWidget *top = window();
    const int pageBottom = mapTo(top, QPoint(0, 0)).y() + height();
    const qreal below = pageBottom - top->height();
    // For a window 800 high and a page ending at 850, below is 50 and the spacer becomes 50 plus
    // bottomExtra. A page ending exactly at the edge gives 0 and still runs the scroll; one ending
    // above it leaves the last space as it was.
    if (below >= 0) {
        m_bottomSpace = below;
        m_bottomSpacer->setFixedHeight(qRound(m_bottomSpace) + m_options.bottomExtra);
        if (m_vertical && isVisible()) {
            if (!m_scrollAnimation)
                m_scrollAnimation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", m_scroll);
            // One animation is reused. Stopping it first lets a new resize restart from the
            // current scroll position, as no start value is set. The scroll bar clamps the target,
            // so a column that fits stays put.
            m_scrollAnimation->stop();
            m_scrollAnimation->setDuration(300);
            m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);
            m_scrollAnimation->setEndValue(m_options.scrollOffset);
            m_scrollAnimation->start();
        }
    }
    // Restarting the single-shot timer puts off the shape check until 200 ms after the last
    // resize, so dragging the window's edge does not rebuild the layout at every step.
    m_changeTimer->start();
}

void SignInLayout::mousePressEvent(QMouseEvent *event)
{
    // A tap outside the inputs ends editing.
    KeyboardUtil::closeKeyboard(this);
    QWidget::mousePressEvent(event);
}

#include "moc_sign_in_layout.cpp"
