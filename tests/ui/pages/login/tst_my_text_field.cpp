/*
 * Tests the sign-in input field alone, with neither page nor service: the callbacks in its options
 * are small coroutines that count their calls and answer after a short wait. Which callbacks and
 * limits are set decides what a field shows and accepts, so each test builds its own field.
 * Callbacks and field refer to locals of the test, which must therefore wait for the last answer
 * before it returns.
 */
#include "support/test_main.h"
#include "support/manual_ticker.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/widgets/my_button.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <chrono>

namespace tst_my_text_field {

namespace {

using testsupport::ManualTicker;

// Answers after a short wait, like a request on the network.
QCoro::Task<bool> answerLater(int *calls, bool answer, int *answered = nullptr)
{
    // Counted before the first suspension, and a QCoro task starts running at once, so the caller
    // sees the new value right after the click.
    ++*calls;
    co_await QCoro::sleepFor(std::chrono::milliseconds(30));
    // Counted after the wait, so a test can tell when the coroutine has stopped using its locals.
    if (answered)
        ++*answered;
    co_return answer;
}

} // namespace

class TestMyTextField : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Ticks come only from fire(), which makes the number of seconds exact.
        MyTextField::setTickerFactory([] { return std::make_unique<ManualTicker>(); });
    }

    void countdownShowsSixtyDownToOneThenTheLabel()
    {
        int calls = 0;
        int answered = 0;
        MyTextField::Options options;
        options.onGetVCode = [&calls, &answered] { return answerLater(&calls, true, &answered); };
        MyTextField field(options);
        field.resize(400, 50);
        field.show();
        MyButton *button = field.smsCodeButton();
        QCOMPARE(button->objectName(), QStringLiteral("getVerificationCode"));
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(field.isSending());
        // A second tap while the request runs sends nothing more.
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!field.isSending());
        QCOMPARE(calls, 1);
        QCOMPARE(button->text(), QStringLiteral("获取验证码（60 s）"));
        QVERIFY(!button->isEnabled());
        QVERIFY(ManualTicker::last);
        // 60 minus 59 ticks leaves 1, and the button is still blocked at that value.
        for (int i = 0; i < 59; ++i)
            ManualTicker::last->fire();
        QCOMPARE(field.seconds(), 1);
        QCOMPARE(button->text(), QStringLiteral("获取验证码（1 s）"));
        QVERIFY(!field.canSendCode());
        ManualTicker::last->fire();
        QCOMPARE(button->text(), QStringLiteral("获取验证码"));
        QVERIFY(button->isEnabled());
        QVERIFY(field.canSendCode());
        // Once the countdown is over, a tap must send a new request.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(calls, 2);
        // The second request is still waiting at this point; returning now would destroy the
        // counters and the field under it.
        QTRY_COMPARE(answered, 2);
    }

    void refusedRequestStartsNoCountdown()
    {
        int calls = 0;
        MyTextField::Options options;
        options.onGetVCode = [&calls] { return answerLater(&calls, false); };
        MyTextField field(options);
        field.show();
        // An earlier test may have left a ticker here. Cleared, it shows whether this request
        // creates one.
        ManualTicker::last = nullptr;
        QTest::mouseClick(field.smsCodeButton(), Qt::LeftButton);
        QTRY_VERIFY(!field.isSending());
        QCOMPARE(calls, 1);
        QVERIFY(!ManualTicker::last);
        QVERIFY(field.canSendCode());
        QVERIFY(field.smsCodeButton()->isEnabled());
        QCOMPARE(field.smsCodeButton()->text(), QStringLiteral("获取验证码"));
    }

    void filtersKeepWhatTheFieldAccepts_data()
    {
        QTest::addColumn<bool>("digitsOnly");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Without the letter and the dash 15 digits remain, and the first 11 of them are kept.
        QTest::newRow("phone") << true << 11 << "138a0000-00001234"
                               << "13800000000";
        // Blanks must not use up the length: cutting to 6 characters first would leave "12 34 "
        // and so only 1234, not 123456.
        QTest::newRow("code") << true << 6 << "12 34 56 78"
                              << "123456";
        // Letters pass when digitsOnly is off; the fifth character, 9, is over the limit of 4.
        QTest::newRow("letters and digits") << false << 4 << "aB3d9"
                                            << "aB3d";
    }

    void filtersKeepWhatTheFieldAccepts()
    {
        QFETCH(bool, digitsOnly);
        QFETCH(int, maxLength);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MyTextField::Options options;
        options.digitsOnly = digitsOnly;
        options.maxLength = maxLength;
        MyTextField field(options);
        field.show();
        QTest::keyClicks(field.lineEdit(), typed);
        QCOMPARE(field.text(), kept);
    }

    void deniedCharactersAreDropped()
    {
        MyTextField::Options options;
        options.maxLength = 10;
        MyTextField field(options);
        field.show();
        // insert() hands over the whole text in one go, as pasting would, so the filter has to
        // take the emoji out of the middle and keep the characters on both sides.
        field.lineEdit()->insert(QStringLiteral("王😀律师"));
        QCOMPARE(field.text(), QStringLiteral("王律师"));
    }

    void imageCodeBoxShowsThePictureOrAnInvitation()
    {
        int calls = 0;
        int answered = 0;
        MyTextField::Options options;
        options.hintText = QStringLiteral("请输入图形验证码");
        options.onGetImgCode = [&calls, &answered] { return answerLater(&calls, true, &answered); };
        MyTextField field(options);
        field.resize(400, 50);
        field.show();
        QAbstractButton *box = field.imageCodeBox();
        QVERIFY(box);
        // Only onGetImgCode is set, so the field has the image code box and neither of the other
        // two controls.
        QVERIFY(!field.smsCodeButton());
        QVERIFY(!field.searchOrganLink());
        QCOMPARE(box->text(), QStringLiteral("获取图形验证码"));
        QCOMPARE(field.lineEdit()->placeholderText(), QStringLiteral("请输入图形验证码"));
        // Taken while the box still shows its text, for comparison once it has a picture.
        const QSize textSize = box->sizeHint();
        // Drawn and encoded in memory, so that setBytes() gets a genuine PNG without a file on
        // disk.
        QImage picture(120, 48, QImage::Format_RGB32);
        picture.fill(Qt::darkBlue);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        field.setBytes(png);
        QVERIFY(box->sizeHint() != textSize);
        // The box sits at the right end of the input.
        QCOMPARE(box->mapTo(&field, QPoint(box->width(), 0)).x(), field.width());
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        // Both taps count at once, as nothing blocks the box while a request runs.
        QCOMPARE(calls, 2);
        QTRY_COMPARE(answered, 2);
    }
};

} // namespace tst_my_text_field

CHENGXI_TEST(tst_my_text_field::TestMyTextField);
#include "tst_my_text_field.moc"
