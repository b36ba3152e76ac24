#pragma once

#include "ui/access/item_button_accessible.h"
#include "ui/widgets/table_rows.h"

#include <QPointer>
#include <QTableView>

class ItemViewKeys;

namespace painted_table_view {
class Columns;
class Delegate;
} // namespace painted_table_view

// A scrolling table laid out and painted as TableRows does: a header row
// that scrolls with the rows, then one row per row of its entries' model.
// A Qt table view over a column proxy of that model, so only the rows in
// view are painted, a change of the model (dataChanged, rows inserted or
// removed, a reset) shows at once, and Qt's own accessible table reads it:
// the header row its column titles, then a cell per column (its title with
// its text), the action cell split into one cell per action: a button
// named by the action and the row (the text of the column that names rows:
// "查看 张某"), pressed as a click on it (ItemViewAccessible).
//
// The actions are what the keys reach: ↑/↓ (Home, End, PageUp, PageDown)
// move the current row, ←/→ move between the row's actions, Enter or Space
// presses the current action; a click presses the action clicked (press and
// release on it, none for the release of a double click). An inert action
// does nothing.
class PaintedTableView final : public QTableView, private ItemButtons
{
    Q_OBJECT
public:
    // What a row of the entries' model answers: its texts, one per column of
    // the TableRows (a QStringList; the action column's is ignored), and its
    // actions (a QList<TableAction>).
    enum Roles { TextsRole = Qt::UserRole + 40, ActionsRole };

    // actionCount: how many actions a row shows at most; the action cell is
    // split into as many cells.
    PaintedTableView(TableRows rows, int actionCount, QWidget *parent = nullptr);
    ~PaintedTableView() override;

    const TableRows &tableRows() const { return m_rows; }
    int actionCount() const { return m_actionCount; }
    // Shows the entries (a list model answering the roles above).
    void setEntries(QAbstractItemModel *entries);
    QAbstractItemModel *entries() const { return m_entries; }
    int entryCount() const;
    QStringList entryTexts(int row) const;
    QList<TableAction> entryActions(int row) const;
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
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;

private:
    friend class painted_table_view::Columns;
    friend class painted_table_view::Delegate;

    // A column of the view: a column of the rows (gaps fold into the column
    // after them, as a left inset), or one action of the action column.
    struct ViewColumn
    {
        int source = 0;
        int inset = 0;
        int action = -1;
    };

    // An action cell is a button of its own (ItemButtons::kItem); it holds none.
    std::optional<ItemButtons::State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &index, int button) const override;
    void pressItemButton(const QModelIndex &index, int button) override;

    void layColumns();
    void applyWidths();
    void applySpans();
    int actionsOf(int row) const;
    // Whether the current action is marked: the focus is here and came from
    // the keys, not the mouse.
    bool marksCurrent() const;
    void keepCurrent();
    void restoreCurrent();

    TableRows m_rows;
    int m_actionCount;
    QList<ViewColumn> m_columns;
    QPointer<QAbstractItemModel> m_entries;
    painted_table_view::Columns *m_model;
    int m_laidWidth = -1;
    ItemViewKeys *m_keys;
    // The current action across a reset of the entries.
    int m_keptEntry = -1;
    int m_keptAction = -1;
};
