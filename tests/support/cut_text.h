#pragma once

// What a page shows cut or on top of other text, for page tests at the
// window's smallest size: each visible label whose text is elided, whose
// glyphs fall outside it, or which a container that does not scroll clips;
// each label or shrinking text lying over another; and each painted table
// cell (titles and actions too) whose text is wider than its cell, and each
// line of a card grid's cards on show that its card cut (as the card
// delegate draws it). Entries
// read "cut: <text>" or "overlap: <text> / <text>"; an empty list means all
// is whole. mayCut names what may be elided: table column titles, and the
// starts of label texts ("债权方" for "债权方：…").

#include "ui/widgets/card_delegate.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/shrinking_text.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include <algorithm>

namespace testsupport {

namespace cut_text_detail {

// The part of a widget's rectangle (global) left visible by its containers,
// and whether a container that does not scroll cut it.
inline QRect visiblePart(const QWidget *widget, const QWidget *page, bool *clipped)
{
    QRect part(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    const QRect whole = part;
    *clipped = false;
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        part &= QRect(up->mapToGlobal(QPoint(0, 0)), up->size());
        const bool scrolls = up->parentWidget() && qobject_cast<const QAbstractScrollArea *>(up->parentWidget())
            && static_cast<const QAbstractScrollArea *>(up->parentWidget())->viewport() == up;
        if (scrolls)
            return part;
        if (part != whole)
            *clipped = true;
        if (up == page)
            break;
    }
    return part;
}

inline bool labelTextCut(const QLabel *label)
{
    const QString text = label->text();
    const QRect inner = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
        -label->margin());
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(inner.width());
        return document.size().width() > inner.width() + 1 || document.size().height() > inner.height() + 1;
    }
    // Where the glyphs fall, drawn as the label draws them with room all
    // round: a line box taller than the label (a CJK fallback font's ascent
    // and descent) cuts nothing while the glyphs stay inside.
    const int room = inner.height() + 16;
    QImage ink(inner.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    const QRect box(QPoint(room, room), inner.size());
    QPainter painter(&ink);
    painter.setFont(label->font());
    painter.setPen(Qt::black);
    painter.drawText(box, int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0), text);
    painter.end();
    for (int y = 0; y < ink.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(ink.constScanLine(y));
        for (int x = 0; x < ink.width(); ++x) {
            if (qAlpha(line[x]) > 96 && !box.contains(x, y))
                return true;
        }
    }
    return false;
}

inline void checkTable(const PaintedTableView *table, const QStringList &mayCut, QStringList &found)
{
    const TableRows &rows = table->tableRows();
    const QRect viewport = table->viewport()->rect();
    const QList<TableColumn> &columns = rows.columns();
    auto check = [&](const QString &text, int width, bool header, const QString &column) {
        if (!text.isEmpty() && TableRows::textWidth(text, header) > width && !mayCut.contains(column))
            found << QStringLiteral("cut: %1 (%2)").arg(text, column);
    };
    auto checkRow = [&](const QRect &rect, const QStringList &texts, const QList<TableAction> &actions, bool header) {
        const QList<QRect> cells = rows.cellRects(rect);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i == rows.actionColumn() && !header) {
                for (const TableAction &action : actions)
                    check(action.text, int(cells.at(i).width() / actions.size()), false, columns.at(i).title);
                continue;
            }
            check(header ? columns.at(i).title : texts.value(i), cells.at(i).width(), header, columns.at(i).title);
        }
    };
    if (table->entryCount() > 0) {
        const QRect first = table->entryRect(0);
        checkRow(first.translated(0, -first.height()), {}, {}, true);
    }
    for (int row = 0; row < table->entryCount(); ++row) {
        const QRect rect = table->entryRect(row);
        if (!rect.intersects(viewport))
            continue;
        checkRow(rect, table->entryTexts(row), table->entryActions(row), false);
    }
}

// The cards' lines are painted, not labels: those of the cards on show,
// as the delegate draws them.
inline void checkCards(const CardDelegate *grid, const QStringList &mayCut, QStringList &found)
{
    const QListView *list = grid->listView();
    if (!list->isVisible())
        return;
    const QRect shown = list->viewport()->rect();
    for (int item = 0; item < grid->itemCount(); ++item) {
        if (!grid->cardRect(item).intersects(shown))
            continue;
        for (const CardDelegate::Line &line : grid->drawnLines(item)) {
            const bool allowed = std::any_of(
                mayCut.cbegin(), mayCut.cend(), [&](const QString &start) { return line.text.startsWith(start); });
            if (line.cut && !allowed)
                found << QStringLiteral("cut: ") + line.text;
        }
    }
}

} // namespace cut_text_detail

inline QStringList cutOrOverlappingTexts(const QWidget *page, const QStringList &mayCut = {})
{
    QStringList found;
    QList<QPair<QString, QRect>> shown;
    for (const QLabel *label : page->findChildren<QLabel *>()) {
        const auto *elided = qobject_cast<const ElidedLabel *>(label);
        const QString text = elided ? elided->fullText() : label->text();
        if (!label->isVisible() || text.trimmed().isEmpty())
            continue;
        bool clipped = false;
        const QRect part = cut_text_detail::visiblePart(label, page, &clipped);
        if (part.isEmpty())
            continue;
        shown.append({ text, part });
        const bool cut = clipped || cut_text_detail::labelTextCut(label) || (elided && elided->text() != text);
        const bool allowed = std::any_of(mayCut.cbegin(), mayCut.cend(),
            [&](const QString &start) { return text.startsWith(start); });
        if (cut && !allowed)
            found << QStringLiteral("cut: ") + text;
    }
    // Text that shrinks to its box is never cut, but may lie over other text.
    for (const ShrinkingText *text : page->findChildren<ShrinkingText *>()) {
        bool clipped = false;
        const QRect part = cut_text_detail::visiblePart(text, page, &clipped);
        if (text->isVisible() && !text->text().trimmed().isEmpty() && !part.isEmpty())
            shown.append({ text->text(), part });
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        for (qsizetype j = i + 1; j < shown.size(); ++j) {
            if (shown.at(i).second.intersects(shown.at(j).second))
                found << QStringLiteral("overlap: %1 / %2").arg(shown.at(i).first, shown.at(j).first);
        }
    }
    for (const PaintedTableView *table : page->findChildren<PaintedTableView *>()) {
        if (table->isVisible())
            cut_text_detail::checkTable(table, mayCut, found);
    }
    for (const CardDelegate *grid : page->findChildren<CardDelegate *>())
        cut_text_detail::checkCards(grid, mayCut, found);
    return found;
}

} // namespace testsupport
