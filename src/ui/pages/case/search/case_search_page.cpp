/*
 * Lays out and paints the results of a debtor-name search and opens the detail page behind a
 * pressed card. The free functions hold the geometry: row heights, card rectangles and text lines
 * come from the same constants, and the painter, the height callback and the button callback all
 * draw on them, so what is painted and what can be pressed coincide. The constructor wires these
 * functions into a row delegate over the model, by case kind. Text from the search field reaches
 * the model through search(), a press reaches the navigator through open(), and both run as
 * detached coroutines that may outlive the page.
 */
#include "ui/pages/case/search/case_search_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/view_model/case_search_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace case_search {

// A package: its block 10 below the previous one, the name's line with its
// insets, the rule under it, then each case card 14 from the sides and 12
// below the previous part, and 12 under the last.
constexpr int kBlockTop = 10;
constexpr int kSide = 14;
constexpr int kTitleInset = 12;
constexpr int kCardTop = 12;
constexpr int kBlockBottom = 12;
// A case card's insets and its badge.
constexpr int kCardInsetX = 12;
constexpr int kCardInsetY = 10;
constexpr QSize kBadge(66, 20);
// A mediation card: 10 below the previous one, its insets, the space
// between lines and above the fee.
constexpr int kMediateTop = 10;
constexpr int kMediateInset = 12;
constexpr int kFeeGap = 12;
constexpr int kLineGap = 4;
constexpr qreal kRadius = 5;

// Heights follow the font's real metrics instead of fixed pixels, so every row and card height
// below is built from this and grows with the font.
int lineHeight(int pixelSize)
{
    return QFontMetrics(AppStyle::font(pixelSize)).height();
}

// "label：value unit".
QString textItem(const QString &label, const std::optional<QString> &value, const QString &unit = {})
{
    // A missing value leaves the label and the unit standing. With the value "5000" and the unit
    // "元", the label "起诉金额" gives "起诉金额：5000元".
    return label + QStringLiteral("：") + value.value_or(QString()) + unit;
}

// The creditor belongs to the package, the other three values to the single case. caseCardHeight()
// counts on exactly four lines here, so adding or removing one means changing it there too.
QStringList caseLines(const CaseSearchItemData &item, const CaseInfo &info)
{
    return { textItem(QStringLiteral("债权方"), item.creditorName), textItem(QStringLiteral("债务方"), info.debtorName),
        textItem(QStringLiteral("管辖地址"), info.debtorDomicileArea),
        textItem(QStringLiteral("起诉金额"), StringUtils::plainNumber(info.sueAmount), QStringLiteral("元")) };
}

// Three lines, as mediateHeight() assumes; the creditor is missing here because paintMediate()
// draws it as the card's heading.
QStringList mediateLines(const CaseSearchItemData &item)
{
    return { textItem(QStringLiteral("债务方"), item.debtorName),
        textItem(QStringLiteral("管辖地址"), item.jurisdictions),
        textItem(QStringLiteral("起诉金额"), StringUtils::plainNumber(item.disposalAmount), QStringLiteral("元")) };
}

// Gaps lie only between lines, hence one fewer than the lines: if a line were 16 high, four lines
// would take 4 * 16 + 3 * 4 = 76.
int linesHeight(int lines)
{
    return lines * lineHeight(12) + (lines - 1) * kLineGap;
}

int caseCardHeight()
{
    return 2 * kCardInsetY + linesHeight(4);
}

int titleHeight()
{
    return 2 * kTitleInset + lineHeight(13);
}

// The case cards of a package's row spanning `row`.
QList<QRect> caseCards(const QRect &row, const CaseSearchItemData &item)
{
    QList<QRect> cards;
    // The extra 1 is the rule under the title. Cards then stack downwards in the order of
    // caseInfoList, and painting and buttons both rely on card i being case i.
    int top = row.top() + kBlockTop + titleHeight() + 1;
    for (qsizetype i = 0; i < item.caseInfoList.size(); ++i) {
        top += kCardTop;
        cards.append(QRect(row.left() + kSide, top, row.width() - 2 * kSide, caseCardHeight()));
        top += caseCardHeight();
    }
    return cards;
}

// Must add up the same parts as caseCards() plus the bottom space, or the last card would be cut
// off or float. Two cases give 10 + title + 1 + 2 * (12 + card) + 12; a package without cases
// keeps its title block alone.
int litigationHeight(const CaseSearchItemData &item)
{
    return kBlockTop + titleHeight() + 1 + int(item.caseInfoList.size()) * (kCardTop + caseCardHeight()) + kBlockBottom;
}

// Only the top and the sides are inset, so the card reaches the row's lower edge and the gap
// between two cards is the next row's top 10.
QRect mediateCard(const QRect &row)
{
    return row.adjusted(kSide, kMediateTop, -kSide, 0);
}

// Follows paintMediate() step by step: heading, gap, three lines with their two gaps, the fee's
// larger gap, then the fee line, all inside the card's insets.
int mediateHeight()
{
    return kMediateTop + 2 * kMediateInset + lineHeight(13) + kLineGap + linesHeight(3) + kFeeGap + lineHeight(12);
}

void drawLine(QPainter &painter, const QRect &box, const QString &text, const QColor &colour, int pixelSize)
{
    // The font is set before the text is measured, because the elision uses the painter's current
    // font; a text too wide for the box ends in an ellipsis instead of running into its neighbour.
    painter.setFont(AppStyle::font(pixelSize));
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, box.width()));
}

void roundedBox(QPainter &painter, const QRectF &box, const QColor &colour, qreal radius)
{
    // Leaves the painter without a pen and with this brush, so text drawn afterwards has to set
    // its own pen, as drawLine() and the badge do.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(box, radius, radius);
}

// `held` is the index of the card under a held mouse button, counted as in caseCards(); -1 matches
// no card.
void paintLitigation(QPainter &painter, const QRect &row, const CaseSearchItemData &item, int held)
{
    const QRect block = row.adjusted(0, kBlockTop, 0, 0);
    painter.fillRect(block, Qt::white);
    const QRect title(block.left() + kSide, block.top() + kTitleInset, block.width() - 2 * kSide, lineHeight(13));
    drawLine(painter, title, item.pkgName.value_or(QString()), Qt::black, 13);
    painter.fillRect(QRect(block.left(), block.top() + titleHeight(), block.width(), 1), AppStyle::rule);
    const QList<QRect> cards = caseCards(row, item);
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const QRect &card = cards.at(i);
        const CaseInfo &info = item.caseInfoList.at(i);
        roundedBox(painter, card, AppStyle::argb(0x80EDEDED), kRadius);
        // The splash goes over the card's background but under the badge and the text, which are
        // painted later and stay readable.
        if (i == held)
            roundedBox(painter, card, AppStyle::splash, kRadius);
        // QRect::right() is left + width - 1, so the 1 is added back. On a card from 0 to 299 the
        // badge starts at 299 - 12 - 66 + 1 = 222 and ends at 287, leaving 12 pixels to the edge.
        const QRect badge(QPoint(card.right() - kCardInsetX - kBadge.width() + 1, card.top() + kCardInsetY), kBadge);
        roundedBox(painter, badge, AppStyle::argb(0x3362B9F6), 9);
        painter.setFont(AppStyle::font(11));
        painter.setPen(AppStyle::primary);
        painter.drawText(badge, Qt::AlignCenter, getLitigationStatusDescription(info.litigationStatus));
        const int left = card.left() + kCardInsetX;
        // The lines stop 12 pixels short of the badge over the card's full height, not just beside
        // it. With the badge at 222 and the text at 12 the width is 222 - 12 - 12 = 198.
        const int width = badge.left() - kCardInsetX - left;
        int top = card.top() + kCardInsetY;
        for (const QString &line : caseLines(item, info)) {
            drawLine(painter, QRect(left, top, width, lineHeight(12)), line, AppStyle::secondaryText, 12);
            top += lineHeight(12) + kLineGap;
        }
    }
}

void paintMediate(QPainter &painter, const QRect &row, const CaseSearchItemData &item, bool pressed)
{
    const QRect card = mediateCard(row);
    roundedBox(painter, card, Qt::white, kRadius);
    if (pressed)
        roundedBox(painter, card, AppStyle::splash, kRadius);
    const QRect text = card.adjusted(kMediateInset, kMediateInset, -kMediateInset, -kMediateInset);
    int top = text.top();
    drawLine(painter, QRect(text.left(), top, text.width(), lineHeight(13)), item.creditorName.value_or(QString()),
        Qt::black, 13);
    top += lineHeight(13) + kLineGap;
    for (const QString &line : mediateLines(item)) {
        drawLine(painter, QRect(text.left(), top, text.width(), lineHeight(12)), line, AppStyle::secondaryText, 12);
        top += lineHeight(12) + kLineGap;
    }
    // The loop has already added one line gap after its last line, so only the remainder is added:
    // 4 + 8 makes the fee's gap of 12.
    top += kFeeGap - kLineGap;
    drawLine(painter, QRect(text.left(), top, text.width(), lineHeight(12)),
        QStringLiteral("调解费：") + StringUtils::plainNumber(item.adjustmentFee) + QStringLiteral("元"),
        AppStyle::primary, 12);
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
    // Created without a parent, so the destructor has to delete it. Without a company model or a
    // selected company it starts with no company.
    m_model = new CaseSearchListModel(companies ? companies->selectedCompany() : std::nullopt, caseHandleType);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The callbacks below hold this guard and test it before use, since a press, a search or a
    // retry may arrive when the page is gone.
    LivePage<CaseSearchPage> self(this);
    m_searchView = new CommonSearchView(
        [self](const QString &text) {
            if (self)
                startDetached(self->search(text));
        },
        QStringLiteral("请输入债务方姓名"));
    m_searchView->edit()->setObjectName(QStringLiteral("search"));
    column->addWidget(m_searchView);
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("搜索结果"));
    // The list shows the model: a package's cases, or a mediation case, are
    // buttons painted in its row (a mediation card is the whole row's one).
    m_model->setItemText([kind = caseHandleType](const CaseSearchItemData &item) {
        if (kind == CaseHandleType::mediate)
            return item.creditorName.value_or(QString()) + u' ' + item.debtorName.value_or(QString());
        // A package without a name is announced by its creditor, and by an empty text if that is
        // missing too.
        return item.pkgName.value_or(item.creditorName.value_or(QString()));
    });
    m_rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    options.height = [kind = caseHandleType](const QModelIndex &index, int) {
        switch (kind) {
        case CaseHandleType::litigation:
        case CaseHandleType::execution:
            return case_search::litigationHeight(CaseSearchListModel::itemAt(index));
        case CaseHandleType::mediate:
            return case_search::mediateHeight();
        case CaseHandleType::repayment:
            break;
        }
        // Repayment has no row layout here: its rows get no height, no painting and no buttons.
        return 0;
    };
    // A card the mouse holds shows its splash.
    options.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        const CaseSearchItemData &item = CaseSearchListModel::itemAt(index);
        if (m_caseHandleType == CaseHandleType::litigation || m_caseHandleType == CaseHandleType::execution)
            case_search::paintLitigation(painter, rect, item, m_delegate ? m_delegate->heldButton(index) : -1);
        else if (m_caseHandleType == CaseHandleType::mediate)
            case_search::paintMediate(painter, rect, item, pressed);
    };
    options.buttons = [self, kind = caseHandleType](const QModelIndex &index, const QRect &rect) {
        QList<RowDelegate::Button> buttons;
        const CaseSearchItemData &item = CaseSearchListModel::itemAt(index);
        if (kind == CaseHandleType::mediate) {
            // Copied into the press handler, so the handler does not refer back to the row's data.
            // Without mediation info the card still is a button, but pressing it opens nothing.
            const std::optional<MediateInfo> info = item.mediateInfo;
            buttons.append({ QString(), case_search::mediateCard(rect), true, std::nullopt, [self, info] {
                                if (self && info)
                                    startDetached(
                                        self->open(QStringLiteral("mediateCaseDetail"), QVariant::fromValue(*info)));
                            } });
            return buttons;
        }
        if (kind != CaseHandleType::litigation && kind != CaseHandleType::execution)
            return buttons;
        const QList<QRect> cards = case_search::caseCards(rect, item);
        for (qsizetype i = 0; i < cards.size(); ++i) {
            const CaseInfo &info = item.caseInfoList.at(i);
            // The handler keeps its own copy of the id; a case without one passes an empty string
            // on to the detail route.
            const QString caseId = info.caseId.value_or(QString());
            buttons.append(
                { info.debtorName.value_or(QString()) + u' ' + getLitigationStatusDescription(info.litigationStatus),
                    cards.at(i), true, std::nullopt, [self, caseId] {
                        if (self)
                            startDetached(self->open(QStringLiteral("litigationCaseDetail"), caseId));
                    } });
        }
        return buttons;
    };
    m_delegate = new RowDelegate(m_rows, std::move(options));
    m_list->setView(m_rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateNoSearchWidget; };
    states.keyword = [self] { return self ? self->searchField()->text() : QString(); };
    // Retries with the text now in the field, which may differ from the text last searched for.
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::query, self->searchField()->text()));
    };
    bindRefreshList(m_list, m_model, states);
    column->addWidget(m_list, 1);
}

CaseSearchPage::~CaseSearchPage()
{
    // The model is disposed of before it is deleted, and both happen before QWidget's destructor
    // deletes the child widgets that show it.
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
    // A widget can be shown many times, for instance after being hidden; the flag limits the
    // initial load to the first show.
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

// The keyword is taken by value: the coroutine may resume after the caller's string is gone, and
// its frame keeps this copy.
QCoro::Task<void> CaseSearchPage::search(QString keyword)
{
    // Another text is another query: nothing found for the last one stays.
    QPointer<CaseSearchListModel> model(m_model);
    std::function<QCoro::Task<void>()> run = [model, keyword]() -> QCoro::Task<void> {
        if (model)
            static_cast<void>(co_await model->refresh(Reload::query, keyword));
    };
    co_await showProgressDialog<void>(std::move(run));
}

QCoro::Task<void> CaseSearchPage::open(QString route, QVariant argument)
{
    // From a tap until the opened page returns, further taps open nothing.
    Navigator *navigator = Navigator::of(this);
    if (!navigator || m_opening)
        co_return;
    // The page can be destroyed while the pushed one is open, so the flag is cleared through the
    // guard and not through `this`.
    LivePage<CaseSearchPage> self(this);
    m_opening = true;
    co_await navigator->pushNamed(route, argument);
    if (self)
        m_opening = false;
}

#include "moc_case_search_page.cpp"
