#include "ui/pages/case/review/case_review_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/review/case_review_list_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace case_review_list {

constexpr int kTileWidth = 270;
constexpr int kCardHeight = 78;

// "债务人：张三": the label grey, the value black and cut.
QWidget *line(const QString &label, const QString &value)
{
    auto *row = new QWidget;
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *title = new QLabel(label);
    title->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 13));
    layout->addWidget(title);
    auto *text = new QLabel;
    text->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
    text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    text->setText(value);
    text->setToolTip(value);
    layout->addWidget(text, 1);
    return row;
}

} // namespace case_review_list

CaseReviewListPage::CaseReviewListPage(CaseHandleType handleType, QWidget *parent)
    : QWidget(parent)
    , m_handleType(handleType)
{
    setObjectName(QStringLiteral("CaseReviewListPage"));
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    m_model = new CaseReviewListModel(handleType, [companies]() -> std::optional<Company> {
        return companies ? companies->selectedCompany() : std::nullopt;
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CaseReviewListModel> model(m_model);
    m_toolbar = new CaseReviewFilterToolbar([model](std::optional<CaseReviewStatus> status) {
        if (model)
            startDetached(model->filter(status));
    });
    column->addWidget(m_toolbar);
    connect(m_model, &CaseReviewListModel::countsChanged, this,
        [this] { m_toolbar->setCountList(m_model->countList()); });

    m_list = new RefreshListView;
    CardGrid::Options grid;
    grid.tileWidth = case_review_list::kTileWidth;
    grid.cardHeight = case_review_list::kCardHeight;
    grid.createCard = [this](int item) { return buildCard(item); };
    grid.text = [this](int item) {
        const CaseReviewItemData &data = m_model->list().at(item);
        return QStringLiteral("债务人：") + data.debtorName.value_or(QString()) + u' ' + data.statusDesc;
    };
    QPointer<CaseReviewListPage> self(this);
    grid.onTap = [self](int item) -> QCoro::Task<void> {
        if (self)
            co_await self->openDetail(item);
    };
    m_grid = new CardGrid(m_list, m_model->refreshController(), grid);
    RefreshListStates states;
    states.retry = [model] {
        if (model)
            startDetached(model->refresh(Reload::query));
    };
    states.sync = [this](int items) { m_grid->sync(items); };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
}

CaseReviewListPage::~CaseReviewListPage()
{
    m_model->dispose();
    delete m_model;
}

void CaseReviewListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
    // Another organisation reloads the list and its counts; the filter stays.
    if (CompanySelectModel *companies = CompanySelectModel::instance()) {
        QPointer<CaseReviewListModel> model(m_model);
        connect(companies, &BaseModel::changed, this, [model] {
            if (model)
                startDetached(model->refresh(Reload::query));
        });
    }
}

void CaseReviewListPage::shownAgain()
{
    if (m_started)
        startDetached(m_model->refresh(Reload::query));
}

QWidget *CaseReviewListPage::buildCard(int item)
{
    using case_review_list::line;
    const CaseReviewItemData data = m_model->list().at(item);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(14, 0, 12, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(6);
    texts->addStretch(1);
    texts->addWidget(line(QStringLiteral("债务人："), data.debtorName.value_or(QString())));
    texts->addWidget(line(m_handleType == CaseHandleType::mediate ? QStringLiteral("调解结果：")
                                                                   : QStringLiteral("案件状态："),
        data.statusDesc));
    texts->addStretch(1);
    row->addLayout(texts, 1);
    QWidget *badge = buildCaseReviewStatusWidget(data.reviewStatus, 70);
    badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(badge, 0, Qt::AlignVCenter);
    content->setObjectName(QStringLiteral("reviewCard"));
    return content;
}

QCoro::Task<void> CaseReviewListPage::openDetail(int item)
{
    if (item < 0 || item >= m_model->list().size())
        co_return;
    const QString id = m_model->list().at(item).id;
    QWidget *host = Navigator::of(this);
    if (!host)
        host = window();
    QPointer<CaseReviewListModel> model(m_model);
    auto *page = new CaseReviewDetailPage(id, m_handleType != CaseHandleType::mediate);
    const QVariant result = co_await DialogHelper::showRightWindow(page, host, QStringLiteral("案件详情"));
    // Only a withdrawal reloads; the close icon answers nothing.
    if (model && result.isValid() && result.toBool())
        startDetached(model->refresh(Reload::pull));
}
