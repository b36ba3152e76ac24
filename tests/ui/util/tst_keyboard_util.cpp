/*
 * Checks what KeyboardUtil::closeKeyboard leaves untouched: a line edit is given the focus in an
 * active window, the call is made, and the focus is looked at again. One test passes a widget of
 * the same window, the other a widget of a second window and then null. Both wait for the window
 * to be active first, because hasFocus() can only be true there.
 */
#include "support/accessibility_events.h"
#include "support/test_main.h"
#include "ui/access/keyboard_util.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace tst_keyboard_util {

class TestKeyboardUtil : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leavesTheKeysWhereTheyAre();
    void leavesOtherWindowsAlone();
};

// Ending the typing before a picker opens moves nothing: the keys stay in
// the field and a reader is told no move.
void TestKeyboardUtil::leavesTheKeysWhereTheyAre()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *field = new QLineEdit(&window);
    auto *picker = new QPushButton(QStringLiteral("选择"), &window);
    picker->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(field);
    layout->addWidget(picker);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Created once the field has the focus, so the move that put it there is not among the events
    // checked.
    testsupport::AccessibilityEvents events;

    KeyboardUtil::closeKeyboard(picker);

    QCOMPARE(QApplication::focusWidget(), field);
    QVERIFY(events.told(QAccessible::Focus).isEmpty());
}

void TestKeyboardUtil::leavesOtherWindowsAlone()
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());

    // Never shown, so only the calls themselves could take the focus from the field.
    QWidget other;
    auto *otherButton = new QPushButton(&other);
    KeyboardUtil::closeKeyboard(otherButton);
    KeyboardUtil::closeKeyboard(nullptr);

    QVERIFY(field->hasFocus());
}

} // namespace tst_keyboard_util

CHENGXI_TEST(tst_keyboard_util::TestKeyboardUtil);
#include "tst_keyboard_util.moc"
