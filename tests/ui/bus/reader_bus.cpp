/*
 * Starts a listener process, writes it commands as lines of JSON, and sorts the lines it prints
 * into a ready signal, answers and events. A mark, the renaming of a widget that is never shown,
 * travels the same way as the program's events, so its return shows that what was sent earlier has
 * arrived. start() must succeed before commands or waits are used. After that clear() sets the
 * point from which events, and Orca's utterances where an OrcaReader is attached, are counted. The
 * waits run the program's event loop, since the listener's output and a reader's questions are
 * both handled there.
 */
#include "reader_bus.h"

#include "orca_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace busreader {

namespace {

// A reader's listener answers within this, and Orca, behind the program
// under load, goes on to its next event within it; a CI machine under load
// is slow.
constexpr int timeoutMs = 20000;

} // namespace

namespace {

// A key's keysym and keycode on X's US keyboard (Xvfb's).
struct XKey
{
    // Zero stands for "not given": letters carry a keysym but no keycode, and a key missing from
    // the table carries neither.
    quint32 keysym = 0;
    quint32 keycode = 0;
};

// The modifiers matter only for Tab. Every other key gives the same pair whatever is held, so a
// letter has its lower-case keysym even with Shift.
XKey xKey(int key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Tab and Backtab are one physical key, keycode 23. Shift, or Backtab itself, changes only
        // the keysym.
        return { modifiers.testFlag(Qt::ShiftModifier) || key == Qt::Key_Backtab ? 0xfe20u : 0xff09u, 23 };
    case Qt::Key_Return:
        return { 0xff0d, 36 };
    case Qt::Key_Enter:
        return { 0xff8d, 104 };
    case Qt::Key_Escape:
        return { 0xff1b, 9 };
    case Qt::Key_Space:
        return { 0x20, 65 };
    case Qt::Key_Backspace:
        return { 0xff08, 22 };
    case Qt::Key_Delete:
        return { 0xffff, 119 };
    case Qt::Key_Home:
        return { 0xff50, 110 };
    case Qt::Key_Left:
        return { 0xff51, 113 };
    case Qt::Key_Up:
        return { 0xff52, 111 };
    case Qt::Key_Right:
        return { 0xff53, 114 };
    case Qt::Key_Down:
        return { 0xff54, 116 };
    case Qt::Key_PageUp:
        return { 0xff55, 112 };
    case Qt::Key_PageDown:
        return { 0xff56, 117 };
    case Qt::Key_End:
        return { 0xff57, 115 };
    case Qt::Key_F4:
        return { 0xffc1, 70 };
    case Qt::Key_Shift:
        return { 0xffe1, 50 };
    case Qt::Key_Control:
        return { 0xffe3, 37 };
    case Qt::Key_Alt:
        return { 0xffe9, 64 };
    case Qt::Key_Meta:
        return { 0xffeb, 133 };
    default:
        break;
    }
    // The digit row's keycodes run from 10 for 1 to 18 for 9, and Qt's digit codes are ASCII:
    // Key_3 gives keysym 0x33 and keycode 10 + 2 = 12.
    if (key >= Qt::Key_1 && key <= Qt::Key_9)
        return { quint32(key), quint32(10 + key - Qt::Key_1) };
    // 0 comes before 1 in ASCII but after 9 on the keyboard. The formula above would give it 9,
    // which is Escape's keycode.
    if (key == Qt::Key_0)
        return { quint32(key), 19 };
    // Letters: their lower-case keysym; the keycode is left to the keysym.
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return { quint32(key - Qt::Key_A + 'a'), 0 };
    return {};
}

// What the key types, as QTest gives it.
QString textOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Depends on the key and Shift alone. Keys that type nothing, such as the arrows, F4 or the
    // modifiers themselves, fall through to an empty string.
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Escape:
        return QString(QChar(0x1b));
    case Qt::Key_Space:
        return QStringLiteral(" ");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    default:
        break;
    }
    // Qt's letter codes are the upper-case ASCII letters, so Key_A is already "A": Shift keeps it
    // and otherwise it is lowered to "a". Lowering leaves a digit as it is.
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z)) {
        const QChar typed(key);
        return modifiers.testFlag(Qt::ShiftModifier) ? QString(typed) : QString(typed.toLower());
    }
    return {};
}

} // namespace

// Looks at done() first, so a condition that already holds returns without running the loop. A
// time-out of -1 never expires, which OrcaReader uses to leave the end of the wait to its own
// condition.
bool waitAnswering(const std::function<bool()> &done, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Wakes the loop to look again where no event would.
    QTimer look;
    look.start(5);
    while (!done()) {
        // The condition gets one last look after the deadline, as it may have come true since the
        // loop tested it.
        if (deadline.hasExpired())
            return done();
        // Sleeps until something happens and handles it at once. The 5 ms timer bounds that sleep,
        // so neither done() nor the deadline goes unchecked for long when the program is idle.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // processEvents() does not by itself carry out every deleteLater(), so objects waiting for
        // deletion are deleted here, as they would be in the normal event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

// Ctrl+Shift+Tab, for example, goes out as Shift down, Control down, Tab down, Tab up, Control up,
// Shift up.
void typeKey(QWindow *window, int key, Qt::KeyboardModifiers modifiers)
{
    // "held" is what the event reports as pressed. "as" serves only to choose the keysym and
    // keycode, as for Tab with Shift.
    const auto send = [window](QEvent::Type type, int code, Qt::KeyboardModifiers held, const QString &text,
                          Qt::KeyboardModifiers as) {
        const XKey x = xKey(code, as);
        QWindowSystemInterface::handleExtendedKeyEvent(window, type, code, held, x.keycode, x.keysym, 0, text);
        // Delivers the event before the next one is sent, so the program has acted on each press
        // and release in turn when typeKey() returns.
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    const std::pair<Qt::KeyboardModifier, Qt::Key> keys[] { { Qt::ShiftModifier, Qt::Key_Shift },
        { Qt::ControlModifier, Qt::Key_Control }, { Qt::AltModifier, Qt::Key_Alt },
        { Qt::MetaModifier, Qt::Key_Meta } };
    // Grows and shrinks with the modifier keys, so each event reports only those pressed so far. A
    // modifier's own press and its own release both include it.
    Qt::KeyboardModifiers held;
    for (const auto &[modifier, modifierKey] : keys) {
        if (modifiers.testFlag(modifier)) {
            held |= modifier;
            send(QEvent::KeyPress, modifierKey, held, {}, held);
        }
    }
    const QString text = textOf(key, modifiers);
    send(QEvent::KeyPress, key, held, text, modifiers);
    send(QEvent::KeyRelease, key, held, text, modifiers);
    // Walks the same table backwards, so the modifier pressed last is let go first.
    for (auto it = std::crbegin(keys); it != std::crend(keys); ++it) {
        if (modifiers.testFlag(it->first)) {
            send(QEvent::KeyRelease, it->second, held, {}, held);
            held &= ~it->first;
        }
    }
}

QString Heard::said() const
{
    // Both values go in with one arg() call, so a name that itself contains "%1" or "%2" is left
    // as it is.
    return QStringLiteral("%1 '%2'").arg(role, name);
}

// Defined here and not in the header, where QWidget is only declared: the marks' unique_ptrs need
// the whole type to be destroyed.
ReaderBus::ReaderBus() = default;

ReaderBus::~ReaderBus()
{
    // There is no process if start() was never called.
    if (!m_listener)
        return;
    // Its input closed, the listener ends its loop.
    m_listener->closeWriteChannel();
    // A listener that has not ended after 5 seconds is killed and waited for, so the QProcess is
    // not destroyed while its process runs. This happens in the destructor's body, while the
    // members that readLines() fills still exist.
    if (!m_listener->waitForFinished(5000)) {
        m_listener->kill();
        m_listener->waitForFinished();
    }
}

// Writes the reason only when it returns false, and then through the pointer unchecked, so the
// caller must pass a real string. On xcb it may take up to timeoutMs, while the bridge comes on.
bool ReaderBus::available(QString *why)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        *why = QStringLiteral("not on xcb but on %1").arg(QGuiApplication::platformName());
        return false;
    }
    // The bridge comes on once it has found the accessibility bus.
    if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, timeoutMs)) {
        *why = QStringLiteral("Qt's accessibility is off (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)");
        return false;
    }
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        *why = QStringLiteral("no D-Bus session");
        return false;
    }
    return true;
}

// Goes through three stages, each with its own time-out: the process runs, it reports ready, and a
// mark comes back through the bus. Only the last shows that the bridge sends events to this
// listener.
bool ReaderBus::start()
{
    m_listener = std::make_unique<QProcess>();
    // Standard output is kept for the JSON lines that readLines() parses. Error output goes
    // straight to the test's own.
    m_listener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The process is also the connection's context, so the connection goes when the process object
    // does.
    QObject::connect(m_listener.get(), &QProcess::readyReadStandardOutput, m_listener.get(), [this] { readLines(); });
    // The system's Python: pyatspi comes from the distribution.
    m_listener->start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(CHENGXI_READER_LISTENER), QString::number(QCoreApplication::applicationPid()) });
    if (!m_listener->waitForStarted(timeoutMs)) {
        qWarning() << "The reader's listener did not start:" << m_listener->errorString();
        return false;
    }
    // A listener that ends early stops the wait at once instead of using up the time-out. The wait
    // then returns true as well, which is why m_ready is tested again.
    if (!waitAnswering([this] { return m_ready || m_listener->state() == QProcess::NotRunning; }, timeoutMs)
        || !m_ready) {
        qWarning() << "The reader's listener did not register";
        return false;
    }
    // The bridge learns of a new listener from the registry in its own
    // time: marks go until one comes back.
    for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
        mark();
        // Any mark will do here, not just the latest. Each round waits 100 ms, so about 200 marks
        // may go out within the 20 seconds.
        if (waitAnswering([this] { return m_marksHeard > 0; }, 100)) {
            // The program's events reach the listener from here on.
            m_heard.clear();
            return true;
        }
    }
    qWarning() << "The bridge sends the reader nothing";
    return false;
}

// Waits for a number at least as high as its own mark's, so a later mark that has been heard
// serves as well.
bool ReaderBus::caughtUp()
{
    const int sent = mark();
    if (waitAnswering([this, sent] { return m_marksHeard >= sent; }, timeoutMs))
        return true;
    qWarning() << "The bus did not bring the program's events";
    return false;
}

// Catches up before it forgets. Otherwise an event sent earlier could arrive after the clearing
// and pass for a new one. If either reader fails to catch up, nothing is forgotten.
bool ReaderBus::clear()
{
    if (!caughtUp() || (m_orca && !orcaCaughtUp()))
        return false;
    m_heard.clear();
    // Orca's list is not emptied, only the starting point moves: after 12 utterances m_orcaFrom is
    // 12, and the next one, at index 12, is the first to count.
    if (m_orca)
        m_orcaFrom = m_orca->said().size();
    return true;
}

bool ReaderBus::orcaCaughtUp()
{
    if (!m_orca->running()) {
        qWarning() << "Orca has ended";
        return false;
    }
    // Orca drops a renaming away from its focus while events flood in: a
    // mark goes again until one is handled. Orca handles them in the order
    // sent, after all that came before.
    const int first = mark();
    // Restarted with each mark sent, so marks are at least 2 seconds apart.
    QElapsedTimer sinceMark;
    sinceMark.start();
    // Here timeoutMs limits how long Orca may be silent, not the whole wait: as long as it keeps
    // writing to its log, the wait goes on.
    const bool handled = m_orca->waitWhileWorking(
        [this, first, &sinceMark] {
            // Compared with the first mark, not the latest: a repeated mark has a higher number
            // and was sent later, so handling it proves as much.
            if (m_orca->marksHandled() >= first)
                return true;
            if (sinceMark.hasExpired(2000)) {
                mark();
                sinceMark.restart();
            }
            return false;
        },
        timeoutMs);
    if (!handled)
        qWarning() << "Orca did not catch up with the program's events";
    return handled;
}

// The list is also empty when no Orca is attached or it did not catch up, so an empty result alone
// does not prove that Orca was silent.
QStringList ReaderBus::orcaSaid()
{
    if (!m_orca || !orcaCaughtUp())
        return {};
    return m_orca->said().mid(m_orcaFrom);
}

QString ReaderBus::orcaTranscript() const
{
    if (!m_orca)
        return {};
    // Takes in what the log holds now without waiting, so it can be used after a wait has failed.
    m_orca->read();
    return m_orca->said().mid(m_orcaFrom).join(u'\n');
}

// Sends no mark and does not need Orca to catch up: it ends at the first match, and utterances
// since the last clear() that came before the call count too.
bool ReaderBus::waitForOrca(const QString &pattern)
{
    const QRegularExpression expected(pattern);
    const auto said = [this, &expected] {
        for (qsizetype i = m_orcaFrom; i < m_orca->said().size(); ++i) {
            // The pattern may match anywhere in the utterance. Anchor it with ^ and $ to demand
            // the whole of it.
            if (expected.match(m_orca->said().at(i)).hasMatch())
                return true;
        }
        return false;
    };
    if (m_orca && m_orca->waitWhileWorking(said, timeoutMs))
        return true;
    qWarning().noquote() << "Orca never said" << pattern << "; it said:\n" << orcaTranscript();
    return false;
}

int ReaderBus::mark()
{
    // Numbered across the test: Orca, one for every journey, hears them all.
    static int marks = 0;
    auto widget = std::make_unique<QWidget>();
    const int number = ++marks;
    // Asking for the node gives it its id, and so its path, before the renaming is sent.
    // readLines() knows a mark by this path, not by its name.
    m_markPaths.insert(pathOf(QAccessible::queryAccessibleInterface(widget.get())), number);
    // Straight to the bridge: the client holds what a widget out of sight
    // changes until it shows, and a mark never shows.
    const QAccessible::UpdateHandler client = QAccessible::installUpdateHandler(nullptr);
    // The change of name is what sends the event. With no update handler installed Qt passes it
    // straight to the bridge, and the client's handler is put back right after, so the program's
    // own changes still go through it.
    widget->setAccessibleName(markPrefix() + QString::number(number));
    QAccessible::installUpdateHandler(client);
    // The widget must outlive this call, as its node would go with it and a reader may still ask
    // about it. The marks are kept until the ReaderBus is destroyed.
    m_marks.push_back(std::move(widget));
    return number;
}

QString ReaderBus::markPrefix()
{
    // The number follows directly, as in "bus test mark 7", so the space at the end is part of the
    // prefix.
    return QStringLiteral("bus test mark ");
}

// Output arrives in pieces of any size. Only whole lines are parsed, and an unfinished one stays
// in m_pending until the rest of it comes.
void ReaderBus::readLines()
{
    m_pending += m_listener->readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        // A line that is not a JSON object becomes an empty object here, matches none of the keys
        // below and ends in the warning.
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.contains(QLatin1String("ready"))) {
            m_ready = true;
        } else if (object.contains(QLatin1String("pressed")) || object.contains(QLatin1String("found"))
            || object.contains(QLatin1String("at")) || object.contains(QLatin1String("focusedNow"))
            || object.contains(QLatin1String("holding")) || object.contains(QLatin1String("strays"))
            || object.contains(QLatin1String("box"))) {
            // Answers are told from events by their keys and carry no number. They are kept in
            // order of arrival, and the asker takes its own by position.
            m_answers << object;
        } else if (object.contains(QLatin1String("type"))) {
            Heard one;
            one.type = object.value(QLatin1String("type")).toString();
            one.detail1 = object.value(QLatin1String("d1")).toInt();
            one.detail2 = object.value(QLatin1String("d2")).toInt();
            one.path = object.value(QLatin1String("path")).toString();
            one.role = object.value(QLatin1String("role")).toString();
            // It is the presence of the name that counts, not its content: a node spoken with an
            // empty name is still spoken.
            one.spoken = object.contains(QLatin1String("name"));
            one.name = object.value(QLatin1String("name")).toString();
            one.data = object.value(QLatin1String("data")).toString();
            if (const auto mark = m_markPaths.constFind(one.path); mark != m_markPaths.cend()) {
                // The bus keeps the order: all the program sent before it came before it.
                m_marksHeard = std::max(m_marksHeard, *mark);
                // Marks are left out of m_heard, so tests and transcripts hold only the program's
                // own events.
                continue;
            }
            m_heard << one;
        } else {
            qWarning() << "The reader's listener said" << line;
        }
    }
}

QStringList ReaderBus::spoken() const
{
    QStringList said;
    for (const Heard &one : m_heard) {
        if (one.spoken)
            said << one.said();
    }
    return said;
}

QStringList ReaderBus::spokenNames() const
{
    QStringList names;
    for (const Heard &one : m_heard) {
        if (one.spoken)
            names << one.name;
    }
    return names;
}

QList<Heard> ReaderBus::heard(const char *type) const
{
    QList<Heard> found;
    for (const Heard &one : m_heard) {
        // Compares the beginning of the type, so "object:state-changed" finds the focused and the
        // showing events alike.
        if (one.is(type))
            found << one;
    }
    return found;
}

bool ReaderBus::waitFor(const std::function<bool(const Heard &)> &test, const QString &what)
{
    // Kept between looks, so each event is tested once. It starts at 0, so events heard before the
    // call count. The test must not clear m_heard, as this position would then skip new events.
    qsizetype looked = 0;
    const bool came = waitAnswering(
        [&] {
            for (; looked < m_heard.size(); ++looked) {
                if (test(m_heard.at(looked)))
                    return true;
            }
            return false;
        },
        timeoutMs);
    if (!came)
        qWarning().noquote() << "A reader never heard" << what << "; it heard:\n" << transcript();
    return came;
}

bool ReaderBus::waitForSaid(const QString &said)
{
    // The whole text must be equal, role and quotes included, and events that carry no name are
    // passed over.
    return waitFor([&said](const Heard &one) { return one.spoken && one.said() == said; }, said);
}

bool ReaderBus::ask(const QJsonObject &command)
{
    const QJsonObject answered = answer(command);
    // answer() has already warned in this case. Below, an answer did come but reports a failure,
    // and its error is shown.
    if (answered.isEmpty())
        return false;
    if (!answered.value(QLatin1String("ok")).toBool()) {
        qWarning() << "The reader could not" << command << ":" << answered.value(QLatin1String("error")).toString();
        return false;
    }
    return true;
}

bool ReaderBus::press(const QString &name, const QString &role)
{
    QJsonObject command { { QStringLiteral("press"), name } };
    // With no role given the key is left out altogether, not sent as an empty string.
    if (!role.isEmpty())
        command.insert(QStringLiteral("role"), role);
    return ask(command);
}

// One command at a time: the first answer added after the count was taken is returned as this
// command's.
QJsonObject ReaderBus::answer(const QJsonObject &command)
{
    const qsizetype before = m_answers.size();
    // The compact form has no line breaks, so the newline added here is the only one and ends the
    // command.
    m_listener->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    if (!waitAnswering([&] { return m_answers.size() > before; }, timeoutMs)) {
        qWarning() << "The reader's listener did not answer" << command;
        return {};
    }
    return m_answers.at(before);
}

bool ReaderBus::finds(const QString &name, const QString &role)
{
    // No answer gives an empty object, whose "ok" reads as false, so false covers both "not found"
    // and "not answered". The latter also leaves a warning.
    return answer({ { QStringLiteral("find"), name }, { QStringLiteral("role"), role } })
        .value(QLatin1String("ok"))
        .toBool();
}

QString ReaderBus::at(QPoint global)
{
    const QJsonObject met = answer({ { QStringLiteral("at"), QJsonArray { global.x(), global.y() } } });
    // Empty for a missing answer as well as for a point where nothing was met.
    if (!met.value(QLatin1String("ok")).toBool())
        return {};
    return QStringLiteral("%1 '%2'").arg(
        met.value(QLatin1String("role")).toString(), met.value(QLatin1String("name")).toString());
}

QStringList ReaderBus::holding(const QString &text)
{
    const QJsonObject met = answer({ { QStringLiteral("holding"), text } });
    // A text of its own, so that a failed question cannot pass for "no such nodes" in a test that
    // expects an empty list.
    if (!met.value(QLatin1String("ok")).toBool())
        return { QStringLiteral("(no answer)") };
    QStringList nodes;
    for (const QJsonValue node : met.value(QLatin1String("nodes")).toArray()) {
        const QJsonObject one = node.toObject();
        nodes << QStringLiteral("%1 '%2'%3")
                     .arg(one.value(QLatin1String("role")).toString(), one.value(QLatin1String("name")).toString(),
                         one.value(QLatin1String("showing")).toBool() ? QStringLiteral(" showing") : QString());
    }
    return nodes;
}

QStringList ReaderBus::strays()
{
    const QJsonObject met = answer({ { QStringLiteral("strays"), true } });
    if (!met.value(QLatin1String("ok")).toBool())
        return { QStringLiteral("(no answer)") };
    QStringList nodes;
    for (const QJsonValue node : met.value(QLatin1String("strays")).toArray()) {
        const QJsonObject one = node.toObject();
        // The box holds x, y, width and height: 120, 80, 300, 40 is written as "at 120,80 300x40".
        const QJsonArray box = one.value(QLatin1String("box")).toArray();
        nodes << QStringLiteral("%1 '%2' at %3,%4 %5x%6 under %7")
                     .arg(one.value(QLatin1String("role")).toString(), one.value(QLatin1String("name")).toString())
                     .arg(box.at(0).toInt())
                     .arg(box.at(1).toInt())
                     .arg(box.at(2).toInt())
                     .arg(box.at(3).toInt())
                     .arg(one.value(QLatin1String("under")).toString());
    }
    return nodes;
}

QRect ReaderBus::box(const QString &name, const QString &role)
{
    const QJsonObject met = answer({ { QStringLiteral("box"), name }, { QStringLiteral("role"), role } });
    const QJsonArray rect = met.value(QLatin1String("rect")).toArray();
    // A rectangle counts only if the answer is ok and has exactly four numbers. Otherwise the
    // result is a null QRect.
    if (!met.value(QLatin1String("ok")).toBool() || rect.size() != 4)
        return {};
    return QRect(rect.at(0).toInt(), rect.at(1).toInt(), rect.at(2).toInt(), rect.at(3).toInt());
}

QStringList ReaderBus::focusedNow()
{
    const qsizetype before = m_answers.size();
    m_listener->write(
        QJsonDocument(QJsonObject { { QStringLiteral("focused"), true } }).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, timeoutMs))
        return { QStringLiteral("(no answer)") };
    QStringList names;
    // The command's key is "focused" but the answer's is "focusedNow", the key by which
    // readLines() knows it for an answer.
    for (const QJsonValue name : m_answers.at(before).value(QLatin1String("focusedNow")).toArray())
        names << name.toString();
    return names;
}

// Must give the very path the bridge uses on the bus, since mark() stores it and readLines() looks
// up incoming events by it. No node gives an empty string.
QString ReaderBus::pathOf(QAccessibleInterface *node)
{
    return node ? QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(node)) : QString();
}

QString ReaderBus::transcript() const
{
    QStringList lines;
    for (const Heard &one : m_heard) {
        // Type, first detail, role and path are written for each event. The name and the text
        // follow only where the event has them, so a line without a quoted name was not spoken.
        QString line = QStringLiteral("%1 %2 %3 %4").arg(one.type).arg(one.detail1).arg(one.role, one.path);
        if (one.spoken)
            line += QStringLiteral(" '%1'").arg(one.name);
        if (!one.data.isEmpty())
            line += QStringLiteral(" data '%1'").arg(one.data);
        lines << line;
    }
    return lines.join(u'\n');
}

} // namespace busreader
