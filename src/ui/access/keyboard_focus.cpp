#include "ui/access/keyboard_focus.h"

#include "ui/access/press_action.h"
#include "ui/access/stack_access.h"
#include "ui/access/tab_bar_access.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTextEdit>

#include <algorithm>
#include <functional>
#include <utility>

namespace keyboard_focus {

bool isEnter(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
}

// Keys that move within a widget or between widgets: the person is at the
// keyboard now, so the focus shows.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

constexpr char ringOutsideKey[] = "keyboardFocusRingOutside";

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

// Drawn just inside the edges of the focused widget, as a child of it: it
// moves, scrolls and goes with the widget, and never takes the mouse. The
// text of an input or a label starts at its edge: their ring stands just
// outside them, in the nearest parent with room for it (never out of a
// scrolled view), so no glyph is drawn over.
class FocusRing final : public QWidget
{
public:
    static constexpr int kOutset = 4;

    FocusRing()
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    QWidget *target() const { return m_target; }

    void follow(QWidget *target)
    {
        for (const QPointer<QWidget> &watched : std::as_const(m_watched)) {
            if (watched)
                watched->removeEventFilter(this);
        }
        m_watched.clear();
        disconnect(m_gone);
        m_target = target;
        if (!target) {
            hide();
            return;
        }
        QWidget *host = target;
        if ((isTextInput(target) || qobject_cast<QLabel *>(target) || target->property(ringOutsideKey).toBool())
            && target->parentWidget()) {
            host = target->parentWidget();
            while (!host->rect().contains(around(host)) && !host->isWindow() && host->parentWidget()
                && !qobject_cast<QAbstractScrollArea *>(host->parentWidget()))
                host = host->parentWidget();
        }
        m_outside = host != target;
        setParent(host);
        // It follows the widget's size (a text that changes resizes it) and,
        // outside it, where the widget stands in its host, through each
        // parent between.
        for (QWidget *w = target;; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_watched << w;
            if (w == host || w->parentWidget() == host)
                break;
        }
        // Beside its widget, it goes when the widget does.
        m_gone = connect(target, &QObject::destroyed, this, &QWidget::hide);
        place();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
            place();
            break;
        case QEvent::Hide:
            if (m_outside && watched == m_target)
                hide();
            break;
        case QEvent::Show:
            if (m_outside && watched == m_target)
                show();
            break;
        default:
            break;
        }
        return false;
    }

    // Two bands, a deep accent outside and white inside: one of them stands
    // out on any background, a white page or a filled accent button alike.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
        painter.setPen(QPen(outerColor(), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }

public:
    // The app's blue, darkened to stand out on white and on the blue alike.
    static QColor outerColor() { return QColor(0x62, 0xB9, 0xF6).darker(170); }

private:
    // The widget's rect with the ring's room around it, in `host`. Where a
    // label stands nearer on a side (a field's title just above it), the
    // ring takes only the room up to the label, so none of its text is
    // drawn over.
    QRect around(const QWidget *host) const
    {
        const QRect widget(m_target->mapTo(host, QPoint(0, 0)), m_target->size());
        QRect ring = widget.adjusted(-kOutset, -kOutset, kOutset, kOutset);
        for (const QLabel *label : host->findChildren<QLabel *>()) {
            if (label == m_target || !label->isVisible() || m_target->isAncestorOf(label))
                continue;
            const QRect beside(label->mapTo(host, QPoint(0, 0)), label->size());
            if (!beside.intersects(ring) || beside.intersects(widget))
                continue;
            if (beside.bottom() < widget.top())
                ring.setTop(qMax(ring.top(), beside.bottom() + 1));
            else if (beside.top() > widget.bottom())
                ring.setBottom(qMin(ring.bottom(), beside.top() - 1));
            else if (beside.right() < widget.left())
                ring.setLeft(qMax(ring.left(), beside.right() + 1));
            else
                ring.setRight(qMin(ring.right(), beside.left() - 1));
        }
        return ring;
    }

    void place()
    {
        if (!m_target)
            return;
        setGeometry(m_outside ? around(parentWidget()) : m_target->rect());
        raise();
    }

    QPointer<QWidget> m_target;
    QList<QPointer<QWidget>> m_watched;
    QMetaObject::Connection m_gone;
    bool m_outside = false;
};

bool takesTab(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy() && widget->isVisible()
        && widget->isEnabled();
}

bool isBoxAroundStops(const QWidget *widget)
{
    const auto *box = qobject_cast<const QScrollArea *>(widget);
    if (!box || !box->widget())
        return false;
    const QList<QWidget *> inside = box->widget()->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(), takesTab);
}

constexpr char fittedBox[] = "keyboardFocusFittedBox";

// A scroll box is a stop only while someone acts on it: it scrolls and
// holds no control of its own, so the arrows and Page keys are what move
// it. A box around controls scrolls to each as Tab reaches it, and a box
// that shows all it holds is a filler: as a stop it would only tell a
// reader of a nameless container.
void fitBoxPolicy(QScrollArea *box)
{
    const QWidget *content = box->widget();
    const bool scrolls
        = content && (content->height() > box->viewport()->height() || content->width() > box->viewport()->width());
    const Qt::FocusPolicy policy = scrolls && !isBoxAroundStops(box) ? Qt::StrongFocus : Qt::NoFocus;
    if (box->focusPolicy() != policy)
        box->setFocusPolicy(policy);
}

// Every scroll box around the widget scrolls so that it shows: Qt does so
// only when Tab moves within the box, not when it comes in from outside.
void scrollIntoView(QWidget *widget)
{
    QWidget *inner = widget;
    for (QWidget *w = widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        auto *box = qobject_cast<QScrollArea *>(w);
        if (!box || !box->widget() || !box->widget()->isAncestorOf(inner))
            continue;
        box->ensureWidgetVisible(inner, 8, 8);
        inner = box;
    }
}

class KeyboardRules final : public QObject
{
public:
    using QObject::QObject;

    QWidget *ringed() const { return m_ring && m_ring->isVisible() ? m_ring->target() : nullptr; }

    // The stop the last click chose, where the keys may go in place of
    // `going`: what it pressed, or the control around that (an item view
    // around its viewport), shown and taking Tab, outside `going`. None once
    // a key was typed or the focus moved since: the click no longer stands
    // for where the person is (a panel it opened holds the keys).
    QWidget *chosen(const QWidget *going) const
    {
        QWidget *control = nullptr;
        for (QWidget *w = m_pressed; w && !w->isWindow(); w = w->parentWidget()) {
            // A press on a box's content, beside its controls, chose none of them.
            if (qobject_cast<QScrollArea *>(w))
                return nullptr;
            if (w->focusPolicy() & Qt::TabFocus) {
                control = w;
                break;
            }
        }
        if (!control || !takesTab(control) || (going && (control == going || going->isAncestorOf(control)))
            || (going && control->window() != going->window()))
            return nullptr;
        return control;
    }

    // `coming` stands where `going` stood (until `going` shows again).
    void replaced(QWidget *going, QWidget *coming)
    {
        if (!m_replacements.contains(going))
            connect(going, &QObject::destroyed, this, [this](QObject *gone) { m_replacements.remove(gone); });
        m_replacements.insert(going, coming);
    }

    QWidget *replacement(const QWidget *going) const { return m_replacements.value(going); }

    // The keys go to what stands in for their holder; a click before still
    // says where they go once what it asked for shows.
    void giveInPlace(QWidget *to)
    {
        const QScopedValueRollback<bool> handing(m_handingOver, true);
        to->setFocus(Qt::OtherFocusReason);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Polish:
            // A box left with Qt's policy follows the rule; before it stands
            // laid out, none is known to scroll. One its page made no stop stays so.
            if (auto *box = qobject_cast<QScrollArea *>(widget); box && box->focusPolicy() == Qt::StrongFocus) {
                box->setProperty(fittedBox, true);
                box->setFocusPolicy(Qt::NoFocus);
            }
            break;
        case QEvent::FocusIn:
            // The keys moved: a click before no longer says where they go
            // (unless they only wait for what it asked for to show).
            if (!m_handingOver)
                m_pressed = nullptr;
            focusIn(widget, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusOut:
            if (m_ring && m_ring->target() == widget)
                m_ring->follow(nullptr);
            break;
        case QEvent::MouseButtonPress: {
            m_keyboard = false;
            // What the press landed on, not a parent Qt hands it on to.
            const quint64 at = static_cast<QMouseEvent *>(event)->timestamp();
            if (!m_pressed || at != m_pressedAt) {
                m_pressed = widget;
                m_pressedAt = at;
            }
            break;
        }
        case QEvent::Hide:
            handOverFrom(widget, event);
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Since the last key, a focus that moves shows where it went
            // (Tab, an arrow, a panel opened or closed by a key); since the
            // last click it does not, also when Qt moves it "by Tab" because
            // the clicked widget went away.
            m_keyboard = true;
            m_pressed = nullptr;
            // Tab reads the policies as they stand: the boxes' first, once
            // per key (the filter sees it again at each parent it goes to).
            const QWidget *receiver = QApplication::focusWidget() ? QApplication::focusWidget() : widget->window();
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && widget == receiver) {
                for (QScrollArea *box : widget->window()->findChildren<QScrollArea *>()) {
                    if (box->property(fittedBox).toBool())
                        fitBoxPolicy(box);
                }
            }
            if (isNavigationKey(key->key()))
                ringFocus();
            auto *button = qobject_cast<QAbstractButton *>(widget);
            if (button && isEnter(key) && !key->isAutoRepeat() && button->hasFocus() && button->isEnabled()) {
                PressAction::press(button);
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The part that holds the keys hides (a click chose another kind, day or
    // entry, and the part gives way to what it shows): the keys go to what
    // the click chose, before Qt passes them along the window's chain (to
    // the rail). A part made again hands them over itself (handOver).
    void handOverFrom(QWidget *going, const QEvent *event)
    {
        if (event->spontaneous() || going->isWindow())
            return;
        const QWidget *focus = QApplication::focusWidget();
        if (!focus || (focus != going && !going->isAncestorOf(focus)))
            return;
        if (QWidget *to = chosen(going))
            to->setFocus(Qt::MouseFocusReason);
    }

    // An arrow within a list or a field moves no focus: the ring goes on
    // the widget that holds it.
    void ringFocus()
    {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->isWindow() || ringed() == focus || !(focus->focusPolicy() & Qt::TabFocus))
            return;
        if (!m_ring)
            m_ring = new FocusRing;
        m_ring->follow(focus);
    }

    void focusIn(QWidget *widget, Qt::FocusReason reason)
    {
        const bool fromKeys = (m_keyboard && reason != Qt::MouseFocusReason) || reason == Qt::ShortcutFocusReason;
        // A layer puts the keys on its first control however it was opened:
        // they must not stand out of sight (below a bar under its scroll box).
        if (fromKeys || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::PopupFocusReason)
            scrollIntoView(widget);
        // A layer focused for want of a control is no place to ring.
        const bool tabStop = widget->focusPolicy() & Qt::TabFocus;
        if (!((fromKeys && tabStop) || isTextInput(widget)) || widget->isWindow()) {
            if (m_ring)
                m_ring->follow(nullptr);
            return;
        }
        if (!m_ring)
            m_ring = new FocusRing;
        m_ring->follow(widget);
    }

    // The ring lives in the widget it marks and goes with it; a new one is
    // made when needed.
    QPointer<FocusRing> m_ring;
    bool m_keyboard = false;
    QPointer<QWidget> m_pressed;
    quint64 m_pressedAt = 0;
    bool m_handingOver = false;
    QHash<const QObject *, QPointer<QWidget>> m_replacements;
};

KeyboardRules *&rules()
{
    static KeyboardRules *instance = nullptr;
    return instance;
}

class SubmitOnEnter final : public QObject
{
public:
    SubmitOnEnter(QWidget *form, QAbstractButton *submit)
        : QObject(form)
        , m_submit(submit)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(key) || key->isAutoRepeat() || !qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            return false;
        if (m_submit && m_submit->isEnabled() && m_submit->isVisible())
            m_submit->click();
        return true;
    }

private:
    QPointer<QAbstractButton> m_submit;
};

// The last stop that `takes` standing before `anchor` in its window's tree
// of widgets (where the anchor stands on the page), or null.
QWidget *stopStandingBefore(QWidget *anchor, const std::function<bool(const QWidget *)> &takes)
{
    QWidget *window = anchor->window();
    QWidget *before = nullptr;
    bool reached = false;
    const std::function<void(QWidget *)> visit = [&](QWidget *w) {
        if (w == anchor) {
            reached = true;
            return;
        }
        if (w != window && w->focusPolicy() != Qt::NoFocus && takes(w))
            before = w;
        for (QObject *child : w->children()) {
            auto *widget = qobject_cast<QWidget *>(child);
            if (widget && !widget->isWindow())
                visit(widget);
            if (reached)
                return;
        }
    };
    visit(window);
    return reached ? before : nullptr;
}

// The centre of `widget` in its window.
QPoint centreInWindow(const QWidget *widget)
{
    return widget->mapTo(widget->window(), widget->rect().center());
}

// The stop inside `area` nearest to `at` (in the window), where the keys'
// holder stood: the one standing there, else the closest; the first in the
// Tab order of those as near.
QWidget *nearestStopIn(QWidget *area, QPoint at)
{
    QWidget *nearest = nullptr;
    int nearestDistance = 0;
    for (QWidget *w = area->nextInFocusChain(); w && w != area; w = w->nextInFocusChain()) {
        if (!area->isAncestorOf(w) || !KeyboardFocus::isTabStop(w))
            continue;
        const QRect box(w->mapTo(w->window(), QPoint(0, 0)), w->size());
        const int dx = std::max({ box.left() - at.x(), 0, at.x() - box.right() });
        const int dy = std::max({ box.top() - at.y(), 0, at.y() - box.bottom() });
        if (!nearest || dx + dy < nearestDistance) {
            nearest = w;
            nearestDistance = dx + dy;
        }
    }
    return nearest;
}

} // namespace keyboard_focus

void KeyboardFocus::install()
{
    PressAction::install();
    TabBarAccess::install();
    StackAccess::install();
    auto *&rules = keyboard_focus::rules();
    if (rules || !qApp)
        return;
    rules = new keyboard_focus::KeyboardRules(qApp);
    qApp->installEventFilter(rules);
}

bool KeyboardFocus::isTabStop(const QWidget *widget)
{
    return keyboard_focus::takesTab(widget) && !keyboard_focus::isBoxAroundStops(widget);
}

void KeyboardFocus::ringOutside(QWidget *control)
{
    control->setProperty(keyboard_focus::ringOutsideKey, true);
}

QWidget *KeyboardFocus::ringedWidget()
{
    return keyboard_focus::rules() ? keyboard_focus::rules()->ringed() : nullptr;
}

void KeyboardFocus::submitOnEnter(QWidget *form, QAbstractButton *submit)
{
    form->installEventFilter(new keyboard_focus::SubmitOnEnter(form, submit));
}

std::optional<int> KeyboardFocus::columnStep(const QKeyEvent *key, int at, int count)
{
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || count <= 0)
        return std::nullopt;
    switch (key->key()) {
    case Qt::Key_Up:
        return qMax(0, at - 1);
    case Qt::Key_Down:
        return qMin(count - 1, at + 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    default:
        return std::nullopt;
    }
}

bool KeyboardFocus::holdsFocus(const QWidget *part)
{
    const QWidget *held = part ? part->window()->focusWidget() : nullptr;
    return held && (held == part || part->isAncestorOf(held));
}

void KeyboardFocus::placeStopsBefore(QWidget *part, QWidget *anchor)
{
    placeStopsBefore(QList<QWidget *> { part }, anchor);
}

void KeyboardFocus::placeStopsWhereTheyStand(QWidget *part)
{
    placeStopsBefore(QList<QWidget *> { part }, part);
}

void KeyboardFocus::placeStopsBefore(const QList<QWidget *> &parts, QWidget *anchor)
{
    if (parts.isEmpty() || !anchor)
        return;
    QWidget *window = anchor->window();
    QHash<const QWidget *, int> partIndex;
    for (qsizetype i = 0; i < parts.size(); ++i)
        partIndex.insert(parts.at(i), int(i));
    // The part a widget is in, or -1.
    const auto partOf = [&partIndex](const QWidget *w) {
        for (; w; w = w->parentWidget()) {
            if (const auto found = partIndex.constFind(w); found != partIndex.cend())
                return *found;
        }
        return -1;
    };
    QList<QList<QWidget *>> stops(parts.size());
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        const int part = partOf(w);
        // A part that is a stop itself comes before what it holds.
        if (part >= 0 && w == parts.at(part))
            stops[part].prepend(w);
        else if (part >= 0)
            stops[part].append(w);
    }
    // The last stop standing before the anchor in the window's tree of
    // widgets: where the anchor stands on the page. Its place in the Tab
    // chain may be stale: moving a part's stops leaves its plain containers
    // (no stops themselves) where they were.
    QWidget *before = keyboard_focus::stopStandingBefore(anchor, [&partOf](const QWidget *w) { return partOf(w) < 0; });
    if (!before) {
        // None before it on the page: after the last stop before it in the chain.
        before = anchor->previousInFocusChain();
        while (before != anchor && (before->focusPolicy() == Qt::NoFocus || partOf(before) >= 0))
            before = before->previousInFocusChain();
        if (before == anchor)
            return;
    }
    // The stop that Tab reaches after `from` now.
    const auto nextStop = [window](QWidget *from) {
        QWidget *w = from->nextInFocusChain();
        while (w != window && w != from && w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        return w;
    };
    for (const QList<QWidget *> &partStops : std::as_const(stops)) {
        for (QWidget *stop : partStops) {
            // Moving a stop is costly; most already stand where they go.
            if (nextStop(before) != stop)
                QWidget::setTabOrder(before, stop);
            before = stop;
        }
    }
}

KeyboardFocus::ControlTrace KeyboardFocus::trace(QWidget *control)
{
    if (!control)
        return {};
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
    return ControlTrace { control->metaObject()->className(), control->objectName(),
        node ? node->text(QAccessible::Name) : QString(), control->mapTo(control->window(), control->rect().center()) };
}

namespace keyboard_focus {

QPointer<QWidget> &openingFrom()
{
    static QPointer<QWidget> opener;
    return opener;
}

} // namespace keyboard_focus

void KeyboardFocus::openFrom(QWidget *opener, const std::function<void()> &open)
{
    const QPointer<QWidget> before = std::exchange(keyboard_focus::openingFrom(), opener);
    open();
    keyboard_focus::openingFrom() = before;
}

QWidget *KeyboardFocus::openerNow()
{
    QWidget *opener = keyboard_focus::openingFrom();
    return opener ? opener : QApplication::focusWidget();
}

QWidget *KeyboardFocus::stopBefore(QWidget *control)
{
    return control ? keyboard_focus::stopStandingBefore(control, keyboard_focus::takesTab) : nullptr;
}

QWidget *KeyboardFocus::counterpart(const ControlTrace &trace, QWidget *within)
{
    if (trace.isNull() || !within || (trace.key.isEmpty() && trace.name.isEmpty()))
        return nullptr;
    QWidget *best = nullptr;
    int bestDistance = 0;
    for (QWidget *w : within->findChildren<QWidget *>()) {
        if (w->metaObject()->className() != trace.className || !w->isVisible() || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (!trace.key.isEmpty() ? w->objectName() != trace.key : KeyboardFocus::trace(w).name != trace.name)
            continue;
        const int distance = (w->mapTo(w->window(), w->rect().center()) - trace.at).manhattanLength();
        if (!best || distance < bestDistance) {
            best = w;
            bestDistance = distance;
        }
    }
    return best;
}

void KeyboardFocus::handOver(QWidget *going, QWidget *coming)
{
    keyboard_focus::KeyboardRules *rules = keyboard_focus::rules();
    if (!going || coming == going)
        return;
    if (rules && coming)
        rules->replaced(going, coming);
    if (!holdsFocus(going))
        return;
    if (QWidget *chosen = rules ? rules->chosen(going) : nullptr) {
        chosen->setFocus(Qt::MouseFocusReason);
        return;
    }
    if (!coming)
        return;
    const QPoint held = keyboard_focus::centreInWindow(going->window()->focusWidget());
    if (!coming->isVisible()) {
        if (coming->parentWidget() == going->parentWidget())
            coming->setGeometry(going->geometry());
        coming->show();
    }
    QWidget *nearest = keyboard_focus::nearestStopIn(coming, held);
    QWidget *to = nearest ? nearest : coming;
    if (rules)
        rules->giveInPlace(to);
    else
        to->setFocus(Qt::OtherFocusReason);
}

QWidget *KeyboardFocus::standIn(QWidget *gone)
{
    keyboard_focus::KeyboardRules *rules = keyboard_focus::rules();
    if (!gone)
        return nullptr;
    const QPoint stood = keyboard_focus::centreInWindow(gone);
    // Each step follows one part made again; a part shown again stands for itself.
    for (int step = 0; rules && gone && step < 8; ++step) {
        QWidget *by = nullptr;
        for (QWidget *w = gone; w && !by && !w->isVisible() && !w->isWindow(); w = w->parentWidget())
            by = rules->replacement(w);
        if (!by)
            return nullptr;
        if (by->isVisible()) {
            QWidget *nearest = keyboard_focus::nearestStopIn(by, stood);
            return nearest ? nearest : by;
        }
        gone = by;
    }
    return nullptr;
}
