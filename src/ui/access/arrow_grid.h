#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;

// Buttons standing in a grid (days, months) are one Tab stop, as an item
// view is: Tab reaches the current one and leaves the grid with the next
// Tab; ← → step one, ↑ ↓ one row, Home and End go to the ends, stepping
// over buttons that are disabled or hidden; Enter and Space press the one
// the keys are on. A button that takes the focus any other way (a click)
// becomes the current one. Lives as long as the first button.
class ArrowGrid final : public QObject
{
public:
    // `buttons` in reading order, `columns` to a row.
    ArrowGrid(const QList<QAbstractButton *> &buttons, int columns);

    QAbstractButton *current() const { return m_current; }
    // The one Tab reaches; while the keys are in the grid, they go there too.
    void setCurrent(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool step(QAbstractButton *from, int key);
    void makeCurrent(QAbstractButton *button);

    QList<QAbstractButton *> m_buttons;
    int m_columns;
    QPointer<QAbstractButton> m_current;
};
