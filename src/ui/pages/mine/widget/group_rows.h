#pragma once

#include <QAbstractListModel>

#include <functional>
#include <optional>

// The rows of groups that show their children while open, as one list
// model: a group's header row, then, while the group is open, one row per
// child. The groups live elsewhere (a page's list model); this model reads
// them through Source and follows them with Qt's signals: opening a group
// inserts its children's rows, closing removes them, a tick changes rows.
class GroupRows final : public QAbstractListModel
{
    Q_OBJECT
public:
    struct Row
    {
        int group = -1;
        int child = -1; // -1: the header
        bool isHeader() const { return child < 0; }
    };
    struct Source
    {
        std::function<int()> groups;
        // The rows under an open group.
        std::function<int(int group)> children;
        std::function<bool(int group)> open;
        // What a row reads as (Qt::DisplayRole, Qt::AccessibleTextRole).
        std::function<QString(Row row)> text;
        // Whether a row the person ticks is ticked (Qt::CheckStateRole,
        // checkable); none for a row without a tick, or without this.
        std::function<std::optional<bool>(Row row)> ticked = {};
    };

    explicit GroupRows(Source source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Row at(int row) const { return m_rows.value(row); }
    static Row at(const QModelIndex &index);
    // The row of a header (child -1) or of a child; -1 when not on show.
    int rowOf(int group, int child = -1) const;

    // Follows the groups: the same groups open or close their rows (inserted
    // or removed) and every row reads afresh; other groups reset the rows.
    void follow();
    // Everything anew (other groups, or children laid out anew).
    void reset();
    // A row's look or text changed.
    void rowChanged(int row);

private:
    QList<Row> rowsOf(int group) const;

    Source m_source;
    QList<Row> m_rows;
    int m_groups = 0;
};
