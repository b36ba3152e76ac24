#include "ui/widgets/card_grid_view.h"

#include "ui/widgets/press_holds_still.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <utility>

CardGridView::CardGridView(std::function<QSize(int width)> cellSize, QWidget *parent)
    : QListView(parent)
    , m_cellSize(std::move(cellSize))
{
    setObjectName(QStringLiteral("refreshListBody"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(20);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    // The click takes the focus itself, once the card clicked is current
    // (mousePressEvent), so the keys come in on it.
    setFocusPolicy(Qt::TabFocus);
}

int CardGridView::flowWidth() const
{
    int width = maximumViewportSize().width();
    const QScrollBar *bar = verticalScrollBar();
    if (verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
        && !style()->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar)) {
        int frame = 0;
        if (style()->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, nullptr, this)) {
            QStyleOption option;
            option.initFrom(this);
            frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option);
        }
        width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar) + frame;
    }
    return width;
}

void CardGridView::fitCells(const QModelIndex &top)
{
    const int width = flowWidth();
    const QSize cell = m_cellSize(width);
    if (cell == gridSize() || cell.isEmpty())
        return;
    const int before = std::exchange(m_columns, std::max(1, width / cell.width()));
    setGridSize(cell);
    if (top.isValid() && m_columns != before) {
        executeDelayedItemsLayout();
        scrollTo(top, QAbstractItemView::PositionAtTop);
    }
}

void CardGridView::resizeEvent(QResizeEvent *event)
{
    // Read before Qt looks at the new width with the old cells.
    const QModelIndex top = verticalOffset() > 0 ? indexAt(QPoint(1, 1)) : QModelIndex();
    QListView::resizeEvent(event);
    fitCells(top);
    // The new lines now, not after a paint of the old ones: the cards on
    // show are painted once.
    executeDelayedItemsLayout();
}

void CardGridView::mousePressEvent(QMouseEvent *event)
{
    pressHoldingStill(this, [this, event] { QListView::mousePressEvent(event); });
    // Then the keys: told as the list, then the card just made current.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void CardGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
}

QModelIndex CardGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Without a current item the first key (or the focus) takes the first
    // item on show, not the first of the list.
    if (!currentIndex().isValid()) {
        const QModelIndex shown = indexAt(QPoint(1, 1));
        if (shown.isValid())
            return shown;
    }
    return QListView::moveCursor(action, modifiers);
}

#include "moc_card_grid_view.cpp"
