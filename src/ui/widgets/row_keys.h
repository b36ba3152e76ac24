#pragma once

#include "ui/widgets/item_button_accessible.h"
#include "ui/widgets/refresh_list_view.h"

#include <QObject>

#include <functional>

class QListView;
class QModelIndex;
class RefreshListView;

// The keys on the painted rows of a pull-to-refresh list, as in any Qt item
// view; every painted list has one (RefreshListView::rowKeys). The list's
// own: ↑/↓, Home, End, PageUp and PageDown move the current row. Added here:
// Enter or Space presses the current row, ←/→ move between the row and the
// buttons painted on it, and Enter or Space on a button presses that button.
// The page paints the mark (marks, currentButton). A screen reader reads the
// rows as Qt's table of the list tells them (the current row has the
// focus); a button the keys reach is told of as the focus, named by itself
// and its row, its press action the button's press. The list's load-more
// footer keeps its own Enter.
class RowKeys final : public QObject, private ItemButtons
{
    Q_OBJECT
public:
    struct Options
    {
        // Presses the row itself (button -1) or one of its buttons, as a
        // click there does.
        std::function<void(int row, int button)> press;
        // The buttons painted on a row, in the list's viewport; none: no buttons.
        std::function<QList<RefreshListView::RowButton>(int row)> buttons = {};
        // The row the keys start on when they come into the list; none: the first.
        std::function<int()> start = {};
    };

    RowKeys(RefreshListView *list, Options options);
    ~RowKeys() override;

    // The list's current row, or -1.
    int currentRow() const;
    // -1: the row itself; else the button the keys are on.
    int currentButton() const { return m_button; }
    // Whether a row carries the keys' mark: it is current, and the list has
    // the focus from the keys (a click sets no mark).
    bool marks(int row) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &index, int button) const override;
    void pressItemButton(const QModelIndex &index, int button) override;
    int buttonCount(int row) const;
    QListView *view() const;
    bool keyPress(int key, Qt::KeyboardModifiers modifiers, bool repeat);
    void setButton(int button);
    void setKeys(bool keys);
    void currentChanged(const QModelIndex &current, const QModelIndex &previous);
    void repaintRow(int row);
    void announce();

    RefreshListView *m_list;
    Options m_options;
    int m_button = -1;
    bool m_keys = false;
    // The node of the button last told of.
    unsigned m_announced = 0;
};
