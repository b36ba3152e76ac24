/*
 * Drives the button that requests a code, the boxes that take the code and the text that shows
 * elapsed time. The button gets a callback returning a coroutine task; the small coroutines here
 * supply a yes, a no or an exception without any network. Time is controlled as well: the button's
 * tick is shortened and the elapsed text reads a fixed clock, so the results do not depend on when
 * or how fast the cases run.
 */
#include "support/test_main.h"
#include "support/run_task.h"
#include "ui/widgets/sms_code_btn.h"
#include "ui/widgets/sms_input_text_field.h"
#include "ui/widgets/timer_text.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tst_sms_views {

class TstSmsViews : public QObject
{
    Q_OBJECT

private slots:
    void smsButton_countsDownAndComesBack();
    void smsButton_refusedOrFailedStaysIdle_data();
    void smsButton_refusedOrFailedStaysIdle();
    void smsButton_startsAtOnceWhenShown();
    void codeBoxes_cutPastedTextToSix();
    void codeBoxes_markTypedCharacters();
    void timerText_data();
    void timerText();
    void timerText_withoutDateShowsThePrefix();
};

namespace {
// QCoro tasks start at the call and this one never suspends, so the answer is ready when the
// button awaits it. The cases can check the button straight after a click.
QCoro::Task<bool> answer(bool sent)
{
    co_return sent;
}
QCoro::Task<bool> failing()
{
    throw std::runtime_error("offline");
    // Never reached, but the keyword makes this function a coroutine: the exception is then kept
    // in the task and comes out where it is awaited, not at the call.
    co_return true;
}
} // namespace

void TstSmsViews::smsButton_countsDownAndComesBack()
{
    int requests = 0;
    SmsCodeBtn button([&] {
        ++requests;
        return answer(true);
    });
    // QTRY_COMPARE gives up after five seconds by default, so the sixty steps must pass quickly.
    button.setTickInterval(1);
    QCOMPARE(button.objectName(), QStringLiteral("getVerificationCode"));
    QCOMPARE(button.text(), QStringLiteral("获取验证码"));
    QVERIFY(button.isEnabled());
    QStringList texts;
    // Text and enabled state are recorded inside the signal, so both must already be up to date
    // when it is emitted.
    QObject::connect(&button, &SmsCodeBtn::secondsLeftChanged, &button,
        [&] { texts << button.text() + (button.isEnabled() ? " on" : " off"); });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(requests, 1);
    QCOMPARE(texts.value(0), QStringLiteral("获取验证码（60 s） off"));
    // The button is disabled while it counts, so this click must not send a second request.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(requests, 1);
    QTRY_COMPARE(button.secondsLeft(), 0);
    // Counting from 60 down to 0 gives 61 changes, the start included; entry n shows 60 - n, and
    // the last one the plain label.
    QCOMPARE(texts.size(), 61);
    QCOMPARE(texts.value(1), QStringLiteral("获取验证码（59 s） off"));
    QCOMPARE(texts.value(59), QStringLiteral("获取验证码（1 s） off"));
    QCOMPARE(texts.value(60), QStringLiteral("获取验证码 on"));
    QCOMPARE(button.text(), QStringLiteral("获取验证码"));
    QVERIFY(button.isEnabled());
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(requests, 2);
}

void TstSmsViews::smsButton_refusedOrFailedStaysIdle_data()
{
    QTest::addColumn<bool>("fails");
    QTest::newRow("answers false") << false;
    QTest::newRow("fails") << true;
}

void TstSmsViews::smsButton_refusedOrFailedStaysIdle()
{
    QFETCH(bool, fails);
    // A refusal and an exception must look the same to the user: no countdown, and the button
    // ready for another try.
    SmsCodeBtn button([fails] { return fails ? failing() : answer(false); });
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.text(), QStringLiteral("获取验证码"));
    QVERIFY(button.isEnabled());
}

void TstSmsViews::smsButton_startsAtOnceWhenShown()
{
    SmsCodeBtn button([] { return answer(true); }, true);
    // Asking for an immediate start does nothing at construction; the countdown begins with
    // show().
    QCOMPARE(button.secondsLeft(), 0);
    button.show();
    QCOMPARE(button.secondsLeft(), 60);
    QVERIFY(!button.isEnabled());
}

void TstSmsViews::codeBoxes_cutPastedTextToSix()
{
    SmsInputTextField boxes;
    QSignalSpy changes(&boxes, &SmsInputTextField::changed);
    boxes.field()->insert(QStringLiteral("12345678")); // a paste
    QCOMPARE(boxes.text(), QStringLiteral("123456"));
    QCOMPARE(boxes.markedBoxes(), 6);
    // Only the last signal is checked, so the field may emit more than once while it cuts the
    // text.
    QCOMPARE(changes.last().first().toString(), QStringLiteral("123456"));
}

void TstSmsViews::codeBoxes_markTypedCharacters()
{
    SmsInputTextField boxes;
    boxes.resize(boxes.sizeHint());
    boxes.show();
    QTest::mouseClick(&boxes, Qt::LeftButton, {}, QPoint(5, 25));
    // The click lands on the boxes, which must pass the focus to the inner field before keys are
    // sent there.
    QTRY_VERIFY(boxes.field()->hasFocus());
    QTest::keyClicks(boxes.field(), "123");
    QCOMPARE(boxes.markedBoxes(), 3);
    QTest::keyClick(boxes.field(), Qt::Key_Backspace);
    QCOMPARE(boxes.markedBoxes(), 2);
    QCOMPARE(boxes.text(), QStringLiteral("12"));
}

void TstSmsViews::timerText_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("expected");
    QTest::newRow("90 minutes") << 90 << "等待时间：0天1小时30分钟";
    // This makes 3065 minutes: 2880 for two days, 180 for three hours and 5 left over.
    QTest::newRow("2 d 3 h 5 min") << (2 * 24 * 60 + 3 * 60 + 5) << "等待时间：2天3小时5分钟";
}

void TstSmsViews::timerText()
{
    QFETCH(int, minutes);
    QFETCH(QString, expected);
    const QDateTime start(QDate(2024, 5, 1), QTime(8, 0));
    TimerText text(QStringLiteral("等待时间："), QStringLiteral("2024-05-01 08:00:00"));
    // The 20 extra seconds must be dropped: 90 minutes and 20 seconds still read as 30 minutes
    // past the hour.
    text.setClock([start, minutes] { return start.addSecs(minutes * 60 + 20); });
    text.show();
    QCOMPARE(text.text(), expected);
}

void TstSmsViews::timerText_withoutDateShowsThePrefix()
{
    // The second text cannot be parsed as a date, so no duration follows the prefix.
    TimerText text(QStringLiteral("等待时间："), QStringLiteral("不是日期"));
    text.show();
    QCOMPARE(text.text(), QStringLiteral("等待时间："));
}

} // namespace tst_sms_views

CHENGXI_TEST(tst_sms_views::TstSmsViews);
#include "tst_sms_views.moc"
