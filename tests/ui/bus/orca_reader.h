#pragma once

// Orca, the screen reader Debian ships beside Qt 6.4, run on the test's
// session (reader_orca.py): what it says is read from its debug log, where
// it writes every utterance as "SPEECH OUTPUT: '…'" (it looks for no
// synthesizer). A reader decides what it speaks of what reaches it: an
// Orca row checks what a person would hear, where the listener's rows
// (reader_bus.h) check what reached the bus.

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace busreader {

class OrcaReader
{
public:
    OrcaReader() = default;
    ~OrcaReader();
    Q_DISABLE_COPY_MOVE(OrcaReader)

    // Orca started on this session, with its log and preferences in the
    // folder; false (with a warning) if it is not listening within the
    // time-out. Marks are the program's objects named by the prefix and a
    // number (ReaderBus's).
    bool start(const QString &folder, const QString &markPrefix);
    bool running() const;

    // Everything Orca has said so far, one utterance an entry.
    const QStringList &said() const { return m_said; }
    // The latest mark whose renaming Orca has handled: it has said all it
    // says of what the program sent before.
    int marksHandled() const { return m_marksHandled; }
    // Reads what Orca wrote since the last read.
    void read();
    // Waits until done() holds, answering the program's readers meanwhile
    // (waitAnswering), for as long as Orca works: under load it may be far
    // behind the program and take long to come to what is waited for. False
    // once it has ended or has written nothing for the time-out.
    bool waitWhileWorking(const std::function<bool()> &done, int idleMs);

private:
    std::unique_ptr<QProcess> m_process;
    QFile m_log;
    QByteArray m_pending;
    QStringList m_said;
    QRegularExpression m_mark;
    int m_marksHandled = 0;
    bool m_listening = false;
    // Since Orca last wrote to its log.
    QElapsedTimer m_lastWrote;
};

} // namespace busreader
