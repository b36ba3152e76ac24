#pragma once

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
    explicit WheelPicker(QStringList items = {}, int itemHeight = 40, QWidget *parent = nullptr);

    void setItems(const QStringList &items);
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
};
