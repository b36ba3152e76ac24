#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class QVariantAnimation;

// A wheel of texts: the item under the selection band in the middle is the
// current one. The mouse wheel and the arrow keys step one item; a drag
// scrolls freely and snaps to the nearest item on release.
class WheelPicker final : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        QColor band = QColor::fromRgba(0x1F767680);
        qreal bandRadius = 6;
        QColor text = Qt::black;
        qreal fontSize = 13;
        int sidePadding = 0; // texts wider than the rest end with an ellipsis
    };

    explicit WheelPicker(QStringList items = {}, int itemHeight = 40, QWidget *parent = nullptr);

    void setStyle(const Style &style);
    // Replaces the items; the first one is current, at once.
    void setItems(const QStringList &items);
    // The same, but the picture turns back from where it stood to the first
    // item over the duration, as a wheel that is sent home; the first item is
    // the answer from the start, so a shorter list is never read past its end.
    void setItemsTurningBack(const QStringList &items, int durationMs);
    const QStringList &items() const { return m_items; }
    int currentIndex() const { return m_index; }
    QString currentText() const { return m_items.value(m_index); }
    void setCurrentIndex(int index);
    int itemHeight() const { return m_itemHeight; }

    QSize sizeHint() const override;

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setOffset(qreal offset);
    void snapTo(int index);

    QStringList m_items;
    int m_itemHeight;
    int m_index = 0;
    qreal m_offset = 0; // scroll position in pixels: index * itemHeight when at rest
    qreal m_dragStartY = 0;
    qreal m_dragStartOffset = 0;
    bool m_dragging = false;
    int m_wheelRemainder = 0;
    QVariantAnimation *m_snap;
    Style m_style;
};
