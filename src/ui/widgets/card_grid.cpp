/*
 * Lays items out as cards, several to a list row, and turns the list's row callbacks, mouse events
 * and keys into taps and button presses on single cards. An item's place is always row times
 * m_columns plus column, so the column count and the rows have to change together. Painting, hit
 * testing and accessibility nodes take their rectangles from one function, so what is drawn is
 * also what is clicked. A press noted by the event filter is matched when the view reports the
 * click, then runs a button at once or a tap after a delay, during which further taps are dropped.
 * Card text is drawn from pictures cached for the whole process.
 */
#include "ui/widgets/card_grid.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/base/refresh_controller.h"

#include <QCache>
#include <QCoreApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace card_grid {

// The card's tap and the task it starts, apart from the grid, which may go
// meanwhile.
QCoro::Task<void> runCardTap(
    QPointer<CardGrid> grid, std::function<QCoro::Task<void>(int)> onTap, int item, std::function<void()> ended)
{
    // onTap is this coroutine's own copy, so whatever the function captured lives until the task
    // has ended, even if the grid and its options go first.
    QCoro::Task<void> task = onTap(item);
    try {
        co_await std::move(task);
    } catch (...) {
        detail::logDetachedFailure(std::current_exception());
    }
    // Reached after a failed task as well, so a tap that throws does not leave the grid refusing
    // later taps.
    if (grid)
        ended();
}

// Cards repaint on every scroll, tick and resize while their texts stay,
// and shaping and drawing a line of Chinese text costs some 20 us against
// under one for copying it: each line is drawn once into a picture of its
// own, whole, or cut to the width it had to be cut at.
struct LineKey
{
    // Everything that changes the picture's pixels has to be a field here: the defaulted
    // comparison takes in each of them, and one left out would let a wrong picture be returned.
    QString text;
    QFont font;
    QRgb colour;
    int height;
    int verticalAlign;
    // -1: the whole text; else the width it was cut to.
    int cutWidth;
    // Device pixels per logical pixel: the same line on a screen of another scale gets a picture
    // of its own instead of a stretched one.
    qreal ratio;
    friend bool operator==(const LineKey &, const LineKey &) = default;
    friend size_t qHash(const LineKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.font, key.colour, key.height, key.verticalAlign, key.cutWidth, key.ratio);
    }
};

struct LineCache
{
    // Each entry costs 1, the default, so the limit here is a number of texts, not bytes.
    QCache<std::pair<QString, QFont>, int> widths { 4096 };
    // Bytes: a 13 px line of twenty characters takes some 20 kB, so this
    // holds the lines of the cards on a full-HD screen with room to spare.
    QCache<LineKey, QPixmap> pictures { 6 * 1024 * 1024 };
    // True while the clean-up below is registered. The clean-up sets it back, so an application
    // object created later in the same process registers its own.
    bool emptiedAtExit = false;
};

LineCache &lineCache()
{
    // A function's static outlives the application object, while a QPixmap must not, hence the
    // clean-up registered below.
    static LineCache cache;
    // Pictures go with the application that made them.
    if (!cache.emptiedAtExit) {
        cache.emptiedAtExit = true;
        qAddPostRoutine([] {
            lineCache().widths.clear();
            lineCache().pictures.clear();
            // Cleared last: with the flag already down, the calls to lineCache() above would
            // register the routine again while it runs.
            lineCache().emptiedAtExit = false;
        });
    }
    return cache;
}

// The width of the uncut text in logical pixels, measured once per text and font. It is returned
// by value, since a later insert may evict the cached one.
int advance(const QString &text, const QFont &font)
{
    auto &widths = lineCache().widths;
    std::pair<QString, QFont> key(text, font);
    if (const int *width = widths.object(key))
        return *width;
    const int width = QFontMetrics(font).horizontalAdvance(text);
    widths.insert(std::move(key), new int(width));
    return width;
}

// The width is not part of the key, so it must follow from it: the text's own advance when
// cutWidth is -1, else cutWidth itself. Another width for the same key would get the picture made
// first.
QPixmap rendered(const LineKey &key, int width)
{
    auto &lines = lineCache().pictures;
    if (const QPixmap *line = lines.object(key))
        return *line;
    // The picture is sized in device pixels: a line of 100 by 20 at ratio 1.5 becomes 150 by 30.
    // With the ratio set on it, the painter below still works in logical units.
    QPixmap line(QSize(width, key.height) * key.ratio);
    line.setDevicePixelRatio(key.ratio);
    line.fill(Qt::transparent);
    QPainter painter(&line);
    painter.setFont(key.font);
    painter.setPen(QColor::fromRgba(key.colour));
    const QString shown
        = key.cutWidth < 0 ? key.text : QFontMetrics(key.font).elidedText(key.text, Qt::ElideRight, key.cutWidth);
    painter.drawText(QRect(0, 0, width, key.height), key.verticalAlign | Qt::AlignLeft | Qt::TextSingleLine, shown);
    // Painting has to end before the pixmap is copied into the cache, so that both copies share
    // finished pixels.
    painter.end();
    // The cost in bytes, from device pixels: 150 by 30 at 32 bits is 18000.
    const qsizetype bytes = qsizetype(line.width()) * line.height() * line.depth() / 8;
    // The cache owns the copy and deletes it at once if it costs more than the whole limit; the
    // local one is returned, so the caller's picture holds either way.
    lines.insert(key, new QPixmap(line), bytes);
    return line;
}

// One watch for the whole process, shared by all grids; while it is empty drawLine() reports
// nothing.
CardGrid::LineWatch &lineWatch()
{
    static CardGrid::LineWatch watch;
    return watch;
}

} // namespace card_grid

CardGrid::CardGrid(RefreshListView *view, RefreshController *controller, Options options)
    : QObject(view)
    , m_view(view)
    , m_list(view->listView())
    , m_viewport(view->listView()->viewport())
    , m_options(std::move(options))
    , m_tapDelay(new QTimer(this))
{
    RefreshListView::RowPainter rows;
    // The spacing counted here is the gap above the cards, where cardIn() leaves it; the two must
    // agree or cards would overlap the next row.
    rows.height = [this](int, int) { return m_options.cardHeight + m_options.spacing; };
    rows.text = [this](int row) { return rowText(row); };
    rows.paint = [this](QPainter &painter, const QRect &rect, int row, bool) { paintRow(painter, rect, row); };
    rows.node = [this](int row, const QRect &rect, const QList<int> &path) { return node(row, rect, path); };
    view->setRows(rows);
    // The splash shows before the tap runs, as on a tap area.
    m_tapDelay->setSingleShot(true);
    m_tapDelay->setInterval(RippleWidget::tapDelayMs);
    connect(m_tapDelay, &QTimer::timeout, this, [this] {
        // The single-shot timer is no longer active when it fires, so this repaint takes the
        // splash off the card.
        const int item = m_tapItem;
        updateItem(item);
        const QPointer<CardGrid> self(this);
        // Frees the grid for the next tap. It runs when the task ends, which may be long after
        // this handler, so it holds a guarded pointer and not a bare this.
        std::function<void()> ended = [self] {
            if (self)
                self->m_pending = false;
        };
        startDetached(card_grid::runCardTap(self, m_options.onTap, item, std::move(ended)));
    });
    connect(view, &RefreshListView::rowClicked, this, &CardGrid::clicked);
    // The columns follow the width the rows get: the list's viewport.
    view->listView()->viewport()->installEventFilter(this);
    // The viewport gets the mouse and resize events, the list itself the keys, so the filter has
    // to sit on both.
    view->listView()->installEventFilter(this);
    // The hand shows over what a click runs, so the viewport follows the mouse.
    view->listView()->viewport()->setMouseTracking(true);
    m_columns = columnsForWidth();
    // After a refresh the rows hold other items: the ring starts again.
    if (controller) {
        connect(controller, &RefreshController::told, this, [this](RefreshController::Outcome outcome) {
            if (outcome == RefreshController::Outcome::refreshCompleted
                || outcome == RefreshController::Outcome::refreshCompletedFooterReset) {
                m_ringItem = -1;
                // A press made on an item from before the refresh must not match a release on the
                // item now in its place.
                m_pressed.reset();
            }
        });
    }
}

int CardGrid::columnsForWidth() const
{
    const int width = m_view ? m_view->listView()->viewport()->width() : 0;
    // The padding is taken off both sides, as cardIn() does, so the count fits the width the cards
    // really share.
    return adaptiveColumnCount(width - 2 * m_options.sidePadding, m_options.tileWidth);
}

QString CardGrid::rowText(int row) const
{
    QStringList texts;
    // The last row may be short: with 7 items in 3 columns, row 2 stops at item 6, as min(7, 9) is
    // 7.
    for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item)
        texts << (m_options.text ? m_options.text(item) : QString());
    return texts.join(u'，');
}

RefreshListView *CardGrid::view() const
{
    return m_view;
}

int CardGrid::rowsFor(int items) const
{
    // Rounds up, so a partly filled row counts: in 3 columns 7 items give 9 / 3 = 3 rows, 6 give 8
    // / 3 = 2, and none give 0.
    return (items + m_columns - 1) / m_columns;
}

void CardGrid::sync(int items)
{
    if (!m_view)
        return;
    // Set before the view is synced, because the row callbacks the view holds read m_items.
    m_items = items;
    if (m_ringItem >= items)
        m_ringItem = -1;
    m_view->sync(rowsFor(items));
    // Items appended to the old last row show there.
    m_view->listView()->viewport()->update();
}

// An item out of range, such as the -1 of a ring not yet shown, is ignored, so callers pass old
// positions unchecked.
void CardGrid::updateItem(int item)
{
    if (m_view && item >= 0 && item < m_items)
        m_view->listView()->viewport()->update(cardRect(item));
}

// In viewport coordinates, as hit() and the repaints use; empty for an item out of range or a row
// the list gives no rectangle.
QRect CardGrid::cardRect(int item) const
{
    if (!m_view || item < 0 || item >= m_items)
        return {};
    const QListView *list = m_view->listView();
    const QRect row = list->visualRect(list->model()->index(item / m_columns, 0));
    return row.isValid() ? cardIn(item, row) : QRect();
}

QList<CardGrid::Button> CardGrid::buttons(int item) const
{
    const QRect card = cardRect(item);
    return m_options.buttons && card.isValid() ? m_options.buttons(item, card) : QList<Button>();
}

QRect CardGrid::cardIn(int item, const QRect &row) const
{
    // The columns share the row's width less the paddings and gaps; the
    // rounding falls where it falls, so the cards meet the right edge exactly.
    const int column = item % m_columns;
    // For example, a row of 320 with padding 10, spacing 10 and 3 columns leaves 280. The cards
    // run from 10 to 103, 113 to 206 and 216 to 310: 93, 93 and 94 wide, ending exactly 10 short
    // of the right edge. Multiplying before dividing is what spreads the remainder.
    const int inner = row.width() - 2 * m_options.sidePadding - (m_columns - 1) * m_options.spacing;
    const int left = m_options.sidePadding + column * m_options.spacing + inner * column / m_columns;
    const int right = m_options.sidePadding + column * m_options.spacing + inner * (column + 1) / m_columns;
    return QRect(row.left() + left, row.top() + m_options.spacing, right - left, m_options.cardHeight);
}

void CardGrid::paintRow(QPainter &painter, const QRect &row, int rowIndex) const
{
    const bool ringShown = m_list->hasFocus();
    // The card under a held mouse button, if the press was on the card itself and a tap would be
    // taken; -1 matches no item. A press on one of its buttons has a part of 0 or more and shows
    // no splash.
    const int held
        = m_held && m_pressed && m_pressed->second < 0 && m_options.onTap && !m_pending ? m_pressed->first : -1;
    // A tap waiting for its delay goes before a held card, so one card at most shows the splash.
    const int splash = m_tapDelay->isActive() ? m_tapItem : held;
    for (int item = rowIndex * m_columns; item < std::min(m_items, (rowIndex + 1) * m_columns); ++item) {
        const QRect card = cardIn(item, row);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_options.cardColor);
        painter.drawRoundedRect(card, m_options.cardRadius, m_options.cardRadius);
        if (m_options.paint) {
            // Whatever pen, font or clip the content sets is undone here, so it cannot leak into
            // the splash, the ring or the next card.
            painter.save();
            m_options.paint(painter, card, item);
            painter.restore();
        }
        if (item == splash) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppStyle::splash);
            painter.drawRoundedRect(card, m_options.cardRadius, m_options.cardRadius);
        }
        if (ringShown && item == m_ringItem) {
            QRect ringed = card;
            if (m_ringPart >= 0 && m_options.buttons) {
                const QList<Button> inCard = m_options.buttons(item, card);
                // The card may have fewer buttons than when the ring was set; the ring then goes
                // round the whole card.
                if (m_ringPart < inCard.size())
                    ringed = inCard.at(m_ringPart).rect;
            }
            painter.setPen(QPen(AppStyle::primary, 2));
            painter.setBrush(Qt::NoBrush);
            // A pen 2 wide reaches 1 to each side of its path, so the inset of 1 keeps the ring
            // within the rectangle that updateItem() repaints.
            painter.drawRoundedRect(QRectF(ringed).adjusted(1, 1, -1, -1), 4, 4);
        }
    }
}

// The path picks the level: empty is the row, one index the card in that column, two a line or
// button in that card. An index out of range returns the node as default-made.
PaintedNode CardGrid::node(int row, const QRect &rect, const QList<int> &path) const
{
    PaintedNode node;
    const int firstItem = row * m_columns;
    if (path.isEmpty()) {
        node.role = QAccessible::ListItem;
        node.name = rowText(row);
        node.rect = rect;
        // Cards in this row: 7 items in 3 columns leave 1 for row 2, and a row past the items has
        // 0, not a negative count.
        node.children = std::clamp(m_items - firstItem, 0, m_columns);
        return node;
    }
    const int column = path.first();
    const int item = firstItem + column;
    if (column < 0 || column >= m_columns || item >= m_items || path.size() > 2)
        return node;
    const QRect card = cardIn(item, rect);
    const QStringList lines = m_options.lines ? m_options.lines(item) : QStringList();
    const QList<Button> buttons = m_options.buttons ? m_options.buttons(item, card) : QList<Button>();
    if (path.size() == 1) {
        node.role = m_options.onTap ? QAccessible::Button : QAccessible::Grouping;
        node.name = m_options.text ? m_options.text(item) : QString();
        node.rect = card;
        node.button = bool(m_options.onTap);
        // Lines come first, then buttons; the lookup below relies on that order. With 2 lines,
        // child 3 is button 1.
        node.children = int(lines.size() + buttons.size());
        return node;
    }
    const int child = path.last();
    if (child >= 0 && child < lines.size()) {
        node.role = QAccessible::StaticText;
        node.name = lines.at(child);
        // A line is given only as text, without a place of its own, so it reports the whole card.
        node.rect = card;
    } else if (child >= lines.size() && child - lines.size() < buttons.size()) {
        const Button &button = buttons.at(child - lines.size());
        node.role = button.checked ? QAccessible::CheckBox : QAccessible::Button;
        node.name = button.name;
        node.rect = button.rect;
        node.button = true;
        node.enabled = button.enabled;
        node.checked = button.checked;
    }
    return node;
}

// The item and button at a viewport point, with -1 for the card off its buttons. Gaps, paddings
// and the empty end of a short last row give nothing.
std::optional<std::pair<int, int>> CardGrid::hit(QPoint at) const
{
    if (!m_view)
        return std::nullopt;
    const QListView *list = m_view->listView();
    const QModelIndex index = list->indexAt(at);
    // The list's rows from rowCount() on hold no cards.
    if (!index.isValid() || index.row() >= m_view->rowCount())
        return std::nullopt;
    const QRect row = list->visualRect(index);
    for (int item = index.row() * m_columns; item < std::min(m_items, (index.row() + 1) * m_columns); ++item) {
        const QRect card = cardIn(item, row);
        if (!card.contains(at))
            continue;
        const QList<Button> buttons = m_options.buttons ? m_options.buttons(item, card) : QList<Button>();
        // Where buttons overlap, the first in the list wins.
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            if (buttons.at(i).rect.contains(at))
                return std::make_pair(item, int(i));
        }
        return std::make_pair(item, -1);
    }
    return std::nullopt;
}

void CardGrid::updateCursor(QPoint at)
{
    const auto under = hit(at);
    bool clickable = false;
    if (under && under->second >= 0) {
        const QList<Button> inCard = buttons(under->first);
        clickable = under->second < inCard.size() && inCard.at(under->second).enabled;
    } else if (under) {
        clickable = bool(m_options.onTap);
    }
    auto *viewport = static_cast<QWidget *>(m_viewport);
    // This runs on every mouse move, so the cursor is touched only when it has to change.
    if (clickable && viewport->cursor().shape() != Qt::PointingHandCursor)
        viewport->setCursor(Qt::PointingHandCursor);
    else if (!clickable && viewport->testAttribute(Qt::WA_SetCursor))
        viewport->unsetCursor();
}

void CardGrid::clicked(int row, QPoint inRow)
{
    if (!m_view)
        return;
    const QListView *list = m_view->listView();
    // The click comes relative to its row; hit() needs it in the viewport.
    const QPoint at = inRow + list->visualRect(list->model()->index(row, 0)).topLeft();
    const auto released = hit(at);
    // Taken out whatever follows, so one press leads to one click at most.
    const auto pressed = std::exchange(m_pressed, std::nullopt);
    // Press and release on the same card, or on the same button of it.
    if (!released || released != pressed)
        return;
    if (released->second >= 0)
        pressButton(released->first, released->second);
    else
        tap(released->first);
}

void CardGrid::tap(int item)
{
    if (!m_options.onTap || m_pending)
        return;
    // Stays set through the splash delay and the whole task, not just until the timer fires.
    m_pending = true;
    m_tapItem = item;
    m_tapDelay->start();
    updateItem(item);
}

void CardGrid::pressButton(int item, int button)
{
    // Looked up afresh, as the buttons may have changed since the hit or the ring. The index must
    // not be negative; both callers send -1 to tap() instead.
    const QList<Button> inCard = buttons(item);
    if (button < inCard.size() && inCard.at(button).enabled && inCard.at(button).press) {
        // A copy: the press may change the items.
        const std::function<void()> press = inCard.at(button).press;
        press();
    }
}

// Moves the ring and repaints the card it left and the one it reached. The view must be there,
// which key() checks first.
void CardGrid::ring(int item, int part)
{
    const int before = m_ringItem;
    m_ringItem = item;
    m_ringPart = part;
    m_view->scrollToRow(item / m_columns);
    updateItem(before);
    updateItem(item);
}

// Returns whether the key was used; one that was not goes on to the list.
bool CardGrid::key(int key)
{
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if ((!enter && !arrow) || m_items == 0 || !m_view)
        return false;
    // The parts a ring stops at in a card: the card when it has a tap, then its buttons.
    const auto parts = [this](int item) {
        QList<int> parts;
        if (m_options.onTap)
            parts << -1;
        for (qsizetype i = 0; i < buttons(item).size(); ++i)
            parts << int(i);
        // A card with neither tap nor buttons still gives one stop, so first() and last() below
        // never meet an empty list.
        if (parts.isEmpty())
            parts << -1;
        return parts;
    };
    if (m_ringItem < 0 || m_ringItem >= m_items) {
        // The first key rings the first card on show.
        const QModelIndex top = m_view->listView()->indexAt(QPoint(1, 1));
        const int first = top.isValid() && top.row() < m_view->rowCount() ? top.row() * m_columns : 0;
        ring(std::min(first, m_items - 1), parts(std::min(first, m_items - 1)).first());
        // Enter ends here too: with no ring yet it shows one and presses nothing.
        return true;
    }
    if (enter) {
        if (m_ringPart >= 0)
            pressButton(m_ringItem, m_ringPart);
        else
            tap(m_ringItem);
        return true;
    }
    const QList<int> here = parts(m_ringItem);
    // A part the card no longer has counts as its first, so the arrows still have a place to start
    // from.
    const qsizetype at = std::max<qsizetype>(0, here.indexOf(m_ringPart));
    int item = m_ringItem;
    int part = m_ringPart;
    switch (key) {
    // With a tap and two buttons the parts are -1, 0 and 1: Right goes through them in turn, then
    // to the next card's first part. Left goes back the same way and enters the card before at its
    // last part.
    case Qt::Key_Right:
        if (at + 1 < here.size())
            part = here.at(at + 1);
        else if (item + 1 < m_items)
            part = parts(++item).first();
        break;
    case Qt::Key_Left:
        if (at > 0)
            part = here.at(at - 1);
        else if (item > 0)
            part = parts(--item).last();
        break;
    case Qt::Key_Down:
    case Qt::Key_Up: {
        // One row down or up is m_columns items away. With 7 items in 3 columns, Up from item 5
        // goes to 2, while Down would be 8 and so leaves the ring where it is.
        const int next = item + (key == Qt::Key_Down ? m_columns : -m_columns);
        if (next < 0 || next >= m_items)
            break;
        item = next;
        const QList<int> there = parts(item);
        // The ring keeps to the same button where the new card has it.
        part = there.contains(part) ? part : there.first();
        break;
    }
    default:
        break;
    }
    // Also reached when nothing moved, at either end of the cards: the ring is scrolled to and the
    // key still counts as used.
    ring(item, part);
    return true;
}

void CardGrid::changeColumns(int columns)
{
    // The first item on show stays on top.
    const QModelIndex top = m_view->listView()->indexAt(QPoint(1, 1));
    // Worked out with the old column count, before it is replaced. Row 3 of 4 columns starts at
    // item 12; in 5 columns that item is in row 12 / 5 = 2.
    const int firstItem = top.isValid() && top.row() < m_view->rowCount() ? top.row() * m_columns : 0;
    m_columns = columns;
    m_view->resetRows(rowsFor(m_items), firstItem / m_columns);
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Events also come while the view and its list are being destroyed:
    // only those a living list gets are looked into.
    const QEvent::Type type = event->type();
    if (watched == m_list && type == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        // Keys with modifiers are left to the list, except the keypad flag, which merely tells
        // where the key sits.
        if (!(press->modifiers() & ~Qt::KeypadModifier) && key(press->key()))
            return true;
    } else if (watched == m_viewport && type == QEvent::Resize) {
        if (const int columns = columnsForWidth(); columns != m_columns)
            changeColumns(columns);
    } else if (watched == m_viewport && type == QEvent::MouseMove) {
        updateCursor(static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (watched == m_viewport && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            // Kept so that the card pressed before is repainted too and loses its splash when the
            // press moves or ends.
            const auto before = m_pressed;
            const auto under = hit(mouse->position().toPoint());
            // A release elsewhere (or a drag's) lets go without a click.
            m_held = type == QEvent::MouseButtonPress;
            // A press replaces the noted part. A release on that same part keeps it, since
            // clicked() still has to compare it.
            if (m_held)
                m_pressed = under;
            else if (under != m_pressed)
                m_pressed.reset();
            if (before)
                updateItem(before->first);
            if (m_pressed)
                updateItem(m_pressed->first);
        }
    }
    // Mouse events go on to the list, which needs them to report the click.
    return QObject::eventFilter(watched, event);
}

void CardGrid::drawLine(QPainter &painter, const QRect &box, const QString &text, const QColor &colour, qreal pixelSize,
    bool bold, Qt::Alignment align)
{
    const QFont font = AppStyle::font(pixelSize, bold);
    const int whole = lineWidth(text, pixelSize, bold);
    const bool cut = whole > box.width();
    // A whole line is keyed with -1 and not its box's width, so boxes of different widths share
    // one picture.
    const int width = cut ? box.width() : whole;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    const QPixmap line = card_grid::rendered(
        { text, font, colour.rgba(), box.height(), int(align & Qt::AlignVertical_Mask), cut ? width : -1, ratio },
        width);
    // A cut line is as wide as its box, so alignment shifts only whole ones: a line of 60 centred
    // in 100 starts 20 in.
    int x = box.left();
    if (align & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    else if (align & Qt::AlignRight)
        x = box.left() + box.width() - width;
    // Drawn from the box's top, as the picture has the box's height and the vertical alignment is
    // already in it.
    painter.drawPixmap(x, box.top(), line);
    // The watch is told the whole text even when an ellipsis was drawn.
    if (const LineWatch &watch = card_grid::lineWatch())
        watch(text, cut, QRect(x, box.top(), width, box.height()));
}

// Uses the same font and cached width as drawLine(), so callers can place what follows a line
// exactly at its end.
int CardGrid::lineWidth(const QString &text, qreal pixelSize, bool bold)
{
    return card_grid::advance(text, AppStyle::font(pixelSize, bold));
}

// Replaces the watch for every grid; an empty function ends the watching.
void CardGrid::setLineWatch(LineWatch watch)
{
    card_grid::lineWatch() = std::move(watch);
}
