#pragma once

#include "model/entity/mediate_info_detail.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

// The mediation history as a timeline: per entry its time, a header that
// folds and unfolds it (the fold lives in the entry, so it outlasts a
// redraw) and, unfolded, what was submitted at that step. It shows the
// model's list in place; a reload of the list builds a new page.
class MediateInfoProcessPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MediateInfoProcessPage(QList<CaseMediateDealTimeLine> *timeLines, QWidget *parent = nullptr);

    // Flips one entry's fold and redraws that entry.
    void toggle(int index);
    // The header of an entry (a named button), or null.
    QAbstractButton *header(int index) const;

private:
    QWidget *buildEntry(int index);
    QWidget *buildDetail(const CaseMediateDealTimeLine &entry);

    QList<CaseMediateDealTimeLine> *m_timeLines;
    QVBoxLayout *m_column;
    QList<QWidget *> m_entries;
};
