/*
 * Exercises the size formatting and the cache folder handling of FileUtil on real files. All of it
 * happens inside a temporary directory: TMPDIR points to its tmp folder, and a sibling folder
 * named outside holds files that must survive every clearing. Both are rebuilt before each test,
 * so links and leftovers do not carry over. The cache tests ask for the cache directory first,
 * fill it, then measure or clear it.
 */
#include "support/test_main.h"
#include "util/file_util.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace tst_file_util {

namespace {

void writeFile(const QString &path, qsizetype size)
{
    // The parent folders are made first, because opening a file for writing does not create them.
    // A failed check below returns from this helper only; the test is marked as failed, but its
    // caller carries on.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(QByteArray(size, 'x')), size);
}

} // namespace

class TestFileUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void renderSize_data();
    void renderSize();
    void cacheDirectoryIsOurs();
    void cacheSizeCountsNoLinks();
    void clearingNeverFollowsLinks();
    void libraryKeepsItsChild();
    void foreignFolderAtOurNameIsNotUsed();

private:
    QTemporaryDir m_base;
    QString m_tmp;
    QString m_outside;
};

void TestFileUtil::initTestCase()
{
    QVERIFY(m_base.isValid());
    m_tmp = m_base.filePath(QStringLiteral("tmp"));
    m_outside = m_base.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(m_tmp));
    // This has to be set before the first request for the cache directory, which is expected to
    // sit directly under m_tmp.
    qputenv("TMPDIR", QFile::encodeName(m_tmp));
    QStandardPaths::setTestModeEnabled(true);
}

void TestFileUtil::init()
{
    // Qt calls init before each test function and each data row. Removing recursively deletes a
    // link itself and not its target, so a link left in m_tmp does no harm to m_outside.
    QDir(m_tmp).removeRecursively();
    QDir(m_outside).removeRecursively();
    QVERIFY(QDir().mkpath(m_tmp));
    writeFile(m_outside + QStringLiteral("/keep.txt"), 100);
    writeFile(m_outside + QStringLiteral("/deep/keep.txt"), 100);
}

void TestFileUtil::renderSize_data()
{
    QTest::addColumn<double>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.00B";
    QTest::newRow("fraction of a byte") << 512.5 << "512.50B";
    // The unit changes only when the value is greater than 1024, not equal to it. So 1024 stays in
    // bytes, 1025 becomes 1.00K, and exactly 1 M prints as 1024.00K.
    QTest::newRow("1024 stays bytes") << 1024.0 << "1024.00B";
    QTest::newRow("1025") << 1025.0 << "1.00K";
    QTest::newRow("1536") << 1536.0 << "1.50K";
    QTest::newRow("1.5 M") << 1.5 * 1024 * 1024 << "1.50M";
    QTest::newRow("exactly 1 M") << 1024.0 * 1024 << "1024.00K";
    QTest::newRow("2 G") << 2.0 * 1024 * 1024 * 1024 << "2.00G";
    QTest::newRow("G is the last unit") << 3.0 * 1024 * 1024 * 1024 * 1024 << "3072.00G";
    // Rounding comes after the unit is chosen: 1023.999 stays in bytes and then rounds up to
    // 1024.00.
    QTest::newRow("rounded") << 1023.999 << "1024.00B";
}

void TestFileUtil::renderSize()
{
    QFETCH(double, bytes);
    QFETCH(QString, text);
    QCOMPARE(FileUtil::renderSize(bytes), text);
}

void TestFileUtil::cacheDirectoryIsOurs()
{
    const QString dir = FileUtil::cacheDirectory();
    const QFileInfo info(dir);
    QCOMPARE(info.absolutePath(), QFileInfo(m_tmp).absoluteFilePath());
    QVERIFY(info.isDir());
    const passwd *account = ::getpwuid(::geteuid());
    QVERIFY(account);
    QVERIFY(info.fileName().contains(QString::fromLocal8Bit(account->pw_name)));
    // Masking with these three bits and comparing with the empty set means that none of them may
    // be set; other bits are not checked.
    QCOMPARE(info.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), QFile::Permissions());

    // Cleared away, it comes back when next asked for.
    QVERIFY(FileUtil::clearCache());
    QVERIFY(!QFileInfo::exists(dir));
    QCOMPARE(FileUtil::cacheDirectory(), dir);
    QVERIFY(QFileInfo(dir).isDir());
}

void TestFileUtil::cacheSizeCountsNoLinks()
{
    const QString dir = FileUtil::cacheDirectory();
    writeFile(dir + QStringLiteral("/a.jpg"), 1000);
    writeFile(dir + QStringLiteral("/images/b.png"), 536);
    QVERIFY(QFile::link(m_outside, dir + QStringLiteral("/outside-link")));
    QVERIFY(QFile::link(m_outside + QStringLiteral("/keep.txt"), dir + QStringLiteral("/file-link")));
    // Only the two real files count: 1000 + 536 = 1536 bytes, or 1.50K. Following the links would
    // add 100 for the file and 200 for the folder, giving 1.79K.
    QCOMPARE(FileUtil::loadCacheFormatSize(), QStringLiteral("1.50K"));
}

void TestFileUtil::clearingNeverFollowsLinks()
{
    const QString dir = FileUtil::cacheDirectory();
    writeFile(dir + QStringLiteral("/a.jpg"), 10);
    writeFile(dir + QStringLiteral("/images/.hidden/b.png"), 10);
    QVERIFY(QFile::link(m_outside, dir + QStringLiteral("/outside-link")));
    QVERIFY(QFile::link(m_outside, dir + QStringLiteral("/images/nested-link")));
    QVERIFY(QFile::link(m_outside + QStringLiteral("/keep.txt"), dir + QStringLiteral("/file-link")));
    // The target does not exist, so a check that follows the link would report nothing there and
    // leave the link behind, which would keep the folder from being removed.
    QVERIFY(QFile::link(m_base.filePath(QStringLiteral("nothing")), dir + QStringLiteral("/broken-link")));

    QVERIFY(FileUtil::clearCache());

    QVERIFY(!QFileInfo::exists(dir));
    QVERIFY(!QFileInfo(dir + QStringLiteral("/outside-link")).isSymLink());
    // A missing file has size 0, so comparing with 100 proves both that the file is still there
    // and that it was not emptied.
    QCOMPARE(QFileInfo(m_outside + QStringLiteral("/keep.txt")).size(), 100);
    QCOMPARE(QFileInfo(m_outside + QStringLiteral("/deep/keep.txt")).size(), 100);
}

void TestFileUtil::libraryKeepsItsChild()
{
    const QString library = m_tmp + QStringLiteral("/Library");
    writeFile(library + QStringLiteral("/Caches/a.bin"), 10);
    writeFile(library + QStringLiteral("/Caches/sub/b.bin"), 10);

    QVERIFY(FileUtil::delDir(library + QStringLiteral("/Caches")));

    // Here the folder handed to delDir stays and only its contents go, unlike clearCache, after
    // which the cache folder itself is gone.
    QVERIFY(QFileInfo(library + QStringLiteral("/Caches")).isDir());
    QVERIFY(QDir(library + QStringLiteral("/Caches")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void TestFileUtil::foreignFolderAtOurNameIsNotUsed()
{
    // Someone put a link to their folder where our cache folder goes.
    const QString ours = FileUtil::cacheDirectory();
    // The real folder must go first, since a link cannot be created over an existing name.
    QVERIFY(QDir(ours).removeRecursively());
    QVERIFY(QFile::link(m_outside, ours));

    const QString dir = FileUtil::cacheDirectory();
    QVERIFY(!dir.startsWith(ours));
    // The canonical path has links resolved, so this also catches a different name that still
    // leads into m_outside.
    QVERIFY(!QFileInfo(dir).canonicalFilePath().startsWith(QFileInfo(m_outside).canonicalFilePath()));
    QVERIFY(FileUtil::clearCache());
    QCOMPARE(QFileInfo(m_outside + QStringLiteral("/keep.txt")).size(), 100);
    QVERIFY(QFileInfo(ours).isSymLink());
}

} // namespace tst_file_util

CHENGXI_TEST(tst_file_util::TestFileUtil);
#include "tst_file_util.moc"
