/*
 * Shows members in sections, as a list or as a grid of cells, with a delegate painting over a
 * table model. setSections hands the sections to the model, which flattens them into lines;
 * applyLayout then sets columns, row heights and header spans, and runs again whenever the
 * sections or the width change. While painting, the delegate asks the view for avatars; the view
 * starts a load the first time a source is seen and repaints when the picture arrives. Clicks and
 * keys both end in open, which emits the member with its section number.
 */
#include "ui/pages/addressList/widget/member_grid_view.h"

#include "ui/access/item_view_keys.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/press_holds_still.h"
#include "util/start_detached.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QSvgRenderer>

namespace membergrid {

constexpr int kAvatar = 32;
constexpr int kGap = 20;
constexpr int kSideMargin = 15;
// The cell height at the nominal width; gridLineHeight scales it to the real one.
constexpr int kCellBaseHeight = 78;

QImage defaultAvatar()
{
    // The lambda runs on the first call only; later calls share the same image.
    static const QImage image = [] {
        QImage picture(kAvatar * 2, kAvatar * 2, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, so it is cleared before the drawing goes on top.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QSvgRenderer(QStringLiteral(":/assets/images/icon_avatar_def.svg")).render(&painter);
        return picture;
    }();
    return image;
}

// Decides whether a source has to be loaded. A bare name such as "abc123" counts as a network
// source, while one with a slash counts only if it starts with "http": "a/b.png" and anything
// starting with "assets" get the default picture.
bool isNetworkSource(const QString &source)
{
    return !source.isEmpty() && !source.startsWith(QLatin1String("assets"))
        && (!source.contains(QLatin1Char('/')) || source.startsWith(QLatin1String("http")));
}

QCoro::Task<void> loadAvatar(LivePage<MemberGridView> view, QString source)
{
    QImage image;
    // Drawn at twice its size at most: a member's photo is not held whole.
    const QSize box(membergrid::kAvatar * 2, membergrid::kAvatar * 2);
    try {
        image = co_await NetImageCache::instance().load(NetImageCache::addressOf(source), box);
    } catch (...) {
        // The default avatar stays.
    }
    // The view may be gone after the wait. On failure nothing is stored, so the empty entry made
    // by avatar() stays and this view does not ask for the source again.
    if (view && !image.isNull())
        view->setAvatar(source, image);
}

void drawAvatar(QPainter *painter, const QRect &box, const QImage &image)
{
    // Saving and restoring keeps the circular clip and the render hints out of what the caller
    // paints next.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath circle;
    circle.addEllipse(QRectF(box));
    painter->setClipPath(circle);
    // Cover the box: what overflows is cut.
    const QSizeF size = image.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
    // A picture of 64 by 128 becomes 32 by 64 for a box of 32, so about 16 pixels at the top and
    // at the bottom fall outside the clip.
    const QRectF target(box.center().x() - size.width() / 2 + 0.5, box.center().y() - size.height() / 2 + 0.5,
        size.width(), size.height());
    painter->drawImage(target, image);
    painter->restore();
}

// Paints headers, member rows and member cells.
class MemberDelegate final : public QStyledItemDelegate
{
public:
    explicit MemberDelegate(MemberGridView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const auto kind = MemberGridModel::Kind(index.data(MemberGridModel::kindRole).toInt());
        const MemberGridModel *model = m_view->gridModel();
        painter->save();
        if (kind == MemberGridModel::Kind::header) {
            // Leaves 15 at each side, 12 above the title and one pixel below it for the rule.
            const QRect text = option.rect.adjusted(kSideMargin, 12, -kSideMargin, -1);
            painter->setFont(AppStyle::font(13));
            painter->setPen(AppStyle::secondaryText);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetrics(painter->font()).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
            painter->fillRect(QRect(option.rect.left(), option.rect.bottom(), option.rect.width(), 1), AppStyle::rule);
        } else if (kind == MemberGridModel::Kind::member) {
            // Never null here: the model reports the member kind only where memberAt finds one.
            // Cells of the empty kind match neither branch and stay unpainted.
            const Emp *emp = model->memberAt(index);
            if (model->look() == MemberGridModel::Look::rows)
                paintRow(painter, option, *emp);
            else
                paintCell(painter, option, index, *emp);
            // Painted last so that the row or cell background does not cover it.
            if (m_view->marksCurrent() && index == m_view->currentIndex())
                paintMark(painter, option, index);
        }
        painter->restore();
    }

private:
    void paintRow(QPainter *painter, const QStyleOptionViewItem &option, const Emp &emp) const
    {
        const QRect r = option.rect;
        if (option.state & QStyle::State_MouseOver)
            painter->fillRect(r, AppStyle::selectedGround);
        const QRect avatar(r.left() + kSideMargin, r.top() + (r.height() - kAvatar) / 2, kAvatar, kAvatar);
        drawAvatar(painter, avatar, m_view->avatar(emp.headImgUrl));
        painter->setFont(AppStyle::font(14));
        painter->setPen(Qt::black);
        const QFontMetrics metrics(painter->font());
        int x = avatar.right() + 12;
        const QString badge = MemberGridModel::roleLabel(emp.role);
        // The extra 12 is the room around the badge text, 6 at each side.
        const int badgeWidth = badge.isEmpty() ? 0 : QFontMetrics(AppStyle::font(11)).horizontalAdvance(badge) + 12;
        // The name gives way so that the badge fits. In a row 300 wide from 0, x is 58; a badge of
        // 50 leaves 299 - 58 - 50 - 20 = 171 for the name, and longer names are elided. The 20
        // covers the gap of 8 before the badge and 12 after it.
        const int nameWidth = qMin(metrics.horizontalAdvance(emp.employeeName), r.right() - x - badgeWidth - 20);
        painter->drawText(QRect(x, r.top(), nameWidth, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(emp.employeeName, Qt::ElideRight, nameWidth));
        x += nameWidth + 8;
        if (!badge.isEmpty()) {
            painter->setRenderHint(QPainter::Antialiasing);
            const QRectF pill(x, r.center().y() - 9, badgeWidth, 18);
            painter->setPen(QPen(AppStyle::primary, 1));
            // The inset of half a pixel centres the one-pixel pen on whole pixels, so the straight
            // edges stay sharp.
            painter->drawRoundedRect(pill.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
            painter->setFont(AppStyle::font(11));
            painter->drawText(pill, Qt::AlignCenter, badge);
        }
        painter->fillRect(QRect(r.left() + kSideMargin, r.bottom(), r.width() - kSideMargin, 1), AppStyle::rule);
    }

    void paintCell(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index, const Emp &emp) const
    {
        const int columns = m_view->gridModel()->columns();
        const int column = index.column();
        // 20 between cells, 15 at the outer sides, 10 above and below each line.
        const int left = column == 0 ? kSideMargin : kGap / 2;
        const int right = column == columns - 1 ? kSideMargin : kGap / 2;
        const QRect cell = option.rect.adjusted(left, kGap / 2, -right, -kGap / 2);
        painter->setRenderHint(QPainter::Antialiasing);
        QPainterPath rounded;
        rounded.addRoundedRect(QRectF(cell), 5, 5);
        painter->fillPath(rounded, (option.state & QStyle::State_MouseOver) ? AppStyle::selectedGround : Qt::white);
        const QRect avatar(cell.left() + 15, cell.top() + (cell.height() - kAvatar) / 2, kAvatar, kAvatar);
        drawAvatar(painter, avatar, m_view->avatar(emp.headImgUrl));
        painter->setFont(AppStyle::font(13));
        painter->setPen(Qt::black);
        // The 27 is the gap of 12 after the avatar plus 15 kept free at the right edge of the
        // cell.
        const QRect text(avatar.right() + 12, cell.top(), cell.right() - avatar.right() - 27, cell.height());
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(painter->font()).elidedText(emp.employeeName, Qt::ElideRight, text.width()));
    }

    // Where the keys are: around the member's row or cell.
    void paintMark(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
    {
        QRect around = option.rect.adjusted(2, 2, -2, -2);
        if (m_view->gridModel()->look() == MemberGridModel::Look::grid) {
            const int columns = m_view->gridModel()->columns();
            const int left = index.column() == 0 ? kSideMargin : kGap / 2;
            const int right = index.column() == columns - 1 ? kSideMargin : kGap / 2;
            // Uses the same insets as paintCell, moved out by 2, so the frame surrounds the cell:
            // 15 becomes 13 and 10 becomes 8. A change to the insets there has to be made here
            // too.
            around = option.rect.adjusted(left - 2, kGap / 2 - 2, -right + 2, -kGap / 2 + 2);
        }
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        // The inset of 1 keeps the pen, 2 wide, inside the rectangle.
        painter->drawRoundedRect(QRectF(around).adjusted(1, 1, -1, -1), 6, 6);
    }

    MemberGridView *m_view;
};

} // namespace membergrid

MemberGridModel::MemberGridModel(Look look, QObject *parent)
    : QAbstractTableModel(parent)
    , m_look(look)
{
}

void MemberGridModel::setSections(QList<Section> sections)
{
    // The lines hold indexes into the sections, so both change within one reset. Pointers handed
    // out by memberAt are not valid beyond this.
    beginResetModel();
    m_sections = std::move(sections);
    relayout();
    endResetModel();
}

void MemberGridModel::setColumns(int columns)
{
    columns = qMax(1, columns);
    // Called on each layout of the grid, so an unchanged count must not reset the model: a reset
    // makes the view lose its current member.
    if (columns == m_columns)
        return;
    beginResetModel();
    m_columns = columns;
    relayout();
    endResetModel();
}

// Flattens the sections into table rows. A line holds its section and the index of its first
// member, with -1 marking a header. Five members in two columns give the grid the lines -1, 0, 2
// and 4; the list look gets no header lines, and an empty section in the grid leaves its header
// alone.
void MemberGridModel::relayout()
{
    m_lines.clear();
    for (int s = 0; s < m_sections.size(); ++s) {
        if (m_look == Look::grid)
            m_lines.append(Line { s, -1 });
        const int count = int(m_sections.at(s).members.size());
        for (int first = 0; first < count; first += m_columns)
            m_lines.append(Line { s, first });
    }
}

bool MemberGridModel::isHeaderRow(int row) const
{
    return row >= 0 && row < m_lines.size() && m_lines.at(row).first < 0;
}

// Null for an invalid index, for a header and for the blank cells after a section's last member.
// The pointer leads into the model's own list.
const Emp *MemberGridModel::memberAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return nullptr;
    const Line &line = m_lines.at(index.row());
    if (line.first < 0)
        return nullptr;
    const QList<Emp> &members = m_sections.at(line.section).members;
    // With five members in two columns, the last line starts at 4; its second cell gives 5, which
    // is past the end.
    const int at = line.first + index.column();
    return at < members.size() ? &members.at(at) : nullptr;
}

int MemberGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int MemberGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant MemberGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    const Line &line = m_lines.at(index.row());
    if (line.first < 0) {
        // Each cell of a header row reports the header kind, but only the first carries the title,
        // as the view spans it across the row.
        if (role == kindRole)
            return int(Kind::header);
        if (index.column() == 0 && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
            return m_sections.at(line.section).title;
        return {};
    }
    const Emp *emp = memberAt(index);
    if (role == kindRole)
        return int(emp ? Kind::member : Kind::empty);
    if (!emp)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return emp->employeeName;
    case Qt::AccessibleTextRole: {
        const QString label = roleLabel(emp->role);
        // The grid cells paint no badge, so there the role is given through the accessible text
        // alone.
        return label.isEmpty() ? emp->employeeName : emp->employeeName + QStringLiteral("，") + label;
    }
    // Despite its name this role answers the section number, which open sends along with the
    // member.
    case memberRole:
        return line.section;
    default:
        return {};
    }
}

Qt::ItemFlags MemberGridModel::flags(const QModelIndex &index) const
{
    // Headers and blank cells have no flags, so Qt's cursor movement passes over them.
    return memberAt(index) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

QModelIndex MemberGridModel::firstMember() const
{
    for (int row = 0; row < m_lines.size(); ++row) {
        // A line that is not a header has at least one member, so its first column is always
        // filled. Without members the result is an invalid index.
        if (m_lines.at(row).first >= 0)
            return index(row, 0);
    }
    return {};
}

QString MemberGridModel::roleLabel(const QString &role)
{
    if (role == QLatin1String("-1"))
        return QStringLiteral("超级管理员");
    if (role == QLatin1String("0"))
        return QStringLiteral("管理员");
    // Other roles give an empty text, which paintRow takes as no badge and data as nothing to add.
    return {};
}

MemberGridView::MemberGridView(MemberGridModel::Look look, QWidget *parent)
    : QTableView(parent)
    , m_model(new MemberGridModel(look, this))
    , m_keys(ItemViewKeys::of(this))
{
    setObjectName(QStringLiteral("memberGrid"));
    setModel(m_model);
    setItemDelegate(new membergrid::MemberDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The columns share the viewport width, while the row heights are fixed and set by applyLayout
    // alone.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    // Nothing is ever selected; the current index alone holds the place of the keys.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the members; the arrows move among them.
    setTabKeyNavigation(false);
    // A click opens the member clicked: it leaves the keys where they were
    // and what opens takes them, as after Enter, so a reader hears that
    // alone, not the list and the member first.
    setFocusPolicy(Qt::TabFocus);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Together with the hover attribute below, this lets the row or cell under the pointer be
    // repainted in its hover colour.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    connect(this, &QTableView::clicked, this, &MemberGridView::open);
    applyLayout();
    // Qt's cell of the current member says it is focused wherever the keys
    // are (through other Tab stops, after a member's page closed).
    ItemViewAccessible::install(this, this, this);
}

void MemberGridView::setSections(QList<MemberGridModel::Section> sections)
{
    m_model->setSections(std::move(sections));
    // Heights and spans belong to single rows, so they are set again for the new lines.
    applyLayout();
}

int MemberGridView::columnsFor(int width)
{
    // At least one column, even before the view has a real width; gridLineHeight divides by this
    // number.
    return qMax(1, width / kCellWidth);
}

int MemberGridView::gridLineHeight(int width, int columns)
{
    // The cell keeps the ratio ((W - 20) / columns) / 78 at its real width.
    const qreal nominal = qreal(width - membergrid::kGap) / columns;
    const qreal real = qreal(width - 2 * membergrid::kSideMargin - (columns - 1) * membergrid::kGap) / columns;
    // For a width of 1020 and 4 columns, nominal is 250 and real is 232.5, so the cell is 72.54
    // high, rounded to 73, and the line is 93. A width of 20 or less has no usable ratio and gets
    // a cell of 1.
    const int cell = nominal > 0 ? qMax(1, qRound(real * membergrid::kCellBaseHeight / nominal)) : 1;
    return cell + membergrid::kGap;
}

QImage MemberGridView::avatar(const std::optional<QString> &source)
{
    const QString text = source.value_or(QString());
    if (!membergrid::isNetworkSource(text))
        return membergrid::defaultAvatar();
    auto found = m_avatars.constFind(text);
    // An entry has three states: absent means not asked for yet, a null image means loading or
    // failed, and anything else is the picture.
    if (found != m_avatars.constEnd() && !found->isNull())
        return *found;
    if (found == m_avatars.constEnd()) {
        // The empty entry goes in before the load starts, so repaints in the meantime do not start
        // another, and a load that finishes at once is not overwritten.
        m_avatars.insert(text, QImage());
        startDetached(membergrid::loadAvatar(LivePage<MemberGridView>(this), text));
    }
    return membergrid::defaultAvatar();
}

void MemberGridView::setAvatar(const QString &source, const QImage &image)
{
    m_avatars.insert(source, image);
    // Several members may share one source, so the whole viewport is repainted instead of one
    // cell.
    viewport()->update();
}

void MemberGridView::open(const QModelIndex &index)
{
    // Clicks on a header or a blank cell find no member and emit nothing.
    if (const Emp *emp = m_model->memberAt(index))
        Q_EMIT memberClicked(*emp, index.data(MemberGridModel::memberRole).toInt());
}

QModelIndex MemberGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // From nowhere (Qt would start on a header), the first member.
    if (!m_model->memberAt(currentIndex()))
        return m_model->firstMember();
    // One member a line reads as a list: Home and End go to the first and last.
    if (m_model->columns() == 1 && (cursorAction == MoveHome || cursorAction == MoveEnd))
        modifiers |= Qt::ControlModifier;
    // QTableView takes Home and End as the ends of the current row and goes to the first or last
    // row only with Control, hence the modifier added above.
    return QTableView::moveCursor(cursorAction, modifiers);
}

bool MemberGridView::marksCurrent() const
{
    return hasFocus() && m_keys->ringShown();
}

void MemberGridView::keyPressEvent(QKeyEvent *event)
{
    m_keys->keyPressed(event);
    const bool press = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    // Enter on the keypad carries the keypad modifier, so that one is let through; with Shift,
    // Control or Alt the key goes on to QTableView.
    if (press && !(event->modifiers() & ~Qt::KeypadModifier) && m_model->memberAt(currentIndex())) {
        // A key held down opens the member once; its repeats are still accepted, so they do not
        // reach the base class.
        if (!event->isAutoRepeat())
            open(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void MemberGridView::mousePressEvent(QMouseEvent *event)
{
    // A click opens the member: what opens is the move.
    m_keys->quietly([this, event] { pressHoldingStill(this, [this, event] { QTableView::mousePressEvent(event); }); });
}

void MemberGridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Gives the arrows and Enter a member to start from when focus arrives with none current. An
    // empty grid is left as it is.
    if (!m_model->memberAt(currentIndex()) && m_model->firstMember().isValid())
        setCurrentIndex(m_model->firstMember());
}

void MemberGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // Qt tells the member made current also as the focus comes in, before
    // the grid itself: the keys tell it where they are told.
    QAbstractItemView::currentChanged(current, previous);
    m_keys->tellMove();
}

void MemberGridView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    applyLayout();
}

void MemberGridView::applyLayout()
{
    const int width = viewport()->width();
    if (m_model->look() == MemberGridModel::Look::rows) {
        // List rows share one height and have no headers, so no spans are needed.
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        return;
    }
    // Columns come first: a new count resets the model and changes which rows are headers, and the
    // steps below depend on both.
    m_model->setColumns(columnsFor(width));
    // This resizes the existing rows as well, so the header heights have to be set after it.
    verticalHeader()->setDefaultSectionSize(gridLineHeight(width, m_model->columns()));
    // Spans left from the previous lines would merge cells that now hold members.
    clearSpans();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->isHeaderRow(row)) {
            // With one column there is nothing to merge, and Qt warns about a span of a single
            // cell.
            if (m_model->columns() > 1)
                setSpan(row, 0, 1, m_model->columns());
            verticalHeader()->resizeSection(row, kHeaderHeight);
        }
    }
}

#include "moc_member_grid_view.cpp"
