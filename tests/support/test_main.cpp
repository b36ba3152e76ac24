// The main of a test folder's executable (compiled into each, so that it
// picks the application type the folder links against).
//   <exe>                      runs every class, fails if any fails
//   <exe> <Class|tst_file> ... runs one class, further arguments go to QtTest
//   <exe> -classes             lists the classes
#include "support/test_main.h"

#include <QFileInfo>
#include <QStringList>
#include <QTest>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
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

int runOne(const Entry &entry, const QStringList &arguments)
{
    const std::unique_ptr<QObject> test(entry.create());
    return QTest::qExec(test.get(), arguments);
}

} // namespace test_main

bool testsupport::registerTest(const char *className, const char *file, TestFactory create)
{
    test_main::registry().push_back(
        { QString::fromLatin1(className), QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), create });
    return true;
}

int main(int argc, char **argv)
{
    TestApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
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
