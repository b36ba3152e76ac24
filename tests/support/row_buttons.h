#pragma once

// The buttons a RowDelegate paints in the rows of a list over a page's
// model, as a person clicks them (a point for the window helpers) and as
// assistive technology meets them (children of the row's node).

#include "support/row_input.h"
#include "ui/widgets/row_delegate.h"

#include <QAccessible>
#include <QListView>

namespace testsupport {

inline RowDelegate *rowDelegate(QListView *view)
{
    return view ? qobject_cast<RowDelegate *>(view->itemDelegate()) : nullptr;
}

// The row scrolled into view and the centre of its button of that name (an
// empty name: a button that is the whole row), or of the row when it has none.
inline RowPoint rowButtonPoint(QListView *view, int row, const QString &name = {})
{
    settle(view);
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    QRect rect = view->visualRect(index);
    if (RowDelegate *rows = rowDelegate(view)) {
        for (const RowDelegate::Button &button : rows->buttons(row)) {
            if (button.name == name) {
                rect = button.rect;
                break;
            }
        }
    }
    return { view->viewport(), rect.center() };
}

// The node of a row in the list's table.
inline QAccessibleInterface *rowAccessible(QListView *view, int row)
{
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(view);
    return list ? list->child(row) : nullptr;
}

// A row's button, a child of the row's node.
inline QAccessibleInterface *rowButtonAccessible(QListView *view, int row, int button = 0)
{
    QAccessibleInterface *node = rowAccessible(view, row);
    return node ? node->child(button) : nullptr;
}

// The names of a row's buttons.
inline QStringList rowButtonNames(QListView *view, int row)
{
    QStringList names;
    if (RowDelegate *rows = rowDelegate(view)) {
        for (const RowDelegate::Button &button : rows->buttons(row))
            names << button.name;
    }
    return names;
}

} // namespace testsupport
