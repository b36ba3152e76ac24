/*
 * Lists the organisations a search finds and applies to join the one whose button is pressed. The
 * search field and the retry both call the search model's refresh(); the delegate paints its rows
 * from that model, and a row's button starts join(), which works through one AddressListModel per
 * organisation. Painting and pressing ask isJoined() and buttonRect() separately, so the two must
 * keep sharing them or a press would miss what is drawn. Callbacks that start work hold a LivePage
 * guard, as they may run once the page is gone.
 */
#include "ui/pages/addressList/join_company_page.h"

#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace join_company_page {

// The row's insets and its parts.
constexpr int kSide = 15;
// The text starts at 15 + 24 + 12 = 51 px from the row's left edge.
constexpr int kIcon = 24;
constexpr int kGap = 12;
// In a row of 60 px this height leaves 15 px above and below.
constexpr QSize kButton(72, 30);
constexpr int kButtonRadius = 12;

// The row's text for a reader. Without a name it still begins with the space: " 机构ID：" and the id.
QString rowText(const OrganizationItem &item)
{
    return item.companyName.value_or(QString()) + QStringLiteral(" 机构ID：") + item.id;
}

// A member does not apply again: the row says so instead of its button.
bool isJoined(const QString &companyId)
{
    // A linear search, run for each row painted and again for its buttons, so it must stay cheap.
    const CompanySelectModel *companies = CompanySelectModel::instance();
    // Without the model no row counts as joined, and each one offers its button.
    if (!companies)
        return false;
    for (const Company &company : companies->companies()) {
        if (company.id == companyId)
            return true;
    }
    return false;
}

// Where the button is both drawn and pressed. The height comes from kRowHeight and not from the
// given rectangle, so the painter's 60 px row and the delegate's 61 px one give the same place.
// The + 1 is there because QRect::right() is the last pixel inside: a row from 0 to 399 has its
// button from 399 - 15 - 72 + 1 = 313 to 384, which leaves 15 px free.
QRect buttonRect(const QRect &row)
{
    const int height = JoinCompanyPage::kRowHeight;
    return QRect(
        QPoint(row.right() - kSide - kButton.width() + 1, row.top() + (height - kButton.height()) / 2), kButton);
}

// One organisation: the icon, its name and "机构ID：" with the id, and at the
// right its "申请加入" (outlined) or "已加入".
void paintRow(QPainter &painter, const QRect &rect, const OrganizationItem &item, bool joined, const QPixmap &icon)
{
    const int height = JoinCompanyPage::kRowHeight;
    // Under the row, a 1 px gap to the next.
    const QRect row(rect.topLeft(), QSize(rect.width(), height));
    painter.fillRect(row, Qt::white);
    painter.drawPixmap(QRect(row.left() + kSide, row.top() + (height - kIcon) / 2, kIcon, kIcon), icon);
    const QFont nameFont = AppStyle::font(13);
    const QFont idFont = AppStyle::font(12);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int idHeight = QFontMetrics(idFont).height();
    const int textLeft = row.left() + kSide + kIcon + kGap;
    const QString mark = QStringLiteral("已加入");
    // The text ends one gap before whatever stands at the right. With the button at 313 that is
    // 301, so the text gets 301 - 51 = 250 px.
    const int right = joined ? row.right() - kSide - QFontMetrics(idFont).horizontalAdvance(mark) - kGap
                             : buttonRect(row).left() - kGap;
    // In a very narrow row the difference can fall to zero or below; 1 keeps the rectangle and the
    // eliding width valid.
    const int textWidth = std::max(1, right - textLeft);
    // Name, 4 px and id are centred in the row as one block.
    const int top = row.top() + (height - nameHeight - 4 - idHeight) / 2;
    painter.setFont(nameFont);
    painter.setPen(Qt::black);
    painter.drawText(QRect(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(item.companyName.value_or(QString()), Qt::ElideRight, textWidth));
    painter.setFont(idFont);
    painter.setPen(AppStyle::secondaryText);
    // A full-width colon, unlike the sign-in picker's "机构ID:".
    painter.drawText(QRect(textLeft, top + nameHeight + 4, textWidth, idHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(idFont).elidedText(QStringLiteral("机构ID：") + item.id, Qt::ElideRight, textWidth));
    // The mark takes the id's font and pen, still set from above; its room was measured with that
    // same font.
    if (joined) {
        painter.drawText(row.adjusted(0, 0, -kSide, 0), Qt::AlignRight | Qt::AlignVCenter, mark);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1 px outline on pixel centres: it stays sharp and inside the
    // button's rectangle.
    const QRectF box = QRectF(buttonRect(row)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, kButtonRadius, kButtonRadius);
    painter.fillPath(path, Qt::white);
    // This pen also colours the caption drawn below.
    painter.setPen(QPen(AppStyle::primary, 1));
    painter.drawPath(path);
    painter.setFont(idFont);
    painter.drawText(buttonRect(row), Qt::AlignCenter, QStringLiteral("申请加入"));
}

} // namespace join_company_page

// The list is created without a parent and gets one when the column takes it.
JoinCompanyPage::JoinCompanyPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new SearchOrganizationModel(true, this))
    , m_search(nullptr)
    , m_list(new RefreshListView)
{
    setObjectName(QStringLiteral("JoinCompanyPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white, 5, this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    LivePage<JoinCompanyPage> self(this);
    m_search = new CommonSearchView(
        [self](const QString &keyword) {
            if (self)
                startDetached(self->m_model->refresh(Reload::pull, keyword));
        },
        QStringLiteral("机构名称/机构ID"), card);
    column->addWidget(m_search);
    column->addSpacing(10);
    m_list->listView()->setAccessibleName(QStringLiteral("加入机构"));
    m_list->setObjectName(QStringLiteral("joinList"));
    column->addWidget(m_list, 1);

    // The list shows the model: a row reads as the organisation and its id,
    // "已加入" as its further line; its one button applies.
    m_model->setItemText([](const OrganizationItem &item) { return join_company_page::rowText(item); });
    // An empty QVariant means that the row has no further line.
    m_model->setItemRole(Qt::AccessibleDescriptionRole, [](const OrganizationItem &item) {
        return join_company_page::isJoined(item.id) ? QVariant(QStringLiteral("已加入")) : QVariant();
    });
    m_rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    // Holds only while the height below is the same for each row.
    options.uniformHeights = true;
    // A 1 px gap between the rows.
    options.height = [](const QModelIndex &, int) { return kRowHeight + 1; };
    // Rendered once here; the paint callback keeps a copy, which shares its pixels.
    const QPixmap icon = svgIcon(QStringLiteral(":/assets/images/icon_company.svg"),
        QSize(join_company_page::kIcon, join_company_page::kIcon), std::nullopt, 2);
    // Membership is asked anew at each paint, so a repaint is enough to turn the button into the
    // mark.
    options.paint = [icon](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        const OrganizationItem &item = SearchOrganizationModel::itemAt(index);
        join_company_page::paintRow(painter, rect, item, join_company_page::isJoined(item.id), icon);
    };
    options.buttons = [self](const QModelIndex &index, const QRect &rect) {
        const OrganizationItem &item = SearchOrganizationModel::itemAt(index);
        // No button where paintRow() draws the mark, or the mark could be pressed.
        if (join_company_page::isJoined(item.id))
            return QList<RowDelegate::Button>();
        // The action keeps its own copy of the id and does not need the row to be there when it
        // runs.
        const QString id = item.id;
        return QList<RowDelegate::Button> { { { QStringLiteral("申请加入"), join_company_page::buttonRect(rect) },
            [self, id] {
                if (self)
                    startDetached(self->join(id));
            } } };
    };
    // The options are moved away here, so each must be set before this line.
    new RowDelegate(m_rows, std::move(options));
    m_list->setView(m_rows);
    RefreshListStates states;
    // An empty keyword: no request, "无查询结果".
    states.empty = [] { return new ViewStateNoSearchWidget; };
    // Pulling uses the field's text as it stands, submitted or not.
    states.keyword = [this] { return searchField()->text(); };
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::query, self->searchField()->text()));
    };
    // Bound before the first load starts, so that the list follows that load's states too.
    bindRefreshList(m_list, m_model, states);
    startDetached(m_model->initData());
}

JoinCompanyPage::~JoinCompanyPage()
{
    // The page is the parent of these models, so they are disposed here but not deleted. as_const
    // keeps the loop from detaching the hash.
    for (AddressListModel *model : std::as_const(m_joinModels))
        model->dispose();
    m_model->dispose();
}

QLineEdit *JoinCompanyPage::searchField() const
{
    return m_search->edit();
}

AddressListModel *JoinCompanyPage::joinModel(const QString &companyId)
{
    // operator[] inserts a null entry for an id not yet seen, and the reference fills that same
    // entry. A second application to the same organisation finds the first one's model.
    AddressListModel *&model = m_joinModels[companyId];
    if (!model)
        model = new AddressListModel(this);
    return model;
}

// The id is taken by value because the coroutine goes on after its caller has returned.
QCoro::Task<void> JoinCompanyPage::join(QString companyId)
{
    LivePage<JoinCompanyPage> self(this);
    // One application at a time: a second tap while one runs sends nothing.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    // The model belongs to the page and can go with it during the wait, hence the QPointer.
    QPointer<AddressListModel> model = joinModel(companyId);
    const bool done = co_await model->joinCompany(companyId);
    // Ended before the checks below, so that the submit is over whether or not the page still
    // exists.
    submit->end();
    if (!self || !model)
        co_return;
    if (!done) {
        // A failure without a message ends silently, and the page stays open for another try.
        const auto &error = model->viewStateError();
        if (error && error->message)
            LoadingOverlay::showError(*error->message);
        co_return;
    }
    LoadingOverlay::showSuccess(QStringLiteral("申请成功！"));
    // Closes the route only where it may be closed: in the tab it is the first.
    // A named child timer, so that a test can tell when no close is pending.
    auto *close = new QTimer(this);
    close->setObjectName(QStringLiteral("closeAfterJoin"));
    close->setSingleShot(true);
    // The timer is a child of the page: if the page goes within the 500 ms, the timer goes too and
    // nothing is popped.
    connect(close, &QTimer::timeout, this, [this, close] {
        // Not a plain delete, since the timer is still emitting this signal.
        close->deleteLater();
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    });
    close->start(500);
}

#include "moc_join_company_page.cpp"
