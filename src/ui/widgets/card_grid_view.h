#pragma once

#include <QListView>

#include <functional>

// The list of a card grid: the items of a model in a wrapping left-to-right
// flow of cells of one size, which follows the width the flow fills. Qt's
// own accessible table of the list reads it, one node per item.
class CardGridView final : public QListView
{
    Q_OBJECT
public:
    CardGridView(std::function<QSize(int width)> cellSize, QWidget *parent = nullptr);

    // The width the flow wraps at: Qt leaves room for a scroll bar that may
    // come, so the cells need not move when it does.
    int flowWidth() const;
    // The cells for the width the flow now fills. Another column count lays
    // every line out anew: the first item on show before (top) stays on top.
    void fitCells(const QModelIndex &top = QModelIndex());

protected:
    // Qt's focus on the new current card is left out: the card grid's
    // delegate tells what in the card the keys are on (ItemViewKeys).
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    std::function<QSize(int width)> m_cellSize;
    int m_columns = 0;
};
