#pragma once

#include "model/entity/case_litigation_deal_time_line.h"

#include <QList>
#include <QSet>
#include <QWidget>

class TimelineView;

// The case's history of status steps as a timeline: per entry its time, a
// header that folds and unfolds it and, unfolded, what was submitted with
// the step and when it was reviewed. It shows the case model's list in place
// (the fold lives in the entry, so entries keep it while the page is away);
// opening the page unfolds the first entry, and a reloaded list keeps the
// entries open that were open. One item view: folded entries are painted
// rows, an unfolded entry's detail is a widget; an entry's height follows
// from its data and the width.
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
    // Flips one entry's fold; that entry alone is measured and redrawn.
    void toggle(int index);
    // An unfolded entry's detail card (with its margins), or null.
    QWidget *detail(int index) const;
    int entryCount() const;
    TimelineView *view() const { return m_view; }

    // The height of an entry's row at a width.
    static int entryHeight(const CaseLitigationDealTimeLine &entry, int width);

private:
    // As above, with the number of cells in the entry's grid known.
    static int entryHeight(const CaseLitigationDealTimeLine &entry, int cells, int width);
    int cellCount(int index);
    QWidget *buildReviewInfoGridView(const CaseLitigationDealTimeLine &entry);

    // An entry's identity across reloads: status, time and which of equal ones.
    QString entryKey(int index) const;

    QList<CaseLitigationDealTimeLine> &m_timeLine;
    // Per entry, counted when first measured: a resize measures every entry.
    QList<int> m_cellCounts;
    TimelineView *m_view;
    QSet<QString> m_open;
};
