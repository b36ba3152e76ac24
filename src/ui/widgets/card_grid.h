#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class RefreshController;
class RefreshListView;

// Cards laid out in the rows of a pull-to-refresh list: each row holds as
// many cards as the width takes (adaptiveColumnCount of the width less the
// side padding, by the tile width), all of one height, `spacing` apart both
// ways. The rows are painted; the cards stand over them as widgets of the
// list's viewport, made only for the rows on show and placed by the grid
// after every layout and scroll, a few milliseconds' worth each turn of the
// loop (a card still to come shows bare meanwhile). A card made stays while
// on show and a while aside: a scroll or a width that changes the column
// count moves the cards there are and makes only those of items new on
// show; appended items get cards where they show; a changed item remakes
// its own card only; after a refresh every card is made anew.
class CardGrid final : public QObject
{
    Q_OBJECT
public:
    struct Options
    {
        int tileWidth = 260;
        int cardHeight = 100;
        int spacing = 20;
        int sidePadding = 20;
        std::function<QWidget *(int item)> createCard;
        std::function<QString(int item)> text;
        // Set: the grid wraps each card in a tap area of cardColor and
        // cardRadius (the card itself stays transparent, so the splash shows)
        // that stays pending until the task ends. Null: cards take no taps.
        std::function<QCoro::Task<void>(int item)> onTap;
        QColor cardColor = Qt::white;
        qreal cardRadius = 5;
    };

    CardGrid(RefreshListView *view, RefreshController *controller, Options options);

    int columns() const { return m_columns; }
    int rowsFor(int items) const;
    int itemCount() const { return m_items; }
    // Follows the model's item count (the list binding's row hook).
    void sync(int items);
    // Remakes the card of one item while it is on show.
    void updateItem(int item);
    // The card of an item while its row is on show, else null: the tap area
    // when the grid has a tap.
    QWidget *card(int item) const;
    // Cards on show are still being made (a few each turn of the loop).
    bool isMakingCards() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int columnsForWidth() const;
    QWidget *makeCard(int item);
    void describeCard(QWidget *card, int item) const;
    QWidget *tapArea(QWidget *card, int item);
    void changeColumns(int columns);
    // Puts the cards of the rows on show in their places, making those
    // missing; hides the others and keeps a few of them aside.
    void placeCards();
    QRect cardRect(int item, const QRect &row) const;
    void dropCards();

    QPointer<RefreshListView> m_view;
    Options m_options;
    int m_items = 0;
    int m_columns = 1;
    bool m_resetPending = true;
    // Every card made, by item: those on show and those kept aside, hidden.
    QHash<int, QWidget *> m_cards;
    int m_mostShown = 0;
    // Since the first card made in this turn of the loop; the next turn
    // places the cards again, with a new allowance.
    QElapsedTimer m_turn;
    QTimer *m_placeLater;
};
