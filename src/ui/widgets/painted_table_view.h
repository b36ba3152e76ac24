#pragma once

#include "ui/widgets/painted_accessible.h"
#include "ui/widgets/table_rows.h"

#include <QListView>

#include <functional>

namespace painted_table_view {
class Rows;
}

// A scrolling table painted by TableRows: a header row that scrolls with
// the rows, then one row per entry of a source. Only the rows in view are
// painted; no widget per cell. A click on an enabled action reports it.
// Assistive technology reads its entries as rows of cells, the action
// cell's actions as buttons.
class PaintedTableView final : public QListView, public PaintedAccessibleSource
{
    Q_OBJECT
public:
    struct Source
    {
        std::function<int()> count;
        std::function<QStringList(int row)> texts;
        std::function<QList<TableAction>(int row)> actions;
    };

    explicit PaintedTableView(TableRows rows, QWidget *parent = nullptr);
    ~PaintedTableView() override;

    const TableRows &tableRows() const { return m_rows; }
    void setSource(Source source);
    const Source &source() const { return m_source; }
    // After the source changed: rows are made anew.
    void reload();
    int entryCount() const;
    // The rectangle of an entry (not the header) in the viewport.
    QRect entryRect(int row) const;
    // Runs an action of an entry as a click does (nothing when inert).
    void trigger(int row, int action);

    PaintedNode paintedNode(const QList<int> &path) const override;
    void showPaintedNode(const QList<int> &path) override;

Q_SIGNALS:
    void actionTriggered(int row, int action);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TableRows m_rows;
    Source m_source;
    painted_table_view::Rows *m_model;
    QPoint m_releaseAt;
};
