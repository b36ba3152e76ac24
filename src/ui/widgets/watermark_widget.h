#pragma once

#include <QColor>
#include <QWidget>

// A text watermark over its whole area: rows of copies, each turned 18
// degrees clockwise about its centre. It takes no pointer input.
class WatermarkWidget final : public QWidget
{
    Q_OBJECT
public:
    WatermarkWidget(const QString &text, QColor color = QColor(0, 0, 0, 1), qreal fontSize = 18, int columnCount = 3,
        int rowCount = 10, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    qreal m_fontSize;
    int m_columns;
    int m_rows;
};
