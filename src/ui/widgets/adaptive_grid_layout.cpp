/*
 * Places tiles in columns of equal width and derives the grid's height from its width. Measuring
 * and placing share arrange(): heightForWidth() calls it without applying, setGeometry() calls it
 * with the real rectangle, so the height promised and the height used follow the same arithmetic.
 * The setters store a value and invalidate the layout, which makes Qt ask again.
 */
#include "ui/widgets/adaptive_grid_layout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

int adaptiveColumnCount(int availableWidth, int tileWidth)
{
    // Guards the division below. For other widths, 1000 over 300 gives 3 columns, and 200 over 300
    // gives 0, raised to 1.
    if (tileWidth <= 0)
        return 1;
    return std::max(1, availableWidth / tileWidth);
}

AdaptiveGridLayout::AdaptiveGridLayout(int tileWidth, QWidget *parent)
    : QLayout(parent)
    , m_tileWidth(tileWidth)
{
    setContentsMargins(0, 0, 0, 0);
}

AdaptiveGridLayout::~AdaptiveGridLayout()
{
    // A layout owns its items, and QLayout leaves deleting them to the subclass. The tiles
    // themselves belong to their parent widget.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void AdaptiveGridLayout::setAspectRatio(qreal widthOverHeight)
{
    // A ratio of zero or less becomes 1, because arrange() divides by it.
    m_aspectRatio = widthOverHeight > 0 ? widthOverHeight : 1;
    invalidate();
}

void AdaptiveGridLayout::setTileHeight(int height)
{
    m_tileHeight = std::max(0, height);
    invalidate();
}

void AdaptiveGridLayout::setHorizontalSpacing(int spacing)
{
    m_hSpacing = spacing;
    invalidate();
}

void AdaptiveGridLayout::setVerticalSpacing(int spacing)
{
    m_vSpacing = spacing;
    invalidate();
}

void AdaptiveGridLayout::setColumnWidthSource(std::function<int()> source)
{
    m_columnWidthSource = std::move(source);
    invalidate();
}

void AdaptiveGridLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *AdaptiveGridLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *AdaptiveGridLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QSize AdaptiveGridLayout::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const int width = m_tileWidth + margins.left() + margins.right();
    return { width, heightForWidth(width) };
}

QSize AdaptiveGridLayout::minimumSize() const
{
    const QMargins margins = contentsMargins();
    // One pixel inside the margins is enough, so the grid can be squeezed below the width of a
    // single tile.
    return { margins.left() + margins.right() + 1, margins.top() + margins.bottom() };
}

int AdaptiveGridLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

void AdaptiveGridLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int AdaptiveGridLayout::columnsFor(int innerWidth) const
{
    // The source is asked again on each call and its answer is not kept.
    return adaptiveColumnCount(m_columnWidthSource ? m_columnWidthSource() : innerWidth, m_tileWidth);
}

int AdaptiveGridLayout::arrange(const QRect &rect, bool apply) const
{
    const QMargins margins = contentsMargins();
    const QRect inner = rect.marginsRemoved(margins);
    const int columns = columnsFor(inner.width());
    // Spacing is taken out after the columns are counted, so tiles can end up narrower than asked:
    // 600 px with tiles of 200 and gaps of 10 gives 3 columns of 193.3 px.
    const qreal tileWidth = std::max<qreal>(0, qreal(inner.width() - (columns - 1) * m_hSpacing) / columns);
    const int tileHeight = m_tileHeight > 0 ? m_tileHeight : int(std::lround(tileWidth / m_aspectRatio));
    // A tile hidden by hide() keeps no place; one not shown yet (its grid
    // not shown either) keeps its own.
    QList<QLayoutItem *> placed;
    for (QLayoutItem *item : m_items) {
        const QWidget *tile = item->widget();
        if (!tile || !tile->isHidden() || !tile->testAttribute(Qt::WA_WState_ExplicitShowHide))
            placed.append(item);
    }
    // Rounds up: 7 tiles in 3 columns need (7 + 2) / 3 = 3 rows.
    const int rows = int((placed.size() + columns - 1) / columns);
    if (apply) {
        for (int i = 0; i < placed.size(); ++i) {
            const int row = i / columns;
            const int column = i % columns;
            // Both edges are rounded from the exact position rather than adding up rounded widths.
            // Without gaps, 100 px in 3 columns has edges at 0, 33, 67 and 100, so no error builds
            // up along the row.
            const int left = inner.left() + int(std::lround(column * (tileWidth + m_hSpacing)));
            const int right = inner.left() + int(std::lround(column * (tileWidth + m_hSpacing) + tileWidth));
            const int top = inner.top() + row * (tileHeight + m_vSpacing);
            placed.at(i)->setGeometry(QRect(left, top, right - left, tileHeight));
        }
    }
    // Without rows the spacing term would be counted as minus one gap, so an empty grid is only as
    // high as its margins.
    const int body = rows > 0 ? rows * tileHeight + (rows - 1) * m_vSpacing : 0;
    return body + margins.top() + margins.bottom();
}

#include "moc_adaptive_grid_layout.cpp"
