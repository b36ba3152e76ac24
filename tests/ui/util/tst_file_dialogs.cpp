/*
 * Builds a real folder with one subfolder and one image of known size and time, opens the app's
 * file dialog on it, and reads the cells back through the dialog's proxy model. The expected texts
 * are Chinese because the default locale is set once before the tests. The folder must be filled
 * before the dialog shows it, and the rows are awaited because the file system model loads them in
 * the background.
 */
#include "support/test_main.h"
#include "ui/util/file_dialogs.h"

#include <QAbstractProxyModel>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

namespace tst_file_dialogs {

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As at start-up; the system's locale stays whatever the machine has.
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }

    void theListSpeaksTheInterfacesLanguage()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("材料")));
        QFile file(dir.filePath(QStringLiteral("scan.png")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 31250 / 1024 = 30.52, which the size column shows as "30.5 kB".
        file.write(QByteArray(31250, 'x'));
        file.close();
        const QDateTime modified(QDate(2026, 3, 5), QTime(9, 7));
        // The time is set after the content is written and closed, as a later write would replace
        // it. ReadWrite keeps the content, where WriteOnly would truncate the file to 0 bytes.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();

        std::unique_ptr<QFileDialog> dialog(FileDialogs::create(nullptr));
        dialog->setNameFilter(QStringLiteral("图片 (*.png)"));
        dialog->setDirectory(dir.path());
        dialog->show();
        auto *proxy = dialog->proxyModel();
        QVERIFY(proxy);
        auto *files = qobject_cast<QFileSystemModel *>(proxy->sourceModel());
        QVERIFY(files);
        const QModelIndex folder = proxy->mapFromSource(files->index(dir.path()));
        // The subfolder and scan.png: the name filter applies to files and leaves the folder
        // listed.
        QTRY_COMPARE(proxy->rowCount(folder), 2);

        // Keyed by name, so the checks do not depend on how the dialog sorts folders and files.
        QHash<QString, QStringList> rows;
        for (int row = 0; row < 2; ++row) {
            QStringList cells;
            // Column 0 is the name and serves as the key; 1 to 3 are size, type and modification
            // date.
            for (int column = 1; column < 4; ++column)
                cells << proxy->index(row, column, folder).data().toString();
            rows.insert(proxy->index(row, 0, folder).data().toString(), cells);
        }
        QCOMPARE(rows.value(QStringLiteral("scan.png")).mid(0, 2), QStringList({ "30.5 kB", "PNG 文件" }));
        QCOMPARE(rows.value(QStringLiteral("scan.png")).at(2), QStringLiteral("2026/3/5 09:07"));
        // A folder has no size text. Its date is left out, being the moment the test ran.
        QCOMPARE(rows.value(QStringLiteral("材料")).mid(0, 2), QStringList({ QString(), "文件夹" }));
        QCOMPARE(proxy->headerData(1, Qt::Horizontal).toString(), QStringLiteral("大小"));
        QCOMPARE(proxy->headerData(3, Qt::Horizontal).toString(), QStringLiteral("修改日期"));

        // The size column is wide enough for its values.
        auto *details = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(details);
        QTRY_VERIFY(details->header()->sectionSize(1) > details->fontMetrics().horizontalAdvance(QStringLiteral("30.5 kB")));
    }
};

} // namespace tst_file_dialogs

CHENGXI_TEST(tst_file_dialogs::TestFileDialogs);
#include "tst_file_dialogs.moc"
