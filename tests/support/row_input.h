#pragma once

// Where a person clicks a row of a pull-to-refresh list or a card of a grid:
// the list's viewport and a point of it, for the window helpers of
// window_input.h. The window catches up with its layouts and the row is
// scrolled into view first.

#include "support/window_input.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QListView>

#include <optional>

namespace testsupport {

struct RowPoint
{
    QWidget *viewport = nullptr;
    QPoint at;
};

// inRow is in the row's own coordinates (RefreshListView::rowRect); none: its centre.
inline RowPoint rowPoint(RefreshListView *list, int row, std::optional<QPoint> inRow = std::nullopt)
{
    settle(list);
    QListView *view = list->listView();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    return { view->viewport(), rect.topLeft() + inRow.value_or(list->rowRect(row).center()) };
}

// A card of a grid, or the button of that name painted in it; its centre.
inline RowPoint cardPoint(CardDelegate *grid, int item, const QString &button = {})
{
    settle(grid->view());
    QListView *view = grid->listView();
    view->scrollTo(view->model()->index(item, 0));
    QRect rect = grid->cardRect(item);
    for (const CardDelegate::Button &inCard : grid->buttons(item)) {
        if (!button.isEmpty() && inCard.name == button)
            rect = inCard.rect;
    }
    return { view->viewport(), rect.center() };
}

// A card as assistive technology meets it: the node of its item in the
// list's table.
inline QAccessibleInterface *cardAccessible(CardDelegate *grid, int item)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid->listView());
    return list ? list->child(item) : nullptr;
}

} // namespace testsupport
