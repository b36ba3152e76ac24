/*
 * Turns column descriptions into cell rectangles and paints headers, rows and single cells with a
 * painter the caller supplies. The constructor measures each column's minimum width; cellRects
 * then divides a given row between the columns, and painting and hit testing both start from its
 * result. No row data is kept: texts, actions and the row's rectangle come in with each call. The
 * static helpers share the fonts, padding and eliding of the row painting.
 */
#include "ui/widgets/table_rows.h"

#include "ui/widgets/app_style.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>

#include <algorithm>

namespace table_rows {

constexpr int kCellPadding = TableRows::kCellPadding;
const QColor kHeaderGround = AppStyle::argb(0xFFF5F5F5);

void paintText(QPainter &painter, const QFontMetrics &metrics, const QRect &cell, const QString &text,
    Qt::Alignment alignment)
{
    // textWidth adds the same padding on both sides. A text 50 wide therefore asks for 62, gets 50
    // back here and is drawn whole.
    const QRect inner = cell.adjusted(kCellPadding, 0, -kCellPadding, 0);
    // Most cells fit: only a text too wide is cut.
    const bool fits = metrics.horizontalAdvance(text) <= inner.width();
    painter.drawText(inner, int(alignment | Qt::TextSingleLine),
        fits ? text : metrics.elidedText(text, Qt::ElideRight, inner.width()));
}

const QFont &headerFont()
{
    // Built on the first call and then kept, so that no font is made during static initialisation,
    // before the application object exists.
    static const QFont font = AppStyle::font(13, true);
    return font;
}

const QFont &rowFont()
{
    static const QFont font = AppStyle::font(13);
    return font;
}

} // namespace table_rows

TableRows::TableRows(QList<TableColumn> columns, int actionColumn)
    : m_columns(std::move(columns))
    , m_actionColumn(actionColumn)
{
    // Measured once: rows are laid out on every paint.
    m_minimums.reserve(m_columns.size());
    // m_minimums runs parallel to m_columns and is read by the same index. measureMinimum uses
    // m_columns and m_actionColumn, so both must be set before this loop.
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        m_minimums.append(measureMinimum(i));
}

int TableRows::textWidth(const QString &text, bool header)
{
    const QFontMetrics metrics(header ? table_rows::headerFont() : table_rows::rowFont());
    return metrics.horizontalAdvance(text) + 2 * kCellPadding;
}

int TableRows::measureMinimum(qsizetype column) const
{
    const TableColumn &one = m_columns.at(column);
    // A fixed width wins even over a wider title, which is then cut.
    if (one.fixedWidth > 0)
        return one.fixedWidth;
    // Zero lets the column shrink to nothing when the row is narrow; its title does not protect
    // it.
    if (one.whole.isEmpty())
        return 0;
    int widest = 0;
    for (const QString &text : one.whole)
        widest = std::max(widest, textWidth(text));
    // Actions share their cell equally, so each needs the widest one's room.
    if (column == m_actionColumn)
        widest *= int(one.whole.size());
    return std::max(widest, textWidth(one.title, true));
}

// With several flagged columns the first one counts.
int TableRows::nameColumn() const
{
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (m_columns.at(i).namesRow)
            return int(i);
    }
    return -1;
}

QList<QRect> TableRows::cellRects(const QRect &row) const
{
    // Flex columns share what the fixed ones leave; one whose share is below
    // its minimum takes the minimum, and the rest share again what is left.
    const qsizetype count = m_columns.size();
    // -1 marks a flex column whose width is still open; fixed and pinned columns hold their final
    // width.
    QList<int> widths(count, -1);
    int left = row.width();
    for (qsizetype i = 0; i < count; ++i) {
        if (m_columns.at(i).fixedWidth > 0) {
            widths[i] = m_columns.at(i).fixedWidth;
            left -= widths[i];
        }
    }
    // Each pass pins at most one column and starts over, because a pinned column takes more than
    // its share and so lowers the share of the rest. With a row of 300, three columns of flex 1
    // and minimums 150, 0 and 0, the share of 100 is too small for the first. It is pinned at 150,
    // and the next pass finds 75 for each of the others and settles.
    for (bool settled = false; !settled;) {
        settled = true;
        int flexes = 0;
        for (qsizetype i = 0; i < count; ++i)
            flexes += widths.at(i) < 0 ? m_columns.at(i).flex : 0;
        // Testing flexes here also guards the division below once no open column has any flex.
        for (qsizetype i = 0; i < count && flexes > 0; ++i) {
            const int minimum = m_minimums.at(i);
            if (widths.at(i) < 0 && std::max(0, left) * m_columns.at(i).flex / flexes < minimum) {
                widths[i] = minimum;
                left -= minimum;
                settled = false;
                break;
            }
        }
    }
    // Fixed and minimum widths may add up to more than the row. Open columns then get no width,
    // and the cells run past the row's right edge.
    const int spare = std::max(0, left);
    int flexes = 0;
    for (qsizetype i = 0; i < count; ++i)
        flexes += widths.at(i) < 0 ? m_columns.at(i).flex : 0;
    QList<QRect> cells;
    cells.reserve(count);
    int x = row.left();
    int flexSoFar = 0;
    for (qsizetype i = 0; i < count; ++i) {
        int width = widths.at(i);
        // With 100 to spare and three columns of flex 1, the edges fall at 0, 33, 66 and 100,
        // which makes widths of 33, 33 and 34. Rounding each width alone would lose a pixel.
        if (width < 0) {
            // Rounded from the running total, so the cells fill the row exactly.
            const int start = flexes ? spare * flexSoFar / flexes : 0;
            flexSoFar += m_columns.at(i).flex;
            width = (flexes ? spare * flexSoFar / flexes : 0) - start;
        }
        cells.append(QRect(x, row.top(), width, row.height()));
        x += width;
    }
    return cells;
}

void TableRows::paintHeader(QPainter &painter, const QRect &rect) const
{
    painter.save();
    painter.fillRect(rect, table_rows::kHeaderGround);
    painter.setFont(table_rows::headerFont());
    painter.setPen(Qt::black);
    const QFontMetrics metrics(painter.font());
    // The same division as for the rows, so titles stand above their texts as long as header and
    // rows have the same left edge and width.
    const QList<QRect> cells = cellRects(rect);
    for (qsizetype i = 0; i < m_columns.size(); ++i)
        table_rows::paintText(painter, metrics, cells.at(i), m_columns.at(i).title, m_columns.at(i).alignment);
    painter.restore();
}

void TableRows::paintRow(
    QPainter &painter, const QRect &rect, const QStringList &texts, const QList<TableAction> &actions) const
{
    painter.save();
    painter.fillRect(rect, Qt::white);
    // bottom() is the last pixel line inside the rectangle, so the rule belongs to this row and
    // the next row's ground does not cover it.
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), AppStyle::rule);
    painter.setFont(table_rows::rowFont());
    const QFontMetrics metrics(painter.font());
    const QList<QRect> cells = cellRects(rect);
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        if (i == m_actionColumn) {
            const QList<QRect> rects = actionRects(rect, actions.size());
            for (qsizetype a = 0; a < actions.size(); ++a) {
                painter.setPen(actions.at(a).enabled ? AppStyle::primary : AppStyle::secondaryText);
                table_rows::paintText(painter, metrics, rects.at(a), actions.at(a).text, Qt::AlignCenter);
            }
            continue;
        }
        painter.setPen(Qt::black);
        // texts is indexed by column, so the action column needs a placeholder when columns follow
        // it. value() gives an empty text where the list is too short.
        table_rows::paintText(painter, metrics, cells.at(i), texts.value(i), m_columns.at(i).alignment);
    }
    painter.restore();
}

QList<QRect> TableRows::actionRects(const QRect &row, qsizetype actionCount) const
{
    QList<QRect> rects;
    if (m_actionColumn < 0 || actionCount <= 0)
        return rects;
    const QRect cell = cellRects(row).value(m_actionColumn);
    for (qsizetype a = 0; a < actionCount; ++a) {
        // Both edges come from the same formula, so neighbours meet without gap or overlap: a cell
        // 100 wide with three actions is split at 33 and 66.
        const int left = cell.left() + int(cell.width() * a / actionCount);
        const int right = cell.left() + int(cell.width() * (a + 1) / actionCount);
        rects.append(QRect(left, cell.top(), right - left, cell.height()));
    }
    return rects;
}

// Tests x only, so the caller must have found the row already. The padding around an action's text
// counts as part of the action. An inert action is reported like any other, since only the number
// of actions is known here.
int TableRows::actionAt(const QRect &row, int x, qsizetype actionCount) const
{
    if (m_actionColumn < 0 || actionCount <= 0)
        return -1;
    const QRect cell = cellRects(row).value(m_actionColumn);
    if (x < cell.left() || x > cell.right())
        return -1;
    // Scales the offset to an index: in a cell 120 wide with three actions, offset 50 gives 50 * 3
    // / 120 = 1.
    return std::min(int(actionCount) - 1, int((x - cell.left()) * actionCount / std::max(1, cell.width())));
}

void TableRows::paintCellGround(QPainter &painter, const QRect &cell, bool header)
{
    if (header) {
        painter.fillRect(cell, table_rows::kHeaderGround);
        return;
    }
    // Has to look like the ground and rule in paintRow, which draws its own across the whole row.
    painter.fillRect(cell, Qt::white);
    painter.fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), AppStyle::rule);
}

void TableRows::paintCellText(
    QPainter &painter, const QRect &cell, const QString &text, Qt::Alignment alignment, bool header)
{
    // Puts the caller's font and pen back afterwards, so cells can be painted in any order.
    painter.save();
    painter.setFont(header ? table_rows::headerFont() : table_rows::rowFont());
    painter.setPen(Qt::black);
    table_rows::paintText(painter, QFontMetrics(painter.font()), cell, text, alignment);
    painter.restore();
}

void TableRows::paintActionText(QPainter &painter, const QRect &rect, const QString &text, bool enabled)
{
    painter.save();
    painter.setFont(table_rows::rowFont());
    painter.setPen(enabled ? AppStyle::primary : AppStyle::secondaryText);
    table_rows::paintText(painter, QFontMetrics(painter.font()), rect, text, Qt::AlignCenter);
    painter.restore();
}

QString TableRows::rowText(const QStringList &texts, const QList<TableAction> &actions) const
{
    QStringList parts;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        // Gaps have no title and are left out. A column titled "A" with text "1" and an action
        // "Open" read as "A：1，Open".
        if (i != m_actionColumn && !m_columns.at(i).title.isEmpty())
            parts << m_columns.at(i).title + u'：' + texts.value(i);
    }
    for (const TableAction &action : actions)
        parts << action.text;
    return parts.join(u'，');
}
