#include "ui/pages/case/repayment/repayment_filter_toolbar.h"

#include "ui/pages/case/chip_strip.h"
#include "util/text_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>

#include <utility>

RepaymentFilterToolbar::RepaymentFilterToolbar(OnFilter onFilter, QWidget *parent)
    : QWidget(parent)
    , m_onFilter(std::move(onFilter))
{
    setObjectName(QStringLiteral("RepaymentFilterToolbar"));
    setFixedHeight(44);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(chip_strip::build(m_row));
    setCondition(std::nullopt);
}

void RepaymentFilterToolbar::setCondition(const std::optional<CaseRepaymentSearchCondition> &condition)
{
    const QList<QAbstractButton *> old = std::exchange(m_chips, {});
    m_statuses.clear();
    const qint64 total = condition ? condition->totalElements : 0;
    addChip(QStringLiteral("全部(") + StringUtils::countText(total) + u')', std::nullopt);
    if (condition) {
        for (const auto &[status, count] : condition->statusNumbers)
            addChip(getCaseRepaymentStatusDesc(status) + u'(' + StringUtils::countText(count) + u')', status);
    }
    chip_strip::replace(m_row, old, m_chips);
}

void RepaymentFilterToolbar::addChip(const QString &text, std::optional<CaseRepaymentStatus> status)
{
    QAbstractButton *chip = chip_strip::chip(text);
    chip->setObjectName(QStringLiteral("repaymentChip%1").arg(m_chips.size()));
    chip_strip::setChosen(chip, status == m_selectedStatus);
    connect(chip, &QAbstractButton::clicked, this, [this, status] {
        m_selectedStatus = status;
        for (qsizetype i = 0; i < m_chips.size(); ++i)
            chip_strip::setChosen(m_chips.at(i), m_statuses.at(i) == status);
        if (m_onFilter)
            m_onFilter(status);
    });
    chip_strip::add(m_row, chip);
    m_chips.append(chip);
    m_statuses.append(status);
}

#include "moc_repayment_filter_toolbar.cpp"
