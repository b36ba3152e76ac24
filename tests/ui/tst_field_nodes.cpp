#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/typed_text.h"
#include "ui/pages/login/my_text_field.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/sms_input_text_field.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// What a reader's text queries get from the fields the client's forms use:
// a one-line field (the client's own node) and a multi-line one (Qt's).
// A query that never ends fails at the test's time-out.
namespace tst_field_nodes {

namespace {

QString kindName(QAccessible::TextBoundaryType kind)
{
    switch (kind) {
    case QAccessible::CharBoundary:
        return QStringLiteral("char");
    case QAccessible::WordBoundary:
        return QStringLiteral("word");
    case QAccessible::SentenceBoundary:
        return QStringLiteral("sentence");
    case QAccessible::ParagraphBoundary:
        return QStringLiteral("paragraph");
    case QAccessible::LineBoundary:
        return QStringLiteral("line");
    default:
        return QStringLiteral("none");
    }
}

const QList<QAccessible::TextBoundaryType> kKinds { QAccessible::CharBoundary, QAccessible::WordBoundary,
    QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary, QAccessible::LineBoundary };

// One answer to a text query.
struct Answer
{
    QString text;
    int start = -9;
    int end = -9;

    bool nothing() const { return text.isEmpty() && start == end; }
    QString shown() const { return QStringLiteral("%1..%2 '%3'").arg(start).arg(end).arg(text); }
};

enum class Side { Before, At, After };

Answer ask(QAccessibleTextInterface *text, Side side, int offset, QAccessible::TextBoundaryType kind)
{
    Answer a;
    switch (side) {
    case Side::Before:
        a.text = text->textBeforeOffset(offset, kind, &a.start, &a.end);
        break;
    case Side::At:
        a.text = text->textAtOffset(offset, kind, &a.start, &a.end);
        break;
    case Side::After:
        a.text = text->textAfterOffset(offset, kind, &a.start, &a.end);
        break;
    }
    return a;
}

// What every text query a reader makes of the node answers, each kind at
// each offset.
QStringList everyAnswer(QAccessibleInterface *node)
{
    QAccessibleTextInterface *text = node->textInterface();
    QStringList all { node->text(QAccessible::Value), text->text(0, text->characterCount()) };
    for (int offset = 0; offset <= text->characterCount(); ++offset) {
        for (const QAccessible::TextBoundaryType kind : kKinds) {
            for (const Side side : { Side::Before, Side::At, Side::After })
                all << ask(text, side, offset, kind).text;
        }
    }
    return all;
}

} // namespace

class TestFieldNodes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // As the window does before it is made.
        ModalOverlay::installReaderViews();
        KeyboardFocus::install();
    }
    void textQueriesEndWithinTheText_data();
    void textQueriesEndWithinTheText();
    void aHiddenFieldNeverReadsWhatWasTyped_data();
    void aHiddenFieldNeverReadsWhatWasTyped();
    void aLineFieldKeepsWhatQtsNodeGave();
    void aReaderEditGoesAsTyped_data();
    void aReaderEditGoesAsTyped();
    void onlyTheFieldIsFocused_data();
    void onlyTheFieldIsFocused();
    void aReadersEditIsTyped_data();
    void aReadersEditIsTyped();
};

void TestFieldNodes::textQueriesEndWithinTheText_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kindNumber");

    const QStringList texts { QStringLiteral("张三"), QStringLiteral("6222"), QStringLiteral("6222 0200 00"),
        QStringLiteral("2026-11-09"), QStringLiteral("个人账户"), QStringLiteral("张三 6222，账户"), QString() };
    for (const bool multiLine : { false, true }) {
        QStringList all = texts;
        if (multiLine)
            all << QStringLiteral("第一行\n第二行 6222");
        for (const QString &text : std::as_const(all)) {
            for (const QAccessible::TextBoundaryType kind : kKinds) {
                const QString name
                    = QStringLiteral("%1 '%2' %3")
                          .arg(multiLine ? QStringLiteral("area") : QStringLiteral("line"), text, kindName(kind));
                QTest::newRow(qPrintable(name)) << multiLine << text << int(kind);
            }
        }
    }
}

// At every offset from 0 to the length, the unit at, before and after it
// lies within the text and reads as the text there, the one at it holding
// it; the attribute runs cover the whole text (Orca reads a field's text by
// them). A one-line field's unit at an offset steps on, so a reader reading
// unit by unit reads the whole text and stops; its units keep their sides,
// and its sentence, line and paragraph are the whole text.
void TestFieldNodes::textQueriesEndWithinTheText()
{
    QFETCH(bool, multiLine);
    QFETCH(QString, text);
    QFETCH(int, kindNumber);
    const auto kind = QAccessible::TextBoundaryType(kindNumber);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *field = nullptr;
    if (multiLine) {
        // The counted area of 个人描述 and 问题反馈.
        auto *area = new CountedTextArea(text, CountedTextArea::Options());
        column->addWidget(area);
        field = area->input();
    } else {
        field = new QLineEdit(text);
        column->addWidget(field);
    }
    window.show();
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QVERIFY(node && node->textInterface());
    QAccessibleTextInterface *reader = node->textInterface();
    const int length = int(text.size());
    QCOMPARE(reader->characterCount(), length);

    const auto within = [&text, length](const Answer &a) {
        if (a.nothing() && a.start == -1)
            return true;
        return 0 <= a.start && a.start <= a.end && a.end <= length && a.text == text.mid(a.start, a.end - a.start);
    };
    const bool whole = !multiLine && kind != QAccessible::CharBoundary && kind != QAccessible::WordBoundary;
    for (int offset = 0; offset <= length; ++offset) {
        const Answer at = ask(reader, Side::At, offset, kind);
        const Answer before = ask(reader, Side::Before, offset, kind);
        const Answer after = ask(reader, Side::After, offset, kind);
        const QString where = QStringLiteral("at %1: %2, before %3, after %4")
                                  .arg(offset)
                                  .arg(at.shown(), before.shown(), after.shown());
        QVERIFY2(within(at) && within(before) && within(after), qPrintable(where));
        QVERIFY2(at.nothing() ? offset == length : at.start <= offset && offset <= at.end, qPrintable(where));
        if (whole)
            QVERIFY2(at.start == 0 && at.end == length, qPrintable(where));
        if (!multiLine) {
            QVERIFY2(offset == length || at.end > offset, qPrintable(where));
            QVERIFY2(before.nothing() || before.end == at.start, qPrintable(where));
            QVERIFY2(after.nothing() || after.start == at.end, qPrintable(where));
        }
    }

    if (!multiLine) {
        QString read;
        for (int offset = 0, steps = 0; offset < length && steps <= length; ++steps) {
            const Answer at = ask(reader, Side::At, offset, kind);
            read += text.mid(offset, at.end - offset);
            offset = at.end;
        }
        QCOMPARE(read, text);
    }

    QString runs;
    for (int offset = 0, steps = 0; offset < length && steps <= length; ++steps) {
        int start = -1;
        int end = -1;
        const QString attributes = reader->attributes(offset, &start, &end);
        QVERIFY2(!attributes.isEmpty() && start <= offset && end > offset,
            qPrintable(QStringLiteral("run at %1: %2..%3").arg(offset).arg(start).arg(end)));
        if (!multiLine)
            QVERIFY2(start == 0 && end == length, qPrintable(QStringLiteral("%1..%2").arg(start).arg(end)));
        runs += text.mid(offset, end - offset);
        offset = end;
    }
    QCOMPARE(runs, text);
}

void TestFieldNodes::aHiddenFieldNeverReadsWhatWasTyped_data()
{
    QTest::addColumn<int>("echo");
    QTest::addColumn<bool>("codeBoxes");

    QTest::newRow("password") << int(QLineEdit::Password) << false;
    QTest::newRow("password shown while edited") << int(QLineEdit::PasswordEchoOnEdit) << false;
    QTest::newRow("no echo") << int(QLineEdit::NoEcho) << false;
    // The SMS code's boxes hold their digits in a hidden field.
    QTest::newRow("SMS code") << int(QLineEdit::Password) << true;
}

// A field that hides what it holds reads as its mask, or as nothing, to
// every query a reader makes, also while it has the keys.
void TestFieldNodes::aHiddenFieldNeverReadsWhatWasTyped()
{
    QFETCH(int, echo);
    QFETCH(bool, codeBoxes);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QLineEdit *field = nullptr;
    if (codeBoxes) {
        auto *boxes = new SmsInputTextField(6);
        column->addWidget(boxes);
        field = boxes->findChild<QLineEdit *>();
    } else {
        field = new QLineEdit;
        field->setEchoMode(QLineEdit::EchoMode(echo));
        column->addWidget(field);
    }
    QVERIFY(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("620258"));
    QCOMPARE(field->text(), QStringLiteral("620258"));

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QVERIFY(node && node->textInterface() && node->state().passwordEdit);
    for (const QString &said : everyAnswer(node))
        QVERIFY2(!said.contains(QRegularExpression(QStringLiteral("[0-9]"))), qPrintable(said));
}

// What Qt's own node of a field gave a reader, the client's gives too.
void TestFieldNodes::aLineFieldKeepsWhatQtsNodeGave()
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("姓名"));
    auto *field = new QLineEdit;
    field->setPlaceholderText(QStringLiteral("请输入姓名"));
    field->setMaxLength(6);
    label->setBuddy(field);
    column->addWidget(label);
    column->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QVERIFY(node);
    QCOMPARE(node->role(), QAccessible::EditableText);
    QCOMPARE(node->text(QAccessible::Name), QStringLiteral("姓名"));
    QCOMPARE(node->text(QAccessible::Description), QStringLiteral("请输入姓名"));
    QVERIFY(node->state().editable && node->state().focusable && node->state().selectableText);
    QVERIFY(!node->state().readOnly && !node->state().passwordEdit);
    QVERIFY(node->actionInterface()
        && node->actionInterface()->actionNames().contains(QAccessibleActionInterface::setFocusAction()));

    // Edits as if typed: the field's length limit holds.
    QAccessibleEditableTextInterface *edits = node->editableTextInterface();
    QVERIFY(edits);
    edits->insertText(0, QStringLiteral("张三"));
    edits->insertText(2, QStringLiteral("丰"));
    edits->replaceText(0, 1, QStringLiteral("李"));
    edits->deleteText(1, 2);
    QCOMPARE(field->text(), QStringLiteral("李丰"));
    edits->insertText(2, QStringLiteral("一二三四五六七"));
    QCOMPARE(field->text(), QStringLiteral("李丰一二三四"));
    QCOMPARE(node->text(QAccessible::Value), field->text());

    QAccessibleTextInterface *text = node->textInterface();
    text->setCursorPosition(3);
    QCOMPARE(field->cursorPosition(), 3);
    QCOMPARE(text->cursorPosition(), 3);
    text->setSelection(0, 1, 4);
    QCOMPARE(field->selectedText(), QStringLiteral("丰一二"));
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(text->selectionCount(), 1);
    QCOMPARE(QList<int>({ start, end }), QList<int>({ 1, 4 }));
    text->removeSelection(0);
    QCOMPARE(text->selectionCount(), 0);

    // Each character's box lies in the field, left to right, and a point in
    // it is that character's place.
    const QRect inField(field->mapToGlobal(QPoint(0, 0)), field->size());
    int left = -1;
    for (int offset = 0; offset < text->characterCount(); ++offset) {
        const QRect box = text->characterRect(offset);
        QVERIFY2(inField.contains(box.center()) && box.left() > left, qPrintable(QString::number(offset)));
        left = box.left();
        const int there = text->offsetAtPoint(box.center());
        QVERIFY2(there == offset || there == offset + 1, qPrintable(QString::number(there)));
    }
    QVERIFY(text->characterRect(text->characterCount()).isEmpty());

    field->setReadOnly(true);
    QVERIFY(node->state().readOnly);
    edits->deleteText(0, 2);
    QCOMPARE(field->text(), QStringLiteral("李丰一二三四"));
}

void TestFieldNodes::aReaderEditGoesAsTyped_data()
{
    QTest::addColumn<QString>("field");
    // 添加银行卡's 银行卡号 (digits grouped in fours, edited at its end).
    QTest::newRow("银行卡号") << QStringLiteral("card");
    // A field that takes six characters.
    QTest::newRow("a length limit") << QStringLiteral("limited");
}

// A reader's insert and replace go into a field as typed there, through its
// filter and its length limit: the same text as the same keys give.
void TestFieldNodes::aReaderEditGoesAsTyped()
{
    QFETCH(QString, field);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    const auto add = [&field, column]() -> QLineEdit * {
        if (field == QLatin1String("card")) {
            auto *page = new BankCardAddPage;
            column->addWidget(page);
            return page->cardNoField();
        }
        MyTextField::Options options;
        options.maxLength = 6;
        auto *text = new MyTextField(options);
        column->addWidget(text);
        return text->lineEdit();
    };
    QLineEdit *typed = add();
    QLineEdit *edited = add();
    window.resize(600, 900);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAccessibleEditableTextInterface *edits = QAccessible::queryAccessibleInterface(edited)->editableTextInterface();
    QVERIFY(edits);
    const auto type = [&window](QLineEdit *into, const QList<int> &keys, Qt::KeyboardModifiers modifiers = {}) {
        if (!into->hasFocus() && !testsupport::click(into))
            return false;
        for (const int key : keys) {
            if (!testsupport::key(&window, key, modifiers))
                return false;
        }
        return true;
    };
    // Both as far as the keys fill them: 6222 1, or the six the limit takes.
    const QList<int> start = field == QLatin1String("card")
        ? QList<int> { Qt::Key_6, Qt::Key_2, Qt::Key_2, Qt::Key_2, Qt::Key_1 }
        : QList<int> { Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4, Qt::Key_5, Qt::Key_6 };
    QVERIFY(type(typed, start));
    QVERIFY(type(edited, start));
    QCOMPARE(edited->text(), typed->text());

    // Typed after Home; inserted at the start.
    QVERIFY(type(typed, { Qt::Key_Home, Qt::Key_9 }));
    edits->insertText(0, QStringLiteral("9"));
    QCOMPARE(edited->text(), typed->text());
    // Typed over the first character, selected; replaced.
    QVERIFY(type(typed, { Qt::Key_Home }) && type(typed, { Qt::Key_Right }, Qt::ShiftModifier)
        && type(typed, { Qt::Key_8 }));
    edits->replaceText(0, 1, QStringLiteral("8"));
    QCOMPARE(edited->text(), typed->text());
    // Letters: the card number keeps digits alone.
    QVERIFY(type(typed, { Qt::Key_Home, Qt::Key_A }));
    edits->insertText(0, QStringLiteral("a"));
    QCOMPARE(edited->text(), typed->text());
}

void TestFieldNodes::onlyTheFieldIsFocused_data()
{
    QTest::addColumn<QString>("holder");

    QTest::newRow("sign-in field") << QStringLiteral("MyTextField");
    QTest::newRow("SMS code boxes") << QStringLiteral("SmsInputTextField");
}

// The widget around a field that hands it its keys (a focus proxy) is no
// focus of its own: a reader finds one focused node, the field's.
void TestFieldNodes::onlyTheFieldIsFocused()
{
    QFETCH(QString, holder);

    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *around = nullptr;
    if (holder == QLatin1String("MyTextField")) {
        MyTextField::Options options;
        options.hintText = QStringLiteral("请输入手机号");
        around = new MyTextField(options);
    } else {
        around = new SmsInputTextField(6);
    }
    column->addWidget(around);
    column->addWidget(new QLineEdit);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    around->setFocus();
    auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(field && around->isAncestorOf(field));

    QStringList focused;
    QList<QAccessibleInterface *> nodes { QAccessible::queryAccessibleInterface(&window) };
    while (!nodes.isEmpty()) {
        QAccessibleInterface *node = nodes.takeFirst();
        if (node->state().focused)
            focused << QString::fromLatin1(node->object() ? node->object()->metaObject()->className() : "item");
        for (int i = 0; i < node->childCount(); ++i)
            nodes << node->child(i);
    }
    QCOMPARE(focused, QStringList { QStringLiteral("QLineEdit") });
}

void TestFieldNodes::aReadersEditIsTyped_data()
{
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("a line field") << false;
    QTest::newRow("a text box") << true;
}

// What a reader writes into a field through its node is the person's, as
// typed text is: the field holds typed text until it reads as the program
// left it again.
void TestFieldNodes::aReadersEditIsTyped()
{
    QFETCH(bool, multiLine);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    QWidget *field = multiLine ? static_cast<QWidget *>(new QPlainTextEdit) : new QLineEdit;
    column->addWidget(field);
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(QStringLiteral("张三"));
    else
        static_cast<QPlainTextEdit *>(field)->setPlainText(QStringLiteral("张三"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!TypedText::heldIn(&window));
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(field);
    QVERIFY(node && node->editableTextInterface());
    node->editableTextInterface()->insertText(2, QStringLiteral("丰"));
    QVERIFY(TypedText::heldIn(&window));
    node->editableTextInterface()->deleteText(2, 3);
    QVERIFY(!TypedText::heldIn(&window));
    node->setText(QAccessible::Value, QStringLiteral("李四"));
    QVERIFY(TypedText::heldIn(&window));
}

} // namespace tst_field_nodes

CHENGXI_TEST(tst_field_nodes::TestFieldNodes);
#include "tst_field_nodes.moc"
