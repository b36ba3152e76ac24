#pragma once

#include "ui/widgets/ripple_widget.h"

#include <QStringList>

class QGridLayout;

// The hot news card: the two heading words (the first in blue), a rule, the
// items in two columns filling row by row, and "详情" with an arrow. A tap
// anywhere on the card runs its action; the items have none of their own.
class HomeRemindWidget final : public RippleWidget
{
    Q_OBJECT
public:
    HomeRemindWidget(const QString &firstWord, const QString &secondWord, TapTask onTap, QWidget *parent = nullptr);

    // One item per title: the items there take the new titles, the
    // difference is added or hidden.
    void setTitles(const QStringList &titles);
    // The items on show, in order.
    QList<QWidget *> items() const { return m_items.first(m_shown); }

private:
    QGridLayout *m_itemGrid;
    QList<QWidget *> m_items;
    qsizetype m_shown = 0;
};
