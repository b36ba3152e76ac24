#include "ui/widgets/list_footer.h"

#include "ui/access/press_action.h"
#include "ui/access/reader_message.h"
#include "ui/widgets/app_style.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace list_footer {

const QColor kText = QColor::fromRgba(0xFF999999);

} // namespace list_footer

ListFooter::ListFooter(int height, QWidget *parent)
    : QAbstractButton(parent)
    , m_message(new QWidget(parent))
    , m_height(height)
{
    // A reader's press is the app's press wherever the footer is, not Qt's
    // late one that leaves the keys where they were.
    PressAction::install();
    setObjectName(QStringLiteral("refreshFooter"));
    setFocusPolicy(Qt::NoFocus);
    hide();
    m_message->setObjectName(QStringLiteral("refreshFooterMessage"));
    m_message->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_message->setFocusPolicy(Qt::NoFocus);
    // A message from the start: a node that changed its role would keep the
    // old one in a reader's cache.
    ReaderMessage::make(m_message, QString());
    m_message->hide();
}

ListFooter::~ListFooter()
{
    // The area's events stop before this goes: the widget's own end still sends some.
    attach(nullptr);
}

void ListFooter::attach(QAbstractScrollArea *area)
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    if (m_area)
        disconnect(m_area->verticalScrollBar(), nullptr, this, nullptr);
    m_area = area;
    m_viewport = area ? area->viewport() : nullptr;
    m_areaMax = 0;
    if (!area)
        return;
    m_viewport->installEventFilter(this);
    QScrollBar *bar = area->verticalScrollBar();
    m_areaMax = bar->maximum();
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (m_extending)
            return;
        m_areaMax = max;
        extendRange();
        place();
    });
    connect(bar, &QScrollBar::valueChanged, this, &ListFooter::place);
    if (auto *view = qobject_cast<QAbstractItemView *>(area); view && view->model()) {
        // The rows' layout may move the end without a new range: rows added
        // or taken, or all of them replaced (a reload with fewer cards).
        QAbstractItemModel *model = view->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListFooter::followLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListFooter::followLater);
        connect(model, &QAbstractItemModel::modelReset, this, &ListFooter::followLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListFooter::followLater);
    }
    place();
}

void ListFooter::followLater()
{
    // Once the view has laid its rows out anew: a new size or new rows reach
    // this before the view, which lays them out as it takes them.
    if (m_followQueued)
        return;
    m_followQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followQueued = false;
            extendRange();
            place();
        },
        Qt::QueuedConnection);
}

void ListFooter::setText(const QString &text)
{
    if (text == QAbstractButton::text())
        return;
    QAbstractButton::setText(text);
    setAccessibleName(text);
    m_message->hide();
    update();
}

void ListFooter::setPressable(bool pressable)
{
    // Tab reaches it; a click asks again without taking the focus from
    // where the person left it.
    setFocusPolicy(pressable ? Qt::TabFocus : Qt::NoFocus);
    setCursor(pressable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ListFooter::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    extendRange();
    place();
}

int ListFooter::contentBottom() const
{
    if (!m_area)
        return 0;
    const int offset = m_area->verticalScrollBar()->value();
    if (auto *view = qobject_cast<QAbstractItemView *>(m_area.data()); view && view->model()) {
        const int rows = view->model()->rowCount(view->rootIndex());
        if (rows == 0)
            return 0;
        const QRect last = view->visualRect(view->model()->index(rows - 1, 0, view->rootIndex()));
        return last.isValid() ? last.bottom() + 1 + offset : 0;
    }
    return m_areaMax + m_area->viewport()->height();
}

int ListFooter::contentHeight() const
{
    return contentBottom();
}

void ListFooter::extendRange()
{
    if (!m_area)
        return;
    QScrollBar *bar = m_area->verticalScrollBar();
    int max = m_areaMax;
    if (m_shown)
        max = std::max(m_areaMax, contentBottom() + m_height - m_area->viewport()->height());
    if (bar->maximum() == max)
        return;
    m_extending = true;
    bar->setRange(bar->minimum(), max);
    m_extending = false;
}

QRect ListFooter::band() const
{
    if (!m_shown || !m_area)
        return {};
    const int top = contentBottom() - m_area->verticalScrollBar()->value();
    return QRect(0, top, m_area->viewport()->width(), m_height);
}

void ListFooter::place()
{
    const QRect inView = m_area ? band().intersected(m_area->viewport()->rect()) : QRect();
    if (inView.isEmpty()) {
        hide();
        return;
    }
    const QPoint topLeft = m_area->viewport()->mapTo(parentWidget(), inView.topLeft());
    setGeometry(QRect(topLeft, inView.size()));
    raise();
    show();
    update();
}

void ListFooter::tell()
{
    if (!m_area)
        return;
    const QRect viewport = m_area->viewport()->rect();
    QRect at = band().intersected(viewport);
    if (at.isEmpty())
        at = QRect(0, viewport.height() - m_height, viewport.width(), m_height).intersected(viewport);
    m_message->setGeometry(QRect(m_area->viewport()->mapTo(parentWidget(), at.topLeft()), at.size()));
    ReaderMessage::show(m_message, text());
}

void ListFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(AppStyle::font(13));
    painter.setPen(list_footer::kText);
    // The whole band, of which this may show a part.
    const QRect whole = band();
    const QRect inView = whole.intersected(m_area->viewport()->rect());
    const QRect at(0, whole.top() - inView.top(), width(), m_height);
    painter.drawText(at, Qt::AlignCenter, text());
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(AppStyle::primary, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 4, 4);
    }
}

void ListFooter::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusPolicy() != Qt::NoFocus) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void ListFooter::wheelEvent(QWheelEvent *event)
{
    // The rows scroll under the footer as under the mouse.
    if (m_area)
        QCoreApplication::sendEvent(m_area->viewport(), event);
}

bool ListFooter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == m_viewport && m_area) {
        extendRange();
        place();
        // The view lays its rows out for the new width after this: a grid's
        // cards may take fewer lines, and no new range may follow.
        followLater();
    }
    return false;
}

#include "moc_list_footer.cpp"
