/*
 * Keeps a row of filter chips in step with a list of counts. setCountList() rebuilds three
 * parallel lists, the chips, their entry indexes and their states, which must stay of equal length
 * and order, since tapChip() and restyle() look them up by position in the row. The choice is
 * stored as an entry index and not as a position, and a tap passes the chip's state to the
 * callback.
 */
#include "ui/pages/case/review/case_review_filter_toolbar.h"

#include "ui/pages/case/chip_strip.h"
#include "util/text_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>

#include <utility>

CaseReviewFilterToolbar::CaseReviewFilterToolbar(OnTap onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    setFixedHeight(44);
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // build() has to run before setCountList(), which fills the row it puts into m_row.
    outer->addWidget(chip_strip::build(m_row));
    setCountList({});
}

QString CaseReviewFilterToolbar::chipLabel(CaseReviewStatus status)
{
    switch (status) {
    case CaseReviewStatus::underReview:
        return QStringLiteral("审核中");
    case CaseReviewStatus::passed:
        return QStringLiteral("审核通过");
    case CaseReviewStatus::rejected:
        return QStringLiteral("审核不通过");
    case CaseReviewStatus::cancelled:
        return QStringLiteral("已取消");
    }
    return {};
}

// Entries without a state get no chip and are left out of the sum, but still use up an index.
// Counts of 3 under review, 5 without a state and 2 passed give the sum 5 and three chips with the
// indexes 0, 1 and 3.
void CaseReviewFilterToolbar::setCountList(const QList<CaseReviewCountInfo> &countList)
{
    m_indexes.clear();
    m_statuses.clear();
    qint64 sum = 0;
    for (const CaseReviewCountInfo &entry : countList) {
        if (entry.reviewStatus)
            sum += entry.number;
    }
    QStringList texts { QStringLiteral("全部(") + StringUtils::countText(sum) + u')' };
    m_indexes.append(0);
    // No state stands for the "全部" chip, so a tap on it calls the callback with an empty filter.
    m_statuses.append(std::nullopt);
    for (qsizetype i = 0; i < countList.size(); ++i) {
        const CaseReviewCountInfo &entry = countList.at(i);
        if (!entry.reviewStatus)
            continue;
        texts << chipLabel(*entry.reviewStatus) + u'(' + StringUtils::countText(entry.number) + u')';
        m_indexes.append(int(i) + 1);
        m_statuses.append(entry.reviewStatus);
    }
    chip_strip::setTexts(m_row, m_chips, texts, [this](QAbstractButton *chip, int at) {
        connect(chip, &QAbstractButton::clicked, this, [this, at] { tapChip(at); });
    });
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setObjectName(QStringLiteral("reviewChip%1").arg(m_indexes.at(i)));
    restyle();
}

// Takes a position in the row and stores that chip's entry index: in the example above, position 2
// makes m_chipIndex 3.
void CaseReviewFilterToolbar::tapChip(int at)
{
    m_chipIndex = m_indexes.at(at);
    restyle();
    if (m_onTap)
        m_onTap(m_statuses.at(at));
}

void CaseReviewFilterToolbar::restyle()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        chip_strip::setChosen(m_chips.at(i), m_indexes.at(i) == m_chipIndex);
}

#include "moc_case_review_filter_toolbar.cpp"
