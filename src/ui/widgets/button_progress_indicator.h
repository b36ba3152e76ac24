#pragma once

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// An indeterminate circular spinner (a turning arc) that takes a button's
// place while its action runs.
class ButtonProgressIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonProgressIndicator(
        int size = 24, QColor color = Qt::white, qreal stroke = 2, QWidget *parent = nullptr);

    QSize sizeHint() const override { return QSize(m_size, m_size); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_size;
    QColor m_color;
    qreal m_stroke;
    QVariantAnimation *m_turn;
};
