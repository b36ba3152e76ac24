#pragma once

#include "model/entity/case_litigation_deal_time_line.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The case's history of status steps as a timeline: per entry its time, a
// header that folds and unfolds it and, unfolded, what was submitted with
// the step and when it was reviewed. It shows the case model's list in place
// (the fold lives in the entry, so entries keep it while the page is away);
// opening the page unfolds the first entry.
class LitigationInfoProcessPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LitigationInfoProcessPage(QList<CaseLitigationDealTimeLine> &timeLine, QWidget *parent = nullptr);

    // Reads the list anew after the model refilled or changed it.
    void refresh();
    // Flips one entry's fold and redraws that entry.
    void toggle(int index);
    // The header of an entry (a named button), or null.
    QAbstractButton *header(int index) const;
    // The entry's row, or null.
    QWidget *entry(int index) const;
    int entryCount() const { return int(m_entries.size()); }

private:
    QWidget *buildProcessWidget(int index);
    QWidget *buildReviewInfoGridView(const CaseLitigationDealTimeLine &entry);

    QList<CaseLitigationDealTimeLine> &m_timeLine;
    QVBoxLayout *m_column;
    QList<QWidget *> m_entries;
};
