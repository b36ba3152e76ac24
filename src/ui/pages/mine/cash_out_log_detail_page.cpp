/*
 * Shows bills as painted cards with debtor, case status, fee type and amount. Both ways of using
 * the page run through one model and one delegate: bills passed to the constructor are put
 * straight into the model, while an empty list makes the page bind the refresh and retry handling
 * and start the model's own load. The spoken text and the painted card draw on the same helpers,
 * so they give the same values.
 */
#include "ui/pages/mine/cash_out_log_detail_page.h"

#include "model/entity/case_litigation_status.h"
#include "ui/pages/mine/view_data/cost_type.h"
#include "ui/pages/mine/view_model/cash_out_log_detail_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace cash_out_log_detail_page {

// The height of a whole row, the gaps around the card included.
constexpr int kRowHeight = 112;
const QColor kLink = QColor::fromRgba(0xFF1890FF);

QString amountText(const ExpenditureBill &bill)
{
    return StringUtils::formatAmount(bill.payableAmount) + QStringLiteral("元");
}

// The pointer is taken by value and so lives in the coroutine's own frame, whatever becomes of the
// lambda that started it. It is null once the model is destroyed.
QCoro::Task<void> refresh(QPointer<CashOutLogDetailModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

} // namespace cash_out_log_detail_page

CashOutLogDetailPage::CashOutLogDetailPage(QList<ExpenditureBill> bills, QWidget *parent)
    : QWidget(parent)
    , m_bills(std::move(bills))
    , m_list(new RefreshListView)
{
    using namespace cash_out_log_detail_page;
    setObjectName(QStringLiteral("CashOutLogDetailPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_list->listView()->setAccessibleName(QStringLiteral("提现明细"));
    m_list->setObjectName(QStringLiteral("billLines"));
    // The bills handed over, or those the model loads: the list shows the model.
    m_model = new CashOutLogDetailModel(this);
    m_model->setItemText([](const ExpenditureBill &bill) {
        return QStringLiteral("被告姓名：") + bill.debtorName + QStringLiteral(" 案件状态：") + statusText(bill)
            + QStringLiteral(" 费用类型：") + convertBillSubTypeLabel(bill.billType, bill.subBillType)
            + QLatin1Char(' ') + amountText(bill);
    });
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    // Holds only as long as the height function below returns the same number for each row.
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return kRowHeight; };
    options.paint = [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
            const ExpenditureBill &bill = CashOutLogDetailModel::itemAt(index);
            const int row = index.row();
            painter.setRenderHint(QPainter::Antialiasing);
            // Neighbouring cards stand 6 + 6 = 12 apart, and the first has 12 above it to match.
            // Its card is thus 112 - 12 - 6 = 94 high, the others 100.
            const QRectF card = QRectF(rect).adjusted(16, row == 0 ? 12 : 6, -16, -6);
            QPainterPath path;
            path.addRoundedRect(card, 5, 5);
            painter.fillPath(path, Qt::white);
            const QString amount = amountText(bill);
            painter.setFont(AppStyle::font(15, true));
            // Measured while the bold font is still set; the values further down need this width
            // to keep clear of the amount.
            const int amountWidth = painter.fontMetrics().horizontalAdvance(amount);
            painter.setPen(kLink);
            painter.drawText(card.adjusted(0, 0, -14, 0), Qt::AlignVCenter | Qt::AlignRight, amount);
            const QString labels[3]
                = { QStringLiteral("被告姓名："), QStringLiteral("案件状态："), QStringLiteral("费用类型：") };
            const QString values[3]
                = { bill.debtorName, statusText(bill), convertBillSubTypeLabel(bill.billType, bill.subBillType) };
            painter.setFont(AppStyle::font(13));
            // The first label's width serves for all three, which have equally many characters, so
            // the values line up in one column.
            const int labelWidth = painter.fontMetrics().horizontalAdvance(labels[0]);
            // Centres the three lines of 24 in the card: (100 - 72) / 2 = 14 from its top, or 11
            // in the shorter first card.
            const qreal top = card.top() + (card.height() - 3 * 24) / 2;
            for (int i = 0; i < 3; ++i) {
                const QRectF line(card.left() + 14, top + i * 24, labelWidth, 24);
                painter.setPen(AppStyle::secondaryText);
                painter.drawText(line, Qt::AlignVCenter | Qt::AlignLeft, labels[i]);
                painter.setPen(Qt::black);
                // The 40 is made up of the inset of 14 on either side and a gap of 12 between
                // value and amount.
                painter.drawText(QRectF(line.right(), line.top(), card.width() - labelWidth - amountWidth - 40, 24),
                    Qt::AlignVCenter | Qt::AlignLeft, values[i]);
            }
        };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    column->addWidget(m_list);
    // Given bills end the constructor here, before any binding or load, so nothing replaces them
    // later. An empty list counts as none given.
    if (!m_bills.isEmpty()) {
        m_list->setFooterHidden(true);
        m_model->setList(m_bills);
        return;
    }
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无提现记录")); };
    QPointer<CashOutLogDetailModel> model(m_model);
    states.retry = [model] {
        if (model)
            startDetached(refresh(model));
    };
    // Bound before the first load starts, so the list is ready for its outcome.
    bindRefreshList(m_list, m_model, states);
    startDetached(m_model->initData());
}

const QList<ExpenditureBill> &CashOutLogDetailPage::lines() const
{
    return m_model->list();
}

// Goes from the bill's cost code to a litigation status and from there to its description.
QString CashOutLogDetailPage::statusText(const ExpenditureBill &bill)
{
    return getLitigationStatusDescription(getLitigationStatus(bill.costCode));
}

#include "moc_cash_out_log_detail_page.cpp"
