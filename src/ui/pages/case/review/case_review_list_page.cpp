/*
 * Shows the review records as a grid of painted cards under a row of state chips. A chip filters
 * the model, the model's count signal refills the chips, and a tap on a card opens the detail page
 * in a side panel and waits for its answer. Loading starts at the first show, which also begins to
 * follow the selected company. Callbacks that can run late hold guarded pointers to the model or
 * the page, since either may be gone by then.
 */
#include "ui/pages/case/review/case_review_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/view_model/case_review_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace case_review_list {

constexpr int kTileWidth = 270;
constexpr int kCardHeight = 78;

constexpr int kLineHeight = 18;
constexpr int kBadgeWidth = 70;
constexpr int kBadgeHeight = 24;

constexpr qreal kTextSize = 13;

// "债务人：张三": the label grey, the value black and cut, right after the
// label as it is drawn (the painter's own font is another size).
void paintLine(QPainter &painter, const QRect &box, const QString &label, const QString &value)
{
    CardDelegate::drawLine(painter, box, label, AppStyle::secondaryText, kTextSize);
    // Capped at the box's width, so that a label wider than the box leaves the value a width of
    // zero, not a negative one.
    const int labelWidth = std::min(CardDelegate::lineWidth(label, kTextSize), box.width());
    CardDelegate::drawLine(painter, box.adjusted(labelWidth, 0, 0, 0), value, Qt::black, kTextSize);
}

} // namespace case_review_list

CaseReviewListPage::CaseReviewListPage(CaseHandleType handleType, QWidget *parent)
    : QWidget(parent)
    , m_handleType(handleType)
{
    setObjectName(QStringLiteral("CaseReviewListPage"));
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    // The model gets no parent here, so the destructor deletes it. The company is looked up at
    // each call, which lets a later refresh use a new selection; without a company model the
    // answer is empty.
    m_model = new CaseReviewListModel(handleType,
        [companies]() -> std::optional<Company> { return companies ? companies->selectedCompany() : std::nullopt; });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<CaseReviewListModel> model(m_model);
    m_toolbar = new CaseReviewFilterToolbar([model](std::optional<CaseReviewStatus> status) {
        if (model)
            startDetached(model->filter(status));
    });
    column->addWidget(m_toolbar);
    connect(
        m_model, &CaseReviewListModel::countsChanged, this, [this] { m_toolbar->setCountList(m_model->countList()); });

    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("案件审核"));
    // A card reads as its debtor and stage; its lines, the review state too.
    m_model->setItemText([](const CaseReviewItemData &data) {
        return QStringLiteral("债务人：") + data.debtorName.value_or(QString()) + u' ' + data.statusDesc;
    });
    // The label is fixed by the handle type, so it is read once and the callback keeps a copy,
    // needing no pointer to the page.
    const QString stateLabel = this->stateLabel();
    m_model->setItemRole(Qt::AccessibleDescriptionRole, [stateLabel](const CaseReviewItemData &data) {
        QStringList lines { QStringLiteral("债务人：") + data.debtorName.value_or(QString()),
            stateLabel + data.statusDesc };
        if (data.reviewStatus)
            lines << caseReviewStatusLabel(*data.reviewStatus);
        return QVariant(lines.join(u'\n'));
    });
    CardDelegate::Options grid;
    grid.tileWidth = case_review_list::kTileWidth;
    grid.cardHeight = case_review_list::kCardHeight;
    grid.paint = [this](QPainter &painter, const QRect &card, int item) { paintCard(painter, card, item); };
    LivePage<CaseReviewListPage> self(this);
    // The page is checked before openDetail() is entered, because that method reads the model
    // through it.
    grid.onTap = [self](int item) -> QCoro::Task<void> {
        if (self)
            co_await self->openDetail(item);
    };
    m_grid = new CardDelegate(m_list, m_model, grid);
    RefreshListStates states;
    states.retry = [model] {
        if (model)
            startDetached(model->refresh(Reload::query));
    };
    // As the case tab's other lists: the error view tells a failure once.
    states.errorViewOnly = true;
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
}

CaseReviewListPage::~CaseReviewListPage()
{
    // The model is disposed of and deleted here, ahead of the child widgets, which the base
    // destructor removes. The QPointers held by the callbacks turn null at this point.
    m_model->dispose();
    delete m_model;
}

void CaseReviewListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // Set at the first show. The later ones return above, so the data is not loaded twice and the
    // company signal is not connected twice.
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

QString CaseReviewListPage::stateLabel() const
{
    return m_handleType == CaseHandleType::mediate ? QStringLiteral("调解结果：") : QStringLiteral("案件状态：");
}

void CaseReviewListPage::paintCard(QPainter &painter, const QRect &card, int item) const
{
    using namespace case_review_list;
    const CaseReviewItemData &data = m_model->list().at(item);
    // From here on this is the last column the content may use, 12 in from the card's edge. It
    // moves left when a badge is drawn.
    int right = card.right() - 12;
    if (data.reviewStatus) {
        const QString badge = caseReviewStatusLabel(*data.reviewStatus);
        const int width = StatusButton::widthFor(badge, kBadgeWidth, 12);
        // QRect::right() is the last column inside the box, hence the + 1. On a card 270 wide at
        // 0, right is 257; a badge 70 wide then starts at 188 and ends at 257, and the text must
        // stop at 181.
        const QRect box(right - width + 1, card.center().y() - kBadgeHeight / 2, width, kBadgeHeight);
        StatusButton::paint(painter, box, badge, caseReviewStatusButtonType(*data.reviewStatus), 12);
        right = box.left() - 7;
    }
    // Two lines, 6 apart, in the middle of the card.
    const int top = card.center().y() - kLineHeight - 3;
    // Both lines get the same width, so a long name or state is cut before the badge and does not
    // run under it.
    const QRect first(card.left() + 14, top, right - card.left() - 14, kLineHeight);
    paintLine(painter, first, QStringLiteral("债务人："), data.debtorName.value_or(QString()));
    paintLine(painter, first.translated(0, kLineHeight + 6), stateLabel(), data.statusDesc);
}

// Opens a record in the side panel and waits until it closes. After the wait only locals are used,
// the result and a guarded model, because the page itself may have been deleted.
QCoro::Task<void> CaseReviewListPage::openDetail(int item)
{
    // The item is a position in the list, which may have become shorter since the grid was drawn.
    if (item < 0 || item >= m_model->list().size())
        co_return;
    // The id is copied, since a refresh may replace the list while the panel is open.
    const QString id = m_model->list().at(item).id;
    QWidget *host = Navigator::of(this);
    // A page outside a navigator uses its window to hold the panel.
    if (!host)
        host = window();
    QPointer<CaseReviewListModel> model(m_model);
    // Each handle type other than mediate opens as litigation, which decides the material the
    // detail page shows.
    auto *page = new CaseReviewDetailPage(id, m_handleType != CaseHandleType::mediate);
    const QVariant result = co_await DialogHelper::showRightWindow(page, host, QStringLiteral("案件详情"));
    // Only a withdrawal reloads; the close icon answers nothing.
    if (model && result.isValid() && result.toBool())
        startDetached(model->refresh(Reload::pull));
}

#include "moc_case_review_list_page.cpp"
