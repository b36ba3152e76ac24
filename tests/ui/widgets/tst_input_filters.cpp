/*
 * Checks which keystrokes the input filters let into a line edit and a multi-line edit, and how a
 * titled form row behaves with and without a tap handler. The filter cases are mostly table
 * driven: a row gives a kind, an optional length, the keys and the text that should remain, and a
 * fresh field receives those keys one at a time. Keys go in singly because a refused key must
 * leave the earlier text standing and later keys still get their turn. The row tests build real
 * widgets and delete the returned views themselves.
 */
#include "support/test_main.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/star_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

namespace tst_input_filters {

// Q_OBJECT in a .cpp needs the generated .moc included at the end of that same file, or the
// class's meta-object code is not built.
class TstInputFilters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two by the _data suffix: this slot fills the table, then typing() runs
    // once per row.
    void typing_data();
    void typing();
    void decimal_textSetByCodeTakesAnyEdit();
    void multiLine_refusesLikeALineInput();
    void row_withTapIsReadOnlyAndCallsBack();
    void row_defaults();
};

namespace {
// Sends each character (a surrogate pair as one) as a key press with its text.
void typeText(QWidget *widget, const QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        QString ch = text.mid(i, 1);
        // The argument uses the old i and the increment skips the low half: in "a😀b", i = 1 takes
        // units 1 and 2, and the loop goes on at 3. Sent apart, the halves would not be a
        // character.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size())
            ch = text.mid(i++, 2);
        const int key = ch == QStringLiteral("\n") ? Qt::Key_Return : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, ch);
        // sendEvent delivers synchronously and straight to the widget, so the field need be
        // neither shown nor focused.
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, ch);
        QApplication::sendEvent(widget, &release);
    }
}

// Types the text key by key, as a user would.
QString typeInto(
    std::optional<InputType> type, std::optional<int> length, const QString &keys, const QString &start = {})
{
    QLineEdit edit;
    // Set before the filters are attached, so the starting text may be one that they would refuse
    // if typed.
    edit.setText(start);
    applyInputFormatters(&edit, getTextInputFormatters(type, length));
    edit.setCursorPosition(edit.text().size());
    typeText(&edit, keys);
    return edit.text();
}
} // namespace

void TstInputFilters::typing_data()
{
    QTest::addColumn<int>("type"); // -1: no kind
    QTest::addColumn<std::optional<int>>("length");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("expected");
    const std::optional<int> none;
    const int decimal = int(InputType::decimal);
    QTest::newRow("decimal amount") << decimal << none << "123456.78"
                                    << "123456.78";
    QTest::newRow("decimal 7th whole digit") << decimal << none << "1234567"
                                             << "123456";
    QTest::newRow("decimal 3rd decimal") << decimal << none << "1.234"
                                         << "1.23";
    QTest::newRow("decimal after leading 0") << decimal << none << "01"
                                             << "0";
    QTest::newRow("decimal point alone") << decimal << none << "12."
                                         << "12.";
    QTest::newRow("decimal letters") << decimal << none << "a1b"
                                     << "1";
    QTest::newRow("decimal length 4") << decimal << std::optional<int>(4) << "123456"
                                      << "1234";
    // Eight whole digits pass here although the limit without a length is six: a given length
    // replaces that limit, whether smaller, as in the row above, or larger.
    QTest::newRow("decimal length 8") << decimal << std::optional<int>(8) << "123456789"
                                      << "12345678";
    QTest::newRow("phone 11 digits") << int(InputType::phone) << none << "138001380001234"
                                     << "13800138000";
    QTest::newRow("phone letters and blanks") << int(InputType::phone) << none << "138 00a1"
                                              << "138001";
    QTest::newRow("number unlimited") << int(InputType::number) << none << "12345678901234567890"
                                      << "12345678901234567890";
    QTest::newRow("number length 6") << int(InputType::number) << std::optional<int>(6) << "12345678"
                                     << "123456";
    QTest::newRow("english 18 drops Chinese") << int(InputType::english) << std::optional<int>(18) << "ab中c"
                                              << "abc";
    // Differs from the row above only in having no length, and then the Chinese character stays.
    QTest::newRow("english keeps Chinese") << int(InputType::english) << none << "ab中c"
                                           << "ab中c";
    QTest::newRow("text denied emoji") << -1 << none << QString::fromUtf8("a😀b\u0007c") << "abc";
    QTest::newRow("text length 3") << int(InputType::text) << std::optional<int>(3) << "律师事务所"
                                   << "律师事";
}

void TstInputFilters::typing()
{
    QFETCH(int, type);
    QFETCH(std::optional<int>, length);
    QFETCH(QString, keys);
    QFETCH(QString, expected);
    // Any negative type becomes an empty optional, since the int column cannot hold "no kind"
    // itself.
    const std::optional<InputType> kind = type < 0 ? std::nullopt : std::optional(InputType(type));
    QCOMPARE(typeInto(kind, length, keys), expected);
}

void TstInputFilters::decimal_textSetByCodeTakesAnyEdit()
{
    // "abc" is already no valid amount, so the filter lets the x through instead of locking the
    // user out of editing it.
    QCOMPARE(typeInto(InputType::decimal, std::nullopt, "x", "abc"), QStringLiteral("abcx"));
    // Clearing a valid amount is allowed.
    QLineEdit edit;
    applyInputFormatters(&edit, getTextInputFormatters(InputType::decimal));
    QTest::keyClicks(&edit, "12");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QString());
}

void TstInputFilters::multiLine_refusesLikeALineInput()
{
    QPlainTextEdit edit;
    applyInputFormatters(&edit, getTextInputFormatters(InputType::decimal));
    typeText(&edit, "12.345");
    QCOMPARE(edit.toPlainText(), QStringLiteral("12.34"));
    QPlainTextEdit text;
    applyInputFormatters(&text, getTextInputFormatters(std::nullopt, 4));
    typeText(&text, QString::fromUtf8("a😀b\nc d"));
    // The dropped emoji uses up no length, while the line break counts as one: a, b, break and c
    // make 4, so the blank and the d are refused.
    QCOMPARE(text.toPlainText(), QStringLiteral("ab\nc"));
}

void TstInputFilters::row_withTapIsReadOnlyAndCallsBack()
{
    int taps = 0;
    FormFieldOptions options;
    options.hint = QStringLiteral("请选择日期");
    options.showCalendar = true;
    // Captures the local counter by reference, so the row must not be tapped after this function
    // returns.
    options.onTap = [&] { ++taps; };
    const FormFieldItem item = buildVerticalTitleTextFieldItem(QStringLiteral("开庭日期"), options);
    QCOMPARE(item.views.size(), 4);
    QVERIFY(item.field->isReadOnly());
    QCOMPARE(item.field->placeholderText(), QStringLiteral("请选择日期"));
    QTest::keyClicks(item.field, "2024");
    QCOMPARE(item.field->text(), QString());
    QTest::mouseClick(item.field, Qt::LeftButton);
    QCOMPARE(taps, 1);
    // The calendar button runs the same callback as the field, taking the count from 1 to 2.
    QTest::mouseClick(item.views[2]->findChild<QToolButton *>(QStringLiteral("calendar")), Qt::LeftButton);
    QCOMPARE(taps, 2);
    qDeleteAll(item.views);
}

void TstInputFilters::row_defaults()
{
    FormFieldOptions options;
    options.maxLength = 5;
    const FormFieldItem item = buildVerticalTitleTextFieldItem(QStringLiteral("备注"), options);
    // With no hint set, the placeholder is built from the title, with 请输入 in front.
    QCOMPARE(item.field->placeholderText(), QStringLiteral("请输入备注"));
    QVERIFY(qobject_cast<StarText *>(item.views[1]));
    QCOMPARE(item.views[1]->accessibleName(), QStringLiteral("* 备注"));
    QTest::keyClicks(item.field, "1234567");
    QCOMPARE(item.field->text(), QStringLiteral("12345"));
    // The counter shows kept characters, not keys pressed: seven were typed and five stayed.
    QCOMPARE(item.views[2]->findChild<QLabel *>(QStringLiteral("counter"))->text(), QStringLiteral("5/5"));
    qDeleteAll(item.views);

    options.showStar = false;
    const FormFieldItem plain = buildVerticalTitleTextFieldItem(QStringLiteral("备注"), options);
    QVERIFY(!qobject_cast<StarText *>(plain.views[1]));
    qDeleteAll(plain.views);
}

} // namespace tst_input_filters

CHENGXI_TEST(tst_input_filters::TstInputFilters);
#include "tst_input_filters.moc"
