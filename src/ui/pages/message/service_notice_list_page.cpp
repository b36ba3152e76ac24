#include "ui/pages/message/service_notice_list_page.h"

#include "ui/pages/message/view_model/notice_list_model.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "util/date_util.h"
#include "util/start_detached.h"
#include "view_model/j_push_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QVBoxLayout>

namespace service_notice_list {

QLabel *text(const QString &value, const QColor &color, int pixelSize, const char *name)
{
    auto *label = new QLabel(value);
    label->setObjectName(QLatin1String(name));
    AppStyle::setTextLook(label, color, pixelSize);
    return label;
}

QString rowText(const MessageInfo &message)
{
    QStringList parts;
    if (message.createTime)
        parts << DateUtil::formatDateStr(*message.createTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    parts << message.title.value_or(QString()) << noticeContentText(message);
    return parts.join(QLatin1Char(' '));
}

} // namespace service_notice_list

ServiceNoticeListPage::ServiceNoticeListPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new NoticeListModel(this))
{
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

    NoticeListModel *model = m_model;
    m_list->setRows(RefreshListView::RowWidgets {
        [model](int row) { return buildItem(model->list().at(row)); },
        {},
        [model](int row) { return service_notice_list::rowText(model->list().at(row)); },
    });
    RefreshListStates states;
    states.empty = [] {
        return new ViewStateEmptyWidget(
            QStringLiteral("暂无通知"), viewStateImage(QStringLiteral("assets/images/暂无通知.svg")));
    };
    QPointer<NoticeListModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    bindRefreshList(m_list, m_model, std::move(states));
}

ServiceNoticeListPage::~ServiceNoticeListPage()
{
    m_model->dispose();
}

void ServiceNoticeListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    // Read-all goes out before the first page.
    if (JPushModel *push = JPushModel::instance())
        startDetached(push->updateReadStatus());
    startDetached(m_model->initData());
}

QWidget *ServiceNoticeListPage::buildItem(const MessageInfo &message)
{
    using service_notice_list::text;
    auto *item = new QWidget;
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(20, 10, 20, 0);
    column->setSpacing(12);
    auto *row = new QHBoxLayout;
    row->setSpacing(25);
    if (message.createTime) {
        auto *time = new QVBoxLayout;
        time->setSpacing(5);
        time->addWidget(
            text(DateUtil::formatDateStr(*message.createTime, QStringLiteral("HH:mm:ss")), Qt::black, 12, "time"));
        time->addWidget(text(
            DateUtil::formatDateStr(*message.createTime, QStringLiteral("yyyy-MM-dd")), AppStyle::hint, 10, "date"));
        time->addStretch(1);
        row->addLayout(time);
    }
    auto *texts = new QVBoxLayout;
    texts->setSpacing(5);
    texts->addWidget(text(message.title.value_or(QString()), AppStyle::primary, 12, "title"));
    QLabel *content = text(noticeContentText(message), AppStyle::secondaryText, 12, "content");
    content->setWordWrap(true);
    texts->addWidget(content);
    row->addLayout(texts, 1);
    column->addLayout(row);
    column->addWidget(new HDivider(AppStyle::rule, 0.8));
    return item;
}

#include "moc_service_notice_list_page.cpp"
