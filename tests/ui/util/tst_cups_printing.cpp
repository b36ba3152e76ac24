// A print to a CUPS queue: the built PDF goes to the queue as it is, with
// the options chosen in the dialog. The queue belongs to a scheduler of the
// test's own, whose backend keeps what it receives in a file.
#include "support/print_fixtures.h"
#include "support/test_main.h"
#include "ui/util/document_printer.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace tst_cups_printing {

// Runs real print jobs through DocumentPrinter against a private cupsd and checks what arrives.
// CupsScheduler writes a configuration into a temporary folder, starts the daemon and offers the
// captured document and options as files. The test class starts it once, points CUPS_SERVER at it
// and then prints to two queues: the first accepts jobs, the second is set to refuse them. Both
// names go into the configuration and into the tests, so they are kept here.
const QString kQueue = QStringLiteral("chengxi-capture");
const QString kClosedQueue = QStringLiteral("chengxi-closed");

bool writeFile(const QString &path, const QByteArray &text, QFile::Permissions permissions = {})
{
    QFile file(path);
    // write() returns the number of bytes taken or -1, so a short write and an error both fail
    // this comparison.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    // Empty permissions mean the file keeps its defaults. Only the backend script passes some,
    // since it has to be executable.
    return !permissions || file.setPermissions(permissions);
}

int freePort()
{
    // Listening without a port number lets the system pick a free one. The probe closes on return,
    // so cupsd can then bind to it. A failure gives 0, which start() rejects.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

// cupsd on a free loopback port with one raw queue whose backend writes the
// job's document, and the options it was given, into the scheduler's folder.
class CupsScheduler
{
public:
    // Stops the daemon before the members go, so it no longer uses the folder when QTemporaryDir
    // removes it.
    ~CupsScheduler()
    {
        m_process.terminate();
        m_process.waitForFinished(5000);
    }

    bool start()
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), { QStringLiteral("/usr/sbin") });
        const QString exec = QStringLiteral("/usr/lib/cups/daemon");
        if (cupsd.isEmpty() || !QFile::exists(exec + QStringLiteral("/cups-exec"))) {
            qWarning() << "cupsd is not installed (scripts/setup installs it)";
            return false;
        }
        const QString root = m_dir.path();
        for (const char *sub : { "bin/backend", "spool/tmp", "cache", "state", "log", "out" })
            QDir(root).mkpath(QString::fromLatin1(sub));
        // ServerBin points into the test's folder so that cupsd finds the capture backend there.
        // Its own helpers are then looked up there too, hence the link to the installed ones.
        QFile::link(exec, root + QStringLiteral("/bin/daemon"));
        // A scheduler run as root runs its backend as another user.
        QFile::setPermissions(root + QStringLiteral("/out"), QFile::Permissions(0x7777));
        m_port = freePort();
        const QByteArray dir = root.toUtf8();
        // The scheme of a DeviceURI names the backend, so "capture:" runs bin/backend/capture. The
        // script strips that prefix from DEVICE_URI and is left with the output path, such as
        // out/job in the folder. Called without arguments, as cupsd does to list devices, it just
        // exits. The options are written first and the document is renamed into place last, so
        // once out/job exists both files are complete. The first failed write stops the chain.
        const bool written
            = writeFile(root + QStringLiteral("/cupsd.conf"),
                  "Listen 127.0.0.1:" + QByteArray::number(m_port)
                      + "\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                        "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
            && writeFile(root + QStringLiteral("/cups-files.conf"),
                "ServerRoot " + dir + "\nServerBin " + dir + "/bin\nRequestRoot " + dir + "/spool\nCacheDir " + dir
                    + "/cache\nStateDir " + dir + "/state\nErrorLog " + dir + "/log/error_log\nAccessLog " + dir
                    + "/log/access_log\nPageLog " + dir + "/log/page_log\nSandboxing relaxed\n")
            && writeFile(root + QStringLiteral("/printers.conf"),
                "<DefaultPrinter " + kQueue.toUtf8() + ">\nDeviceURI capture:" + dir
                    + "/out/job\nState Idle\nAccepting Yes\n</DefaultPrinter>\n<Printer " + kClosedQueue.toUtf8()
                    + ">\nDeviceURI capture:" + dir + "/out/closed\nState Idle\nAccepting No\n</Printer>\n")
            // The backend gets the copies, the options and the document as its 4th to 6th arguments.
            && writeFile(root + QStringLiteral("/bin/backend/capture"),
                "#!/bin/sh\n[ $# -eq 0 ] && exit 0\nout=${DEVICE_URI#capture:}\n"
                "echo \"copies=$4 $5\" > \"$out.options\"\ncat \"$6\" > \"$out.part\" && mv \"$out.part\" \"$out\"\n",
                QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                    | QFile::ReadOther | QFile::ExeOther);
        if (!written || m_port == 0)
            return false;
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -f the daemon stays in the foreground. Otherwise it would detach, and m_process
        // would no longer stand for the running scheduler.
        m_process.start(cupsd,
            { QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                root + QStringLiteral("/cups-files.conf") });
        if (!m_process.waitForStarted())
            return false;
        // Ready once it answers on its port.
        return QTest::qWaitFor([this] {
            // A daemon that has died ends the wait at once. The state check after the wait then
            // turns that into false.
            if (m_process.state() != QProcess::Running)
                return true;
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(m_port));
            return socket.waitForConnected(100);
        }) && m_process.state() == QProcess::Running;
    }

    QByteArray server() const { return "127.0.0.1:" + QByteArray::number(m_port); }
    QString output() const { return m_dir.filePath(QStringLiteral("out/job")); }
    // Gives an empty array if no job has come through. Trimming drops the newline from echo, which
    // would otherwise stick to the last option.
    QByteArray options() const
    {
        QFile file(output() + QStringLiteral(".options"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    }

private:
    // Declared before the process and so destroyed after it.
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

class TestCupsPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_cups.start());
        // Before anything in this process asks CUPS for its server.
        qputenv("CUPS_SERVER", m_cups.server());
    }

    void aQueueGetsTheDocumentAsBuiltWithTheChosenOptions()
    {
        QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(kQueue));
        auto printer = DocumentPrinter::newPrinter(QStringLiteral("案件材料"));
        printer->setPrinterName(kQueue);
        // Confirms that the job goes to the queue and not into a PDF file.
        QCOMPARE(printer->outputFormat(), QPrinter::NativeFormat);
        printer->setCopyCount(2);
        printer->setColorMode(QPrinter::GrayScale);
        const QByteArray pdf = testsupport::colourPagesPdf({ QColor(0xF4, 0xA0, 0xA0), QColor(0xA0, 0xE0, 0xA0) });
        // result() waits for the worker. It tells whether the job was handed over, while the
        // backend runs later, so the file is waited for separately.
        QVERIFY(DocumentPrinter::printOnWorker(printer, pdf).result());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_cups.output()), 20000);
        QFile received(m_cups.output());
        QVERIFY(received.open(QIODevice::ReadOnly));
        // The pages are coloured although grey was chosen: the bytes must still match, and the
        // choice travels only as an option.
        QCOMPARE(received.readAll(), pdf);
        // Splitting compares whole options, so "copies=2" would not match "copies=20".
        const QList<QByteArray> options = m_cups.options().split(' ');
        for (const char *chosen : { "copies=2", "print-color-mode=monochrome", "media=A4",
                 "multiple-document-handling=separate-documents-collated-copies" })
            QVERIFY2(options.contains(chosen), chosen);
    }

    void aRefusedJobIsAFailure()
    {
        // A queue that accepts no jobs is still listed, so the refusal comes at printing and not
        // from a missing printer.
        QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(kClosedQueue));
        auto printer = DocumentPrinter::newPrinter(QStringLiteral("案件材料"));
        printer->setPrinterName(kClosedQueue);
        // Both messages are announced before printing. The test also fails if either of them does
        // not appear.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CUPS refused the job")));
        QTest::ignoreMessage(QtWarningMsg, "print job failed");
        QVERIFY(!DocumentPrinter::printOnWorker(printer, testsupport::colourPagesPdf({ Qt::white })).result());
    }

private:
    CupsScheduler m_cups;
};

} // namespace tst_cups_printing

CHENGXI_TEST(tst_cups_printing::TestCupsPrinting);
#include "tst_cups_printing.moc"
