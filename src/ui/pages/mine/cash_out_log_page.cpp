#include "ui/pages/mine/cash_out_log_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/cash_out_log_detail_page.h"
#include "ui/pages/mine/view_data/bill_status.h"
#include "ui/pages/mine/view_model/cash_out_log_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace cash_out_log_page {

constexpr int kTotalHeight = 112;
constexpr int kSummaryHeight = 132;
constexpr int kLineHeight = 26;

QCoro::Task<void> refresh(QPointer<CashOutLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

QCoro::Task<void> loadMore(QPointer<CashOutLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->loadMore());
}

QLabel *text(const QString &value, const QColor &color, qreal size, bool bold = false)
{
    auto *label = new QLabel(value);
    AppStyle::setTextLook(label, color, size, bold);
    return label;
}

QWidget *labelRow(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(text(label, AppStyle::secondaryText, 13));
    layout->addWidget(text(value, Qt::black, 13), 1);
    row->setFixedHeight(kLineHeight);
    return row;
}

QLabel *arrow()
{
    auto *label = new QLabel;
    label->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint, 2));
    return label;
}

QLabel *badge(const QString &label, const QColor &color)
{
    auto *badge = text(label, color, 12);
    QColor tint = color;
    tint.setAlphaF(0.12);
    badge->setStyleSheet(AppStyle::textStyle(color, 12)
        + QStringLiteral("; background: %1; border-radius: 3px; padding: 2px 6px;").arg(tint.name(QColor::HexArgb)));
    return badge;
}

// A white card with rounded corners, inset in its row.
QWidget *inset(QWidget *card, bool first)
{
    auto *host = new QWidget;
    auto *margin = new QVBoxLayout(host);
    margin->setContentsMargins(16, first ? 12 : 0, 16, 12);
    margin->addWidget(card);
    host->setAccessibleName(card->accessibleName());
    return host;
}

} // namespace cash_out_log_page

CashOutLogPage::CashOutLogPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CashOutLogModel(this))
    , m_list(new RefreshListView)
{
    setObjectName(QStringLiteral("CashOutLogPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list->listView()->setAccessibleName(QStringLiteral("提现记录"));
    m_list->setObjectName(QStringLiteral("cashOutLog"));
    m_list->setController(m_model->refreshController());
    m_list->setRows(RefreshListView::RowWidgets { [this](int row) { return buildRow(row); },
        [this](int row, int) {
            const int headers = headerRows();
            int height = 0;
            if (row == 0)
                height = cash_out_log_page::kTotalHeight;
            else if (row < headers)
                height = cash_out_log_page::kSummaryHeight;
            else
                height = cardHeight(m_model->list().at(row - headers));
            return height + (row == 0 ? 12 : 0);
        },
        [this](int row) {
            QWidget *widget = m_list->rowWidget(row);
            return widget ? widget->accessibleName() : QString();
        } });
    connect(m_list, &RefreshListView::rowClicked, this, &CashOutLogPage::openDetail);
    column->addWidget(m_list);
    QPointer<CashOutLogModel> model(m_model);
    m_states = bindBillListStates(
        m_list, m_model, [model] { return model && (!model->list().isEmpty() || model->otherInfo().has_value()); },
        QStringLiteral("暂无已提现账单"), [model] { startDetached(cash_out_log_page::refresh(model)); });
    connect(m_model, &BaseModel::changed, this, &CashOutLogPage::update);
    update();
    startDetached(m_model->initData());
}

int CashOutLogPage::headerRows() const
{
    return m_model->otherInfo() ? 2 : 1;
}

void CashOutLogPage::update()
{
    using namespace cash_out_log_page;
    QPointer<CashOutLogModel> model(m_model);
    const bool rows = m_states->shown() == ViewStateSwitch::Shown::content;
    // Pulling either way only while withdrawals show.
    const bool paging = rows && !m_model->list().isEmpty();
    m_list->setOnRefresh(paging ? RefreshListView::Action([model] { return refresh(model); }) : nullptr);
    m_list->setOnLoadMore(paging ? RefreshListView::Action([model] { return loadMore(model); }) : nullptr);
    m_list->setFooterHidden(!paging);
    const int count = rows ? headerRows() + int(m_model->list().size()) : 0;
    if (m_model->currentPage() > 1 && count >= m_list->rowCount())
        m_list->sync(count);
    else
        m_list->resetRows(count);
}

QWidget *CashOutLogPage::buildRow(int row)
{
    using namespace cash_out_log_page;
    const int headers = headerRows();
    if (row >= headers)
        return inset(buildCard(m_model->list().at(row - headers)), false);
    auto *card = new QWidget;
    card->setAutoFillBackground(true);
    if (row == 0) {
        card->setObjectName(QStringLiteral("totalCard"));
        card->setStyleSheet(
            QStringLiteral("#totalCard { background: %1; border-radius: 8px; }").arg(AppStyle::primary.name()));
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(20, 16, 20, 16);
        column->addWidget(text(QStringLiteral("累计提现金额"), Qt::white, 14));
        const QString total = StringUtils::formatAmount(m_model->totalAmount());
        auto *amount = text(total, Qt::white, 26, true);
        amount->setObjectName(QStringLiteral("totalAmount"));
        column->addWidget(amount);
        card->setAccessibleName(QStringLiteral("累计提现金额 ") + total);
        return inset(card, true);
    }
    const WithdrawBillOtherInfo &other = *m_model->otherInfo();
    card->setObjectName(QStringLiteral("otherCard"));
    card->setStyleSheet(QStringLiteral("#otherCard { background: white; border-radius: 8px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(text(QStringLiteral("其他结算费用"), Qt::black, 15, true));
    top->addWidget(badge(QStringLiteral("提现成功"), AppStyle::primary));
    top->addStretch(1);
    top->addWidget(arrow());
    column->addLayout(top);
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(AppStyle::rule.name()));
    column->addWidget(line);
    const QString amount = StringUtils::plainNumber(other.amount) + QStringLiteral("元");
    auto *amountRow = labelRow(QStringLiteral("累计账单："), amount);
    amountRow->setObjectName(QStringLiteral("otherAmount"));
    column->addWidget(amountRow);
    column->addWidget(labelRow(QStringLiteral("更新时间："), other.time.value_or(QString())));
    card->setAccessibleName(QStringLiteral("其他结算费用 提现成功 累计账单：") + amount);
    return inset(card, false);
}

int CashOutLogPage::cardHeight(const WithdrawalBillInfo &withdrawal)
{
    using namespace cash_out_log_page;
    int lines = 1;
    if (withdrawal.billType != u"1")
        ++lines;
    if (!withdrawal.repaymentTime.isEmpty())
        ++lines;
    const int reason = withdrawal.cancelRepaymentReason.isEmpty() ? 0 : kLineHeight + 6;
    return 24 + 30 + 8 + lines * kLineHeight + reason + 12;
}

QWidget *CashOutLogPage::buildCard(const WithdrawalBillInfo &withdrawal)
{
    using namespace cash_out_log_page;
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("withdrawalCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#withdrawalCard { background: white; border-radius: 8px; }"));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(0);
    auto *top = new QHBoxLayout;
    const QString title = (withdrawal.billType == u"1" ? QStringLiteral("法院费用") : QStringLiteral("代理费用"))
        + QStringLiteral(":") + StringUtils::formatAmount(withdrawal.applyAmount) + QStringLiteral("元");
    auto *titleLabel = text(title, Qt::black, 15, true);
    titleLabel->setObjectName(QStringLiteral("title"));
    top->addWidget(titleLabel, 1);
    const QString status = convertBillCashStatusLabel(withdrawal.status);
    auto *statusBadge = badge(status, convertBillCashStatusColor(withdrawal.status));
    statusBadge->setObjectName(QStringLiteral("status"));
    top->addWidget(statusBadge);
    top->addWidget(arrow());
    auto *topHost = new QWidget;
    topHost->setFixedHeight(30);
    topHost->setLayout(top);
    top->setContentsMargins(0, 0, 0, 0);
    column->addWidget(topHost);
    column->addSpacing(8);
    QStringList spoken { title, status };
    auto addLine = [&](const QString &label, const QString &value, const char *name) {
        QWidget *row = labelRow(label, value);
        row->setObjectName(QString::fromLatin1(name));
        column->addWidget(row);
        spoken << label + value;
    };
    if (withdrawal.billType != u"1")
        addLine(QStringLiteral("发票邮寄状态："),
            withdrawal.invoiceStatus == u"1" ? QStringLiteral("平台已收票") : QStringLiteral("平台未收票"), "invoice");
    addLine(QStringLiteral("提现时间："), withdrawal.applyTime, "applyTime");
    if (!withdrawal.repaymentTime.isEmpty())
        addLine(QStringLiteral("付款时间："), withdrawal.repaymentTime, "repaymentTime");
    if (!withdrawal.cancelRepaymentReason.isEmpty()) {
        column->addSpacing(6);
        auto *reason = new QWidget;
        reason->setObjectName(QStringLiteral("reason"));
        reason->setFixedHeight(kLineHeight);
        auto *reasonRow = new QHBoxLayout(reason);
        reasonRow->setContentsMargins(0, 0, 0, 0);
        reasonRow->setSpacing(6);
        auto *icon = new QLabel;
        icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_alert.svg"), QSize(14, 14), std::nullopt, 2));
        reasonRow->addWidget(icon);
        reasonRow->addWidget(text(withdrawal.cancelRepaymentReason, QColor::fromRgba(0xFFFF4D4F), 13), 1);
        column->addWidget(reason);
        spoken << withdrawal.cancelRepaymentReason;
    }
    column->addStretch(1);
    card->setAccessibleName(spoken.join(QLatin1Char(' ')));
    return card;
}

void CashOutLogPage::openDetail(int row)
{
    const int headers = headerRows();
    if (row == 0 || row >= headers + m_model->list().size())
        return;
    QList<ExpenditureBill> bills;
    if (row >= headers)
        bills = m_model->list().at(row - headers).billList;
    MinePanels::show(
        this, new CashOutLogDetailPage(std::move(bills)), QStringLiteral("提现记录"), DialogHelper::defaultWidthFlex);
}

#include "moc_cash_out_log_page.cpp"
