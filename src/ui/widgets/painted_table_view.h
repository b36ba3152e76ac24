#pragma once

#include "ui/widgets/table_rows.h"

#include <QTableView>

#include <functional>

namespace painted_table_view {
class Cells;
class Delegate;
} // namespace painted_table_view

// A scrolling table laid out and painted as TableRows does: a header row
// that scrolls with the rows, then one row per entry of a source. A Qt table
// view over a table model, so only the rows in view are painted and Qt's own
// accessible table reads it: a cell per column (its title with its text),
// the action cell split into one cell per action ("查看", "更新").
//
// The actions are what the keys reach: ↑/↓ (Home, End, PageUp, PageDown)
// move the current row, ←/→ move between the row's actions, Enter or Space
// presses the current action; a click presses the action clicked (press and
// release on it, none for the release of a double click). An inert action
// does nothing.
class PaintedTableView final : public QTableView
{
    Q_OBJECT
public:
    struct Source
    {
        std::function<int()> count;
        std::function<QStringList(int row)> texts;
        std::function<QList<TableAction>(int row)> actions;
        // How many actions a row shows at most: the action cell is split
        // into as many cells.
        int actionCount = 0;
    };

    explicit PaintedTableView(TableRows rows, QWidget *parent = nullptr);
    ~PaintedTableView() override;

    const TableRows &tableRows() const { return m_rows; }
    void setSource(Source source);
    const Source &source() const { return m_source; }
    // After the source changed: rows are made anew. The current action stays
    // where it was when keepCurrent and the row still exists.
    void reload(bool keepCurrent = true);
    int entryCount() const;
    // The rectangle of an entry (not the header) in the viewport.
    QRect entryRect(int row) const;
    // The model index of an entry's action, and back.
    QModelIndex actionIndex(int row, int action) const;
    int entryOf(const QModelIndex &index) const;
    int actionOf(const QModelIndex &index) const;
    // Runs an action of an entry as a click does (nothing when inert).
    void trigger(int row, int action);

Q_SIGNALS:
    void actionTriggered(int row, int action);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void updateGeometries() override;

private:
    friend class painted_table_view::Cells;
    friend class painted_table_view::Delegate;

    // A column of the view: a column of the rows (gaps fold into the column
    // after them, as a left inset), or one action of the action column.
    struct ViewColumn
    {
        int source = 0;
        int inset = 0;
        int action = -1;
    };

    void layColumns();
    void applyWidths();
    void applySpans();
    int actionsOf(int row) const;
    // Whether the current action is marked: the focus is here and came from
    // the keys, not the mouse.
    bool marksCurrent() const { return hasFocus() && m_keys; }
    void setKeys(bool keys);

    TableRows m_rows;
    Source m_source;
    QList<ViewColumn> m_columns;
    painted_table_view::Cells *m_model;
    int m_laidWidth = -1;
    bool m_keys = false;
};
