/*
 * Shows the user's applications as painted cards, not as a widget per card, and opens the result
 * of the one tapped. The constructor ties CompanyApplyModel to the list through CardDelegate and
 * bindRefreshList(), then starts the first load. Painting, the spoken name and the tap all read
 * the model's record at the card's index, so nothing about a record is kept here. open() chooses
 * the result page by the id the record carries and judges by the type of the value the window
 * closes with whether to hand over to the creation form, mark the record withdrawn, or just
 * reload.
 */
#include "ui/pages/addressList/review/join_company_review_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/review/application_result_pages.h"
#include "ui/pages/addressList/view_model/company_apply_model.h"
#include "ui/pages/addressList/widget/review_status_card.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

struct HistoryBadgeLook
{
    QColor text;
    QColor ground;
};

// A record without a status takes the look of one under review, in step with badgeText(). The
// three live states use their text colour again as ground with alpha 0x1A, 26 of 255 or about a
// tenth. Cancelled and revoked leave the switch for the opaque grey pair below.
HistoryBadgeLook historyBadgeLook(std::optional<CompanyReviewStatus> status)
{
    switch (status.value_or(CompanyReviewStatus::underReview)) {
    case CompanyReviewStatus::underReview:
        return { QColor::fromRgba(0xFFFA8C16), QColor::fromRgba(0x1AFA8C16) };
    case CompanyReviewStatus::passed:
        return { QColor::fromRgba(0xFF52C41A), QColor::fromRgba(0x1A52C41A) };
    case CompanyReviewStatus::rejected:
        return { QColor::fromRgba(0xFFFF4D4F), QColor::fromRgba(0x1AFF4D4F) };
    case CompanyReviewStatus::cancelled:
    case CompanyReviewStatus::revoked:
        break;
    }
    return { QColor::fromRgba(0xFF999999), QColor::fromRgba(0xFFF8F8F8) };
}

// A card's insets and the space between its parts.
constexpr int kCardLeft = 15;
constexpr int kCardRight = 10;
constexpr int kPartGap = 8;
constexpr int kArrow = 24;
constexpr int kBadgeMinWidth = 60;
constexpr int kBadgeHeight = 24;

// The name on at most two lines of that width, the second cut with an ellipsis.
QStringList twoLines(const QString &text, int width)
{
    // Fills each line character by character, not by words, measuring the growing prefix until it
    // no longer fits. With room for 5 equally wide characters, a name of 12 gives 5 on the first
    // line and passes 7 on; the second line cannot hold those and is cut with an ellipsis. A name
    // of 10 fills both lines uncut, and an empty one gives no lines.
    const QFontMetrics metrics(AppStyle::font(13));
    // The caller's width is what the badge leaves over, which can be zero or negative on a narrow
    // card.
    width = qMax(1, width);
    QStringList lines;
    QString rest = text;
    for (int line = 0; line < 2 && !rest.isEmpty(); ++line) {
        int take = 0;
        while (take < rest.size() && metrics.horizontalAdvance(rest.left(take + 1)) <= width)
            ++take;
        // Takes at least one character even if none fits, as a line would otherwise be empty and
        // the rest would not get shorter.
        take = qMax(1, take);
        if (line == 1 && take < rest.size()) {
            lines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        lines << rest.left(take);
        rest = rest.mid(take);
    }
    return lines;
}

} // namespace

JoinCompanyReviewListPage::JoinCompanyReviewListPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyApplyModel(this))
    , m_list(new RefreshListView)
{
    setObjectName(QStringLiteral("JoinCompanyReviewListPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white, 5, this);
    outer->addWidget(card);
    auto *host = new QVBoxLayout(card);
    host->setContentsMargins(0, 5, 0, 5);
    m_list->listView()->setAccessibleName(QStringLiteral("申请历史"));
    m_list->setObjectName(QStringLiteral("historyGrid"));
    // The list was made without a parent; adding it to the layout puts it under the card, and so
    // under the page's ownership.
    host->addWidget(m_list);
    m_list->setFooterHidden(true);
    // The grid shows the model: a card reads as its kind, organisation and
    // state; a tap opens its result.
    m_model->setItemText([](const CompanyReviewInfo &record) { return cardName(record); });
    CardDelegate::Options grid;
    grid.tileWidth = kCardWidth;
    grid.cardHeight = kCardHeight;
    grid.spacing = 20;
    grid.sideSpacing = 15;
    grid.lineSpacing = 0;
    // Columns count the page's whole width, the grid's sides included.
    grid.columns = [this](int) { return columns(); };
    // Rendered once and copied into the paint function, so that painting a card does not render
    // the icon again.
    const QPixmap arrow = svgIcon(
        QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(kArrow, kArrow), AppStyle::argb(0x73000000), 2);
    grid.paint = [this, arrow](QPainter &painter, const QRect &card, int item) {
        paintCard(painter, card, m_model->list().at(item), arrow);
    };
    LivePage<JoinCompanyReviewListPage> self(this);
    grid.onTap = [self](int item) -> QCoro::Task<void> {
        // The index comes from the view and is checked against the list as it is now, which a
        // reload may have shortened.
        if (!self || item < 0 || item >= self->m_model->list().size())
            co_return;
        // Copied, because the list can be replaced while the result window is open.
        const CompanyReviewInfo record = self->m_model->list().at(item);
        co_await self->open(record);
    };
    m_grid = new CardDelegate(m_list, m_model, std::move(grid));
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无数据，请先创建或加入机构")); };
    bindRefreshList(
        m_list, m_model, [model = QPointer<CompanyApplyModel>(m_model)] { return model && !model->list().isEmpty(); },
        RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }), std::move(states));
    // Started last, so the grid and the state views are already bound when the model begins to
    // change.
    startDetached(m_model->initData());
}

JoinCompanyReviewListPage::~JoinCompanyReviewListPage()
{
    m_model->dispose();
}

QString JoinCompanyReviewListPage::badgeText(std::optional<CompanyReviewStatus> status)
{
    return ReviewCards::statusTitle(status.value_or(CompanyReviewStatus::underReview));
}

QCoro::Task<void> JoinCompanyReviewListPage::pullDownRefresh()
{
    co_await m_model->refresh();
}

// For example "加入机构，", the organisation, then "，审核中". A missing organisation name leaves its place
// empty between the two commas.
QString JoinCompanyReviewListPage::cardName(const CompanyReviewInfo &record)
{
    // What the card shows, in reading order: kind, organisation, state.
    return kindText(record) + QStringLiteral("，") + record.companyName.value_or(QString()) + QStringLiteral("，")
        + badgeText(record.reviewStatus());
}

// A createId decides, as it does first in open(), so the kind on the card agrees with the page
// that opens even if both ids are set.
QString JoinCompanyReviewListPage::kindText(const CompanyReviewInfo &record)
{
    return record.createId ? QStringLiteral("创建机构") : QStringLiteral("加入机构");
}

// Whole-number division: a page 900 wide has 900 / 275 = 3 columns. Below 275 the quotient is 0
// and is raised to 1.
int JoinCompanyReviewListPage::columns() const
{
    return qMax(1, width() / kCardWidth);
}

// The texts get the width that the fixed parts leave. On a card 275 wide at x 0, right() is 274,
// so the arrow starts at 274 - 10 - 24 + 1 = 241. A badge of 60 then starts at 241 - 8 - 60 = 173,
// and the texts run from 15 with a width of 173 - 8 - 15 = 150.
void JoinCompanyReviewListPage::paintCard(
    QPainter &painter, const QRect &card, const CompanyReviewInfo &record, const QPixmap &arrow)
{
    // Right to left: the arrow, the badge, then the texts in what is left.
    const QRect arrowRect(card.right() - kCardRight - kArrow + 1, card.center().y() - kArrow / 2, kArrow, kArrow);
    painter.drawPixmap(arrowRect, arrow);
    const QString badge = badgeText(record.reviewStatus());
    const HistoryBadgeLook look = historyBadgeLook(record.reviewStatus());
    const QFont badgeFont = AppStyle::font(12);
    // Short labels share one width, so their badges line up from card to card; a label wider than
    // 44 widens its badge, keeping 8 free on either side.
    const int badgeWidth = qMax(kBadgeMinWidth, QFontMetrics(badgeFont).horizontalAdvance(badge) + 16);
    const QRect badgeRect(
        arrowRect.left() - kPartGap - badgeWidth, card.center().y() - kBadgeHeight / 2, badgeWidth, kBadgeHeight);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.ground);
    // A radius of half the height makes the ends full half circles.
    painter.drawRoundedRect(badgeRect, kBadgeHeight / 2.0, kBadgeHeight / 2.0);
    painter.setFont(badgeFont);
    painter.setPen(look.text);
    painter.drawText(badgeRect, Qt::AlignCenter, badge);

    const int left = card.left() + kCardLeft;
    const int width = badgeRect.left() - kPartGap - left;
    const QFont kindFont = AppStyle::font(12);
    const QFont nameFont = AppStyle::font(13);
    const int kindHeight = QFontMetrics(kindFont).height();
    const int nameLine = QFontMetrics(nameFont).height();
    const QStringList name = twoLines(record.companyName.value_or(QString()), width);
    // An empty name still counts as one line, so the kind stands as high as on a card with a
    // one-line name. With a kind of 16 and name lines of 18, two lines make 16 + 4 + 36 = 56, and
    // the block starts 28 above the centre.
    const int height = kindHeight + 4 + nameLine * int(qMax<qsizetype>(1, name.size()));
    int top = card.center().y() - height / 2;
    painter.setFont(kindFont);
    painter.setPen(AppStyle::secondaryText);
    painter.drawText(QRect(left, top, width, kindHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(kindFont).elidedText(kindText(record), Qt::ElideRight, width));
    top += kindHeight + 4;
    painter.setFont(nameFont);
    painter.setPen(Qt::black);
    for (const QString &line : name) {
        painter.drawText(QRect(left, top, width, nameLine), Qt::AlignLeft | Qt::AlignVCenter, line);
        top += nameLine;
    }
}

QCoro::Task<void> JoinCompanyReviewListPage::open(CompanyReviewInfo record)
{
    // The page can be closed while the result window is open, so members are not touched after the
    // wait until this has been checked. The record is a parameter by value for the same reason: it
    // has to last across the wait.
    LivePage<JoinCompanyReviewListPage> self(this);
    // The window opens over the enclosing navigator, or over the top-level window when there is
    // none.
    QWidget *host = Navigator::of(this) ? static_cast<QWidget *>(Navigator::of(this)) : window();
    bool withdrawn = false;
    if (record.createId) {
        auto *page = new CompanyReviewDetailPage(*record.createId);
        page->setListedStatus(record.reviewStatus());
        const QVariant result = co_await DialogHelper::showRightWindow(page, host, QStringLiteral("申请结果"));
        if (result.canConvert<CompanyInfo>()) {
            // The address book opens the creation form instead; the history stays as it is.
            if (AddressBookPage *book = AddressBookPage::addressBookPageKey())
                book->showCreateCompany(result.value<CompanyInfo>());
            co_return;
        }
        // Told by the exact type of the result, whatever status it holds. A window closed without
        // a value has another type and does not count as a withdrawal.
        withdrawn = result.metaType() == QMetaType::fromType<CompanyReviewStatus>();
    } else if (record.joinId) {
        auto *page = new CompanyJoinReviewPage(*record.joinId);
        page->setListedStatus(record.reviewStatus());
        const QVariant result = co_await DialogHelper::showRightWindow(page, host, QStringLiteral("申请结果"));
        withdrawn = result.metaType() == QMetaType::fromType<CompanyReviewStatus>();
    } else {
        // A record with neither id has no result page to open.
        co_return;
    }
    if (!self)
        co_return;
    // This runs before the keys go back to the card: it reads its new state
    // as they come, not after the reload.
    if (withdrawn)
        self->m_model->setWithdrawn(record);
    // Runs after a plain close too, so a decision made in the meantime reaches the cards.
    co_await self->m_model->refresh();
}

#include "moc_join_company_review_list_page.cpp"
