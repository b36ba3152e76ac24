#pragma once

#include "model/entity/case_litigation_status.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;

// Label/value cells in as many columns as the grid's width takes (its width
// ÷ the tile width, at least one), 10 apart, rows without a gap; the grid
// does not scroll. The side margins count towards the width, so a grid that
// spans a page takes its columns from the page's width.
class CellGrid final : public QWidget
{
    Q_OBJECT
public:
    CellGrid(const QList<QWidget *> &cells, int tileWidth, int sideMargin = 0, QWidget *parent = nullptr);

    int columnCount() const { return m_columns; }
    // Places the cells for a width before the grid is shown at it.
    void layoutFor(int width);
    const QList<QWidget *> &cells() const { return m_cells; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void place(int columns);

    QList<QWidget *> m_cells;
    QGridLayout *m_grid;
    int m_tileWidth;
    int m_columns = 0;
};

// The review line of a step: while under review "等待时间：" with the time
// since createTime counting up (timerPixelSize, black), when passed or
// rejected "审核时间：" and when cancelled "取消时间：" with the review date;
// without a review state an empty row.
QWidget *buildReviewTimeCell(std::optional<CaseReviewStatus> status, const std::optional<QString> &createTime,
    const std::optional<QString> &reviewDate, qreal timerPixelSize);
