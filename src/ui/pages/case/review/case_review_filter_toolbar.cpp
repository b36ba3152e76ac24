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

void CaseReviewFilterToolbar::setCountList(const QList<CaseReviewCountInfo> &countList)
{
    const QList<QAbstractButton *> old = std::exchange(m_chips, {});
    m_indexes.clear();
    qint64 sum = 0;
    for (const CaseReviewCountInfo &entry : countList) {
        if (entry.reviewStatus)
            sum += entry.number;
    }
    addChip(0, QStringLiteral("全部(") + StringUtils::countText(sum) + u')', std::nullopt);
    for (qsizetype i = 0; i < countList.size(); ++i) {
        const CaseReviewCountInfo &entry = countList.at(i);
        if (!entry.reviewStatus)
            continue;
        addChip(int(i) + 1, chipLabel(*entry.reviewStatus) + u'(' + StringUtils::countText(entry.number) + u')',
            entry.reviewStatus);
    }
    restyle();
    chip_strip::replace(m_row, old, m_chips);
}

void CaseReviewFilterToolbar::addChip(int index, const QString &text, std::optional<CaseReviewStatus> status)
{
    QAbstractButton *chip = chip_strip::chip(text);
    chip->setObjectName(QStringLiteral("reviewChip%1").arg(index));
    connect(chip, &QAbstractButton::clicked, this, [this, index, status] {
        m_chipIndex = index;
        restyle();
        if (m_onTap)
            m_onTap(status);
    });
    chip_strip::add(m_row, chip);
    m_chips.append(chip);
    m_indexes.append(index);
}

void CaseReviewFilterToolbar::restyle()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        chip_strip::setChosen(m_chips.at(i), m_indexes.at(i) == m_chipIndex);
}

#include "moc_case_review_filter_toolbar.cpp"
