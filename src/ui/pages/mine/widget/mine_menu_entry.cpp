#include "ui/pages/mine/widget/mine_menu_entry.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/press_action.h"
#include "ui/widgets/svg_icon.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace mine_menu_entry {

constexpr int kPadding = 16;
constexpr int kIconSize = 20;
constexpr int kIconGap = 12;

class EntryAccessible final : public QAccessibleWidget
{
public:
    explicit EntryAccessible(MineMenuEntry *entry)
        : QAccessibleWidget(entry, QAccessible::PageTab)
    {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    MineMenuEntry *entry() const { return static_cast<MineMenuEntry *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return entry()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = entry()->isChecked();
        return s;
    }

    // A check box's toggle would mark the entry without showing its page:
    // the one action is the click.
    QStringList actionNames() const override
    {
        return entry()->isEnabled() ? QStringList { pressAction() } : QStringList();
    }

    void doAction(const QString &name) override
    {
        if (name == pressAction())
            PressAction::press(entry());
    }

    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name == pressAction())
            return { QStringLiteral("Space") };
        return {};
    }
};

QAccessibleInterface *entryFactory(const QString &className, QObject *object)
{
    if (className != QLatin1String("MineMenuEntry"))
        return nullptr;
    return new EntryAccessible(static_cast<MineMenuEntry *>(object));
}

} // namespace mine_menu_entry

MineMenuEntry::MineMenuEntry(const QString &iconPath, const QString &title, QWidget *parent)
    : QAbstractButton(parent)
{
    static const bool accessible = [] {
        QAccessible::installFactory(mine_menu_entry::entryFactory);
        return true;
    }();
    Q_UNUSED(accessible);
    PressAction::install();
    using namespace mine_menu_entry;
    m_icon = svgIcon(iconPath, QSize(kIconSize, kIconSize), AppStyle::secondaryText, devicePixelRatioF());
    setText(title);
    setCheckable(true);
    setFixedHeight(kHeight);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize MineMenuEntry::sizeHint() const
{
    using namespace mine_menu_entry;
    const QFontMetrics metrics(AppStyle::font(15));
    return { 2 * kPadding + kIconSize + kIconGap + metrics.horizontalAdvance(text()), kHeight };
}

void MineMenuEntry::paintEvent(QPaintEvent *)
{
    using namespace mine_menu_entry;
    QPainter painter(this);
    painter.fillRect(rect(), isChecked() || underMouse() || isDown() ? AppStyle::selectedGround : QColor(Qt::white));
    painter.drawPixmap(QRect(kPadding, (height() - kIconSize) / 2, kIconSize, kIconSize), m_icon);
    painter.setFont(AppStyle::font(15));
    painter.setPen(isChecked() ? AppStyle::primary : QColor(Qt::black));
    const int left = kPadding + kIconSize + kIconGap;
    const QRect textRect(left, 0, width() - left - kPadding, height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}

void MineMenuEntry::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if ((key != Qt::Key_Up && key != Qt::Key_Down) || event->modifiers() != Qt::NoModifier || !parentWidget()) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The entries of this menu, top to bottom.
    QList<MineMenuEntry *> entries = parentWidget()->findChildren<MineMenuEntry *>(Qt::FindDirectChildrenOnly);
    entries.removeIf([](const MineMenuEntry *entry) { return !entry->isVisible() || !entry->isEnabled(); });
    std::sort(
        entries.begin(), entries.end(), [](const MineMenuEntry *a, const MineMenuEntry *b) { return a->y() < b->y(); });
    const qsizetype at = entries.indexOf(this) + (key == Qt::Key_Down ? 1 : -1);
    if (at >= 0 && at < entries.size())
        entries.at(at)->setFocus(Qt::OtherFocusReason);
    event->accept();
}

#include "moc_mine_menu_entry.cpp"
