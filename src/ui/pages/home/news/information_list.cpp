/*
 * Shows one type of news as a list of painted rows and hands the selected item to a callback. The
 * model feeds the view, and a change in it sends the selected item again. Pictures take a longer
 * way: painting a row looks its address up in a hash, a miss starts a load after the paint, and
 * the result goes into the hash and repaints the rows that show it. Loading starts with the first
 * show, not in the constructor, so a tab nobody opens does not call initData().
 */
#include "ui/pages/home/news/information_list.h"

#include "ui/util/big_image_preview.h"
#include "ui/util/page_life.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"

#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

namespace information_list {

// The arguments are taken by value because they must outlive the caller while the load is awaited.
// The list may be gone by then, so it is tested again before the result is handed over.
QCoro::Task<void> loadPicture(LivePage<InformationList> list, QString image, QSize box)
{
    // The converted address serves the load alone. The result goes back under the original string,
    // which is the key of m_pictures and what the rows are compared with.
    const QString address = NetImageCache::addressOf(image);
    NewsItem::Picture picture;
    try {
        picture.image = co_await NetImageCache::instance().load(address, box);
        picture.state = NewsItem::Picture::State::loaded;
    } catch (...) {
        // The default picture stands in.
        picture.state = NewsItem::Picture::State::failed;
    }
    if (list)
        list->pictureArrived(image, std::move(picture));
}

} // namespace information_list

InformationList::InformationList(InformationModel::Type type, OnItemSelected onItemSelected, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_onItemSelected(std::move(onItemSelected))
    , m_model(new InformationModel(this))
{
    setObjectName(QStringLiteral("InformationList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    m_list = new RefreshListView;
    column->addWidget(m_list);
    m_list->listView()->setAccessibleName(QStringLiteral("资讯"));
    // The list shows the model: a row reads as its title, then its day,
    // reads and likes; its picture is a button of its own.
    m_model->setItemText([](const InformationInfo &info) { return info.title; });
    m_model->setItemRole(Qt::AccessibleDescriptionRole,
        [](const InformationInfo &info) { return QVariant(NewsItem::metaText(info)); });
    QListView *rows = RowDelegate::newList(m_model);
    RowDelegate::Options options;
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return NewsItem::kHeight; };
    options.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        const InformationInfo &info = InformationModel::itemAt(index);
        NewsItem::paint(painter, rect, info, picture(info.imgUrl), pressed);
    };
    // The address is copied into the press handler, so a later change of the model does not alter
    // what the button opens.
    options.buttons = [this](const QModelIndex &index, const QRect &rect) {
        const QString url = InformationModel::itemAt(index).imgUrl;
        RowDelegate::Button picture;
        picture.name = QStringLiteral("查看图片");
        picture.rect = NewsItem::pictureRect(rect);
        picture.press = [self = LivePage<InformationList>(this), url] {
            // Without a picture there is nothing to enlarge.
            if (self && !url.isEmpty())
                startBigImagePreview(self, url);
        };
        return QList<RowDelegate::Button> { picture };
    };
    options.onPress = [this](const QModelIndex &index) { selectRow(index.row()); };
    new RowDelegate(rows, std::move(options));
    m_list->setView(rows);
    RefreshListStates states;
    QPointer<InformationModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    // A failed pull-down keeps the news shown.
    states.keepRowsOnFailedPull = true;
    bindRefreshList(m_list, m_model, std::move(states));
    connect(m_model, &BaseModel::changed, this, &InformationList::onModelChanged);
}

InformationList::~InformationList()
{
    m_model->dispose();
}

// Remembers the row number, not the item: after a refresh onModelChanged() sends whatever item
// then stands in that row.
void InformationList::selectRow(int row)
{
    if (row < 0 || row >= m_model->list().size())
        return;
    m_selectedItemIndex = row;
    if (m_onItemSelected)
        m_onItemSelected(m_model->list().at(row));
}

// The reference points into m_pictures and may dangle after the next insert, so use it at once, as
// the paint handler does.
const NewsItem::Picture &InformationList::picture(const QString &image)
{
    const auto found = m_pictures.constFind(image);
    if (found != m_pictures.cend())
        return *found;
    // Asked for once, when its first row is painted; after the painting,
    // as a stored picture may come at once.
    const auto asked = m_pictures.insert(image, NewsItem::Picture {});
    // With this as context the call is dropped if the list is destroyed first. The box asked for
    // is 248 x 140, twice the painted 124 x 70.
    QTimer::singleShot(0, this, [this, image] {
        startDetached(information_list::loadPicture(this, image, NewsItem::kPicture * 2));
    });
    return *asked;
}

void InformationList::pictureArrived(const QString &image, NewsItem::Picture picture)
{
    // Replaces the loading entry. A failure is stored as well, so the address is not asked for
    // again while this list lives. Two rows with the same address share one load and are both told
    // here.
    m_pictures.insert(image, std::move(picture));
    const QList<InformationInfo> &items = m_model->list();
    for (qsizetype row = 0; row < items.size(); ++row) {
        if (items.at(row).imgUrl == image)
            m_model->itemChanged(int(row));
    }
}

void InformationList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    // The type has to be set before initData(), which loads by it.
    m_model->setType(m_type);
    startDetached(m_model->initData());
}

void InformationList::onModelChanged()
{
    const QList<InformationInfo> &items = m_model->list();
    // An empty list leaves the selected row as it was. With row 12 selected, a refresh to 10 items
    // sends nothing, and a further page that makes it 20 sends item 12 again.
    if (items.isEmpty())
        return;
    if (!m_selectedItemIndex)
        m_selectedItemIndex = 0;
    // A refresh that brought fewer items sends nothing.
    if (*m_selectedItemIndex < items.size() && m_onItemSelected)
        m_onItemSelected(items.at(*m_selectedItemIndex));
}

#include "moc_information_list.cpp"
