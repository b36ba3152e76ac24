#pragma once

#include <QModelIndex>

class QTreeView;

// Where a tree's item stands among the rows on show, as Qt's table of the
// tree counts them.
namespace item_view_accessible {

// Whether a tree's item lies under a closed row, not on show.
bool underClosedRow(const QTreeView *tree, const QModelIndex &index);
// A tree's table counts the rows on show from the top: an item's place
// among them, -1 under a closed row.
int shownRow(const QTreeView *tree, const QModelIndex &index);
// The item on show at that row of a tree, in that column.
QModelIndex shownAt(const QTreeView *tree, int row, int column);

} // namespace item_view_accessible
