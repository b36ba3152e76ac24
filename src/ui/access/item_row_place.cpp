/*
 * Converts between a tree's items and their places among the rows on show, walking the tree row by
 * row.
 */
#include "ui/access/item_row_place.h"

#include <QTreeView>

namespace item_view_accessible {

bool underClosedRow(const QTreeView *tree, const QModelIndex &index)
{
    // Starts at the parent: a closed row is itself on show, only what it holds is not.
    for (QModelIndex above = index.parent(); above.isValid() && above != tree->rootIndex(); above = above.parent()) {
        if (!tree->isExpanded(above))
            return true;
    }
    return false;
}

int shownRow(const QTreeView *tree, const QModelIndex &index)
{
    if (underClosedRow(tree, index))
        return -1;
    int row = 0;
    for (QModelIndex above = tree->indexAbove(index); above.isValid(); above = tree->indexAbove(above))
        ++row;
    return row;
}

QModelIndex shownAt(const QTreeView *tree, int row, int column)
{
    const QAbstractItemModel *model = tree->model();
    QModelIndex at = model && row >= 0 ? model->index(0, 0, tree->rootIndex()) : QModelIndex();
    // Row 2 takes two steps down from the top row; a row past the end gives an invalid index.
    for (; at.isValid() && row > 0; --row)
        at = tree->indexBelow(at);
    return at.isValid() ? model->index(at.row(), column, at.parent()) : QModelIndex();
}

} // namespace item_view_accessible
