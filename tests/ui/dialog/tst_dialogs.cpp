/*
 * Puts the shared dialogs through their course: centre dialog, text input, progress, action sheet,
 * date picker and wheel, user agreement, and the update and signing layers. Most cases call a show
 * function, which gives a task and opens an overlay, find that overlay with uitest::openOverlay,
 * answer it, and read the result from runTask; a cancelled input comes back as an empty QVariant
 * or optional. init() gives each case a new window and makes it the host of LoadingOverlay.
 * Process-wide settings such as the URL opener and the file loader are put back by the cases that
 * change them.
 */
#include "../click_through.h"
#include "support/accessibility_events.h"
#include "support/print_fixtures.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_dialog.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/dialog/progress_dialog.h"
#include "ui/dialog/text_input_dialog.h"
#include "ui/dialog/update_dialog.h"
#include "ui/dialog/user_agree_dialog.h"
#include "ui/pages/case/mediate/sign_case_dialog.h"
#include "ui/util/utils.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/wheel_picker.h"
#include "util/start_detached.h"
#include "view_model/base/file_loader.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoro/QCoroFuture>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>

#include <utility>

namespace tst_dialogs {

using testsupport::runTask;

class TstDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void centerDialog_confirmDecidesCancelGivesNothing();
    void centerDialog_enterInAFieldConfirms();
    void centerDialog_showsWholeOverANarrowPage();
    void textInput_data();
    void textInput();
    void progress_hidesTheSpinnerAndPassesTheOutcome();
    void actionSheets_data();
    void actionSheets();
    void datePicker_range_data();
    void datePicker_range();
    void datePicker_answer_data();
    void datePicker_answer();
    void datePicker_keys_data();
    void datePicker_keys();
    void datePicker_readerHearsTheFieldAndTheDay();
    void datePicker_daysAfterTheLastLookAndReadUnchoosable();
    void wheel_stepsDragsAndSnaps();
    void agreement_answers_data();
    void agreement_answers();
    void agreement_onlyItsButtonsCloseIt();
    void agreement_linksAreStopsThatSayWhatTheyAre();
    void layerOfOnlyAnswers_opensOnItself_data();
    void layerOfOnlyAnswers_opensOnItself();

private:
    // Owned by the test object: init() deletes the old one and makes the next, cleanupTestCase()
    // deletes the last. It starts null, so the first delete does nothing.
    QWidget *m_window = nullptr;
};

namespace {

QCoro::Task<int> fortyTwo()
{
    co_return 42;
}
QCoro::Task<int> broken()
{
    throw std::runtime_error("boom");
    // Never reached, but it makes the function a coroutine: the exception is then kept in the task
    // and comes out where that is awaited, not from the call to broken().
    co_return 0;
}
// A model operation that reports its own failure in the overlay.
QCoro::Task<int> reportsFailure()
{
    LoadingOverlay::showError(QStringLiteral("出现未知错误"));
    co_return 0;
}
// Answers a preview once the test lets it go.
class HeldLoader final : public FileLoader
{
public:
    // A started promise has a future that counts as unfinished, so a preview waits on it until
    // release().
    HeldLoader() { m_answer.start(); }
    ~HeldLoader() override
    {
        // Lets a preview that is still waiting end with empty bytes. A QPromise destroyed
        // unfinished cancels its future, which would leave the waiting coroutine without a result
        // to take. The check keeps release() from running twice.
        if (!m_answer.future().isFinished())
            release({});
    }
    Q_DISABLE_COPY_MOVE(HeldLoader)

    QCoro::Task<QByteArray> preview(QString, std::optional<QString>, bool) override
    {
        // Every call waits on the same promise, so one release() answers them all, and a preview
        // asked for later has its answer at once.
        const QFuture<QByteArray> answer = m_answer.future();
        co_return co_await answer;
    }
    // The interface requires it; it hands back a default value without waiting for anything.
    QCoro::Task<FileUploadInfo> upload(QString, Progress) override
    {
        FileUploadInfo none;
        co_return none;
    }
    QString previewUrl(const QString &fileId) const override { return fileId; }
    QMap<QString, QString> previewHeaders() const override { return {}; }

    // Meant for a single call. The result has to be added before finish(), since a finished
    // promise takes no more results.
    void release(const QByteArray &bytes)
    {
        m_answer.addResult(bytes);
        m_answer.finish();
    }

private:
    QPromise<QByteArray> m_answer;
};

} // namespace

// Runs before each data row as well, so rows do not see one another's overlays.
void TstDialogs::init()
{
    MyToast::installAsToastSink();
    // The old window is deleted here and not after its case, and takes along any overlay that a
    // failed case left open.
    delete m_window;
    m_window = new QWidget;
    uitest::showWindow(m_window);
    // Has to be named again each time, as the previous host has just been deleted.
    LoadingOverlay::setHost(m_window);
}

void TstDialogs::cleanupTestCase()
{
    // Leaves null behind, so the member never points to a deleted window.
    delete std::exchange(m_window, nullptr);
}

void TstDialogs::centerDialog_confirmDecidesCancelGivesNothing()
{
    int confirms = 0;
    // This callback only counts and does not call finish(), so the right button must leave the
    // dialog open; the left button then ends the task.
    auto task = showCenterDialog(
        new QLabel(QStringLiteral("内容")), m_window, QStringLiteral("内容"), [&](CenterDialog *) { ++confirms; });
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    // The size a centre dialog takes when the caller passes none: 400 wide, 350 high.
    QCOMPARE(dialog->card()->size(), QSize(400, 350));
    QTest::mouseClick(dialog->buttons()->rightButton(), Qt::LeftButton);
    QCOMPARE(confirms, 1);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->buttons()->leftButton()->text(), QStringLiteral("取消"));
    QTest::mouseClick(dialog->buttons()->leftButton(), Qt::LeftButton);
    // Cancelling is told apart from an answer by an invalid QVariant.
    QVERIFY(!runTask(std::move(task)).isValid());
}

void TstDialogs::centerDialog_enterInAFieldConfirms()
{
    KeyboardFocus::install();
    m_window->activateWindow();
    // The key below goes in at the window and reaches the field through the focus, which a widget
    // has only while its window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    auto *field = new QLineEdit;
    int confirms = 0;
    auto task = showCenterDialog(field, m_window, QStringLiteral("内容"), [&confirms, field](CenterDialog *dialog) {
        ++confirms;
        // What the callback passes to finish() becomes the result of the task.
        dialog->finish(field->text());
    });
    field->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(field, QStringLiteral("15"));
    // Sent to the QWindow and not to the field, so it is routed by the focus like a real key
    // press.
    QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
    QCOMPARE(runTask(std::move(task)), QVariant(QStringLiteral("15")));
    // Once only: the field and the dialog must not both act on the same Return.
    QCOMPARE(confirms, 1);
}

// Opened from a page narrower than itself (a right-hand panel at the
// smallest window), the dialog lies whole within the window.
void TstDialogs::centerDialog_showsWholeOverANarrowPage()
{
    auto *page = new QWidget(m_window);
    // At 300 wide the page cannot hold the 400 wide card, so a card fitted into the page would be
    // cut off.
    page->setGeometry(700, 0, 300, 600);
    page->show();
    // The last two arguments are height, then width: 300, 400 gives the card QSize(400, 300)
    // checked below.
    auto task = showCenterDialog(new QLabel(QStringLiteral("内容")), page, QStringLiteral("内容"), {}, 300, 400);
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    QVERIFY(dialog);
    // The card's own position is relative to its parent, so it is mapped into the window before
    // the two are compared.
    const QRect card(dialog->card()->mapTo(m_window, QPoint(0, 0)), dialog->card()->size());
    QCOMPARE(card.size(), QSize(400, 300));
    QVERIFY2(m_window->rect().contains(card), qPrintable(QStringLiteral("card at %1,%2").arg(card.x()).arg(card.y())));
    // The centre is that of the window, not of the page the dialog was opened from.
    QCOMPARE(card.center(), m_window->rect().center());
    QVERIFY(testsupport::click(dialog->buttons()->leftButton()));
    QVERIFY(!runTask(std::move(task)).isValid());
}

void TstDialogs::textInput_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    // An optional, so that a cancel (no value) differs from any text, blanks included.
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::newRow("text") << "已电话联系" << false << std::optional<QString>(QStringLiteral("已电话联系"));
    // Only empty input is refused. Blanks count as text and come back untrimmed.
    QTest::newRow("blanks kept") << "  " << false << std::optional<QString>(QStringLiteral("  "));
    // The typed text is dropped: a cancel gives no value whatever the field holds.
    QTest::newRow("cancel") << "abc" << true << std::optional<QString>();
}

void TstDialogs::textInput()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(std::optional<QString>, expected);
    auto task = showTextInputDialog(m_window, QStringLiteral("请输入备注"), QStringLiteral("备注"));
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    auto *input = dialog->findChild<QPlainTextEdit *>();
    QCOMPARE(input->placeholderText(), QStringLiteral("请输入备注"));
    QCOMPARE(dialog->card()->size(), QSize(400, 300));
    // Empty: the hint shows and the dialog stays.
    QTest::mouseClick(dialog->buttons()->rightButton(), Qt::LeftButton);
    // The hint appears in the shared LoadingOverlay, which init() placed on this window, and not
    // inside the dialog.
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("请输入内容"));
    LoadingOverlay::dismiss();
    QVERIFY(dialog->isVisible());
    input->setPlainText(typed);
    QTest::mouseClick(cancel ? dialog->buttons()->leftButton() : dialog->buttons()->rightButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), expected);
}

void TstDialogs::progress_hidesTheSpinnerAndPassesTheOutcome()
{
    auto ok = showProgressDialog<int>([] { return fortyTwo(); });
    QCOMPARE(runTask(std::move(ok)), 42);
    QVERIFY(!LoadingOverlay::current());
    // The spinner has to go on this path as well: the exception passes through the dialog to
    // whoever awaits it, and no overlay may stay behind.
    auto failing = showProgressDialog<int>([] { return broken(); });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, testsupport::runTaskThrowing(std::move(failing)));
    QVERIFY(!LoadingOverlay::current());
    // An error the task showed is not closed with the spinner.
    auto reporting = showProgressDialog<int>([] { return reportsFailure(); });
    // The returned 0 is an ordinary result here; that something failed shows only in the overlay
    // the task put up.
    QCOMPARE(runTask(std::move(reporting)), 0);
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->kind(), LoadingOverlay::Kind::error);
    // The overlay is shared state, so the case takes its error down and leaves nothing on show.
    LoadingOverlay::dismiss();
}

void TstDialogs::actionSheets_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("tap"); // -1: cancel row
    QTest::addColumn<std::optional<int>>("expected");
    // The first and the last text are equal on purpose, for the row that taps the last one.
    const QStringList twins { "一次性还款", "分期还款", "一次性还款" };
    QTest::newRow("first") << twins << 0 << std::optional<int>(0);
    QTest::newRow("second") << twins << 1 << std::optional<int>(1);
    // Tapping index 2 gives 0: the answer is the first place where the tapped text occurs, so
    // callers cannot tell equal items apart.
    QTest::newRow("equal text answers the first") << twins << 2 << std::optional<int>(0);
    QTest::newRow("cancel") << twins << -1 << std::optional<int>();
    // With no items the sheet still opens, and its cancel row is the only way to answer.
    QTest::newRow("empty list, cancel") << QStringList() << -1 << std::optional<int>();
}

void TstDialogs::actionSheets()
{
    QFETCH(QStringList, items);
    QFETCH(int, tap);
    QFETCH(std::optional<int>, expected);
    auto task = showCupertinoActionSheets(m_window, QStringLiteral("选项"), items);
    auto *sheet = uitest::openOverlay<ActionSheets>(m_window);
    // The cancel row is not counted among rows(), so an index from the table is an index into the
    // items.
    QCOMPARE(sheet->rows().size(), items.size());
    QCOMPARE(sheet->cancelRow()->text(), QStringLiteral("取消"));
    QTest::mouseClick(tap < 0 ? sheet->cancelRow() : sheet->rows().at(tap), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), expected);
}

void TstDialogs::datePicker_range_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("years");
    QTest::addColumn<bool>("lessThanNow");
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    // The range starts on 1 January ten years back, 2024 - 10 = 2014, and ends on the day of
    // "now".
    QTest::newRow("noon, up to now") << QDateTime(QDate(2024, 6, 10), QTime(12, 0)) << 10 << true << QDate(2014, 1, 1)
                                     << QDate(2024, 6, 10);
    // The upper end lies a little later than now: from 23:55 it falls on the 11th, while at noon
    // it stays on the same day.
    QTest::newRow("23:55 offers tomorrow")
        << QDateTime(QDate(2024, 6, 10), QTime(23, 55)) << 10 << true << QDate(2014, 1, 1) << QDate(2024, 6, 11);
    // Without the limit both ends are a 1 January, 2024 - 50 = 1974 and 2024 + 50 = 2074, so of
    // 2074 only its first day is offered.
    QTest::newRow("50 years") << QDateTime(QDate(2024, 6, 10), QTime(9, 0)) << 50 << false << QDate(1974, 1, 1)
                              << QDate(2074, 1, 1);
}

void TstDialogs::datePicker_range()
{
    QFETCH(QDateTime, now);
    QFETCH(int, years);
    QFETCH(bool, lessThanNow);
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    DatePickerOptions options;
    // The moment is passed in as an option, so the expected dates do not depend on the clock of
    // the machine.
    options.now = now;
    options.yearInterval = years;
    options.lessThanCurrentTime = lessThanNow;
    // The panel is built without a dialog or a window: range and selection are set by the
    // constructor alone.
    DatePickerPanel panel(options);
    QCOMPARE(panel.calendar()->minimumDate(), first);
    QCOMPARE(panel.calendar()->maximumDate(), last);
    // Even where tomorrow is offered, the calendar starts on the day of "now".
    QCOMPARE(panel.calendar()->selectedDate(), now.date());
}

void TstDialogs::datePicker_answer_data()
{
    QTest::addColumn<bool>("withTime");
    QTest::addColumn<QDate>("pick");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QDateTime>("expected");
    const QDateTime now(QDate(2024, 6, 10), QTime(14, 25, 31));
    // An invalid date means that no day is picked, and -1 that the wheels are left alone.
    // Confirming then gives "now" unchanged, down to its 31 seconds.
    QTest::newRow("untouched: now") << false << QDate() << -1 << -1 << now;
    // Once a day is picked the time of "now" is dropped, and the answer is the start of that day.
    QTest::newRow("picked day: midnight")
        << false << QDate(2024, 6, 3) << -1 << -1 << QDateTime(QDate(2024, 6, 3), QTime(0, 0));
    // With wheels the time is read from them, and they start at 00:00 and not at 14:25, so an
    // untouched dialog gives midnight.
    QTest::newRow("wheels untouched: 00:00")
        << true << QDate() << -1 << -1 << QDateTime(QDate(2024, 6, 10), QTime(0, 0));
    QTest::newRow("wheels turned") << true << QDate(2024, 6, 3) << 9 << 30
                                   << QDateTime(QDate(2024, 6, 3), QTime(9, 30));
}

void TstDialogs::datePicker_answer()
{
    QFETCH(bool, withTime);
    QFETCH(QDate, pick);
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QDateTime, expected);
    DatePickerOptions options;
    options.now = QDateTime(QDate(2024, 6, 10), QTime(14, 25, 31));
    options.showDateAndTime = withTime;
    auto task = showCupertinoDatePicker(m_window, QStringLiteral("日期"), options);
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    auto *panel = dialog->findChild<DatePickerPanel *>();
    // Without showDateAndTime there is no hour wheel and hourWheel() is null, so the wheels are
    // used only under withTime.
    QCOMPARE(bool(panel->hourWheel()), withTime);
    if (pick.isValid())
        panel->calendar()->setSelectedDate(pick);
    if (withTime) {
        // With 24 items from "00" on, the index of an item is its hour, which lets
        // setCurrentIndex(9) stand for nine o'clock.
        QCOMPARE(panel->hourWheel()->items().size(), 24);
        QCOMPARE(panel->minuteWheel()->items().value(59), QStringLiteral("59"));
        QCOMPARE(panel->hourWheel()->currentText(), QStringLiteral("00"));
        if (hour >= 0) {
            panel->hourWheel()->setCurrentIndex(hour);
            panel->minuteWheel()->setCurrentIndex(minute);
        }
    }
    QTest::mouseClick(dialog->buttons()->rightButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), std::optional<QDateTime>(expected));

    // A second dialog with the same options, opened once the first has been answered: its cancel
    // gives no value in every row.
    auto cancelled = showCupertinoDatePicker(m_window, QStringLiteral("日期"), options);
    QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window)->buttons()->leftButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(cancelled)), std::optional<QDateTime>());
}

void TstDialogs::datePicker_keys_data()
{
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QDateTime>("expected"); // invalid: none
    const QTime midnight(0, 0);
    // Enter counts as a pick of the day, so the answer is midnight, whereas the confirm button on
    // an untouched calendar gives "now".
    QTest::newRow("today, Enter") << QDate() << QList<int> { Qt::Key_Return }
                                  << (QDateTime(QDate(2024, 6, 10), midnight));
    QTest::newRow("selected day, Enter") << QDate(2023, 2, 14) << QList<int> { Qt::Key_Enter }
                                         << (QDateTime(QDate(2023, 2, 14), midnight));
    // Right goes from the 14th to the 15th, and Down adds a week: the 22nd.
    QTest::newRow("selected day, Right, Down, Enter")
        << QDate(2023, 2, 14) << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Return }
        << (QDateTime(QDate(2023, 2, 22), midnight));
    // 2099 is beyond the last day allowed, so the calendar opens on today, the 10th, and Left
    // leads to the 9th.
    QTest::newRow("after the last day: today")
        << QDate(2099, 1, 1) << QList<int> { Qt::Key_Left, Qt::Key_Return } << (QDateTime(QDate(2024, 6, 9), midnight));
    // The day moved to is not an answer yet; Esc drops it and the task gives no value.
    QTest::newRow("Left, Esc") << QDate() << QList<int> { Qt::Key_Left, Qt::Key_Escape } << QDateTime();
}

void TstDialogs::datePicker_keys()
{
    QFETCH(QDate, selected);
    QFETCH(QList<int>, keys);
    QFETCH(QDateTime, expected);
    DatePickerOptions options;
    options.now = QDateTime(QDate(2024, 6, 10), QTime(14, 25, 31));
    // Sets the upper limit that the row with 2099 runs into.
    options.lessThanCurrentTime = true;
    options.selected = selected;
    auto task = showCupertinoDatePicker(m_window, QStringLiteral("日期"), options);
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    QVERIFY(dialog);
    auto *panel = dialog->findChild<DatePickerPanel *>();
    // The day the calendar opens on holds the focus.
    QTRY_VERIFY(QApplication::focusWidget() && panel->calendar()->isAncestorOf(QApplication::focusWidget()));
    // The expected opening day: the selected one, or 10 June 2024 for the rows where it is missing
    // or lies past the limit.
    QCOMPARE(panel->calendar()->selectedDate(),
        selected.isValid() && selected.year() < 2099 ? selected : QDate(2024, 6, 10));
    for (int one : keys)
        QVERIFY(testsupport::key(m_window, one));
    // The table writes "no answer" as an invalid QDateTime, which becomes an empty optional here.
    QCOMPARE(runTask(std::move(task)), expected.isValid() ? std::optional<QDateTime>(expected) : std::nullopt);
}

// Opened for a field, the dialog and its grid of days are named as the
// opener names that field, and a reader is told of the day the keys are on,
// not only of the grid: a button named by its date and weekday, the picked
// one saying so (not a table's cell, whose week a reader reads whole, under
// a column header of its index). A week on, the day picked then is told.
void TstDialogs::datePicker_readerHearsTheFieldAndTheDay()
{
    auto *field = new QLineEdit(m_window);
    field->setAccessibleName(QStringLiteral("立案日期"));
    field->show();
    field->setFocus(Qt::TabFocusReason);
    DatePickerOptions options;
    options.now = QDateTime(QDate(2024, 6, 10), QTime(14, 25, 31));
    options.selected = QDate(2023, 2, 14);
    // Made before the dialog is shown, because the focus events to be checked are sent while it
    // opens.
    testsupport::AccessibilityEvents events;
    auto task = showCupertinoDatePicker(field, QStringLiteral("立案日期"), options);
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    QVERIFY(dialog);
    auto *days = dialog->findChild<DatePickerPanel *>()->calendar()->findChild<QAbstractItemView *>();
    // The widget with the focus is the whole grid, though the event checked below names a single
    // day in it.
    QCOMPARE(QApplication::focusWidget(), days);
    QCOMPARE(QAccessible::queryAccessibleInterface(days)->text(QAccessible::Name), QStringLiteral("立案日期"));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), QStringLiteral("立案日期"));
    const auto told = events.told(QAccessible::Focus);
    QVERIFY(!told.isEmpty());
    QCOMPARE(told.last().role, QAccessible::Button);
    QCOMPARE(told.last().name, QStringLiteral("2023年2月14日 星期二，已选中"));
    // A focus event without a name would leave a reader silent, so none may occur on the way, not
    // just at the end.
    for (const auto &event : told)
        QVERIFY2(!event.name.isEmpty(), qPrintable(QString::number(event.role)));
    // The node of the 14th is looked up by the id in its event and kept, to see below what becomes
    // of it when the focus moves on.
    QAccessibleInterface *before = QAccessible::accessibleInterface(told.last().id);
    QVERIFY(before);
    // Drops the events of the opening, so what follows was caused by the Down key alone.
    events.clear();
    QVERIFY(testsupport::key(m_window, Qt::Key_Down));
    const auto moved = events.told(QAccessible::Focus);
    QVERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().role, QAccessible::Button);
    // One week on, 14 + 7 = 21, and again a Tuesday; the suffix has moved along with the
    // selection.
    QCOMPARE(moved.last().name, QStringLiteral("2023年2月21日 星期二，已选中"));
    QCOMPARE(before->text(QAccessible::Name), QStringLiteral("2023年2月14日 星期二"));
    // The renamed node must also announce itself: one NameChanged event has to carry its id and
    // its new name, without the suffix.
    bool unpicked = false;
    for (const auto &event : events.told(QAccessible::NameChanged))
        unpicked = unpicked || (event.id == QAccessible::uniqueId(before) && event.name == before->text(QAccessible::Name));
    QVERIFY(unpicked);
    QVERIFY(testsupport::key(m_window, Qt::Key_Escape));
    QVERIFY(!runTask(std::move(task)));
    // The field opened the dialog, so it is deleted only after the task has ended.
    delete field;
}

// Under lessThanCurrentTime the days after today are greyed, and a reader
// is told they cannot be chosen; the days up to today look and read as before.
void TstDialogs::datePicker_daysAfterTheLastLookAndReadUnchoosable()
{
    DatePickerOptions options;
    options.now = QDateTime(QDate(2024, 6, 10), QTime(14, 25, 31));
    options.lessThanCurrentTime = true;
    auto task = showCupertinoDatePicker(m_window, QStringLiteral("日期"), options);
    auto *dialog = uitest::openOverlay<CenterDialog>(m_window);
    QVERIFY(dialog);
    QCalendarWidget *calendar = dialog->findChild<DatePickerPanel *>()->calendar();
    // The object name that QCalendarWidget gives its inner view. It is no part of Qt's documented
    // interface, so the result is verified.
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // The grid must be laid out and painted before it is grabbed.
    QVERIFY(testsupport::settle(days));
    // June 2024 on show: its 5th can be chosen, its 20th cannot.
    const auto cellOf = [days](int day) {
        QAbstractItemModel *model = days->model();
        // Row 0 holds the names of the weekdays, so the days start in row 1.
        for (int row = 1; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex index = model->index(row, column);
                // The first match wins, and the order matters because days of the neighbouring
                // months are in the grid too: those of May are all later than the 20th and come
                // first, and 5 July comes after 5 June.
                if (model->data(index).toInt() == day)
                    return index;
            }
        }
        return QModelIndex();
    };
    const QImage drawn = days->viewport()->grab().toImage();
    // The grab is in device pixels and the cell in logical ones: at a ratio of 2, logical x 10 is
    // read at pixel 20.
    const qreal ratio = drawn.devicePixelRatio();
    // The darkest of the digits drawn in a day's cell.
    const auto darkest = [&](const QModelIndex &index) {
        const QRect cell = days->visualRect(index);
        int least = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                least = std::min(least, qGray(drawn.pixel(qRound(x * ratio), qRound(y * ratio))));
        }
        return least;
    };
    const QModelIndex open = cellOf(5);
    const QModelIndex shut = cellOf(20);
    QVERIFY(open.isValid() && shut.isValid());
    // The two limits leave a gap: a value of 110 would pass neither as a normal day nor as a
    // greyed one.
    QVERIFY2(darkest(open) < 100, qPrintable(QString::number(darkest(open))));
    QVERIFY2(darkest(shut) > 120, qPrintable(QString::number(darkest(shut))));
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(days);
    QVERIFY(table && table->tableInterface());
    // Where the table has no cell the state has no bit set, so the check that the 5th is
    // selectable fails and does not crash.
    const auto state = [&](const QModelIndex &index) {
        QAccessibleInterface *cell = table->tableInterface()->cellAt(index.row(), index.column());
        return cell ? cell->state() : QAccessible::State();
    };
    QVERIFY(state(open).selectable && !state(open).disabled);
    // Either way of saying it is accepted: not selectable, or disabled.
    QVERIFY(!state(shut).selectable || state(shut).disabled);
    QTest::mouseClick(dialog->buttons()->leftButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), std::optional<QDateTime>());
}

void TstDialogs::wheel_stepsDragsAndSnaps()
{
    // Items are 40 high and the wheel 200, so the band of the current item is around y = 100.
    WheelPicker wheel({ "00", "01", "02", "03", "04", "05" }, 40);
    wheel.resize(50, 200);
    wheel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wheel));
    // One notch is 120, so -240 turns the wheel two items on, from 0 to 2.
    QWheelEvent down(QPointF(25, 100), wheel.mapToGlobal(QPointF(25, 100)), {}, QPoint(0, -240), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&wheel, &down);
    QCOMPARE(wheel.currentIndex(), 2);
    // The wheel bears its current item as its accessible name, so the name has to change with
    // every turn.
    QCOMPARE(wheel.accessibleName(), QStringLiteral("02"));
    // Dragging up by 1.4 items settles on the nearest one.
    QTest::mousePress(&wheel, Qt::LeftButton, {}, QPoint(25, 150));
    QTest::mouseMove(&wheel, QPoint(25, 120));
    QTest::mouseMove(&wheel, QPoint(25, 94));
    QTest::mouseRelease(&wheel, Qt::LeftButton, {}, QPoint(25, 94));
    QCOMPARE(wheel.currentIndex(), 3);
    // A tap on the item below the band turns the wheel to it.
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, QPoint(25, 140));
    QCOMPARE(wheel.currentIndex(), 4);
    // The first key reaches 5, the last item, and the second changes nothing: the wheel does not
    // wrap round.
    QTest::keyClick(&wheel, Qt::Key_Down);
    QTest::keyClick(&wheel, Qt::Key_Down);
    QCOMPARE(wheel.currentIndex(), 5);
}

void TstDialogs::agreement_answers_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("同意并继续") << true;
    QTest::newRow("不同意") << false;
}

void TstDialogs::agreement_answers()
{
    QFETCH(bool, agree);
    auto task = UserAgreeDialog::show(m_window);
    auto *dialog = uitest::openOverlay<UserAgreeDialog>(m_window);
    QCOMPARE(dialog->agreeButton()->text(), QStringLiteral("同意并继续"));
    QCOMPARE(dialog->refuseButton()->text(), QStringLiteral("不同意"));
    MyButton *button = agree ? dialog->agreeButton() : dialog->refuseButton();
    // Clicked through the window at the button's place, so the button has to be what lies on top
    // there.
    uitest::clickAt(m_window, button->mapTo(m_window, button->rect().center()));
    // Refusing is an answer of its own, false, and not the empty optional of a dialog without an
    // answer.
    QCOMPARE(runTask(std::move(task)), std::optional<bool>(agree));
}

void TstDialogs::agreement_onlyItsButtonsCloseIt()
{
    QList<QUrl> opened;
    bool browserOpens = true;
    // Keeps the real browser out of the test and records each address; its return value stands for
    // whether the browser opened. It captures locals by reference, so it is taken out again at the
    // end.
    Utils::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return browserOpens;
    });
    // Toasts are looked for among the children of this window below, so it has to be their host.
    MyToast::setHost(m_window);
    auto task = UserAgreeDialog::show(m_window);
    auto *dialog = uitest::openOverlay<UserAgreeDialog>(m_window);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isVisible() && !dialog->isFinished());
    // A click on the dimmed area above the sheet.
    uitest::clickAt(m_window, QPoint(m_window->width() / 2, 10));
    QVERIFY(dialog->isVisible() && !dialog->isFinished());
    QVERIFY(dialog->paragraph()->text().contains(QStringLiteral("《用户协议》")));
    // The signal is emitted directly, so this checks where each link key leads and not whether the
    // text can be hit with the mouse.
    emit dialog->paragraph()->linkActivated(QStringLiteral("user"));
    emit dialog->paragraph()->linkActivated(QStringLiteral("privacy"));
    QCOMPARE(opened.size(), 2);
    // Only the end of the address is compared, which leaves the host it is served from open.
    QVERIFY(opened[0].toString().endsWith(QStringLiteral("/staticResource/userAgreement.html")));
    QVERIFY(opened[1].toString().endsWith(QStringLiteral("/staticResource/privacyAgreement.html")));
    QVERIFY(m_window->findChildren<QLabel *>(QStringLiteral("toast")).isEmpty());
    // A link the browser cannot open says so, like every other link.
    browserOpens = false;
    emit dialog->paragraph()->linkActivated(QStringLiteral("user"));
    const auto toasts = m_window->findChildren<QLabel *>(QStringLiteral("toast"));
    // The two links that opened gave no toast, so the single one belongs to the failure.
    QCOMPARE(toasts.size(), 1);
    QCOMPARE(toasts.first()->text(), QStringLiteral("打开链接失败！"));
    QVERIFY(dialog->isVisible() && !dialog->isFinished());
    QTest::mouseClick(dialog->agreeButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), std::optional<bool>(true));
    // The host is a window that the next init() deletes, so it is let go here.
    MyToast::setHost(nullptr);
    Utils::setUrlOpener({});
}

// Each link is one stop that a reader hears by its name, ringed as the app
// rings, standing over the link's own text; Enter opens it as a click does.
void TstDialogs::agreement_linksAreStopsThatSayWhatTheyAre()
{
    KeyboardFocus::install();
    m_window->resize(1024, 640);
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QList<QUrl> opened;
    Utils::setUrlOpener([&](const QUrl &url) {
        opened << url;
        return true;
    });
    auto task = UserAgreeDialog::show(m_window);
    auto *dialog = uitest::openOverlay<UserAgreeDialog>(m_window);
    QLabel *paragraph = dialog->paragraph();
    // Starts on the button after the links and walks backwards from there.
    QVERIFY(testsupport::tabTo(dialog->refuseButton()));
    QStringList names;
    QList<QWidget *> links;
    for (int i = 0; i < 2; ++i) {
        QVERIFY(testsupport::key(m_window, Qt::Key_Backtab));
        // Backtab meets the second link first, so both lists are filled from the front and end up
        // in reading order.
        links.prepend(QApplication::focusWidget());
        names.prepend(QAccessible::queryAccessibleInterface(links.first())->text(QAccessible::Name));
    }
    QCOMPARE(names, QStringList({ QStringLiteral("《用户协议》"), QStringLiteral("《隐私政策》") }));
    // A third step leaves the links, which shows that they are two stops and no more.
    QVERIFY(testsupport::key(m_window, Qt::Key_Backtab));
    QVERIFY(!links.contains(QApplication::focusWidget()));
    for (QWidget *link : links) {
        // Over the link's blue text, and none of the grey paragraph's.
        QVERIFY(paragraph->isAncestorOf(link));
        // The paragraph is grabbed, not the link, as the text is drawn by the label and the link
        // stands over it.
        const QImage shown = paragraph->grab(link->geometry()).toImage();
        // Counts pixels whose blue exceeds their red by more than 60. Grey, black and white have
        // equal channels, a difference of 0, and do not count.
        int blue = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                blue += shown.pixelColor(x, y).blue() - shown.pixelColor(x, y).red() > 60;
        }
        // More blue pixels than the link is high: a line one pixel wide along its side would not
        // be enough.
        QVERIFY2(blue > link->height(), qPrintable(QString::number(blue)));
    }
    QVERIFY(testsupport::tabTo(links.at(1)));
    QCOMPARE(KeyboardFocus::ringedWidget(), links.at(1));
    QVERIFY(testsupport::key(m_window, Qt::Key_Return));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.first().toString().endsWith(QStringLiteral("/staticResource/privacyAgreement.html")));
    // Opening the page leaves the focus on the link and the dialog unanswered, so a reader can go
    // on from there.
    QCOMPARE(QApplication::focusWidget(), links.at(1));
    QVERIFY(dialog->isVisible() && !dialog->isFinished());
    QTest::mouseClick(dialog->agreeButton(), Qt::LeftButton);
    QCOMPARE(runTask(std::move(task)), std::optional<bool>(true));
    Utils::setUrlOpener({});
}

void TstDialogs::layerOfOnlyAnswers_opensOnItself_data()
{
    QTest::addColumn<QString>("layer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("cancel"); // the first answer, one Tab away
    QTest::addColumn<QString>("description"); // said with the title
    QTest::newRow("系统升级") << "update"
                              << "系统升级"
                              << "取消"
                              << "修复已知问题";
    QTest::newRow("合作协议 without a file") << "agreement"
                                             << "合作协议"
                                             << "取消"
                                             << "暂无数据";
    // While the file is loading there is neither text nor a notice of missing data, so the
    // description is empty.
    QTest::newRow("合作协议, its file loading") << "agreement, file"
                                                << "合作协议"
                                                << "取消" << QString();
}

// A layer whose content holds no control but its closing answers opens on
// itself, told as its title: never on "取消" (nor "立即更新", "同意"), so the
// Enter that opened it answers nothing; Tab goes on to the answers. A
// content control that shows later (the agreement's file) takes the keys.
// What the layer holds is its description (the notes, nothing to read).
void TstDialogs::layerOfOnlyAnswers_opensOnItself()
{
    QFETCH(QString, layer);
    QFETCH(QString, title);
    QFETCH(QString, cancel);
    QFETCH(QString, description);
    KeyboardFocus::install();
    HeldLoader loader;
    setFileLoader(&loader);
    // Declared after the loader and so run before it is destroyed, also when a check returns
    // early: the global pointer never outlives the object.
    const auto restore = qScopeGuard([] { setFileLoader(nullptr); });
    auto *opener = new QPushButton(QStringLiteral("打开"), m_window);
    opener->show();
    // The layers are opened from a real click, so that the Enter which opens them could also reach
    // an answer if the focus landed on one.
    QObject::connect(opener, &QPushButton::clicked, opener, [opener, layer] {
        if (layer == u"update") {
            AppRemoteVersionInfo offer;
            offer.hasUpdate = true;
            offer.path = QStringLiteral("https://example.com/app");
            offer.content = QStringLiteral("修复已知问题");
            // Nothing awaits the task; the case watches the overlay only, so the task runs on by
            // itself.
            startDetached(UpdateDialog::show(opener, offer));
        } else {
            // Only the layer "agreement" goes without a file; "agreement, file" gets an id, whose
            // preview then waits in HeldLoader.
            const std::optional<QString> file
                = layer == u"agreement" ? std::nullopt : std::optional<QString>(QStringLiteral("f-1"));
            startDetached(showSignCaseDialog(opener, file));
        }
    });
    QVERIFY(testsupport::tabTo(opener));
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::keyClick(opener, Qt::Key_Return));
    // The base type, since the rows open different layers.
    ModalOverlay *dialog = nullptr;
    QTRY_VERIFY((dialog = uitest::openOverlay<ModalOverlay>(m_window)) != nullptr);
    QVERIFY(testsupport::settle(dialog));
    QCOMPARE(QApplication::focusWidget(), dialog);
    // The last thing told must be the title. The next check goes over the whole list, so an answer
    // that had the focus only in passing fails too.
    QVERIFY2(events.focusNames().endsWith(title), qPrintable(events.focusNames().join(u'|')));
    QVERIFY2(!events.focusNames().contains(cancel), qPrintable(events.focusNames().join(u'|')));
    QCOMPARE(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Description), description);

    // The Enter after the one that opened it answers nothing.
    QVERIFY(testsupport::key(dialog, Qt::Key_Return));
    QVERIFY(!dialog->isFinished());
    if (layer == u"agreement, file") {
        // Lets the waiting preview go on with a one-page PDF. The focus must then move into the
        // layer's preview without a Tab, which takes some turns of the event loop.
        loader.release(
            testsupport::drawnA4Pdf(1, [](QPainter &page, int) { page.drawText(100, 200, QStringLiteral("第一条")); }));
        QTRY_COMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name),
            QStringLiteral("文件预览"));
        QVERIFY(dialog->isAncestorOf(QApplication::focusWidget()));
    } else {
        // Where no content control turns up, a single Tab from the layer itself leads to its first
        // answer.
        QVERIFY(testsupport::key(dialog, Qt::Key_Tab));
        QCOMPARE(QAccessible::queryAccessibleInterface(QApplication::focusWidget())->text(QAccessible::Name), cancel);
    }
    // Closes the layer in each row, whether the focus is on an answer or in the preview.
    QVERIFY(testsupport::key(dialog, Qt::Key_Escape));
    QTRY_VERIFY(!uitest::openOverlay<ModalOverlay>(m_window));
}

} // namespace tst_dialogs

CHENGXI_TEST(tst_dialogs::TstDialogs);
#include "tst_dialogs.moc"
