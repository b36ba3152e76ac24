#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

// One stage of the case distribution: its count, centred, over a pale blue
// strip with its label. Painted, one widget: a reader reads label and count
// as its name, told when they change.
class CaseStatusTile final : public QWidget
{
    Q_OBJECT
public:
    static const QColor kPendingColor;
    static const QColor kProcessColor;
    static const QColor kCompletedColor;

    explicit CaseStatusTile(QWidget *parent = nullptr);

    void setNode(const QString &label, qint64 count, const QColor &countColor);
    QString label() const { return m_label; }
    QString countText() const { return QString::number(m_count); }
    QColor countColor() const { return m_countColor; }

    // The tile painted into rect (here, and in a list's painted rows).
    static void paint(
        QPainter &painter, const QRect &rect, const QString &label, qint64 count, const QColor &countColor);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    qint64 m_count = 0;
    QColor m_countColor;
};
