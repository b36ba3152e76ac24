/*
 * Puts an item view between two buttons in a window, moves the keyboard to an item at the view's
 * edge and checks the painted pixels for all four sides of the item's ring. The data row's string
 * picks a branch of the test, which sets up one view and leaves three things for the shared
 * ending: a getter for the view, the keys to press and a getter for the expected item. The ending
 * shows the window, tabs in, presses the keys, confirms where the focus is and only then measures
 * the ring, since a picture taken earlier could show another item or no ring.
 */
#include "click_through.h"
#include "support/fake_service.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/case/litigation/litigation_info_child_list_page.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/row_delegate.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>

namespace tst_item_rings {

namespace {

// Gives a rectangle as position and size for the failure texts: a row at the origin, 600 wide and
// 48 high, reads "0,0 600x48".
QString shown(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

const QString kAreaTree = QStringLiteral("/user-service/area/getAreaTree");

// Whether the keys' ring on the item shows all four sides as the view paints
// itself, its own focus ring included: along each side of the box the ring's
// colour spans, at least half of that side is drawn in it.
bool ringWhole(QAbstractItemView *view, const QModelIndex &index, QString &why)
{
    // The whole view is grabbed, not its viewport, while visualRect answers in viewport
    // coordinates. The mapTo below shifts the cell by the viewport's offset, and the intersection
    // keeps a partly scrolled-out cell from being read outside the image.
    const QImage image = view->grab().toImage();
    const QRect cell = view->visualRect(index);
    const QRect item = QRect(view->viewport()->mapTo(view, cell.topLeft()), cell.size()) & image.rect();
    const QColor ring = AppStyle::primary;
    const auto inRing = [&image, &ring](int x, int y) {
        const QColor pixel = image.pixelColor(x, y);
        // The difference is summed over the three channels: a pixel 13 off in each gives 39 and
        // counts as ring, 14 off in each gives 42 and does not.
        return qAbs(pixel.red() - ring.red()) + qAbs(pixel.green() - ring.green()) + qAbs(pixel.blue() - ring.blue())
            < 40;
    };
    // Grows to the smallest rectangle around the ring-coloured pixels in the cell. The sides are
    // then sought at the ring's own extent, so a ring drawn some way inside its cell is measured
    // where it really is.
    QRect box;
    for (int y = item.top(); y <= item.bottom(); ++y) {
        for (int x = item.left(); x <= item.right(); ++x) {
            if (inRing(x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    if (box.isEmpty()) {
        why = QStringLiteral("no ring in %1").arg(shown(item));
        return false;
    }
    // The most of the ring's colour along a line of the box, or the one
    // inside it (the ring is 2 wide).
    const auto across = [&](int y) {
        int most = 0;
        // The second line looked at lies inward: y + 1 from the top, y - 1 from the bottom. The
        // better of the two counts, so a side passes even if the outermost line holds just a few
        // pixels of the colour.
        for (const int line : { y, y + (y == box.top() ? 1 : -1) }) {
            int count = 0;
            for (int x = box.left(); x <= box.right(); ++x)
                count += inRing(x, line);
            most = qMax(most, count);
        }
        return most;
    };
    // Same measure as across, turned by a quarter: x picks the column and the count runs down the
    // box's height.
    const auto down = [&](int x) {
        int most = 0;
        for (const int line : { x, x + (x == box.left() ? 1 : -1) }) {
            int count = 0;
            for (int y = box.top(); y <= box.bottom(); ++y)
                count += inRing(line, y);
            most = qMax(most, count);
        }
        return most;
    };
    // For an 80 by 50 box the limits are 40 and 25. If the right side is hidden but the top and
    // bottom lines still reach that edge, the last column holds only their ends, about 2 + 2 = 4
    // pixels, and "right" is reported. Asking for half leaves room for rounded corners.
    const int halfWidth = box.width() / 2;
    const int halfHeight = box.height() / 2;
    QStringList missing;
    if (across(box.top()) < halfWidth)
        missing << QStringLiteral("top");
    if (across(box.bottom()) < halfWidth)
        missing << QStringLiteral("bottom");
    if (down(box.left()) < halfHeight)
        missing << QStringLiteral("left");
    if (down(box.right()) < halfHeight)
        missing << QStringLiteral("right");
    // Written on success as well, then with an empty list of sides, so the text means something
    // only when the result is false.
    why = QStringLiteral("no %1 side of the ring in %2").arg(missing.join(u'/'), shown(box));
    return missing.isEmpty();
}

// One root with two provinces of one city each, in the array form the service answers with. Each
// name also fills the first field, so the entries stay distinct.
Json areaTree()
{
    const auto area = [](const char *name, QList<AddressInfo> nodes = {}) {
        return AddressInfo(QString::fromUtf8(name), QString::fromUtf8(name), std::move(nodes));
    };
    return Json::array(
        { area("ROOT", { area("浙江省", { area("杭州市") }), area("上海市", { area("黄浦区") }) }).toJson() });
}

} // namespace

// An item view shows where its keys are by a ring on the item, and the view
// itself, holding the keys, by its own ring just inside its edges: the
// item's ring stands clear of it, whole, on an item at the view's edge too.
class TestItemRings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Both installations happen once, before any row makes its window, and stay in force for
        // all rows.
        m_service.installAsBaseUrl();
        KeyboardFocus::install();
    }
    void cleanup()
    {
        // The window goes first and takes its views with it, so none of them is still alive when
        // the service drops its replies.
        m_window.reset();
        m_service.reset();
    }

    void theRingOfAnItemAtTheEdgeIsWhole_data();
    void theRingOfAnItemAtTheEdgeIsWhole();

private:
    testsupport::FakeService m_service;
    std::unique_ptr<QWidget> m_window;
};

void TestItemRings::theRingOfAnItemAtTheEdgeIsWhole_data()
{
    // The strings must match the comparisons in the test: a value that fits none of them ends up
    // in the plain list branch without an error.
    QTest::addColumn<QString>("view");
    QTest::newRow("the area tree's first row") << "area tree";
    QTest::newRow("the month grid's right-hand column") << "month grid, Saturday";
    QTest::newRow("the month grid's left-hand column") << "month grid, Sunday";
    QTest::newRow("a list's row across the list") << "list";
    QTest::newRow("子案件列表's first card") << "sub-cases";
}

void TestItemRings::theRingOfAnItemAtTheEdgeIsWhole()
{
    QFETCH(QString, view);
    m_window = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_window.get());
    column->addWidget(new QPushButton(QStringLiteral("前")));
    // The view, the keys that bring the ring to the item at the edge, and that item.
    std::function<QAbstractItemView *()> items;
    QList<int> keys;
    std::function<QModelIndex()> ringed;
    if (view == u"area tree") {
        // The reply is registered before the page exists, so the page can ask for its areas at any
        // moment from its construction on.
        m_service.replyData("GET", kAreaTree, areaTree());
        auto *page = new AddressSelectorDialogPage([](const QList<AddressInfo> &) {});
        column->addWidget(page, 1);
        items = [page]() -> QAbstractItemView * {
            auto *tree = page->findChild<QTreeView *>();
            // Null until the tree is on screen and the areas have arrived, which lets the
            // QTRY_VERIFY below wait for the answer.
            return tree && tree->isVisible() && tree->model()->rowCount() > 0 ? tree : nullptr;
        };
        // Down and back Up, so the ring comes to the first row by a key press and not just by the
        // focus arriving.
        keys = { Qt::Key_Down, Qt::Key_Up };
        // A getter and not a stored index, because the model has no rows yet at this point. It
        // copies items, so items must be assigned first.
        ringed = [items] { return items()->model()->index(0, 0); };
    } else if (view.startsWith(u"month grid")) {
        auto *grid = new CalendarGrid(CalendarGrid::Kind::month);
        // The 17th chosen: the keys come in on it, a Thursday.
        grid->showMonth(QDate(2026, 12, 1), QDate(2026, 12, 17), [](QDate) { return QList<TodoInfo>(); });
        column->addWidget(grid, 1);
        items = [grid] { return grid; };
        const bool saturday = view.endsWith(u"Saturday");
        // From Thursday the 17th two steps right give Saturday the 19th, four steps left Sunday
        // the 13th. The round brackets matter: QList<int>(4, Key_Left) is four presses, whereas
        // braces would make a list of the two values.
        keys = saturday ? QList<int> { Qt::Key_Right, Qt::Key_Right } : QList<int>(4, Qt::Key_Left);
        ringed = [grid, saturday] { return grid->indexOf(QDate(2026, 12, saturday ? 19 : 13)); };
    } else if (view == u"sub-cases") {
        auto *cards = new LitigationInfoChildListPage(QList<CaseInfo>(2));
        column->addWidget(cards, 1);
        items = [cards] { return cards->view(); };
        keys = { Qt::Key_Right, Qt::Key_Left };
        ringed = [cards] { return cards->view()->model()->index(0, 0); };
    } else {
        // Owned by the window, so it is gone when cleanup resets the window.
        auto *model = new QStandardItemModel(m_window.get());
        for (const char *name : { "张某", "李某", "王某" })
            model->appendRow(new QStandardItem(QString::fromUtf8(name)));
        QListView *list = RowDelegate::newList(model);
        new RowDelegate(list,
            RowDelegate::Options { [](const QModelIndex &, int) { return 48; },
                [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
                    // The text is inset by 16 on the left and right, clear of the edges where the
                    // ring's sides are looked for.
                    painter.drawText(rect.adjusted(16, 0, -16, 0), Qt::AlignVCenter, index.data().toString());
                },
                {}, [](const QModelIndex &) {} });
        column->addWidget(list, 1);
        items = [list] { return list; };
        keys = { Qt::Key_Down };
        ringed = [list] { return list->model()->index(1, 0); };
    }
    column->addWidget(new QPushButton(QStringLiteral("后")));
    uitest::showWindow(m_window.get(), QSize(600, 450));
    QTRY_VERIFY(items());
    QAbstractItemView *keyed = items();
    QVERIFY(testsupport::tabTo(keyed));
    for (const int key : std::as_const(keys))
        QVERIFY(testsupport::key(keyed, key));
    // These two checks make the picture worth judging: the current item must be the one measured,
    // and the view must have its own ring, as the item's ring has to stay whole beside it.
    QCOMPARE(keyed->currentIndex(), ringed());
    QCOMPARE(KeyboardFocus::ringedWidget(), keyed);
    QString why;
    QVERIFY2(ringWhole(keyed, ringed(), why), qPrintable(why));
}

} // namespace tst_item_rings

// The .moc include after this line is needed because a Q_OBJECT class is defined in a .cpp file,
// and it has to follow the class.
CHENGXI_TEST(tst_item_rings::TestItemRings);
#include "tst_item_rings.moc"
