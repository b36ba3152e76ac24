/*
 * Carries out a press on an item or one of its painted buttons: checks it is enabled, makes the
 * item current, presses it through its ItemButtons, then settles the focus, looking the view up
 * again after steps that can run other code.
 */
#include "ui/access/item_view_press.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_view_keys.h"
#include "ui/access/item_view_registry.h"
#include "ui/access/keyboard_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>

namespace item_view_accessible {

void pressAsClick(QAbstractItemView *view, const QPersistentModelIndex &index, int button)
{
    const QPointer<QAbstractItemView> guard(view);
    // A greyed button is pressed by nothing, the keys moving to it neither.
    const Registered *pressed = index.isValid() ? standing(view) : nullptr;
    const std::optional<ItemButtons::State> shown
        = pressed ? pressed->buttons->itemButton(index, button) : std::nullopt;
    if (!shown || !shown->enabled)
        return;
    // NoUpdate moves the current item and leaves the selection as it was.
    if (view->selectionModel() && view->currentIndex() != index) {
        ItemViewKeys::of(view)->quietly(
            [view, &index] { view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate); });
    }
    // Slots on the current item's change may have removed the view, its registration or the row,
    // so the earlier pointer is not reused.
    const Registered *registered = guard ? standing(view) : nullptr;
    if (!registered || !index.isValid())
        return;
    QWidget *before = QApplication::focusWidget();
    ItemButtons *buttons = registered->buttons;
    KeyboardFocus::openFrom(view, [buttons, &index, button] { buttons->pressItemButton(index, button); });
    // The guard is tested first, as the press may have deleted the view.
    if (guard && QApplication::focusWidget() == before && !view->hasFocus() && (view->focusPolicy() & Qt::TabFocus)
        && view->isVisible())
        view->setFocus(Qt::OtherFocusReason);
}

} // namespace item_view_accessible
