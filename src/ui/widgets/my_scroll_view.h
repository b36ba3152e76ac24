#pragma once

#include <QMargins>
#include <QWidget>

class QScrollArea;
class QVBoxLayout;

// A page body: the children in a column inside a vertical scroll area with
// the padding, and an optional bottom view fixed below the scrolling part.
class MyScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit MyScrollView(
        const QList<QWidget *> &children, QMargins padding = {}, QWidget *bottom = nullptr, QWidget *parent = nullptr);

    QScrollArea *scrollArea() const { return m_area; }
    QWidget *bottom() const { return m_bottom; }

private:
    QScrollArea *m_area;
    QWidget *m_bottom;
};
