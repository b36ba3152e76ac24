/*
 * Searches for organisations and closes the route with the id of the chosen one. The field and the
 * retry go through search() to the model's refresh(), and the delegate paints its rows from that
 * model; a press on a row ends in choose(), which pops with the id. The first load waits until the
 * page is first shown. Whether a user is signed in is read once, at construction, and handed to
 * the model.
 */
#include "ui/pages/addressList/organ_search_page.h"

#include "ui/access/keyboard_util.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/device_utils.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>
#include <QVBoxLayout>

namespace organ_search_page {

// Written as 0xAARRGGBB: the leading FF makes it opaque.
const QColor kPageGround = QColor::fromRgba(0xFFEDEDED);
// The height of the white part only; the delegate is given 62 + 1 = 63 px for each row.
constexpr int kRowHeight = 62;
constexpr int kGap = 1;

// The row's text for a reader, with a half-width colon as in the painted row. A missing name
// leaves the leading space.
QString rowText(const OrganizationItem &item)
{
    return item.companyName.value_or(QString()) + QStringLiteral(" 机构ID:") + item.id;
}

// One organisation: the icon, its name and "机构ID:" with the id, on white
// (the list cells' selected ground while held).
void paintRow(QPainter &p, const QRect &rect, const OrganizationItem &item, bool pressed, QSvgRenderer &icon)
{
    // The last pixel is the hairline gap to the next row.
    const int height = rect.height() - kGap;
    // Of a 63 px rectangle the upper 62 are filled, and the last line keeps the ground behind it.
    p.fillRect(
        QRect(rect.topLeft(), QSize(rect.width(), height)), pressed ? AppStyle::selectedGround : QColor(Qt::white));
    p.setRenderHint(QPainter::Antialiasing);
    const int left = rect.left() + 15;
    // Dividing by 2.0 keeps the half pixel of an odd height; at 62 px the icon starts 19 px down.
    icon.render(&p, QRectF(left, rect.top() + (height - 24) / 2.0, 24, 24));
    const int textLeft = left + 24 + 12;
    const QFont nameFont = AppStyle::font(13);
    const QFont idFont = AppStyle::font(12);
    const int nameHeight = QFontMetrics(nameFont).height();
    const int idHeight = QFontMetrics(idFont).height();
    // Centres the name, a 4 px space and the id as one block.
    const int top = rect.top() + (height - nameHeight - 4 - idHeight) / 2;
    p.setFont(nameFont);
    p.setPen(Qt::black);
    // right() is the last pixel inside, so + 1 gives the edge. In a row 400 px wide starting at 0
    // the text has 400 - 51 - 15 = 334 px.
    const int textWidth = rect.right() + 1 - textLeft - 15;
    p.drawText(QRect(textLeft, top, textWidth, nameHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(item.companyName.value_or(QString()), Qt::ElideRight, textWidth));
    p.setFont(idFont);
    p.setPen(AppStyle::secondaryText);
    p.drawText(QRect(textLeft, top + nameHeight + 4, textWidth, idHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("机构ID:") + item.id);
}

} // namespace organ_search_page

// No user model counts as not signed in. The search view is created without a parent and joins the
// strip below.
OrganSearchPage::OrganSearchPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new SearchOrganizationModel(UserModel::instance() && UserModel::instance()->isLogin(), this))
    , m_searchView(
          new CommonSearchView([this](const QString &text) { search(text); }, QStringLiteral("机构名称/机构ID")))
    , m_list(new RefreshListView(this))
{
    setObjectName(QStringLiteral("OrganSearchPage"));
    // A plain QWidget paints its palette's Window colour only with this set.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, organ_search_page::kPageGround);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *strip = new QWidget(this);
    strip->setAutoFillBackground(true);
    // A child takes over its parent's palette, so the strip would be grey like the page without a
    // colour of its own.
    QPalette white = strip->palette();
    white.setColor(QPalette::Window, Qt::white);
    strip->setPalette(white);
    auto *stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(0, 0, 0, 0);
    stripRow->setSpacing(0);
    m_searchView->setParent(strip);
    m_searchView->edit()->setObjectName(QStringLiteral("search"));
    m_searchView->edit()->setClearButtonEnabled(true);
    stripRow->addWidget(m_searchView, 1);
    // Elsewhere m_close stays null, which callers of closeButton() have to expect.
    if (Device::isDesktop()) {
        // A desktop has no back gesture: this is the way back without a choice.
        m_close = new QToolButton(strip);
        m_close->setObjectName(QStringLiteral("close"));
        m_close->setText(QStringLiteral("关闭"));
        m_close->setAccessibleName(QStringLiteral("关闭"));
        m_close->setCursor(Qt::PointingHandCursor);
        m_close->setAutoRaise(true);
        m_close->setStyleSheet(
            QStringLiteral("QToolButton { border: none; color: %1; font-size: 13px; }").arg(AppStyle::primary.name()));
        // Goes back without a value, unlike choose(), which hands over an id.
        connect(m_close, &QToolButton::clicked, this, [this] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->back();
        });
        stripRow->addWidget(m_close);
        stripRow->addSpacing(15);
    }
    column->addWidget(strip);
    column->addSpacing(10);
    column->addWidget(m_list, 1);

    m_list->listView()->setAccessibleName(QStringLiteral("机构"));
    m_list->setObjectName(QStringLiteral("organList"));
    // The list shows the model; the whole row is one button, which a reader
    // finds in the row and presses as a click does.
    m_model->setItemText([](const OrganizationItem &item) { return organ_search_page::rowText(item); });
    m_rows = RowDelegate::newList(m_model);
    // The paint callback holds this bare pointer. As a child of the list, the renderer lives as
    // long as the rows that are painted with it.
    auto *icon = new QSvgRenderer(QStringLiteral(":/assets/images/icon_company.svg"), m_rows);
    RowDelegate::Options options;
    // Holds only while the height below does not depend on the row.
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return organ_search_page::kRowHeight + organ_search_page::kGap; };
    options.paint = [icon](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        organ_search_page::paintRow(painter, rect, SearchOrganizationModel::itemAt(index), pressed, *icon);
    };
    // One button without a caption covers the row except its gap: 62 of the 63 px, so the hairline
    // does not choose anything.
    options.buttons = [this](const QModelIndex &index, const QRect &rect) {
        // Copied into the action, which then no longer depends on the row.
        const QString id = SearchOrganizationModel::itemAt(index).id;
        const QRect row(rect.topLeft(), QSize(rect.width(), rect.height() - organ_search_page::kGap));
        return QList<RowDelegate::Button> { { { QString(), row }, [this, id] { choose(id); } } };
    };
    // The second way to choose: the id is read from the index at the moment of the press.
    options.onPress = [this](const QModelIndex &index) { choose(SearchOrganizationModel::itemAt(index).id); };
    // The options are moved away here; set later, they would not reach the delegate.
    new RowDelegate(m_rows, std::move(options));
    m_list->setView(m_rows);
    RefreshListStates states;
    states.empty = [] { return new ViewStateNoSearchWidget; };
    states.keyword = [this] { return searchField()->text(); };
    // "重试" searches again with the field's text; a failed pull-down also
    // shows the error view.
    states.retry = [this] { search(searchField()->text()); };
    // Bound while the model has not yet been asked to load, so the list follows the first load
    // from its start.
    bindRefreshList(m_list, m_model, states);
}

OrganSearchPage::~OrganSearchPage()
{
    m_model->dispose();
}

QLineEdit *OrganSearchPage::searchField() const
{
    return m_searchView->edit();
}

// Qt sends this event each time the page is shown again. m_ready lets only the first one load, so
// the results remain when the page returns.
void OrganSearchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

// Gets the presses that no child has taken. QWidget's own handler then ignores the event, which
// passes it on to the parent.
void OrganSearchPage::mousePressEvent(QMouseEvent *event)
{
    KeyboardUtil::closeKeyboard(this);
    QWidget::mousePressEvent(event);
}

// Does not wait for the answer: the outcome reaches the page through the list's binding to the
// model. An empty keyword is passed on like any other.
void OrganSearchPage::search(const QString &keyword)
{
    startDetached(m_model->refresh(Reload::pull, keyword));
}

// The state's view while there is one, otherwise the list itself, so the result is not null.
QWidget *OrganSearchPage::resultView() const
{
    return m_list->stateView() ? m_list->stateView() : m_list;
}

// The id travels as text in a QVariant. Outside a navigator a choice does nothing.
void OrganSearchPage::choose(const QString &id)
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop(QVariant(id));
}

#include "moc_organ_search_page.cpp"
