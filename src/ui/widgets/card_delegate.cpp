#include "ui/widgets/card_delegate.h"

#include "ui/access/item_button_accessible.h"
#include "ui/access/item_ring.h"
#include "ui/access/item_view_keys.h"
#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_grid_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCache>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStaticText>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace card_delegate {

// The card's tap and the task it starts, apart from the delegate, which may
// go meanwhile.
QCoro::Task<void> runCardTap(
    QPointer<CardDelegate> delegate, std::function<QCoro::Task<void>(int)> onTap, int item, std::function<void()> ended)
{
    QCoro::Task<void> task = onTap(item);
    try {
        co_await std::move(task);
    } catch (...) {
        detail::logDetachedFailure(std::current_exception());
    }
    if (delegate)
        ended();
}

// Cards repaint on every scroll, tick and resize while their texts stay, and
// laying out a line of Chinese text costs some 20 us against a fraction of
// that to draw it laid out: each line is laid out once (QStaticText), whole
// or cut to the width it was cut at, with its width, and kept for the
// application's life.
struct LineKey
{
    QString text;
    int pixelSize;
    bool bold;
    // -1: the whole text; else the width it was cut to.
    int cutWidth;
    friend bool operator==(const LineKey &, const LineKey &) = default;
    friend size_t qHash(const LineKey &key, size_t seed = 0)
    {
        return qHashMulti(seed, key.text, key.pixelSize, key.bold, key.cutWidth);
    }
};

struct LaidOutLine
{
    QStaticText text;
    int width = 0;
};

struct LineCache
{
    QHash<std::pair<int, bool>, QFont> fonts;
    // The lines of the cards on a full-HD screen several times over.
    QCache<LineKey, LaidOutLine> lines { 4096 };
    bool emptiedAtExit = false;
};

LineCache &lineCache()
{
    static LineCache cache;
    // Laid-out text goes with the application whose fonts it holds.
    if (!cache.emptiedAtExit) {
        cache.emptiedAtExit = true;
        qAddPostRoutine([] {
            lineCache().lines.clear();
            lineCache().fonts.clear();
            lineCache().emptiedAtExit = false;
        });
    }
    return cache;
}

const QFont &lineFont(qreal pixelSize, bool bold)
{
    auto &fonts = lineCache().fonts;
    const std::pair<int, bool> key(qRound(pixelSize), bold);
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.insert(key, AppStyle::font(pixelSize, bold));
    return *found;
}

// The line of text as drawn whole (cutWidth -1) or cut with an ellipsis.
const LaidOutLine &laidOut(const QString &text, qreal pixelSize, bool bold, int cutWidth)
{
    auto &lines = lineCache().lines;
    LineKey key { text, qRound(pixelSize), bold, cutWidth };
    if (const LaidOutLine *line = lines.object(key))
        return *line;
    const QFont &font = lineFont(pixelSize, bold);
    const QFontMetrics metrics(font);
    auto *line = new LaidOutLine;
    line->text.setTextFormat(Qt::PlainText);
    line->text.setText(cutWidth < 0 ? text : metrics.elidedText(text, Qt::ElideRight, cutWidth));
    line->text.prepare(QTransform(), font);
    line->width = cutWidth < 0 ? metrics.horizontalAdvance(text) : cutWidth;
    lines.insert(std::move(key), line);
    return *line;
}

// Where drawLine tells what it drew while drawnLines paints a card; null
// the rest of the time.
QList<CardDelegate::Line> *&drawnLines()
{
    static QList<CardDelegate::Line> *lines = nullptr;
    return lines;
}

} // namespace card_delegate

CardDelegate::CardDelegate(RefreshListView *view, QAbstractItemModel *items, Options options)
    : QStyledItemDelegate(view)
    , m_view(view)
    , m_items(items)
    , m_options(std::move(options))
    , m_tapDelay(new QTimer(this))
{
    auto *grid = new CardGridView([this](int width) { return cellSize(width); });
    grid->setItemDelegate(this);
    grid->setModel(items);
    // The grid takes the name given to the list before it came.
    view->setView(grid);
    m_list = grid;
    ItemViewAccessible::install(grid, this, this);
    m_keys = ItemViewKeys::of(grid);
    m_viewport = m_list->viewport();
    // The splash shows before the tap runs, as on a tap area.
    m_tapDelay->setSingleShot(true);
    m_tapDelay->setInterval(RippleWidget::tapDelayMs);
    connect(m_tapDelay, &QTimer::timeout, this, [this] {
        const QPersistentModelIndex index = m_tapIndex;
        updateItem(index);
        if (!index.isValid()) {
            m_pending = false;
            return;
        }
        const QPointer<CardDelegate> self(this);
        std::function<void()> ended = [self] {
            if (self)
                self->m_pending = false;
        };
        startDetached(card_delegate::runCardTap(self, m_options.onTap, index.row(), std::move(ended)));
    });
    // Other rows: no card is held any more.
    connect(items, &QAbstractItemModel::modelReset, this, [this] {
        forgetPress();
        m_part = kCard;
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex &current) { currentMoved(current); });
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // The hand shows over what a click runs, so the viewport follows the mouse.
    m_list->viewport()->setMouseTracking(true);
}

RefreshListView *CardDelegate::view() const
{
    return m_view;
}

QListView *CardDelegate::listView() const
{
    return m_list;
}

int CardDelegate::columns() const
{
    return m_columns;
}

int CardDelegate::itemCount() const
{
    return m_items->rowCount();
}

QSize CardDelegate::cellSize(int width) const
{
    // A cell is a card and the space between it and the card before; the
    // first card stands the side's space from the left, the last as far
    // from the right.
    const int side = sideSpacing();
    m_columns = m_options.columns ? std::max(1, m_options.columns(width))
                                  : adaptiveColumnCount(width - 2 * side, m_options.tileWidth);
    m_cardHeight
        = m_options.cardHeightAt ? std::max(1, m_options.cardHeightAt(width, m_columns)) : m_options.cardHeight;
    return { std::max(1, (width - 2 * side + m_options.spacing) / m_columns), m_cardHeight + lineSpacing() };
}

int CardDelegate::sideSpacing() const
{
    return m_options.sideSpacing < 0 ? m_options.spacing : m_options.sideSpacing;
}

int CardDelegate::lineSpacing() const
{
    return m_options.lineSpacing < 0 ? m_options.spacing : m_options.lineSpacing;
}

bool CardDelegate::taps(int item) const
{
    return m_options.onTap && (!m_options.tappable || m_options.tappable(item));
}

QRect CardDelegate::cardIn(const QRect &cell) const
{
    return QRect(
        cell.left() + sideSpacing(), cell.top() + lineSpacing(), cell.width() - m_options.spacing, m_cardHeight);
}

QRect CardDelegate::cardRect(int item) const
{
    if (item < 0 || item >= itemCount())
        return {};
    const QRect cell = m_list->visualRect(m_items->index(item, 0));
    return cell.isValid() ? cardIn(cell) : QRect();
}

QList<CardDelegate::Button> CardDelegate::buttons(int item) const
{
    const QRect card = cardRect(item);
    return m_options.buttons && card.isValid() ? m_options.buttons(item, card) : QList<Button>();
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    const QSize grid = m_list ? m_list->gridSize() : QSize();
    return grid.isValid() ? grid : cellSize(m_view->width());
}

void CardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect card = cardIn(option.rect);
    const int item = index.row();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_options.cardColor);
    painter->drawRoundedRect(card, m_options.cardRadius, m_options.cardRadius);
    if (m_options.paint) {
        painter->save();
        m_options.paint(*painter, card, item);
        painter->restore();
    }
    const bool held = heldPart(index) == kCard && taps(item) && !m_pending;
    if (held || (m_tapDelay->isActive() && m_tapIndex == index)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppStyle::splash);
        painter->drawRoundedRect(card, m_options.cardRadius, m_options.cardRadius);
    }
    if (m_keys->rings(index)) {
        QRect ringed = card;
        if (m_part >= 0 && m_options.buttons) {
            const QList<Button> inCard = m_options.buttons(item, card);
            if (m_part < inCard.size())
                ringed = inCard.at(m_part).rect;
        }
        painter->setPen(QPen(AppStyle::primary, 2));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(ItemRing::clearOfViewRing(m_list, ringed)).adjusted(1, 1, -1, -1), 4, 4);
    }
    painter->restore();
}

int CardDelegate::partAt(const QModelIndex &index, QPoint at) const
{
    if (!index.isValid())
        return kNothing;
    const QRect card = cardIn(m_list->visualRect(index));
    if (!card.contains(at))
        return kNothing;
    const QList<Button> inCard = m_options.buttons ? m_options.buttons(index.row(), card) : QList<Button>();
    for (qsizetype i = 0; i < inCard.size(); ++i) {
        if (inCard.at(i).rect.contains(at))
            return int(i);
    }
    return kCard;
}

bool CardDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &, const QModelIndex &index)
{
    return takeClick(event, index);
}

void CardDelegate::press(int item, int part)
{
    if (part == kCard) {
        tap(m_items->index(item, 0));
        return;
    }
    const QList<Button> inCard = buttons(item);
    if (part >= 0 && part < inCard.size() && inCard.at(part).enabled && inCard.at(part).press) {
        // A copy: the press may change the items.
        const std::function<void()> run = inCard.at(part).press;
        run();
    }
}

void CardDelegate::tap(const QModelIndex &index)
{
    if (m_pending || !index.isValid() || !taps(index.row()))
        return;
    m_pending = true;
    m_tapIndex = index;
    m_tapDelay->start();
    updateItem(index);
}

QList<int> CardDelegate::keyParts(int item) const
{
    QList<int> parts;
    if (taps(item))
        parts << kCard;
    for (qsizetype i = 0; i < buttons(item).size(); ++i)
        parts << int(i);
    if (parts.isEmpty())
        parts << kCard;
    return parts;
}

bool CardDelegate::key(QKeyEvent *event)
{
    if (!ItemViewKeys::movesOrPresses(event))
        return false;
    const int key = event->key();
    const QModelIndex current = m_list->currentIndex();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const bool step = key == Qt::Key_Left || key == Qt::Key_Right;
    m_keys->keyPressed(event);
    if (enter) {
        if (current.isValid())
            press(current.row(), m_part);
        return true;
    }
    if (!step || !current.isValid()) {
        // Up and Down keep to the same button; the others land on a card.
        m_partOnArrival = key == Qt::Key_Up || key == Qt::Key_Down ? kKeepPart : kFirstPart;
        return false;
    }
    // Left and Right step over the current card's parts first, then on to
    // the card before or after, at its last or first part.
    const QList<int> parts = keyParts(current.row());
    // From the card itself (where a click leaves them) Right goes to its first part.
    const qsizetype at = parts.indexOf(m_part);
    const qsizetype next = at + (key == Qt::Key_Right ? 1 : -1);
    if (next >= 0 && next < parts.size()) {
        m_part = parts.at(next);
        updateItem(current);
        m_keys->tellMove();
        return true;
    }
    m_partOnArrival = key == Qt::Key_Right ? kFirstPart : kLastPart;
    return false;
}

void CardDelegate::currentMoved(const QModelIndex &current)
{
    const std::optional<Arrival> arrival = std::exchange(m_partOnArrival, std::nullopt);
    if (!current.isValid()) {
        m_part = kCard;
        return;
    }
    // Up and Down keep the part where the card has it; a step over the end
    // of a card starts at its first or last; the mouse is on the card itself.
    const QList<int> parts = keyParts(current.row());
    const Arrival part = arrival.value_or(kFirstPart);
    if (m_mouseDown)
        m_part = kCard;
    else if (part == kLastPart)
        m_part = parts.last();
    else if (part == kFirstPart || !parts.contains(m_part))
        m_part = parts.first();
    // The grid leaves the card to its delegate: the card or the keyboard's
    // button is told here, where the keys tell it.
    m_keys->tellMove();
}

std::optional<ItemButtons::State> CardDelegate::itemButton(const QModelIndex &index, int button) const
{
    // Qt's node of a card can only be selected: a card that opens on a tap
    // is told of also as a button with no name of its own, read as the card.
    if (button == kCard) {
        const QRect card = index.isValid() && index.model() == m_items ? cardRect(index.row()) : QRect();
        if (!card.isValid() || !taps(index.row()))
            return std::nullopt;
        return State { QString(), card };
    }
    const QList<Button> inCard = buttons(index.row());
    if (button < 0 || button >= inCard.size())
        return std::nullopt;
    return State(inCard.at(button));
}

bool CardDelegate::isKeyOn(const QModelIndex &, int button) const
{
    return m_part == button;
}

void CardDelegate::pressItemButton(const QModelIndex &index, int button)
{
    // A click or a reader's press leaves the keys on the part pressed, as
    // Enter does: a layer it opens gives them back there.
    if (index == m_list->currentIndex() && keyParts(index.row()).contains(button))
        m_part = button;
    press(index.row(), button);
}

void CardDelegate::updateItem(const QModelIndex &index)
{
    if (index.isValid())
        m_list->update(index);
}

void CardDelegate::updateCursor(QPoint at)
{
    const QModelIndex index = m_list->indexAt(at);
    const int part = partAt(index, at);
    bool clickable = false;
    if (part >= 0) {
        const QList<Button> inCard = buttons(index.row());
        clickable = part < inCard.size() && inCard.at(part).enabled;
    } else if (part == kCard) {
        clickable = taps(index.row());
    }
    QWidget *viewport = m_viewport;
    if (clickable && viewport->cursor().shape() != Qt::PointingHandCursor)
        viewport->setCursor(Qt::PointingHandCursor);
    else if (!clickable && viewport->testAttribute(Qt::WA_SetCursor))
        viewport->unsetCursor();
}

bool CardDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // Events come also while the list is being destroyed: only the kinds a
    // living list gets are looked into. (The base class's filter is for
    // editors, which cards have none.)
    const QEvent::Type type = event->type();
    if (watched == m_list && type == QEvent::KeyPress)
        return key(static_cast<QKeyEvent *>(event));
    if (watched != m_viewport)
        return false;
    if (type == QEvent::MouseMove) {
        updateCursor(static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (type == QEvent::MouseButtonPress) {
        m_mouseDown = true;
        // A key that moved nothing left no say in where a click lands.
        m_partOnArrival.reset();
    } else if (type == QEvent::MouseButtonRelease) {
        m_mouseDown = false;
    }
    if (type == QEvent::MouseButtonRelease)
        letGo();
    return false;
}

QList<CardDelegate::Line> CardDelegate::drawnLines(int item) const
{
    QList<Line> lines;
    const QRect card = cardRect(item);
    if (!card.isValid() || !m_options.paint)
        return lines;
    QImage image(m_list->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    card_delegate::drawnLines() = &lines;
    m_options.paint(painter, card, item);
    card_delegate::drawnLines() = nullptr;
    return lines;
}

void CardDelegate::drawLine(QPainter &painter, const QRect &box, const QString &text, const QColor &colour,
    qreal pixelSize, bool bold, Qt::Alignment align)
{
    const card_delegate::LaidOutLine *line = &card_delegate::laidOut(text, pixelSize, bold, -1);
    const bool cut = line->width > box.width();
    if (cut)
        line = &card_delegate::laidOut(text, pixelSize, bold, box.width());
    const int width = line->width;
    int x = box.left();
    if (align & Qt::AlignHCenter)
        x += (box.width() - width) / 2;
    else if (align & Qt::AlignRight)
        x = box.left() + box.width() - width;
    // As the painter's own text sits in its box: by the laid-out line's
    // height (a fallback font for Chinese is taller than the font's own).
    const QFont &font = card_delegate::lineFont(pixelSize, bold);
    const qreal height = line->text.size().height();
    qreal top = box.top();
    if (align & Qt::AlignVCenter)
        top += (box.height() - height) / 2.0;
    else if (align & Qt::AlignBottom)
        top = box.top() + box.height() - height;
    painter.save();
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawStaticText(QPointF(x, top), line->text);
    painter.restore();
    if (QList<Line> *lines = card_delegate::drawnLines())
        lines->append({ text, cut, QRect(x, box.top(), width, box.height()) });
}

int CardDelegate::lineWidth(const QString &text, qreal pixelSize, bool bold)
{
    return card_delegate::laidOut(text, pixelSize, bold, -1).width;
}

#include "moc_card_delegate.cpp"
