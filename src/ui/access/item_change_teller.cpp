#include "ui/access/item_button_accessible.h"

#include "ui/access/item_view_registry.h"
#include "ui/access/reader_states.h"

#include <QAbstractItemView>
#include <QHash>

#include <utility>

namespace item_view_accessible {

// Tells a reader what changes in place in the items a view shows: an
// item's name or tick (its buttons' too), told of the node that changed,
// and the current item moved (a row moved up), told as the focus on it.
// Qt tells a change of the model's data only as a change of the table. A
// tick of the item the keys are on is told as a message too, once the
// change is all told: Orca speaks no change of an item's name or check.
class ChangeTeller final : public QObject
{
public:
    ChangeTeller(QAbstractItemView *view, QAbstractItemModel *model)
        : QObject(view)
        , m_view(view)
    {
        connect(model, &QAbstractItemModel::dataChanged, this, &ChangeTeller::changed);
        connect(model, &QAbstractItemModel::rowsAboutToBeMoved, this, &ChangeTeller::keepCurrent);
        connect(model, &QAbstractItemModel::rowsMoved, this, &ChangeTeller::moved);
        connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &ChangeTeller::keepCurrent);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ChangeTeller::moved);
        connect(model, &QAbstractItemModel::modelReset, this, [this] { m_told.clear(); });
    }

private:
    struct Told
    {
        QString name;
        bool checked = false;
    };
    using Key = std::pair<QPersistentModelIndex, int>;

    void changed(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
    {
        m_tickMayChange = roles.isEmpty() || roles.contains(Qt::CheckStateRole);
        if (!QAccessible::isActive() || !m_view->isVisible() || !m_view->model())
            return;
        // The items a person sees change, and the one the keys are on.
        const QRect shown = m_view->viewport()->rect();
        const QModelIndex current = m_view->currentIndex();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column) {
                const QModelIndex index = m_view->model()->index(row, column, topLeft.parent());
                if (index != current && !shown.intersects(m_view->visualRect(index)))
                    continue;
                QAccessibleInterface *node = ItemViewAccessible::itemNode(m_view, index);
                if (!node)
                    continue;
                tell(node, { index, -1 });
                // Painted buttons only: a widget tells its own changes.
                for (int i = 0; i < node->childCount(); ++i) {
                    if (QAccessibleInterface *button = node->child(i); button && !button->object())
                        tell(button, { index, i });
                }
            }
        }
    }

    // Only what changed since it was last told (all of it the first time).
    void tell(QAccessibleInterface *node, const Key &key)
    {
        const QAccessible::State state = node->state();
        // An item's tick is in its name, not its state.
        const std::optional<bool> tick = key.second < 0 ? tickOf(key.first) : std::nullopt;
        const Told now { node->text(QAccessible::Name), tick ? *tick : bool(state.checked) };
        const auto before = m_told.constFind(key);
        const bool known = before != m_told.cend();
        if (!known || before->name != now.name) {
            QAccessibleEvent renamed(node, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&renamed);
        }
        const bool checkChanged = !known || before->checked != now.checked;
        if (state.checkable && checkChanged) {
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent ticked(node, checked);
            QAccessible::updateAccessibility(&ticked);
        }
        // A tick not seen before may have changed: the keys' one is told.
        if (tick && checkChanged && m_tickMayChange && key.first == m_view->currentIndex())
            tellTickLater(key.first);
        m_told.insert(key, now);
    }

    // After the rest of the change, which a reader takes in first: the
    // message comes last and is not skipped for the events behind it.
    void tellTickLater(const QPersistentModelIndex &index)
    {
        const bool pending = m_tick.isValid();
        m_tick = index;
        if (pending)
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QPersistentModelIndex index = std::exchange(m_tick, QPersistentModelIndex());
                const std::optional<bool> ticked = tickOf(index);
                // Told only where the keys are on the item itself (tellTicked
                // asks whether they are in the view): a tick button they are
                // on is a check box, whose change Orca speaks.
                if (!ticked || m_view->currentIndex() != index
                    || ItemViewAccessible::keysNode(m_view) != ItemViewAccessible::itemNode(m_view, index))
                    return;
                QString name = index.data(Qt::AccessibleTextRole).toString();
                if (name.isEmpty())
                    name = index.data(Qt::DisplayRole).toString();
                ReaderStates::tellTicked(m_view, name, *ticked);
            },
            Qt::QueuedConnection);
    }

    void keepCurrent() { m_currentRow = m_view->currentIndex().row(); }

    void moved()
    {
        const QModelIndex current = m_view->currentIndex();
        const int before = std::exchange(m_currentRow, -1);
        if (!QAccessible::isActive() || !m_view->hasFocus() || !current.isValid() || current.row() == before)
            return;
        // The keys' item went to another place: the reader hears it there.
        if (QAccessibleInterface *node = ItemViewAccessible::keysNode(m_view)) {
            QAccessibleEvent focus(node, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
    }

    QAbstractItemView *m_view;
    QHash<Key, Told> m_told;
    // Whether the change being told may be a tick's, and the keys' tick to tell.
    bool m_tickMayChange = false;
    QPersistentModelIndex m_tick;
    int m_currentRow = -1;
};

} // namespace item_view_accessible

void ItemViewAccessible::tellChanges(QAbstractItemView *view)
{
    static const QString kTeller = QStringLiteral("itemChangeTeller");
    if (!view || !view->model() || view->findChild<QObject *>(kTeller, Qt::FindDirectChildrenOnly))
        return;
    auto *teller = new item_view_accessible::ChangeTeller(view, view->model());
    teller->setObjectName(kTeller);
}
