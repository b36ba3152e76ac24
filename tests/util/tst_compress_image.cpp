/*
 * Checks which files CompressImage::compress gives back untouched, which it rejects, and how it
 * shrinks the rest to a memory budget. Test photos are written into one temporary folder, and the
 * path returned is compared with the source path and with the cache directory to tell a new file
 * from the original.
 */
#include "support/test_main.h"
#include "util/compress_image.h"
#include "util/file_util.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace tst_compress_image {

class TestCompressImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void ownPathAnswered_data();
    void ownPathAnswered();
    void unreadableFileFails();
    void halving_data();
    void halving();
    void uniqueNames();

private:
    QString photo(const QString &name, QSize size, bool alpha, const char *format);
    QStringList cacheFiles() const;

    QTemporaryDir m_base;
};

void TestCompressImage::initTestCase()
{
    QVERIFY(m_base.isValid());
    const QString tmp = m_base.filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(tmp));
    // Qt takes its temporary path from TMPDIR on Unix, so files put there land in m_base and go
    // with it. It has to be set before the first test asks for the cache directory.
    qputenv("TMPDIR", QFile::encodeName(tmp));
}

QString TestCompressImage::photo(const QString &name, QSize size, bool alpha, const char *format)
{
    QImage image(size, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    image.fill(alpha ? QColor(98, 185, 246, 128) : QColor(98, 185, 246));
    const QString path = m_base.filePath(name);
    // The format is passed explicitly because the name may disagree with it: "photo.gif" is
    // written with JPEG content.
    if (!image.save(path, format))
        qFatal("cannot write the test photo");
    return path;
}

QStringList TestCompressImage::cacheFiles() const
{
    // QDir sorts by name by default, so two listings of an unchanged folder compare equal.
    return QDir(FileUtil::cacheDirectory()).entryList(QDir::Files);
}

void TestCompressImage::ownPathAnswered_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Empty content means that a real photo is written under this name; otherwise the bytes are
    // written as they stand.
    QTest::newRow("upper-case JPG") << "PHOTO.JPG" << QByteArray();
    QTest::newRow("gif") << "photo.gif" << QByteArray();
    QTest::newRow("does not decode") << "broken.jpg" << QByteArray("not an image");
}

void TestCompressImage::ownPathAnswered()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QString path = m_base.filePath(name);
    if (content.isEmpty()) {
        path = photo(name, QSize(8, 8), false, "JPG");
    } else {
        // Closed by its destructor at the end of this block, so the bytes are on disk before
        // compress reads them.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QStringList before = cacheFiles();
    QCOMPARE(CompressImage::compress(path, CompressImage::kMaxMemorySize), path);
    // Getting the same path back isn't enough: no copy may be left in the cache either.
    QCOMPARE(cacheFiles(), before);
}

// A missing file throws, whereas one that exists but doesn't decode is answered with its own path.
void TestCompressImage::unreadableFileFails()
{
    QVERIFY_THROWS_EXCEPTION(
        std::runtime_error, CompressImage::compress(m_base.filePath(QStringLiteral("missing.jpg")), 1));
}

// The decoded size is width × height × channels (4 with alpha, else 3) × 8;
// while it exceeds the budget and both sides are at least 4, both halve.
void TestCompressImage::halving_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("alpha");
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<QString>("suffix");
    // A budget of 0 means no limit, not that everything is too large.
    QTest::newRow("no budget") << "a.jpg" << QSize(64, 48) << false << qint64(0) << QSize(64, 48) << ".jpg";
    QTest::newRow("fits exactly") << "b.jpg" << QSize(64, 48) << false << qint64(64 * 48 * 3 * 8) << QSize(64, 48)
                                  << ".jpg";
    // The photo takes 64 × 48 × 3 × 8 = 73728, one more than allowed, so it halves once. The
    // suffix ".jpeg" becomes ".jpg".
    QTest::newRow("one byte over") << "c.jpeg" << QSize(64, 48) << false << qint64(64 * 48 * 3 * 8 - 1) << QSize(32, 24)
                                   << ".jpg";
    // The budget is 18431. 73728 is over, 32 × 24 still gives 18432, and 16 × 12 gives 4608, which
    // fits.
    QTest::newRow("twice") << "d.jpg" << QSize(64, 48) << false << qint64(32 * 24 * 3 * 8 - 1) << QSize(16, 12)
                           << ".jpg";
    // This budget fits three channels exactly, but four need 98304, so the photo halves.
    QTest::newRow("alpha counts four channels")
        << "e.png" << QSize(64, 48) << true << qint64(64 * 48 * 3 * 8) << QSize(32, 24) << ".png";
    // 4 × 3 still takes 288, far over the budget of 1, but a side below 4 ends the halving.
    QTest::newRow("stops below 4") << "f.png" << QSize(8, 6) << false << qint64(1) << QSize(4, 3) << ".png";
    // Halving rounds down: 9 × 7 becomes 4 × 3.
    QTest::newRow("odd sides") << "g.jpg" << QSize(9, 7) << false << qint64(1) << QSize(4, 3) << ".jpg";
}

void TestCompressImage::halving()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, alpha);
    QFETCH(qint64, budget);
    QFETCH(QSize, expected);
    QFETCH(QString, suffix);
    const QString source = photo(name, size, alpha, name.endsWith(QStringLiteral("png")) ? "PNG" : "JPG");

    const QString written = CompressImage::compress(source, budget);

    // A new file is written even when the size didn't change, as in the first two rows.
    QVERIFY(written != source);
    QCOMPARE(QFileInfo(written).absolutePath(), QFileInfo(FileUtil::cacheDirectory()).absoluteFilePath());
    // The pattern ends in a backslash that escapes the dot of the suffix.
    const QRegularExpression pattern(QStringLiteral("^img_\\d{13}_[0-9A-Za-z]+\\") + suffix + u'$');
    QVERIFY2(pattern.match(QFileInfo(written).fileName()).hasMatch(), qPrintable(written));
    const QImage result(written);
    QCOMPARE(result.size(), expected);
}

void TestCompressImage::uniqueNames()
{
    const QString source = photo(QStringLiteral("id-card.jpg"), QSize(16, 16), false, "JPG");
    QSet<QString> paths;
    for (int i = 0; i < 20; ++i) {
        const QString written = CompressImage::compress(source, CompressImage::kMaxMemorySize);
        QVERIFY(QFileInfo::exists(written));
        paths.insert(written);
    }
    // Twenty quick calls on one source must give twenty names; a repeated one would shrink the
    // set.
    QCOMPARE(paths.size(), 20);
    // Checked again after the loop, so a later call can't have removed an earlier result.
    for (const QString &path : paths)
        QVERIFY(QFileInfo::exists(path));
}

} // namespace tst_compress_image

CHENGXI_TEST(tst_compress_image::TestCompressImage);
#include "tst_compress_image.moc"
