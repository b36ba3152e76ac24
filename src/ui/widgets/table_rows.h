#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class QPainter;

// One column of a painted table: a share of the width (flex) or a fixed
// width (a gap has no title), and how its texts align.
struct TableColumn
{
    QString title;
    int flex = 1;
    int fixedWidth = 0; // used instead of flex when above 0
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Texts that carry meaning and stay whole (the widest amount or state;
    // for the action column the actions of the fullest row, side by side):
    // the column never gets narrower than them and its title, so the columns
    // without such texts are cut first.
    QStringList whole = {};
    // The column whose text tells one row from another (a case's debtor): a
    // reader hears a row's actions with it.
    bool namesRow = false;
};

// A text action of a row's action cell: blue when it acts, grey when inert.
struct TableAction
{
    QString text;
    bool enabled = true;
};

// Lays out and paints the rows of a table whose every cell is one line cut
// with an ellipsis: a header row on a light grey ground, then the rows, each
// with a thin rule below. One column may hold the row's actions, which share
// that cell equally. Painted, so a long table costs no widget per cell.
class TableRows
{
public:
    static constexpr int kRowHeight = 40;
    static constexpr int kCellPadding = 6;

    TableRows(QList<TableColumn> columns, int actionColumn = -1);

    const QList<TableColumn> &columns() const { return m_columns; }
    // The least width at which a column shows its title and whole texts.
    int minimumWidth(qsizetype column) const { return m_minimums.at(column); }
    // Width of a text as a row (or the header) paints it, padding included.
    static int textWidth(const QString &text, bool header = false);
    int actionColumn() const { return m_actionColumn; }
    // The column that names a row (TableColumn::namesRow), or -1.
    int nameColumn() const;
    // The cells of a row spanning rect, one per column.
    QList<QRect> cellRects(const QRect &row) const;
    void paintHeader(QPainter &painter, const QRect &rect) const;
    // texts: one per column (the action column's is ignored).
    void paintRow(QPainter &painter, const QRect &rect, const QStringList &texts,
        const QList<TableAction> &actions) const;
    // The rectangles of a row's actions, which share the action cell equally.
    QList<QRect> actionRects(const QRect &row, qsizetype actionCount) const;
    // The action under x in a row spanning rect, or -1.
    int actionAt(const QRect &row, int x, qsizetype actionCount) const;
    // What a screen reader reads for a row: its texts and its actions.
    QString rowText(const QStringList &texts, const QList<TableAction> &actions) const;

    // One cell at a time, for views that lay the cells out themselves: the
    // ground (and the rule below a row), then a text cut as a row cuts it.
    static void paintCellGround(QPainter &painter, const QRect &cell, bool header);
    static void paintCellText(
        QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment alignment, bool header);
    // An action's text: blue when it acts, grey when inert.
    static void paintActionText(QPainter &painter, const QRect &rect, const QString &text, bool enabled);

private:
    int measureMinimum(qsizetype column) const;

    QList<TableColumn> m_columns;
    int m_actionColumn;
    QList<int> m_minimums;
};
