#include "ui/pages/addressList/widget/page_views.h"

#include "ui/access/keyboard_focus.h"

#include <QApplication>
#include <QBoxLayout>
#include <QScrollArea>
#include <QWidget>

#include <utility>

void swapView(QBoxLayout *host, QWidget *&current, QWidget *next, int stretch)
{
    // A view made again (the same organisation reloaded) gives the focus to
    // the counterpart of the control that had it, not to whatever Qt finds.
    QWidget *old = std::exchange(current, next);
    if (old)
        host->removeWidget(old);
    if (next) {
        host->addWidget(next, stretch);
        if (host->parentWidget() && host->parentWidget()->isVisible())
            KeyboardFocus::moveOn({ old }, { next });
    }
    if (old) {
        old->hide();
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
        if (!spaced.isEmpty()) {
            auto *gap = new QWidget;
            gap->setFixedHeight(12);
            spaced.append(gap);
        }
        spaced.append(card);
    }
    return spaced;
}
