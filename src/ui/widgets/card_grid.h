#pragma once

#include <QColor>
#include <QCoro/QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class RefreshController;
class RefreshListView;

// Cards laid out in the rows of a pull-to-refresh list: each row holds as
// many cards as the width takes (adaptiveColumnCount of the width less the
// side padding, by the tile width), all of one height, `spacing` apart both
// ways. Only the rows on show exist as widgets, and a card is made once for
// as long as it stays on show: after a refresh the rows are made anew;
// appended items add rows (the old last row takes its new cards beside the
// ones it has); a width that changes the column count moves the cards on
// show into the new rows; a changed item remakes its own card only.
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int columnsForWidth() const;
    QWidget *createRow(int row);
    QWidget *makeCard(int item);
    void describeCard(QWidget *card, int item) const;
    QWidget *tapArea(QWidget *card, int item);
    void changeColumns(int columns);
    void dropSpareCards();

    QPointer<RefreshListView> m_view;
    Options m_options;
    int m_items = 0;
    int m_columns = 1;
    bool m_resetPending = true;
    // The cards on show while the column count changes, by item: the new
    // rows take them instead of making them again.
    QHash<int, QWidget *> m_spare;
};
