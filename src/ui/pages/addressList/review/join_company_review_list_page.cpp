#include "ui/pages/addressList/review/join_company_review_list_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/review/application_result_pages.h"
#include "ui/pages/addressList/view_model/company_apply_model.h"
#include "ui/pages/addressList/widget/review_status_card.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QResizeEvent>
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
        AppStyle::setTextLook(this, Qt::black, 13);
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
    host->addWidget(m_list);
    m_list->setFooterHidden(true);
    RefreshListView::RowWidgets rows;
    rows.create = [this](int row) { return buildRow(row); };
    rows.height = [](int, int) { return kCardHeight; };
    rows.text = [this](int row) {
        QStringList names;
        const QList<CompanyReviewInfo> &list = m_model->list();
        for (int i = row * m_columns; i < qMin(int(list.size()), (row + 1) * m_columns); ++i)
            names.append(cardName(list.at(i)));
        return names.join(QStringLiteral("，"));
    };
    m_list->setRows(rows);
    connect(m_model, &BaseModel::changed, this, &JoinCompanyReviewListPage::follow);
    follow();
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无数据，请先创建或加入机构")); };
    bindRefreshList(
        m_list, m_model, [model = QPointer<CompanyApplyModel>(m_model)] { return model && !model->list().isEmpty(); },
        RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }), std::move(states));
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

int JoinCompanyReviewListPage::rowsFor(int entries) const
{
    return (entries + m_columns - 1) / m_columns;
}

void JoinCompanyReviewListPage::follow()
{
    // The list is read afresh each time: rows are remade, not appended.
    m_list->resetRows(rowsFor(int(m_model->list().size())));
}

QWidget *JoinCompanyReviewListPage::buildRow(int row)
{
    auto *widget = new QWidget;
    auto *line = new QHBoxLayout(widget);
    line->setContentsMargins(15, 0, 15, 0);
    line->setSpacing(20);
    // Every card as wide as its column, also in a last row that is not full.
    const int cardWidth = qMax(1, (m_list->listView()->viewport()->width() - 30 - 20 * (m_columns - 1)) / m_columns);
    const QList<CompanyReviewInfo> &list = m_model->list();
    for (int index = row * m_columns; index < qMin(int(list.size()), (row + 1) * m_columns); ++index) {
        QAbstractButton *card = buildCard(list.at(index), widget);
        card->setFixedSize(cardWidth, kCardHeight);
        line->addWidget(card);
    }
    line->addStretch(1);
    return widget;
}

QList<QAbstractButton *> JoinCompanyReviewListPage::cards() const
{
    QList<QAbstractButton *> shown;
    if (m_list->stateView())
        return shown;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        if (QWidget *widget = m_list->rowWidget(row))
            shown.append(
                widget->findChildren<QAbstractButton *>(QStringLiteral("historyCard"), Qt::FindDirectChildrenOnly));
    }
    return shown;
}

QString JoinCompanyReviewListPage::cardName(const CompanyReviewInfo &record)
{
    // What the card shows, in reading order: kind, organisation, state.
    return kindText(record) + QStringLiteral("，") + record.companyName.value_or(QString()) + QStringLiteral("，")
        + badgeText(record.reviewStatus());
}

QString JoinCompanyReviewListPage::kindText(const CompanyReviewInfo &record)
{
    return record.createId ? QStringLiteral("创建机构") : QStringLiteral("加入机构");
}

QAbstractButton *JoinCompanyReviewListPage::buildCard(const CompanyReviewInfo &record, QWidget *parent)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(15, 10, 10, 10);
    row->setSpacing(8);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    const QString kind = kindText(record);
    auto *kindLabel = new QLabel(kind, content);
    AppStyle::setTextLook(kindLabel, AppStyle::secondaryText, 12);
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
    arrow->setPixmap(
        svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(24, 24), AppStyle::argb(0x73000000), 2));
    row->addWidget(arrow);
    auto *card = new RippleWidget(content, parent);
    card->setObjectName(QStringLiteral("historyCard"));
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setText(cardName(record));
    QPointer<JoinCompanyReviewListPage> self(this);
    card->setOnTapTask([self, record]() -> QCoro::Task<void> {
        if (self)
            co_await self->open(record);
    });
    return card;
}

void JoinCompanyReviewListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Columns count the whole width, its 15 px margins included.
    m_columns = qMax(1, width() / kCardWidth);
    // The cards take their width from the list: remade at every width.
    if (!m_list->stateView())
        m_list->resetRows(rowsFor(int(m_model->list().size())));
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

#include "moc_join_company_review_list_page.cpp"
