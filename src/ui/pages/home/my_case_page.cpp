/*
 * Shows a title bar with a back button, three tabs and one page per tab; the first page is a
 * refreshable list, the other two hold fixed text. Rows run from the AddressListModel through
 * FirstRows, which caps their number, to a RowDelegate that paints the same placeholder for each.
 * The constructor only wires this up: loading starts at the first show event, and the destructor
 * disposes of the model.
 */
#include "ui/pages/home/my_case_page.h"

#include "res/dimens.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace my_case_page {

const QString kRowText = QStringLiteral(
    "待办提待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒待办提醒醒");

// The row's insets, and the space between the picture and the texts and
// between the two lines.
constexpr int kAbove = 1;
constexpr int kSide = 15;
constexpr int kTop = 12;
constexpr int kGap = 12;
constexpr int kLineGap = 6;

int pictureSide()
{
    return int(Dimens::gap_w48());
}

// Measured with the same two fonts and gap that paintRow() uses. A font size changed there must
// change here too, or the lines no longer fit the row.
int textsHeight()
{
    return QFontMetrics(AppStyle::font(14)).height() + kLineGap + QFontMetrics(AppStyle::font(12)).height();
}

// The taller of the picture and the texts decides: if they measure 48 and 40, the row is 1 + 2 *
// 12 + 48 = 73 high.
int rowHeight()
{
    return kAbove + 2 * kTop + std::max(pictureSide(), textsHeight());
}

// A white row 1 below the one above: the organisation picture, then "111"
// over the placeholder text cut with an ellipsis.
void paintRow(QPainter &painter, const QRect &rect)
{
    // Rendered at the first paint and shared by every later one, so its size is fixed from then
    // on.
    static const QPixmap picture = svgIcon(
        QStringLiteral(":/assets/images/icon_company.svg"), QSize(pictureSide(), pictureSide()), std::nullopt, 2);
    // The top strip is left unpainted, and what lies behind the row shows there as the dividing
    // line.
    const QRect row = rect.adjusted(0, kAbove, 0, 0);
    painter.fillRect(row, Qt::white);
    const QRect inner = row.adjusted(kSide, kTop, -kSide, -kTop);
    // QRect::center() rounds down when the height is even, hence the + 1: for an inner area from 0
    // to 47 the centre is 23, and 23 + 1 - 48 / 2 puts the picture at 0.
    painter.drawPixmap(QRect(QPoint(inner.left(), inner.center().y() + 1 - pictureSide() / 2),
                           QSize(pictureSide(), pictureSide())),
        picture);
    const int left = inner.left() + pictureSide() + kGap;
    // QRect::right() is the last pixel inside, so + 1 turns the difference into a width: from 75
    // to 284 there are 210 pixels.
    const int width = inner.right() - left + 1;
    // Centres the two lines as one block; top then moves down past the title and the gap for the
    // second line.
    int top = inner.center().y() + 1 - textsHeight() / 2;
    painter.setFont(AppStyle::font(14));
    painter.setPen(Qt::black);
    const QFontMetrics title(painter.font());
    painter.drawText(QRect(left, top, width, title.height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("111"));
    top += title.height() + kLineGap;
    painter.setFont(AppStyle::font(12));
    painter.setPen(AppStyle::secondaryText);
    // Taken after setFont(), so the ellipsis is worked out for the font that draws the text.
    const QFontMetrics text(painter.font());
    painter.drawText(QRect(left, top, width, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
        text.elidedText(kRowText, Qt::ElideRight, width));
}

// The first organisations only, as many as the page shows rows for.
class FirstRows final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    // Judges by position in the source alone, not by content; a source with fewer rows passes
    // whole.
    bool filterAcceptsRow(int sourceRow, const QModelIndex &) const override { return sourceRow < MyCasePage::kMaxRows; }
};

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
    // The palette's colour is painted behind the page only because auto fill is on.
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
    LivePage<MyCasePage> self(this);
    m_back->setOnTap([self] {
        if (self) {
            // Looked up at each tap and not while the page is being built; without a navigator the
            // tap does nothing.
            if (Navigator *navigator = Navigator::of(self))
                navigator->back();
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
    // Balances the back button with equal space on the right, so the title is centred on the page
    // and not just on what the button leaves.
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
    // A placeholder row for each of the first two organisations only: a view
    // over those rows of the model, painted; they react to nothing.
    m_model->setItemText([](const AddressListItem &) { return QStringLiteral("111"); });
    auto *firstRows = new my_case_page::FirstRows(this);
    firstRows->setSourceModel(m_model);
    QListView *rows = RowDelegate::newList(firstRows);
    RowDelegate::Options options;
    // Holds because the height below ignores both the index and the width.
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return my_case_page::rowHeight(); };
    options.paint = [](QPainter &painter, const QRect &rect, const QModelIndex &, bool) {
        my_case_page::paintRow(painter, rect);
    };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateEmptyWidget(QStringLiteral("暂无数据，请先创建或加入机构")); };
    // The retry handler can outlive the model; a QPointer reads null once the model is deleted,
    // and the retry then does nothing.
    QPointer<AddressListModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    // Takes the model itself and not the capped rows, so the binding works on the whole list of
    // organisations.
    bindRefreshList(m_list, m_model, std::move(states));
    m_pages->addWidget(m_list);
    m_pages->addWidget(my_case_page::textPage());
    m_pages->addWidget(my_case_page::textPage());
    // A tab's index is used directly as the page's index, so pages must be added in the order of
    // the tabs. Both already stand at 0 here, so nothing needs syncing first.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_pages, 1);
}

// The model is a child of the page, deleted by the base destructor after this body, so it is still
// alive for dispose().
MyCasePage::~MyCasePage()
{
    m_model->dispose();
}

// Runs at every show, but m_ready lets only the first one load, so coming back to the page keeps
// the data it has.
void MyCasePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    // Set before the load starts and not when it ends, so hiding and showing the page meanwhile
    // starts no second load. A failed load is not repeated from here either; that is left to the
    // retry handler.
    m_ready = true;
    startDetached(m_model->initData());
}

#include "moc_my_case_page.cpp"
