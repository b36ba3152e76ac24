#include "ui/util/keyboard_focus.h"

#include "ui/widgets/app_style.h"
#include "ui/widgets/press_action.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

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

bool isTextInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QTextEdit *>(widget);
}

// Drawn just inside the edges of the focused widget, as a child of it: it
// moves, scrolls and goes with the widget, and never takes the mouse.
class FocusRing final : public QWidget
{
public:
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
        if (m_target)
            m_target->removeEventFilter(this);
        m_target = target;
        if (!target) {
            hide();
            return;
        }
        setParent(target);
        target->installEventFilter(this);
        setGeometry(target->rect());
        raise();
        show();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::Resize)
            setGeometry(m_target->rect());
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
    static QColor outerColor() { return AppStyle::primary.darker(170); }

private:
    QPointer<QWidget> m_target;
};

class KeyboardRules final : public QObject
{
public:
    using QObject::QObject;

    QWidget *ringed() const { return m_ring && m_ring->isVisible() ? m_ring->target() : nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            focusIn(widget, static_cast<QFocusEvent *>(event)->reason());
            break;
        case QEvent::FocusOut:
            if (m_ring && m_ring->target() == widget)
                m_ring->follow(nullptr);
            break;
        case QEvent::MouseButtonPress:
            m_keyboard = false;
            break;
        case QEvent::KeyPress: {
            auto *key = static_cast<QKeyEvent *>(event);
            // Since the last key, a focus that moves shows where it went
            // (Tab, an arrow, a panel opened or closed by a key); since the
            // last click it does not, also when Qt moves it "by Tab" because
            // the clicked widget went away.
            m_keyboard = true;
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

} // namespace keyboard_focus

void KeyboardFocus::install()
{
    PressAction::install();
    auto *&rules = keyboard_focus::rules();
    if (rules || !qApp)
        return;
    rules = new keyboard_focus::KeyboardRules(qApp);
    qApp->installEventFilter(rules);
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

void KeyboardFocus::placeStopsBefore(QWidget *part, QWidget *anchor)
{
    placeStopsBefore(QList<QWidget *> { part }, anchor);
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
        if (const int part = partOf(w); part >= 0)
            stops[part].append(w);
    }
    QWidget *before = anchor->previousInFocusChain();
    while (before != anchor && (before->focusPolicy() == Qt::NoFocus || partOf(before) >= 0))
        before = before->previousInFocusChain();
    if (before == anchor)
        return;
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

