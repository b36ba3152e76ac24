/*
 * Puts a tab bar above a stack of pages that are made on demand. A change of the bar's current tab
 * runs show(), which calls the factory on a tab's first visit and reuses the kept page later.
 * m_pages is indexed by tab, while the stack fills in order of first visits, so pages are switched
 * by widget, not by index.
 */
#include "ui/pages/mine/widget/money_tabs.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/shape_underline_tab_indicator.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

MoneyTabs::MoneyTabs(const QStringList &labels, PageFactory factory, QWidget *parent)
    : QWidget(parent)
    , m_factory(std::move(factory))
    , m_bar(new QTabBar)
    , m_stack(new QStackedWidget)
{
    setObjectName(QStringLiteral("MoneyTabs"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *barHost = new QWidget;
    barHost->setAutoFillBackground(true);
    barHost->setPalette(QPalette(Qt::white));
    auto *barRow = new QHBoxLayout(barHost);
    barRow->setContentsMargins(0, 0, 0, 0);
    m_bar->setObjectName(QStringLiteral("moneyTabBar"));
    m_bar->setExpanding(true);
    m_bar->setDrawBase(false);
    m_bar->setDocumentMode(true);
    m_bar->setStyleSheet(QStringLiteral("QTabBar::tab { background: white; color: black; font-size: 15px;"
                                        " height: 44px; min-width: 120px; border: none; }"
                                        "QTabBar::tab:selected { font-weight: bold; }"));
    for (const QString &label : labels) {
        m_bar->addTab(label);
        // One null slot per tab keeps m_pages as long as the bar, which show() relies on for its
        // bounds check.
        m_pages.append(nullptr);
    }
    new ShapeUnderlineTabIndicator(AppStyle::primary, m_bar);
    barRow->addWidget(m_bar);
    column->addWidget(barHost);
    column->addWidget(m_stack, 1);
    // Connected after the tabs are added, so the change to tab 0 on the first addTab goes unheard;
    // the explicit show(0) makes that page.
    connect(m_bar, &QTabBar::currentChanged, this, &MoneyTabs::show);
    if (!labels.isEmpty())
        show(0);
}

int MoneyTabs::currentIndex() const
{
    return m_bar->currentIndex();
}

void MoneyTabs::setCurrentIndex(int index)
{
    m_bar->setCurrentIndex(index);
}

void MoneyTabs::show(int index)
{
    // QTabBar reports -1 when no tab is current.
    if (index < 0 || index >= m_pages.size())
        return;
    if (!m_pages[index]) {
        m_pages[index] = m_factory(index);
        m_stack->addWidget(m_pages[index]);
    }
    m_stack->setCurrentWidget(m_pages[index]);
}

#include "moc_money_tabs.cpp"
