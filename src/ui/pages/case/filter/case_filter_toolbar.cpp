/*
 * Turns the list's option counts into a row of chips, and a tap or a confirmed panel into a query
 * for the owner's callbacks. A new condition renews the texts through showChips, which then sets
 * the marks through restyle. A chip tap builds its query here, while the panel builds its own and
 * puts the row back on the first chip. makeCaseFilterToolbar wires both callbacks to a
 * CaseFilterState and a reload.
 */
#include "ui/pages/case/filter/case_filter_toolbar.h"

#include "ui/pages/case/chip_strip.h"
#include "ui/pages/case/filter/case_filter_state.h"
#include "ui/pages/case/filter/case_filter_widget.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>

#include <utility>

CaseFilterToolbar::CaseFilterToolbar(std::shared_ptr<CaseSearchCondition> condition, OnFilter onSingleFilter,
    OnFilter onMultipleFilter, bool showFilterButton, QWidget *parent)
    : QWidget(parent)
    , m_condition(std::move(condition))
    , m_onSingleFilter(std::move(onSingleFilter))
    , m_onMultipleFilter(std::move(onMultipleFilter))
{
    setFixedHeight(50);
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 20, 0);
    outer->setSpacing(0);
    // build is handed m_row, which has no value until then; showChips below passes it on, so the
    // strip has to come first.
    outer->addWidget(chip_strip::build(m_row), 1);
    // The chips first: Tab meets them before the button at the strip's end.
    showChips();
    if (showFilterButton) {
        auto *button = new QPushButton(QStringLiteral("筛选"));
        button->setObjectName(QStringLiteral("filterButton"));
        button->setAccessibleName(QStringLiteral("筛选"));
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setLayoutDirection(Qt::RightToLeft); // the icon after the text
        button->setIcon(QIcon(
            svgIcon(QStringLiteral(":/assets/images/icon_filter.svg"), QSize(12, 12), AppStyle::argb(0x40000000), 2)));
        button->setIconSize(QSize(12, 12));
        button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 0; ")
            + AppStyle::textStyle(AppStyle::secondaryText, 11) + QStringLiteral(" }"));
        connect(button, &QPushButton::clicked, this, &CaseFilterToolbar::openFilter);
        outer->addWidget(button);
        m_filterButton = button;
    }
}

void CaseFilterToolbar::setCondition(std::shared_ptr<CaseSearchCondition> condition)
{
    m_condition = std::move(condition);
    showChips();
}

void CaseFilterToolbar::showChips()
{
    QStringList texts;
    // Without options the row is this one chip with a count of 0. The status chips follow it, so a
    // status sits one place further along than in its list.
    texts << QStringLiteral("全部(") + StringUtils::countText(m_condition ? m_condition->total : 0) + u')';
    if (m_condition) {
        if (m_condition->isLitigation) {
            for (const LitigationStatusAndNumber &item : m_condition->litigationStatusNumbers)
                texts << getLitigationStatusDescription(item.status) + u'('
                        + StringUtils::countText(item.count.value_or(0)) + u')';
        } else {
            for (const MediateStatusAndNumber &item : m_condition->mediateStatusNumbers)
                texts << getMediateStatusDescription(item.status) + u'('
                        + StringUtils::countText(item.count.value_or(0)) + u')';
        }
    }
    chip_strip::setTexts(m_row, m_chips, texts, [this](QAbstractButton *chip, int index) {
        connect(chip, &QAbstractButton::clicked, this, [this, index] { tapChip(index); });
        chip->setObjectName(QStringLiteral("statusChip%1").arg(index));
    });
    restyle();
}

void CaseFilterToolbar::restyle()
{
    for (qsizetype i = 0; i < m_chips.size(); ++i)
        chip_strip::setChosen(m_chips.at(i), i == m_selectedChipIndex);
}

void CaseFilterToolbar::tapChip(int index)
{
    m_selectedChipIndex = index;
    restyle();
    CaseSearchCondition query;
    // Chip 3 stands for entry 2 of the status list; chip 0 leaves the query without a status.
    // value() gives a default item if the index is past the end.
    if (index > 0 && m_condition) {
        if (m_condition->isLitigation)
            query.litigationStatusNumbers = { m_condition->litigationStatusNumbers.value(index - 1) };
        else
            query.mediateStatusNumbers = { m_condition->mediateStatusNumbers.value(index - 1) };
    }
    if (m_onSingleFilter)
        m_onSingleFilter(query);
}

void CaseFilterToolbar::openFilter()
{
    // The panel dereferences the condition as it is built, so a missing one has to stop here.
    if (!m_condition) {
        MyToast::show(QStringLiteral("无案件可供筛选"));
        return;
    }
    // The panel may be confirmed after the toolbar is gone, so the callback asks self before
    // touching a member.
    LivePage<CaseFilterToolbar> self(this);
    auto onConfirm = [self](const CaseSearchCondition &condition) {
        if (!self)
            return;
        // The panel's query takes the place of the chip's, so the mark goes back to the first chip
        // without running its tap.
        self->m_selectedChipIndex = 0;
        self->restyle();
        if (self->m_onMultipleFilter)
            self->m_onMultipleFilter(condition);
    };
    startDetached(showCaseFilterDialog(this, m_condition, std::move(onConfirm)));
}

CaseFilterToolbar *makeCaseFilterToolbar(QObject *guard, CaseFilterState *state, std::function<void()> reload)
{
    const QPointer<QObject> alive(guard);
    // The toolbar gets the options held now. A later setFilterOptions puts a new object in the
    // state, which reaches the chips through setCondition.
    return new CaseFilterToolbar(
        state->filterCondition(),
        [alive, state, reload](const CaseSearchCondition &condition) {
            // state is a plain pointer, so alive is asked before it is touched.
            if (!alive)
                return;
            state->onSingleFilter(condition);
            reload();
        },
        [alive, state, reload](const CaseSearchCondition &condition) {
            if (!alive)
                return;
            state->onMultipleFilter(condition);
            reload();
        },
        true);
}

#include "moc_case_filter_toolbar.cpp"
