#pragma once

#include <QColor>
#include <QWidget>

// One line of text drawn at the largest size from maxPixelSize down to
// minPixelSize that fits the width, rather than wrapping; below the smallest
// size it is cut with an ellipsis. Screen readers read the whole text.
class ScaleDownLabel final : public QWidget
{
    Q_OBJECT
public:
    ScaleDownLabel(int maxPixelSize, int minPixelSize, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(const QColor &color);
    void setAlignment(Qt::Alignment alignment);
    // The size the text is drawn at for the current width.
    int fittedPixelSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont fontOf(int pixelSize) const;

    QString m_text;
    QColor m_color = Qt::black;
    Qt::Alignment m_alignment = Qt::AlignCenter;
    int m_max;
    int m_min;
};
