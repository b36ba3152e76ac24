#include "ui/pages/mine/company/company_repayment_detail_page.h"

#include "ui/pages/mine/company/view_model/company_repayment_detail_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace company_repayment_detail_page {

constexpr int kSearchHeight = 50;
constexpr int kCardHeight = 188;

QCoro::Task<void> refresh(QPointer<CompanyRepaymentDetailModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

QLabel *text(const QString &value, const QColor &color, qreal size, bool bold = false)
{
    auto *label = new QLabel(value);
    AppStyle::setTextLook(label, color, size, bold);
    return label;
}

} // namespace company_repayment_detail_page

CompanyRepaymentDetailPage::CompanyRepaymentDetailPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyRepaymentDetailModel(this))
    , m_list(new RefreshListView)
{
    using namespace company_repayment_detail_page;
    setObjectName(QStringLiteral("CompanyRepaymentDetailPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("还款明细")));
    m_list->listView()->setAccessibleName(QStringLiteral("还款明细"));
    m_list->setObjectName(QStringLiteral("repayments"));
    m_list->setRows(RefreshListView::RowWidgets {
        [this](int row) { return row == 0 ? buildSearchBar() : buildCard(m_model->list().at(row - 1)); },
        [](int row, int) { return row == 0 ? kSearchHeight : kCardHeight; },
        [this](int row) {
            if (row == 0)
                return QStringLiteral("债务人姓名");
            const RepaymentInfo &one = m_model->list().at(row - 1);
            return QStringLiteral("债务人：") + one.debtorName + QLatin1Char(' ') + one.creditorName + QLatin1Char(' ')
                + statusLabel(one.repaymentStatus);
        } });
    RefreshListStates states;
    QPointer<CompanyRepaymentDetailModel> model(m_model);
    states.empty = [model]() -> QWidget * {
        if (model && !model->debtorName().isEmpty())
            return new ViewStateNoSearchWidget;
        return new ViewStateEmptyWidget;
    };
    states.retry = [model] { startDetached(refresh(model)); };
    states.rows = [](int entries) { return entries > 0 ? entries + 1 : 0; };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
    startDetached(m_model->initData());
}

QWidget *CompanyRepaymentDetailPage::buildSearchBar()
{
    QPointer<CompanyRepaymentDetailPage> self(this);
    auto *strip = new CommonSearchView(
        [self](const QString &text) {
            if (self)
                self->search(text);
        },
        QStringLiteral("债务人姓名"));
    strip->setObjectName(QStringLiteral("searchBar"));
    strip->edit()->setText(m_typed);
    connect(strip->edit(), &QLineEdit::textChanged, this, [self](const QString &text) {
        if (self)
            self->m_typed = text;
    });
    return strip;
}

void CompanyRepaymentDetailPage::search(const QString &debtorName)
{
    m_typed = debtorName;
    m_model->setDebtorName(debtorName);
    startDetached(company_repayment_detail_page::refresh(m_model));
}

QString CompanyRepaymentDetailPage::statusLabel(const QString &status)
{
    if (status == u"0")
        return QStringLiteral("未还款");
    if (status == u"1")
        return QStringLiteral("还款中");
    return QStringLiteral("已结清");
}

QColor CompanyRepaymentDetailPage::statusColor(const QString &status)
{
    if (status == u"0")
        return QColor::fromRgba(0xFF999999);
    if (status == u"1")
        return QColor::fromRgba(0xFFFA8C16);
    return QColor::fromRgba(0xFF5DDBD3);
}

QWidget *CompanyRepaymentDetailPage::buildCard(const RepaymentInfo &repayment)
{
    using namespace company_repayment_detail_page;
    auto *host = new QWidget;
    auto *margin = new QVBoxLayout(host);
    margin->setContentsMargins(16, 10, 16, 0);
    margin->setSpacing(1);
    auto *title = new QWidget;
    title->setAutoFillBackground(true);
    title->setPalette(QPalette(Qt::white));
    auto *titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(14, 10, 14, 10);
    auto *names = new QVBoxLayout;
    names->setSpacing(4);
    auto *debtor = text(QStringLiteral("债务人：") + repayment.debtorName, Qt::black, 15, true);
    debtor->setObjectName(QStringLiteral("debtor"));
    names->addWidget(debtor);
    names->addWidget(text(repayment.creditorName, AppStyle::primary, 12));
    titleRow->addLayout(names, 1);
    const QColor colour = statusColor(repayment.repaymentStatus);
    QColor tint = colour;
    tint.setAlphaF(0.12);
    auto *tag = text(statusLabel(repayment.repaymentStatus), colour, 12);
    tag->setObjectName(QStringLiteral("status"));
    tag->setStyleSheet(AppStyle::textStyle(colour, 12)
        + QStringLiteral("; background: %1; border-radius: 3px; padding: 2px 6px;").arg(tint.name(QColor::HexArgb)));
    titleRow->addWidget(tag, 0, Qt::AlignTop);
    margin->addWidget(title);
    auto *body = new QWidget;
    body->setAutoFillBackground(true);
    body->setPalette(QPalette(Qt::white));
    auto *lines = new QVBoxLayout(body);
    lines->setContentsMargins(14, 10, 14, 10);
    lines->setSpacing(6);
    const std::pair<QString, double> items[3] = { { QStringLiteral("起诉金额"), repayment.disposalAmount.toDouble() },
        { QStringLiteral("约定还款金额"), repayment.agreedRepaymentAmount.toDouble() },
        { QStringLiteral("已还金额"), repayment.repaymentAmount.toDouble() } };
    for (const auto &[label, amount] : items) {
        auto *row = new QHBoxLayout;
        row->addWidget(text(label, AppStyle::secondaryText, 13));
        row->addStretch(1);
        row->addWidget(text(StringUtils::formatAmount(amount) + QStringLiteral("元"), Qt::black, 13));
        lines->addLayout(row);
    }
    margin->addWidget(body);
    margin->addStretch(1);
    host->setAccessibleName(debtor->text() + QLatin1Char(' ') + tag->text());
    return host;
}

#include "moc_company_repayment_detail_page.cpp"
