#include "ui/pages/home/my_case_page.h"

#include "res/dimens.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace my_case_page {

const QString kRowText = QStringLiteral(
    "待办提待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒醒");

QWidget *placeholderRow()
{
    auto *holder = new QWidget;
    auto *holderColumn = new QVBoxLayout(holder);
    holderColumn->setContentsMargins(0, 1, 0, 0);
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("myCaseRow"));
    row->setAutoFillBackground(true);
    row->setPalette(QPalette(Qt::white));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(15, 12, 15, 12);
    layout->setSpacing(12);
    const int side = int(Dimens::gap_w48());
    auto *picture = new QLabel;
    picture->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_company.svg"), QSize(side, side), std::nullopt, 2));
    layout->addWidget(picture);
    auto *texts = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("111"));
    AppStyle::setTextLook(title, Qt::black, 14);
    texts->addWidget(title);
    auto *text = new ElidedLabel(kRowText);
    AppStyle::setTextLook(text, AppStyle::secondaryText, 12);
    texts->addWidget(text);
    layout->addLayout(texts, 1);
    holderColumn->addWidget(row);
    return holder;
}

QWidget *textPage()
{
    auto *label = new QLabel(QStringLiteral("111"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace my_case_page

MyCasePage::MyCasePage(QWidget *parent)
    : QWidget(parent)
    , m_model(new AddressListModel(this))
{
    setObjectName(QStringLiteral("MyCasePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setAutoFillBackground(true);
    header->setPalette(QPalette(Qt::white));
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(12, 10, 12, 0);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_back.svg"), QSize(20, 20), AppStyle::primary, 2));
    m_back = new RippleWidget(arrow);
    m_back->setText(QStringLiteral("返回"));
    QPointer<MyCasePage> self(this);
    m_back->setOnTap([self] {
        if (self) {
            if (Navigator *navigator = Navigator::of(self))
                navigator->maybePop();
        }
    });
    titleRow->addWidget(m_back);
    auto *title = new QLabel(QStringLiteral("案件状态"));
    AppStyle::setTextLook(title, Qt::black, 16);
    QFont semiBold = title->font();
    semiBold.setWeight(QFont::DemiBold);
    title->setFont(semiBold);
    title->setAlignment(Qt::AlignCenter);
    titleRow->addWidget(title, 1);
    titleRow->addSpacing(m_back->sizeHint().width());
    headerColumn->addLayout(titleRow);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("myCaseTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setStyleSheet(QStringLiteral(
        "QTabBar::tab { color: #999999; font-size: 14px; height: 44px; padding: 0 20px; border: none;"
        " background: transparent; }"
        "QTabBar::tab:selected { color: #62B9F6; font-size: 16px; font-weight: bold;"
        " border-bottom: %1px solid #62B9F6; }")
                              .arg(int(Dimens::gap_w4())));
    for (const QString &tab : { QStringLiteral("诉讼"), QStringLiteral("执行"), QStringLiteral("调解") })
        m_tabs->addTab(tab);
    headerColumn->addWidget(m_tabs, 0, Qt::AlignHCenter);
    column->addWidget(header);

    m_pages = new QStackedWidget;
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("我的案件"));
    m_list->setRows(RefreshListView::RowWidgets {
        [](int) { return my_case_page::placeholderRow(); },
        {},
        [](int) { return QStringLiteral("111"); },
    });
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无数据，请先创建或加入机构")); };
    QPointer<AddressListModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    // A placeholder row for each of the first two organisations only.
    states.rows = [](int entries) { return std::min(entries, kMaxRows); };
    bindRefreshList(m_list, m_model, std::move(states));
    m_pages->addWidget(m_list);
    m_pages->addWidget(my_case_page::textPage());
    m_pages->addWidget(my_case_page::textPage());
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_pages, 1);
}

MyCasePage::~MyCasePage()
{
    m_model->dispose();
}

void MyCasePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

#include "moc_my_case_page.cpp"
