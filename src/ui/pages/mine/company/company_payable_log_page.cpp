#include "ui/pages/mine/company/company_payable_log_page.h"

#include "ui/pages/mine/company/view_model/company_payable_log_model.h"
#include "ui/pages/mine/company/widget/payable_bill_item.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace company_payable_log_page {

constexpr int kTotalHeight = 112;

QCoro::Task<void> refresh(QPointer<CompanyPayableLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

bool isAgent(const WithdrawalBillInfo &bill)
{
    return bill.billType != u"1";
}

} // namespace company_payable_log_page

CompanyPayableLogPage::CompanyPayableLogPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyPayableLogModel(this))
    , m_list(new RefreshListView)
{
    using namespace company_payable_log_page;
    setObjectName(QStringLiteral("CompanyPayableLogPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("账单历史")));
    m_list->listView()->setAccessibleName(QStringLiteral("应付记录"));
    m_list->setObjectName(QStringLiteral("payableLog"));
    m_list->setRows(RefreshListView::RowPainter {
        [](int row, int) { return row == 0 ? kTotalHeight : PayableBillItem::kHeight; },
        [this](QPainter &painter, const QRect &rect, int row, bool) {
            if (row > 0) {
                const WithdrawalBillInfo &bill = m_model->list().at(row - 1);
                PayableBillItem::paint(painter, rect, bill, isAgent(bill), false);
                return;
            }
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF card = QRectF(rect).adjusted(16, 12, -16, 0);
            QLinearGradient gradient(card.topLeft(), card.bottomRight());
            gradient.setColorAt(0, AppStyle::primary);
            gradient.setColorAt(1, AppStyle::primary.darker(125));
            QPainterPath path;
            path.addRoundedRect(card, 8, 8);
            painter.fillPath(path, gradient);
            painter.setPen(Qt::white);
            painter.setFont(AppStyle::font(14));
            painter.drawText(card.adjusted(20, 14, -20, 0), Qt::AlignTop | Qt::AlignLeft, QStringLiteral("累计支付金额"));
            painter.setFont(AppStyle::font(26, true));
            painter.drawText(card.adjusted(20, 0, -20, -14), Qt::AlignBottom | Qt::AlignLeft,
                StringUtils::formatAmount(m_model->payAmount()));
        },
        [this](int row) {
            if (row == 0)
                return QStringLiteral("累计支付金额 ") + StringUtils::formatAmount(m_model->payAmount());
            const WithdrawalBillInfo &bill = m_model->list().at(row - 1);
            return PayableBillItem::text(bill, isAgent(bill), false);
        },
        [this](int row, const QRect &rect) {
            if (row == 0)
                return QList<RefreshListView::RowButton>();
            const WithdrawalBillInfo &bill = m_model->list().at(row - 1);
            return PayableBillItem::buttons(rect, bill, isAgent(bill), false);
        } });
    connect(m_list, &RefreshListView::rowClicked, this, &CompanyPayableLogPage::tapRow);
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无历史账单")); };
    QPointer<CompanyPayableLogModel> model(m_model);
    states.retry = [model] { startDetached(refresh(model)); };
    // The sum card is the first row.
    states.rows = [](int entries) { return entries > 0 ? entries + 1 : 0; };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
    startDetached(m_model->initData());
}

void CompanyPayableLogPage::tapRow(int row)
{
    if (row < 1 || row > m_model->list().size())
        return;
    const WithdrawalBillInfo &bill = m_model->list().at(row - 1);
    if (!PayableBillItem::opensDetail(bill, company_payable_log_page::isAgent(bill)))
        return;
    if (Navigator *navigator = Navigator::of(this))
        startDetached(navigator->pushNamed(QStringLiteral("companyBillDetailCourt"), QVariant::fromValue(bill)));
}

#include "moc_company_payable_log_page.cpp"
