#pragma once

#include <QPersistentModelIndex>

class QAbstractItemView;

namespace item_view_accessible {

// A reader's press presses as a click does, on the item made current (the
// keys told nothing: a reader is told only what the press leads to). What
// it opens at once gives the keys back to the item's button as it closes,
// as after Enter there; where nothing took them, the view takes them, as
// a click gives them (told as the view, then the item).
void pressAsClick(QAbstractItemView *view, const QPersistentModelIndex &index, int button);

} // namespace item_view_accessible
