#include "support/accessibility_events.h"
#include "support/row_input.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/list_footer.h"
#include "ui/widgets/refresh_list_view.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QAccessible>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

namespace tst_card_delegate {

// Items put in by hand, as a load would.
class Cards final : public BaseListModel<int>
{
public:
    QCoro::Task<QList<int>> loadData() override { co_return QList<int>(); }
};

// Pages of 20 numbers, answered at once; a page in failing fails.
class CardPages final : public BaseRefreshListModel<int>
{
public:
    QSet<int> failing;
    QList<int> asked;

    QCoro::Task<QList<int>> loadData(int pageNum) override
    {
        asked << pageNum;
        if (failing.contains(pageNum))
            throw std::runtime_error("网络错误");
        QList<int> rows;
        for (int i = 0; i < 20; ++i)
            rows << (pageNum - 1) * 20 + i;
        co_return rows;
    }
};

QList<int> numbers(int count, int first = 0)
{
    QList<int> result;
    for (int i = first; i < first + count; ++i)
        result << i;
    return result;
}

// Some 170 px of text: whole in a card of four columns at 1080 px.
QString lineOf(int item)
{
    return QStringLiteral("第%1行 溪源消费金融有限公司").arg(item);
}

// Cards of 100 px over the pages in a refresh list of 1080 x 500, shown;
// null if the window never showed.
CardDelegate *showPagedGrid(RefreshListView &view, CardPages &pages)
{
    CardDelegate::Options options;
    options.cardHeight = 100;
    auto *grid = new CardDelegate(&view, &pages, options);
    bindRefreshList(&view, &pages);
    view.resize(1080, 500);
    view.show();
    return QTest::qWaitForWindowExposed(&view) ? grid : nullptr;
}

enum class Act { clickCard, clickTick, doubleClickCard, doubleClickTick, dragOverCards };

// Item N's card reads "卡片N" with the line "第N行" and holds a tick "选N"
// in its top right corner; the fixture records the taps and keeps the
// ticks. The list shows no scroll bar, so the cells fill the list: 1080 px
// hold four 245 px cards, 600 px two of 270 px.
class TestCardDelegate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_taps.clear();
        m_ticked.clear();
        m_model = std::make_unique<Cards>();
        m_model->setItemText([](const int &item) { return QStringLiteral("卡片%1").arg(item); });
        m_model->setItemRole(
            Qt::AccessibleDescriptionRole, [](const int &item) { return QVariant(QStringLiteral("第%1行").arg(item)); });
        m_view = std::make_unique<RefreshListView>();
        m_view->setFooterHidden(true);
        CardDelegate::Options options;
        options.tileWidth = 260;
        options.cardHeight = 100;
        options.paint = [](QPainter &painter, const QRect &card, int item) {
            CardDelegate::drawLine(painter, card.adjusted(10, 40, -10, -40), lineOf(item), Qt::black, 13);
        };
        options.buttons = [this](int item, const QRect &card) {
            CardDelegate::Button tick;
            tick.name = QStringLiteral("选%1").arg(item);
            tick.rect = QRect(card.right() - 29, card.top() + 5, 24, 24);
            tick.checked = m_ticked.contains(item);
            tick.press = [this, item] {
                if (!m_ticked.removeOne(item))
                    m_ticked << item;
                m_model->itemChanged(item);
            };
            return QList<CardDelegate::Button> { tick };
        };
        options.onTap = [this](int item) -> QCoro::Task<void> {
            m_taps << item;
            co_return;
        };
        m_grid = new CardDelegate(m_view.get(), m_model.get(), options);
        m_view->listView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->resize(1080, 500);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup()
    {
        m_view.reset();
        m_model.reset();
    }

    void cardsShareTheLineWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("lefts");
        QTest::addColumn<int>("cardWidth");
        QTest::newRow("four columns") << 1080 << QList<int> { 20, 285, 550, 815 } << 245;
        QTest::newRow("two columns") << 600 << QList<int> { 20, 310 } << 270;
    }
    void cardsShareTheLineWidth()
    {
        QFETCH(int, width);
        QFETCH(QList<int>, lefts);
        QFETCH(int, cardWidth);
        m_view->resize(width, 500);
        m_model->setList(numbers(10));
        QTRY_COMPARE(m_grid->columns(), lefts.size());
        QTRY_COMPARE(m_grid->cardRect(0), QRect(lefts.at(0), 20, cardWidth, 100));
        for (int column = 0; column < lefts.size(); ++column) {
            QCOMPARE(m_grid->cardRect(column), QRect(lefts.at(column), 20, cardWidth, 100));
            // The next line holds the next items at the same places, 20 lower.
            QCOMPARE(m_grid->cardRect(lefts.size() + column), QRect(lefts.at(column), 140, cardWidth, 100));
        }
    }

    void aColumnChangeKeepsTheFirstItemOnTop()
    {
        m_model->setList(numbers(400));
        // Item 40 (line 10 of four columns) on top.
        m_view->scrollToRow(40);
        QTRY_COMPARE(m_view->listView()->indexAt(QPoint(1, 1)).row(), 40);
        m_view->resize(600, 500);
        QTRY_COMPARE(m_grid->columns(), 2);
        // Item 40 is still the first on show, now in line 20.
        QTRY_COMPARE(m_view->listView()->indexAt(QPoint(1, 1)).row(), 40);
        QCOMPARE(m_grid->cardRect(40).top(), 20);
        QCOMPARE(m_grid->cardRect(41).left(), 310);
        QCOMPARE(m_grid->cardRect(41).top(), m_grid->cardRect(40).top());
    }

    void appendedItemsJoinTheLastLine()
    {
        m_model->setList(numbers(6));
        QTRY_COMPARE(m_grid->cardRect(5), QRect(285, 140, 245, 100));
        m_model->appendList(numbers(4, 6));
        QTRY_COMPARE(m_grid->cardRect(7), QRect(815, 140, 245, 100));
        QCOMPARE(m_grid->cardRect(9).top(), 260);
        QCOMPARE(m_view->rowCount(), 10);
    }

    // A card takes the list's click: press and release on it, no drag; its
    // tick takes its own; a double click acts once.
    void clicksReachTheCardOrItsTick_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QList<int>>("ticked");
        QTest::newRow("click on the card") << Act::clickCard << QList<int> { 5 } << QList<int> {};
        QTest::newRow("click on its tick") << Act::clickTick << QList<int> {} << QList<int> { 5 };
        QTest::newRow("double click on the card") << Act::doubleClickCard << QList<int> { 5 } << QList<int> {};
        QTest::newRow("double click on its tick") << Act::doubleClickTick << QList<int> {} << QList<int> { 5 };
        QTest::newRow("drag from card to card") << Act::dragOverCards << QList<int> {} << QList<int> {};
    }
    void clicksReachTheCardOrItsTick()
    {
        QFETCH(Act, act);
        QFETCH(QList<int>, taps);
        QFETCH(QList<int>, ticked);
        m_model->setList(numbers(8));
        const testsupport::RowPoint card = testsupport::cardPoint(m_grid, 5);
        const testsupport::RowPoint tick = testsupport::cardPoint(m_grid, 5, QStringLiteral("选5"));
        QVERIFY(tick.at != card.at);
        switch (act) {
        case Act::clickCard:
            QVERIFY(testsupport::click(card.viewport, card.at));
            break;
        case Act::clickTick:
            QVERIFY(testsupport::click(tick.viewport, tick.at));
            break;
        case Act::doubleClickCard:
            QVERIFY(testsupport::doubleClick(card.viewport, card.at));
            break;
        case Act::doubleClickTick:
            QVERIFY(testsupport::doubleClick(tick.viewport, tick.at));
            break;
        case Act::dragOverCards:
            QVERIFY(testsupport::drag(card.viewport, QPoint(265, 0), card.at));
            break;
        }
        QCOMPARE(m_ticked, ticked);
        QCOMPARE(m_grid->buttons(5).first().checked, std::optional<bool>(ticked.contains(5)));
        // Taps follow the card's splash: a click on card 0 after the act
        // taps after any tap the act could still bring.
        if (!taps.isEmpty())
            QTRY_COMPARE(m_taps, taps);
        const testsupport::RowPoint other = testsupport::cardPoint(m_grid, 0);
        QVERIFY(testsupport::click(other.viewport, other.at));
        QTRY_VERIFY(m_taps.endsWith(0));
        QCOMPARE(m_taps, taps << 0);
    }

    // The mouse moving through the window shows the hand over what a click
    // runs (a card with a tap, a button in it) and the arrow between cards.
    void theHandShowsOverWhatAClickRuns()
    {
        m_model->setList(numbers(8));
        const testsupport::RowPoint card = testsupport::cardPoint(m_grid, 5);
        const testsupport::RowPoint tick = testsupport::cardPoint(m_grid, 5, QStringLiteral("选5"));
        // Card 5's left edge less half the gap: between cards 4 and 5.
        const QPoint gap(m_grid->cardRect(5).left() - 10, card.at.y());
        const QList<QPair<QPoint, Qt::CursorShape>> stops {
            { gap, Qt::ArrowCursor },
            { card.at, Qt::PointingHandCursor },
            { tick.at, Qt::PointingHandCursor },
            { gap, Qt::ArrowCursor },
        };
        QWindow *window = m_view->window()->windowHandle();
        for (const auto &[at, shape] : stops) {
            QTest::mouseMove(window, window->mapFromGlobal(card.viewport->mapToGlobal(at)));
            QTRY_COMPARE(card.viewport->cursor().shape(), shape);
        }
    }

    // A card's line looks as the painter's own text does, cut with an
    // ellipsis where it does not fit.
    void linesDrawAsThePaintersTextDoes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("centred");
        const QString debtor = QStringLiteral("债务人：张三");
        const QString creditor = QStringLiteral("债权方：溪源消费金融有限公司第二分公司");
        QTest::newRow("whole") << debtor << QColor(Qt::black) << 200 << false;
        QTest::newRow("another colour") << debtor << QColor(Qt::red) << 200 << false;
        QTest::newRow("cut") << creditor << QColor(Qt::black) << 120 << false;
        QTest::newRow("whole, wider") << creditor << QColor(Qt::black) << 400 << false;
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
            = drawn([&](QPainter &painter) { CardDelegate::drawLine(painter, box, text, colour, 13, false, align); });
        const QImage theirs = drawn([&](QPainter &painter) {
            const QFont font = AppStyle::font(13, false);
            painter.setFont(font);
            painter.setPen(colour);
            painter.drawText(
                box, int(align) | Qt::TextSingleLine, QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        });
        // Where ink fell, and its darkest pixel's hue.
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

    // What a card drew, read through the delegate: each line, cut or not.
    void drawnLinesTellWhatWasCut()
    {
        m_model->setList(numbers(3));
        QTRY_VERIFY(m_grid->cardRect(2).isValid());
        const QList<CardDelegate::Line> lines = m_grid->drawnLines(2);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().text, lineOf(2));
        QVERIFY(!lines.first().cut);
        QVERIFY(m_grid->cardRect(2).contains(lines.first().rect));
        // One column of 130 px cards leaves 110 px for the line.
        m_view->resize(170, 500);
        QTRY_COMPARE(m_grid->cardRect(2).width(), 130);
        const CardDelegate::Line cut = m_grid->drawnLines(2).first();
        QCOMPARE(cut.text, lineOf(2));
        QVERIFY(cut.cut);
        QCOMPARE(cut.rect.width(), 110);
    }

    // Keys as in any item view: the focus takes the first card on show,
    // arrows move the current card (Left and Right over its tick too),
    // Enter or Space presses what is current, Home and End go to the ends.
    // The reader is told of each card and each tick the keyboard reaches.
    void keysMoveTheCurrentCardAndPress()
    {
        m_model->setList(numbers(8));
        QListView *list = m_grid->listView();
        QVERIFY(testsupport::settle(list));
        testsupport::AccessibilityEvents events;
        // Tabbed into (the window gave it the focus while it was empty).
        list->clearFocus();
        list->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(list->currentIndex().row(), 0);
        const auto keys = [list](const QList<Qt::Key> &pressed) {
            for (Qt::Key key : pressed) {
                if (!testsupport::keyClick(list, key))
                    return false;
            }
            return true;
        };
        QVERIFY(keys({ Qt::Key_Right, Qt::Key_Space }));
        QCOMPARE(m_ticked, QList<int> { 0 });
        // Down keeps the tick: card 4's.
        QVERIFY(keys({ Qt::Key_Down, Qt::Key_Return }));
        QCOMPARE(list->currentIndex().row(), 4);
        QCOMPARE(m_ticked, (QList<int> { 0, 4 }));
        QAccessibleInterface *tick = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
        QVERIFY(tick);
        QCOMPARE(tick->role(), QAccessible::CheckBox);
        QVERIFY(tick->state().checked);
        QVERIFY(tick->state().focused);
        QVERIFY(m_taps.isEmpty());
        QVERIFY(keys({ Qt::Key_Left, Qt::Key_Return }));
        QTRY_COMPARE(m_taps, QList<int> { 4 });
        // Right at the tick goes on to the next card; Left before a card
        // goes back to the tick of the one before.
        QVERIFY(keys({ Qt::Key_Right, Qt::Key_Right }));
        QCOMPARE(list->currentIndex().row(), 5);
        QVERIFY(keys({ Qt::Key_Left, Qt::Key_Space }));
        QCOMPARE(list->currentIndex().row(), 4);
        QCOMPARE(m_ticked, QList<int> { 0 });
        QVERIFY(keys({ Qt::Key_End }));
        QCOMPARE(list->currentIndex().row(), 7);
        QVERIFY(keys({ Qt::Key_Home }));
        QCOMPARE(list->currentIndex().row(), 0);
        // One event a move, for what has the keys: the card (its node, whose
        // press is the tap) or its tick, never the card on the way to the tick.
        QStringList told;
        for (const auto &event : events.told(QAccessible::Focus)) {
            if (!event.name.isEmpty())
                told << event.name
                        + (event.role == QAccessible::ListItem       ? QStringLiteral("/cell")
                                : event.role == QAccessible::Button ? QStringLiteral("/button")
                                : event.role == QAccessible::CheckBox ? QStringLiteral("/tick")
                                                                       : QStringLiteral("/other"));
        }
        QCOMPARE(told.join(u'|'),
            QStringList({ "卡片0/cell", "选0 卡片0/tick", "选4 卡片4/tick", "卡片4/cell", "选4 卡片4/tick",
                            "卡片5/cell", "选4 卡片4/tick", "卡片7/cell", "卡片0/cell" })
                .join(u'|'));
        // The card the keys are on is pressed by the reader as a click presses it.
        QAccessibleInterface *card = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
        QVERIFY(card);
        QVERIFY(card->state().focused);
        QCOMPARE(card->text(QAccessible::Description), QStringLiteral("第0行"));
        m_taps.clear();
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_taps, QList<int> { 0 });
        // Qt's table of the list: one node per card, the current one focused.
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
        QCOMPARE(table->childCount(), 8);
        QCOMPARE(table->child(3)->role(), QAccessible::ListItem);
        QCOMPARE(table->child(3)->text(QAccessible::Name), QStringLiteral("卡片3"));
        QCOMPARE(table->child(3)->text(QAccessible::Description), QStringLiteral("第3行"));
        QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("卡片0"));
        QVERIFY(table->child(0)->state().focused);
        QVERIFY(!table->child(3)->state().focused);
    }

    // A reader browsing the tree, the keys elsewhere, meets each card's tick
    // as a child of the card's node and presses it, and presses the card
    // itself, as clicks do; the grid reads by the name the list was given.
    void readerPressesCardsAndTheirTicksFromTheTree()
    {
        RefreshListView named;
        named.listView()->setAccessibleName(QStringLiteral("卡片列表"));
        CardDelegate::Options plain;
        auto *other = new CardDelegate(&named, m_model.get(), plain);
        QCOMPARE(other->listView()->accessibleName(), QStringLiteral("卡片列表"));
        QCOMPARE(QAccessible::queryAccessibleInterface(other->listView())->text(QAccessible::Name),
            QStringLiteral("卡片列表"));

        m_model->setList(numbers(8));
        QListView *list = m_grid->listView();
        QVERIFY(testsupport::settle(list));
        list->clearFocus();
        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
        QAccessibleInterface *card = table->child(3);
        QVERIFY(card);
        QCOMPARE(card->childCount(), 1);
        QAccessibleInterface *tick = card->child(0);
        QVERIFY(tick);
        QCOMPARE(tick->text(QAccessible::Name), QStringLiteral("选3 卡片3"));
        QCOMPARE(tick->role(), QAccessible::CheckBox);
        QCOMPARE(tick->parent(), card);
        QCOMPARE(card->indexOfChild(tick), 0);
        QCOMPARE(card->childAt(tick->rect().center().x(), tick->rect().center().y()), tick);
        QVERIFY(!tick->state().checked);
        QVERIFY(tick->actionInterface());
        tick->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(m_ticked, QList<int> { 3 });
        QVERIFY(tick->state().checked);
        QVERIFY(m_taps.isEmpty());
        QVERIFY(card->actionInterface());
        QCOMPARE(card->actionInterface()->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(m_taps, QList<int> { 3 });
        QCOMPARE(m_ticked, QList<int> { 3 });
    }

    // The footer lies under the last line of cards: reaching it loads the
    // next page, and after a failed one a click on it asks again.
    void footerLiesUnderTheLastLine()
    {
        CardPages pages;
        RefreshListView view;
        CardDelegate *grid = showPagedGrid(view, pages);
        QVERIFY(grid);
        pages.failing.insert(2);
        testsupport::runTask(pages.initData());
        // The lines of 120 px (three columns, the scroll bar's room left)
        // fill the view: the footer shows under them.
        QCOMPARE(view.rowCount(), 20);
        QTRY_VERIFY(view.isFooterShown());
        QCOMPARE(grid->columns(), 3);
        QListView *list = view.listView();
        QScrollBar *bar = list->verticalScrollBar();
        QCOMPARE(bar->maximum(), 7 * 120 + RefreshListView::kFooterHeight - list->viewport()->height());
        QVERIFY(testsupport::settle(&view));
        view.scrollToEnd();
        QTRY_COMPARE(view.footerState(), RefreshListView::FooterState::failed);
        QCOMPARE(pages.asked, (QList<int> { 1, 2 }));
        // The footer is the last band of the view, under the last card.
        QWidget *footer = view.footerView();
        QTRY_VERIFY(footer->isVisible());
        const QRect band(footer->mapToGlobal(QPoint(0, 0)), footer->size());
        QCOMPARE(band.bottom(), list->viewport()->mapToGlobal(QPoint(0, list->viewport()->height() - 1)).y());
        QCOMPARE(band.height(), RefreshListView::kFooterHeight);
        QVERIFY(list->viewport()->mapToGlobal(grid->cardRect(19).bottomLeft()).y() < band.top());
        pages.failing.clear();
        QVERIFY(testsupport::click(footer));
        QTRY_COMPARE(view.rowCount(), 40);
        QCOMPARE(pages.asked, (QList<int> { 1, 2, 2 }));
        // The new page starts in the last line, beside item 19.
        QCOMPARE(grid->cardRect(20).top(), grid->cardRect(19).top());
    }

    void keysPastTheLastLineLoadTheNextPage_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("↓") << int(Qt::Key_Down);
        QTest::newRow("End") << int(Qt::Key_End);
        QTest::newRow("PageDown") << int(Qt::Key_PageDown);
    }

    // The keys go down the lines of cards as the wheel does: on the last
    // line (two cards of three) the next page is asked for, and its cards
    // are reached by the same key.
    void keysPastTheLastLineLoadTheNextPage()
    {
        QFETCH(int, key);
        CardPages pages;
        RefreshListView view;
        CardDelegate *grid = showPagedGrid(view, pages);
        QVERIFY(grid);
        testsupport::runTask(pages.initData());
        QCOMPARE(grid->columns(), 3);
        QListView *list = view.listView();
        QVERIFY(testsupport::tabTo(list));
        for (int press = 0; press < 12 && view.rowCount() == 20; ++press) {
            QVERIFY(testsupport::key(list, key));
            QCoreApplication::processEvents();
        }
        QTRY_COMPARE(view.rowCount(), 40);
        QCOMPARE(pages.asked, (QList<int> { 1, 2 }));
        QVERIFY(list->currentIndex().row() >= 18);
        QVERIFY(testsupport::key(list, key));
        QVERIFY(list->currentIndex().row() >= 20);
        QVERIFY(list->viewport()->rect().intersects(list->visualRect(list->currentIndex())));
    }

private:
    std::unique_ptr<Cards> m_model;
    std::unique_ptr<RefreshListView> m_view;
    CardDelegate *m_grid = nullptr;
    QList<int> m_taps;
    QList<int> m_ticked;
};

} // namespace tst_card_delegate

CHENGXI_TEST(tst_card_delegate::TestCardDelegate);
#include "tst_card_delegate.moc"
