/*
 * Builds the news page: two tabbed lists in a card of fixed width and one detail view that takes
 * the rest. Both lists share a callback that passes their item to the detail, so the one sent last
 * is shown, whichever list it came from. Changing the tab only switches the stack: going back to a
 * list already loaded sends nothing, and the detail keeps its item until a row is selected or a
 * model changes.
 */
#include "ui/pages/home/news/news_list_page.h"

#include "ui/pages/home/news/information_list.h"
#include "ui/pages/home/news/news_detail_page.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/rounded_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace news_list_page {

// The short light grey rule over the centre of the tab bar.
class TabRule final : public QWidget
{
public:
    // The rule is a child of the bar but in no layout, so it places itself, now and when the bar's
    // size or layout changes.
    explicit TabRule(QTabBar *bar)
        : QWidget(bar)
    {
        // Lets clicks on the rule through to the tabs beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->installEventFilter(this);
        place(bar);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            place(static_cast<QTabBar *>(watched));
        // Watches without consuming: the bar still handles the event itself.
        return false;
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), AppStyle::rule); }

private:
    void place(QTabBar *bar)
    {
        // The left edge of the second tab is the border between the two; with fewer tabs the
        // middle of the bar serves. The rule is 2 wide and starts 1 before that border, and in a
        // bar 44 high it starts at y 12.
        const int x = bar->count() > 1 ? bar->tabRect(1).left() : bar->width() / 2;
        setGeometry(x - 1, (bar->height() - 20) / 2, 2, 20);
        raise();
    }
};

} // namespace news_list_page

NewsListPage::NewsListPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NewsListPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("热门资讯")));

    auto *row = new QHBoxLayout;
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    auto *listCard = new RoundedCard;
    getCardBoxDecoration().applyTo(listCard);
    listCard->setFixedWidth(kListWidth);
    auto *listColumn = new QVBoxLayout(listCard);
    listColumn->setContentsMargins(0, 0, 0, 5);
    listColumn->setSpacing(0);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("newsTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { color: #993C3C43; font-size: 13px; height: 44px; padding: 0 24px; border: none;"
        " background: transparent; }"
        "QTabBar::tab:selected { color: #62B9F6; font-weight: bold; border-bottom: 2px solid #62B9F6; }"));
    m_tabs->addTab(QStringLiteral("推荐"));
    m_tabs->addTab(QStringLiteral("公告"));
    new news_list_page::TabRule(m_tabs);
    listColumn->addWidget(m_tabs, 0, Qt::AlignHCenter);

    // Made before the lists because their callback captures it, though it enters its layout
    // further down. The guarded pointer turns the callback into a no-op once the detail is
    // destroyed.
    m_detail = new NewsDetailPage;
    QPointer<NewsDetailPage> detail = m_detail;
    const auto onItemSelected = [detail](const InformationInfo &info) {
        if (detail)
            detail->setInfo(info);
    };
    // The lists must be added in the order of the tabs, since the tab index is used directly as
    // the page index. The first one added is current, so it is the one that loads when the page is
    // shown.
    m_pages = new QStackedWidget;
    m_pages->addWidget(new InformationList(InformationModel::Type::recommend, onItemSelected));
    m_pages->addWidget(new InformationList(InformationModel::Type::notice, onItemSelected));
    listColumn->addWidget(m_pages, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    row->addWidget(listCard);

    auto *detailCard = new RoundedCard;
    getCardBoxDecoration().applyTo(detailCard);
    auto *detailColumn = new QVBoxLayout(detailCard);
    detailColumn->setContentsMargins(0, 8, 0, 0);
    detailColumn->addWidget(m_detail);
    row->addWidget(detailCard, 1);
    column->addLayout(row, 1);
}

InformationList *NewsListPage::list(int tab) const
{
    // Gives null for an index without a page.
    return qobject_cast<InformationList *>(m_pages->widget(tab));
}

#include "moc_news_list_page.cpp"
