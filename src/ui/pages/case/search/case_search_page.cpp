#include "ui/pages/case/search/case_search_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/view_model/case_search_list_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QVBoxLayout>

namespace case_search {

// "label：value unit" in 12 px grey.
QLabel *textItem(const QString &label, const std::optional<QString> &value, const QString &unit = {})
{
    auto *line = new QLabel(label + QStringLiteral("：") + value.value_or(QString()) + unit);
    AppStyle::setTextLook(line, AppStyle::secondaryText, 12);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

QLabel *title(const std::optional<QString> &text)
{
    auto *label = new QLabel;
    AppStyle::setTextLook(label, Qt::black, 13);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setText(text.value_or(QString()));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

} // namespace case_search

CaseSearchPage::CaseSearchPage(CaseHandleType caseHandleType, QWidget *parent)
    : QWidget(parent)
    , m_caseHandleType(caseHandleType)
{
    setObjectName(QStringLiteral("CaseSearchPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    const CompanySelectModel *companies = CompanySelectModel::instance();
    m_model = new CaseSearchListModel(companies ? companies->selectedCompany() : std::nullopt, caseHandleType);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CaseSearchPage> self(this);
    m_searchView = new CommonSearchView(
        [self](const QString &text) {
            if (self)
                startDetached(self->search(text));
        },
        QStringLiteral("请输入债务方姓名"));
    m_searchView->edit()->setObjectName(QStringLiteral("search"));
    column->addWidget(m_searchView);
    m_list = new RefreshListView;
    RefreshListView::RowWidgets rows;
    rows.create = [this](int row) { return buildRow(row); };
    rows.text = [this](int row) {
        const CaseSearchItemData &item = m_model->list().at(row);
        return item.pkgName.value_or(item.creditorName.value_or(QString()));
    };
    m_list->listView()->setAccessibleName(QStringLiteral("搜索结果"));
    m_list->setRows(rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateNoSearchWidget; };
    states.keyword = [self] { return self ? self->searchField()->text() : QString(); };
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::query, self->searchField()->text()));
    };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
}

CaseSearchPage::~CaseSearchPage()
{
    m_model->dispose();
    delete m_model;
}

QLineEdit *CaseSearchPage::searchField() const
{
    return m_searchView->edit();
}

void CaseSearchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

QCoro::Task<void> CaseSearchPage::search(QString keyword)
{
    QPointer<CaseSearchListModel> model(m_model);
    std::function<QCoro::Task<void>()> run = [model, keyword]() -> QCoro::Task<void> {
        if (model)
            static_cast<void>(co_await model->refresh(Reload::pull, keyword));
    };
    co_await showProgressDialog<void>(std::move(run));
}

QCoro::Task<void> CaseSearchPage::open(QString route, QVariant argument)
{
    if (Navigator *navigator = Navigator::of(this))
        co_await navigator->pushNamed(route, argument);
}

QWidget *CaseSearchPage::buildRow(int row)
{
    const CaseSearchItemData &item = m_model->list().at(row);
    switch (m_caseHandleType) {
    case CaseHandleType::litigation:
    case CaseHandleType::execution:
        return buildLitigationItem(item);
    case CaseHandleType::mediate:
        return buildMediateItem(item);
    case CaseHandleType::repayment:
        break;
    }
    return new QWidget;
}

QWidget *CaseSearchPage::buildLitigationItem(const CaseSearchItemData &item)
{
    using namespace case_search;
    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 10, 0, 0);
    auto *block = new RoundedCard(Qt::white, 0);
    outer->addWidget(block);
    auto *column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QLabel *name = title(item.pkgName);
    name->setContentsMargins(14, 12, 14, 12);
    column->addWidget(name);
    column->addWidget(new HDivider);
    QPointer<CaseSearchPage> self(this);
    for (const CaseInfo &info : item.caseInfoList) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(12, 10, 12, 10);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(4);
        lines->addWidget(textItem(QStringLiteral("债权方"), item.creditorName));
        lines->addWidget(textItem(QStringLiteral("债务方"), info.debtorName));
        lines->addWidget(textItem(QStringLiteral("管辖地址"), info.debtorDomicileArea));
        lines->addWidget(
            textItem(QStringLiteral("起诉金额"), StringUtils::plainNumber(info.sueAmount), QStringLiteral("元")));
        row->addLayout(lines, 1);
        auto *badge = new QLabel(getLitigationStatusDescription(info.litigationStatus));
        badge->setAlignment(Qt::AlignCenter);
        badge->setFixedSize(66, 20);
        badge->setStyleSheet(
            QStringLiteral("background: #3362B9F6; border-radius: 9px; color: #62B9F6; font-size: 11px;"));
        badge->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(badge, 0, Qt::AlignTop);
        auto *card = new RippleWidget(content);
        card->setObjectName(QStringLiteral("caseCard"));
        card->setBackgroundColor(AppStyle::argb(0x80EDEDED));
        card->setCornerRadius(5);
        card->setText(
            info.debtorName.value_or(QString()) + u' ' + getLitigationStatusDescription(info.litigationStatus));
        const QString caseId = info.caseId.value_or(QString());
        card->setOnTapTask([self, caseId]() -> QCoro::Task<void> {
            const QString route = QStringLiteral("litigationCaseDetail");
            const QVariant argument = caseId;
            if (self)
                co_await self->open(route, argument);
        });
        auto *margins = new QWidget;
        auto *marginRow = new QVBoxLayout(margins);
        marginRow->setContentsMargins(14, 12, 14, 0);
        marginRow->addWidget(card);
        column->addWidget(margins);
    }
    column->addSpacing(12);
    return holder;
}

QWidget *CaseSearchPage::buildMediateItem(const CaseSearchItemData &item)
{
    using namespace case_search;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);
    column->addWidget(title(item.creditorName));
    column->addWidget(textItem(QStringLiteral("债务方"), item.debtorName));
    column->addWidget(textItem(QStringLiteral("管辖地址"), item.jurisdictions));
    column->addWidget(
        textItem(QStringLiteral("起诉金额"), StringUtils::plainNumber(item.disposalAmount), QStringLiteral("元")));
    column->addSpacing(8);
    auto *fee
        = new QLabel(QStringLiteral("调解费：") + StringUtils::plainNumber(item.adjustmentFee) + QStringLiteral("元"));
    AppStyle::setTextLook(fee, AppStyle::primary, 12);
    column->addWidget(fee);
    auto *card = new RippleWidget(content);
    card->setObjectName(QStringLiteral("mediateCard"));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setText(item.creditorName.value_or(QString()) + u' ' + item.debtorName.value_or(QString()));
    const std::optional<MediateInfo> info = item.mediateInfo;
    QPointer<CaseSearchPage> self(this);
    card->setOnTapTask([self, info]() -> QCoro::Task<void> {
        const QString route = QStringLiteral("mediateCaseDetail");
        if (!info)
            co_return;
        const QVariant argument = QVariant::fromValue(*info);
        if (self)
            co_await self->open(route, argument);
    });
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(14, 10, 14, 0);
    margins->addWidget(card);
    return holder;
}

#include "moc_case_search_page.cpp"
