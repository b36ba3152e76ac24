#include "ui/widgets/lazy_column.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

LazyColumn::LazyColumn(Items items, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_items(std::move(items))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(20);
    // The card beneath shows through.
    viewport()->setAutoFillBackground(false);
}

void LazyColumn::setPadding(int top, int bottom)
{
    m_paddingTop = top;
    m_paddingBottom = bottom;
    measure(count());
    place();
}

namespace lazy_column {

// Out of the view at once, deleted once the event on hand is done (it may be
// the widget's own).
void discard(QWidget *widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace lazy_column

void LazyColumn::reset(int count)
{
    for (QWidget *widget : std::as_const(m_widgets))
        lazy_column::discard(widget);
    m_widgets.clear();
    measure(count);
    place();
}

void LazyColumn::updateItem(int item)
{
    if (item < 0 || item >= count())
        return;
    if (QWidget *widget = m_widgets.take(item))
        lazy_column::discard(widget);
    measure(count());
    place();
}

void LazyColumn::scrollContentsBy(int, int)
{
    place();
}

bool LazyColumn::viewportEvent(QEvent *event)
{
    // A scroll bar that comes or goes resizes the viewport too; measuring
    // again inside that (the range changed) only places the items.
    if (event->type() == QEvent::Resize && !m_measuring) {
        if (viewport()->width() != m_measuredWidth)
            measure(count());
        place();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void LazyColumn::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    if (viewport()->width() != m_measuredWidth)
        measure(count());
    place();
}

void LazyColumn::measure(int count)
{
    if (!isVisible()) {
        m_count = count;
        m_measuredWidth = -1;
        return;
    }
    // A second pass when the new range brought or took away the scroll bar.
    for (int pass = 0; pass < 2 && (pass == 0 || viewport()->width() != m_measuredWidth); ++pass) {
        const int width = viewport()->width();
        if (m_items.rearrange && width != m_measuredWidth) {
            if (const int rearranged = m_items.rearrange(width); rearranged >= 0) {
                for (QWidget *widget : std::as_const(m_widgets))
                    lazy_column::discard(widget);
                m_widgets.clear();
                count = rearranged;
            }
        }
        m_measuredWidth = width;
        m_count = count;
        m_tops.resize(count);
        m_heights.resize(count);
        int top = m_paddingTop;
        for (int i = 0; i < count; ++i) {
            m_tops[i] = top;
            m_heights[i] = std::max(0, m_items.height(i, width));
            top += m_heights[i];
        }
        m_contentHeight = top + m_paddingBottom;
        m_measuring = true;
        QScrollBar *bar = verticalScrollBar();
        const int page = viewport()->height();
        bar->setPageStep(page);
        bar->setRange(0, std::max(0, m_contentHeight - page));
        m_measuring = false;
    }
}

void LazyColumn::place()
{
    if (!isVisible())
        return;
    const int width = viewport()->width();
    const int offset = verticalScrollBar()->value();
    const int bottom = offset + viewport()->height();
    // The first item that ends below the top of the view, then on while items start above its bottom.
    const auto first = std::upper_bound(m_tops.cbegin(), m_tops.cend(), offset);
    int from = int(first - m_tops.cbegin()) - 1;
    from = std::max(from, 0);
    int to = from;
    while (to < count() && m_tops.at(to) < bottom)
        ++to;
    for (auto it = m_widgets.begin(); it != m_widgets.end();) {
        if (it.key() < from || it.key() >= to) {
            lazy_column::discard(it.value());
            it = m_widgets.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = from; i < to; ++i) {
        QWidget *widget = m_widgets.value(i);
        if (!widget) {
            widget = m_items.create(i);
            if (!widget)
                continue;
            widget->setParent(viewport());
            m_widgets.insert(i, widget);
        }
        widget->setGeometry(0, m_tops.at(i) - offset, width, m_heights.at(i));
        widget->show();
    }
}

#include "moc_lazy_column.cpp"
