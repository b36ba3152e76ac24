#pragma once

#include "ui/access/item_button_accessible.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QPersistentModelIndex>
#include <QRect>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class ItemViewKeys;
class QAbstractItemModel;
class QKeyEvent;

class QListView;
class QTimer;
class RefreshListView;

// Cards in a pull-to-refresh list, one item of a list model per card. The
// list shows the model itself (a CardGridView in the RefreshListView): a wrapping
// left-to-right flow of cells of one size, as many to a line as the width
// takes (adaptiveColumnCount of the width less the side spacing, by the
// tile width), the cards `spacing` apart and from the sides. This delegate
// paints a card (its colour and corners, then Options::paint), and answers
// the clicks and keys that land on it.
//
// A click (press and release on the same card, as the list tells its
// delegate; none for the second click of a double click, none after a drag)
// on a button painted in the card (press and release on that button) runs
// the button; elsewhere on the card it runs the card's tap after its splash.
// From a tap until its task ends further taps are dropped: one push, one
// request. The keyboard is the list's: arrows move the current card
// (Left and Right also step over its buttons), Home, End, PageUp and
// PageDown; Enter or Space presses the current card or button. Assistive
// technology reads the list as Qt's table of it, one node per card, named
// by the model's Qt::AccessibleTextRole; the current card has the focus.
// A card's buttons are its node's children, and a card with a tap is
// pressed through its node as a click on it (ItemViewAccessible). A card
// that opens on a tap is told of as the focus also as a button read as the
// card (when it becomes current, or the list takes the focus back), whose
// press runs the tap as a click does. A button the keyboard reaches is told
// of as the focus too, named by itself and its card, pressed as a click
// presses it.
class CardDelegate final : public QStyledItemDelegate, private ItemButtonClicks
{
    Q_OBJECT
public:
    // Its rectangle within the viewport, as `buttons` is handed the card's.
    using Button = ItemButtonClicks::Button;
    struct Options
    {
        int tileWidth = 260;
        int cardHeight = 100;
        // Between cards both ways, and from the list's sides and top.
        int spacing = 20;
        // From the list's sides, and above each line of cards; below 0: spacing.
        int sideSpacing = -1;
        int lineSpacing = -1;
        // The columns for the width the flow fills; null: as many tiles as
        // the width less its sides takes.
        std::function<int(int width)> columns = {};
        // Paints the item's content into the card's rectangle; the delegate
        // has painted the card's colour and corners beneath.
        std::function<void(QPainter &painter, const QRect &card, int item)> paint;
        // The buttons painted in the card, in reading order.
        std::function<QList<Button>(int item, const QRect &card)> buttons = {};
        // Null: a click on the card (off its buttons) does nothing.
        std::function<QCoro::Task<void>(int item)> onTap = {};
        // The cards onTap is for; null: every card.
        std::function<bool(int item)> tappable = {};
        // The cards' height at the list's width in that many columns; null:
        // cardHeight at every width.
        std::function<int(int width, int columns)> cardHeightAt = {};
        QColor cardColor = Qt::white;
        qreal cardRadius = 5;
    };
    // A line drawLine drew: its whole text, whether it was cut, where it went.
    struct Line
    {
        QString text;
        bool cut = false;
        QRect rect;
    };

    // Shows items (a list model) in view, painted by this delegate.
    CardDelegate(RefreshListView *view, QAbstractItemModel *items, Options options);

    RefreshListView *view() const;
    QListView *listView() const;
    int columns() const;
    int itemCount() const;
    // Where an item's card and its buttons lie in the list's viewport.
    QRect cardRect(int item) const;
    QList<Button> buttons(int item) const;
    // The lines the item's card draws, as it paints them at its place.
    QList<Line> drawnLines(int item) const;

    // Text drawn in a card: one line cut with an ellipsis at the box's width.
    static void drawLine(QPainter &painter, const QRect &box, const QString &text, const QColor &colour,
        qreal pixelSize, bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // The width drawLine gives a line that is not cut: measured with the font
    // it draws with, so what follows on the same line starts where it ends.
    static int lineWidth(const QString &text, qreal pixelSize, bool bold = false);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &index, int button) const override;
    void pressItemButton(const QModelIndex &index, int button) override;

    // A card's part: the card itself, or one of its buttons.
    static constexpr int kCard = ItemButtons::kItem;
    // Where the keyboard lands in the next current card.
    enum Arrival { kFirstPart, kLastPart, kKeepPart };

    QSize cellSize(int width) const;
    int sideSpacing() const;
    int lineSpacing() const;
    // Whether a click on the item's card (off its buttons) runs onTap.
    bool taps(int item) const;
    QRect cardIn(const QRect &cell) const;
    // The part of the item's card at a point of the viewport: kCard, a
    // button's position, or kNothing (a gap, the side).
    int partAt(const QModelIndex &index, QPoint at) const override;
    // The parts the keyboard steps over in a card: the card when it has a
    // tap, then its buttons.
    QList<int> keyParts(int item) const;
    void press(int item, int part);
    void tap(const QModelIndex &index);
    bool key(QKeyEvent *event);
    void currentMoved(const QModelIndex &current);
    void updateItem(const QModelIndex &index) override;
    void updateCursor(QPoint at);

    RefreshListView *m_view;
    QListView *m_list = nullptr;
    QWidget *m_viewport = nullptr;
    QAbstractItemModel *m_items;
    Options m_options;
    mutable int m_columns = 1;
    mutable int m_cardHeight = m_options.cardHeight;
    // From a card's click until its tap runs, the card shows its splash.
    bool m_pending = false;
    QTimer *m_tapDelay;
    QPersistentModelIndex m_tapIndex;
    // The part of the current card the keyboard is on; the ring shows once
    // a key moved it, until the mouse presses.
    int m_part = kCard;
    std::optional<Arrival> m_partOnArrival;
    ItemViewKeys *m_keys = nullptr;
    // The mouse makes the card it presses current: no button is told of.
    bool m_mouseDown = false;
};
