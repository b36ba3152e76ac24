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
    HomeRemindWidget(const QString &firstWord, const QString &secondWord, TapTask onTap,
        QWidget *parent = nullptr);

    // Replaces the item views (the card owns them).
    void setItems(const QList<QWidget *> &items);
    QList<QWidget *> items() const { return m_items; }

    // A news item: a blue dot and the title on one line.
    static QWidget *buildItem(const QString &title);

private:
    QGridLayout *m_itemGrid;
    QList<QWidget *> m_items;
};
