#pragma once

#include "ui/access/item_button_accessible.h"

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class ItemViewKeys;
class QKeyEvent;
class QListView;

// The rows of a list view over a page's own model (a paged list model, or a
// proxy of it), painted from the model's roles (BaseListModel::itemAt for
// the row's item). The delegate paints a row (Options::paint, then the
// keys' ring) and takes the list's clicks in editorEvent: a click (press and
// release on the same row and the same part; none for the second click of a
// double click, none after a drag or a pull) on a button painted in the row
// runs that button, elsewhere on the row Options::onPress. Keys are the
// list's: ↑/↓, Home, End, PageUp and PageDown move the current row; ←/→ step
// over the row's buttons; Enter or Space presses the current row or button.
// A reader reads Qt's table of the list, one node per row named by the
// model's Qt::AccessibleTextRole, the current row focused; the row or the
// button the keys reach is told of as the focus (ItemViewKeys), and every
// row's buttons are its node's children (ItemViewAccessible).
class RowDelegate : public QStyledItemDelegate, protected ItemButtonClicks
{
    Q_OBJECT
public:
    using Button = ItemButtonClicks::Button;
    struct Options
    {
        // Height of a row at the viewport's width (required).
        std::function<int(const QModelIndex &index, int width)> height;
        // Paints one row into rect; pressed while the mouse holds it off its
        // buttons, or on a button without a name (one that is the whole row).
        std::function<void(QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed)> paint;
        // The buttons painted in the row spanning rect, in reading order.
        std::function<QList<Button>(const QModelIndex &index, const QRect &rect)> buttons = {};
        // A click, Enter or Space on the row off its buttons; null: nothing.
        std::function<void(const QModelIndex &index)> onPress = {};
        // The row the keys start on when they come into the list; none: the
        // first on show.
        std::function<int()> keysStart = {};
        // Every row has one height (a speed hint for long lists).
        bool uniformHeights = false;
        // The page paints where the keys are (marks, currentPart); else the
        // delegate rings the current row, or its button the keys are on.
        bool ownKeysMark = false;
        // What a reader hears of a row with onPress where it says more than
        // the model's text (the chosen one of several says so); its buttons
        // read the row by the model's text. Null: the model's text.
        std::function<QString(const QModelIndex &index)> rowName = {};
    };

    // Paints and answers for the rows of `view` (made by newList), which
    // shows its model.
    RowDelegate(QListView *view, Options options);

    // A list view ready for rows: no frame, scrolled by pixels, no selection
    // (the current row is what the keys are on), over `model`; it leaves
    // telling a reader of the current row to its delegate.
    static QListView *newList(QAbstractItemModel *model, QWidget *parent = nullptr);

    QListView *view() const { return m_view; }
    // Where a row and its buttons lie in the view's viewport.
    QRect rowRect(int row) const;
    QList<Button> buttons(int row) const;
    // -1: the row itself; else the button of the current row the keys are on.
    int currentPart() const { return m_part; }
    // Whether the keys' ring is on the row (it is current and the keys brought it there).
    bool marks(const QModelIndex &index) const;
    // The button of the row that the mouse holds down (for its pressed look), or -1.
    int heldButton(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::optional<State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &index, int button) const override;
    void pressItemButton(const QModelIndex &index, int button) override;

private:
    static constexpr int kRow = ItemButtons::kItem;

    int partAt(const QModelIndex &index, QPoint at) const override;
    void press(const QModelIndex &index, int part);
    bool key(QKeyEvent *event);
    int firstRowShown() const;
    void currentMoved(const QModelIndex &current, const QModelIndex &previous);
    void updateItem(const QModelIndex &index) override;

    QListView *m_view;
    QWidget *m_viewport = nullptr;
    Options m_options;
    int m_part = kRow;
    ItemViewKeys *m_keys;
    int m_width = -1;
};
