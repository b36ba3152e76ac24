/*
 * Builds what a reader finds in a tab bar: a BarNode for the QTabBar and, under it, a TabNode for
 * each index asked for, made at first use and registered with Qt by id. Making the bar's node also
 * hooks its currentChanged signal, which tells the selection and name changes from then on. A
 * press runs from TabNode::doAction through the bar's focus to setCurrentIndex, and so into that
 * same signal. Meanwhile the two node classes share the kPressed property on the bar, which lets
 * its name run ahead of its current index.
 */
#include "ui/access/tab_bar_access.h"

#include "ui/access/leaf_access_node.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTabBar>

namespace tab_bar_access {

// Kept on the bar, not on its node, so that a second node made for the same bar does not connect
// the signal again.
const char kTold[] = "chengxiTabBarTold";
// The tab a reader pressed while the keys come to its bar.
const char kPressed[] = "chengxiTabBarPressed";

// Tab text marks its shortcut letter with an ampersand: "&File" is read as "File".
QString plain(QString text)
{
    return text.remove(u'&');
}

// One tab of the bar, by its index.
class TabNode final : public LeafAccessNode
{
public:
    TabNode(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    QWidget *paintedBy() const override { return m_bar; }
    // The node stands for a position, not for one tab: with three tabs left, the node of index 3
    // is invalid until there is a fourth.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name) {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? plain(m_bar->tabText(m_index)) : name;
        }
        if (t == QAccessible::Description)
            return m_bar->tabToolTip(m_index);
        return {};
    }
    QRect rect() const override { return isValid() ? globalRect(m_bar->tabRect(m_index)) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = m_bar->currentIndex() == m_index;
        s.focusable = true;
        // The bar takes the keys as one widget, so its current tab alone counts as focused.
        s.focused = s.selected && m_bar->hasFocus();
        s.disabled = !m_bar->isTabEnabled(m_index) || !m_bar->isEnabled();
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        s.offscreen = !m_bar->rect().intersects(m_bar->tabRect(m_index));
        return s;
    }
    QStringList actionNames() const override { return { pressAction() }; }
    void doAction(const QString &name) override
    {
        // What a click on the tab does, with the keys on the bar where the
        // reader is: the page the tab shows may take the place of the one
        // that held them.
        if (name != pressAction() || !isValid() || state().disabled)
            return;
        // The bar takes the keys first, named by the tab pressed, not by the
        // one it leaves: a page that follows the tab may hand it the keys
        // before a change of its name would be told. Then the tab itself, as
        // the arrows tell it.
        if ((m_bar->focusPolicy() & Qt::TabFocus) && !m_bar->hasFocus()) {
            // Set before the focus moves: with tab 0 current and tab 2 pressed, BarNode::text
            // already answers tab 2's name when the focus is told.
            m_bar->setProperty(kPressed, m_index);
            if (m_bar->accessibleName().isEmpty() && m_bar->currentIndex() != m_index) {
                QAccessibleEvent named(m_bar, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&named);
            }
            m_bar->setFocus(Qt::OtherFocusReason);
        }
        // Handlers run by the focus change may have deleted the bar, which leaves the QPointer
        // null.
        if (m_bar) {
            m_bar->setCurrentIndex(m_index);
            // An invalid QVariant removes the property, so the bar's name follows currentIndex()
            // again.
            m_bar->setProperty(kPressed, QVariant());
        }
    }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

class BarNode final : public QAccessibleWidget
{
public:
    explicit BarNode(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }
    // The tabs' nodes have no QObject whose end would remove them, so they go with the bar's node.
    // An id whose node is already gone is skipped.
    ~BarNode() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs)) {
            if (QAccessible::accessibleInterface(id))
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar()->accessibleName().isEmpty()) {
            const QVariant pressed = bar()->property(kPressed);
            const int current = pressed.isValid() ? pressed.toInt() : bar()->currentIndex();
            return current < 0 ? QString() : tab(current)->text(QAccessible::Name);
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        return index >= 0 && index < bar()->count() ? tab(index) : nullptr;
    }
    // Looks only among nodes made so far and never makes one.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *focusChild() const override
    {
        const int current = bar()->currentIndex();
        return bar()->hasFocus() && current >= 0 ? tab(current) : nullptr;
    }
    QAccessibleInterface *tab(int index) const
    {
        // An index not met yet gives id 0, which finds no node, so one is made; a stale id is
        // replaced the same way.
        if (QAccessibleInterface *made = QAccessible::accessibleInterface(m_tabs.value(index)))
            return made;
        auto *node = new TabNode(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(node));
        return node;
    }

private:
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// A reader hears the bar's name change and the tab on show move.
void tellChanges(QTabBar *bar)
{
    if (bar->property(kTold).toBool())
        return;
    bar->setProperty(kTold, true);
    QObject::connect(bar, &QTabBar::currentChanged, bar, [bar, before = -1](int index) mutable {
        if (!QAccessible::isActive()) {
            // Followed also while no reader is on, so the next change told still knows which tab
            // was left.
            before = index;
            return;
        }
        auto *node = static_cast<BarNode *>(QAccessible::queryAccessibleInterface(bar));
        QAccessible::State selected;
        selected.selected = true;
        for (const int changed : { before, index }) {
            // The index is -1 when no tab is current, and the tab left may have been removed
            // since.
            if (changed < 0 || changed >= bar->count())
                continue;
            QAccessibleStateChangeEvent event(node->tab(changed), selected);
            QAccessible::updateAccessibility(&event);
        }
        before = index;
        // A name of the bar's own does not depend on the tab on show, so it has not changed.
        if (bar->accessibleName().isEmpty()) {
            QAccessibleEvent named(bar, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&named);
        }
    });
}

QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *bar = qobject_cast<QTabBar *>(object);
    if (!bar)
        return nullptr;
    tellChanges(bar);
    return new BarNode(bar);
}

} // namespace tab_bar_access

void TabBarAccess::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(tab_bar_access::factory);
        return true;
    }();
    Q_UNUSED(installed);
}
