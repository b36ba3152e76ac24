#include "ui/pages/case/litigation/litigation_todo_list_page.h"

#include "ui/dialog/center_alert.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/reminder_time_update_dialog.h"
#include "ui/pages/case/view_model/litigation_todo_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/table_rows.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace litigation_todo_list {

// The position in this list is the action number that the table sends to trigger(), which looks
// the text up here again.
QStringList actionTexts(TodoType type)
{
    switch (type) {
    case TodoType::pay:
        return { QStringLiteral("缴费") };
    case TodoType::judgment:
        return { QStringLiteral("确认生效"), QStringLiteral("延迟提醒") };
    case TodoType::update:
    case TodoType::openCourt:
    case TodoType::repayment:
        break;
    }
    // The three types that break out of the switch share this single action.
    return { QStringLiteral("查看") };
}

// Amounts, states, days and the actions stay whole; the parties and the
// address are cut first.
QList<TableColumn> columns(TodoType type)
{
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // The order must match rowTexts(): seven columns here, seven texts there, with the last one
    // empty for the actions.
    return { TableColumn { QStringLiteral("债权方"), 4 },
        TableColumn { QStringLiteral("债务方"), 3, 0, left, {}, true }, TableColumn { QStringLiteral("管辖地址"), 4 },
        TableColumn { QStringLiteral("起诉金额"), 3, 0, left, { LitigationListPage::amountText(99999999.99) } },
        TableColumn { QStringLiteral("案件状态"), 2, 0, centred, { QStringLiteral("立案后公告") } },
        TableColumn { QStringLiteral("超时时间"), 3, 0, centred, { QStringLiteral("999天") } },
        TableColumn { QStringLiteral("操作"), type == TodoType::judgment ? 4 : 2, 0, centred, actionTexts(type) } };
}

// Zero-based place of "操作" in columns(); it must move if a column is added before it.
constexpr int kActionColumn = 6;

// The label has no parent until a layout adopts it, so each caller must add it to one.
QLabel *feeLine(const QString &text)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, Qt::black, 14);
    label->setWordWrap(true);
    return label;
}

} // namespace litigation_todo_list

LitigationTodoListPage::LitigationTodoListPage(TodoType type, QDate day, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_model(new LitigationTodoListModel(type, day, this))
    , m_rows(litigation_todo_list::columns(type), litigation_todo_list::kActionColumn)
{
    setObjectName(QStringLiteral("LitigationTodoListPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The filter and retry callbacks go through this guarded pointer and do nothing once the model
    // is deleted.
    QPointer<LitigationTodoListModel> guard(m_model);
    if (type == TodoType::judgment) {
        m_toolbar = new CaseFilterToolbar(nullptr, [guard](const CaseSearchCondition &condition) {
            if (guard)
                guard->onSingleFilter(condition);
        });
        column->addWidget(m_toolbar);
    }
    m_list = new RefreshListView;
    column->addWidget(m_list, 1);
    // A table over the model: its header row reads as the column titles,
    // a case row as its cells, each action a cell of its own.
    for (const QString &text : actionTexts())
        m_actions.append(TableAction { text });
    m_list->listView()->setAccessibleName(QStringLiteral("待办"));
    m_model->setItemText([this](const CaseTodoInfo &row) { return m_rows.rowText(rowTexts(row), m_actions); });
    m_model->setItemRole(PaintedTableView::TextsRole, [this](const CaseTodoInfo &row) { return rowTexts(row); });
    m_model->setItemRole(
        PaintedTableView::ActionsRole, [this](const CaseTodoInfo &) { return QVariant::fromValue(m_actions); });
    // The action count is passed here, so m_actions has to be filled before the table is made.
    m_table = new PaintedTableView(m_rows, int(m_actions.size()));
    m_table->setObjectName(QStringLiteral("todoTable"));
    m_table->setEntries(m_model);
    connect(m_table, &PaintedTableView::actionTriggered, this, &LitigationTodoListPage::trigger);
    m_list->setView(m_table);
    RefreshListStates states;
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    bindRefreshList(m_list, m_model, std::move(states));
}

LitigationTodoListPage::~LitigationTodoListPage()
{
    // The model is a child object, deleted only after this body and after the members m_rows and
    // m_actions that its callbacks read. This is the last moment when they all exist together.
    m_model->dispose();
}

void LitigationTodoListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget can be shown many times; the flag keeps the first load from being repeated.
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

QStringList LitigationTodoListPage::rowTexts(int entry) const
{
    // The index is not checked here, so the caller must pass one inside the current list.
    return rowTexts(m_model->list().at(entry));
}

QStringList LitigationTodoListPage::rowTexts(const CaseTodoInfo &row) const
{
    // The day count is measured against the model's clock, not read from the row, so it depends on
    // when the text is asked for.
    const qint64 days = LitigationTodoListModel::dayCount(m_type, row, m_model->now());
    return { row.creditorName.value_or(QString()), row.debtorName.value_or(QString()),
        row.debtorDomicileArea.value_or(QString()), LitigationListPage::amountText(row.disposalAmount),
        getLitigationStatusDescription(row.caseStage), LitigationTodoListModel::dayCountText(days), QString() };
}

QStringList LitigationTodoListPage::actionTexts() const
{
    return litigation_todo_list::actionTexts(m_type);
}

// Resolves the action number to its text and branches on that, so a renamed action must be renamed
// here too. A number outside the list gives an empty text, which matches no branch.
void LitigationTodoListPage::trigger(int entry, int action)
{
    if (entry < 0 || entry >= m_model->list().size())
        return;
    // A copy, so the row stays usable even if the list changes while an action runs.
    const CaseTodoInfo row = m_model->list().at(entry);
    const QString text = actionTexts().value(action);
    if (text == QStringLiteral("查看")) {
        if (Navigator *navigator = Navigator::of(this))
            startDetached(navigator->pushNamed(QStringLiteral("litigationCaseDetail"), row.caseId.value_or(QString())));
    } else if (text == QStringLiteral("缴费")) {
        showPayDialog(row);
    } else if (text == QStringLiteral("延迟提醒")) {
        showReminderTimeUpdateDialog(this, text, [](int days) {
            // No service operation extends a reminder: the answer is local.
            if (days > 0)
                LoadingOverlay::showSuccess(QStringLiteral("延长成功"));
            else
                LoadingOverlay::showInfo(QStringLiteral("请选择天数"));
        });
    }
    // "确认生效" has no effect.
}

// An absent or unknown code falls through to the general "公告费"; for example "2" gives "立案公告费" and
// "9" gives "公告费".
QString LitigationTodoListPage::feeTypeText(const std::optional<QString> &paymentType)
{
    const QString code = paymentType.value_or(QString());
    if (code == QLatin1String("1"))
        return QStringLiteral("立案费");
    if (code == QLatin1String("2"))
        return QStringLiteral("立案公告费");
    if (code == QLatin1String("3"))
        return QStringLiteral("判决公告费");
    return QStringLiteral("公告费");
}

// Builds the three fee lines by hand and hands them to the alert as its content. Nothing is sent
// until the person confirms.
void LitigationTodoListPage::showPayDialog(const CaseTodoInfo &row)
{
    using litigation_todo_list::feeLine;
    auto *content = new QWidget;
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(24, 8, 24, 12);
    lines->setSpacing(8);
    lines->addWidget(feeLine(QStringLiteral("立案案号：") + row.caseNo.value_or(QString())));
    lines->addWidget(feeLine(QStringLiteral("缴费金额：") + LitigationListPage::amountText(row.disposalAmount)));
    lines->addWidget(feeLine(QStringLiteral("费用类型：") + feeTypeText(row.paymentType)));
    CenterAlert::Options options;
    options.contentWidget = content;
    options.outerSpacing = 50;
    LivePage<LitigationTodoListPage> self(this);
    // Only the id is kept for the callback, since the row reference may be gone by the time the
    // person answers.
    const std::optional<QString> id = row.id;
    options.confirmCallback = [self, id] {
        if (self)
            startDetached(self->confirmFee(id));
    };
    CenterAlert::open(this, QStringLiteral("确认缴费"), QStringLiteral("缴费确认"), std::move(options));
}

QCoro::Task<void> LitigationTodoListPage::confirmFee(std::optional<QString> id)
{
    // Taken before the first suspension, because the page can be closed while the payment is under
    // way.
    LivePage<LitigationTodoListPage> self(this);
    const bool paid = co_await m_model->payTheCourt(id);
    // Committed before the page is tested: the payment stands even if the page has closed, and
    // listeners elsewhere still need to hear of it.
    if (paid)
        EventBus::instance().commit(QStringLiteral("amountChanged"));
    // Past this point the page itself is used, so it must be alive as well as the payment
    // accepted.
    if (!self || !paid)
        co_return;
    LoadingOverlay::showSuccess(QStringLiteral("更新成功"));
    static_cast<void>(co_await self->m_model->refresh(Reload::pull));
}

#include "moc_litigation_todo_list_page.cpp"
