/*
 * Ties the repayment model to a page of chips, a search field and a card list, and starts its
 * loads. The first show runs initData(); searching, pulling down, retrying and a rebuild of the
 * host go through refresh(), while a chip calls the model's filter directly. New counters flow
 * from the model back to the toolbar, and a tapped card goes through openNote() to the bill panel.
 */
#include "ui/pages/case/repayment/repayment_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/case_search_widget.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/repayment/repayment_list_item.h"
#include "ui/pages/case/repayment/repayment_note_page.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace repayment_list_page {

constexpr int kTileWidth = 360;
constexpr int kCardHeight = 139;

} // namespace repayment_list_page

RepaymentListPage::RepaymentListPage(RepaymentListModel::CompanyGetter companyGetter, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RepaymentListPage"));
    if (!companyGetter) {
        // The organisation at the time of each load, read without listening.
        QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
        // The QPointer turns null when the company model is destroyed; the getter then gives no
        // organisation.
        companyGetter = [companies]() -> std::optional<Company> {
            return companies ? companies->selectedCompany() : std::nullopt;
        };
    }
    m_model = new RepaymentListModel(std::move(companyGetter));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *top = new QWidget;
    top->setAutoFillBackground(true);
    top->setPalette(QPalette(Qt::white));
    auto *row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QPointer<RepaymentListModel> model(m_model);
    m_toolbar = new RepaymentFilterToolbar([model](std::optional<CaseRepaymentStatus> status) {
        if (model)
            model->filter(status);
    });
    row->addWidget(m_toolbar, 1);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("search"));
    LivePage<RepaymentListPage> self(this);
    // The text handed to the callback is ignored, because refresh() reads the field itself.
    row->addWidget(new CaseSearchWidget(m_searchField, QMargins(10, 0, 20, 0), std::nullopt, [self](const QString &) {
        if (self)
            startDetached(self->refresh(Reload::pull));
    }));
    column->addWidget(top);
    connect(m_model, &RepaymentListModel::countsChanged, this,
        [this] { m_toolbar->setCondition(m_model->searchCondition()); });

    m_list = new RefreshListView;
    // A card reads as its debtor and the agreed amount, so two cards of one
    // debtor are told apart; its lines and state as its description.
    m_model->setItemText([](const CaseRepaymentInfo &info) {
        return info.debtorName.value_or(QString()) + u' ' + StringUtils::plainNumber(info.agreedRepaymentAmount)
            + u'元';
    });
    // Here the state is appended as the last line, unlike RepaymentListItem::text(), which puts it
    // second.
    m_model->setItemRole(Qt::AccessibleDescriptionRole, [](const CaseRepaymentInfo &info) {
        return QVariant((RepaymentListItem::lines(info) << getCaseRepaymentStatusDesc(info.repaymentStatus)).join(u'\n'));
    });
    CardDelegate::Options grid;
    grid.tileWidth = repayment_list_page::kTileWidth;
    grid.cardHeight = repayment_list_page::kCardHeight;
    // Reads the model's list at each paint, so a card shows the record held at that moment. The
    // index is not checked here and must lie within the list, as QList::at() requires.
    grid.paint = [this](QPainter &painter, const QRect &card, int item) {
        RepaymentListItem::paint(painter, card, m_model->list().at(item));
    };
    grid.onTap = [self](int item) -> QCoro::Task<void> {
        if (self)
            co_await self->openNote(item);
    };
    m_grid = new CardDelegate(m_list, m_model, grid);
    RefreshListStates states;
    states.retry = [self] {
        if (self)
            startDetached(self->refresh(Reload::query));
    };
    bindRefreshList(m_list, m_model, states);
    m_list->listView()->setAccessibleName(QStringLiteral("还款"));
    m_list->setOnRefresh(RefreshListView::whileAlive(this, [this] { return refresh(Reload::pull, true); }));
    column->addWidget(m_list, 1);
}

RepaymentListPage::~RepaymentListPage()
{
    // The model is created without a parent, so the page must delete it. This body runs before
    // QWidget deletes the child widgets, so the toolbar and list briefly outlive the model; the
    // chip callback holds it in a QPointer and does nothing by then.
    m_model->dispose();
    delete m_model;
}

void RepaymentListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A show event comes each time the page is shown again; the flag limits initData() to the
    // first.
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

void RepaymentListPage::hostRebuilt()
{
    startDetached(refresh(Reload::pull));
}

QCoro::Task<void> RepaymentListPage::refresh(Reload reload, bool clearSearchKey)
{
    // Stays empty when the field is cleared. Otherwise the text is copied before the co_await, so
    // typing during a load does not change the keyword already sent.
    QString keyword;
    if (clearSearchKey)
        m_searchField->clear();
    else
        keyword = m_searchField->text();
    // A failure is told by the error view in place of the cards; a toast
    // would tell it twice.
    static_cast<void>(co_await m_model->refresh(reload, keyword));
}

QCoro::Task<void> RepaymentListPage::openNote(int item)
{
    if (item < 0 || item >= m_model->list().size())
        co_return;
    // This reference points into the model's list, which a reload may change while the panel is
    // open, so it is not used after the co_await.
    const CaseRepaymentInfo &info = m_model->list().at(item);
    // The missing id has to be ruled out here, since the page below is built from the dereferenced
    // caseId.
    if (info.repaymentStatus == CaseRepaymentStatus::abolished || !info.caseId)
        co_return;
    auto *page = new RepaymentNotePage(*info.caseId);
    static_cast<void>(co_await DialogHelper::showRightWindow(page, this, QStringLiteral("被告还款单")));
}

#include "moc_repayment_list_page.cpp"
