#pragma once

#include "ui/widgets/rounded_card.h"

class QLabel;
class QPainter;

// One stage of the case distribution: its count, centred, over a pale blue
// strip with its label. Screen readers read label and count.
class CaseStatusTile final : public RoundedCard
{
    Q_OBJECT
public:
    static const QColor kPendingColor;
    static const QColor kProcessColor;
    static const QColor kCompletedColor;

    explicit CaseStatusTile(QWidget *parent = nullptr);

    void setNode(const QString &label, qint64 count, const QColor &countColor);
    QString label() const;
    QString countText() const;
    QColor countColor() const { return m_countColor; }

    // The same tile painted into rect (a list's painted rows).
    static void paint(QPainter &painter, const QRect &rect, const QString &label, qint64 count, const QColor &countColor);

private:
    QLabel *m_count;
    QLabel *m_label;
    QColor m_countColor;
};
