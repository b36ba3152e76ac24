#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// Keeps `rows` at `count` by position, so that the rows that stay keep
// their widgets (and the focus inside them): rows past `count` go from the
// end, and `make(at)` makes (and places) each missing row at the end. The
// caller then shows row i's data in row i.
template<typename Row, typename Make> void keepRowsInPlace(QList<Row *> &rows, qsizetype count, Make make)
{
    while (rows.size() > count) {
        Row *row = rows.takeLast();
        row->hide();
        row->deleteLater();
    }
    while (rows.size() < count)
        rows.append(make(rows.size()));
}

// What a row of a list shows: the item its actions act on (a request's or
// a device's id) and the name a reader hears for the row.
struct RowItem
{
    QString key;
    QString name;
};

// A row of a list that holds actions on its item (同意, 删除). A reader
// meets it as a list item named by its item. It is no Tab stop until the
// keys come to it for want of its action (keepRowsInPlace); then it is the
// list's current row, a stop before its actions, until another row is.
// While it holds the keys, ↑ and ↓ (Home, End) go on to the list's other
// rows, as in any list, and Enter or → into its own actions; the row
// itself acts on nothing.
class ListRow : public QWidget
{
    Q_OBJECT
public:
    explicit ListRow(QWidget *parent = nullptr);

    const QString &key() const { return m_key; }
    // Named and keyed by the item it shows now.
    void showItem(const RowItem &item);

    // Where the keys go as `rows` change to show `items`: the row that holds
    // them (itself or one of its actions) while its item leaves that row.
    // To the row that will show that item, else to the one in its place
    // (the last one when the list got shorter); -1 while they stay.
    static qsizetype keysGoTo(const QList<ListRow *> &rows, const QList<RowItem> &items);
    // The row at `at` takes the keys as the list's current row; any other
    // row of the list stops being one.
    static void takeKeys(const QList<ListRow *> &rows, qsizetype at);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QString m_key;
};

// keepRowsInPlace for rows that act on their items: `show(row, i)` fills
// row i for items[i]. The keys never stay on an action once its item has
// left the row (answered, removed, moved), where the same action would now
// act on the next item: they go to a row (ListRow::keysGoTo), named for
// the item it shows before it takes them, so a reader is told the row and
// its item, and Enter there acts on nothing.
template<typename Row, typename Make, typename Show>
void keepRowsInPlace(QList<Row *> &rows, const QList<RowItem> &items, Make make, Show show)
{
    while (rows.size() < items.size())
        rows.append(make(rows.size()));
    const QList<ListRow *> all(rows.cbegin(), rows.cend());
    if (const qsizetype to = ListRow::keysGoTo(all, items); to >= 0) {
        rows.at(to)->showItem(items.at(to));
        ListRow::takeKeys(all, to);
    }
    keepRowsInPlace(rows, items.size(), make);
    for (qsizetype i = 0; i < items.size(); ++i) {
        rows.at(i)->showItem(items.at(i));
        show(rows.at(i), i);
    }
}
