#include "ui/widgets/card_grid.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/base/refresh_controller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QListView>
#include <QPointer>

#include <vector>

namespace card_grid {

// One row of the grid: its cards side by side, equally wide, placed by hand
// so that a card can be put in or taken out without a layout pass.
class CardRow final : public QWidget
{
public:
    CardRow(const CardGrid::Options &options, int columns)
        : m_sidePadding(options.sidePadding)
        , m_spacing(options.spacing)
        , m_cardHeight(options.cardHeight)
        , m_cards(size_t(columns))
    {
    }

    QWidget *card(int column) const { return column < int(m_cards.size()) ? m_cards[size_t(column)] : nullptr; }

    void setCard(int column, QWidget *card)
    {
        m_cards[size_t(column)] = card;
        card->setParent(this);
        place(column);
        card->show();
    }

    QWidget *takeCard(int column)
    {
        QWidget *card = m_cards[size_t(column)];
        m_cards[size_t(column)] = nullptr;
        return card;
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        for (int column = 0; column < int(m_cards.size()); ++column)
            place(column);
    }

private:
    void place(int column)
    {
        QWidget *card = m_cards[size_t(column)];
        if (!card)
            return;
        const int columns = int(m_cards.size());
        const int inner = width() - 2 * m_sidePadding - (columns - 1) * m_spacing;
        const int left = m_sidePadding + column * m_spacing + inner * column / columns;
        const int right = m_sidePadding + column * m_spacing + inner * (column + 1) / columns;
        card->setGeometry(left, m_spacing, right - left, m_cardHeight);
    }

    int m_sidePadding;
    int m_spacing;
    int m_cardHeight;
    std::vector<QPointer<QWidget>> m_cards;
};

} // namespace card_grid

using card_grid::CardRow;

CardGrid::CardGrid(RefreshListView *view, RefreshController *controller, Options options)
    : QObject(view)
    , m_view(view)
    , m_options(std::move(options))
{
    RefreshListView::RowWidgets rows;
    rows.create = [this](int row) { return createRow(row); };
    rows.height = [this](int, int) { return m_options.cardHeight + m_options.spacing; };
    rows.text = [this](int row) {
        QStringList texts;
        for (int item = row * m_columns; item < std::min(m_items, (row + 1) * m_columns); ++item)
            texts << (m_options.text ? m_options.text(item) : QString());
        return texts.join(u'，');
    };
    view->setRows(rows);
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
        m_view->resetRows(rowsFor(items));
        return;
    }
    if (items == before)
        return;
    // The old last row, when on show, takes the first new cards.
    if (before % m_columns != 0) {
        const int lastRow = rowsFor(before) - 1;
        if (auto *row = static_cast<CardRow *>(m_view->rowWidget(lastRow))) {
            for (int item = before; item < std::min(items, (lastRow + 1) * m_columns); ++item) {
                QWidget *card = makeCard(item);
                row->setCard(item % m_columns, card);
                m_view->watchRowPart(card);
            }
        }
    }
    m_view->sync(rowsFor(items));
}

void CardGrid::updateItem(int item)
{
    if (!m_view || item < 0 || item >= m_items)
        return;
    // A row off show makes its cards when it comes into view.
    auto *row = static_cast<CardRow *>(m_view->rowWidget(item / m_columns));
    if (!row)
        return;
    QWidget *old = row->takeCard(item % m_columns);
    QWidget *card = makeCard(item);
    row->setCard(item % m_columns, card);
    m_view->watchRowPart(card);
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

QWidget *CardGrid::card(int item) const
{
    if (!m_view || item < 0 || item >= m_items)
        return nullptr;
    const auto *row = static_cast<const CardRow *>(m_view->rowWidget(item / m_columns));
    return row ? row->card(item % m_columns) : nullptr;
}

QWidget *CardGrid::makeCard(int item)
{
    QWidget *card = m_options.createCard ? m_options.createCard(item) : new QWidget;
    QWidget *made = m_options.onTap ? tapArea(card, item) : card;
    describeCard(made, item);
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

QWidget *CardGrid::createRow(int row)
{
    auto *box = new CardRow(m_options, m_columns);
    for (int column = 0; column < m_columns; ++column) {
        const int item = row * m_columns + column;
        if (item >= m_items)
            break;
        QWidget *card = m_spare.take(item);
        box->setCard(column, card ? card : makeCard(item));
    }
    return box;
}

void CardGrid::changeColumns(int columns)
{
    // The cards on show leave their rows before the rows go; the rows of the
    // new count take them back, and the first item on show stays on top.
    QWidget *viewport = m_view->listView()->viewport();
    const QModelIndex top = m_view->listView()->indexAt(QPoint(1, 1));
    const int firstItem = top.isValid() && top.row() < m_view->rowCount() ? top.row() * m_columns : 0;
    for (int row = 0; row < m_view->rowCount(); ++row) {
        auto *shown = static_cast<CardRow *>(m_view->rowWidget(row));
        for (int column = 0; shown && column < m_columns; ++column) {
            if (QWidget *card = shown->takeCard(column)) {
                card->hide();
                card->setParent(viewport);
                m_spare.insert(row * m_columns + column, card);
            }
        }
    }
    m_columns = columns;
    m_view->resetRows(rowsFor(m_items), firstItem / m_columns);
    dropSpareCards();
}

void CardGrid::dropSpareCards()
{
    for (QWidget *card : std::as_const(m_spare))
        card->deleteLater();
    m_spare.clear();
}

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize concerns the grid; other events also come while the view
    // is being destroyed, when it must not be touched.
    if (event->type() == QEvent::Resize && m_view && watched == m_view->listView()->viewport()) {
        const int columns = columnsForWidth();
        if (columns != m_columns)
            changeColumns(columns);
    }
    return QObject::eventFilter(watched, event);
}
