#pragma once

#include <QLayout>
#include <QList>

#include <functional>

// The columns of a card grid: the available width divided by the tile width,
// rounded down, and at least one.
int adaptiveColumnCount(int availableWidth, int tileWidth);

// A grid of tiles that takes as many columns as its width holds (see
// adaptiveColumnCount). The tiles share each row's width equally and keep
// one aspect ratio (width over height), row by row in the order added; a
// tile hidden takes no place. The grid's height follows its width, so it
// grows in a scrolling column.
class AdaptiveGridLayout final : public QLayout
{
    Q_OBJECT
public:
    explicit AdaptiveGridLayout(int tileWidth, QWidget *parent = nullptr);
    ~AdaptiveGridLayout() override;

    void setAspectRatio(qreal widthOverHeight);
    // Tiles of this height whatever their width (0: the aspect ratio decides).
    void setTileHeight(int height);
    void setHorizontalSpacing(int spacing);
    void setVerticalSpacing(int spacing);
    // What the column count is computed from; by default the grid's own
    // inner width. A page whose tiles follow the window passes the window's.
    void setColumnWidthSource(std::function<int()> source);

    int columnCount() const { return columnsFor(contentsRect().width()); }

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;

private:
    int columnsFor(int innerWidth) const;
    // Lays the tiles out in rect (when apply) and answers the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_tileWidth;
    qreal m_aspectRatio = 1;
    int m_tileHeight = 0;
    int m_hSpacing = 0;
    int m_vSpacing = 0;
    std::function<int()> m_columnWidthSource;
};
