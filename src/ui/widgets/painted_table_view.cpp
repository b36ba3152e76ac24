#include "ui/widgets/painted_table_view.h"

#include "ui/widgets/press_holds_still.h"
#include <QAbstractListModel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace painted_table_view {

// Row 0 is the header; entry n is row n + 1.
class Rows final : public QAbstractListModel
{
public:
    explicit Rows(PaintedTableView *view)
        : QAbstractListModel(view)
        , m_view(view)
    {
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : m_view->entryCount() + 1;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)
            return {};
        if (index.row() == 0) {
            QStringList titles;
            for (const TableColumn &column : m_view->tableRows().columns()) {
                if (!column.title.isEmpty())
                    titles << column.title;
            }
            return titles.join(u'，');
        }
        const PaintedTableView::Source &source = m_view->source();
        const int entry = index.row() - 1;
        return m_view->tableRows().rowText(source.texts ? source.texts(entry) : QStringList(),
            source.actions ? source.actions(entry) : QList<TableAction>());
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    PaintedTableView *m_view;
};

class Delegate final : public QStyledItemDelegate
{
public:
    explicit Delegate(PaintedTableView *view)
        : QStyledItemDelegate(view)
        , m_view(view)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.row() == 0) {
            m_view->tableRows().paintHeader(*painter, option.rect);
            return;
        }
        const PaintedTableView::Source &source = m_view->source();
        const int entry = index.row() - 1;
        m_view->tableRows().paintRow(*painter, option.rect, source.texts ? source.texts(entry) : QStringList(),
            source.actions ? source.actions(entry) : QList<TableAction>());
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return QSize(1, TableRows::kRowHeight);
    }

private:
    PaintedTableView *m_view;
};

} // namespace painted_table_view

PaintedTableView::PaintedTableView(TableRows rows, QWidget *parent)
    : QListView(parent)
    , m_rows(std::move(rows))
    , m_model(new painted_table_view::Rows(this))
{
    setModel(m_model);
    setItemDelegate(new painted_table_view::Delegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    // Qt's click: press and release on the same row, none for the release
    // that ends a double click; the release position picks the action.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.row() == 0 || !m_source.actions)
            return;
        const int row = index.row() - 1;
        trigger(row, m_rows.actionAt(visualRect(index), m_releaseAt.x(), m_source.actions(row).size()));
    });
    PaintedAccessible::install();
}

PaintedTableView::~PaintedTableView() = default;

void PaintedTableView::setSource(Source source)
{
    m_source = std::move(source);
    reload();
}

void PaintedTableView::reload()
{
    m_model->reset();
}

int PaintedTableView::entryCount() const
{
    return m_source.count ? std::max(0, m_source.count()) : 0;
}

QRect PaintedTableView::entryRect(int row) const
{
    return visualRect(m_model->index(row + 1));
}

void PaintedTableView::trigger(int row, int action)
{
    if (row < 0 || row >= entryCount() || !m_source.actions)
        return;
    const QList<TableAction> actions = m_source.actions(row);
    if (action >= 0 && action < actions.size() && actions.at(action).enabled)
        Q_EMIT actionTriggered(row, action);
}

PaintedNode PaintedTableView::paintedNode(const QList<int> &path) const
{
    PaintedNode node;
    if (path.isEmpty()) {
        node.role = QAccessible::Table;
        node.children = entryCount();
        return node;
    }
    const int row = path.first();
    if (row < 0 || row >= entryCount() || path.size() > 3)
        return node;
    // The cells a reader meets: the titled columns and the action column.
    QList<int> columns;
    for (qsizetype i = 0; i < m_rows.columns().size(); ++i) {
        if (i == m_rows.actionColumn() || !m_rows.columns().at(i).title.isEmpty())
            columns << int(i);
    }
    const QStringList texts = m_source.texts ? m_source.texts(row) : QStringList();
    const QList<TableAction> actions = m_source.actions ? m_source.actions(row) : QList<TableAction>();
    const QRect rowRect = entryRect(row);
    if (path.size() == 1) {
        node.role = QAccessible::Row;
        node.name = m_rows.rowText(texts, actions);
        node.rect = rowRect;
        node.children = int(columns.size());
        return node;
    }
    const int cell = path.at(1);
    if (cell < 0 || cell >= columns.size())
        return node;
    const int column = columns.at(cell);
    if (path.size() == 2) {
        node.role = QAccessible::Cell;
        node.rect = m_rows.cellRects(rowRect).value(column);
        if (column == m_rows.actionColumn()) {
            node.name = m_rows.columns().at(column).title;
            node.children = int(actions.size());
        } else {
            node.name = m_rows.columns().at(column).title + u'：' + texts.value(column);
        }
        return node;
    }
    const int action = path.at(2);
    if (column != m_rows.actionColumn() || action < 0 || action >= actions.size())
        return node;
    node.role = QAccessible::Button;
    node.name = actions.at(action).text;
    node.rect = m_rows.actionRects(rowRect, actions.size()).value(action);
    node.button = true;
    node.enabled = actions.at(action).enabled;
    return node;
}

void PaintedTableView::showPaintedNode(const QList<int> &path)
{
    if (!path.isEmpty())
        scrollTo(m_model->index(path.first() + 1));
}

void PaintedTableView::mousePressEvent(QMouseEvent *event)
{
    pressHoldingStill(this, [this, event] { QListView::mousePressEvent(event); });
}

void PaintedTableView::mouseReleaseEvent(QMouseEvent *event)
{
    m_releaseAt = event->position().toPoint();
    QListView::mouseReleaseEvent(event);
}
