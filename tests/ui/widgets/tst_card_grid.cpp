#include "support/test_main.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/refresh_list_view.h"

#include <QLabel>
#include <QListView>
#include <QTest>

#include <memory>

namespace tst_card_grid {

// Cards are labels "卡片N" for item N; the fixture counts the cards made.
// The list shows no scroll bar, so the rows are as wide as the list:
// 1080 px hold four 245 px cards, 600 px two of 270 px.
class TestCardGrid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_made = 0;
        m_view = std::make_unique<RefreshListView>();
        m_view->setFooterHidden(true);
        m_view->listView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        CardGrid::Options options;
        options.tileWidth = 260;
        options.cardHeight = 100;
        options.createCard = [this](int item) {
            ++m_made;
            return new QLabel(QStringLiteral("卡片%1").arg(item) + m_suffix);
        };
        m_grid = new CardGrid(m_view.get(), nullptr, options);
        m_view->resize(1080, 500);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }
    void cleanup()
    {
        m_view.reset();
        m_suffix.clear();
    }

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
        QTRY_VERIFY(m_grid->card(2 * lefts.size() - 1));
        QCOMPARE(m_grid->columns(), lefts.size());
        for (int column = 0; column < lefts.size(); ++column) {
            const QWidget *card = m_grid->card(column);
            QVERIFY(card->isVisible());
            QCOMPARE(card->geometry(), QRect(lefts.at(column), 20, cardWidth, 100));
            // The next row holds the next items at the same places.
            QCOMPARE(m_grid->card(lefts.size() + column)->geometry().left(), lefts.at(column));
        }
    }

    void aColumnChangeKeepsTheCardsOnShow()
    {
        m_grid->sync(400);
        // Item 40 (row 10 of four columns) on top.
        m_view->scrollToRow(10);
        QTRY_VERIFY(m_grid->card(59) && m_grid->card(40)->isVisible());
        QList<QWidget *> before;
        for (int item = 40; item < 50; ++item)
            before << m_grid->card(item);
        const int madeBefore = m_made;

        m_view->resize(600, 500);
        QTRY_COMPARE(m_grid->columns(), 2);
        // Item 40 is still the first on show, now in row 20; rows 20 to 24
        // are on show.
        QCOMPARE(m_view->listView()->indexAt(QPoint(1, 1)).row(), 20);
        for (int item = 40; item < 50; ++item) {
            QCOMPARE(m_grid->card(item), before.at(item - 40));
            QVERIFY(m_grid->card(item)->isVisible());
        }
        // The narrower rows show fewer cards than were made: none is new.
        QCOMPARE(m_made, madeBefore);
        QCOMPARE(qobject_cast<QLabel *>(m_grid->card(41))->text(), QStringLiteral("卡片41"));
        QCOMPARE(m_grid->card(41)->geometry().left(), 310);
    }

    void cardsOffShowWaitAsideForTheirRows()
    {
        m_grid->sync(400);
        QTRY_VERIFY(m_grid->card(19));
        QWidget *top = m_grid->card(0);
        const int madeAtTop = m_made;
        QCOMPARE(madeAtTop, 20);

        m_view->scrollToRow(50);
        QTRY_VERIFY(m_grid->card(219));
        // Only the rows on show have cards on show.
        QVERIFY(!m_grid->card(0));
        QVERIFY(!m_grid->card(199));
        QCOMPARE(m_made, 2 * madeAtTop);

        m_view->scrollToRow(0);
        QTRY_VERIFY(m_grid->card(0));
        QCOMPARE(m_grid->card(0), top);
        QCOMPARE(m_grid->card(0)->geometry(), QRect(20, 20, 245, 100));
        QCOMPARE(m_made, 2 * madeAtTop);
    }

    void aChangedItemRemakesOnlyItsCard()
    {
        m_grid->sync(8);
        QTRY_VERIFY(m_grid->card(7));
        QWidget *left = m_grid->card(4);
        QWidget *right = m_grid->card(6);
        const QRect place = m_grid->card(5)->geometry();
        m_suffix = QStringLiteral("（已选）");
        m_grid->updateItem(5);
        QCOMPARE(qobject_cast<QLabel *>(m_grid->card(5))->text(), QStringLiteral("卡片5（已选）"));
        QCOMPARE(m_grid->card(5)->geometry(), place);
        QVERIFY(m_grid->card(5)->isVisible());
        QCOMPARE(m_grid->card(4), left);
        QCOMPARE(m_grid->card(6), right);
        QCOMPARE(m_made, 9);
    }

    void appendedItemsJoinTheLastRow()
    {
        m_grid->sync(6);
        QTRY_VERIFY(m_grid->card(5));
        QList<QWidget *> before;
        for (int item = 0; item < 6; ++item)
            before << m_grid->card(item);
        m_grid->sync(10);
        QTRY_VERIFY(m_grid->card(9));
        for (int item = 0; item < 6; ++item)
            QCOMPARE(m_grid->card(item), before.at(item));
        QVERIFY(m_grid->card(6)->isVisible());
        QCOMPARE(m_grid->card(7)->geometry().left(), 815);
        QCOMPARE(m_made, 10);
    }

private:
    std::unique_ptr<RefreshListView> m_view;
    CardGrid *m_grid = nullptr;
    int m_made = 0;
    QString m_suffix;
};

} // namespace tst_card_grid

CHENGXI_TEST(tst_card_grid::TestCardGrid);
#include "tst_card_grid.moc"
