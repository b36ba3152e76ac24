/*
 * Shows past bills as painted rows under a card with the total paid. The constructor stacks a
 * one-item model for the card on the bills' model and hands the joined model to the view, so the
 * delegate's callbacks get joined indexes and map them back before they read a bill. When the
 * bills' model reports a change, followSum() adds, removes or rewrites the card's row. Presses on
 * a row or its buttons end in tapRow(), which takes the card's row off before it looks up the
 * bill. The connections are made before initData() starts the first load.
 */
#include "ui/pages/mine/company/company_payable_log_page.h"

#include "ui/pages/mine/company/view_model/company_payable_log_model.h"
#include "ui/pages/mine/company/widget/payable_bill_item.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QConcatenateTablesProxyModel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace company_payable_log_page {

// Row height of the sum card with the gap of 12 above it; the painted card itself is 100 tall.
constexpr int kTotalHeight = 112;

// The pointer is taken by value, so the coroutine keeps its own guarded copy, and a model already
// gone means no load.
QCoro::Task<void> refresh(QPointer<CompanyPayableLogModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

// Any type other than "1" counts as agent, an empty one too.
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
    // The list shows the sum card, then the bills' model: a concatenation of
    // the two, the card there while there are bills.
    m_model->setItemText([](const WithdrawalBillInfo &bill) { return PayableBillItem::text(bill, isAgent(bill)); });
    m_sum = new QStandardItemModel(this);
    m_rows = new QConcatenateTablesProxyModel(this);
    // The order of these two calls puts the card on top; tapRow() counts on it when it subtracts
    // the card's row.
    m_rows->addSourceModel(m_sum);
    m_rows->addSourceModel(m_model);
    connect(m_model, &BaseModel::changed, this, &CompanyPayableLogPage::followSum);
    QListView *rows = RowDelegate::newList(m_rows);
    RowDelegate::Options options;
    options.height = [this](const QModelIndex &index, int) {
        return isSum(index) ? kTotalHeight : PayableBillItem::kHeight;
    };
    options.paint = [this, model = m_model](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        if (!isSum(index)) {
            // itemAt() is given an index of the bills' model, so the joined index is mapped first.
            const WithdrawalBillInfo &bill = CompanyPayableLogModel::itemAt(m_rows->mapToSource(index));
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
            StringUtils::formatAmount(model->payAmount()));
    };
    options.buttons = [this](const QModelIndex &index, const QRect &rect) {
        if (isSum(index))
            return QList<RowDelegate::Button>();
        // The press handlers keep the row number, as a model index is not meant to be stored;
        // tapRow() checks the number again when the press comes.
        const int row = index.row();
        const WithdrawalBillInfo &bill = CompanyPayableLogModel::itemAt(m_rows->mapToSource(index));
        QList<RowDelegate::Button> buttons = PayableBillItem::buttons(rect, bill, isAgent(bill), false);
        for (RowDelegate::Button &button : buttons)
            button.press = [this, row] { tapRow(row); };
        return buttons;
    };
    options.onPress = [this](const QModelIndex &index) { tapRow(index.row()); };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无历史账单")); };
    // Guarded, as the retry callback is stored apart from the model and may be called later.
    QPointer<CompanyPayableLogModel> model(m_model);
    states.retry = [model] { startDetached(refresh(model)); };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
    startDetached(m_model->initData());
}

// Asks which source model the row comes from instead of testing for row 0, which is a bill while
// the card is absent.
bool CompanyPayableLogPage::isSum(const QModelIndex &index) const
{
    return index.isValid() && m_rows->mapToSource(index).model() == m_sum;
}

// Keeps the card's model at one row or none. The text set here serves readers of the item's roles,
// while the painted amount is read from the model; a changed text also makes the item report a
// change, which repaints the card.
void CompanyPayableLogPage::followSum()
{
    const bool shown = !m_model->list().isEmpty();
    if (!shown && m_sum->rowCount() > 0)
        m_sum->removeRow(0);
    if (shown && m_sum->rowCount() == 0)
        m_sum->appendRow(new QStandardItem);
    if (shown) {
        const QString text = QStringLiteral("累计支付金额 ") + StringUtils::formatAmount(m_model->payAmount());
        m_sum->item(0)->setData(text, Qt::DisplayRole);
        m_sum->item(0)->setData(text, Qt::AccessibleTextRole);
    }
}

// With the card present first is 1, so row 0 is ignored and row 3 is bill 2; without it first is 0
// and row 3 is bill 3. Rows past the last bill are ignored.
void CompanyPayableLogPage::tapRow(int row)
{
    const int first = m_sum->rowCount();
    if (row < first || row >= first + m_model->list().size())
        return;
    const WithdrawalBillInfo &bill = m_model->list().at(row - first);
    if (!PayableBillItem::opensDetail(bill, company_payable_log_page::isAgent(bill)))
        return;
    // The bill is copied into the variant, so the opened page does not depend on this list staying
    // as it is. Without a navigator the press does nothing.
    if (Navigator *navigator = Navigator::of(this))
        startDetached(navigator->pushNamed(QStringLiteral("companyBillDetailCourt"), QVariant::fromValue(bill)));
}

#include "moc_company_payable_log_page.cpp"
