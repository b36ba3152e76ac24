#include "support/accessibility_events.h"
#include "support/focus_ring.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/pages/case/chip_strip.h"
#include "ui/widgets/my_button.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace tst_keyboard_focus {

// A button of the app's own, painted by itself, as a tab or a menu row is.
class Tile final : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override { }
};

// A field painted by itself, without a frame: its text starts at its left
// edge, 6 below its top.
class PaintedField final : public QAbstractButton
{
public:
    PaintedField()
    {
        setText(QStringLiteral("请选择"));
        setFixedHeight(40);
        KeyboardFocus::ringOutside(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect().adjusted(0, 6, 0, -6), Qt::AlignLeft | Qt::AlignTop, text());
    }
};

// A 64 x 64 tile painted by itself, its text under its icon's place, and
// a count on its top right corner, as the organisation's 新的成员 is.
class BadgedTile final : public QAbstractButton
{
public:
    BadgedTile()
    {
        setText(QStringLiteral("新的成员"));
        setFixedSize(64, 64);
        badge = new QLabel(QStringLiteral("3"), this);
        badge->setAlignment(Qt::AlignCenter);
        badge->setStyleSheet(QStringLiteral(
            "QLabel { background: #FF4D4F; color: white; border-radius: 8px; font-size: 10px; padding: 0 4px; }"));
        badge->setFixedHeight(16);
        badge->adjustSize();
        badge->setMinimumWidth(16);
        badge->move(width() - badge->width(), 0);
    }
    QRect textRect() const { return QRect(0, 44, width(), 18); }

    QLabel *badge;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(textRect(), Qt::AlignCenter, text());
    }
};

class TestKeyboardFocus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KeyboardFocus::install(); }

    void init()
    {
        m_window = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(m_window.get());
        m_first = new QPushButton(QStringLiteral("第一"));
        m_field = new QLineEdit;
        m_field->setAccessibleName(QStringLiteral("请输入"));
        m_submit = new QPushButton(QStringLiteral("提交"));
        column->addWidget(m_first);
        column->addWidget(m_field);
        column->addWidget(m_submit);
        KeyboardFocus::submitOnEnter(m_window.get(), m_submit);
        m_window->resize(300, 200);
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    void theRingFollowsTheKeyboardNotTheMouse()
    {
        QWindow *window = m_window->windowHandle();
        m_submit->setFocus(Qt::MouseFocusReason);
        QVERIFY(!KeyboardFocus::ringedWidget());
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_first);
        QCOMPARE(KeyboardFocus::ringedWidget(), m_first);
        QVERIFY(testsupport::click(m_submit));
        QVERIFY(!KeyboardFocus::ringedWidget());
        // A text input shows where typing goes, however it got the focus.
        QVERIFY(testsupport::click(m_field));
        QCOMPARE(KeyboardFocus::ringedWidget(), m_field);
    }

    // The text of a field or a label with links starts at its edge: its
    // ring stands around it, over none of its glyphs, and goes with it.
    void aRingLeavesTheTextClear_data()
    {
        QTest::addColumn<bool>("label");
        QTest::addColumn<bool>("filled");
        QTest::newRow("field") << false << false;
        QTest::newRow("field filling its row") << false << true;
        QTest::newRow("label with links") << true << false;
    }
    void aRingLeavesTheTextClear()
    {
        QFETCH(bool, label);
        QFETCH(bool, filled);
        QWidget *text = m_field;
        if (filled) {
            // The row has no room around the field: the ring stands in the window.
            auto *row = new QWidget;
            auto *line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->addWidget(m_field);
            static_cast<QVBoxLayout *>(m_window->layout())->insertWidget(1, row);
        }
        if (label) {
            auto *links = new QLabel(QStringLiteral("感谢您阅读<a href=\"a\">《用户协议》</a>"));
            links->setTextInteractionFlags(Qt::LinksAccessibleByKeyboard);
            links->setFocusPolicy(Qt::TabFocus);
            static_cast<QVBoxLayout *>(m_window->layout())->insertWidget(1, links);
            text = links;
        } else {
            m_field->setText(QStringLiteral("8K3P"));
        }
        text->setStyleSheet(QStringLiteral("* { border: none; padding: 0; margin: 0; background: white; }"));
        m_field->setTextMargins(0, 0, 0, 0);
        QVERIFY(testsupport::tabTo(text));
        QCOMPARE(KeyboardFocus::ringedWidget(), text);
        // Tab selects a field's text; the selection's own blue is not the ring.
        m_field->deselect();
        // A label's link is blue of its own: only its first glyph is looked at.
        const QRect glyph = label ? QRect(0, 0, 12, text->height()) : text->rect();
        QVERIFY(!testsupport::ringDrawn(text, glyph));
        const QRect around = QRect(text->mapTo(m_window.get(), QPoint(0, 0)), text->size()).adjusted(-4, -4, 4, 4);
        QVERIFY(testsupport::ringDrawn(m_window.get(), QRect(around.topLeft(), QSize(around.width(), 3))));
        delete text;
        QVERIFY(!testsupport::ringDrawn(m_window.get(), QRect(around.topLeft(), QSize(around.width(), 3))));
    }

    // A field right under its title: the ring stands outside the field where
    // it has room, and over neither the title nor the field's first glyph.
    void aRingLeavesTheTitleAboveClear_data()
    {
        QTest::addColumn<bool>("painted");
        QTest::newRow("text field") << false;
        QTest::newRow("painted field") << true;
    }
    void aRingLeavesTheTitleAboveClear()
    {
        QFETCH(bool, painted);
        auto *title = new QLabel(QStringLiteral("延长生效提醒时间"));
        QWidget *field = m_field;
        if (painted)
            field = new PaintedField;
        else
            m_field->setText(QStringLiteral("3-5年"));
        auto *card = new QWidget;
        auto *column = new QVBoxLayout(card);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(0);
        column->addWidget(title);
        column->addWidget(field);
        static_cast<QVBoxLayout *>(m_window->layout())->insertWidget(1, card);
        field->setStyleSheet(QStringLiteral("* { border: none; padding: 0; margin: 0; background: white; }"));
        m_field->setTextMargins(0, 0, 0, 0);
        QVERIFY(testsupport::tabTo(field));
        QCOMPARE(KeyboardFocus::ringedWidget(), field);
        m_field->deselect();
        const QRect at(field->mapTo(m_window.get(), QPoint(0, 0)), field->size());
        QVERIFY(testsupport::ringDrawn(m_window.get(), QRect(at.left() - 4, at.top(), 3, at.height())));
        QVERIFY(
            !testsupport::ringDrawn(m_window.get(), QRect(title->mapTo(m_window.get(), QPoint(0, 0)), title->size())));
        QVERIFY(!testsupport::ringDrawn(field, QRect(0, 0, 12, field->height())));
    }

    // Each move of the keys onto the field is told once.
    void aFieldFocusedAgainIsToldOnce()
    {
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::tabTo(m_field));
        QCOMPARE(events.focusNames().count(QStringLiteral("请输入")), 1);
        QVERIFY(testsupport::key(m_field, Qt::Key_Backtab));
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), m_field);
        QCOMPARE(events.focusNames().count(QStringLiteral("请输入")), 2);
    }

    void noRingWhenTheClickedButtonGoes()
    {
        // The button clicked goes away (a card unbound); Qt hands the focus
        // on as if by Tab, but no key was pressed.
        QWindow *window = m_window->windowHandle();
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY(KeyboardFocus::ringedWidget());
        QVERIFY(testsupport::click(m_submit));
        QCOMPARE(QApplication::focusWidget(), m_submit);
        m_submit->hide();
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget() != m_submit);
        QVERIFY(!KeyboardFocus::ringedWidget());
    }

    void enterPressesTheFocusedButtonOnce()
    {
        QSignalSpy clicked(m_first, &QAbstractButton::clicked);
        m_first->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(clicked.count(), 1);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_COMPARE(clicked.count(), 2);
    }

    void enterAndAReadersPressClickAtOnce_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("byReader");
        // A button the mouse gives no focus still takes the keys where a reader presses it.
        QTest::addColumn<Qt::FocusPolicy>("policy");
        QTest::newRow("Enter on a button") << false << false << Qt::StrongFocus;
        QTest::newRow("Enter on a check") << true << false << Qt::StrongFocus;
        QTest::newRow("reader presses a button") << false << true << Qt::StrongFocus;
        QTest::newRow("reader toggles a check") << true << true << Qt::StrongFocus;
        QTest::newRow("reader presses a button from Tab only") << false << true << Qt::TabFocus;
    }
    void enterAndAReadersPressClickAtOnce()
    {
        // The same click as the mouse's, at once: a check is checked and its
        // click runs (a toggle alone would leave the page as it was).
        QFETCH(bool, checkable);
        QFETCH(bool, byReader);
        QFETCH(Qt::FocusPolicy, policy);
        auto *tile = new Tile(m_window.get());
        tile->setFocusPolicy(policy);
        tile->setText(QStringLiteral("还款"));
        tile->setGeometry(0, 150, 100, 40);
        tile->setCheckable(checkable);
        tile->show();
        QSignalSpy clicked(tile, &QAbstractButton::clicked);
        m_first->setFocus(Qt::TabFocusReason);
        if (byReader) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(tile);
            QCOMPARE(node->role(), QAccessible::Button);
            QCOMPARE(node->text(QAccessible::Name), QStringLiteral("还款"));
            const QString action
                = checkable ? QAccessibleActionInterface::toggleAction() : QAccessibleActionInterface::pressAction();
            QVERIFY(node->actionInterface()->actionNames().contains(action));
            node->actionInterface()->doAction(action);
            QCOMPARE(node->state().checked, checkable);
        } else {
            tile->setFocus(Qt::TabFocusReason);
            QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        }
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(tile->isChecked(), checkable);
        QCOMPARE(QApplication::focusWidget(), tile);
        // Disabled, nothing answers.
        tile->setEnabled(false);
        PressAction::press(tile);
        QCOMPARE(clicked.count(), 1);
    }

    void theRingStandsOutOnAFilledButton()
    {
        // "同意并继续": white text on the accent colour.
        MyButton::Options options;
        options.text = QStringLiteral("同意并继续");
        options.height = 40;
        options.onTap = [] {};
        auto *agree = new MyButton(options, m_window.get());
        agree->setGeometry(10, 150, 200, 40);
        agree->show();
        m_submit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Tab);
        QCOMPARE(KeyboardFocus::ringedWidget(), agree);
        QTRY_VERIFY(agree->findChild<QWidget *>(QStringLiteral("focusRing")));
        const QImage shot = agree->grab().toImage();
        const QColor fill = agree->fillColor();
        // Along the middle of the left edge, where the fill reaches the edge:
        // a band of its own colour against the fill, and one against a white page.
        const int y = shot.height() / 2;
        const auto differs = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) > 150;
        };
        bool againstFill = false;
        bool againstWhite = false;
        for (int x = 0; x < 6; ++x) {
            const QColor pixel = shot.pixelColor(int(x * shot.devicePixelRatio()), int(y * shot.devicePixelRatio()));
            againstFill = againstFill || differs(pixel, fill);
            againstWhite = againstWhite || differs(pixel, Qt::white);
        }
        QVERIFY(againstFill);
        QVERIFY(againstWhite);
    }

    // A ring inside its control keeps to the control as its text changes
    // it: a chip that names another organisation, a button that grows.
    void theRingKeepsToItsControlAsItResizes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("longer") << QStringLiteral("溪南演示调解中心 >");
        QTest::newRow("shorter") << QStringLiteral("律所");
    }
    void theRingKeepsToItsControlAsItResizes()
    {
        QFETCH(QString, text);
        auto *row = new QHBoxLayout;
        auto *chip = new QPushButton(QStringLiteral("澄溪演示律师事务所"));
        row->addWidget(chip);
        row->addStretch(1);
        static_cast<QVBoxLayout *>(m_window->layout())->insertLayout(0, row);
        QVERIFY(testsupport::tabTo(chip));
        QCOMPARE(KeyboardFocus::ringedWidget(), chip);
        QWidget *ring = chip->findChild<QWidget *>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        QTRY_COMPARE(ring->geometry(), chip->rect());
        const int before = chip->width();
        chip->setText(text);
        QTRY_VERIFY(chip->width() != before);
        QTRY_COMPARE(ring->geometry(), chip->rect());
    }

    // A ring never covers the text of what it marks: a status chip's text
    // fills the chip, a tile's count sits on its corner. The ring stands
    // around them, over none of it.
    void aRingLeavesItsControlsTextClear_data()
    {
        QTest::addColumn<int>("control");
        QTest::newRow("a status chip") << 0;
        QTest::newRow("the chosen status chip") << 1;
        QTest::newRow("a tile with its count") << 2;
    }
    void aRingLeavesItsControlsTextClear()
    {
        QFETCH(int, control);
        auto *card = new QWidget;
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(20, 15, 20, 15);
        QWidget *marked = nullptr;
        QList<QRect> texts;
        if (control < 2) {
            QHBoxLayout *chips = nullptr;
            QWidget *strip = chip_strip::build(chips);
            strip->setFixedHeight(50);
            QList<QAbstractButton *> made;
            chip_strip::setTexts(chips, made, { QStringLiteral("全部(12)"), QStringLiteral("已开庭(1)") },
                [](QAbstractButton *chip, int) { chip_strip::setChosen(chip, false); });
            chip_strip::setChosen(made.at(1), control == 1);
            row->addWidget(strip, 1);
            marked = made.at(1);
        } else {
            auto *tile = new BadgedTile;
            row->addWidget(tile);
            row->addStretch(1);
            marked = tile;
        }
        static_cast<QVBoxLayout *>(m_window->layout())->insertWidget(0, card);
        QVERIFY(testsupport::tabTo(marked));
        QCOMPARE(KeyboardFocus::ringedWidget(), marked);
        const QPoint at = marked->mapTo(m_window.get(), QPoint(0, 0));
        if (auto *tile = dynamic_cast<BadgedTile *>(marked)) {
            const QSize size = tile->fontMetrics().size(0, tile->text());
            texts << QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, tile->textRect()).translated(at);
            texts << tile->badge->geometry().translated(at);
        } else {
            auto *chip = static_cast<QAbstractButton *>(marked);
            const QSize size = chip->fontMetrics().size(Qt::TextShowMnemonic, chip->text());
            texts << QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, chip->rect()).translated(at);
        }
        QTRY_VERIFY(!testsupport::ringRect(m_window.get()).isEmpty());
        for (const QRect &text : std::as_const(texts)) {
            QVERIFY2(!testsupport::ringCrosses(m_window.get(), text),
                qPrintable(QStringLiteral("the ring %1 crosses the text at %2")
                               .arg(QDebug::toString(testsupport::ringRect(m_window.get())), QDebug::toString(text))));
        }
        // It still marks the whole control, drawn around it.
        QVERIFY(testsupport::ringRect(m_window.get()).contains(QRect(at, marked->size())));
        const QRect ring = testsupport::ringRect(m_window.get());
        QVERIFY(testsupport::ringDrawn(m_window.get(), QRect(ring.left(), ring.center().y(), 3, 1)));
    }

    void arrowsShowTheRing_data()
    {
        QTest::addColumn<bool>("within");
        QTest::newRow("an arrow moves the focus to the next button") << false;
        QTest::newRow("an arrow moves within a clicked list") << true;
    }
    void arrowsShowTheRing()
    {
        QFETCH(bool, within);
        QWindow *window = m_window->windowHandle();
        if (within) {
            auto *list = new QListWidget(m_window.get());
            list->addItems({ QStringLiteral("机构账单"), QStringLiteral("银行卡管理") });
            list->setGeometry(10, 150, 200, 45);
            list->show();
            QVERIFY(testsupport::click(list->viewport(), list->visualItemRect(list->item(0)).center()));
            QCOMPARE(QApplication::focusWidget(), list);
            QVERIFY(!KeyboardFocus::ringedWidget());
            QTest::keyClick(window, Qt::Key_Down);
            QCOMPARE(list->currentRow(), 1);
            QCOMPARE(KeyboardFocus::ringedWidget(), list);
            return;
        }
        auto *next = new QPushButton(QStringLiteral("退出登录"));
        m_window->layout()->addWidget(next);
        QVERIFY(testsupport::click(m_submit));
        QVERIFY(!KeyboardFocus::ringedWidget());
        QTest::keyClick(window, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), next);
        QCOMPARE(KeyboardFocus::ringedWidget(), next);
    }

    void enterInAFieldSubmitsTheForm_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("submits");
        QTest::newRow("enabled") << true << 1;
        QTest::newRow("disabled") << false << 0;
    }
    void enterInAFieldSubmitsTheForm()
    {
        QFETCH(bool, enabled);
        QFETCH(int, submits);
        m_submit->setEnabled(enabled);
        QSignalSpy clicked(m_submit, &QAbstractButton::clicked);
        QSignalSpy firstClicked(m_first, &QAbstractButton::clicked);
        QVERIFY(testsupport::click(m_field));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
        QTest::keyClick(m_window->windowHandle(), Qt::Key_Return);
        QCOMPARE(clicked.count(), submits);
        QCOMPARE(firstClicked.count(), 0);
        QCOMPARE(m_field->text(), QStringLiteral("12"));
    }

    // Parts made later than what stands below them (named p… and q…, in
    // this order of parts) get their stops right before the anchor, after
    // the last stop of the page in front of it; a stop of a part already
    // there is not taken for the page's. Placed again, nothing moves.
    void placeStopsBefore_data()
    {
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("placed");
        QTest::newRow("a part made last")
            << QStringList { "a", "anchor", "b", "p1", "p2" } << QStringList { "a", "p1", "p2", "anchor", "b" };
        QTest::newRow("a part already in place")
            << QStringList { "a", "p1", "p2", "anchor", "b" } << QStringList { "a", "p1", "p2", "anchor", "b" };
        QTest::newRow("a part split by the anchor")
            << QStringList { "a", "p1", "anchor", "b", "p2" } << QStringList { "a", "p1", "p2", "anchor", "b" };
        QTest::newRow("a part around a stop of the page") << QStringList { "a", "p1", "x", "p2", "anchor", "b" }
                                                          << QStringList { "a", "x", "p1", "p2", "anchor", "b" };
        QTest::newRow("two parts, the second's stop in front") << QStringList { "a", "q1", "anchor", "p1", "b", "q2" }
                                                               << QStringList { "a", "p1", "q1", "q2", "anchor", "b" };
        // Nothing of the page stands before the anchor: the parts go after
        // the page's last stop, which Tab leaves for the anchor.
        QTest::newRow("no page stop before the anchor")
            << QStringList { "anchor", "p1", "b", "p2" } << QStringList { "anchor", "b", "p1", "p2" };
        QTest::newRow("no page stop before the anchor, a field in the part")
            << QStringList { "anchor", "pSpin", "b" } << QStringList { "anchor", "b", "pSpin", "qt_spinbox_lineedit" };
        // A field of several stops (a spin box and its edit) in a part.
        QTest::newRow("a part's field made last") << QStringList { "a", "anchor", "b", "pSpin" }
                                                  << QStringList { "a", "pSpin", "qt_spinbox_lineedit", "anchor", "b" };
        QTest::newRow("a part's field already in place") << QStringList { "a", "p1", "pSpin", "anchor",
            "b" } << QStringList { "a", "p1", "pSpin", "qt_spinbox_lineedit", "anchor", "b" };
    }
    void placeStopsBefore()
    {
        QFETCH(QStringList, made);
        QFETCH(QStringList, placed);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        QWidget *parts[2] = { new QWidget(&window), new QWidget(&window) };
        QVBoxLayout *partColumns[2] = { new QVBoxLayout(parts[0]), new QVBoxLayout(parts[1]) };
        QWidget *anchor = nullptr;
        for (const QString &name : std::as_const(made)) {
            QWidget *stop
                = name.endsWith(QLatin1String("Spin")) ? static_cast<QWidget *>(new QSpinBox) : new QPushButton(name);
            stop->setObjectName(name);
            if (name.startsWith(u'p') || name.startsWith(u'q')) {
                const int part = name.startsWith(u'p') ? 0 : 1;
                partColumns[part]->addWidget(stop);
                if (column->indexOf(parts[part]) < 0)
                    column->addWidget(parts[part]);
            } else {
                column->addWidget(stop);
            }
            if (name == QLatin1String("anchor"))
                anchor = stop;
        }
        window.show();
        const auto tabOrder = [&window] {
            QStringList names;
            for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
                if (w->focusPolicy() & Qt::TabFocus)
                    names << w->objectName();
            }
            return names;
        };
        QList<QWidget *> moved;
        for (QWidget *part : parts) {
            if (!part->findChildren<QWidget *>().isEmpty())
                moved << part;
        }
        KeyboardFocus::placeStopsBefore(moved, anchor);
        QCOMPARE(tabOrder(), placed);
        KeyboardFocus::placeStopsBefore(moved, anchor);
        QCOMPARE(tabOrder(), placed);
    }

    // A scroll box is no stop of its own unless it is what the keys move
    // (text that scrolls): Tab and Shift+Tab go straight to the control
    // inside or past it, and a reader is told of that control alone.
    void scrollBoxesAreNoStops_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Tab into a box of controls") << "前" << false << "里一";
        QTest::newRow("Shift+Tab into a box of controls") << "长文" << true << "里二";
        QTest::newRow("Shift+Tab out of a box of controls") << "里一" << true << "前";
        QTest::newRow("Tab past a box of text that fits") << "里二" << false << "长文";
        QTest::newRow("Tab out of a box of text that scrolls") << "长文" << false << "后";
    }
    void scrollBoxesAreNoStops()
    {
        QFETCH(QString, from);
        QFETCH(bool, back);
        QFETCH(QString, expected);
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        const auto box = [column](const QString &name, const QList<QWidget *> &inside) {
            auto *area = new QScrollArea;
            area->setObjectName(name);
            area->setAccessibleName(name);
            area->setWidgetResizable(true);
            auto *content = new QWidget;
            auto *rows = new QVBoxLayout(content);
            for (QWidget *w : inside)
                rows->addWidget(w);
            area->setWidget(content);
            column->addWidget(area);
            return area;
        };
        const auto button = [](const QString &name) {
            auto *made = new QPushButton(name);
            made->setObjectName(name);
            return made;
        };
        column->addWidget(button(QStringLiteral("前")));
        box(QStringLiteral("按钮框"), { button(QStringLiteral("里一")), button(QStringLiteral("里二")) });
        box(QStringLiteral("说明框"), { new QLabel(QStringLiteral("说明")) });
        QList<QWidget *> lines;
        for (int i = 0; i < 12; ++i)
            lines << new QLabel(QStringLiteral("第%1行").arg(i));
        box(QStringLiteral("长文"), lines)->setFixedHeight(60);
        column->addWidget(button(QStringLiteral("后")));
        window.resize(300, 400);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Once round by the keys, so the boxes are laid out as a person meets them.
        QVERIFY(testsupport::key(&window, Qt::Key_Tab));

        window.findChild<QWidget *>(from)->setFocus(Qt::OtherFocusReason);
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::key(&window, back ? Qt::Key_Backtab : Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), window.findChild<QWidget *>(expected));
        QStringList told;
        for (const auto &event : events.told(QAccessible::Focus))
            told << event.name;
        QCOMPARE(told, QStringList { expected });
    }

private:
    std::unique_ptr<QWidget> m_window;
    QPushButton *m_first = nullptr;
    QLineEdit *m_field = nullptr;
    QPushButton *m_submit = nullptr;
};

} // namespace tst_keyboard_focus

CHENGXI_TEST(tst_keyboard_focus::TestKeyboardFocus);
#include "tst_keyboard_focus.moc"
