#include "ui/widgets/card_grid.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/base/refresh_controller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace card_grid {

// Making cards stops after this long in one turn of the loop.
constexpr qint64 kMakeMsPerTurn = 4;

} // namespace card_grid

using card_grid::kMakeMsPerTurn;

CardGrid::CardGrid(RefreshListView *view, RefreshController *controller, Options options)
    : QObject(view)
    , m_view(view)
    , m_options(std::move(options))
{
    RefreshListView::RowPainter rows;
    rows.height = [this](int, int) { return m_options.cardHeight + m_options.spacing; };
    rows.text = [this](int row) {
        QStringList texts;
        for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item)
            texts << (m_options.text ? m_options.text(item) : QString());
        return texts.join(u'，');
    };
    rows.widgets = [this](int row) {
        QList<QWidget *> cards;
        for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item) {
            if (QWidget *shown = card(item))
                cards << shown;
        }
        return cards;
    };
    // A card still to be made shows as its bare card meanwhile.
    rows.paint = [this](QPainter &painter, const QRect &rect, int row, bool) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_options.cardColor);
        for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item) {
            if (!card(item))
                painter.drawRoundedRect(cardRect(item, rect), m_options.cardRadius, m_options.cardRadius);
        }
    };
    rows.moved = [this] { placeCards(); };
    view->setRows(rows);
    m_placeLater = new QTimer(this);
    m_placeLater->setSingleShot(true);
    m_placeLater->setInterval(0);
    connect(m_placeLater, &QTimer::timeout, this, [this] {
        m_turn.invalidate();
        placeCards();
    });
    // The columns follow the width the rows get: the list's viewport.
    view->listView()->viewport()->installEventFilter(this);
    m_columns = columnsForWidth();
    // After a refresh the rows hold other items, even when their number stays.
    if (controller) {
        connect(controller, &RefreshController::told, this, [this](RefreshController::Outcome outcome) {
            if (outcome == RefreshController::Outcome::refreshCompleted
                || outcome == RefreshController::Outcome::refreshCompletedFooterReset)
                m_resetPending = true;
        });
    }
}

int CardGrid::columnsForWidth() const
{
    const int width = m_view ? m_view->listView()->viewport()->width() : 0;
    return adaptiveColumnCount(width - 2 * m_options.sidePadding, m_options.tileWidth);
}

int CardGrid::rowsFor(int items) const
{
    return (items + m_columns - 1) / m_columns;
}

void CardGrid::sync(int items)
{
    if (!m_view)
        return;
    const int before = m_items;
    m_items = items;
    if (m_resetPending || items < before) {
        m_resetPending = false;
        dropCards();
        m_view->resetRows(rowsFor(items));
    } else if (items != before) {
        m_view->sync(rowsFor(items));
    }
    // The old last row, when on show, takes its new cards at once.
    placeCards();
}

void CardGrid::updateItem(int item)
{
    QWidget *old = m_cards.take(item);
    if (!old)
        return;
    // A card kept aside is made again when it comes on show.
    if (!old->isHidden()) {
        QWidget *card = makeCard(item);
        card->setGeometry(old->geometry());
        card->show();
        m_cards.insert(item, card);
    }
    old->hide();
    old->deleteLater();
}

QWidget *CardGrid::card(int item) const
{
    QWidget *card = m_cards.value(item);
    return card && !card->isHidden() ? card : nullptr;
}

QWidget *CardGrid::makeCard(int item)
{
    QWidget *card = m_options.createCard ? m_options.createCard(item) : new QWidget;
    QWidget *made = m_options.onTap ? tapArea(card, item) : card;
    describeCard(made, item);
    made->setParent(m_view->listView()->viewport());
    m_view->watchRowPart(made);
    return made;
}

void CardGrid::describeCard(QWidget *card, int item) const
{
    // Each card is an object of its own to assistive technology, named by
    // its text; its lines and buttons are its children. A card that is a
    // button stays one.
    const QString text = m_options.text ? m_options.text(item) : QString();
    if (auto *button = qobject_cast<QAbstractButton *>(card)) {
        if (button->text().isEmpty() && button->accessibleName().isEmpty())
            button->setAccessibleName(text);
        return;
    }
    AppStyle::setAccessible(card, card->accessibleName().isEmpty() ? text : card->accessibleName(),
        QAccessible::Grouping);
}

QWidget *CardGrid::tapArea(QWidget *card, int item)
{
    auto *area = new RippleWidget(card);
    area->setObjectName(QStringLiteral("cardTap"));
    area->setBackgroundColor(m_options.cardColor);
    area->setCornerRadius(m_options.cardRadius);
    if (m_options.text)
        area->setText(m_options.text(item));
    // A copy of the tap: the area keeps it while its task runs.
    area->setOnTapTask([onTap = m_options.onTap, item] { return onTap(item); });
    return area;
}

QRect CardGrid::cardRect(int item, const QRect &row) const
{
    // The columns share the row's width less the paddings and gaps; the
    // rounding falls where it falls, so the cards meet the right edge exactly.
    const int column = item % m_columns;
    const int inner = row.width() - 2 * m_options.sidePadding - (m_columns - 1) * m_options.spacing;
    const int left = m_options.sidePadding + column * m_options.spacing + inner * column / m_columns;
    const int right = m_options.sidePadding + column * m_options.spacing + inner * (column + 1) / m_columns;
    return QRect(row.left() + left, row.top() + m_options.spacing, right - left, m_options.cardHeight);
}

void CardGrid::placeCards()
{
    if (!m_view)
        return;
    QListView *list = m_view->listView();
    // A list out of sight makes its cards when it shows.
    if (!list->viewport()->isVisible())
        return;
    const int rows = m_view->rowCount();
    int first = 0;
    int last = -1;
    if (rows > 0) {
        const QRect shown = list->viewport()->rect();
        const QModelIndex top = list->indexAt(QPoint(1, shown.top()));
        const QModelIndex bottom = list->indexAt(QPoint(1, shown.bottom()));
        if (top.isValid() && top.row() < rows) {
            first = top.row();
            last = bottom.isValid() ? std::min(bottom.row(), rows - 1) : rows - 1;
        }
    }
    const int firstItem = first * m_columns;
    const int endItem = std::min(m_items, (last + 1) * m_columns);
    QList<int> aside;
    for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it) {
        if (it.key() < firstItem || it.key() >= endItem) {
            if (!it.value()->isHidden())
                it.value()->hide();
            aside << it.key();
        }
    }
    for (int row = first; row <= last; ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item) {
            QWidget *card = m_cards.value(item);
            if (!card) {
                // Cards cost most the first time: after a few milliseconds of
                // making them in one turn of the loop, the rest come on the
                // next turns, so no turn blocks the window long.
                if (!m_turn.isValid()) {
                    m_turn.start();
                    m_placeLater->start();
                } else if (m_turn.elapsed() >= kMakeMsPerTurn) {
                    continue;
                }
                card = makeCard(item);
                m_cards.insert(item, card);
            }
            card->setGeometry(cardRect(item, rect));
            if (card->isHidden())
                card->show();
        }
    }
    // Cards that left the view stay aside, as many as were ever on show at
    // once and the nearest first: a scroll back or a column change back
    // finds them made.
    m_mostShown = std::max(m_mostShown, std::max(endItem - firstItem, 0));
    if (aside.size() > m_mostShown) {
        const auto distance = [firstItem, endItem](int item) {
            return item < firstItem ? firstItem - item : item - endItem;
        };
        std::sort(aside.begin(), aside.end(), [&](int a, int b) { return distance(a) < distance(b); });
        for (qsizetype i = m_mostShown; i < aside.size(); ++i) {
            QWidget *card = m_cards.take(aside.at(i));
            card->deleteLater();
        }
    }
}

void CardGrid::changeColumns(int columns)
{
    // The first item on show stays on top; the cards move with their items.
    const QModelIndex top = m_view->listView()->indexAt(QPoint(1, 1));
    const int firstItem = top.isValid() && top.row() < m_view->rowCount() ? top.row() * m_columns : 0;
    m_columns = columns;
    m_view->resetRows(rowsFor(m_items), firstItem / m_columns);
}

void CardGrid::dropCards()
{
    for (QWidget *card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize or a show concerns the grid; other events also come
    // while the view is being destroyed, when it must not be touched.
    const QEvent::Type type = event->type();
    if ((type == QEvent::Resize || type == QEvent::Show) && m_view && watched == m_view->listView()->viewport()) {
        if (type == QEvent::Show)
            placeCards();
        else if (const int columns = columnsForWidth(); columns != m_columns)
            changeColumns(columns);
    }
    return QObject::eventFilter(watched, event);
}

bool CardGrid::isMakingCards() const
{
    return m_placeLater->isActive();
}
