#include "ui/access/keyboard_focus.h"

#include "ui/access/focus_ring.h"
#include "ui/access/keyboard_rules.h"
#include "ui/access/line_edit_access.h"
#include "ui/access/out_of_sight.h"
#include "ui/access/press_action.h"
#include "ui/access/stack_access.h"
#include "ui/access/tab_bar_access.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>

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
            // A line input never placed its cursor tells the first place it
            // takes as a cursor move: on the first Tab into it, before Qt
            // tells the focus, and a reader then takes the input for the focus
            // already and says nothing of it. Placed here, before it shows,
            // the first Tab tells the focus first.
            if (auto *line = qobject_cast<QLineEdit *>(widget))
                line->setCursorPosition(line->cursorPosition());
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
};

KeyboardRules *&rules()
{
    static KeyboardRules *instance = nullptr;
    return instance;
}
bool rulesInstalled()
{
    return rules() != nullptr;
}

QWidget *clickedStop(const QWidget *going)
{
    return rules() ? rules()->chosen(going) : nullptr;
}

void giveInPlace(QWidget *to)
{
    if (rules())
        rules()->giveInPlace(to);
    else
        to->setFocus(Qt::OtherFocusReason);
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

} // namespace keyboard_focus

void KeyboardFocus::install()
{
    PressAction::install();
    TabBarAccess::install();
    StackAccess::install();
    LineEditAccess::install();
    OutOfSight::install();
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
