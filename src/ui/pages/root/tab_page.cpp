#include "ui/pages/root/tab_page.h"

#include "config/build_config.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "view_model/tab_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

QPointer<TabPage> currentTabPage;

struct RailEntry
{
    const char16_t *label;
    const char *icon;
};

constexpr RailEntry kEntries[] = {
    { u"首页", "icon_tab_home" },
    { u"案件", "icon_tab_case" },
    { u"通讯录", "icon_tab_address" },
    { u"消息", "icon_tab_news" },
    { u"我的", "icon_tab_mine" },
};

QPixmap svgPixmap(const QString &path, int size, qreal dpr)
{
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

} // namespace

TabPage::TabPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new TabModel(this))
{
    setObjectName(QStringLiteral("TabPage"));
    currentTabPage = this;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildRail());
    m_stack = new QStackedWidget(this);
    for (int i = 0; i < 5; ++i) {
        m_navigators[size_t(i)] = new TabNavigator(i, m_stack);
        m_stack->addWidget(m_navigators[size_t(i)]);
    }
    layout->addWidget(m_stack, 1);
    connect(m_model, &TabModel::changed, this, &TabPage::showSelected);
    showSelected();
}

TabPage::~TabPage()
{
    m_model->dispose();
}

TabPage *TabPage::tabPageKey()
{
    return currentTabPage;
}

TabModel *TabPage::tabModelOf(const QWidget *context)
{
    for (auto *w = context; w; w = w->parentWidget()) {
        if (auto *page = qobject_cast<const TabPage *>(w))
            return page->model();
    }
    return nullptr;
}

TabNavigator *TabPage::navigator(int tabIndex) const
{
    return tabIndex >= 0 && tabIndex < 5 ? m_navigators[size_t(tabIndex)] : nullptr;
}

RailTab *TabPage::railTab(int tabIndex) const
{
    return tabIndex >= 0 && tabIndex < 5 ? m_tabs[size_t(tabIndex)] : nullptr;
}

QWidget *TabPage::buildRail()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("rail"));
    scroll->setAccessibleName(QStringLiteral("导航"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *rail = new QWidget;
    rail->setAutoFillBackground(true);
    rail->setPalette(QPalette(Qt::white));
    scroll->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(rail);
    column->setContentsMargins(8, 20, 8, 20);
    column->setSpacing(8);

    auto *logo = new QLabel(rail);
    logo->setPixmap(svgPixmap(QStringLiteral(":/assets/images/login_logo.svg"), 40, devicePixelRatioF()));
    logo->setFixedSize(40, 40);
    logo->setAccessibleName(buildConfig().appName);
    column->addWidget(logo, 0, Qt::AlignHCenter);
    auto *name = new QLabel(buildConfig().appName, rail);
    QFont nameFont = name->font();
    nameFont.setPixelSize(16);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    column->addSpacing(16);

    for (int i = 0; i < 5; ++i) {
        const RailEntry &entry = kEntries[i];
        auto *tab = new RailTab(QString::fromUtf16(entry.label),
            QStringLiteral(":/assets/images/%1.svg").arg(QLatin1String(entry.icon)), rail);
        m_tabs[size_t(i)] = tab;
        connect(tab, &RailTab::clicked, this, [this, i] { changeSelectPage(i); });
        column->addWidget(tab);
    }
    column->addStretch(1);
    scroll->setWidget(rail);
    scroll->setFixedWidth(rail->sizeHint().width());
    return scroll;
}

void TabPage::changeSelectPage(int index)
{
    m_model->changeSelectPage(index);
}

void TabPage::showSelected()
{
    const int index = m_model->selectedIndex();
    if (index >= 0 && index < 5)
        m_stack->setCurrentIndex(index);
    for (int i = 0; i < 5; ++i)
        m_tabs[size_t(i)]->setSelected(i == index);
}
