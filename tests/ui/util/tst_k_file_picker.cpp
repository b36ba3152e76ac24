/*
 * Replaces the picker's dialog with a coroutine that answers fixed paths at once, so the picking
 * runs without a window. Each test sets its answer first, runs the picker's task to its end, then
 * checks the files returned and, through two shared variables, what the picker asked the dialog
 * for.
 */
#include "support/test_main.h"
#include "support/run_task.h"
#include "ui/util/k_file_picker.h"

#include <QTest>

namespace tst_k_file_picker {

namespace {

QString lastFilter;
bool lastMultiple = false;

// The parameters are taken by value so that the coroutine's frame owns them; references could
// outlive what they point to once the task is suspended.
QCoro::Task<QStringList> answer(QStringList paths, QString filter, bool multiple)
{
    lastFilter = filter;
    lastMultiple = multiple;
    co_return paths;
}

void answerWith(const QStringList &paths)
{
    // The paths are captured by copy because the runner is called after this function has
    // returned.
    KFilePicker::setDialogRunner(
        [paths](QString filter, bool multiple) { return answer(paths, std::move(filter), multiple); });
}

QStringList pathsOf(const QList<KFile> &files)
{
    QStringList paths;
    for (const KFile &file : files)
        paths << file.path;
    return paths;
}

} // namespace

class TestKFilePicker : public QObject
{
    Q_OBJECT

private slots:
    // Clears the runner after each test, so one test's answer can't reach the next.
    void cleanup() { KFilePicker::setDialogRunner({}); }

    void filterDropsLeadingDots()
    {
        QCOMPARE(KFilePicker::nameFilter(kFileExtensions), QStringLiteral("图片和文档 (*.jpg *.png *.jpeg *.pdf)"));
        QCOMPARE(KFilePicker::nameFilter(kWordExtensions), QStringLiteral("文档 (*.docx)"));
        QCOMPARE(KFilePicker::nameFilter({ ".docx" }), KFilePicker::nameFilter({ "docx" }));
    }

    void singlePickAnswersAtMostOneFile()
    {
        // Two paths are answered to a single pick on purpose: only the first may come through.
        answerWith({ "/tmp/a.png", "/tmp/b.png" });
        const auto files = testsupport::runTask(KFilePicker::pickPhotos());
        QCOMPARE(pathsOf(files), QStringList({ "/tmp/a.png" }));
        QCOMPARE(lastFilter, QStringLiteral("图片 (*.jpg *.png *.jpeg)"));
        QVERIFY(!lastMultiple);
    }

    void multiplePickKeepsTheDialogsOrder()
    {
        // Deliberately not in alphabetical order, so any sorting would show.
        answerWith({ "/tmp/b.pdf", "/tmp/a.jpg" });
        const auto files = testsupport::runTask(KFilePicker::pickFiles(kFileExtensions, true));
        QCOMPARE(pathsOf(files), QStringList({ "/tmp/b.pdf", "/tmp/a.jpg" }));
        QVERIFY(lastMultiple);
    }

    void cancellingAnswersNothing()
    {
        // An empty list stands for a cancelled dialog.
        answerWith({});
        QVERIFY(testsupport::runTask(KFilePicker::pickFiles(kFileExtensions, true)).isEmpty());
    }
};

} // namespace tst_k_file_picker

CHENGXI_TEST(tst_k_file_picker::TestKFilePicker);
#include "tst_k_file_picker.moc"
