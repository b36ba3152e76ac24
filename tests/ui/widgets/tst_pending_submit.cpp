/*
 * Plays short sequences of events against one running submission and compares what is left:
 * whether a second start was accepted, whether the owner still counts as pending, and which
 * overlay is on show. A data table supplies the sequences with their expected results, and one
 * test function starts the submission, replays the steps in order and then checks. The overlay is
 * reached through static calls, so it is shared by all rows and has to be cleared between them.
 */
#include "support/test_main.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/pending_submit.h"

#include <QTest>
#include <QWidget>

#include <memory>

namespace tst_pending_submit {

using Spinner = PendingSubmit::Spinner;

// What happens to a submission: a second start while it runs, its end (alone
// or with the message that took its spinner's place), the owner going away,
// a message replacing the spinner, a tap closing the spinner, another
// owner's submission starting and ending.
enum class Step { secondStart, end, endWithMessage, deleteOwner, successText, tapSpinner, otherStart, otherEnd };

} // namespace tst_pending_submit

// Q_DECLARE_METATYPE has to stand at global scope, hence the namespace is closed here and reopened
// below. Without it these types could not travel through the QVariant-based test table.
Q_DECLARE_METATYPE(tst_pending_submit::Step)
Q_DECLARE_METATYPE(PendingSubmit::Spinner)
Q_DECLARE_METATYPE(std::optional<LoadingOverlay::Kind>)

namespace tst_pending_submit {

class TestPendingSubmit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each data row, also when a failed check left submit() early, so no
    // row starts with the previous one's overlay.
    void cleanup() { LoadingOverlay::dismiss(); }
    void submit_data();
    void submit();
};

void TestPendingSubmit::submit_data()
{
    QTest::addColumn<Spinner>("spinner");
    QTest::addColumn<QList<Step>>("steps");
    // Also false in rows without a secondStart step, as submit() starts from false.
    QTest::addColumn<bool>("secondAccepted");
    QTest::addColumn<bool>("pendingAfter");
    QTest::addColumn<std::optional<LoadingOverlay::Kind>>("overlayAfter");
    using K = LoadingOverlay::Kind;
    const std::optional<K> spinning(K::spinner);
    // Empty means that no overlay may be left at all.
    const std::optional<K> none;
    QTest::newRow("second start while running is refused")
        << Spinner::shown << QList<Step> { Step::secondStart } << false << true << spinning;
    QTest::newRow("after the end the next one starts")
        << Spinner::shown << QList<Step> { Step::end, Step::secondStart } << true << true << spinning;
    QTest::newRow("the end takes the spinner") << Spinner::shown << QList<Step> { Step::end } << false << false << none;
    // A plain end leaves the message alone; the same steps with endWithMessage, further down,
    // expect it gone.
    QTest::newRow("a success text outlives the end") << Spinner::shown << QList<Step> { Step::successText, Step::end }
                                                     << false << false << std::optional<K>(K::success);
    QTest::newRow("no spinner asked") << Spinner::none << QList<Step> { Step::secondStart } << false << true << none;
    QTest::newRow("another's spinner stays at this one's end")
        << Spinner::shown << QList<Step> { Step::otherStart, Step::end } << false << false << spinning;
    QTest::newRow("another's spinner stays after a message took this one's")
        << Spinner::shown << QList<Step> { Step::successText, Step::otherStart, Step::end } << false << false
        << spinning;
    QTest::newRow("the spinner goes with the last submission")
        << Spinner::shown << QList<Step> { Step::otherStart, Step::end, Step::otherEnd } << false << false << none;
    QTest::newRow("its success goes with its end")
        << Spinner::shown << QList<Step> { Step::successText, Step::endWithMessage } << false << false << none;
    QTest::newRow("another's spinner stays at this one's end with its message")
        << Spinner::shown << QList<Step> { Step::otherStart, Step::endWithMessage } << false << false << spinning;
    // The tap removes the first spinner, the other start brings a new one, and the text replaces
    // that one. The message therefore isn't the first submission's to take down, even with
    // endWithMessage.
    QTest::newRow("a message that took another's spinner stays")
        << Spinner::shown << QList<Step> { Step::tapSpinner, Step::otherStart, Step::successText, Step::endWithMessage }
        << false << false << std::optional<K>(K::success);
    // end() must still work on a submission whose owner no longer exists.
    QTest::newRow("owner gone while running")
        << Spinner::shown << QList<Step> { Step::deleteOwner, Step::end } << false << false << none;
}

void TestPendingSubmit::submit()
{
    QFETCH(Spinner, spinner);
    QFETCH(QList<Step>, steps);
    QFETCH(bool, secondAccepted);
    QFETCH(bool, pendingAfter);
    QFETCH(std::optional<LoadingOverlay::Kind>, overlayAfter);
    auto window = std::make_unique<QWidget>();
    window->resize(400, 300);
    window->show();
    LoadingOverlay::setHost(window.get());
    auto owner = std::make_unique<QObject>();
    std::optional<PendingSubmit> first = PendingSubmit::begin(owner.get(), spinner);
    QVERIFY(first);
    QVERIFY(PendingSubmit::isPending(owner.get()));
    // Kept outside the loop: destroying a submission also ends it, so one held only inside its
    // case would no longer be pending at the checks.
    std::unique_ptr<PendingSubmit> second;
    QObject otherOwner;
    std::unique_ptr<PendingSubmit> other;
    bool accepted = false;
    for (const Step step : steps) {
        switch (step) {
        case Step::secondStart:
            if (std::optional<PendingSubmit> started = PendingSubmit::begin(owner.get(), spinner))
                second = std::make_unique<PendingSubmit>(std::move(*started));
            accepted = second != nullptr;
            break;
        case Step::end:
            first->end();
            break;
        case Step::endWithMessage:
            first->endWithMessage();
            break;
        case Step::tapSpinner:
            LoadingOverlay::dismiss();
            break;
        case Step::deleteOwner:
            owner.reset();
            break;
        case Step::successText:
            LoadingOverlay::showSuccess(QStringLiteral("提交成功"));
            break;
        // At most once per row: a repeated start for a pending owner is refused, leaving an empty
        // optional to dereference. otherEnd needs this step before it.
        case Step::otherStart:
            other = std::make_unique<PendingSubmit>(*PendingSubmit::begin(&otherOwner, Spinner::shown));
            break;
        case Step::otherEnd:
            other->end();
            break;
        }
    }
    QCOMPARE(accepted, secondAccepted);
    // After deleteOwner this asks about a null owner and expects false.
    QCOMPARE(PendingSubmit::isPending(owner.get()), pendingAfter);
    LoadingOverlay *overlay = LoadingOverlay::current();
    QCOMPARE(overlay ? std::optional<LoadingOverlay::Kind>(overlay->kind()) : std::nullopt, overlayAfter);
    // Rows such as the first get here with a submission still running, so this checks that
    // destruction alone frees the owner.
    second.reset();
    first.reset();
    QVERIFY(!PendingSubmit::isPending(owner.get()));
    // Done while the window still exists; it is deleted when the function returns.
    LoadingOverlay::setHost(nullptr);
}

} // namespace tst_pending_submit

CHENGXI_TEST(tst_pending_submit::TestPendingSubmit);
#include "tst_pending_submit.moc"
