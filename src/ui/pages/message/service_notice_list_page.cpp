/*
 * Measures and paints notice rows by hand and joins them to a paged list. The constructor hands
 * rowHeight and paintRow to a row delegate; both take their strings from rowTexts and their
 * geometry from textsLeft and contentBox, so a row is painted in the space it was measured for.
 * Loading waits for the first show event, not for construction. A change to the spacing has to be
 * made in measuring and painting alike, or texts run into the divider.
 */
#include "ui/pages/message/service_notice_list_page.h"

#include "ui/pages/message/view_model/notice_list_model.h"
#include "ui/router/organisation_scope.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/row_delegate.h"
#include "util/date_util.h"
#include "util/start_detached.h"
#include "view_model/j_push_model.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace service_notice_list {

// The row's insets and spaces.
constexpr int kSide = 20;
constexpr int kTop = 10;
constexpr int kColumnGap = 25;
constexpr int kLineGap = 5;
// From the texts to the divider under them, and its thickness.
constexpr int kBelow = 12;
constexpr qreal kDivider = 0.8;

// Gives the row's texts as one string in the order date, time, title, content. Without a
// createTime it begins with the title; an empty title still takes its place, so its separating
// blank stays.
QString rowText(const MessageInfo &message)
{
    const ServiceNoticeListPage::RowTexts texts = ServiceNoticeListPage::rowTexts(message);
    QStringList parts;
    if (!texts.time.isEmpty())
        parts << texts.date + u' ' + texts.time;
    parts << texts.title << texts.content;
    return parts.join(QLatin1Char(' '));
}

// Comes from the font alone and not from a text, so measuring and painting agree even when the
// text is empty.
int lineHeight(int pixelSize)
{
    return QFontMetrics(AppStyle::font(pixelSize)).height();
}

// Where the texts start: after the time column when there is one, and
// the gap before them either way.
int textsLeft(const QRect &rect, const ServiceNoticeListPage::RowTexts &texts)
{
    int left = rect.left() + kSide + kColumnGap;
    if (!texts.time.isEmpty()) {
        const QFontMetrics time(AppStyle::font(12));
        const QFontMetrics date(AppStyle::font(10));
        // The column is as wide as the wider of its two lines, each measured in its own font. With
        // a left edge of 0 and a widest line of 60 the texts start at 20 + 25 + 60 = 105; without
        // a time they start at 45.
        left += std::max(time.horizontalAdvance(texts.time), date.horizontalAdvance(texts.date));
    }
    return left;
}

QRect contentBox(const QRect &rect, const ServiceNoticeListPage::RowTexts &texts, int left)
{
    // QRect::right() is the last pixel inside, hence the + 1: for a row 300 wide and texts from
    // 105, the width is 299 - 20 - 105 + 1 = 175. The floor of 1 keeps the width positive in a
    // very narrow row, and the great height leaves room for any ordinary wrapped text. The top is
    // 0, not the row's top, so a painter has to move the box down.
    const QRect wide(left, 0, std::max(1, rect.right() - kSide - left + 1), 100000);
    return QFontMetrics(AppStyle::font(12)).boundingRect(wide, Qt::TextWordWrap, texts.content);
}

} // namespace service_notice_list

ServiceNoticeListPage::ServiceNoticeListPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new NoticeListModel(this))
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("ServiceNoticeListPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("服务通知")));

    auto *cardHost = new QWidget;
    auto *hostLayout = new QVBoxLayout(cardHost);
    hostLayout->setContentsMargins(22, 20, 22, 20);
    auto *card = new RoundedCard(Qt::white, 5);
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(0, 10, 0, 10);
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("服务通知"));
    m_list->setFooterAlwaysShown(true);
    cardLayout->addWidget(m_list);
    hostLayout->addWidget(card);
    column->addWidget(cardHost, 1);

    // The list shows the model; a row reads as its texts, and has no tap.
    m_model->setItemText([](const MessageInfo &message) { return service_notice_list::rowText(message); });
    QListView *rows = RowDelegate::newList(m_model);
    new RowDelegate(rows,
        RowDelegate::Options {
            [](const QModelIndex &index, int width) {
                return rowHeight(NoticeListModel::itemAt(index), width);
            },
            [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
                paintRow(painter, rect, NoticeListModel::itemAt(index));
            },
        });
    m_list->setView(rows);
    RefreshListStates states;
    states.empty = [] {
        return new ViewStateEmptyWidget(
            QStringLiteral("暂无通知"), viewStateImage(QStringLiteral("assets/images/暂无通知.svg")));
    };
    // The callback may outlive the model; the guarded pointer then reads null and a retry does
    // nothing.
    QPointer<NoticeListModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    bindRefreshList(m_list, m_model, std::move(states));
}

ServiceNoticeListPage::~ServiceNoticeListPage()
{
    // The model is a child of this page, so it still exists here and is deleted later by the base
    // destructor.
    m_model->dispose();
}

void ServiceNoticeListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    // Qt sends a show event each time the page reappears; the flag limits the read-all request and
    // the first load to the first one.
    m_ready = true;
    // Read-all goes out before the first page.
    if (JPushModel *push = JPushModel::instance())
        startDetached(push->updateReadStatus());
    startDetached(m_model->initData());
}

ServiceNoticeListPage::RowTexts ServiceNoticeListPage::rowTexts(const MessageInfo &message)
{
    RowTexts texts;
    if (message.createTime) {
        texts.time = DateUtil::formatDateStr(*message.createTime, QStringLiteral("HH:mm:ss"));
        texts.date = DateUtil::formatDateStr(*message.createTime, QStringLiteral("yyyy-MM-dd"));
    }
    texts.title = message.title.value_or(QString());
    texts.content = noticeContentText(message);
    return texts;
}

int ServiceNoticeListPage::rowHeight(const MessageInfo &message, int width)
{
    using namespace service_notice_list;
    const RowTexts texts = rowTexts(message);
    const QRect rect(0, 0, width, 0);
    // Takes the taller of the text column and the time column. With line heights of 16 and 13 and
    // a content box of 32, these are 16 + 5 + 32 = 53 and 16 + 5 + 13 = 34, so the row is 10 + 53
    // + 12 + 1 = 76 high.
    int height = lineHeight(12) + kLineGap + contentBox(rect, texts, textsLeft(rect, texts)).height();
    if (!texts.time.isEmpty())
        height = std::max(height, lineHeight(12) + kLineGap + lineHeight(10));
    return kTop + height + kBelow + 1;
}

void ServiceNoticeListPage::paintRow(QPainter &painter, const QRect &rect, const MessageInfo &message)
{
    using namespace service_notice_list;
    const RowTexts texts = rowTexts(message);
    const int top = rect.top() + kTop;
    if (!texts.time.isEmpty()) {
        const int left = rect.left() + kSide;
        painter.setFont(AppStyle::font(12));
        painter.setPen(Qt::black);
        painter.drawText(QRect(left, top, rect.width(), lineHeight(12)), Qt::AlignLeft | Qt::AlignVCenter, texts.time);
        painter.setFont(AppStyle::font(10));
        painter.setPen(AppStyle::hint);
        painter.drawText(QRect(left, top + lineHeight(12) + kLineGap, rect.width(), lineHeight(10)),
            Qt::AlignLeft | Qt::AlignVCenter, texts.date);
    }
    const int left = textsLeft(rect, texts);
    const int right = rect.right() - kSide;
    painter.setFont(AppStyle::font(12));
    painter.setPen(AppStyle::primary);
    const QFontMetrics metrics(painter.font());
    painter.drawText(QRect(left, top, right - left + 1, lineHeight(12)), Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(texts.title, Qt::ElideRight, right - left + 1));
    painter.setPen(AppStyle::secondaryText);
    // The same box as in rowHeight, moved from its top of 0 to just under the title line.
    const QRect content = contentBox(rect, texts, left).translated(0, top + lineHeight(12) + kLineGap);
    painter.drawText(content, Qt::TextWordWrap, texts.content);
    painter.setRenderHint(QPainter::Antialiasing);
    // The divider starts one pixel above the row's lower edge and ends 0.2 above it: a row from 0
    // with height 76 has bottom() 75, so it runs from 75.0 to 75.8. The fractional thickness needs
    // the antialiasing set above.
    painter.fillRect(QRectF(rect.left() + kSide, rect.bottom() + 1 - kDivider - 0.2, rect.width() - 2 * kSide, kDivider),
        AppStyle::rule);
}

#include "moc_service_notice_list_page.cpp"
