#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

#include <functional>

// A vertical scroll of items whose heights follow from the width alone.
// Only the items in view exist as widgets: each is made when it scrolls in
// and deleted when it scrolls out, so an item's widget keeps no state of its
// own. Pages with hundreds of large items open and resize at the cost of the
// few on show. Nothing is measured or made while the column is hidden: a page
// built before it is laid out makes its items once, at the width they get.
class LazyColumn final : public QAbstractScrollArea
{
    Q_OBJECT
public:
    struct Items
    {
        std::function<int(int item, int width)> height;
        std::function<QWidget *(int item)> create;
        // Optional, for items that depend on the width (the rows of a grid):
        // called with each new width before measuring; answers the new
        // number of items, all made anew, or -1 when they stay as they are.
        std::function<int(int width)> rearrange;
    };

    explicit LazyColumn(Items items, QWidget *parent = nullptr);

    // Space above the first and below the last item.
    void setPadding(int top, int bottom);
    // A new number of items, all made anew; the scroll stays where it was.
    void reset(int count);
    // Remakes one item (its height may have changed).
    void updateItem(int item);
    int count() const { return m_count; }
    // The item's widget while it is on show, else null.
    QWidget *itemWidget(int item) const { return m_widgets.value(item); }
    // The total height of the items and the padding at the current width.
    int contentHeight() const { return m_contentHeight; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void measure(int count);
    void place();

    Items m_items;
    QList<int> m_tops; // each item's top at the measured width
    QList<int> m_heights;
    QHash<int, QWidget *> m_widgets;
    int m_count = 0;
    int m_measuredWidth = -1;
    int m_contentHeight = 0;
    int m_paddingTop = 0;
    int m_paddingBottom = 0;
    bool m_measuring = false;
};
