/*
 * Paints real text fields with the underline style and compares single pixels of the result with
 * the colour expected for their state. Before each table row, init() makes a new style and window;
 * the test then adds one field, puts it into the wanted state, waits for the focus to settle and
 * grabs its picture. The picture must be taken last, since focus, error and enabled state all
 * decide what is painted. cleanup() takes window and style down again in that order.
 */
#include "support/test_main.h"
#include "ui/widgets/underline_edit_style.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace tst_underline_edit_style {

// The frameless kinds are separate entries because they expect no line at all, whatever the state.
enum class Field { lineEdit, framelessLineEdit, textArea, framelessTextArea };
// An error with focus is a state of its own: it keeps the error colour but uses the wider line.
enum class State { plain, focused, error, errorFocused, disabled };

// Each field of the window draws its underline in the colour of its state
// and no other frame; what it holds is drawn above the line. A field
// without a frame shows no line.
class TestUnderlineEditStyle : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        InputDecorationTheme theme;
        theme.borderWidth = 1;
        theme.focusedErrorBorderWidth = 2;
        // Each state has a colour of its own, so one pixel tells which of them the style chose.
        theme.borderColor = QColor(0x11, 0x22, 0x33);
        theme.focusedBorderColor = QColor(0x00, 0x80, 0xFF);
        theme.errorBorderColor = QColor(0xF4, 0x43, 0x36);
        theme.disabledBorderColor = QColor(0x99, 0x99, 0x99);
        m_style = std::make_unique<UnderlineEditStyle>(theme);
        m_window = std::make_unique<QWidget>();
        // On a white ground, a place where the field paints no line can be compared with plain
        // white.
        m_window->setPalette(QPalette(Qt::white));
        // Takes the focus from the field under test unless it is given.
        m_other = new QLineEdit;
        (new QVBoxLayout(m_window.get()))->addWidget(m_other);
    }
    void cleanup()
    {
        // The window goes first because its field still uses the style, and a widget does not own
        // the style it is set to.
        m_window.reset();
        m_style.reset();
    }

    void fieldsDrawTheUnderlineOfTheirState_data()
    {
        QTest::addColumn<Field>("field");
        QTest::addColumn<State>("state");
        QTest::addColumn<QColor>("line");
        QTest::addColumn<int>("width");
        const QColor border(0x11, 0x22, 0x33);
        const QColor focused(0x00, 0x80, 0xFF);
        const QColor error(0xF4, 0x43, 0x36);
        const QColor disabled(0x99, 0x99, 0x99);
        const std::pair<const char *, Field> fields[]
            = { { "line edit", Field::lineEdit }, { "text area", Field::textArea } };
        // Two kinds of field in five states make ten rows; the frameless ones follow separately.
        for (const auto &[name, field] : fields) {
            const QByteArray prefix = QByteArray(name) + ", ";
            QTest::newRow(prefix + "plain") << field << State::plain << border << 1;
            QTest::newRow(prefix + "focused") << field << State::focused << focused << 1;
            QTest::newRow(prefix + "error") << field << State::error << error << 1;
            QTest::newRow(prefix + "error, focused") << field << State::errorFocused << error << 2;
            QTest::newRow(prefix + "disabled") << field << State::disabled << disabled << 1;
        }
        // No line means white pixels. The frameless rows look at two pixel rows, the widest line
        // the theme has, so a line of either width would be noticed.
        const QColor none(Qt::white);
        QTest::newRow("frameless line edit, focused") << Field::framelessLineEdit << State::focused << none << 2;
        QTest::newRow("frameless line edit, error") << Field::framelessLineEdit << State::error << none << 2;
        QTest::newRow("frameless text area, focused") << Field::framelessTextArea << State::focused << none << 2;
    }
    void fieldsDrawTheUnderlineOfTheirState()
    {
        QFETCH(Field, field);
        QFETCH(State, state);
        QFETCH(QColor, line);
        QFETCH(int, width);
        QWidget *edit = nullptr;
        const bool area = field == Field::textArea || field == Field::framelessTextArea;
        if (area) {
            auto *textArea = new QPlainTextEdit(QStringLiteral("备注"));
            if (field == Field::framelessTextArea)
                textArea->setFrameShape(QFrame::NoFrame);
            edit = textArea;
        } else {
            auto *lineEdit = new QLineEdit(QStringLiteral("张三"));
            lineEdit->setFrame(field == Field::lineEdit);
            edit = lineEdit;
        }
        edit->setStyle(m_style.get());
        edit->setFixedSize(200, 40);
        // The error state travels as a dynamic property, set before the field is first painted.
        edit->setProperty("error", state == State::error || state == State::errorFocused);
        edit->setEnabled(state != State::disabled);
        // The layout makes the window the field's parent, so the field is deleted with the window
        // in cleanup().
        m_window->layout()->addWidget(edit);
        m_window->show();
        // Qt gives a widget keyboard focus only in the active window; without this the wait for
        // hasFocus() below would time out.
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        const bool focused = state == State::focused || state == State::errorFocused;
        (focused ? edit : m_other)->setFocus();
        QTRY_VERIFY(focused ? edit->hasFocus() : m_other->hasFocus());
        const QImage image = edit->grab().toImage();
        // Rows are counted from the bottom edge: in a field 40 high, width 2 checks rows 39 and
        // 38, and row 37 must be white again.
        for (int row = 1; row <= width; ++row)
            QCOMPARE(image.pixelColor(100, image.height() - row), line);
        // Above the line: the field's white base, no frame at the sides.
        QCOMPARE(image.pixelColor(100, image.height() - width - 1), QColor(Qt::white));
        // Columns 0 and 199 are the outermost of a field 200 wide, where a frame at the sides
        // would show.
        QCOMPARE(image.pixelColor(0, 20), QColor(Qt::white));
        QCOMPARE(image.pixelColor(199, 20), QColor(Qt::white));
        // A text area's contents lie above the line.
        if (field == Field::textArea)
            QVERIFY(static_cast<QPlainTextEdit *>(edit)->viewport()->geometry().bottom() < edit->height() - width);
    }

private:
    // Declared before the window so that it is also destroyed after it, as members go in reverse
    // order.
    std::unique_ptr<UnderlineEditStyle> m_style;
    std::unique_ptr<QWidget> m_window;
    // Owned by the window through its layout; the pointer is stale after cleanup() until init()
    // sets it again.
    QLineEdit *m_other = nullptr;
};

} // namespace tst_underline_edit_style

CHENGXI_TEST(tst_underline_edit_style::TestUnderlineEditStyle);
#include "tst_underline_edit_style.moc"
