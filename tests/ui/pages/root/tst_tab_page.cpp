/*
 * Drives the root tab page through real widgets: what its rail tells a screen reader, how keyboard
 * focus passes it, and what a click or a pushed page changes. Each widget test builds and shows
 * its own page at 1334 by 750, so no selection carries over from one to the next. The last test
 * uses the tab model alone, to pin down how long a listener stays registered.
 */
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "view_model/tab_model.h"

#include <QAccessible>
#include <QApplication>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

namespace tst_tab_page {

class TestTabPage : public QObject
{
    Q_OBJECT

private slots:
    // With no transition time, a test can check depth and geometry straight after a push instead
    // of waiting for a slide to end.
    void initTestCase() { Navigator::setTransitionDuration(0); }

    void railNamesEveryTabForScreenReaders()
    {
        TabPage page;
        page.resize(1334, 750);
        page.show();
        const QStringList labels = { "首页", "案件", "通讯录", "消息", "我的" };
        for (int i = 0; i < 5; ++i) {
            RailTab *tab = page.railTab(i);
            QVERIFY(tab->isVisible());
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(tab);
            QVERIFY(iface);
            QCOMPARE(iface->role(), QAccessible::PageTab);
            QCOMPARE(iface->text(QAccessible::Name), labels[i]);
            // A fresh page starts on tab 0, so only that tab may report itself selected.
            QCOMPARE(iface->state().selected, i == 0);
        }
    }

    // The tabs are the rail's stops; the box they scroll in is none of its own.
    void tabsAreTheRailsOnlyStops()
    {
        TabPage page;
        page.resize(1334, 750);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        auto *rail = page.findChild<QScrollArea *>(QStringLiteral("rail"));
        QVERIFY(rail);
        page.railTab(0)->setFocus(Qt::OtherFocusReason);
        QVERIFY(testsupport::key(&page, Qt::Key_Backtab, Qt::ShiftModifier));
        QVERIFY(QApplication::focusWidget() != rail);
        page.railTab(4)->setFocus(Qt::OtherFocusReason);
        // Tabbing on from the last tab has to leave the rail and come round to the first. The cap
        // of 40 steps ends the walk if focus never gets there.
        for (int stop = 0; stop < 40 && QApplication::focusWidget() != page.railTab(0); ++stop) {
            QVERIFY(testsupport::key(&page, Qt::Key_Tab));
            QVERIFY(QApplication::focusWidget() != rail);
        }
    }

    void clickingATabShowsItsNavigatorAndCallsTheCallbacks()
    {
        TabPage page;
        page.resize(1334, 750);
        page.show();
        QList<int> calls;
        page.model()->addPageChangedListener([&calls](int index) { calls << index; });
        QTest::mouseClick(page.railTab(1), Qt::LeftButton);
        QTest::mouseClick(page.railTab(1), Qt::LeftButton);
        // The second click lands on the tab already selected and must still be reported, hence two
        // entries of 1.
        QCOMPARE(calls, QList<int>({ 1, 1 }));
        QCOMPARE(page.model()->selectedIndex(), 1);
        QVERIFY(page.navigator(1)->isVisible());
        QVERIFY(!page.navigator(0)->isVisible());
        QVERIFY(page.railTab(1)->isSelected());
        QVERIFY(!page.railTab(0)->isSelected());
    }

    void aPageOpenedInATabKeepsTheRailInView()
    {
        TabPage page;
        page.resize(1334, 750);
        page.show();
        TabNavigator *home = page.navigator(0);
        QWidget *homePage = home->currentPage();
        QCOMPARE(Navigator::of(homePage), home);
        QCOMPARE(TabPage::tabModelOf(homePage), page.model());
        // A page that asks the service for nothing without an organisation.
        static_cast<void>(Navigator::of(homePage)->pushNamed(QStringLiteral("caseStatus")));
        QCOMPARE(home->depth(), 2);
        QVERIFY(page.railTab(0)->isVisible());
        QVERIFY(home->currentPage()->geometry().left() >= 0);
        // Mapped into the page's coordinates, the navigator must start no further left than the
        // width of a tab, or the pushed page would cover the rail.
        QVERIFY(home->mapTo(&page, QPoint(0, 0)).x() >= page.railTab(0)->width());
    }

    void listenersOwnedByAGoneObjectAreNotCalled()
    {
        TabModel model;
        int calls = 0;
        auto *owner = new QObject;
        model.addPageChangedListener([&calls](int) { ++calls; }, owner);
        const int handle = model.addPageChangedListener([&calls](int) { calls += 10; });
        QCOMPARE(model.addPageChangedListener({}), 0);
        model.changeSelectPage(2);
        delete owner;
        model.changeSelectPage(3);
        model.removePageChangedListener(handle);
        model.changeSelectPage(4);
        // Selecting 2 reaches both listeners, 1 + 10 = 11. With the owner deleted, selecting 3
        // adds only 10, making 21. After the removal by handle, selecting 4 adds nothing.
        QCOMPARE(calls, 21);
        model.dispose();
        QCOMPARE(model.pageChangedListenerCount(), 0);
    }
};

} // namespace tst_tab_page

CHENGXI_TEST(tst_tab_page::TestTabPage);
#include "tst_tab_page.moc"
