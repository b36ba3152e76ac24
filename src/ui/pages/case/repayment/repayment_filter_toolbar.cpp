/*
 * Shows the state counters as a row of chips and reports the state behind a tapped chip. m_chips
 * and m_statuses run in parallel, so one index finds both a chip and its state. New counters
 * replace the texts and states first, then the chosen chip is marked again.
 */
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
    const qint64 total = condition ? condition->totalElements : 0;
    QStringList texts { QStringLiteral("全部(") + StringUtils::countText(total) + u')' };
    // Index 0 is the chip for all, whose state is nullopt; without a condition it is the only
    // entry and counts 0.
    m_statuses = { std::nullopt };
    if (condition) {
        for (const auto &[status, count] : condition->statusNumbers) {
            texts << getCaseRepaymentStatusDesc(status) + u'(' + StringUtils::countText(count) + u')';
            m_statuses.append(status);
        }
    }
    chip_strip::setTexts(m_row, m_chips, texts, [this](QAbstractButton *chip, int at) {
        chip->setObjectName(QStringLiteral("repaymentChip%1").arg(at));
        // Captures the index, not the state, so a tap looks up m_statuses as it stands at that
        // moment.
        connect(chip, &QAbstractButton::clicked, this, [this, at] {
            m_selectedStatus = m_statuses.at(at);
            restyle();
            if (m_onFilter)
                m_onFilter(m_selectedStatus);
        });
    });
    restyle();
}

void RepaymentFilterToolbar::restyle()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        chip_strip::setChosen(m_chips.at(i), m_statuses.at(i) == m_selectedStatus);
}

#include "moc_repayment_filter_toolbar.cpp"
