#pragma once

#include "ui/widgets/rounded_card.h"

class QLabel;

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

private:
    QLabel *m_count;
    QLabel *m_label;
    QColor m_countColor;
};
