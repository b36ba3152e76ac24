/*
 * Shows the mediation cases of one status tab as painted cards and lets the user accept a pending
 * one. The first load waits for the first show; later ones come from the toolbar, a pull-down, the
 * retry action, a host rebuild and an accepted case. The card delegate calls back to paint a card
 * and to learn its press areas, and both answers use the same box helpers, so what is drawn is
 * what can be pressed. On the pending tab a tick shows the floating button, which leads through
 * the agreement to the request. Code that goes on after a wait tests a LivePage before touching
 * the page again.
 */
#include "ui/pages/case/mediate/mediate_list_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/mediate/sign_case_dialog.h"
#include "ui/pages/case/view_model/mediate_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace mediate_list {

constexpr int kTileWidth = 260;

// These heights must fit what paintCard() draws. A card in progress, measured from its top: title
// 10 to 28, lines starting at 34, 55 and 76, fee 99 to 116, rule at 124, buttons 125 to 165.
int cardHeight(CaseStatus status)
{
    switch (status) {
    case CaseStatus::pending:
        return 145;
    case CaseStatus::doing:
        return 165;
    case CaseStatus::completed:
        return 140;
    }
    // A value outside the three cases gets the pending height.
    return 145;
}

// The card's boxes: lines of 12 px type 17 high, 4 apart, 12 in from the sides.
constexpr int kSide = 12;
constexpr int kLineHeight = 17;
constexpr int kLineGap = 4;
constexpr int kActionsHeight = 40;

QRect tickBox(const QRect &card)
{
    // QRect::right() is left + width - 1, so the + 1 puts the box's last pixel exactly kSide short
    // of the card's.
    const int size = NoStateRoundCheckBox::tickSize;
    return QRect(card.right() - kSide - size + 1, card.top() + 10, size, size);
}

// In progress the card's foot holds "查看" and "更新", a rule between them.
QRect actionBox(const QRect &card, bool right)
{
    // The pixel taken off is the one for the rule between the halves. A card 260 wide from x 0
    // leaves 235: the left half covers 12 to 128, the rule 129 and the right half 130 to 247. The
    // odd pixel goes to the right half.
    const int width = card.width() - 2 * kSide - 1;
    const int top = card.bottom() - kActionsHeight + 1;
    return right ? QRect(card.left() + kSide + width / 2 + 1, top, width - width / 2, kActionsHeight)
                 : QRect(card.left() + kSide, top, width / 2, kActionsHeight);
}

} // namespace mediate_list

MediateListPage::MediateListPage(CaseTabListHost host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("MediateListPage"));
    // The getter asks for the selected company on each call, so a later change of organisation is
    // picked up. The QPointer turns a destroyed company model into "none selected".
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    // Made without a parent; the destructor disposes of it and deletes it.
    m_model = new MediateListModel(m_host.caseStatus,
        [companies]() -> std::optional<Company> { return companies ? companies->selectedCompany() : std::nullopt; });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    LivePage<MediateListPage> self(this);
    // A chip or the filter panel reloads page 1 with the rows kept on show
    // until the answer, as a pull-down does.
    m_toolbar = makeCaseFilterToolbar(this, m_model, [this] { startDetached(reload(Reload::pull)); });
    column->addWidget(m_toolbar);
    connect(m_model, &MediateListModel::filterConditionChanged, this,
        [this] { m_toolbar->setCondition(m_model->filterCondition()); });

    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("调解案件"));
    m_list->setFooterAlwaysShown(true);
    // A card reads as its creditor, debtor and amount (one creditor has many
    // cases against one debtor); its lines, its tick too.
    m_model->setItemText([](const MediateInfo &info) {
        const QStringList lines = cardLines(info);
        return lines.at(0) + u' ' + info.debtorName.value_or(QString()) + u' ' + lines.at(3);
    });
    m_model->setItemRole(
        Qt::AccessibleDescriptionRole, [](const MediateInfo &info) { return QVariant(cardLines(info).join(u'\n')); });
    // Only pending cards carry a tick, so the other tabs report no check state.
    if (m_host.caseStatus == CaseStatus::pending) {
        m_model->setItemRole(Qt::CheckStateRole,
            [](const MediateInfo &info) { return QVariant(info.selected ? Qt::Checked : Qt::Unchecked); });
    }
    CardDelegate::Options grid;
    grid.tileWidth = mediate_list::kTileWidth;
    grid.cardHeight = mediate_list::cardHeight(m_host.caseStatus);
    grid.paint = [this](QPainter &painter, const QRect &card, int item) { paintCard(painter, card, item); };
    grid.buttons = [this](int item, const QRect &card) { return cardButtons(item, card); };
    // In progress, a card's own buttons take the taps.
    if (m_host.caseStatus != CaseStatus::doing) {
        grid.onTap = [self](int item) -> QCoro::Task<void> {
            if (self)
                co_await self->tapCard(item);
        };
    }
    m_grid = new CardDelegate(m_list, m_model, grid);
    RefreshListStates states;
    states.keyword = [self] { return self && self->m_host.getKeyword ? self->m_host.getKeyword() : QString(); };
    // "重试" reloads page 1 without the search text and tells nothing more.
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::pull));
    };
    bindRefreshList(m_list, m_model, states);
    // A pull-down drops the filter panel's query; a chip's stays.
    m_list->setOnRefresh(RefreshListView::whileAlive(this, [this] {
        m_model->clearMultipleSearchCondition();
        return reload(Reload::pull);
    }));
    column->addWidget(m_list, 1);

    // Kept out of the layout: it floats over the list, and placeReceiveButton() sets its place on
    // a resize and when it is shown.
    m_receive = new AppBottomButton(
        QStringLiteral("接单"), true,
        [self] {
            if (self)
                startDetached(self->receive());
        },
        true, this);
    // Without an explicit hide, a child widget comes up together with its parent.
    m_receive->hide();
}

MediateListPage::~MediateListPage()
{
    // The child widgets still exist here, as QWidget deletes them only after this body has run.
    m_model->dispose();
    delete m_model;
}

void MediateListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page returns to view; only the first may start the
    // initial load.
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

void MediateListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeReceiveButton();
}

void MediateListPage::hostRebuilt()
{
    startDetached(reload(Reload::pull));
}

QCoro::Task<void> MediateListPage::reload(Reload reload)
{
    // Read at each reload, so a changed search text takes effect; a host without a getter searches
    // for nothing.
    const QString keyword = m_host.getKeyword ? m_host.getKeyword() : QString();
    // A failure is told by the error view in place of the cards; a toast
    // would tell it twice.
    static_cast<void>(co_await m_model->refresh(reload, keyword));
}

QString MediateListPage::mediationFeeText(const MediateInfo &info)
{
    // This tests whether a rate is there, not its value: a stored 0 goes on to the percentage
    // text. The rate is a fraction, so 0.15 becomes 15%.
    if (!info.incentiveAmount)
        return QStringLiteral("调解费：0元");
    // Rounded to 8 decimals so that 0.07 reads 7.0, not 7.000000000000001.
    const double percent = std::round(*info.incentiveAmount * 100 * 1e8) / 1e8;
    return QStringLiteral("风险提成比例：") + StringUtils::plainNumber(percent) + u'%';
}

QStringList MediateListPage::cardLines(const MediateInfo &info)
{
    // The order is relied on by index: 0 is the title, 1 to 3 the grey lines, 4 the fee.
    // paintCard() uses all five, and the item text picks 0 and 3.
    return { info.creditorName.value_or(QString()), QStringLiteral("债务方：") + info.debtorName.value_or(QString()),
        QStringLiteral("管辖地址：") + info.jurisdictions.value_or(QString()),
        QStringLiteral("起诉金额：") + StringUtils::plainNumber(info.disposalAmount) + u'元', mediationFeeText(info) };
}

void MediateListPage::paintCard(QPainter &painter, const QRect &card, int item) const
{
    using namespace mediate_list;
    const MediateInfo &info = m_model->list().at(item);
    const QStringList lines = cardLines(info);
    const bool pending = m_host.caseStatus == CaseStatus::pending;
    const int left = card.left() + kSide;
    const int width = card.width() - 2 * kSide;
    const int titleHeight = pending ? NoStateRoundCheckBox::tickSize : 18;
    const int top = card.top() + 10;
    // On a pending card the title stops 6 px before the tick, so a long creditor name cannot run
    // under it.
    CardDelegate::drawLine(painter,
        QRect(left, top, width - (pending ? NoStateRoundCheckBox::tickSize + 6 : 0), titleHeight), lines.at(0),
        Qt::black, 13);
    if (pending)
        NoStateRoundCheckBox::paintTick(painter, tickBox(card), info.selected, painter.device()->devicePixelRatioF());
    int y = top + titleHeight + 6;
    for (int line = 1; line <= 3; ++line) {
        CardDelegate::drawLine(
            painter, QRect(left, y, width, kLineHeight), lines.at(line), AppStyle::secondaryText, 12);
        y += kLineHeight + kLineGap;
    }
    if (m_host.caseStatus == CaseStatus::doing) {
        // y already includes the gap after the third line; that gap is taken back and 6 px used
        // instead, so y 97 becomes 99.
        CardDelegate::drawLine(
            painter, QRect(left, y - kLineGap + 6, width, kLineHeight), lines.at(4), AppStyle::primary, 12);
        const QRect view = actionBox(card, false);
        const QRect update = actionBox(card, true);
        painter.fillRect(QRect(left, view.top() - 1, width, 1), AppStyle::rule);
        // Fills the pixel column that actionBox() leaves free between the two halves.
        painter.fillRect(QRect(view.right() + 1, view.top(), 1, view.height()), AppStyle::rule);
        const bool underReview = info.reviewStatus == CaseReviewStatus::underReview;
        CardDelegate::drawLine(painter, view, QStringLiteral("查看"), AppStyle::primary, 13, false, Qt::AlignCenter);
        // The grey must follow the same test as update.enabled in cardButtons(), or the card would
        // show a state its button does not have.
        CardDelegate::drawLine(painter, update, QStringLiteral("更新"),
            underReview ? AppStyle::secondaryText : AppStyle::primary, 13, false, Qt::AlignCenter);
        return;
    }
    // The fee sits at the foot, under a rule.
    const QRect fee(left, card.bottom() - 8 - kLineHeight + 1, width, kLineHeight);
    painter.fillRect(QRect(left, fee.top() - 3, width, 1), AppStyle::rule);
    CardDelegate::drawLine(painter, fee, lines.at(4), AppStyle::primary, 12);
}

QList<CardDelegate::Button> MediateListPage::cardButtons(int item, const QRect &card)
{
    using namespace mediate_list;
    const MediateInfo &info = m_model->list().at(item);
    LivePage<MediateListPage> self(this);
    if (m_host.caseStatus == CaseStatus::pending) {
        CardDelegate::Button tick;
        tick.name = QStringLiteral("勾选");
        tick.rect = tickBox(card);
        tick.checked = info.selected;
        // The press may come after the list has changed, so the row is checked and its tick read
        // again instead of using the state seen when the button was made.
        tick.press = [self, item] {
            if (self && item < self->m_model->list().size())
                self->select(item, !self->m_model->list().at(item).selected);
        };
        return { tick };
    }
    if (m_host.caseStatus != CaseStatus::doing)
        return {};
    CardDelegate::Button view;
    view.name = QStringLiteral("查看");
    view.rect = actionBox(card, false);
    // The case is captured by value, so the press opens the case this button was made for even if
    // the list has been reloaded.
    view.press = [self, info] {
        if (Navigator *navigator = self ? Navigator::of(self) : nullptr)
            startDetached(navigator->pushNamed(QStringLiteral("mediateCaseDetail"), QVariant::fromValue(info)));
    };
    CardDelegate::Button update;
    update.name = QStringLiteral("更新");
    update.rect = actionBox(card, true);
    update.enabled = info.reviewStatus != CaseReviewStatus::underReview;
    update.press = [self, mediateId = info.mediateId] {
        if (self)
            startDetached(showMediateUpdateDialog(self, mediateId));
    };
    return { view, update };
}

QCoro::Task<void> MediateListPage::tapCard(int item)
{
    if (item < 0 || item >= m_model->list().size())
        co_return;
    if (m_host.caseStatus == CaseStatus::pending) {
        select(item, !m_model->list().at(item).selected);
        co_return;
    }
    // Pending cards have returned above and cards in progress get no onTap, so a tap that comes
    // this far is on a completed case.
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    // Both values live in the coroutine's frame, so the pushed route has its argument even if the
    // list is reloaded meanwhile.
    const QString route = QStringLiteral("mediateCaseDetail");
    const QVariant info = QVariant::fromValue(m_model->list().at(item));
    co_await navigator->pushNamed(route, info);
}

void MediateListPage::select(int item, bool value)
{
    // The model tells the cards whose tick changed.
    m_model->setSelected(item, value);
    setReceiveButtonShown(value);
}

bool MediateListPage::isReceiveButtonShown() const
{
    // isVisible() would also be false while the page itself is off screen; isHidden() tells the
    // button's own state.
    return !m_receive->isHidden();
}

void MediateListPage::setReceiveButtonShown(bool shown)
{
    m_receive->setVisible(shown);
    if (shown) {
        placeReceiveButton();
        m_receive->raise();
    }
}

void MediateListPage::placeReceiveButton()
{
    const QSize size(220, 64);
    // Centred, 10 px above the bottom: a page of 800 by 600 puts the button at x 290, y 526.
    m_receive->setGeometry(QRect(QPoint((width() - size.width()) / 2, height() - size.height() - 10), size));
}

QCoro::Task<void> MediateListPage::receive()
{
    if (m_receiving)
        co_return;
    const std::optional<MediateInfo> first = m_model->firstSelected();
    // With no ticked row there is nothing to accept, so the button is taken away.
    if (!first) {
        setReceiveButtonShown(false);
        co_return;
    }
    // Keeps a second press from opening another agreement while this one or its request is under
    // way. Each later way out on which the page still lives must clear it.
    m_receiving = true;
    LivePage<MediateListPage> self(this);
    const std::optional<bool> agreed = co_await showSignCaseDialog(this, first->contractFileId);
    if (!self)
        co_return;
    // A dialog closed without an answer counts as a refusal; the tick and the button stay for
    // another try.
    if (agreed != true) {
        self->m_receiving = false;
        co_return;
    }
    // The page deletes its model, so the request must find out for itself whether the model is
    // still there.
    QPointer<MediateListModel> model(m_model);
    std::function<QCoro::Task<bool>()> accept = [model]() -> QCoro::Task<bool> {
        // The lambda only hands on a task and is no coroutine itself, so no suspended frame
        // depends on its captures. Without a model it answers with a finished "false".
        if (!model)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return model->mediateReceiving();
    };
    const bool accepted = co_await showProgressDialog<bool>(std::move(accept));
    if (!self)
        co_return;
    // Cleared before the result is looked at, so a failed request can be sent again.
    self->m_receiving = false;
    if (!accepted)
        co_return;
    startDetached(self->m_model->refresh());
    LoadingOverlay::showSuccess(QStringLiteral("接单成功"));
    // The case tab moves on first, so the keys on "接单" go with the page
    // (to the tab now on show); hidden first, Qt would pass them on.
    if (self->m_host.onReceived)
        self->m_host.onReceived();
    // The host's callback may have removed this page, hence one more test.
    if (self)
        self->setReceiveButtonShown(false);
}

#include "moc_mediate_list_page.cpp"
