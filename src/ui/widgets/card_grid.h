#pragma once

#include "ui/widgets/painted_accessible.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QListView;
class QPainter;
class QTimer;
class RefreshController;
class RefreshListView;

// Cards laid out in the rows of a pull-to-refresh list: each row holds as
// many cards as the width takes (adaptiveColumnCount of the width less the
// side padding, by the tile width), all of one height, `spacing` apart both
// ways. The cards are painted with their rows, so a load, an append, a tick
// or a column change costs what is on show: no card is a widget.
//
// A click on a card (press and release on the same card, no drag; the
// list's own click) runs the card's tap after its splash; a click on a
// button painted in a card (press and release on it) runs that button
// instead. From a card's click until its tap's task ends the grid drops
// further card taps: one push, one request. The keyboard moves a ring over
// the cards and their buttons (arrows), Enter or Space presses what it
// rings. To assistive technology each card is an object of its own (a
// button when it has a tap, else a grouping), named by `text`, holding its
// lines and its buttons.
class CardGrid final : public QObject
{
    Q_OBJECT
public:
    // A button painted in a card: its rectangle within the viewport, as
    // `buttons` is handed the card's.
    struct Button
    {
        QString name;
        QRect rect;
        bool enabled = true;
        // A tick reads as checked or not; other buttons have no such state.
        std::optional<bool> checked = std::nullopt;
        std::function<void()> press;
    };
    struct Options
    {
        int tileWidth = 260;
        int cardHeight = 100;
        int spacing = 20;
        int sidePadding = 20;
        // Paints the item's content into the card's rectangle; the grid has
        // painted the card's colour and corners beneath.
        std::function<void(QPainter &painter, const QRect &card, int item)> paint;
        // The card's name, and the lines it shows, for assistive technology.
        std::function<QString(int item)> text;
        std::function<QStringList(int item)> lines = {};
        // The buttons painted in the card, in reading order.
        std::function<QList<Button>(int item, const QRect &card)> buttons = {};
        // Null: a click on the card (off its buttons) does nothing.
        std::function<QCoro::Task<void>(int item)> onTap = {};
        QColor cardColor = Qt::white;
        qreal cardRadius = 5;
    };

    CardGrid(RefreshListView *view, RefreshController *controller, Options options);

    // The list whose rows hold the cards.
    RefreshListView *view() const;
    int columns() const { return m_columns; }
    int rowsFor(int items) const;
    int itemCount() const { return m_items; }
    // Follows the model's item count (the list binding's row hook).
    void sync(int items);
    // Repaints one item's card.
    void updateItem(int item);
    // Where an item's card and its buttons lie in the list's viewport (empty
    // while the item has no row).
    QRect cardRect(int item) const;
    QList<Button> buttons(int item) const;

    // Text drawn in a card: one line cut with an ellipsis at the box's width.
    static void drawLine(QPainter &painter, const QRect &box, const QString &text, const QColor &colour,
        qreal pixelSize, bool bold = false, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // The width drawLine gives a line that is not cut: measured with the font
    // it draws with, so what follows on the same line starts where it ends.
    static int lineWidth(const QString &text, qreal pixelSize, bool bold = false);
    // Told of each line drawLine draws, whether it had to be cut, and where
    // its text went, so a check can tell that text meant to stay whole did
    // and lies clear of its neighbours; null tells no one.
    using LineWatch = std::function<void(const QString &text, bool cut, const QRect &drawn)>;
    static void setLineWatch(LineWatch watch);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int columnsForWidth() const;
    QString rowText(int row) const;
    void changeColumns(int columns);
    QRect cardIn(int item, const QRect &row) const;
    void paintRow(QPainter &painter, const QRect &row, int rowIndex) const;
    PaintedNode node(int row, const QRect &rect, const QList<int> &path) const;
    // The item (and the button of it, or -1) at a point of the viewport.
    std::optional<std::pair<int, int>> hit(QPoint at) const;
    // The hand over a card with a tap or an enabled button, else the arrow.
    void updateCursor(QPoint at);
    void clicked(int row, QPoint inRow);
    void tap(int item);
    void pressButton(int item, int button);
    bool key(int key);
    void ring(int item, int part);

    QPointer<RefreshListView> m_view;
    // The view's list and its viewport, for telling their events apart.
    QListView *m_list;
    QObject *m_viewport;
    Options m_options;
    int m_items = 0;
    int m_columns = 1;
    // Where the mouse was pressed, as item and button; the card shows its
    // splash while pressed and until its tap runs.
    std::optional<std::pair<int, int>> m_pressed;
    bool m_held = false;
    bool m_pending = false;
    QTimer *m_tapDelay;
    int m_tapItem = -1;
    // The keyboard's ring: an item and its part (-1 the card, else a button).
    int m_ringItem = -1;
    int m_ringPart = -1;
};
