/*
 * Moves the keyboard focus within a list of row widgets, both on key presses and when the rows are
 * about to show other items. keysGoTo compares the keys the rows still carry with the new items,
 * so it must run before showItem rewrites the row that holds the focus; its answer then goes to
 * takeKeys. keyPressEvent gathers the sibling rows itself and uses takeKeys too.
 */
#include "ui/widgets/rows_in_place.h"

#include "ui/access/keyboard_focus.h"
#include "ui/widgets/modal_overlay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace {

QAccessibleInterface *listRowFactory(const QString &className, QObject *object)
{
    // Qt asks with the class names up the inheritance chain, so classes derived from ListRow are
    // served too; null lets it try other factories.
    if (className == QLatin1String("ListRow") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::ListItem);
    return nullptr;
}

} // namespace

ListRow::ListRow(QWidget *parent)
    : QWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(listRowFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setFocusPolicy(Qt::NoFocus);
}

void ListRow::showItem(const RowItem &item)
{
    m_key = item.key;
    if (accessibleName() != item.name)
        setAccessibleName(item.name);
}

qsizetype ListRow::keysGoTo(const QList<ListRow *> &rows, const QList<RowItem> &items)
{
    qsizetype held = -1;
    for (qsizetype i = 0; i < rows.size() && held < 0; ++i) {
        if (KeyboardFocus::holdsFocus(rows.at(i)))
            held = i;
    }
    if (held < 0)
        return -1;
    const QString &key = rows.at(held)->key();
    if (held < items.size() && items.at(held).key == key)
        return -1;
    // With the focus in the second of rows A, B, C: items X, A, B give 2, where B will be; items
    // A, C give 1, the row that will show C; item A alone gives 0.
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).key == key)
            return i;
    }
    return items.isEmpty() ? -1 : qMin(held, items.size() - 1);
}

void ListRow::takeKeys(const QList<ListRow *> &rows, qsizetype at)
{
    ListRow *current = rows.at(at);
    if (current->focusPolicy() == Qt::NoFocus) {
        current->setFocusPolicy(Qt::TabFocus);
        // Before its own actions, as a person reads the row.
        KeyboardFocus::placeStopsWhereTheyStand(current);
    }
    current->setFocus(Qt::OtherFocusReason);
    for (ListRow *row : rows) {
        if (row != current && row->focusPolicy() != Qt::NoFocus)
            row->setFocusPolicy(Qt::NoFocus);
    }
}

void ListRow::keyPressEvent(QKeyEvent *event)
{
    // The list's rows on show, top to bottom.
    QList<ListRow *> rows;
    if (parentWidget()) {
        for (ListRow *row : parentWidget()->findChildren<ListRow *>(Qt::FindDirectChildrenOnly)) {
            // Rows dropped by keepRowsInPlace are hidden but stay children until their deferred
            // deletion, so they must not count.
            if (row->isVisible())
                rows.append(row);
        }
    }
    // Child order need not be the order on screen, and a step up or down has to follow the screen.
    std::sort(rows.begin(), rows.end(), [](const ListRow *a, const ListRow *b) { return a->y() < b->y(); });
    const qsizetype at = rows.indexOf(this);
    if (const std::optional<int> to
        = at < 0 ? std::nullopt : KeyboardFocus::columnStep(event, int(at), int(rows.size()))) {
        if (*to != at)
            takeKeys(rows, *to);
        return;
    }
    const bool inward = event->modifiers() == Qt::NoModifier
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Right);
    if (inward) {
        if (QWidget *action = firstTabStop(this)) {
            action->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

#include "moc_rows_in_place.cpp"
