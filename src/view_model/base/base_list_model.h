#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>

// A list loaded by one request. A concrete model supplies loadData.
//
// It is the Qt item model of its rows, so item views show it as it is: a
// load that replaces the rows resets the model, rows added at the end are
// inserted rows, and an item changed in place is told by itemChanged (its
// dataChanged). A row answers its item (ItemRole), and, once the page that
// shows it has said how, what it reads as (setItemText: Qt::DisplayRole and
// Qt::AccessibleTextRole) and the other roles of what it shows (setItemRole:
// its further lines as Qt::AccessibleDescriptionRole, a tick as
// Qt::CheckStateRole).
template<typename T> class BaseListModel : public BaseModel
{
public:
    enum ItemRoles {
        // The row's item, a T.
        ItemRole = Qt::UserRole + 1,
    };

    using BaseModel::BaseModel;

    // The rows shown. The mutable list is for changing items in place (a
    // tick, a fold), each told by itemChanged; rows come and go only
    // through the loads.
    QList<T> &list() { return m_list; }
    const QList<T> &list() const { return m_list; }

    // The row's item, for a delegate painting an index of this model.
    static const T &itemAt(const QModelIndex &index)
    {
        return static_cast<const BaseListModel<T> *>(index.model())->m_list.at(index.row());
    }

    // Tells the views that the items of rows first to last changed.
    void itemChanged(int first, int last = -1)
    {
        last = last < 0 ? first : last;
        if (first < 0 || last >= m_list.size() || first > last)
            return;
        Q_EMIT this->dataChanged(this->index(first), this->index(last));
    }
    void allItemsChanged() { itemChanged(0, int(m_list.size()) - 1); }

    // What a row reads as, for the views and assistive technology.
    void setItemText(std::function<QString(const T &item)> text)
    {
        m_itemText = std::move(text);
        allItemsChanged();
    }
    QString itemText(int row) const
    {
        return m_itemText && row >= 0 && row < m_list.size() ? m_itemText(m_list.at(row)) : QString();
    }
    void setItemRole(int role, std::function<QVariant(const T &item)> data)
    {
        m_itemRoles.insert(role, std::move(data));
        allItemsChanged();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_list.size());
    }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!index.isValid() || index.model() != this || index.row() >= m_list.size())
            return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return itemText(index.row());
        case ItemRole:
            return QVariant::fromValue(m_list.at(index.row()));
        default: {
            const auto found = m_itemRoles.constFind(role);
            return found != m_itemRoles.cend() ? (*found)(m_list.at(index.row())) : QVariant();
        }
        }
    }

    // A row that reads as a tick (Qt::CheckStateRole set) is checkable.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags flags = BaseModel::flags(index);
        if (index.isValid() && m_itemRoles.contains(Qt::CheckStateRole))
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names = BaseModel::roleNames();
        names.insert(ItemRole, QByteArrayLiteral("item"));
        return names;
    }

    // Loads as a first load.
    [[nodiscard]] QCoro::Task<void> initData() { co_await firstLoad(); }

    // Replaces the rows through the load step: a first or query load clears
    // them before it asks; a failure sets the error state and is not raised.
    [[nodiscard]] QCoro::Task<void> refresh(Reload reload = Reload::pull)
    {
        const auto apply = [this](QList<T> &&rows) {
            setList(std::move(rows));
            return m_list.isEmpty() ? ViewState::empty : ViewState::idle;
        };
        const auto clear = [this] { clearList(); };
        static_cast<void>(co_await this->load(m_listSlot, reload, loadData(), apply, clear));
    }

    [[nodiscard]] virtual QCoro::Task<QList<T>> loadData() = 0;

    // What a load applies, and what a benchmark hands in as an answer:
    // other rows (a reset of the model), or rows after the last.
    void setList(QList<T> rows)
    {
        this->beginResetModel();
        m_list = std::move(rows);
        this->endResetModel();
    }
    void clearList()
    {
        if (!m_list.isEmpty())
            setList({});
    }
    // A row goes, or moves to stand before the row `to` stood at: told as Qt's
    // rows removed or moved, so a view keeps the others where they are.
    void removeItem(int row)
    {
        if (row < 0 || row >= m_list.size())
            return;
        this->beginRemoveRows(QModelIndex(), row, row);
        m_list.removeAt(row);
        this->endRemoveRows();
    }
    void moveItem(int from, int to)
    {
        if (from < 0 || from >= m_list.size() || to < 0 || to > m_list.size() || to == from || to == from + 1)
            return;
        this->beginMoveRows(QModelIndex(), from, from, QModelIndex(), to);
        m_list.move(from, to > from ? to - 1 : to);
        this->endMoveRows();
    }
    void appendList(const QList<T> &rows)
    {
        if (rows.isEmpty())
            return;
        const int first = int(m_list.size());
        this->beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_list.append(rows);
        this->endInsertRows();
    }

protected:
    // The refresh that initData runs; the paged models use their own.
    [[nodiscard]] virtual QCoro::Task<void> firstLoad() { return refresh(Reload::first); }

    // Items are changed here in place (each told by itemChanged); rows come
    // and go only through setList, clearList, appendList, removeItem and moveItem.
    QList<T> m_list;

private:
    std::function<QString(const T &)> m_itemText;
    QHash<int, std::function<QVariant(const T &)>> m_itemRoles;
    LoadSlot m_listSlot;
};
