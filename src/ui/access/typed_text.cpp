#include "ui/access/typed_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace typed_text {

bool isTextField(const QObject *object)
{
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QPlainTextEdit *>(object)
        || qobject_cast<const QTextEdit *>(object);
}

QString textOf(const QWidget *field)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(field))
        return line->text();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(field))
        return plain->toPlainText();
    if (const auto *rich = qobject_cast<const QTextEdit *>(field))
        return rich->toPlainText();
    return {};
}

// The text field an event to `receiver` is for: the field, its viewport,
// its context menu (a window of its own, but the field's child).
QWidget *fieldOf(QObject *receiver)
{
    for (QObject *o = receiver; o; o = o->parent()) {
        if (isTextField(o))
            return static_cast<QWidget *>(o);
    }
    return nullptr;
}

struct State
{
    // The field the person's input under way is for: every change of it
    // until that input ends is theirs.
    QPointer<QWidget> typingInto;
    bool endQueued = false;
    // The keys before the last click that moved them, and the press that did.
    QPointer<QWidget> lastFocus;
    QPointer<QWidget> beforeClick;
    quint64 movedAt = 0;
    quint64 presses = 0;
    bool movedSincePress = false;
    ulong lastPressTime = 0;
};

State &state()
{
    static State s;
    return s;
}

// What the program put in a field last; a child of the field, so it goes with it.
class Baseline final : public QObject
{
public:
    explicit Baseline(QWidget *field)
        : QObject(field)
        , m_field(field)
        , m_text(textOf(field))
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            connect(line, &QLineEdit::textChanged, this, &Baseline::changed);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(field))
            connect(plain, &QPlainTextEdit::textChanged, this, &Baseline::changed);
        else if (auto *rich = qobject_cast<QTextEdit *>(field))
            connect(rich, &QTextEdit::textChanged, this, &Baseline::changed);
    }

    static Baseline *of(QWidget *field)
    {
        for (QObject *child : field->children()) {
            if (auto *baseline = dynamic_cast<Baseline *>(child))
                return baseline;
        }
        return new Baseline(field);
    }
    static const Baseline *find(const QWidget *field)
    {
        for (const QObject *child : field->children()) {
            if (const auto *baseline = dynamic_cast<const Baseline *>(child))
                return baseline;
        }
        return nullptr;
    }

    bool differs() const { return textOf(m_field) != m_text; }

private:
    void changed()
    {
        if (state().typingInto == m_field)
            return;
        // A multi-line field's node edits its document past any event to
        // the field; the program's setPlainText leaves nothing to undo.
        const QTextDocument *document = nullptr;
        if (const auto *plain = qobject_cast<const QPlainTextEdit *>(m_field))
            document = plain->document();
        else if (const auto *rich = qobject_cast<const QTextEdit *>(m_field))
            document = rich->document();
        if (document && document->isUndoAvailable())
            return;
        m_text = textOf(m_field);
    }

    QWidget *m_field;
    QString m_text;
};

bool isPersonsInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::ContextMenu:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

const QEvent::Type inputEnded = QEvent::Type(QEvent::registerEventType());

class Watch final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Polish && isTextField(receiver)) {
            // From its first showing, what it holds is the program's.
            Baseline::of(static_cast<QWidget *>(receiver));
        } else if (type == QEvent::FocusIn && receiver->isWidgetType()) {
            noteFocus(static_cast<QWidget *>(receiver), static_cast<QFocusEvent *>(event)->reason());
        }
        if (!isPersonsInput(type))
            return false;
        if (type == QEvent::MouseButtonPress)
            notePress(static_cast<QInputEvent *>(event)->timestamp());
        else if (type == QEvent::KeyPress)
            state().beforeClick = nullptr;
        // The person's input goes to one receiver at a time: it is for a
        // field or it ends what went to one.
        QWidget *field = fieldOf(receiver);
        state().typingInto = field;
        if (!field)
            return false;
        Baseline::of(field);
        // It ends with its delivery: the first posted event after it, ahead
        // of any posted before.
        if (!std::exchange(state().endQueued, true))
            QCoreApplication::postEvent(this, new QEvent(inputEnded), Qt::HighEventPriority);
        return false;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != inputEnded)
            return QObject::event(event);
        state().endQueued = false;
        state().typingInto = nullptr;
        return true;
    }

private:
    // A press moves the keys before it is delivered (the window system's
    // click focus) or while it is (a barrier taking them): either way the
    // move belongs with the press under way.
    static void noteFocus(QWidget *to, Qt::FocusReason reason)
    {
        State &s = state();
        if (reason == Qt::MouseFocusReason) {
            s.beforeClick = s.lastFocus;
            s.movedAt = s.presses;
            s.movedSincePress = true;
        } else {
            s.beforeClick = nullptr;
            s.movedSincePress = false;
        }
        s.lastFocus = to;
    }
    static void notePress(ulong timestamp)
    {
        State &s = state();
        // The same press handed on to the parents of what it met.
        if (s.presses > 0 && timestamp == s.lastPressTime)
            return;
        s.lastPressTime = timestamp;
        ++s.presses;
        if (std::exchange(s.movedSincePress, false))
            s.movedAt = s.presses;
    }
};

} // namespace typed_text

// As the application is made: every field is watched before it first shows.
static void watchTypedText()
{
    qApp->installEventFilter(new typed_text::Watch(qApp));
}
Q_COREAPP_STARTUP_FUNCTION(watchTypedText)

bool TypedText::heldIn(const QWidget *part)
{
    using typed_text::Baseline;
    if (!part)
        return false;
    const auto holds = [](const QWidget *field) {
        const Baseline *baseline = Baseline::find(field);
        return baseline && baseline->differs();
    };
    if (typed_text::isTextField(part) && holds(part))
        return true;
    const QList<QWidget *> inside = part->findChildren<QWidget *>();
    return std::any_of(inside.cbegin(), inside.cend(),
        [&holds](const QWidget *w) { return typed_text::isTextField(w) && holds(w); });
}

TypedText::ReaderEdit::ReaderEdit(QWidget *field)
    : m_before(typed_text::state().typingInto)
{
    typed_text::Baseline::of(field);
    typed_text::state().typingInto = field;
}

TypedText::ReaderEdit::~ReaderEdit()
{
    typed_text::state().typingInto = m_before;
}

QWidget *TypedText::keysAsClickBegan()
{
    const typed_text::State &s = typed_text::state();
    if (s.beforeClick && s.movedAt == s.presses)
        return s.beforeClick;
    return QApplication::focusWidget();
}
