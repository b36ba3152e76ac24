/*
 * Paints a menu row by hand and moves the focus between sibling rows on the keys. Siblings are
 * looked up afresh on each key press from the parent's direct children, so entries need no list of
 * each other, only a common parent. Keys that don't move the focus go to the base button, which
 * handles pressing.
 */
#include "ui/pages/mine/widget/mine_menu_entry.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace mine_menu_entry {

constexpr int kPadding = 16;
constexpr int kIconSize = 20;
constexpr int kIconGap = 12;

} // namespace mine_menu_entry

MineMenuEntry::MineMenuEntry(const QString &iconPath, const QString &title, QWidget *parent)
    : ChoiceButton(parent)
{
    // A function-local static runs its initialiser once, so the accessible role is registered with
    // the first entry and not again; the comma expression merely supplies a value to store.
    static const bool accessible
        = (PressAction::installChoice(staticMetaObject, { QAccessible::PageTab, &ChoiceButton::chosen }), true);
    Q_UNUSED(accessible);
    PressAction::install();
    using namespace mine_menu_entry;
    m_icon = svgIcon(iconPath, QSize(kIconSize, kIconSize), AppStyle::secondaryText, devicePixelRatioF());
    setText(title);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize MineMenuEntry::sizeHint() const
{
    using namespace mine_menu_entry;
    // Must match the font size used in paintEvent(), or the hinted width won't fit the title.
    const QFontMetrics metrics(AppStyle::font(15));
    return { 2 * kPadding + kIconSize + kIconGap + metrics.horizontalAdvance(text()), kHeight };
}

void MineMenuEntry::paintEvent(QPaintEvent *)
{
    using namespace mine_menu_entry;
    QPainter painter(this);
    painter.fillRect(rect(), isSelected() || underMouse() || isDown() ? AppStyle::selectedGround : QColor(Qt::white));
    painter.drawPixmap(QRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize), m_icon);
    painter.setFont(AppStyle::font(15));
    painter.setPen(isSelected() ? AppStyle::primary : QColor(Qt::black));
    // The title starts at 16 + 20 + 12 = 48 and leaves 16 at the right, so a 200 px row gives it
    // 136 px before it is elided.
    const int left = kPadding + kIconSize + kIconGap;
    const QRect textRect(left, 0, width() - left - kPadding, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void MineMenuEntry::keyPressEvent(QKeyEvent *event)
{
    if (!parentWidget()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The entries of this menu, top to bottom.
    QList<MineMenuEntry *> entries = parentWidget()->findChildren<MineMenuEntry *>(Qt::FindDirectChildrenOnly);
    // Hidden or disabled entries can't take the focus, so they are dropped before positions are
    // counted.
    entries.removeIf([](const MineMenuEntry *entry) { return !entry->isVisible() || !entry->isEnabled(); });
    // Children come in the order they were added, which need not be the order on screen.
    std::sort(
        entries.begin(), entries.end(), [](const MineMenuEntry *a, const MineMenuEntry *b) { return a->y() < b->y(); });
    // An entry missing from the filtered list gives -1, and no step is then worked out.
    const int at = int(entries.indexOf(this));
    const std::optional<int> to = at < 0 ? std::nullopt : KeyboardFocus::columnStep(event, at, int(entries.size()));
    if (!to) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    entries.at(*to)->setFocus(Qt::OtherFocusReason);
    event->accept();
}

#include "moc_mine_menu_entry.cpp"
