// The main of a test folder's executable (compiled into each, so that it
// picks the application type the folder links against).
//   <exe>                      runs every class, fails if any fails
//   <exe> <Class|tst_file> ... runs one class, further arguments go to QtTest
//   <exe> -classes             lists the classes
#include "support/test_main.h"

#include <QByteArrayList>
#include <QFileInfo>
#include <QHostAddress>
#include <QMutex>
#include <QNetworkProxyFactory>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#ifdef QT_WIDGETS_LIB
#include "ui/widgets/app_style.h"

#include <QApplication>
#include <QWidget>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace test_main {

struct Entry
{
    QString className;
    QString fileName; // "tst_x", the CTest name
    testsupport::TestFactory create;
};

std::vector<Entry> &registry()
{
    static std::vector<Entry> entries;
    return entries;
}

// Qt's own warnings that mean a fault in the code under test; a test that
// provokes one on purpose says so with QTest::ignoreMessage.
const QRegularExpression &faultWarning()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(QObject: shared QObject was deleted directly"
        "|QObject::connect: No such"
        "|QObject::connect: Cannot connect"
        "|QObject: Cannot create children for a parent that is in a different thread"
        "|QObject::(startTimer|killTimer): Timers cannot be"
        "|QPixmap: Must construct a QGuiApplication"
        "|QBasicTimer::start"
        "|QSocketNotifier: Can only be used with threads started with QThread"
        "|A style sheet took over the text look"
        "|A test asked past this machine)"));
    return pattern;
}

QtMessageHandler qtestHandler = nullptr;
QtMessageHandler outsideHandler = nullptr;
QMutex handlerMutex;
bool faultOutsideTests = false;

// Stands in front of QtTest's handler while a class runs. QtTest forgets its
// fail-on-warning list after every test row, so the pattern is armed again
// for each such warning, just before QtTest's handler sees it: QtTest then
// lets an ignoreMessage take it first and fails the running test otherwise.
// Serialised because warnings also come from worker threads.
void duringTests(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QMutexLocker lock(&handlerMutex);
    if (type == QtWarningMsg && faultWarning().match(message).hasMatch())
        QTest::failOnWarning(faultWarning());
    qtestHandler(type, context, message);
}

// Between classes and while the application goes, no test runs to fail: the
// program fails instead.
void outsideTests(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QMutexLocker lock(&handlerMutex);
    if (type == QtWarningMsg && faultWarning().match(message).hasMatch())
        faultOutsideTests = true;
    outsideHandler(type, context, message);
}

// Tests reach this machine only. A request to a host name would wait on the
// system resolver, whose thread may outlive the test and leave its buffers
// behind: it goes to a proxy where nothing listens, and the test fails.
class LocalOnly : public QNetworkProxyFactory
{
public:
    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        const QString host = query.peerHostName();
        if (host.isEmpty() || host == QLatin1String("localhost") || !QHostAddress(host).isNull())
            return { QNetworkProxy::NoProxy };
        qWarning("A test asked past this machine: %s", qPrintable(query.url().toString()));
        return { QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9) };
    }
};

#ifdef QT_WIDGETS_LIB
// A style sheet above a view that names a colour or a size takes over the
// look set through its palette and font (AppStyle::setTextLook), silently:
// every painted view is checked against the look it was given.
class TextLookCheck : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const QVariant asked = watched->property(AppStyle::textLookProperty);
        if (!asked.isValid())
            return false;
        const auto *widget = static_cast<QWidget *>(watched);
        const QVariantList look = asked.toList();
        const QColor colour = look.at(0).value<QColor>();
        const QFont font = widget->font();
        // A sheet's "bold" is 700; a lighter weight set after the look is the view's own.
        const bool bold = font.weight() >= QFont::Bold;
        if (widget->palette().color(QPalette::WindowText) != colour || font.pixelSize() != look.at(1).toInt()
            || bold != look.at(2).toBool()) {
            qWarning("A style sheet took over the text look of %s \"%s\": %s %dpx%s asked, %s %dpx%s shown",
                widget->metaObject()->className(), qPrintable(widget->objectName()),
                qPrintable(colour.name(QColor::HexArgb)), look.at(1).toInt(), look.at(2).toBool() ? " bold" : "",
                qPrintable(widget->palette().color(QPalette::WindowText).name(QColor::HexArgb)), font.pixelSize(),
                bold ? " bold" : "");
            // Told once.
            watched->setProperty(AppStyle::textLookProperty, QVariant());
        }
        return false;
    }
};
#endif

int runOne(const Entry &entry, const QStringList &arguments)
{
    QByteArrayList storage;
    std::vector<char *> argv;
    for (const QString &argument : std::as_const(arguments)) {
        storage << argument.toLocal8Bit();
        argv.push_back(storage.last().data());
    }
    std::unique_ptr<QObject> test(entry.create());
    // qExec in its three steps, so that the handler goes in after QtTest's.
    QTest::qInit(test.get(), int(argv.size()), argv.data());
    qtestHandler = qInstallMessageHandler(duringTests);
    const int result = QTest::qRun();
    QTest::qCleanup(); // puts back the handler from before qInit
    test.reset();
    // What the class left posted (a coroutine's queued resumption, a
    // deleteLater) runs now, as the application's event loop would run it,
    // so that LeakSanitizer reports only what nothing would ever free.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return result;
}

int run(int argc, char **argv);

} // namespace test_main

bool testsupport::registerTest(const char *className, const char *file, TestFactory create)
{
    test_main::registry().push_back(
        { QString::fromLatin1(className), QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), create });
    return true;
}

int main(int argc, char **argv)
{
    test_main::outsideHandler = qInstallMessageHandler(test_main::outsideTests);
    const int result = test_main::run(argc, argv);
    if (test_main::faultOutsideTests) {
        std::fprintf(stderr, "A warning that means a fault came outside a test function (see above).\n");
        return 1;
    }
    return result;
}

int test_main::run(int argc, char **argv)
{
    // A client used without a fake service is refused at once.
    if (qEnvironmentVariableIsEmpty("CHENGXI_BASE_URL"))
        qputenv("CHENGXI_BASE_URL", "http://127.0.0.1:9/api");
    QNetworkProxyFactory::setApplicationProxyFactory(new test_main::LocalOnly); // owned by Qt
    TestApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
#ifdef QT_WIDGETS_LIB
    TextLookCheck textLookCheck;
    app.installEventFilter(&textLookCheck);
#endif
    auto &entries = test_main::registry();
    std::sort(entries.begin(), entries.end(),
        [](const auto &a, const auto &b) { return a.fileName < b.fileName; });

    QStringList arguments = app.arguments();
    if (arguments.size() > 1 && arguments.at(1) == QLatin1String("-classes")) {
        for (const auto &entry : entries)
            std::printf("%s %s\n", qPrintable(entry.fileName), qPrintable(entry.className));
        return 0;
    }
    if (arguments.size() > 1 && !arguments.at(1).startsWith(u'-')) {
        const QString name = arguments.takeAt(1);
        for (const auto &entry : entries) {
            if (entry.className == name || entry.fileName == name)
                return test_main::runOne(entry, arguments);
        }
        std::fprintf(stderr, "No test class %s here; -classes lists them.\n", qPrintable(name));
        return 2;
    }

    QStringList failed;
    for (const auto &entry : entries) {
        if (test_main::runOne(entry, arguments) != 0)
            failed << entry.className;
    }
    if (!failed.isEmpty())
        std::fprintf(stderr, "Failed: %s\n", qPrintable(failed.join(u", ")));
    return failed.isEmpty() ? 0 : 1;
}
