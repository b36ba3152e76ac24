#pragma once

#include "ui/access/leaf_access_node.h"

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

class QAbstractItemView;
class QEvent;

// What an item view paints as the buttons of its items (a card's 查看, a
// row's tick) and what pressing one does: the view's delegate or key helper
// answers for its buttons, read afresh on every question.
class ItemButtons
{
public:
    struct State
    {
        // Empty: the button is the whole item (a card that opens on a click).
        // Of the item's own press (kItem): the item's name where its model
        // has none a reader can use (a calendar's bare day number), else empty.
        QString name;
        // In the view's viewport.
        QRect rect;
        bool enabled = true;
        // A tick reads as checked or not; other buttons have no such state.
        std::optional<bool> checked = std::nullopt;
    };

    // Button -1 is the item's own press (a card that opens or ticks on a
    // click), where the item has one: its node is then pressed as a click
    // on the item is.
    static constexpr int kItem = -1;

    // The reader's nodes that read through these buttons read nothing more
    // of their view from now on, and go with it.
    virtual ~ItemButtons();
    virtual std::optional<State> itemButton(const QModelIndex &index, int button) const = 0;
    // Whether the keyboard is on that button of the view's current item.
    virtual bool isKeyOn(const QModelIndex &index, int button) const = 0;
    // As a click on the button does.
    virtual void pressItemButton(const QModelIndex &index, int button) = 0;
    // Whether the item is open, where its own press opens and closes what it
    // holds (a timeline's entry): its node reads expandable, expanded or not.
    virtual std::optional<bool> isItemExpanded(const QModelIndex &) const { return std::nullopt; }
    // A widget the item holds (an unfolded entry's detail), else null: the
    // item's node holds its node after the buttons', and is described by
    // the names it shows.
    virtual QWidget *itemWidget(const QModelIndex &) const { return nullptr; }
};

// The buttons of a delegate that takes the view's clicks on them itself.
class ItemButtonClicks : public ItemButtons
{
public:
    // A button the delegate paints in an item, and what a click on it runs.
    struct Button : State
    {
        std::function<void()> press;
    };

protected:
    // A point on no part of an item (a gap, the side).
    static constexpr int kNothing = -2;
    // The part of the item at a point of the viewport: kItem, a button, or kNothing.
    virtual int partAt(const QModelIndex &index, QPoint at) const = 0;
    // Paints the item again (its held look).
    virtual void updateItem(const QModelIndex &index) = 0;

    // The mouse on the parts, for the delegate's editorEvent: the left
    // button's press and its release on the same item and the same part
    // are one click (pressItemButton); the second press of a double click
    // does nothing. Answers what editorEvent answers.
    bool takeClick(QEvent *event, const QModelIndex &index);
    // Any release over the viewport lets go of what is held; only a
    // click's reaches takeClick.
    void letGo();
    // The items changed: nothing is held.
    void forgetPress();
    // The part the mouse holds down in the item, else kNothing.
    int heldPart(const QModelIndex &index) const;

private:
    QPersistentModelIndex m_pressed;
    int m_pressedPart = kNothing;
    bool m_held = false;
};

// A button painted in an item of a Qt item view, as assistive technology
// meets it: named by the button and its item, pressed (a tick also toggled)
// as a click presses it, a child of its item's node (ItemViewAccessible),
// and told of as the focus when the keyboard reaches it (ItemViewKeys).
class ItemButtonAccessible final : public LeafAccessNode
{
public:
    ItemButtonAccessible(QAbstractItemView *view, const QModelIndex &index, int button);

    QWidget *paintedBy() const override;
    bool isValid() const override;
    QAccessibleInterface *parent() const override;
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &action) override;

private:
    std::optional<ItemButtons::State> button() const;

    // The view while its registration stands (standing()); held as a
    // QObject, which it stays while it goes.
    QAbstractItemView *view() const;

    QPointer<QObject> m_view;
    QPersistentModelIndex m_index;
    int m_button;
};

// An item view whose delegate paints buttons in its items (and answers for
// them as ItemButtons) as assistive technology reads it: Qt's table of the
// view, its node always the view's own (named and placed as the view, a
// list, a table or a tree), one stable node per item named by the model,
// whose item nodes hold the item's buttons as their children, so a reader
// browsing the tree meets them, not only one whose keys move onto them. An
// item with a press of its own (ItemButtons::kItem) is pressed through its
// node as a click on it. The focus is told from the node of the item, or
// of its button, the keys are on (ItemViewKeys).
namespace ItemViewAccessible {

// Reads `view` so from now on; `buttons` answers for its delegate.
void install(QAbstractItemView *view, QObject *owner, ItemButtons *buttons);

// Tells a reader of the changes in place to the items of the model `view`
// shows now (install does it): an item's changed name or tick, and its
// buttons', as a change of that node; the current item moved to another
// row, as the focus on it. For any item view, whoever reads it.
void tellChanges(QAbstractItemView *view);

// The node of an item as the view's node reads it: the cell of its row and
// column in a table (in a tree, its row among the rows on show), else the
// child of its row. Null for no item, or one under a closed row.
QAccessibleInterface *itemNode(QAbstractItemView *view, const QModelIndex &index);

// The node the keys are on in `view`: its current item, or the painted
// button of it they are on. Null without a current item.
QAccessibleInterface *keysNode(QAbstractItemView *view);

} // namespace ItemViewAccessible
