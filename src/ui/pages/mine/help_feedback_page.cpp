/*
 * Shows a list of help entries below a row for adding feedback, and keeps that list up to date
 * without rebuilding it. The provider owns the choice of body: buildContent() makes a busy view or
 * the full content, and the updater lets showEntries() change the content already on show. m_tiles
 * and m_shown run in parallel, one tile and the entry it was built from at each index, and both
 * belong to the body built last. A pull-down goes through pullDownRefresh() to the model.
 */
#include "ui/pages/mine/help_feedback_page.h"

#include "config/build_config.h"
#include "ui/access/keyboard_focus.h"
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

#include <utility>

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
    // A pull-down shows the entries in the page on show, and the control with
    // the keys keeps them.
    m_provider->setUpdater([this](HelpFeedbackModel *model, QWidget *body) {
        // Only the content made by buildContent() can be updated in place. The busy view has no
        // tile layout, so for it the updater declines.
        if (body != m_content || model->isBusy())
            return false;
        showEntries(model);
        return true;
    });
    column->addWidget(m_provider);
}

HelpFeedbackModel *HelpFeedbackPage::model() const
{
    return m_provider->model();
}

QList<MyExpansionTile *> HelpFeedbackPage::tiles() const
{
    return m_tiles;
}

QWidget *HelpFeedbackPage::addRow() const
{
    QWidget *body = m_provider->body();
    // Gives null while there is no body, and also while the busy view is up, since only
    // buildAddWidget() sets this name.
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
    // The old tiles go with the old body. Both lists are emptied together so that showEntries()
    // fills the new layout from the start and never touches a tile of the former one.
    m_tiles.clear();
    m_shown.clear();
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
    m_rows = new QVBoxLayout(list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    // The stretch goes in first and stays last: tiles are inserted before it by index, which keeps
    // a short list at the top.
    m_rows->addStretch(1);
    // Needs m_rows to be the new layout already, as the tiles are inserted there.
    showEntries(model);
    scroll->setWidget(list);
    scroll->setAccessibleName(QStringLiteral("帮助与反馈"));
    // Pulling down reloads the entries; after a failed first load it is the way to try again.
    auto *frame = new PullDownFrame(scroll);
    frame->setObjectName(QStringLiteral("helpPull"));
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    column->addWidget(frame, 1);
    // Marks this body as the one the updater may change; the QPointer clears itself when the body
    // is deleted.
    m_content = content;
    return content;
}

void HelpFeedbackPage::showEntries(HelpFeedbackModel *model)
{
    const QList<HelpItemInfo> &entries = model->helpList();
    // An entry that comes back the same keeps its tile, folded as it was.
    const auto same
        = [](const HelpItemInfo &a, const HelpItemInfo &b) { return a.title == b.title && a.content == b.content; };
    // Surplus tiles go from the end, whichever entry has vanished. With A, B, C on show and A, C
    // coming in, the third tile is dropped and the second is then rebuilt for C.
    while (m_tiles.size() > entries.size()) {
        m_shown.removeLast();
        MyExpansionTile *tile = m_tiles.takeLast();
        // deleteLater() leaves the tile alive until the event loop runs again, so it is hidden now
        // to leave the screen at once.
        tile->hide();
        tile->deleteLater();
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Entries are compared by position, not looked up: a new entry at the top shifts the
        // others, and each tile whose entry differs from before is built again.
        if (i < m_tiles.size() && same(m_shown.at(i), entries.at(i)))
            continue;
        MyExpansionTile *tile = buildListItem(model, int(i));
        if (i < m_tiles.size()) {
            MyExpansionTile *old = std::exchange(m_tiles[i], tile);
            m_shown[i] = entries.at(i);
            // replaceWidget() hands back the layout item of the old tile, which the caller must
            // delete; the tile itself is not deleted with it and is disposed of below.
            delete m_rows->replaceWidget(old, tile);
            old->hide();
            old->deleteLater();
        } else {
            m_tiles.append(tile);
            m_shown.append(entries.at(i));
            // At this point i equals the number of tiles before the append, so the new one lands
            // just before the stretch.
            m_rows->insertWidget(int(i), tile);
        }
        KeyboardFocus::placeStopsWhereTheyStand(tile);
    }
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
    // addRow() finds the row by this name, so the two must stay the same.
    add->setObjectName(QStringLiteral("addFeedback"));
    add->setText(QStringLiteral("添加反馈信息"));
    add->setBackgroundColor(Qt::white);
    add->setOnTapTask([this] { return showFeedbackWindow(); });
    return add;
}

MyExpansionTile *HelpFeedbackPage::buildListItem(HelpFeedbackModel *model, int index)
{
    const HelpItemInfo &item = model->helpList().at(index);
    MyExpansionTile::Options options;
    // The rule goes by position, so a first tile that is rebuilt because its entry changed comes
    // back open, even if the user had folded the old one.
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
