#pragma once

// Where a person clicks a row of a pull-to-refresh list: the list's viewport
// and a point of it, for the window helpers of window_input.h. The window
// catches up with its layouts and the row is scrolled into view first.

#include "support/window_input.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAbstractItemModel>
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

} // namespace testsupport
