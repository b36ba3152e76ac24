#pragma once

#include "model/entity/mediate_info_detail.h"

#include <QList>
#include <QWidget>

class TimelineView;

// The mediation history as a timeline: per entry its time, a header that
// folds and unfolds it (the fold lives in the entry, so it outlasts a
// redraw) and, unfolded, what was submitted at that step. It shows the
// model's list in place; a reload of the list builds a new page. One item
// view: folded entries are painted rows, an unfolded entry's detail a widget.
class MediateInfoProcessPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MediateInfoProcessPage(QList<CaseMediateDealTimeLine> *timeLines, QWidget *parent = nullptr);

    // Flips one entry's fold; that entry alone is measured and redrawn.
    void toggle(int index);
    int entryCount() const;
    // An unfolded entry's detail box, or null.
    QWidget *detail(int index) const;
    TimelineView *view() const { return m_view; }

private:
    QWidget *buildDetail(const CaseMediateDealTimeLine &entry, int width);

    QList<CaseMediateDealTimeLine> *m_timeLines;
    TimelineView *m_view;
};
