/*
 * Runs the drag from press to drop and leaves the real move to the owner's callback. A press only
 * names a candidate; an application-wide event filter then follows the pointer, and a short wait
 * or a mainly vertical move turns the candidate into the dragged entry. Each move shifts the
 * floating copy, compares it with the entries' slots and may start a scroll step. On release the
 * copy settles onto its slot once a running scroll step or reorder is over. Entries register with
 * the list by key, and each keeps its view beside its slot instead of inside it, so slides do not
 * disturb the positions compared.
 */
#include "ui/widgets/my_reorderable_list.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEasingCurve>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <optional>

namespace reorderable_list {

const char kItemProperty[] = "reorderableItem";
// A frame is about this long: what waits "for the next frame" waits this.
constexpr int kFrameMs = 16;

// A view is a sibling of its entry, not a child, so walking up from a handle inside the view would
// miss the entry. The property set on the view in rebuild() leads back to it.
ReorderableItem *itemOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (auto *item = qobject_cast<ReorderableItem *>(w->property(kItemProperty).value<QObject *>()))
            return item;
        if (auto *item = qobject_cast<ReorderableItem *>(w))
            return item;
    }
    return nullptr;
}

// The search starts at the parent, so the widget itself is not a match; a null widget gives null.
template<typename T> T *ancestor(QWidget *widget)
{
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *found = qobject_cast<T *>(w))
            return found;
    }
    return nullptr;
}

QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

QEasingCurve easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

} // namespace reorderable_list

MyReorderableList::MyReorderableList(
    QWidget *child, ReorderCallback onReorder, PlaceholderDecorator decorator, QWidget *parent)
    : QWidget(parent)
    , m_onReorder(std::move(onReorder))
    , m_decorator(std::move(decorator))
    , m_child(child)
    , m_acceptTimer(new QTimer(this))
    , m_proxyFrame(new QWidget(this))
{
    setObjectName(QStringLiteral("reorderableList"));
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        fill->addWidget(m_child);
    // The frame stays out of the layout, so it can float over the content at any height, and lets
    // the mouse through to what lies below.
    m_proxyFrame->setObjectName(QStringLiteral("dragProxy"));
    m_proxyFrame->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_proxyFrame->hide();
    m_acceptTimer->setSingleShot(true);
    m_acceptTimer->setInterval(kAcceptMs);
    connect(m_acceptTimer, &QTimer::timeout, this, &MyReorderableList::accept);
}

MyReorderableList::~MyReorderableList()
{
    qApp->removeEventFilter(this);
    // The entries unregister when they go: let them go while the list is still whole.
    qDeleteAll(findChildren<ReorderableItem *>());
}

QWidget *MyReorderableList::dragProxy() const
{
    return m_proxyFrame->isVisible() ? m_proxyFrame : nullptr;
}

qreal MyReorderableList::itemTranslation(const QString &key) const
{
    const QVariantAnimation *slide = m_slides.value(key);
    return slide ? slide->currentValue().toReal() : 0;
}

void MyReorderableList::registerItem(ReorderableItem *item)
{
    // A later entry with the same key replaces the earlier one, and registering the same entry
    // again changes nothing, so rebuild() and the Show event may both call this.
    m_items.insert(item->key(), item);
}

void MyReorderableList::unregisterItem(ReorderableItem *item)
{
    // Only when the map still points to it: a rebuilt entry registers anew.
    const auto found = m_items.constFind(item->key());
    if (found != m_items.cend() && found.value() == item)
        m_items.remove(item->key());
}

// Nothing is rebuilt yet: the handle must survive a short click, and rebuilding the entry would
// replace the view it sits in. The filter goes on the whole application because the handle does
// disappear once the drag starts. A press during a drag, including its settling, is ignored.
void MyReorderableList::pressHandle(QWidget *handle, const QPointF &globalPos)
{
    ReorderableItem *item = reorderable_list::itemOf(handle);
    if (!item || isDragging())
        return;
    m_scrollable = reorderable_list::ancestor<QAbstractScrollArea>(handle);
    m_candidate = item->key();
    m_lastReported.clear();
    m_tracking = true;
    m_pressAt = globalPos;
    m_lastY = globalPos.y();
    m_acceptTimer->start();
    qApp->installEventFilter(this);
}

bool MyReorderableList::eventFilter(QObject *watched, QEvent *event)
{
    // Qt passes a mouse event to the window object before the widget. Looking at widgets only
    // keeps one move from being counted twice.
    if (!m_tracking || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseMove) {
        const QPointF at = static_cast<QMouseEvent *>(event)->globalPosition();
        if (!isDragging()) {
            // A move of (3, 5) from the press starts the drag now; (5, 3) or (4, 4) leaves it to
            // the timer.
            const QPointF moved = at - m_pressAt;
            // A movement more vertical than horizontal takes the pointer at once.
            if (std::abs(moved.y()) <= std::abs(moved.x()))
                return false;
            accept();
            if (!isDragging())
                return false;
        }
        // On the first update m_lastY still holds the press position, so travel made while waiting
        // is not lost: pressed at 100 and now at 105, the copy moves 5 at once.
        dragUpdate(at.y() - m_lastY);
        m_lastY = at.y();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        m_tracking = false;
        m_acceptTimer->stop();
        qApp->removeEventFilter(this);
        if (mouseGrabber() == this)
            releaseMouse();
        if (!isDragging()) {
            // A short click: the handle has it.
            m_candidate.clear();
            return false;
        }
        // The release is consumed, so the widget under the pointer does not take the end of a drag
        // for a click.
        end();
        return true;
    }
    return false;
}

// A hidden list may not see the release, so the whole gesture is closed here, without the settling
// animation.
void MyReorderableList::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_acceptTimer->stop();
    m_tracking = false;
    qApp->removeEventFilter(this);
    if (mouseGrabber() == this)
        releaseMouse();
    if (m_scrollAnimation)
        m_scrollAnimation->stop();
    // Stopping an animation midway does not emit finished, so the flag has to be cleared by hand
    // or no later drag could scroll.
    m_scrolling = false;
    for (QVariantAnimation *slide : std::as_const(m_slides))
        slide->deleteLater();
    m_slides.clear();
    if (m_dropAnimation) {
        m_dropAnimation->stop();
        m_dropAnimation->deleteLater();
        m_dropAnimation = nullptr;
    }
    if (isDragging())
        finishDrop();
}

// Reached from the timer or from a vertical move, whichever is first. Stopping the timer keeps the
// other path from accepting the same press again.
void MyReorderableList::accept()
{
    m_acceptTimer->stop();
    if (!m_tracking || m_candidate.isEmpty())
        return;
    startDrag();
}

void MyReorderableList::startDrag()
{
    if (!isDragging()) {
        // Must be set before the rebuild below, which compares its key with the dragged one to
        // choose the placeholder role.
        m_dragged = m_candidate;
        m_candidate.clear();
    }
    ReorderableItem *item = m_items.value(m_dragged);
    if (!item) {
        m_dragged.clear();
        return;
    }
    // Haptics: none on desktops.
    item->rebuild();
    // The copy starts exactly over the entry's slot. The left edge is fixed for the whole drag;
    // only the top follows the pointer.
    m_proxyLeft = item->mapTo(this, QPoint(0, 0)).x();
    m_proxyTop = itemTop(item);
    m_proxySize = item->size();
    m_opacity = 1;
    showProxy(ReorderableItemState::dragProxy);
    // The pressed handle went with the rebuild: the list takes the pointer,
    // or the window system's moves and release would reach nobody.
    if (m_tracking)
        grabMouse();
    // Scrolling moves the slots under a pointer that may be still, so each scroll change has to
    // check the position too.
    if (m_scrollable) {
        m_scrollWatch = connect(
            m_scrollable->verticalScrollBar(), &QScrollBar::valueChanged, this, &MyReorderableList::checkDragPosition);
    }
}

// The new top is stored first, because both the position check and the scroll check read it.
void MyReorderableList::dragUpdate(qreal dy)
{
    m_proxyTop += dy;
    placeProxy();
    checkDragPosition();
    maybeScroll();
}

// Finds the entries the copy has passed and reports the furthest one. An entry counts as passed
// when the copy's leading edge crosses its middle: the bottom edge going down, the top edge going
// up. With 40 high entries, the dragged slot at 0 and the next at 40, the middle is 60, so a copy
// at 20 (bottom 60) has not passed it and one at 21 has.
void MyReorderableList::checkDragPosition()
{
    // After a report the slots may still stand where they were before the move, so comparing waits
    // until the frame is over.
    if (m_rebuildPending || !isDragging())
        return;
    ReorderableItem *dragged = m_items.value(m_dragged);
    if (!dragged)
        return;
    const int top = itemTop(dragged);
    const qreal height = dragged->height();
    const qreal proxy = m_proxyTop;
    // The direction comes from the copy's place relative to its own slot, not from the last
    // pointer movement.
    const bool down = proxy >= top;

    QList<ReorderableItem *> others;
    for (const QPointer<ReorderableItem> &item : std::as_const(m_items)) {
        if (item && item != dragged)
            others.append(item);
    }
    // The hash gives its entries in no fixed order. Sorting by slot makes the tie rule below pick
    // the upper entry.
    std::stable_sort(others.begin(), others.end(),
        [this](const ReorderableItem *a, const ReorderableItem *b) { return itemTop(a) < itemTop(b); });

    QList<QString> passed;
    QString target;
    std::optional<qreal> best;
    for (ReorderableItem *item : std::as_const(others)) {
        const int itemTopY = itemTop(item);
        const qreal middle = itemTopY + item->height() / 2.0;
        qreal distance = 0;
        if (down) {
            if (itemTopY < top || proxy + height <= middle)
                continue;
            // The smallest distance belongs to the entry nearest the leading edge. With middles at
            // 60 and 100 and the bottom edge at 105, the distances are 45 and 5: the second is the
            // target, but both are in the passed list and slide.
            distance = proxy + height - middle;
        } else {
            if (itemTopY > top || proxy >= middle)
                continue;
            distance = middle - proxy;
        }
        passed.append(item->key());
        // Ties keep the entry found first.
        if (!best || distance < *best) {
            best = distance;
            target = item->key();
        }
    }
    if (target.isEmpty() || target == m_dragged || target == m_lastReported)
        return;
    // Set before the callback runs, so a scroll change caused by the owner's move returns early
    // instead of reporting again from within it.
    m_rebuildPending = true;
    // Moves that came meanwhile were not placed: the pointer's place is
    // checked again, so a quick pull (or its release) lands where it ended.
    afterNextFrame([self = QPointer<MyReorderableList>(this)] {
        if (!self)
            return;
        self->m_rebuildPending = false;
        self->checkDragPosition();
    });
    // Remembered so that a refused target is not asked for again on every move or by the delayed
    // check.
    m_lastReported = target;
    if (!m_onReorder || !m_onReorder(m_dragged, target))
        return;
    // The passed entries have given up one dragged height in the layout. Starting them at that
    // offset shows them where they were: an entry moved from 40 to 0 starts at +40 and slides to
    // 0.
    for (const QString &key : std::as_const(passed))
        slide(key, down ? height : -height, height);
    // After a successful move the same neighbour may be passed again on the way back, so it must
    // be reportable.
    m_lastReported.clear();
}

// Starts from where the view is now, so a reversal does not jump. An entry with 15 left of a
// downward pass that is then passed upward by 40 starts at -25. In the same direction 15 + 40
// would be 55, which the limit cuts to 40.
void MyReorderableList::slide(const QString &key, qreal by, qreal limit)
{
    qreal start = by;
    if (QVariantAnimation *running = m_slides.take(key)) {
        start += running->currentValue().toReal();
        running->stop();
        running->deleteLater();
    }
    start = std::clamp(start, -limit, limit);
    auto *animation = new QVariantAnimation(this);
    animation->setStartValue(start);
    animation->setEndValue(0.0);
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(reorderable_list::easeInOut());
    // Stored before the start, since placeView() reads the offset from this map.
    m_slides.insert(key, animation);
    connect(animation, &QVariantAnimation::valueChanged, this, [this, key] {
        // The entry is looked up on every tick because the owner may have replaced or removed it
        // during the slide.
        if (ReorderableItem *item = m_items.value(key))
            item->placeView();
    });
    connect(animation, &QVariantAnimation::finished, this, [this, key, animation] {
        // A newer slide for this key may have taken the place; only the one still stored removes
        // itself.
        if (m_slides.value(key) == animation)
            m_slides.remove(key);
        animation->deleteLater();
        if (ReorderableItem *item = m_items.value(key))
            item->placeView();
    });
    animation->start();
    // Applies the starting offset at once, so the view does not show at its new slot before the
    // first tick.
    if (ReorderableItem *item = m_items.value(key))
        item->placeView();
}

// Makes one short scroll step when the copy reaches beyond the viewport. Its end calls this again,
// so scrolling goes on while the pointer rests there.
void MyReorderableList::maybeScroll()
{
    if (m_scrolling || !m_scrollable || !isDragging())
        return;
    QScrollBar *bar = m_scrollable->verticalScrollBar();
    QWidget *viewport = m_scrollable->viewport();
    const qreal top = 0;
    const qreal bottom = viewport->height();
    const qreal proxyTop = viewport->mapFrom(this, QPoint(0, qRound(m_proxyTop))).y();
    const qreal proxyBottom = proxyTop + m_proxySize.height();
    const int current = bar->value();
    qreal next = current;
    if (proxyTop < top && current > bar->minimum()) {
        // A step is a tenth of the overhang, counted as at least 20: 5 beyond the edge scrolls by
        // 2, 50 beyond by 5. The bar's range limits the result.
        const qreal overdrag = std::max<qreal>(top - proxyTop, 20);
        next = std::max<qreal>(bar->minimum(), current - overdrag / 10);
    } else if (proxyBottom > bottom && current < bar->maximum()) {
        const qreal overdrag = std::max<qreal>(proxyBottom - bottom, 20);
        next = std::min<qreal>(bar->maximum(), current + overdrag / 10);
    }
    // Covers a copy within the viewport and a bar already at its end, where next equals current.
    if (std::abs(next - current) < 1)
        return;
    m_scrolling = true;
    if (!m_scrollAnimation) {
        m_scrollAnimation = new QVariantAnimation(this);
        m_scrollAnimation->setDuration(kScrollStepMs);
        m_scrollAnimation->setEasingCurve(QEasingCurve::Linear);
        connect(m_scrollAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
            if (m_scrollable)
                m_scrollable->verticalScrollBar()->setValue(qRound(value.toReal()));
        });
        // The entries have moved under the copy, so its place is checked before the next step is
        // considered.
        connect(m_scrollAnimation, &QVariantAnimation::finished, this, [this] {
            m_scrolling = false;
            if (isDragging()) {
                checkDragPosition();
                maybeScroll();
            }
        });
    }
    m_scrollAnimation->setStartValue(qreal(current));
    m_scrollAnimation->setEndValue(next);
    m_scrollAnimation->start();
}

void MyReorderableList::end()
{
    if (!isDragging())
        return;
    // Haptics: none on desktops.
    const QPointer<MyReorderableList> self(this);
    if (m_scrolling) {
        // Drop once the scroll step is over, onto the entry's place then.
        const QString aside = std::exchange(m_dragged, QString());
        afterNextFrame([self, aside] {
            if (!self)
                return;
            self->m_dragged = aside;
            self->end();
        });
        return;
    }
    // The reported move may not be laid out yet; dropping now could aim at the old slot. A list
    // hidden in the meantime has already finished the drag in hideEvent().
    if (m_rebuildPending) {
        afterNextFrame([self] {
            if (self && self->isVisible())
                self->end();
        });
        return;
    }
    drop();
}

void MyReorderableList::drop()
{
    // From here scrolling must no longer reorder anything, as the landing place is fixed below.
    stopListening();
    ReorderableItem *item = m_items.value(m_dragged);
    if (!item) {
        finishDrop();
        return;
    }
    const qreal endTop = itemTop(item);
    const qreal startTop = m_proxyTop;
    showProxy(ReorderableItemState::dragProxyFinished);
    // The dragged key stays set until finishDrop(), so the slot keeps its placeholder and new
    // presses are refused while the copy settles. From 120 to 80, halfway through the eased value
    // the copy is at 100 with opacity 0.5.
    m_dropAnimation = new QVariantAnimation(this);
    m_dropAnimation->setStartValue(0.0);
    m_dropAnimation->setEndValue(1.0);
    m_dropAnimation->setDuration(kSettleMs);
    m_dropAnimation->setEasingCurve(reorderable_list::easeOut());
    connect(m_dropAnimation, &QVariantAnimation::valueChanged, this, [this, startTop, endTop](const QVariant &v) {
        const qreal t = v.toReal();
        m_proxyTop = startTop + (endTop - startTop) * t;
        m_opacity = 1 - t;
        placeProxy();
    });
    connect(m_dropAnimation, &QVariantAnimation::finished, this, &MyReorderableList::finishDrop);
    m_dropAnimation->start();
}

void MyReorderableList::finishDrop()
{
    if (m_dropAnimation) {
        // This may run from the animation's own finished signal, so the object cannot be deleted
        // directly.
        m_dropAnimation->deleteLater();
        m_dropAnimation = nullptr;
    }
    stopListening();
    // Cleared before the rebuild below, which would otherwise build the placeholder again instead
    // of the normal view.
    const QString key = std::exchange(m_dragged, QString());
    m_proxyFrame->hide();
    // Shown and view are the same widget when there is no wrapper; a second deleteLater() on it
    // does no harm.
    if (m_proxyShown) {
        m_proxyShown->deleteLater();
        m_proxyShown = nullptr;
    }
    if (m_proxyView) {
        m_proxyView->deleteLater();
        m_proxyView = nullptr;
    }
    if (ReorderableItem *item = m_items.value(key))
        item->rebuild();
    m_scrollable = nullptr;
}

void MyReorderableList::showProxy(ReorderableItemState state)
{
    ReorderableItem *item = m_items.value(m_dragged);
    if (!item)
        return;
    QWidget *old = m_proxyView;
    // The new view is built while the old one still exists, so the two addresses differ and
    // placeProxy() notices the change.
    m_proxyView = item->build(state);
    if (m_proxyView) {
        m_proxyView->setParent(m_proxyFrame);
        m_proxyView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    if (old) {
        old->hide();
        old->deleteLater();
        // Forgotten here, or placeProxy() would handle a widget that is already on its way out.
        if (m_proxyShown == old)
            m_proxyShown = nullptr;
    }
    m_proxyFrame->show();
    m_proxyFrame->raise();
    placeProxy();
}

// Runs on every move and settling tick, and asks the decorator each time because the opacity may
// have changed. Without a decorator, or when it returns no widget, the plain view is shown.
void MyReorderableList::placeProxy()
{
    if (!m_proxyView)
        return;
    DecoratedPlaceholder decorated { 0, m_proxyView };
    if (m_decorator)
        decorated = m_decorator(m_proxyView, m_opacity);
    QWidget *shown = decorated.widget ? decorated.widget : m_proxyView;
    if (shown != m_proxyShown) {
        // A decorator that returns a new wrapper loses the previous one here. The view itself is
        // spared, since the new wrapper may hold it.
        if (m_proxyShown && m_proxyShown != m_proxyView)
            m_proxyShown->deleteLater();
        m_proxyShown = shown;
        shown->setParent(m_proxyFrame);
        shown->show();
    }
    m_decorationOffset = decorated.offset;
    // With the top at 100 and an offset of 8 the frame sits at 92, while m_proxyTop remains 100
    // for the position checks.
    m_proxyFrame->setGeometry(qRound(m_proxyLeft), qRound(m_proxyTop - m_decorationOffset), m_proxySize.width(),
        m_proxySize.height());
    shown->setGeometry(0, 0, m_proxySize.width(), m_proxySize.height());
}

void MyReorderableList::stopListening()
{
    if (m_scrollWatch)
        disconnect(m_scrollWatch);
    m_scrollWatch = {};
}

void MyReorderableList::afterNextFrame(std::function<void()> run)
{
    // Bound to the list, so the call is dropped if the list is destroyed first.
    QTimer::singleShot(reorderable_list::kFrameMs, this, std::move(run));
}

// Measures the slot, not the view, so a running slide does not affect which entries count as
// passed.
int MyReorderableList::itemTop(const ReorderableItem *item) const
{
    return item->mapTo(this, QPoint(0, 0)).y();
}

ReorderableItem::ReorderableItem(QString key, ChildBuilder builder, QWidget *parent)
    : QWidget(parent)
    , m_key(std::move(key))
    , m_builder(std::move(builder))
{
    setObjectName(QStringLiteral("reorderableItem"));
    // Without a list among its ancestors yet, the entry builds its normal view and registers
    // later, on Show.
    rebuild();
}

ReorderableItem::~ReorderableItem()
{
    if (m_list)
        m_list->unregisterItem(this);
    // The view is the parent's child, so it would outlive the entry. If the parent has already
    // deleted it, the pointer is null and nothing happens.
    delete m_view.data();
}

MyReorderableList *ReorderableItem::list() const
{
    return reorderable_list::ancestor<MyReorderableList>(const_cast<ReorderableItem *>(this));
}

void ReorderableItem::rebuild()
{
    if (MyReorderableList *found = list()) {
        m_list = found;
        found->registerItem(this);
    }
    m_state = m_list && m_list->draggedKey() == m_key ? ReorderableItemState::placeholder
                                                        : ReorderableItemState::normal;
    if (m_view) {
        // Deleted later, as this can run while a handle inside the old view is still handling its
        // event.
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = m_builder ? m_builder(m_state) : nullptr;
    if (!m_view)
        return;
    m_view->setProperty(reorderable_list::kItemProperty, QVariant::fromValue<QObject *>(this));
    // Being a sibling, the view can be drawn outside the slot during a slide without being clipped
    // by it.
    m_view->setParent(parentWidget());
    m_view->installEventFilter(this);
    // The slot takes the view's size wishes.
    setSizePolicy(m_view->sizePolicy());
    setMinimumSize(m_view->minimumSize());
    setMaximumSize(m_view->maximumSize());
    placeView();
    // A new or reparented widget starts hidden. The second condition covers an entry whose parent
    // is on screen but which has not been shown itself yet.
    m_view->setVisible(isVisible() || (parentWidget() && parentWidget()->isVisible() && !isHidden()));
    updateGeometry();
}

void ReorderableItem::placeView()
{
    if (!m_view)
        return;
    // Slot and view share a parent, so their coordinates match: a slot at 80 with offset -25 puts
    // the view at 55.
    const qreal offset = m_list ? m_list->itemTranslation(m_key) : 0;
    m_view->setGeometry(geometry().translated(0, qRound(offset)));
}

QSize ReorderableItem::sizeHint() const
{
    // The layout sees only the slot, so the view's hint is passed on within its own minimum and
    // maximum. Without a view the size is invalid, which means no wish.
    return m_view ? m_view->sizeHint().expandedTo(m_view->minimumSize()).boundedTo(m_view->maximumSize()) : QSize();
}

bool ReorderableItem::hasHeightForWidth() const
{
    return m_view && m_view->hasHeightForWidth();
}

int ReorderableItem::heightForWidth(int width) const
{
    return m_view ? m_view->heightForWidth(width) : -1;
}

bool ReorderableItem::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        placeView();
        break;
    // By now the entry is normally in its final place in the widget tree, so a list not found
    // during construction is found here.
    case QEvent::Show:
        if (MyReorderableList *found = list()) {
            m_list = found;
            found->registerItem(this);
        }
        if (m_view)
            m_view->show();
        placeView();
        break;
    case QEvent::Hide:
        if (m_view)
            m_view->hide();
        break;
    case QEvent::ParentChange:
        if (m_view) {
            // The view has to follow to the new parent, or its geometry would be in the wrong
            // coordinates.
            m_view->setParent(parentWidget());
            placeView();
        }
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool ReorderableItem::eventFilter(QObject *watched, QEvent *event)
{
    // The view's size wishes are the slot's.
    if (watched == m_view && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

ReorderableListener::ReorderableListener(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("reorderHandle"));
    setCursor(Qt::OpenHandCursor);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    if (child) {
        // The handle takes the press itself.
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        fill->addWidget(child);
    }
}

void ReorderableListener::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The list is looked for above the entry, and a handle outside an entry or a list starts
        // nothing.
        if (ReorderableItem *item = reorderable_list::itemOf(this)) {
            if (auto *list = reorderable_list::ancestor<MyReorderableList>(item))
                list->pressHandle(this, event->globalPosition());
        }
    }
    QWidget::mousePressEvent(event);
}
