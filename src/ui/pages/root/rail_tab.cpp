/*
 * Draws a navigation rail button and keeps its selected and dot flags, which the owner sets from
 * outside. A click doesn't change the selection here; it goes out through QAbstractButton's
 * signals. Painting and sizeHint() share the same constants, so the icon, label and paddings fit
 * the hinted height. The accessibility callbacks read the same two flags.
 */
#include "ui/pages/root/rail_tab.h"

#include "ui/access/press_action.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

namespace {

constexpr int kMinWidth = 84;
constexpr int kIconSize = 24;
constexpr int kPadding = 10;
constexpr int kLabelPx = 14;

} // namespace

RailTab::RailTab(const QString &label, const QString &iconPath, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(new QSvgRenderer(iconPath, this))
{
    // A reader meets a tab as a page tab, selected while its page shows; a
    // dot is said as unread messages.
    static const bool accessible = (PressAction::installChoice(staticMetaObject,
                                        { QAccessible::PageTab,
                                            [](const QAbstractButton *tab) {
                                                return static_cast<const RailTab *>(tab)->isSelected();
                                            },
                                            [](const QAbstractButton *tab) {
                                                return static_cast<const RailTab *>(tab)->hasDot()
                                                    ? QStringLiteral("有未读消息")
                                                    : QString();
                                            } }),
        true);
    // The static's initialiser does the work: it installs the callbacks once, when the first tab
    // is built, for the whole class.
    Q_UNUSED(accessible);
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPixelSize(kLabelPx);
    setFont(f);
}

void RailTab::keyPressEvent(QKeyEvent *event)
{
    int step = 0;
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Left)
        step = -1;
    else if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Right)
        step = 1;
    if (!step || !parentWidget()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // Siblings come in the parent's child order, so that order must match the one on screen. With
    // three tabs, Down on index 1 focuses index 2; Down again gives 3, out of range, and the focus
    // stays.
    const QList<RailTab *> tabs = parentWidget()->findChildren<RailTab *>(Qt::FindDirectChildrenOnly);
    const qsizetype next = tabs.indexOf(this) + step;
    if (next >= 0 && next < tabs.size())
        tabs.at(next)->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Accepted at the ends too, so the key doesn't travel on to the parent.
    event->accept();
}

void RailTab::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
    QAccessible::State changed;
    // Marks which state changed, not its new value: it is true on deselection as well, and readers
    // then ask isSelected().
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void RailTab::setDot(bool dot)
{
    if (m_dot == dot)
        return;
    m_dot = dot;
    update();
}

// A label 40 wide needs 40 + 20 = 60 and gets the minimum of 84; one 80 wide gets 100. The height
// is 48 plus the text height.
QSize RailTab::sizeHint() const
{
    const int textHeight = fontMetrics().height();
    const int textWidth = fontMetrics().horizontalAdvance(text()) + 2 * kPadding;
    return { qMax(kMinWidth, textWidth), kPadding + kIconSize + 4 + textHeight + kPadding };
}

QSize RailTab::minimumSizeHint() const
{
    return sizeHint();
}

// QWidget's default handler would forward this to mousePressEvent() and start another press.
void RailTab::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
}

void RailTab::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(box, 5, 5);
        p.fillPath(path, QColor(0xF8, 0xF8, 0xF8));
    }
    const QRectF iconRect((width() - kIconSize) / 2.0, kPadding, kIconSize, kIconSize);
    m_icon->render(&p, iconRect);
    p.setPen(Qt::black);
    p.setFont(font());
    const QRectF textRect(0, iconRect.bottom() + 4, width(), fontMetrics().height());
    p.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop, text());
    if (m_dot) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4, 0x43, 0x36));
        // The dot ends 8 pixels from the right edge: on a tab 84 wide it spans x 68 to 76.
        p.drawEllipse(QRectF(width() - 8 - 8, 6, 8, 8));
    }
}

#include "moc_rail_tab.cpp"
