#include "ui/pages/mine/help_feedback_page.h"

#include "config/build_config.h"
#include "ui/pages/mine/feedback_page.h"
#include "ui/pages/mine/view_model/help_feedback_model.h"
#include "ui/pages/mine/widget/help_html_view.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_expansion_tile.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/shrinking_text.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
const QColor kHelpGround = QColor::fromRgba(0xFFF5F5F5);
const QColor kHelpBox = QColor::fromRgba(0xFFF7F8FA);
} // namespace

HelpFeedbackPage::HelpFeedbackPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HelpFeedbackPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_provider = new ProviderWidget<HelpFeedbackModel>(
        new HelpFeedbackModel, [this](HelpFeedbackModel *model, QWidget *) { return buildContent(model); },
        [](HelpFeedbackModel *model) { startDetached(model->loadHelpList(true)); });
    column->addWidget(m_provider);
}

HelpFeedbackModel *HelpFeedbackPage::model() const
{
    return m_provider->model();
}

QList<MyExpansionTile *> HelpFeedbackPage::tiles() const
{
    QWidget *body = m_provider->body();
    return body ? body->findChildren<MyExpansionTile *>() : QList<MyExpansionTile *>();
}

QWidget *HelpFeedbackPage::addRow() const
{
    QWidget *body = m_provider->body();
    return body ? body->findChild<QWidget *>(QStringLiteral("addFeedback")) : nullptr;
}

QCoro::Task<void> HelpFeedbackPage::pullDownRefresh()
{
    static_cast<void>(co_await model()->loadHelpList(false));
}

QCoro::Task<void> HelpFeedbackPage::showFeedbackWindow()
{
    const QString title = QStringLiteral("问题反馈");
    static_cast<void>(co_await MinePanels::open(this, new FeedbackPage, title, DialogHelper::defaultWidthFlex));
}

QWidget *HelpFeedbackPage::buildContent(HelpFeedbackModel *model)
{
    // No error view and no empty view: the add row stays usable.
    if (model->isBusy())
        return new ViewStateBusyWidget;
    auto *content = new QWidget;
    content->setAutoFillBackground(true);
    content->setPalette(QPalette(kHelpGround));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(buildAddWidget());
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(kHelpGround));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    for (int i = 0; i < model->helpList().size(); ++i)
        rows->addWidget(buildListItem(model, i));
    rows->addStretch(1);
    scroll->setWidget(list);
    scroll->setAccessibleName(QStringLiteral("帮助与反馈"));
    // Pulling down reloads the entries; after a failed first load it is the way to try again.
    auto *frame = new PullDownFrame(scroll);
    frame->setObjectName(QStringLiteral("helpPull"));
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    column->addWidget(frame, 1);
    return content;
}

QWidget *HelpFeedbackPage::buildAddWidget()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(8);
    auto *icon = new QLabel(content);
    icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_add_btn.svg"), QSize(20, 20), std::nullopt,
        devicePixelRatioF()));
    row->addWidget(icon);
    auto *text = new QLabel(QStringLiteral("添加反馈信息"), content);
    AppStyle::setTextLook(text, Qt::black, 14);
    row->addWidget(text, 1);
    auto *add = new RippleWidget(content);
    add->setObjectName(QStringLiteral("addFeedback"));
    add->setText(QStringLiteral("添加反馈信息"));
    add->setBackgroundColor(Qt::white);
    add->setOnTapTask([this] { return showFeedbackWindow(); });
    return add;
}

QWidget *HelpFeedbackPage::buildListItem(HelpFeedbackModel *model, int index)
{
    const HelpItemInfo &item = model->helpList().at(index);
    MyExpansionTile::Options options;
    options.initiallyExpanded = index == 0;
    options.title = new ShrinkingText(item.title, 15, 2, Qt::black);
    auto *box = new RoundedCard(kHelpBox, 6);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(8, 8, 8, 8);
    auto *answer = new HelpHtmlView(item.content, buildConfig().baseUrl(), box);
    // Named by its question (a stop of Tab where it holds links).
    answer->setAccessibleName(item.title);
    boxColumn->addWidget(answer);
    auto *boxHost = new QWidget;
    auto *hostColumn = new QVBoxLayout(boxHost);
    hostColumn->setContentsMargins(16, 0, 16, 12);
    hostColumn->addWidget(box);
    options.children = { boxHost };
    auto *tile = new MyExpansionTile(options);
    tile->header()->setAccessibleName(item.title);
    return tile;
}

#include "moc_help_feedback_page.cpp"
