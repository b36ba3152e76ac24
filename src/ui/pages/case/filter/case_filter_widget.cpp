/*
 * Builds the panel from the option condition and turns its ticks and amounts into a query. Chips
 * and items stay in step by index: a click writes the tick to the chip's position in the shared
 * condition's list. The amounts live in the fields alone until onFilter reads them. onFilter
 * checks the ranges, gathers the ticked items from the condition and calls m_onConfirm; the
 * confirm button closes the window if it returned true. build runs once, at the end of the
 * constructor, and needs the fields and the buttons made before it.
 */
#include "ui/pages/case/filter/case_filter_widget.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/right_window.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace case_filter {

// Six options show without folding; with seven, five show and the fold chip takes the sixth place.
constexpr int kShortList = 6;
constexpr int kFoldedItems = 5;

// An option chip: ticked blue with white text, else light grey. The look
// follows the check, so a tick changes the chip in place.
QPushButton *itemChip(const QString &text, bool selected)
{
    auto *chip = new QPushButton(text);
    chip->setAccessibleName(text);
    // Without this the :checked rule below would not apply and clicked would report false
    // throughout.
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setFixedHeight(38);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 5px; padding: 0 16px;"
                                       " font-size: 12px; background: #80D6D7DC; color: #993C3C43; }"
                                       "QPushButton:checked { background: #62B9F6; color: white; }"));
    return chip;
}

// "展开全部" / "收起": a white outlined chip.
QPushButton *foldChip(const QString &text)
{
    auto *chip = new QPushButton(text);
    chip->setAccessibleName(text);
    chip->setFixedHeight(38);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 0.5px solid #EDEDED;"
                                       " border-radius: 8px; font-size: 12px; color: #993C3C43; }"));
    return chip;
}

// An empty side is not compared; a text that is no number counts as 0.
bool rangeRefused(const QLineEdit *min, const QLineEdit *max)
{
    if (min->text().isEmpty() || max->text().isEmpty())
        return false;
    // Compared as numbers: 100 against 20 is refused, though as text "100" sorts before "20".
    // Equal ends pass.
    return min->text().toDouble() > max->text().toDouble();
}

template<typename T> QList<T> selectedOf(const QList<T> &items)
{
    QList<T> chosen;
    for (const T &item : items) {
        if (item.selected)
            chosen.append(item);
    }
    return chosen;
}

// A tap on the panel's ground takes the keys out of an amount field, to the
// panel itself (told as its title). The ground takes no focus itself: Qt
// would hand it the keys of a click on an option (an option takes them from
// Tab only), a stop without a name from which the next Tab starts over.
class Ground final : public QWidget
{
protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // With no focus widget the cast gives null. isAncestorOf leaves a field elsewhere in the
        // application alone.
        if (auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget()); field && isAncestorOf(field)) {
            if (ModalOverlay *panel = ModalOverlay::enclosing(this))
                panel->setFocus(Qt::MouseFocusReason);
        }
        QWidget::mousePressEvent(event);
    }
};

} // namespace case_filter

// The six fields are made whatever the case kind, because onFilter and reset read them all while
// build shows just the ranges that apply. One left out stays hidden and empty, which passes the
// range check.
CaseFilterWidget::CaseFilterWidget(std::shared_ptr<CaseSearchCondition> condition, OnConfirm onConfirm, QWidget *parent)
    : QWidget(parent)
    , m_condition(std::move(condition))
    , m_onConfirm(std::move(onConfirm))
    , m_minAverageBid(amountField(QStringLiteral("件均标的额"), QStringLiteral("最低价")))
    , m_maxAverageBid(amountField(QStringLiteral("件均标的额"), QStringLiteral("最高价")))
    , m_minSueAmount(amountField(QStringLiteral("起诉金额"), QStringLiteral("最低价")))
    , m_maxSueAmount(amountField(QStringLiteral("起诉金额"), QStringLiteral("最高价")))
    , m_minAgencyFee(amountField(QStringLiteral("代理费区间"), QStringLiteral("最低价")))
    , m_maxAgencyFee(amountField(QStringLiteral("代理费区间"), QStringLiteral("最高价")))
{
    setObjectName(QStringLiteral("CaseFilterWidget"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *ground = new case_filter::Ground;
    ground->setAutoFillBackground(true);
    ground->setPalette(QPalette(Qt::white));
    m_sectionHolder = new QVBoxLayout(ground);
    m_sectionHolder->setContentsMargins(16, 0, 16, 0);
    scroll->setWidget(ground);
    column->addWidget(scroll, 1);
    // Made before the sections, since build places the sections' tab stops before these buttons.
    m_buttons = new AppBottomButtons(
        QStringLiteral("重置"), QStringLiteral("确认"), [this] { reset(); },
        [this] {
            // A refused range leaves the window open with the amounts as typed; otherwise the
            // query has been reported before the window closes.
            if (onFilter())
                RightWindow::closeWith(this, QVariant());
        });
    column->addWidget(m_buttons);
    // Enter in an amount confirms, as "确认" does.
    KeyboardFocus::submitOnEnter(this, m_buttons->rightButton());
    build();
}

QLineEdit *CaseFilterWidget::amountField(const QString &range, const QString &hint)
{
    auto *field = new QLineEdit(this);
    field->setPlaceholderText(hint);
    // Two ranges may show at once: a reader hears which one the field bounds.
    field->setAccessibleName(range + u' ' + hint);
    field->setFixedHeight(38);
    field->setAlignment(Qt::AlignCenter);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: #80D6D7DC; border: none; border-radius: 5px;"
                                        " font-size: 11px; color: black; }"));
    applyInputFormatters(field, getTextInputFormatters(InputType::decimal, 8));
    // A field in no layout would otherwise show at the panel's top left corner; addAmountPair
    // shows those in use.
    field->hide();
    return field;
}

QStringList CaseFilterWidget::sectionTitles() const
{
    return m_titles;
}

QList<QAbstractButton *> CaseFilterWidget::chipsOf(const QString &title) const
{
    // A title not shown gives an empty list. For a long section this holds the options on show and
    // the fold chip, not the folded ones.
    return m_chips.value(title);
}

// Made once: ticks, folds and "重置" change the chips in place, so the keys
// stay where they are and a reader hears a state change, not a move.
void CaseFilterWidget::build()
{
    auto *sections = new QWidget;
    auto *column = new QVBoxLayout(sections);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // m_condition must not be null from here on; the toolbar refuses to open the panel without
    // one.
    CaseSearchCondition &condition = *m_condition;

    QStringList creditors;
    QList<bool> creditorTicks;
    for (const Creditor &creditor : condition.creditors) {
        // A creditor without a name still gets an empty label: skipping it would shift the later
        // indices and tick the wrong creditor.
        creditors << creditor.partyACoName.value_or(QString());
        creditorTicks << creditor.selected;
    }
    // This section shows even with no creditors, unlike areas and statuses below.
    addTitle(column, QStringLiteral("债权方"), true);
    // The index is used at the click, not now, so the condition's lists must keep their size and
    // order while the panel is open.
    addChips(column, QStringLiteral("债权方"), creditors, creditorTicks,
        [this](int i, bool on) { m_condition->creditors[i].selected = on; });

    // Pending litigation filters by average bid and agency fee, the rest by the sued amount.
    // onFilter sends the fields of the unshown ranges as empty text.
    if (condition.caseStatus == CaseStatus::pending && condition.isLitigation) {
        addTitle(column, QStringLiteral("件均标的额"), false);
        addAmountPair(column, m_minAverageBid, m_maxAverageBid);
        addTitle(column, QStringLiteral("代理费区间"), false);
        addAmountPair(column, m_minAgencyFee, m_maxAgencyFee);
    } else {
        addTitle(column, QStringLiteral("起诉金额"), false);
        addAmountPair(column, m_minSueAmount, m_maxSueAmount);
    }

    if (!condition.areas.isEmpty()) {
        QStringList areas;
        QList<bool> ticks;
        for (const Area &area : condition.areas) {
            areas << area.partyACoName.value_or(QString());
            ticks << area.selected;
        }
        addTitle(column, QStringLiteral("管辖地址"), false);
        addChips(column, QStringLiteral("管辖地址"), areas, ticks,
            [this](int i, bool on) { m_condition->areas[i].selected = on; });
    }

    QStringList statuses;
    QList<bool> statusTicks;
    if (condition.isLitigation) {
        for (const LitigationStatusAndNumber &item : condition.litigationStatusNumbers) {
            statuses << getLitigationStatusDescription(item.status);
            statusTicks << item.selected;
        }
    } else {
        for (const MediateStatusAndNumber &item : condition.mediateStatusNumbers) {
            statuses << getMediateStatusDescription(item.status);
            statusTicks << item.selected;
        }
    }
    if (!statuses.isEmpty()) {
        addTitle(column, QStringLiteral("案件状态"), false);
        // The labels came from one of the two lists by isLitigation; the same test at the click
        // sends the index to that list.
        addChips(column, QStringLiteral("案件状态"), statuses, statusTicks, [this](int i, bool on) {
            if (m_condition->isLitigation)
                m_condition->litigationStatusNumbers[i].selected = on;
            else
                m_condition->mediateStatusNumbers[i].selected = on;
        });
    }
    column->addSpacing(48);
    // Takes the spare height, so a short panel keeps its sections at the top.
    column->addStretch(1);
    m_sectionHolder->addWidget(sections);
    // Made after the buttons below: the choices come first for Tab.
    KeyboardFocus::placeStopsBefore(sections, m_buttons);
}

void CaseFilterWidget::addTitle(QVBoxLayout *column, const QString &title, bool first)
{
    m_titles << title;
    auto *label = new QLabel(title);
    AppStyle::setTextLook(label, Qt::black, 13);
    column->addSpacing(first ? 12 : 44);
    column->addWidget(label);
    column->addSpacing(12);
}

void CaseFilterWidget::addAmountPair(QVBoxLayout *column, QLineEdit *min, QLineEdit *max)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    row->addWidget(min, 1);
    auto *bar = new QWidget;
    bar->setFixedSize(24, 3);
    bar->setAutoFillBackground(true);
    bar->setPalette(QPalette(AppStyle::argb(0xFFCCCCCC)));
    row->addSpacing(12);
    row->addWidget(bar, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    row->addWidget(max, 1);
    min->show();
    max->show();
    column->addLayout(row);
}

void CaseFilterWidget::addChips(QVBoxLayout *column, const QString &title, const QStringList &labels,
    const QList<bool> &selected, const std::function<void(int, bool)> &tick)
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(10);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    QList<QAbstractButton *> options;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        QPushButton *chip = case_filter::itemChip(labels.at(i), selected.at(i));
        const int index = int(i);
        // The click checked the chip already: the option follows it.
        connect(chip, &QPushButton::clicked, this, [tick, index](bool checked) { tick(index, checked); });
        // Two columns, filled row by row: index 5 goes to row 2, column 1.
        grid->addWidget(chip, int(i) / 2, int(i) % 2);
        options << chip;
        m_options << chip;
    }
    m_chips.insert(title, options);
    column->addLayout(grid);
    if (labels.size() <= case_filter::kShortList)
        return;
    // A long list shows its first few until "展开全部"; the fold chip follows
    // the last option on show and keeps the keys as it turns.
    QPushButton *fold = case_filter::foldChip(QString());
    // Shows the first options, names the fold chip and moves it into the cell after them. The
    // lambda keeps its own copy of options, as it runs on later clicks when the local list is
    // gone.
    const auto place = [this, title, grid, options, fold](bool expanded) {
        const qsizetype shown = expanded ? options.size() : case_filter::kFoldedItems;
        for (qsizetype i = 0; i < options.size(); ++i)
            options.at(i)->setVisible(i < shown);
        fold->setText(expanded ? QStringLiteral("收起") : QStringLiteral("展开全部"));
        fold->setAccessibleName(fold->text());
        // Folded, the chip goes to row 5 / 2 = 2, column 5 % 2 = 1, the cell of the hidden sixth
        // option; with nine options unfolded, to row 4, column 1. It leaves its old cell first so
        // that the grid holds it once.
        grid->removeWidget(fold);
        grid->addWidget(fold, int(shown) / 2, int(shown) % 2);
        m_chips.insert(title, options.first(shown) << fold);
    };
    // The chip's text is the state: anything but "收起" means folded, so a click unfolds.
    connect(fold, &QPushButton::clicked, this, [place, fold] { place(fold->text() != QStringLiteral("收起")); });
    // Starts folded even if a later option is ticked; that tick still counts, since onFilter reads
    // the condition and not the chips.
    place(false);
}

bool CaseFilterWidget::onFilter()
{
    using case_filter::rangeRefused;
    if (rangeRefused(m_minAverageBid, m_maxAverageBid) || rangeRefused(m_minSueAmount, m_maxSueAmount)
        || rangeRefused(m_minAgencyFee, m_maxAgencyFee)) {
        MyToast::show(QStringLiteral("最低价不能大于最高价"));
        return false;
    }
    // Starts blank: the tab's status, organisation and keyword are not set here but by
    // CaseFilterState::searchQuery at the load.
    CaseSearchCondition query;
    query.areas = case_filter::selectedOf(m_condition->areas);
    query.creditors = case_filter::selectedOf(m_condition->creditors);
    query.litigationStatusNumbers = case_filter::selectedOf(m_condition->litigationStatusNumbers);
    query.mediateStatusNumbers = case_filter::selectedOf(m_condition->mediateStatusNumbers);
    // Sent as typed, so an empty field goes out as empty text, not as 0.
    query.minAverageBidAmount = m_minAverageBid->text();
    query.maxAverageBidAmount = m_maxAverageBid->text();
    query.minSueAmount = m_minSueAmount->text();
    query.maxSueAmount = m_maxSueAmount->text();
    query.minAgencyFee = m_minAgencyFee->text();
    query.maxAgencyFee = m_maxAgencyFee->text();
    if (m_onConfirm)
        m_onConfirm(query);
    return true;
}

void CaseFilterWidget::reset()
{
    for (QLineEdit *field :
        { m_minAverageBid, m_maxAverageBid, m_minSueAmount, m_maxSueAmount, m_minAgencyFee, m_maxAgencyFee })
        field->clear();
    // The ticks go from the shared condition at once, though no query is reported until "确认".
    for (Creditor &item : m_condition->creditors)
        item.selected = false;
    for (Area &item : m_condition->areas)
        item.selected = false;
    for (LitigationStatusAndNumber &item : m_condition->litigationStatusNumbers)
        item.selected = false;
    for (MediateStatusAndNumber &item : m_condition->mediateStatusNumbers)
        item.selected = false;
    // setChecked sends no clicked, so the tick handlers do not run; that is why the items are
    // cleared above by hand.
    for (QAbstractButton *option : std::as_const(m_options))
        option->setChecked(false);
}

QCoro::Task<QVariant> showCaseFilterDialog(
    QWidget *context, std::shared_ptr<CaseSearchCondition> condition, CaseFilterWidget::OnConfirm onConfirm)
{
    QWidget *host = Navigator::of(context);
    if (!host)
        host = context ? context->window() : nullptr;
    auto *panel = new CaseFilterWidget(std::move(condition), std::move(onConfirm));
    // Handed on without co_await: this is a plain function, so the panel exists before the caller
    // gets the task.
    return DialogHelper::showRightWindow(panel, host, QStringLiteral("筛选条件"));
}

#include "moc_case_filter_widget.cpp"
