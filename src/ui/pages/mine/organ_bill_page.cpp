/*
 * Lists organisations as blocks that fold, each with its members in ranked order, painted in a
 * grid whose column count follows the width. OrganBillModel holds the data and the fold state,
 * GroupRows presents it as flat rows (a header, then rows of up to m_columns members), and
 * RowDelegate calls back into the page for heights, painting, buttons and presses. Painting,
 * buttons and spoken text find a member by the same sum, row child times m_columns plus column, so
 * they have to change together. Loading waits for the first show, avatars are fetched when first
 * painted, and a separate request decides whether the payables entry above the list appears.
 */
#include "ui/pages/mine/organ_bill_page.h"

#include "model/entity/address_list_item.h"
#include "net/service/address_service.h"
#include "ui/pages/mine/view_model/organ_bill_model.h"
#include "ui/pages/mine/widget/cash_item.h"
#include "ui/router/navigator.h"
#include "ui/util/big_image_preview.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace organ_bill_page {

constexpr int kHeaderHeight = 52;
constexpr int kSide = 16;
// The side of an avatar as painted. Pictures are asked for and kept at twice that, 72 by 72.
constexpr int kAvatar = 36;
const QColor kCellGround = QColor::fromRgba(0xFFF7F8FA);

// Used by the pull and by the list's state callback. The guarded pointer is held by value in the
// coroutine, so a model that is gone by then means nothing is done.
QCoro::Task<void> refresh(QPointer<OrganBillModel> model)
{
    if (model)
        static_cast<void>(co_await model->refresh());
}

// Fetches one avatar into the page's cache and asks for a repaint. The cache is a member of the
// page, so it may be touched only after the check that the page still lives.
QCoro::Task<void> loadAvatar(LivePage<OrganBillPage> page, QHash<QString, QImage> *cache, QString image)
{
    // Stays null when loading fails. The null image is cached as well, and avatar() reads it as a
    // failure that is not tried again.
    QImage picture;
    const QSize box = QSize(kAvatar, kAvatar) * 2;
    try {
        picture = co_await NetImageCache::instance().load(NetImageCache::addressOf(image), box);
    } catch (...) {
        // The default avatar stays.
    }
    if (!page)
        co_return;
    // Scaled once, painted many times.
    cache->insert(image,
        picture.isNull()
            ? picture
            : picture.scaled(QSize(kAvatar, kAvatar) * 2, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
    // The next paint finds the picture in the cache.
    page->list()->scrollArea()->viewport()->update();
}

// Each icon is made at its first use and kept for the program's run. The reference is meant for
// use at once, since a later insertion into the hash may move the entries.
const QPixmap &rankPixmap(int position)
{
    static QHash<int, QPixmap> icons;
    if (!icons.contains(position))
        icons.insert(position,
            svgIcon(QStringLiteral(":/") + OrganBillPage::rankIcon(position), QSize(22, 22), std::nullopt, 2));
    return icons[position];
}

// Statics inside the function are made at the first call. At namespace scope they would be built
// before the application object, which a QPixmap needs.
const QPixmap &arrowPixmap(bool open)
{
    static const QPixmap down
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_down.svg"), QSize(14, 14), AppStyle::secondaryText, 2);
    static const QPixmap right
        = svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::secondaryText, 2);
    return open ? down : right;
}

const QPixmap &defaultAvatar()
{
    static const QPixmap picture
        = svgIcon(QStringLiteral(":/assets/images/icon_avatar_def.svg"), QSize(kAvatar, kAvatar), std::nullopt, 2);
    return picture;
}

// Where the avatar of a cell lies.
QRect avatarRect(const QRect &cell)
{
    // 12 of margin, 22 for the rank and 8 of gap: in a cell that begins at 16 the avatar begins at
    // 58. paintCell draws in this rectangle and rowButtons makes it clickable, so both stay on the
    // same spot.
    return QRect(cell.left() + 12 + 22 + 8, cell.center().y() - kAvatar / 2, kAvatar, kAvatar);
}

} // namespace organ_bill_page

OrganBillPage::OrganBillPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new OrganBillModel(this))
    , m_list(new RefreshListView)
    , m_rows(nullptr)
{
    using namespace organ_bill_page;
    setObjectName(QStringLiteral("OrganBillPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(QColor::fromRgba(0xFFF5F5F5)));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *entry = new QWidget;
    auto *entryRow = new QHBoxLayout(entry);
    entryRow->setContentsMargins(kSide, 12, kSide, 12);
    auto *entryText = new QLabel(QStringLiteral("应付账单"));
    AppStyle::setTextLook(entryText, Qt::black, 14);
    entryRow->addWidget(entryText, 1);
    auto *arrow = new QLabel;
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint, 2));
    entryRow->addWidget(arrow);
    auto *payables = new RippleWidget(entry);
    payables->setObjectName(QStringLiteral("payablesEntry"));
    payables->setText(QStringLiteral("应付账单"));
    payables->setBackgroundColor(Qt::white);
    // The page is guarded and the navigator looked up at the tap, so nothing happens if either is
    // missing by then.
    payables->setOnTapTask([self = LivePage<OrganBillPage>(this)]() -> QCoro::Task<void> {
        const QString route = QStringLiteral("companyPayable");
        if (Navigator *navigator = self ? Navigator::of(self) : nullptr)
            co_await navigator->pushNamed(route);
    });
    m_payables = payables;
    // Stays hidden until offerPayables finds a fitting role.
    payables->hide();
    column->addWidget(payables);
    if (CompanySelectModel *companies = CompanySelectModel::instance()) {
        connect(companies, &BaseModel::changed, this, [this] {
            // Before the first show nothing is asked; showEvent does it then.
            if (m_started)
                startDetached(offerPayables());
        });
    }

    m_list->listView()->setAccessibleName(QStringLiteral("机构账单"));
    m_list->setObjectName(QStringLiteral("organBills"));
    m_list->setFooterHidden(true);
    m_list->setController(m_model->refreshController());
    QPointer<OrganBillModel> model(m_model);
    m_list->setOnRefresh([model] { return refresh(model); });
    m_rows = new GroupRows(
        GroupRows::Source {
            [this] { return int(m_model->list().size()); },
            [this](int organisation) {
                // Rounds up, so a part-filled last row counts: 7 members in 3 columns give (7 + 3
                // - 1) / 3 = 3 rows, and an empty block gives none.
                return int((m_model->list().at(organisation).list.size() + m_columns - 1) / m_columns);
            },
            [this](int organisation) { return m_model->list().at(organisation).isExpanded; },
            [this](GroupRows::Row row) { return textOf(row); },
        },
        this);
    QListView *rows = RowDelegate::newList(m_rows);
    RowDelegate::Options painted;
    // A member row is one cell high plus kSpacing; cellRect leaves that strip free, and it becomes
    // the gap between rows.
    painted.height = [this](const QModelIndex &index, int) {
        return GroupRows::at(index).isHeader() ? kHeaderHeight : cellHeight() + kSpacing;
    };
    painted.paint = [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
        paintRow(painter, rect, index, pressed);
    };
    painted.buttons = [this](const QModelIndex &index, const QRect &rect) { return rowButtons(index, rect); };
    // A press counts on header rows only. In member rows just the avatars react, through
    // rowButtons.
    painted.onPress = [this](const QModelIndex &index) {
        const GroupRows::Row row = GroupRows::at(index);
        if (row.isHeader())
            tapHeader(row.group);
    };
    new RowDelegate(rows, painted);
    m_list->setView(rows);
    column->addWidget(m_list, 1);
    m_states = bindBillListStates(
        m_list, m_model, [model = QPointer<OrganBillModel>(m_model)] { return model && !model->list().isEmpty(); },
        QStringLiteral("暂无账单"),
        [model = QPointer<OrganBillModel>(m_model)] { startDetached(organ_bill_page::refresh(model)); });
    // New rankings, or a block opened or closed: the rows follow.
    connect(m_model, &BaseModel::changed, m_rows, &GroupRows::follow);
    connect(m_model, &QAbstractItemModel::dataChanged, m_rows, &GroupRows::follow);
    // Set before the reset, because the number of rows in a block depends on it. The width may
    // still change when the page is laid out; resizeEvent follows up on that.
    m_columns = columnsFor(blockWidth());
    m_rows->reset();
}

// Without the ":/", which rankPixmap adds. Position 2 gives "assets/images/icon_ranking_2.svg".
QString OrganBillPage::rankIcon(int position)
{
    return QStringLiteral("assets/images/icon_ranking_%1.svg").arg(position);
}

// Empty for 1 to 3, which paintCell shows as icons. Below 10 a zero is put in front: 7 gives "07",
// 12 stays "12".
QString OrganBillPage::rankText(int position)
{
    if (position <= 3)
        return {};
    if (position <= 9)
        return QStringLiteral("0") + QString::number(position);
    return QString::number(position);
}

// Whole columns that fit, but at least one. A list without any width yet would give 0, and the
// divisions by m_columns rely on it being positive.
int OrganBillPage::columnsFor(int blockWidth)
{
    return std::max(1, blockWidth / kCellWidth);
}

// Showing the page again later loads nothing more. m_started also lets the company signal through
// from now on.
void OrganBillPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
    startDetached(offerPayables());
}

// Asks which role the user has in the selected company and shows the entry for roles "-1" and "0".
// A run that is not overtaken by another ends by emitting payablesOffered.
QCoro::Task<void> OrganBillPage::offerPayables()
{
    // Numbers the requests so that a late answer can be told. If company A starts round 1 and a
    // switch to B starts round 2, A's answer finds 1 against 2 and is dropped.
    const quint64 round = ++m_accessRound;
    const CompanySelectModel *companies = CompanySelectModel::instance();
    const std::optional<Company> company = companies ? companies->selectedCompany() : std::nullopt;
    // Hidden while the question is open, so that the entry granted for the previous company does
    // not linger.
    m_payables->hide();
    if (!company) {
        Q_EMIT payablesOffered(false);
        co_return;
    }
    // Taken before the await. After it the page may be gone, so its members are reached through
    // self.
    LivePage<OrganBillPage> self(this);
    bool manager = false;
    try {
        const QList<AddressListItem> organisations = co_await addressService().getAddressListData(1);
        for (const AddressListItem &organisation : organisations) {
            // An item without a companyId is matched by the id of its company. A missing role
            // becomes an empty string and matches neither value.
            const QString id = organisation.companyId.value_or(organisation.company.id);
            const QString role = organisation.role.value_or(QString());
            if (id == company->id && (role == QLatin1String("-1") || role == QLatin1String("0")))
                manager = true;
        }
    } catch (...) {
        // Unknown role: nothing offered.
    }
    if (!self || round != self->m_accessRound)
        co_return;
    self->m_payables->setVisible(manager);
    Q_EMIT self->payablesOffered(manager);
}

// Qt lets the layout handle a resize before the widget's own handler runs, so the list already has
// its new width here.
void OrganBillPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void OrganBillPage::fitColumns()
{
    const int columns = columnsFor(blockWidth());
    if (columns == m_columns)
        return;
    // A new column count spreads the members over other rows, hence the full reset. A width that
    // keeps the count leaves the rows as they are.
    m_columns = columns;
    m_rows->reset();
}

int OrganBillPage::rowCount() const
{
    return m_rows->rowCount();
}

// The list's width less 16 on either side, so 800 gives 768. Never negative, even for a very
// narrow list.
int OrganBillPage::blockWidth() const
{
    return std::max(0, m_list->width() - 2 * organ_bill_page::kSide);
}

int OrganBillPage::cellHeight() const
{
    // The cells keep the ratio (block width / columns) / 64.
    const qreal slot = qreal(blockWidth()) / m_columns;
    const qreal cellWidth = (blockWidth() - (m_columns - 1) * kSpacing) / qreal(m_columns);
    // Without any width there is no ratio to keep, and 64 avoids the division by zero.
    return slot > 0 ? std::max(1, int(cellWidth * 64 / slot)) : 64;
}

int OrganBillPage::headerRow(int organisation) const
{
    return m_rows->rowOf(organisation);
}

void OrganBillPage::tapHeader(int organisation)
{
    // The index was taken when the row or its button was made, and the list may have become
    // shorter since.
    if (organisation < 0 || organisation >= m_model->list().size())
        return;
    // Just the model is changed here; its signals make the rows follow.
    m_model->setExpanded(organisation, !m_model->list().at(organisation).isExpanded);
}

void OrganBillPage::tapAvatar(int organisation, int member)
{
    // value() answers an index out of range with an empty block, whose member check then fails.
    // The const reference keeps the returned copy alive until the method ends.
    const OrganBillRankInfo &block = m_model->list().value(organisation);
    if (member < 0 || member >= block.list.size())
        return;
    startBigImagePreview(this, block.list.at(member).headImgUrl);
}

// The position is worked out in fractions and cut to whole pixels at the end, so rounding does not
// add up over the columns. With a block of 600, two columns and a gap of 12, cells are 294 wide
// and the second begins at 16 + 306 = 322.
QRect OrganBillPage::cellRect(const QRect &rowRect, int column) const
{
    const qreal cellWidth = (blockWidth() - (m_columns - 1) * kSpacing) / qreal(m_columns);
    const int left = rowRect.left() + organ_bill_page::kSide + int(column * (cellWidth + kSpacing));
    return QRect(left, rowRect.top(), int(cellWidth), cellHeight());
}

QString OrganBillPage::rowText(int row) const
{
    if (row < 0 || row >= m_rows->rowCount())
        return {};
    return textOf(m_rows->at(row));
}

// The text of a row in words: a header names its organisation and fold state, a member row lists
// rank, name and amount for each cell.
QString OrganBillPage::textOf(GroupRows::Row target) const
{
    if (target.group < 0 || target.group >= m_model->list().size())
        return {};
    const OrganBillRankInfo &block = m_model->list().at(target.group);
    if (target.isHeader())
        return block.companyName + (block.isExpanded ? QStringLiteral("，已展开") : QStringLiteral("，已收起"));
    QStringList cells;
    for (int c = 0; c < m_columns; ++c) {
        // With 3 columns, child row 1 begins at member 3, the fourth in rank.
        const int member = target.child * m_columns + c;
        // The last row of a block may have fewer members than columns.
        if (member >= block.list.size())
            break;
        const OrganBillRankItem &item = block.list.at(member);
        // Name and amount go in with a single arg call, which replaces both places in one pass. A
        // name that itself contains "%3" is left as it is.
        cells << QStringLiteral("第%1名 %2 %3元")
                     .arg(member + 1)
                     .arg(item.employeeName, StringUtils::formatAmount(item.totalAmount));
    }
    return cells.join(QStringLiteral("；"));
}

QList<RowDelegate::Button> OrganBillPage::rowButtons(const QModelIndex &index, const QRect &rect) const
{
    using namespace organ_bill_page;
    const GroupRows::Row target = GroupRows::at(index);
    if (target.group < 0 || target.group >= m_model->list().size())
        return {};
    const OrganBillRankInfo &block = m_model->list().at(target.group);
    // The method is const but the presses change the page, hence the cast. The pointer is guarded
    // because a button may be kept longer than the page.
    QPointer<OrganBillPage> self(const_cast<OrganBillPage *>(this));
    const int organisation = target.group;
    if (target.isHeader()) {
        // The arrow of the header, which folds the block wherever it is clicked.
        RowDelegate::Button fold;
        fold.name = block.isExpanded ? QStringLiteral("收起") : QStringLiteral("展开");
        // The arrow is painted 16 from the left and is 14 wide; from 8, at a width of 30, the
        // button leaves 8 to spare on both sides.
        fold.rect = QRect(rect.left() + kSide - 8, rect.top(), 30, rect.height());
        fold.press = [self, organisation] {
            if (self)
                self->tapHeader(organisation);
        };
        return { fold };
    }
    QList<RowDelegate::Button> avatars;
    for (int c = 0; c < m_columns; ++c) {
        const int member = target.child * m_columns + c;
        if (member >= block.list.size())
            break;
        RowDelegate::Button face;
        face.name = block.list.at(member).employeeName + QStringLiteral(" 头像");
        face.rect = avatarRect(cellRect(rect, c));
        // Captures indexes rather than the member itself, as the list may be replaced before the
        // press; tapAvatar checks them again.
        face.press = [self, organisation, member] {
            if (self)
                self->tapAvatar(organisation, member);
        };
        avatars.append(face);
    }
    return avatars;
}

// Gives the cached picture, or null when there is no address, when loading failed or when it is
// still under way; paintCell then draws the default. The pointer leads into the hash and is for
// use at once.
const QImage *OrganBillPage::avatar(const QString &image)
{
    if (image.isEmpty())
        return nullptr;
    auto found = m_avatars.constFind(image);
    if (found != m_avatars.constEnd())
        return found->isNull() ? nullptr : &*found;
    if (!m_loading.contains(image)) {
        // Marked before the load starts, and the mark stays. A row is painted many times while it
        // waits, and each paint would otherwise start another load.
        m_loading.insert(image);
        startDetached(organ_bill_page::loadAvatar(this, &m_avatars, image));
    }
    return nullptr;
}

// Paints a header or the cells of one member row. A row whose group is no longer in the list is
// left blank.
void OrganBillPage::paintRow(QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed)
{
    using namespace organ_bill_page;
    const GroupRows::Row target = GroupRows::at(index);
    if (target.group < 0 || target.group >= m_model->list().size())
        return;
    const OrganBillRankInfo &block = m_model->list().at(target.group);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect, Qt::white);
    if (target.isHeader()) {
        if (pressed)
            painter.fillRect(rect, AppStyle::selectedGround);
        painter.drawPixmap(QRect(rect.left() + kSide, rect.center().y() - 7, 14, 14), arrowPixmap(block.isExpanded));
        painter.setPen(Qt::black);
        painter.setFont(AppStyle::font(15, true));
        // The name begins at 16 + 24 = 40, which is 10 after the arrow's right edge.
        painter.drawText(rect.adjusted(kSide + 24, 0, -kSide, 0), Qt::AlignVCenter | Qt::AlignLeft, block.companyName);
        return;
    }
    for (int c = 0; c < m_columns; ++c) {
        const int member = target.child * m_columns + c;
        if (member >= block.list.size())
            break;
        paintCell(painter, cellRect(rect, c), block, member);
    }
}

// Draws rank, avatar and amount first; the name gets the width that is left between avatar and
// amount.
void OrganBillPage::paintCell(QPainter &painter, const QRect &cell, const OrganBillRankInfo &organisation, int member)
{
    using namespace organ_bill_page;
    const OrganBillRankItem &item = organisation.list.at(member);
    QPainterPath ground;
    ground.addRoundedRect(QRectF(cell), 6, 6);
    painter.fillPath(ground, kCellGround);
    const int position = member + 1;
    const QRect mark(cell.left() + 12, cell.center().y() - 11, 22, 22);
    if (position <= 3) {
        painter.drawPixmap(mark, rankPixmap(position));
    } else {
        painter.setPen(AppStyle::secondaryText);
        painter.setFont(AppStyle::font(14, true));
        // The box is widened by 4 on both sides, to 30, to leave room for longer numbers.
        painter.drawText(mark.adjusted(-4, 0, 4, 0), Qt::AlignCenter, rankText(position));
    }
    const QRect face = avatarRect(cell);
    QPainterPath round;
    round.addEllipse(QRectF(face));
    // The round clip is meant for the avatar alone. Without save and restore it would cut off the
    // amount and the name drawn after it.
    painter.save();
    painter.setClipPath(round);
    if (const QImage *picture = avatar(item.headImgUrl))
        painter.drawImage(face, *picture);
    else
        painter.drawPixmap(face, defaultAvatar());
    painter.restore();
    const QString amount = StringUtils::formatAmount(item.totalAmount) + QStringLiteral("元");
    // Set before measuring, because fontMetrics() follows the painter's current font.
    painter.setFont(AppStyle::font(14, true));
    const int amountWidth = painter.fontMetrics().horizontalAdvance(amount);
    painter.setPen(AppStyle::primary);
    painter.drawText(QRect(cell.right() - 12 - amountWidth, cell.top(), amountWidth, cell.height()),
        Qt::AlignVCenter | Qt::AlignRight, amount);
    painter.setPen(Qt::black);
    painter.setFont(AppStyle::font(14));
    // Keeps 10 free on both sides. In a cell from 0 to 293 the avatar ends at 77; an amount 60
    // wide leaves 293 - 12 - 60 - 10 - 77 - 10 = 124 for the name. A long amount in a narrow cell
    // can make this negative, which the max below turns into 0.
    const QRect name(
        face.right() + 10, cell.top(), cell.right() - 12 - amountWidth - 10 - face.right() - 10, cell.height());
    painter.drawText(name, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(item.employeeName, Qt::ElideRight, std::max(0, name.width())));
}

#include "moc_organ_bill_page.cpp"
