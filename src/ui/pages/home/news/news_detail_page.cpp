/*
 * Shows the news item handed to setInfo() and lets the user like it. The model holds the record on
 * show: setInfo() stores the item there and draws it at once, then the full record is requested
 * and a read is counted. A change of the model leads to redraw(), which copies its record into the
 * labels, the HTML view and the like button. A click on the button starts a request, and its check
 * is set from the model's record.
 */
#include "ui/pages/home/news/news_detail_page.h"

#include "config/build_config.h"
#include "res/dimens.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/home/view_model/information_model.h"
#include "ui/pages/mine/widget/help_html_view.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace news_detail_page {

const QColor kUnliked = AppStyle::argb(0xFFCCCCCC);

// Hands nothing back: the page reads the record from the model when the model signals a change. An
// exception ends here, so the item drawn by setInfo() stays.
QCoro::Task<void> fetchRecord(QPointer<InformationModel> model)
{
    if (!model)
        co_return;
    try {
        co_await model->information();
    } catch (...) {
        // The detail keeps what it shows.
    }
}

QCoro::Task<void> runPraise(QPointer<InformationModel> model, LivePage<PraiseButton> button)
{
    if (!model || !button)
        co_return;
    // Busy is set before the first wait, so a second click already finds isBusy() true. The button
    // can be destroyed during the request and is therefore tested again afterwards.
    button->setBusy(true);
    co_await model->praise();
    if (button)
        button->setBusy(false);
}

} // namespace news_detail_page

PraiseButton::PraiseButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_spinner(new ViewStateSpinner(this))
{
    setObjectName(QStringLiteral("praiseButton"));
    // A checkable button flips its own check on a click, before clicked is emitted.
    // NewsDetailPage::praise() relies on this order when it puts the check back.
    setCheckable(true);
    setText(QStringLiteral("点赞"));
    setCursor(Qt::PointingHandCursor);
    const int side = int(Dimens::gap_w60());
    setFixedSize(side, side);
    // Centres the 36 pixel spinner: a side of 60 would give an offset of 12.
    m_spinner->setGeometry((side - 36) / 2, (side - 36) / 2, 36, 36);
    m_spinner->hide();
}

void PraiseButton::setLiked(bool liked)
{
    // The check follows the record, never the click itself.
    const QSignalBlocker blocker(this);
    setChecked(liked);
    update();
}

void PraiseButton::setBusy(bool busy)
{
    // The flag has two readers: paintEvent() leaves the icon out while it is set, and praise()
    // refuses a further request.
    m_busy = busy;
    m_spinner->setVisible(busy);
    update();
}

QSize PraiseButton::sizeHint() const
{
    const int side = int(Dimens::gap_w60());
    return { side, side };
}

void PraiseButton::paintEvent(QPaintEvent *)
{
    // The spinner is a child widget and paints itself, so nothing is drawn beneath it.
    if (m_busy)
        return;
    QPainter painter(this);
    const QColor tint = isChecked() ? AppStyle::primary : news_detail_page::kUnliked;
    painter.drawPixmap(
        rect(), svgIcon(QStringLiteral(":/assets/images/icon_praise.svg"), size(), tint, devicePixelRatioF()));
}

NewsDetailPage::NewsDetailPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new InformationModel(this))
{
    setObjectName(QStringLiteral("NewsDetailPage"));
    m_stack = new QStackedLayout(this);
    m_empty = new QWidget;
    // Added first, so the stacked layout shows it until redraw() switches to the content.
    m_stack->addWidget(m_empty);

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    rule->setPalette(QPalette(AppStyle::rule));
    column->addWidget(rule);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the body follow the width of the viewport, so long titles wrap; the horizontal scroll
    // bar is turned off.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *inner = new QWidget;
    inner->setObjectName(QStringLiteral("newsDetailBody"));
    auto *innerColumn = new QVBoxLayout(inner);
    const int gap15 = int(Dimens::gap_w15());
    innerColumn->setContentsMargins(gap15, gap15, gap15, gap15);
    innerColumn->setSpacing(int(Dimens::gap_h10()));
    m_title = new QLabel;
    m_title->setWordWrap(true);
    // Without this the label would guess the format, and a title that looks like markup would be
    // rendered as such.
    m_title->setTextFormat(Qt::PlainText);
    AppStyle::setTextLook(m_title, AppStyle::argb(0xFF333333), 17);
    innerColumn->addWidget(m_title);
    m_meta = new QLabel;
    AppStyle::setTextLook(m_meta, AppStyle::hint, 11);
    innerColumn->addWidget(m_meta);
    // Keeps the place of the HTML view between the meta line and the stretch, since redraw()
    // deletes and recreates the view itself.
    m_htmlHolder = new QWidget;
    auto *htmlColumn = new QVBoxLayout(m_htmlHolder);
    htmlColumn->setContentsMargins(0, 0, 0, 0);
    innerColumn->addWidget(m_htmlHolder);
    innerColumn->addStretch(1);
    scroll->setWidget(inner);
    // The card's white shows through.
    scroll->viewport()->setAutoFillBackground(false);
    // setWidget() turns this fill on for its widget, so it has to be turned off after that call.
    inner->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    column->addSpacing(int(Dimens::gap_h10()));
    m_praise = new PraiseButton;
    column->addWidget(m_praise, 0, Qt::AlignHCenter);
    column->addSpacing(int(Dimens::gap_h40()));
    m_stack->addWidget(m_content);
    connect(m_praise, &QAbstractButton::clicked, this, &NewsDetailPage::praise);

    connect(m_model, &BaseModel::changed, this, &NewsDetailPage::redraw);
}

NewsDetailPage::~NewsDetailPage()
{
    m_model->dispose();
}

QString NewsDetailPage::metaText(const InformationInfo &info)
{
    return StringUtils::getYMDDay(info.createTime) + QStringLiteral("   ") + QString::number(info.readeNum)
        + QStringLiteral("阅读   ") + QString::number(info.likes) + QStringLiteral("赞");
}

void NewsDetailPage::setInfo(const InformationInfo &info)
{
    // Both copies must be in place before redraw(): this one lifts the empty state, the model's
    // one supplies the text.
    m_currentInfo = info;
    m_model->setInfo(info);
    redraw();
    startDetached(news_detail_page::fetchRecord(m_model));
    m_model->readInformation();
}

void NewsDetailPage::redraw()
{
    // Tests only whether an item was set. The values drawn come from the model, whose record may
    // be newer than m_currentInfo.
    if (!m_currentInfo) {
        m_stack->setCurrentWidget(m_empty);
        return;
    }
    const InformationInfo &info = m_model->info();
    m_title->setText(info.title);
    m_meta->setText(metaText(info));
    // The view is rebuilt only for a new body. When likes go from 7 to 8, the meta line and the
    // button change while the view stays. The first pass builds one even if the body is empty,
    // because m_html is still null.
    if (!m_html || m_htmlShown != info.content) {
        delete m_html;
        m_html = new HelpHtmlView(info.content, buildConfig().baseUrl(), nullptr, HelpHtmlView::Pictures::imageCache);
        m_htmlHolder->layout()->addWidget(m_html);
        m_htmlShown = info.content;
        // Made after the like button below it: the text comes first for Tab.
        KeyboardFocus::placeStopsBefore(m_html, m_praise);
    }
    // Stands outside the branch because the title can change while the body stays the same.
    m_html->setAccessibleName(info.title);
    m_praise->setLiked(info.isLike);
    m_praise->setAccessibleName(info.isLike ? QStringLiteral("取消点赞") : QStringLiteral("点赞"));
    m_stack->setCurrentWidget(m_content);
}

void NewsDetailPage::praise()
{
    // Put the check back: only the reloaded record may change it.
    m_praise->setLiked(m_model->info().isLike);
    // The check was already put back above, so a click during a running request leaves no trace
    // either.
    if (m_praise->isBusy() || !m_currentInfo)
        return;
    startDetached(news_detail_page::runPraise(m_model, m_praise));
}

#include "moc_news_detail_page.cpp"
