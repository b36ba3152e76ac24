/*
 * Builds and switches page content: a stack with its view swap, a white scroll area and a gapped
 * card list.
 */
#include "ui/pages/addressList/widget/page_views.h"

#include "ui/access/keyboard_focus.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QWidget>

#include <utility>

QStackedLayout *viewStack(QWidget *holder)
{
    auto *stack = new QStackedLayout(holder);
    stack->setStackingMode(QStackedLayout::StackAll);
    return stack;
}

void swapView(QStackedLayout *host, QWidget *&current, QWidget *next)
{
    // The caller's pointer already names the new view while the focus moves and the old view
    // leaves.
    QWidget *old = std::exchange(current, next);
    if (next) {
        host->addWidget(next);
        KeyboardFocus::handOver(old, next);
        host->setCurrentWidget(next);
    }
    if (old) {
        // The layout does not own its widgets, so the view taken out still has to be deleted here.
        host->removeWidget(old);
        old->deleteLater();
    }
}

QScrollArea *whiteListArea(const QString &objectName)
{
    auto *area = new QScrollArea;
    area->setObjectName(objectName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    area->viewport()->setPalette(white);
    return area;
}

QList<QWidget *> spacedCards(const QList<QWidget *> &cards)
{
    QList<QWidget *> spaced;
    for (QWidget *card : cards) {
        // A gap precedes each card but the first: three cards give five widgets.
        if (!spaced.isEmpty()) {
            auto *gap = new QWidget;
            gap->setFixedHeight(12);
            spaced.append(gap);
        }
        spaced.append(card);
    }
    return spaced;
}
