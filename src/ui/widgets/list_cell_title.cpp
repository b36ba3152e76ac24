/*
 * Builds a list row from widgets the caller supplies and draws and drives it from outside through
 * an event filter. The constructor lays the widgets out once in two groups, with the optional rule
 * below. From then on hover and mouse events on the row only change two flags and ask for a
 * repaint, and the paint step turns those flags and the options into the ground colour.
 */
#include "ui/widgets/list_cell_title.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

constexpr qreal defaultHeight = 56;

// Does nothing for null or for a widget that isn't a QLabel, so a custom title keeps its own
// colours when the row is selected.
void tintLabel(QWidget *view, const QColor &color)
{
    if (auto *label = qobject_cast<QLabel *>(view)) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, color);
        label->setPalette(pal);
    }
}

} // namespace

// The label starts without a parent; adding it to the row's layout gives it one, which then
// deletes it.
QLabel *ListCellTitle::label(const QString &text, bool subtitle)
{
    auto *label = new QLabel(text);
    label->setFont(AppStyle::font(subtitle ? 12 : 15));
    tintLabel(label, subtitle ? AppStyle::secondaryText : QColor(Qt::black));
    return label;
}

ListCellTitle::ListCellTitle(const Options &options, QWidget *parent)
    : QWidget(parent)
    , m_options(options)
    , m_row(new QWidget(this))
    , m_right(new QWidget(m_row))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(options.margin);
    outer->setSpacing(0);
    outer->addWidget(m_row);

    // A negative height also falls back to 56; a fraction is rounded, so 47.6 gives 48 pixels.
    const qreal height = options.height.value_or(0) > 0 ? *options.height : defaultHeight;
    m_row->setFixedHeight(qRound(height));
    m_row->installEventFilter(this);
    // Without this attribute Qt sends the row no HoverEnter or HoverLeave.
    m_row->setAttribute(Qt::WA_Hover);
    m_row->setCursor(options.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QMargins padding = options.contentPadding.value_or(QMargins(16, 0, 16, 0));
    auto *row = new QHBoxLayout(m_row);
    row->setContentsMargins(padding);
    row->setSpacing(0);

    auto *left = new QWidget(m_row);
    auto *leftLayout = new QHBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    if (options.leading) {
        leftLayout->addWidget(options.leading);
        leftLayout->addSpacing(qRound(options.leadingGap));
    }
    if (options.title) {
        if (options.selected)
            tintLabel(options.title, AppStyle::primary);
        leftLayout->addWidget(options.title, 1);
    }
    // Ignored drops the content's width hint, so a long title can't upset the 3 to 2 split. With
    // 400 pixels and the default padding, 400 - 32 - 8 leaves 360: 216 left, 144 right.
    left->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(left, 3);
    row->addSpacing(8);

    auto *rightLayout = new QHBoxLayout(m_right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    if (options.subtitle) {
        if (auto *label = qobject_cast<QLabel *>(options.subtitle))
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rightLayout->addWidget(options.subtitle, 1);
    } else {
        // Takes up the free width so that the trailing widget stays at the right edge.
        rightLayout->addStretch(1);
    }
    if (options.trailing)
        rightLayout->addWidget(options.trailing);
    m_right->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_right, 2);

    if (options.divider) {
        // Only left and right of the insets count. Without them the rule starts level with the
        // content, at 16 by default, and runs to the right edge.
        const int inset = options.dividerInsets ? options.dividerInsets->left() : padding.left();
        const int right = options.dividerInsets ? options.dividerInsets->right() : 0;
        outer->addWidget(new HDivider(AppStyle::rule, 0.8, QMargins(inset, 0, right, 0)));
    }
    if (auto *title = qobject_cast<QLabel *>(options.title))
        m_row->setAccessibleName(title->text());
}

QColor ListCellTitle::groundColor() const
{
    if (m_options.selected || m_hovered || m_pressed)
        return AppStyle::selectedGround;
    return m_options.background;
}

bool ListCellTitle::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_row)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::HoverEnter:
        m_hovered = true;
        m_row->update();
        break;
    case QEvent::HoverLeave:
        m_hovered = false;
        m_row->update();
        break;
    case QEvent::MouseButtonPress:
        if (m_options.onTap && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_pressed = true;
            m_row->update();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Only a left press with a callback set sets the flag, so the callback needs no null check
        // here. A release outside the row cancels the tap.
        if (m_pressed) {
            m_pressed = false;
            m_row->update();
            if (m_row->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint()))
                m_options.onTap();
            return true;
        }
        break;
    case QEvent::Paint: {
        QPainter painter(m_row);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(m_row->rect()), m_options.cornerRadius, m_options.cornerRadius);
        painter.fillPath(path, groundColor());
        // Stops the row's own paint handler; the child widgets still paint on top through their
        // own events.
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_list_cell_title.cpp"
