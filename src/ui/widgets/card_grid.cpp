#include "ui/widgets/card_grid.h"

#include "ui/widgets/adaptive_grid_layout.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/base/refresh_controller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>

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
    // The old last row gains the first new cards.
    if (before % m_columns != 0)
        m_view->updateRow(rowsFor(before) - 1);
    m_view->sync(rowsFor(items));
}

void CardGrid::updateItem(int item)
{
    if (m_view && item >= 0 && item < m_items)
        m_view->updateRow(item / m_columns);
}

QWidget *CardGrid::card(int item) const
{
    if (!m_view || item < 0 || item >= m_items)
        return nullptr;
    QWidget *row = m_view->rowWidget(item / m_columns);
    if (!row)
        return nullptr;
    QLayoutItem *slot = row->layout()->itemAt(item % m_columns);
    return slot ? slot->widget() : nullptr;
}

QWidget *CardGrid::createRow(int row)
{
    auto *box = new QWidget;
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(m_options.sidePadding, m_options.spacing, m_options.sidePadding, 0);
    layout->setSpacing(m_options.spacing);
    for (int column = 0; column < m_columns; ++column) {
        const int item = row * m_columns + column;
        QWidget *card = item < m_items && m_options.createCard ? m_options.createCard(item) : new QWidget;
        card->setFixedHeight(m_options.cardHeight);
        if (item < m_items)
            describeCard(card, item);
        layout->addWidget(card, 1);
    }
    return box;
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

bool CardGrid::eventFilter(QObject *watched, QEvent *event)
{
    // Only a resize concerns the grid; other events also come while the view
    // is being destroyed, when it must not be touched.
    if (event->type() == QEvent::Resize && m_view && watched == m_view->listView()->viewport()) {
        const int columns = columnsForWidth();
        if (columns != m_columns) {
            m_columns = columns;
            m_view->resetRows(rowsFor(m_items));
        }
    }
    return QObject::eventFilter(watched, event);
}
