#include "ui/pages/addressList/review/join_company_review_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/review/application_result_pages.h"
#include "ui/pages/addressList/view_model/company_apply_model.h"
#include "ui/pages/addressList/widget/review_status_card.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct HistoryBadgeLook
{
    QColor text;
    QColor ground;
};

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

// The name on at most two lines, cut with an ellipsis.
class TwoLineName final : public QLabel
{
public:
    TwoLineName(const QString &text, QWidget *parent)
        : QLabel(parent)
        , m_full(text)
    {
        setStyleSheet(AppStyle::textStyle(Qt::black, 13));
        setWordWrap(true);
        setAccessibleName(text);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const QFontMetrics metrics(AppStyle::font(13));
        const int width = qMax(1, event->size().width());
        QString shown;
        QString rest = m_full;
        for (int line = 0; line < 2 && !rest.isEmpty(); ++line) {
            int take = 0;
            while (take < rest.size() && metrics.horizontalAdvance(rest.left(take + 1)) <= width)
                ++take;
            take = qMax(1, take);
            if (line == 1 && take < rest.size()) {
                shown += metrics.elidedText(rest, Qt::ElideRight, width);
                rest.clear();
                break;
            }
            shown += rest.left(take) + (take < rest.size() ? QStringLiteral("\n") : QString());
            rest = rest.mid(take);
        }
        if (text() != shown)
            setText(shown);
    }

private:
    QString m_full;
};

} // namespace

JoinCompanyReviewListPage::JoinCompanyReviewListPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyApplyModel(this))
    , m_host(nullptr)
{
    setObjectName(QStringLiteral("JoinCompanyReviewListPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white, 5, this);
    outer->addWidget(card);
    m_host = new QVBoxLayout(card);
    m_host->setContentsMargins(0, 0, 0, 0);
    connect(m_model, &BaseModel::changed, this, &JoinCompanyReviewListPage::rebuild);
    rebuild();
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

void JoinCompanyReviewListPage::rebuild()
{
    QWidget *view = nullptr;
    m_grid = nullptr;
    m_cards.clear();
    QPointer<JoinCompanyReviewListPage> self(this);
    if (m_model->isBusy()) {
        view = new ViewStateBusyWidget;
    } else if (m_model->isError()) {
        view = new ViewStateErrorWidget(m_model->viewStateError(), [self] {
            if (self)
                startDetached(self->m_model->initData());
        });
    } else if (!m_model->list().isEmpty()) {
        view = buildGrid();
    } else {
        view = new ViewStateEmptyWidget(QStringLiteral("暂无数据，请先创建或加入机构"));
    }
    swapView(m_host, m_view, view);
}

QWidget *JoinCompanyReviewListPage::buildGrid()
{
    QScrollArea *area = whiteListArea(QStringLiteral("historyGrid"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(15, 5, 15, 5);
    m_grid = new QGridLayout;
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(0);
    column->addLayout(m_grid);
    column->addStretch(1);
    for (const CompanyReviewInfo &record : m_model->list())
        m_cards.append(buildCard(record, content));
    area->setWidget(content);
    m_columns = 0;
    placeCards();
    return area;
}

QAbstractButton *JoinCompanyReviewListPage::buildCard(const CompanyReviewInfo &record, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(15, 10, 10, 10);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const QString kind = record.createId ? QStringLiteral("创建机构") : QStringLiteral("加入机构");
    auto *kindLabel = new QLabel(kind, content);
    kindLabel->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 12));
    texts->addWidget(kindLabel);
    texts->addWidget(new TwoLineName(record.companyName.value_or(QString()), content));
    row->addLayout(texts, 1);
    const QString badge = badgeText(record.reviewStatus());
    const HistoryBadgeLook look = historyBadgeLook(record.reviewStatus());
    auto *status = new QLabel(badge, content);
    status->setObjectName(QStringLiteral("statusBadge"));
    status->setAlignment(Qt::AlignCenter);
    status->setMinimumWidth(60);
    status->setMaximumHeight(24);
    status->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: 12px; font-size: 12px;"
                                         " padding: 2px 8px; }")
                              .arg(look.text.name(QColor::HexArgb), look.ground.name(QColor::HexArgb)));
    row->addWidget(status);
    auto *arrow = new QLabel(content);
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(24, 24),
        AppStyle::argb(0x73000000), 2));
    row->addWidget(arrow);
    auto *card = new RippleWidget(content, parent);
    card->setObjectName(QStringLiteral("historyCard"));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setText(kind + QStringLiteral("，") + record.companyName.value_or(QString()) + QStringLiteral("，") + badge);
    QPointer<JoinCompanyReviewListPage> self(this);
    card->setOnTap([self, record] {
        if (self)
            startDetached(self->open(record));
    });
    return card;
}

void JoinCompanyReviewListPage::placeCards()
{
    if (!m_grid)
        return;
    const int available = width() - 30;
    const int columns = qMax(1, available / kCardWidth);
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QAbstractButton *card : std::as_const(m_cards))
        m_grid->removeWidget(card);
    for (int i = 0; i < m_cards.size(); ++i) {
        m_cards.at(i)->setFixedHeight(kCardHeight);
        m_grid->addWidget(m_cards.at(i), i / columns, i % columns);
    }
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnStretch(c, 1);
}

void JoinCompanyReviewListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

QCoro::Task<void> JoinCompanyReviewListPage::open(CompanyReviewInfo record)
{
    QPointer<JoinCompanyReviewListPage> self(this);
    QWidget *host = Navigator::of(this) ? static_cast<QWidget *>(Navigator::of(this)) : window();
    if (record.createId) {
        const QVariant result = co_await DialogHelper::showRightWindow(
            new CompanyReviewDetailPage(*record.createId), host, QStringLiteral("申请结果"));
        if (result.canConvert<CompanyInfo>()) {
            // The address book opens the creation form instead; the history stays as it is.
            if (AddressBookPage *book = AddressBookPage::addressBookPageKey())
                book->showCreateCompany(result.value<CompanyInfo>());
            co_return;
        }
    } else if (record.joinId) {
        static_cast<void>(co_await DialogHelper::showRightWindow(
            new CompanyJoinReviewPage(*record.joinId), host, QStringLiteral("申请结果")));
    } else {
        co_return;
    }
    if (self)
        co_await self->m_model->refresh();
}
