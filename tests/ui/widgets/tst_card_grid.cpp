#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/refresh_list_view.h"

#include <QAccessible>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

namespace tst_card_grid {

enum class Act { clickCard, clickButton, doubleClickCard, dragOverCards };

// Item N's card is named "卡片N" with one line "第N行" and a button "选" in
// its top right corner; the fixture records the taps and the presses. The
// list shows no scroll bar, so the rows are as wide as the list: 1080 px
// hold four 245 px cards, 600 px two of 270 px.
class TestCardGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_taps.clear();
        m_presses.clear();
        m_view = std::make_unique<RefreshListView>();
        m_view->setFooterHidden(true);
        m_view->listView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        CardGrid::Options options;
        options.tileWidth = 260;
        options.cardHeight = 100;
        options.text = [](int item) { return QStringLiteral("卡片%1").arg(item); };
        options.lines = [](int item) { return QStringList { QStringLiteral("第%1行").arg(item) }; };
        options.buttons = [this](int item, const QRect &card) {
            CardGrid::Button button;
            button.name = QStringLiteral("选");
            button.rect = QRect(card.right() - 29, card.top() + 5, 24, 24);
            button.press = [this, item] { m_presses << item; };
            return QList<CardGrid::Button> { button };
        };
        options.onTap = [this](int item) -> QCoro::Task<void> {
            m_taps << item;
            co_return;
        };
        m_grid = new CardGrid(m_view.get(), nullptr, options);
        m_view->resize(1080, 500);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup() { m_view.reset(); }

    void cardsShareTheRowWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("four columns") << 1080 << QList<int> { 20, 285, 550, 815 } << 245;
        QTest::newRow("two columns") << 600 << QList<int> { 20, 310 } << 270;
    }
    void cardsShareTheRowWidth()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, lefts);
        QFETCH(int, cardWidth);
        m_view->resize(width, 500);
        m_grid->sync(10);
        QTRY_COMPARE(m_grid->columns(), lefts.size());
        for (int column = 0; column < lefts.size(); ++column) {
            QCOMPARE(m_grid->cardRect(column), QRect(lefts.at(column), 20, cardWidth, 100));
            // The next row holds the next items at the same places, 20 lower.
            QCOMPARE(m_grid->cardRect(lefts.size() + column), QRect(lefts.at(column), 140, cardWidth, 100));
        }
    }

    void aColumnChangeKeepsTheFirstItemOnTop()
    {
        m_grid->sync(400);
        // Item 40 (row 10 of four columns) on top.
        m_view->scrollToRow(10);
        QTRY_COMPARE(m_view->listView()->indexAt(QPoint(1, 1)).row(), 10);
        m_view->resize(600, 500);
        QTRY_COMPARE(m_grid->columns(), 2);
        // Item 40 is still the first on show, now in row 20.
        QCOMPARE(m_view->listView()->indexAt(QPoint(1, 1)).row(), 20);
        QCOMPARE(m_view->rowCount(), 200);
        QCOMPARE(m_grid->cardRect(41).left(), 310);
        QCOMPARE(m_grid->cardRect(41).top(), m_grid->cardRect(40).top());
    }

    void appendedItemsJoinTheLastRow()
    {
        m_grid->sync(6);
        QTRY_COMPARE(m_view->rowCount(), 2);
        m_grid->sync(10);
        QCOMPARE(m_view->rowCount(), 3);
        QCOMPARE(m_grid->cardRect(7), QRect(815, 140, 245, 100));
        QCOMPARE(m_grid->cardRect(9).top(), 260);
    }

    // A card takes the list's click: press and release on it, no drag; a
    // button in it takes its own; a double click taps once.
    void clicksReachTheCardOrItsButton_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("presses");
        QTest::newRow("click on the card") << Act::clickCard << QList<int> { 5 } << QList<int> {};
        QTest::newRow("click on its button") << Act::clickButton << QList<int> {} << QList<int> { 5 };
        QTest::newRow("double click on the card") << Act::doubleClickCard << QList<int> { 5 } << QList<int> {};
        QTest::newRow("drag from card to card") << Act::dragOverCards << QList<int> {} << QList<int> {};
    }
    void clicksReachTheCardOrItsButton()
    {
        QFETCH(Act, act);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, presses);
        m_grid->sync(8);
        QTRY_COMPARE(m_view->rowCount(), 2);
        const testsupport::RowPoint card = testsupport::cardPoint(m_grid, 5);
        switch (act) {
        case Act::clickCard:
            QVERIFY(testsupport::click(card.viewport, card.at));
            break;
        case Act::clickButton: {
            const testsupport::RowPoint button = testsupport::cardPoint(m_grid, 5, QStringLiteral("选"));
            QVERIFY(testsupport::click(button.viewport, button.at));
            break;
        }
        case Act::doubleClickCard:
            QVERIFY(testsupport::doubleClick(card.viewport, card.at));
            break;
        case Act::dragOverCards:
            QVERIFY(testsupport::drag(card.viewport, QPoint(265, 0), card.at));
            break;
        }
        QCOMPARE(m_presses, presses);
        // Taps follow the card's splash: a click on card 0 after the act
        // taps after any tap the act could still bring.
        if (!taps.isEmpty())
            QTRY_COMPARE(m_taps, taps);
        const testsupport::RowPoint clock = testsupport::cardPoint(m_grid, 0);
        QVERIFY(testsupport::click(clock.viewport, clock.at));
        QTRY_VERIFY(m_taps.endsWith(0));
        QCOMPARE(m_taps, taps << 0);
    }

    // The mouse moving through the window shows the hand over what a click
    // runs (a card with a tap, a button in it) and the arrow between cards.
    void theHandShowsOverWhatAClickRuns()
    {
        m_grid->sync(8);
        QTRY_COMPARE(m_view->rowCount(), 2);
        const testsupport::RowPoint card = testsupport::cardPoint(m_grid, 5);
        const testsupport::RowPoint button = testsupport::cardPoint(m_grid, 5, QStringLiteral("选"));
        // Card 5's left edge less half the gap: between cards 4 and 5.
        const QPoint gap(m_grid->cardRect(5).left() - 10, card.at.y());
        const QList<QPair<QPoint, Qt::CursorShape>> stops {
            { gap, Qt::ArrowCursor },
            { card.at, Qt::PointingHandCursor },
            { button.at, Qt::PointingHandCursor },
            { gap, Qt::ArrowCursor },
        };
        QWindow *window = m_view->window()->windowHandle();
        for (const auto &[at, shape] : stops) {
            QTest::mouseMove(window, window->mapFromGlobal(card.viewport->mapToGlobal(at)));
            QTRY_COMPARE(card.viewport->cursor().shape(), shape);
        }
    }

    // The first key rings the first card; arrows move over the cards and
    // their buttons, Enter and Space press what is ringed.
    void keysMoveTheRingAndPress()
    {
        m_grid->sync(8);
        QTRY_COMPARE(m_view->rowCount(), 2);
        m_view->listView()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(m_view->listView()->hasFocus());
        QTest::keyClick(m_view->listView(), Qt::Key_Down); // card 0
        QTest::keyClick(m_view->listView(), Qt::Key_Right); // card 0's button
        QTest::keyClick(m_view->listView(), Qt::Key_Return);
        QCOMPARE(m_presses, QList<int> { 0 });
        QTest::keyClick(m_view->listView(), Qt::Key_Down); // card 4's button
        QTest::keyClick(m_view->listView(), Qt::Key_Space);
        QCOMPARE(m_presses, (QList<int> { 0, 4 }));
        QTest::keyClick(m_view->listView(), Qt::Key_Left); // card 4
        QTest::keyClick(m_view->listView(), Qt::Key_Return);
        QTRY_COMPARE(m_taps, QList<int> { 4 });
    }

    // Each card is a button named by its text, holding its line and its
    // button; pressing that button clicks it as the mouse does.
    void assistiveTechnologyReadsEachCard()
    {
        m_grid->sync(6);
        QTRY_COMPARE(m_view->rowCount(), 2);
        QAccessibleInterface *card = testsupport::cardAccessible(m_grid, 5);
        QVERIFY(card);
        QCOMPARE(card->role(), QAccessible::Button);
        QCOMPARE(card->text(QAccessible::Name), QStringLiteral("卡片5"));
        QCOMPARE(card->childCount(), 2);
        QCOMPARE(card->child(0)->text(QAccessible::Name), QStringLiteral("第5行"));
        QAccessibleInterface *button = card->child(1);
        QCOMPARE(button->text(QAccessible::Name), QStringLiteral("选"));
        QVERIFY(button->actionInterface());
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_presses, QList<int> { 5 });
        QVERIFY(m_taps.isEmpty());
    }

    // A card's line looks as the painter's own text does, cut with an
    // ellipsis where it does not fit. The rows run in order and share what
    // the grid keeps of lines drawn before: the same text in another colour
    // or cut at another width is drawn as such.
    void linesDrawAsThePaintersTextDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("centred");
        const QString debtor = QStringLiteral("债务人：张三");
        const QString creditor = QStringLiteral("债权方：溪源消费金融有限公司第二分公司");
        QTest::newRow("whole") << debtor << QColor(Qt::black) << 200 << false;
        QTest::newRow("same text, another colour") << debtor << QColor(Qt::red) << 200 << false;
        QTest::newRow("cut") << creditor << QColor(Qt::black) << 120 << false;
        QTest::newRow("cut wider") << creditor << QColor(Qt::black) << 200 << false;
        QTest::newRow("whole again, wider") << creditor << QColor(Qt::black) << 400 << false;
        QTest::newRow("centred") << QStringLiteral("还款中") << QColor(Qt::blue) << 48 << true;
    }
    void linesDrawAsThePaintersTextDoes()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(int, width);
        QFETCH(bool, centred);
        const QRect box(10, 6, width, 18);
        const Qt::Alignment align = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        const auto drawn = [&](const std::function<void(QPainter &)> &draw) {
            QImage image(440, 30, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            draw(painter);
            return image;
        };
        const QImage ours
            = drawn([&](QPainter &painter) { CardGrid::drawLine(painter, box, text, colour, 13, false, align); });
        const QImage theirs = drawn([&](QPainter &painter) {
            const QFont font = AppStyle::font(13, false);
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(
                box, int(align) | Qt::TextSingleLine, QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        });
        // Where ink fell, and its darkest pixel's hue; a pixel off where the
        // grey of a glyph's edge rounds otherwise.
        const auto ink = [](const QImage &image) {
            QRect bounds;
            QColor darkest(Qt::white);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    if (pixel == QColor(Qt::white))
                        continue;
                    bounds |= QRect(x, y, 1, 1);
                    if (pixel.lightness() < darkest.lightness())
                        darkest = pixel;
                }
            }
            return std::make_pair(bounds, darkest);
        };
        const auto [ourInk, ourColour] = ink(ours);
        const auto [theirInk, theirColour] = ink(theirs);
        QVERIFY(!theirInk.isEmpty());
        QVERIFY2(qAbs(ourInk.left() - theirInk.left()) <= 1 && qAbs(ourInk.right() - theirInk.right()) <= 1
                && qAbs(ourInk.top() - theirInk.top()) <= 1 && qAbs(ourInk.bottom() - theirInk.bottom()) <= 1,
            qPrintable(QStringLiteral("ink at %1,%2 %3x%4, the painter's at %5,%6 %7x%8")
                           .arg(ourInk.x())
                           .arg(ourInk.y())
                           .arg(ourInk.width())
                           .arg(ourInk.height())
                           .arg(theirInk.x())
                           .arg(theirInk.y())
                           .arg(theirInk.width())
                           .arg(theirInk.height())));
        QCOMPARE(ourColour.hue(), theirColour.hue());
        QVERIFY(qAbs(ourColour.lightness() - theirColour.lightness()) <= 16);
    }

private:
    std::unique_ptr<RefreshListView> m_view;
    CardGrid *m_grid = nullptr;
    QList<int> m_taps;
    QList<int> m_presses;
};

} // namespace tst_card_grid

CHENGXI_TEST(tst_card_grid::TestCardGrid);
#include "tst_card_grid.moc"
