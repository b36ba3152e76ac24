/*
 * Shows one entry for service notices, with the newest title and an unread badge, and opens the
 * notice route when tapped. The first show loads the newest message and then registers for tab
 * changes; later loads follow a switch to this tab or a change in the push model. Loads run
 * detached, and the message model's change signal leads back to updateEntry(), which takes the
 * title from that model and the unread count from the push model.
 */
#include "ui/pages/message/message_page.h"

#include "res/dimens.h"
#include "ui/pages/message/view_model/message_model.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/j_push_model.h"
#include "view_model/tab_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Must equal this page's index in the tab model, since the page-change listener compares against
// it.
constexpr int kMessagesTab = 3;
const QColor kBadgeRed = AppStyle::argb(0xFFFF4D4F);
} // namespace

MessagePage::MessagePage(QWidget *parent)
    : QWidget(parent)
    , m_model(new MessageModel(this))
{
    setObjectName(QStringLiteral("MessagePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new RoundedCard(Qt::white);
    header->setFixedHeight(70);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(20, 0, 0, 0);
    headerRow->addWidget(new AppBarTitle(QStringLiteral("消息")));
    headerRow->addStretch(1);
    column->addWidget(header);
    column->addSpacing(1);

    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(10);
    auto *iconBox = new RoundedCard(AppStyle::argb(0x1913C2C2), Dimens::gap_w5());
    iconBox->setFixedSize(46, 46);
    auto *iconLayout = new QVBoxLayout(iconBox);
    iconLayout->setContentsMargins(13, 13, 13, 13);
    auto *icon = new QLabel;
    icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/volume_notice.svg"), QSize(20, 20), AppStyle::primary, 2));
    iconLayout->addWidget(icon);
    row->addWidget(iconBox);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch(1);
    auto *title = new QLabel(QStringLiteral("服务通知"));
    AppStyle::setTextLook(title, Qt::black, 13);
    texts->addWidget(title);
    m_latestTitle = new ElidedLabel;
    AppStyle::setTextLook(m_latestTitle, AppStyle::secondaryText, 12);
    texts->addWidget(m_latestTitle);
    texts->addStretch(1);
    row->addLayout(texts, 1);

    m_badge = new QLabel;
    const int side = int(Dimens::gap_w22());
    m_badge->setFixedSize(side, side);
    m_badge->setAlignment(Qt::AlignCenter);
    // The radius is capped at half the side to keep the badge round: a side of 22 with a radius of
    // 12 gives 11.
    m_badge->setStyleSheet(QStringLiteral("background: %1; color: white; font-size: 9px; border-radius: %2px;")
                               .arg(kBadgeRed.name())
                               .arg(std::min(int(Dimens::gap_w12()), side / 2)));
    row->addWidget(m_badge);

    m_entry = new RippleWidget(content);
    m_entry->setBackgroundColor(Qt::white);
    // The tap handler holds a live reference instead of a bare pointer, so a tap handled after the
    // page is gone does nothing.
    LivePage<MessagePage> self(this);
    m_entry->setOnTapTask([self]() -> QCoro::Task<void> {
        const QString route = QStringLiteral("serviceNotice");
        if (self && Navigator::of(self))
            co_await Navigator::of(self)->pushNamed(route);
    });
    column->addWidget(m_entry);
    column->addStretch(1);

    connect(m_model, &BaseModel::changed, this, &MessagePage::updateEntry);
    // Without a push model the entry still works; the count is then 0 and the badge stays hidden.
    if (JPushModel *push = JPushModel::instance()) {
        // Before the first show only the entry is refreshed, since showEvent() loads the message
        // anyway.
        connect(push, &JPushModel::changed, this, [this] {
            updateEntry();
            // The count moved: the newest notice may have changed too.
            if (m_ready)
                reload();
        });
    }
    updateEntry();
}

MessagePage::~MessagePage()
{
    // The model is a child of the page and is deleted only after this body, so the pointer is
    // still valid here.
    m_model->dispose();
}

void MessagePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The page can be shown many times; only the first show runs the setup, so the tab listener is
    // registered once.
    if (!m_ready) {
        m_ready = true;
        onModelReady();
    }
}

void MessagePage::onModelReady()
{
    reload();
    // Registered after the tab change that first showed this page has called
    // its listeners, so that selection loads once.
    LivePage<MessagePage> self(this);
    QTimer::singleShot(0, this, [self] {
        // The page may be gone, or sit under no tab model, when the timer fires; no listener is
        // added then.
        TabModel *tabs = self ? TabPage::tabModelOf(self) : nullptr;
        if (!tabs)
            return;
        tabs->addPageChangedListener(
            [self](int index) {
                if (self && index == kMessagesTab)
                    self->reload();
            },
            self);
    });
}

void MessagePage::reload()
{
    // Calls may overlap; the model lets only the newest one take effect.
    startDetached(m_model->getLatestMessage());
}

void MessagePage::updateEntry()
{
    const std::optional<MessageInfo> &latest = m_model->latestMessage();
    // No message, or one without a title, gives an empty line.
    m_latestTitle->setFullText(latest ? latest->title.value_or(QString()) : QString());
    JPushModel *push = JPushModel::instance();
    const qint64 unread = push ? push->unReadMessageCount() : 0;
    m_badge->setVisible(unread >= 1);
    m_badge->setText(StringUtils::countText(unread));
    m_badge->setAccessibleName(QStringLiteral("%1条未读").arg(StringUtils::countText(unread)));
    m_entry->setText(unread >= 1 ? QStringLiteral("服务通知，%1条未读").arg(StringUtils::countText(unread))
                                 : QStringLiteral("服务通知"));
}

#include "moc_message_page.cpp"
