#pragma once

#include "model/entity/case_litigation_deal_time_line.h"

#include <QList>
#include <QSet>
#include <QWidget>

class LazyColumn;
class QAbstractButton;

// The case's history of status steps as a timeline: per entry its time, a
// header that folds and unfolds it and, unfolded, what was submitted with
// the step and when it was reviewed. It shows the case model's list in place
// (the fold lives in the entry, so entries keep it while the page is away);
// opening the page unfolds the first entry, and a reloaded list keeps the
// entries open that were open. Only the entries on show exist
// as widgets; an entry's height follows from its data and the width.
class LitigationInfoProcessPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTimeColumnWidth = 150;
    static constexpr int kCellTileWidth = 260;

    explicit LitigationInfoProcessPage(QList<CaseLitigationDealTimeLine> &timeLine, QWidget *parent = nullptr);

    // Reads the list anew after the model refilled or changed it; entries
    // open before stay open.
    void refresh();
    // Flips one entry's fold and redraws that entry.
    void toggle(int index);
    // The header of an entry on show (a named button), or null.
    QAbstractButton *header(int index) const;
    // The entry's row while it is on show, else null.
    QWidget *entry(int index) const;
    int entryCount() const;
    LazyColumn *column() const { return m_column; }

    // The height of an entry's row at a width.
    static int entryHeight(const CaseLitigationDealTimeLine &entry, int width);

private:
    // As above, with the number of cells in the entry's grid known.
    static int entryHeight(const CaseLitigationDealTimeLine &entry, int cells, int width);
    int cellCount(int index);
    QWidget *buildProcessWidget(int index);
    QWidget *buildReviewInfoGridView(const CaseLitigationDealTimeLine &entry);

    // An entry's identity across reloads: status, time and which of equal ones.
    QString entryKey(int index) const;

    QList<CaseLitigationDealTimeLine> &m_timeLine;
    // Per entry, counted when first measured: a resize measures every entry.
    QList<int> m_cellCounts;
    LazyColumn *m_column;
    QSet<QString> m_open;
};
