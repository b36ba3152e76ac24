#pragma once

// What a screen reader hears of this program, read on the accessibility bus
// itself: a listener in a process of its own (reader_listener.py) registers
// for a reader's events and reads names and roles through libatspi's cache,
// as a reader does. Qt's bridge drops some of Qt's events and a reader keeps
// a name it read until a change message says otherwise: what is checked
// here is what reaches a reader, not what the program meant to send.
//
// The program must run on xcb with the bridge on, on a session bus with the
// accessibility bus up (tests/ui/bus/on-reader-desktop sets all that up).

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QAccessibleInterface;
class QWidget;
class QWindow;

namespace busreader {

class OrcaReader;

// A key typed into the window as X types it: with the key's keysym and
// keycode, which Qt's bridge hands a reader with the key (a reader names the
// key by them and echoes it; QTest's keys carry none). Each modifier is a
// key of its own around it, pressed first and let go last.
void typeKey(QWindow *window, int key, Qt::KeyboardModifiers modifiers);

// Waits until done() holds, as QTest::qWaitFor does, but answers what a
// reader asks the program at once: qWaitFor sleeps 10 ms between looks, and
// Orca, which asks a handful of questions of each event before the next,
// falls ever further behind.
bool waitAnswering(const std::function<bool()> &done, int timeoutMs);

// One event as the listener received it.
struct Heard
{
    // AT-SPI's name of the event: "object:state-changed:focused", ...
    QString type;
    int detail1 = 0;
    int detail2 = 0;
    // The node's object path, its role as a reader has it ("push button").
    QString path;
    QString role;
    // The name a reader speaks, read through its cache: set where a reader
    // speaks the node (it got the focus, an alert or a notification showed).
    QString name;
    bool spoken = false;
    // The event's text, where it has one.
    QString data;

    bool is(const char *prefix) const { return type.startsWith(QLatin1String(prefix)); }
    // What a reader says: "push button '更新 赵建国'", "alert '保存成功'".
    QString said() const;
};

class ReaderBus
{
public:
    ReaderBus();
    ~ReaderBus();
    Q_DISABLE_COPY_MOVE(ReaderBus)

    // Whether this program runs where a reader could hear it (xcb, the
    // accessibility bus up); say why not otherwise.
    static bool available(QString *why);

    // The listener started, registered, and heard by the bridge; false
    // (with a warning) if it does not come within the time-out.
    bool start();

    // Every event the program sent so far has reached the listener: a name
    // change sent now comes back, and the bus keeps the order.
    bool caughtUp();

    // Everything heard so far, in order.
    const QList<Heard> &heard() const { return m_heard; }
    // Forgets what was heard, once everything the program sent so far has
    // come (caughtUp()): what is heard next is what came after.
    [[nodiscard]] bool clear();

    // What a reader says, in order: each focus gained and each alert or
    // notification shown, as Heard::said().
    QStringList spoken() const;
    // The same, names only.
    QStringList spokenNames() const;
    // The events of a type ("object:state-changed:showing"), in order.
    QList<Heard> heard(const char *type) const;

    // Waits until an event that satisfies the test has been heard (since
    // the last clear()); false with what was heard otherwise.
    bool waitFor(const std::function<bool(const Heard &)> &test, const QString &what);
    // Waits until a reader has said this ("push button '查看'").
    bool waitForSaid(const QString &said);

    // A reader's press: the action of the showing node of that name (and
    // role, "" for any) done through the bus, as a reader does on the node
    // it is on. Answers once the program has done it.
    bool press(const QString &name, const QString &role = {});
    // Whether a reader walking the tree finds a showing node of that name
    // and role.
    bool finds(const QString &name, const QString &role);
    // What a reader's pointer meets at a point of the screen, as it says it
    // ("table cell '债权方：溪源金融'"); empty for nothing.
    QString at(QPoint global);
    // Every node a reader walking the whole tree meets whose name holds the
    // text, showing or not, as "notification '11月，已选中' showing".
    QStringList holding(const QString &text);
    // The nodes that say they show beneath one that does not (a reader
    // walking the tree, or its pointer, meets them over what does show),
    // as "list item '溪南调解中心' at 120,80 300x40 under page tab list '通讯录'".
    QStringList strays();
    // Where the showing node of that name (and role) says it stands on the
    // screen, which a magnifier follows; empty for no such node.
    QRect box(const QString &name, const QString &role);
    // The names of the showing nodes that say they are focused now.
    QStringList focusedNow();

    // What a mark's name starts with; its number follows.
    static QString markPrefix();

    // The path a reader knows a node of this program by (Heard::path).
    static QString pathOf(QAccessibleInterface *node);

    // The lines heard, for a failure's message.
    QString transcript() const;

    // Orca on the same session, heard beside the listener (orca_reader.h):
    // clear() forgets what it said too.
    void hearWith(OrcaReader *orca) { m_orca = orca; }
    // What Orca said since the last clear(), once it has handled everything
    // the program sent so far; each utterance an entry.
    QStringList orcaSaid();
    // What Orca has said since the last clear(), as far as its log is read,
    // one utterance a line: for a failure's message.
    QString orcaTranscript() const;
    // Waits until Orca has said an utterance that matches the pattern (a
    // regular expression); false with what it said otherwise.
    bool waitForOrca(const QString &pattern);

private:
    void readLines();
    bool ask(const QJsonObject &command);
    // The listener's answer to the command; empty if none came.
    QJsonObject answer(const QJsonObject &command);

    std::unique_ptr<QProcess> m_listener;
    QByteArray m_pending;
    QList<Heard> m_heard;
    bool m_ready = false;
    // The answers to presses, in order.
    QList<QJsonObject> m_answers;
    // Marks a point in the program's events: a never-shown widget of its
    // own names itself, and the listener (and Orca) hears it. Its number.
    int mark();
    // The marks' widgets, and the paths of their nodes on the bus.
    std::vector<std::unique_ptr<QWidget>> m_marks;
    QHash<QString, int> m_markPaths;
    // The latest mark heard.
    int m_marksHeard = 0;
    // Orca has handled every event the program sent so far.
    bool orcaCaughtUp();
    OrcaReader *m_orca = nullptr;
    // Where in what Orca said the last clear() was.
    qsizetype m_orcaFrom = 0;
};

} // namespace busreader
