#include "reader_bus.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWidget>

#include <algorithm>

namespace busreader {

namespace {

// A reader's listener answers within this; a CI machine under load is slow.
constexpr int timeoutMs = 20000;

const QString markPrefix = QStringLiteral("bus test mark ");

} // namespace

QString Heard::said() const
{
    return QStringLiteral("%1 '%2'").arg(role, name);
}

ReaderBus::ReaderBus() = default;

ReaderBus::~ReaderBus()
{
    if (!m_listener)
        return;
    // Its input closed, the listener ends its loop.
    m_listener->closeWriteChannel();
    if (!m_listener->waitForFinished(5000)) {
        m_listener->kill();
        m_listener->waitForFinished();
    }
}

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

bool ReaderBus::start()
{
    m_listener = std::make_unique<QProcess>();
    m_listener->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(m_listener.get(), &QProcess::readyReadStandardOutput, m_listener.get(), [this] { readLines(); });
    // The system's Python: pyatspi comes from the distribution.
    m_listener->start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral(CHENGXI_READER_LISTENER), QString::number(QCoreApplication::applicationPid()) });
    if (!m_listener->waitForStarted(timeoutMs)) {
        qWarning() << "The reader's listener did not start:" << m_listener->errorString();
        return false;
    }
    if (!QTest::qWaitFor([this] { return m_ready || m_listener->state() == QProcess::NotRunning; }, timeoutMs)
        || !m_ready) {
        qWarning() << "The reader's listener did not register";
        return false;
    }
    // The bridge learns of a new listener from the registry in its own
    // time: marks go until one comes back.
    for (QDeadlineTimer deadline(timeoutMs); !deadline.hasExpired();) {
        mark();
        if (QTest::qWaitFor([this] { return m_marksHeard > 0; }, 100)) {
            // The program's events reach the listener from here on.
            m_heard.clear();
            return true;
        }
    }
    qWarning() << "The bridge sends the reader nothing";
    return false;
}

bool ReaderBus::caughtUp()
{
    mark();
    const int sent = int(m_marks.size());
    if (QTest::qWaitFor([this, sent] { return m_marksHeard >= sent; }, timeoutMs))
        return true;
    qWarning() << "The bus did not bring the program's events";
    return false;
}

bool ReaderBus::clear()
{
    if (!caughtUp())
        return false;
    m_heard.clear();
    return true;
}

void ReaderBus::mark()
{
    auto widget = std::make_unique<QWidget>();
    const int number = int(m_marks.size()) + 1;
    m_markPaths.insert(pathOf(QAccessible::queryAccessibleInterface(widget.get())), number);
    widget->setAccessibleName(markPrefix + QString::number(number));
    m_marks.push_back(std::move(widget));
}

void ReaderBus::readLines()
{
    m_pending += m_listener->readAllStandardOutput();
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.contains(QLatin1String("ready"))) {
            m_ready = true;
        } else if (object.contains(QLatin1String("pressed")) || object.contains(QLatin1String("found"))
            || object.contains(QLatin1String("at")) || object.contains(QLatin1String("focusedNow"))) {
            m_answers << object;
        } else if (object.contains(QLatin1String("type"))) {
            Heard one;
            one.type = object.value(QLatin1String("type")).toString();
            one.detail1 = object.value(QLatin1String("d1")).toInt();
            one.detail2 = object.value(QLatin1String("d2")).toInt();
            one.path = object.value(QLatin1String("path")).toString();
            one.role = object.value(QLatin1String("role")).toString();
            one.spoken = object.contains(QLatin1String("name"));
            one.name = object.value(QLatin1String("name")).toString();
            one.data = object.value(QLatin1String("data")).toString();
            if (const auto mark = m_markPaths.constFind(one.path); mark != m_markPaths.cend()) {
                // The bus keeps the order: all the program sent before it came before it.
                m_marksHeard = std::max(m_marksHeard, *mark);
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
        if (one.is(type))
            found << one;
    }
    return found;
}

bool ReaderBus::waitFor(const std::function<bool(const Heard &)> &test, const QString &what)
{
    qsizetype looked = 0;
    const bool came = QTest::qWaitFor(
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
    return waitFor([&said](const Heard &one) { return one.spoken && one.said() == said; }, said);
}

bool ReaderBus::ask(const QJsonObject &command)
{
    const qsizetype before = m_answers.size();
    m_listener->write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, timeoutMs)) {
        qWarning() << "The reader's listener did not answer" << command;
        return false;
    }
    const QJsonObject answer = m_answers.at(before);
    if (!answer.value(QLatin1String("ok")).toBool()) {
        qWarning() << "The reader could not" << command << ":" << answer.value(QLatin1String("error")).toString();
        return false;
    }
    return true;
}

bool ReaderBus::press(const QString &name, const QString &role)
{
    QJsonObject command { { QStringLiteral("press"), name } };
    if (!role.isEmpty())
        command.insert(QStringLiteral("role"), role);
    return ask(command);
}

bool ReaderBus::finds(const QString &name, const QString &role)
{
    const qsizetype before = m_answers.size();
    m_listener->write(QJsonDocument(QJsonObject { { QStringLiteral("find"), name }, { QStringLiteral("role"), role } })
                          .toJson(QJsonDocument::Compact)
        + '\n');
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, timeoutMs))
        return false;
    return m_answers.at(before).value(QLatin1String("ok")).toBool();
}

QString ReaderBus::at(QPoint global)
{
    const qsizetype before = m_answers.size();
    m_listener->write(QJsonDocument(QJsonObject { { QStringLiteral("at"), QJsonArray { global.x(), global.y() } } })
                          .toJson(QJsonDocument::Compact)
        + '\n');
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, timeoutMs))
        return {};
    const QJsonObject answer = m_answers.at(before);
    if (!answer.value(QLatin1String("ok")).toBool())
        return {};
    return QStringLiteral("%1 '%2'").arg(
        answer.value(QLatin1String("role")).toString(), answer.value(QLatin1String("name")).toString());
}

QStringList ReaderBus::focusedNow()
{
    const qsizetype before = m_answers.size();
    m_listener->write(
        QJsonDocument(QJsonObject { { QStringLiteral("focused"), true } }).toJson(QJsonDocument::Compact) + '\n');
    if (!QTest::qWaitFor([&] { return m_answers.size() > before; }, timeoutMs))
        return { QStringLiteral("(no answer)") };
    QStringList names;
    for (const QJsonValue name : m_answers.at(before).value(QLatin1String("focusedNow")).toArray())
        names << name.toString();
    return names;
}

QString ReaderBus::pathOf(QAccessibleInterface *node)
{
    return node ? QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(node)) : QString();
}

QString ReaderBus::transcript() const
{
    QStringList lines;
    for (const Heard &one : m_heard) {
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
