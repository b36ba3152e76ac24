#pragma once

#include <QAccessible>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QString>

#include <optional>

class QAbstractItemView;

// What an item view paints as the buttons of its items (a card's 查看, a
// row's tick) and what pressing one does: the view's delegate or key helper
// answers for its buttons, read afresh on every question.
class ItemButtons
{
public:
    struct State
    {
        // Empty: the button is the whole item (a card that opens on a click).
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

    virtual ~ItemButtons() = default;
    virtual std::optional<State> itemButton(const QModelIndex &index, int button) const = 0;
    // Whether the keyboard is on that button of the view's current item.
    virtual bool isKeyOn(const QModelIndex &index, int button) const = 0;
    // As a click on the button does.
    virtual void pressItemButton(const QModelIndex &index, int button) = 0;
};

// A button painted in an item of a Qt item view, as assistive technology
// meets it: named by the button and its item, pressed (a tick also toggled)
// as a click presses it, a child of its item's node (ItemViewAccessible),
// and told of as the focus when the keyboard reaches it (announceFocus).
// `owner` is the QObject behind `buttons`.
class ItemButtonAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ItemButtonAccessible(
        QAbstractItemView *view, QObject *owner, ItemButtons *buttons, const QModelIndex &index, int button);

    // Tells assistive technology that the keyboard is on that button (made
    // and registered here; the node told of before, in *told, goes).
    static void announceFocus(QAbstractItemView *view, QObject *owner, ItemButtons *buttons, const QModelIndex &index,
        int button, unsigned *told);
    // Forgets the node told of last.
    static void forget(unsigned *told);

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &action) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    std::optional<ItemButtons::State> button() const;

    QPointer<QAbstractItemView> m_view;
    QPointer<QObject> m_owner;
    ItemButtons *m_buttons;
    QPersistentModelIndex m_index;
    int m_button;
};

// An item view whose delegate paints buttons in its items (and answers for
// them as ItemButtons) as assistive technology reads it: Qt's own table of
// the view, one node per item named by the model, the current one focused,
// whose item nodes hold the item's buttons as their children, so a reader
// browsing the tree meets them, not only one whose keys move onto them. An
// item with a press of its own (ItemButtons::kItem) is pressed through its
// node as a click on it.
namespace ItemViewAccessible {

// Reads `view` so from now on; `buttons` answers for its delegate.
void install(QAbstractItemView *view, QObject *owner, ItemButtons *buttons);

} // namespace ItemViewAccessible
