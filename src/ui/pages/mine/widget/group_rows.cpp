/*
 * Flattens groups and their children into one list of (group, child) pairs and answers the view's
 * questions by calling back into the source. The pairs hold only positions, so texts and ticks are
 * read at the moment they are asked for. A reset builds the list from nothing, while following
 * compares each group's rows with what its open flag now calls for and signals just the
 * difference.
 */
#include "ui/pages/mine/widget/group_rows.h"

#include <utility>

GroupRows::GroupRows(Source source, QObject *parent)
    : QAbstractListModel(parent)
    , m_source(std::move(source))
{
}

int GroupRows::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GroupRows::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_source.text ? m_source.text(m_rows.at(index.row())) : QString();
    case Qt::CheckStateRole: {
        // Three outcomes: ticked, unticked, or an invalid value for a row without a tick, which
        // flags() relies on to leave that row uncheckable.
        const std::optional<bool> ticked = m_source.ticked ? m_source.ticked(m_rows.at(index.row())) : std::nullopt;
        return ticked ? QVariant(*ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    case Qt::UserRole:
        return m_rows.at(index.row()).group;
    case Qt::UserRole + 1:
        return m_rows.at(index.row()).child;
    default:
        return {};
    }
}

GroupRows::Row GroupRows::at(const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    // Reads the pair through the roles answered by data(), so an index is enough and no model
    // pointer is needed.
    return Row { index.data(Qt::UserRole).toInt(), index.data(Qt::UserRole + 1).toInt() };
}

Qt::ItemFlags GroupRows::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractListModel::flags(index);
    if (index.isValid() && index.data(Qt::CheckStateRole).isValid())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

int GroupRows::rowOf(int group, int child) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).group == group && m_rows.at(i).child == child)
            return i;
    }
    return -1;
}

QList<GroupRows::Row> GroupRows::rowsOf(int group) const
{
    QList<Row> rows { Row { group, -1 } };
    if (m_source.open(group)) {
        const int children = m_source.children(group);
        for (int child = 0; child < children; ++child)
            rows.append(Row { group, child });
    }
    return rows;
}

void GroupRows::reset()
{
    beginResetModel();
    m_rows.clear();
    // The count is kept so that follow() can tell whether the groups are still the same number.
    m_groups = m_source.groups();
    for (int group = 0; group < m_groups; ++group)
        m_rows.append(rowsOf(group));
    endResetModel();
}

void GroupRows::follow()
{
    if (m_source.groups() != m_groups) {
        reset();
        return;
    }
    // Position of the current group's header in the list as already adjusted, so earlier
    // insertions and removals are accounted for.
    int header = 0;
    for (int group = 0; group < m_groups; ++group) {
        const QList<Row> wanted = rowsOf(group);
        int shown = 1;
        while (header + shown < m_rows.size() && m_rows.at(header + shown).group == group)
            ++shown;
        // Only the tail of a group is added or dropped. A closed group 0 opened with three
        // children has 1 row shown and 4 wanted: rows 1 to 3 are inserted and the next header is
        // at 4.
        if (wanted.size() > shown) {
            beginInsertRows(QModelIndex(), header + shown, header + int(wanted.size()) - 1);
            for (qsizetype i = shown; i < wanted.size(); ++i)
                m_rows.insert(header + i, wanted.at(i));
            endInsertRows();
        } else if (wanted.size() < shown) {
            beginRemoveRows(QModelIndex(), header + int(wanted.size()), header + shown - 1);
            m_rows.remove(header + wanted.size(), shown - wanted.size());
            endRemoveRows();
        }
        header += int(wanted.size());
    }
    // Rows that stayed may now stand for other content, so all are announced as changed; an empty
    // list has no valid range to announce.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1));
}

void GroupRows::rowChanged(int row)
{
    if (row >= 0 && row < m_rows.size())
        Q_EMIT dataChanged(index(row), index(row));
}

#include "moc_group_rows.cpp"
