/*
 * Lays cells out in a grid whose column count follows its width, and builds the cell that tells
 * how long a step's review has waited or when it ended. Both resizing and layoutFor() go through
 * place(), which moves the cells only when the column count changes.
 */
#include "ui/pages/case/review/review_timeline.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/timer_text.h"

#include <QGridLayout>

CellGrid::CellGrid(const QList<QWidget *> &cells, int tileWidth, int sideMargin, QWidget *parent)
    : QWidget(parent)
    , m_cells(cells)
    , m_grid(new QGridLayout(this))
    , m_tileWidth(tileWidth)
{
    m_grid->setContentsMargins(sideMargin, 0, sideMargin, 0);
    m_grid->setHorizontalSpacing(10);
    m_grid->setVerticalSpacing(0);
    // m_columns starts at 0, so this first call does place the cells.
    place(1);
}

void CellGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place(adaptiveColumnCount(width(), m_tileWidth));
}

void CellGrid::layoutFor(int width)
{
    place(adaptiveColumnCount(width, m_tileWidth));
}

void CellGrid::place(int columns)
{
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget *cell : std::as_const(m_cells))
        m_grid->removeWidget(cell);
    // The layout keeps its column count when cells leave: going from 3 columns to 2, a stretch
    // left on the third would still take a share of the width.
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    // With 2 columns, cell 3 lands in row 1, column 1.
    for (qsizetype i = 0; i < m_cells.size(); ++i)
        m_grid->addWidget(m_cells.at(i), int(i) / columns, int(i) % columns);
    for (int column = 0; column < columns; ++column)
        m_grid->setColumnStretch(column, 1);
}

QWidget *buildReviewTimeCell(std::optional<CaseReviewStatus> status, const std::optional<QString> &createTime,
    const std::optional<QString> &reviewDate, qreal timerPixelSize)
{
    TextCell::Options options;
    options.small = true;
    if (!status)
        return new TextCell(QString(), options);
    switch (*status) {
    case CaseReviewStatus::underReview: {
        auto *waiting = new TimerText(QString(), createTime);
        waiting->setObjectName(QStringLiteral("waitingTime"));
        AppStyle::setTextLook(waiting, Qt::black, timerPixelSize);
        options.contentWidget = waiting;
        return new TextCell(QStringLiteral("等待时间："), options);
    }
    case CaseReviewStatus::passed:
    case CaseReviewStatus::rejected:
        options.content = reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("审核时间："), options);
    case CaseReviewStatus::cancelled:
        options.content = reviewDate.value_or(QString());
        return new TextCell(QStringLiteral("取消时间："), options);
    }
    // Reached by a value outside the listed states; the cell is blank, as without a status.
    return new TextCell(QString(), options);
}

#include "moc_review_timeline.cpp"
