#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/modal_overlay_parts.h"

#include "ui/access/press_action.h"
#include "ui/access/typed_text.h"
#include "ui/util/page_life.h"
#include "ui/widgets/loading_overlay.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <typeinfo>
#include <utility>

void ModalOverlay::installReaderViews()
{
    static const bool installed = [] {
        QAccessible::installFactory(modal_overlay::overlayFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ModalOverlay::ModalOverlay(QWidget *host)
    : QWidget(host)
    , m_host(host)
    , m_barrier(QColor::fromRgba(0x8A000000))
{
    Q_ASSERT(host);
    m_promise.start();
    m_future = m_promise.future();
    installReaderViews();
    setAttribute(Qt::WA_NoMousePropagation);
    // Focused when it holds no control, or by a press on the barrier; never
    // a stop of Tab. No click focus: Qt would hand it the focus from every
    // press on its content that no control there takes (a list's footer),
    // where a page leaves the focus alone.
    setFocusPolicy(Qt::NoFocus);
    host->installEventFilter(this);
    setGeometry(host->rect());
    hide();
}

ModalOverlay::~ModalOverlay()
{
    using namespace modal_overlay;
    if (holds().layers.removeAll(this) > 0)
        tellReader(m_host);
    dropGone();
    watch();
    endPromise(QVariant());
    // Gone with its host: what awaits it goes on once the host has gone.
    for (std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
        QMetaObject::invokeMethod(
            qApp, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
}

void ModalOverlay::setTitle(const QString &title)
{
    setAccessibleName(title);
}

void ModalOverlay::setBarrierColor(const QColor &color)
{
    m_barrier = color;
    update();
}

void ModalOverlay::open()
{
    using namespace modal_overlay;
    setGeometry(m_host ? m_host->rect() : rect());
    layoutContent();
    QWidget *focus = KeyboardFocus::openerNow();
    if (focus && focus != this && !isAncestorOf(focus)) {
        m_focusBefore = focus;
        m_opener = KeyboardFocus::trace(focus);
    }
    show();
    raise();
    // The focus moves in before what lies beneath is held, so a field there
    // gives it up as to a popup (no "editing finished").
    // While the content holds no control yet (a page still loading), the
    // layer itself, told as its title, never its close button. Once a
    // control shows, the focus moves on to it, unless the person moved it.
    // What is in sight is read from the content as laid out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget *first = openingFocus();
    if (!first)
        m_waitingForContent = true;
    (first ? first : this)->setFocus(Qt::PopupFocusReason);
    if (m_finished || !m_host)
        return;
    readHostThroughFactory(m_host);
    holds().layers.append(this);
    watch();
    tellReader(m_host);
}

void ModalOverlay::takeFocusBack(Qt::FocusReason reason)
{
    const QList<QWidget *> chain = tabChain();
    QWidget *to = nullptr;
    if (reason == Qt::TabFocusReason && !chain.isEmpty())
        to = chain.first();
    else if (reason == Qt::BacktabFocusReason && !chain.isEmpty())
        to = chain.last();
    else if (QWidget *last = focusWidget(); last && isAncestorOf(last) && last->isVisible() && last->isEnabled())
        to = last;
    if (!to)
        to = openingFocus();
    // As it opened: the layer itself while its content holds no control.
    if (!to)
        to = this;
    to->setFocus(reason);
}

QWidget *ModalOverlay::openerNow() const
{
    if (m_focusBefore && m_focusBefore->isVisible() && m_focusBefore->isEnabled())
        return m_focusBefore;
    // Made again while this was open (what a pick changed): what stands in
    // its place now, the same control or else the part that replaced its
    // own; gone with nothing in its place (the last card of a list): the
    // stop before where it stood.
    QWidget *top = m_host ? m_host->window() : window();
    QWidget *found = KeyboardFocus::counterpart(m_opener, top);
    if (!found && m_focusBefore)
        found = KeyboardFocus::standIn(m_focusBefore);
    if (!found && m_focusBefore)
        found = KeyboardFocus::stopBefore(m_focusBefore);
    return found && found != this && !isAncestorOf(found) ? found : nullptr;
}

QList<QWidget *> ModalOverlay::tabChain() const
{
    // The stops inside in the window's Tab order: the walk from here ends
    // once each is met, so its length follows this layer, not the window.
    QSet<const QWidget *> stops;
    for (const QWidget *w : findChildren<QWidget *>()) {
        if (KeyboardFocus::isTabStop(w))
            stops.insert(w);
    }
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this && chain.size() < stops.size(); w = w->nextInFocusChain()) {
        if (stops.contains(w))
            chain.append(w);
    }
    return chain;
}

QWidget *ModalOverlay::firstStopIn(const QWidget *part) const
{
    for (QWidget *stop : tabChain()) {
        if (part && part->isAncestorOf(stop))
            return stop;
    }
    return nullptr;
}

QWidget *ModalOverlay::firstFocus() const
{
    const QList<QWidget *> chain = tabChain();
    return chain.isEmpty() ? nullptr : chain.first();
}

namespace modal_overlay {

// Whether a control stands in sight from its top to its bottom inside
// every scroll box around it, each scrolled where it stands now: neither
// below the fold nor above it.
bool standsInSight(const QWidget *control, const QWidget *within)
{
    for (const QWidget *w = control->parentWidget(); w && w != within; w = w->parentWidget()) {
        const auto *box = qobject_cast<const QAbstractScrollArea *>(w);
        if (!box || !box->viewport()->isAncestorOf(control))
            continue;
        const int top = control->mapTo(box->viewport(), QPoint(0, 0)).y();
        if (top < 0 || top + control->height() > box->viewport()->height())
            return false;
    }
    return true;
}

constexpr char kClosingAnswers[] = "chengxiClosingAnswers";

// Whether the control is, or stands in, a bar of closing answers inside the layer.
bool isClosingAnswer(const QWidget *control, const QWidget *layer)
{
    for (const QWidget *w = control; w && w != layer; w = w->parentWidget()) {
        if (w->property(kClosingAnswers).toBool())
            return true;
    }
    return false;
}

// One of several choices (a status update's steps) stands for them all:
// the keys come onto the chosen one, as onto a desktop's checked option.
QWidget *chosenAmong(QWidget *control, const QWidget *within)
{
    auto *choice = qobject_cast<QAbstractButton *>(control);
    if (!PressAction::isMarkedChosen(choice) || choice->isChecked())
        return control;
    const QList<QAbstractButton *> siblings
        = choice->parentWidget()->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton *other : siblings) {
        if (PressAction::isMarkedChosen(other) && other->isChecked() && KeyboardFocus::isTabStop(other)
            && standsInSight(other, within))
            return other;
    }
    return control;
}

} // namespace modal_overlay

QWidget *ModalOverlay::openingFocus() const
{
    QWidget *first = firstFocus();
    if (!first)
        return nullptr;
    // The content opens at its head, as laid out: the keys go to its first
    // control in sight there, never to one below that would scroll the head
    // away; with none in sight, to the layer itself. Its closing answers
    // are no content: the Enter that opened the layer must not answer it.
    const QList<QWidget *> chain = tabChain();
    QWidget *shown = nullptr;
    bool content = false;
    for (qsizetype i = qMax<qsizetype>(chain.indexOf(first), 0); i < chain.size() && !shown; ++i) {
        if (modal_overlay::isClosingAnswer(chain.at(i), this))
            continue;
        content = true;
        if (modal_overlay::standsInSight(chain.at(i), this))
            shown = chain.at(i);
    }
    if (!content)
        return nullptr;
    if (shown)
        shown = modal_overlay::chosenAmong(shown, this);
    return shown && !isDestructive(shown) ? shown : const_cast<ModalOverlay *>(this);
}

void ModalOverlay::contentShown()
{
    if (!m_waitingForContent || m_contentCheckQueued || m_finished)
        return;
    // Once the content stands: a page builds its rows and fields one after another.
    m_contentCheckQueued = true;
    QTimer::singleShot(0, this, &ModalOverlay::focusContent);
}

void ModalOverlay::focusContent()
{
    m_contentCheckQueued = false;
    if (!m_waitingForContent || m_finished)
        return;
    if (window()->focusWidget() != this) {
        // The person took the focus elsewhere: it stays there.
        m_waitingForContent = false;
        return;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QWidget *first = openingFocus()) {
        m_waitingForContent = false;
        if (first != this)
            first->setFocus(Qt::PopupFocusReason);
    }
}

bool ModalOverlay::focusNextPrevChild(bool next)
{
    // Round and round inside.
    const QList<QWidget *> chain = tabChain();
    if (chain.isEmpty())
        return true;
    QWidget *focus = QApplication::focusWidget();
    // The layer itself stands where its content starts (it holds the keys
    // in front of a destructive first control).
    if (focus == this && next) {
        if (QWidget *first = firstFocus()) {
            first->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    qsizetype at = chain.indexOf(focus);
    const qsizetype size = chain.size();
    if (at < 0 && focus && isAncestorOf(focus)) {
        // The control with the focus is going (hidden, made again): the
        // stop after it, as Tab would have found it, not the first one.
        for (QWidget *w = next ? focus->nextInFocusChain() : focus->previousInFocusChain(); w && w != focus;
             w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
            if (const qsizetype found = chain.indexOf(w); found >= 0) {
                chain.at(found)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                return true;
            }
        }
    }
    const qsizetype to = at < 0 ? (next ? 0 : size - 1) : (at + (next ? 1 : size - 1)) % size;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void ModalOverlay::finish(const QVariant &value)
{
    end(value, {});
}

void ModalOverlay::finishThen(const QVariant &value, const std::function<void()> &then)
{
    // A copy: finishing may end the caller that holds the function.
    end(value, std::function<void()>(then));
}

void ModalOverlay::end(const QVariant &value, const std::function<void()> &then)
{
    using namespace modal_overlay;
    if (m_finished)
        return;
    m_finished = true;
    // A panel's page is left as it closes, before its opener goes on.
    PageLife::leave(this);
    QWidget *focus = QApplication::focusWidget();
    const bool hadFocus = !focus || focus == this || isAncestorOf(focus);
    if (holds().layers.removeAll(this) > 0)
        tellReader(m_host);
    dropGone();
    watch();
    // The answer is applied before the keys go back, so the opener (a field
    // showing what was picked) is told once, as it now reads: what awaits
    // the layer runs now, up to its first wait, as from the opener; a layer
    // or a page it opens takes the keys from there.
    const QPointer<ModalOverlay> self(this);
    QWidget *opener = hadFocus ? openerNow() : nullptr;
    const auto answer = [this, &value] {
        emit finished(value);
        endPromise(value);
        for (std::coroutine_handle<> waiting : std::exchange(m_waiting, {}))
            waiting.resume();
    };
    if (opener)
        KeyboardFocus::openFrom(opener, answer);
    else
        answer();
    if (self) {
        // Back to what opened it, before hiding, so the focus never wanders;
        // unless the answer took the keys on.
        focus = QApplication::focusWidget();
        if (hadFocus && (!focus || focus == this || isAncestorOf(focus))) {
            if (QWidget *back = openerNow())
                back->setFocus(Qt::OtherFocusReason);
        }
        hide();
        deleteLater();
    }
    if (then)
        then();
}

void ModalOverlay::endPromise(const QVariant &value)
{
    if (m_future.isFinished())
        return;
    m_promise.addResult(value);
    m_promise.finish();
}

QCoro::Task<QVariant> ModalOverlay::wait(ModalOverlay *overlay)
{
    QFuture<QVariant> future = overlay->result();
    Ended ended { overlay };
    co_await ended;
    co_return future.resultCount() > 0 ? future.result() : QVariant();
}

QCoro::Task<void> ModalOverlay::waitClosed(ModalOverlay *overlay)
{
    Ended ended { overlay };
    co_await ended;
}

ModalOverlay *ModalOverlay::enclosing(const QWidget *inside)
{
    for (QObject *o = inside ? inside->parent() : nullptr; o; o = o->parent()) {
        if (auto *overlay = qobject_cast<ModalOverlay *>(o))
            return overlay;
    }
    return nullptr;
}

ModalOverlay *ModalOverlay::topmost(const QWidget *window)
{
    using namespace modal_overlay;
    if (!window)
        return nullptr;
    const auto open = [window](const ModalOverlay *layer) {
        return layer && !layer->isFinished() && layer->isVisible() && layer->window() == window;
    };
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto *layer = qobject_cast<ModalOverlay *>(w);
        if (layer && open(layer))
            return layer;
    }
    const QList<QPointer<ModalOverlay>> &layers = holds().layers;
    for (qsizetype i = layers.size(); i-- > 0;) {
        if (ModalOverlay *layer = layers.at(i); open(layer))
            return layer;
    }
    return nullptr;
}

QRect ModalOverlay::contentArea() const
{
    // What shows over the barrier; the app-wide displays and the focus ring
    // laid over the whole layer are no content.
    QRect area;
    for (QObject *child : children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isHidden() || widget->isWindow() || qobject_cast<LoadingOverlay *>(widget)
            || widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        area |= widget->geometry();
    }
    return area.isEmpty() ? rect() : area & rect();
}

void ModalOverlay::closeAll(QWidget *window, const std::function<bool(const ModalOverlay *)> &stays)
{
    if (!window)
        return;
    // Qt's popups (a menu, a list of a combo box) close one by one, the top
    // one first; each has closed before the next is asked for.
    for (QWidget *popup = QApplication::activePopupWidget(); popup; popup = QApplication::activePopupWidget()) {
        if (!popup->parentWidget() || popup->parentWidget()->window() != window || !popup->close())
            break;
    }
    const QList<QWidget *> tops = QApplication::topLevelWidgets();
    for (QWidget *top : tops) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (dialog && dialog->isVisible() && dialog->parentWidget() && dialog->parentWidget()->window() == window)
            dialog->reject();
    }
    // Children come after their parents, and a later overlay over an earlier
    // one: from the end, the top one goes first.
    const QList<ModalOverlay *> open = window->findChildren<ModalOverlay *>();
    QList<QPointer<ModalOverlay>> guarded(open.cbegin(), open.cend());
    for (auto it = guarded.crbegin(); it != guarded.crend(); ++it) {
        if (*it && !(*it)->isFinished() && !(stays && stays(*it)))
            (*it)->finish();
    }
}

void ModalOverlay::dismiss()
{
    leave();
}

void ModalOverlay::leave(const QVariant &result)
{
    if (m_finished || m_question)
        return;
    const QPointer<ModalOverlay> self(this);
    m_question = askBeforeDropping(this, this, m_askDiscard, [self, result] {
        if (self)
            self->finish(result);
    });
}

ModalOverlay *askBeforeDropping(const QWidget *part, QWidget *over, const DiscardQuestion &ask, std::function<void()> drop)
{
    if (!ask || !TypedText::heldIn(part)) {
        drop();
        return nullptr;
    }
    ModalOverlay *question = nullptr;
    KeyboardFocus::openFrom(TypedText::keysAsClickBegan(), [&] { question = ask(over, std::move(drop)); });
    return question;
}

bool ModalOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize)
        setGeometry(m_host->rect());
    return QWidget::eventFilter(watched, event);
}

void ModalOverlay::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    m_secondPress = false;
    if (!childAt(event->position().toPoint()))
        setFocus(Qt::MouseFocusReason);
}

void ModalOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    m_secondPress = true;
}

void ModalOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The second click of a double click belongs with the first: it was
    // meant for what opened this overlay (had the first click met the
    // barrier, the overlay would be gone), so it does not close it.
    if (std::exchange(m_secondPress, false))
        return;
    // Only a click on the barrier itself, not one that a content widget let through.
    if (!childAt(event->position().toPoint()) && m_dismissible && !m_finished)
        dismiss();
}

void ModalOverlay::keyPressEvent(QKeyEvent *event)
{
    // No key goes on to the host: what lies beneath is not for the keyboard now.
    event->accept();
    if (event->key() == Qt::Key_Escape && m_dismissible && !m_finished)
        dismiss();
}

void ModalOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barrier);
}

void ModalOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutContent();
}

QWidget *firstTabStop(const QWidget *area)
{
    if (!area)
        return nullptr;
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (area->isAncestorOf(w) && KeyboardFocus::isTabStop(w))
            return w;
    }
    return nullptr;
}

namespace modal_overlay {
constexpr char kDestructive[] = "chengxiDestructive";
} // namespace modal_overlay

void markClosingAnswers(QWidget *bar)
{
    bar->setProperty(modal_overlay::kClosingAnswers, true);
}

void markDestructive(QWidget *control)
{
    control->setProperty(modal_overlay::kDestructive, true);
}

bool isDestructive(const QWidget *control)
{
    return control && control->property(modal_overlay::kDestructive).toBool();
}

QWidget *overlayHost(QWidget *preferred)
{
    if (preferred)
        return preferred;
    if (QWidget *active = QApplication::activeWindow())
        return active;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && !w->inherits("QMenu"))
            return w;
    }
    return nullptr;
}

#include "moc_modal_overlay.cpp"
