#include "orca_reader.h"

#include "reader_bus.h"

#include <QDebug>
#include <QDir>

namespace busreader {

namespace {

// Orca reads the whole session's tree as it starts, and may write nothing
// meanwhile.
constexpr int startMs = 60000;

const QByteArray spokenPrefix = QByteArrayLiteral("SPEECH OUTPUT: '");
// Orca has registered its listeners and waits for events.
const QByteArray listeningLine = QByteArrayLiteral("ORCA: Starting ATSPI registry.");

} // namespace

OrcaReader::~OrcaReader()
{
    if (!m_process)
        return;
    m_process->terminate();
    if (!m_process->waitForFinished(5000)) {
        m_process->kill();
        m_process->waitForFinished();
    }
}

bool OrcaReader::start(const QString &folder, const QString &markPrefix)
{
    // Orca writes the object an event came from as "[role | name]".
    m_mark = QRegularExpression(QStringLiteral("EVENT MANAGER: Dequeued object:property-change:accessible-name "
                                               "\\[[^|\\]]*\\| %1(\\d+)\\]")
                                    .arg(QRegularExpression::escape(markPrefix)));
    const QString log = QDir(folder).filePath(QStringLiteral("orca.log"));
    const QString preferences = QDir(folder).filePath(QStringLiteral("orca"));
    QDir().mkpath(preferences);
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(CHENGXI_READER_ORCA), log, preferences });
    if (!m_process->waitForStarted(startMs)) {
        qWarning() << "Orca did not start:" << m_process->errorString();
        return false;
    }
    m_log.setFileName(log);
    if (!waitWhileWorking([this] { return m_listening; }, startMs)) {
        qWarning() << "Orca is not listening (is it installed? scripts/setup installs it)";
        return false;
    }
    return true;
}

bool OrcaReader::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

void OrcaReader::read()
{
    if (!m_log.isOpen() && !m_log.open(QIODevice::ReadOnly))
        return;
    const QByteArray wrote = m_log.readAll();
    if (wrote.isEmpty())
        return;
    m_lastWrote.start();
    m_pending += wrote;
    for (qsizetype end = m_pending.indexOf('\n'); end >= 0; end = m_pending.indexOf('\n')) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        if (const qsizetype at = line.indexOf(spokenPrefix); at >= 0) {
            // "SPEECH OUTPUT: 'text'", then the voice: a name, its settings.
            static const QRegularExpression spoken(QStringLiteral("^(.*?)'(?: voice=\\S+)?\\s*(?:\\{.*\\})?$"));
            const QRegularExpressionMatch text = spoken.match(QString::fromUtf8(line.mid(at + spokenPrefix.size())));
            m_said << (text.hasMatch() ? text.captured(1) : QString::fromUtf8(line.mid(at + spokenPrefix.size())));
        } else if (line.contains("EVENT MANAGER: Dequeued")) {
            if (const QRegularExpressionMatch mark = m_mark.match(QString::fromUtf8(line)); mark.hasMatch())
                m_marksHandled = std::max(m_marksHandled, mark.captured(1).toInt());
        } else if (line.contains(listeningLine)) {
            m_listening = true;
        }
    }
}

bool OrcaReader::waitWhileWorking(const std::function<bool()> &done, int idleMs)
{
    bool met = false;
    m_lastWrote.start();
    // Orca writes to its log as it takes each event: one that writes nothing
    // has nothing left to take.
    waitAnswering(
        [&] {
            read();
            met = done();
            return met || !running() || m_lastWrote.hasExpired(idleMs);
        },
        -1);
    return met;
}

} // namespace busreader
