/*
 * Lays out the card once in the constructor: heading words, rule, an empty two-column grid, then
 * the label and arrow. setTitles() fills that grid and can be called repeatedly. Item widgets are
 * made on demand, kept in m_items and reused, so that list only grows, while m_shown tells how
 * many from the front carry current titles.
 */
#include "ui/pages/home/home_remind_widget.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace home_remind {

QLabel *word(const QString &text, const QColor &color)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, color, 20, true);
    return label;
}

} // namespace home_remind

HomeRemindWidget::HomeRemindWidget(const QString &firstWord, const QString &secondWord, TapTask onTap, QWidget *parent)
    : RippleWidget(nullptr, parent)
{
    setText(firstWord + secondWord);
    setBackgroundColor(Qt::white);
    setCornerRadius(5);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(0);
    row->addWidget(home_remind::word(firstWord, AppStyle::primary));
    row->addWidget(home_remind::word(secondWord, Qt::black));
    row->addSpacing(15);
    auto *rule = new RoundedCard(AppStyle::argb(0xFFE5E5E5), 1);
    rule->setFixedSize(2, 45);
    row->addWidget(rule);
    row->addSpacing(15);

    auto *itemArea = new QWidget;
    m_itemGrid = new QGridLayout(itemArea);
    m_itemGrid->setContentsMargins(0, 0, 0, 0);
    m_itemGrid->setHorizontalSpacing(10);
    m_itemGrid->setVerticalSpacing(6);
    m_itemGrid->setColumnStretch(0, 1);
    m_itemGrid->setColumnStretch(1, 1);
    // The one stretch factor in the row: spare width goes to the items, while the heading and the
    // arrow keep their size.
    row->addWidget(itemArea, 1);
    row->addSpacing(15);

    auto *more = new QLabel(QStringLiteral("详情"));
    AppStyle::setTextLook(more, AppStyle::argb(0xFF999999), 13);
    row->addWidget(more);
    auto *arrow = new QLabel;
    arrow->setPixmap(
        svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::argb(0xFF999999), 2));
    row->addWidget(arrow);
    setChild(content);
    setOnTapTask(std::move(onTap));
}

void HomeRemindWidget::setTitles(const QStringList &titles)
{
    // Adds just the shortfall: with 3 items and 5 titles two are made, with 5 items and 3 titles
    // none.
    while (m_items.size() < titles.size()) {
        // A blue dot and the title on one line.
        auto *item = new QWidget;
        auto *row = new QHBoxLayout(item);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
        auto *dot = new RoundedCard(AppStyle::primary, 3);
        dot->setFixedSize(6, 6);
        row->addWidget(dot, 0, Qt::AlignVCenter);
        auto *text = new ElidedLabel;
        AppStyle::setTextLook(text, AppStyle::argb(0xFF666666), 12);
        row->addWidget(text, 1);
        // The size before the append is the new item's index, so this must precede the append:
        // index 4 lands in row 2, column 0.
        m_itemGrid->addWidget(item, int(m_items.size() / 2), int(m_items.size() % 2));
        m_items.append(item);
    }
    m_shown = titles.size();
    // Walks the items and not the titles, so leftovers of a longer list get hidden: with 5 items
    // and 3 titles, items 3 and 4 keep their old text unseen. An empty list hides them all.
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i < m_shown)
            m_items.at(i)->findChild<ElidedLabel *>()->setFullText(titles.at(i));
        m_items.at(i)->setVisible(i < m_shown);
    }
}

#include "moc_home_remind_widget.cpp"
