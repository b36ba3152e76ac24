/*
 * Exercises the navigator's stack: results handed back to whoever pushed a route, hiding and
 * deletion of pages, the slide, and keyboard focus. Small route factories turn a name into a page
 * whose objectName is that name, so stackNames() can compare a whole stack with a list of strings.
 * Each test builds its own navigator, but the transition duration is static and shared, so init()
 * sets it before a test and cleanup() resets it. Whatever depends on the slide is waited for with
 * the QTRY macros.
 */
#include "support/test_main.h"
#include "support/run_task.h"
#include "support/window_input.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"
#include "view_model/base/base_model.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace tst_navigator {

namespace {

// Names become labelled pages; a name starting with "panel" is translucent.
std::unique_ptr<Route> labelRoute(const RouteSettings &settings)
{
    const QString name = settings.name;
    auto route = std::make_unique<Route>([name] {
        auto *page = new QLabel(name);
        page->setObjectName(name);
        return page;
    });
    route->setOpaque(!name.startsWith(QLatin1String("panel")));
    return route;
}

// "home" holds the control that opens "detail", an inner page with "返回".
std::unique_ptr<Route> formRoute(const RouteSettings &settings)
{
    const QString name = settings.name;
    return std::make_unique<Route>([name] {
        auto *page = new QWidget;
        page->setObjectName(name);
        auto *column = new QVBoxLayout(page);
        if (name == u"home") {
            auto *open = new QPushButton(QStringLiteral("案件详情"));
            open->setObjectName(QStringLiteral("open"));
            // The button is also the context object, so the connection ends with it. The push
            // returns a task for the route's result; startDetached takes it, as nothing here waits
            // for that result.
            QObject::connect(open, &QPushButton::clicked, open,
                [open] { startDetached(Navigator::of(open)->pushNamed(QStringLiteral("detail"))); });
            column->addWidget(new QLineEdit);
            column->addWidget(open);
        } else {
            column->addWidget(new MyAppBar(QStringLiteral("案件详情")));
            column->addWidget(new QLineEdit);
        }
        column->addStretch(1);
        return page;
    });
}

// Lists the stack from bottom to top: after pushing "detail" over "home" it gives home, detail.
QStringList stackNames(const Navigator &navigator)
{
    QStringList names;
    for (Route *route : navigator.routes())
        names << route->page()->objectName();
    return names;
}

QCoro::Task<QVariant> awaitTask(QCoro::Task<QVariant> task)
{
    co_return co_await std::move(task);
}

// A view model of a page: it stops once disposed.
class PageModel final : public BaseModel
{
public:
    using BaseModel::BaseModel;
};

// A page with a model of its own.
std::unique_ptr<Route> modelRoute(const RouteSettings &settings)
{
    const QString name = settings.name;
    return std::make_unique<Route>([name] {
        auto *page = new QLabel(name);
        page->setObjectName(name);
        new PageModel(page);
        return page;
    });
}

// The page must come from modelRoute(), as a page without a model gives findChild() nothing to
// return.
bool disposed(const QWidget *page)
{
    return page->findChild<PageModel *>()->isDisposed();
}

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    // Every test runs with pages shown at once and again sliding as in the client.
    void initTestCase_data()
    {
        // These global rows multiply a test's own rows: a test with five rows runs ten times, five
        // at 0 ms and five at 280 ms.
        QTest::addColumn<int>("slideMs");
        QTest::newRow("slide off") << 0;
        QTest::newRow("slide on") << 280;
    }
    void init()
    {
        QFETCH_GLOBAL(int, slideMs);
        Navigator::setTransitionDuration(slideMs);
    }
    // The duration is static, so it would otherwise carry over to whatever runs next in the same
    // process.
    void cleanup() { Navigator::setTransitionDuration(0); }

    void popHandsTheResultToThePusher()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        auto pushed = navigator.pushNamed(QStringLiteral("detail"));
        QCOMPARE(stackNames(navigator), QStringList({ "home", "detail" }));
        QCOMPARE(navigator.currentPage()->objectName(), QStringLiteral("detail"));
        navigator.pop(true);
        QCOMPARE(testsupport::runTask(awaitTask(std::move(pushed))), QVariant(true));
        QCOMPARE(stackNames(navigator), QStringList({ "home" }));
    }

    void theLastRouteIsNeverPopped()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        QVERIFY(!navigator.canPop());
        QVERIFY(!navigator.maybePop());
        QCOMPARE(navigator.depth(), 1);
    }

    void replacementCompletesTheReplacedRoute()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        auto first = navigator.pushNamed(QStringLiteral("a"));
        // The third argument is the result for the route being replaced, so the waiter of "a" gets
        // "replaced", while the task returned here belongs to "b".
        auto second = navigator.pushReplacementNamed(QStringLiteral("b"), {}, QStringLiteral("replaced"));
        QCOMPARE(stackNames(navigator), QStringList({ "home", "b" }));
        QCOMPARE(testsupport::runTask(awaitTask(std::move(first))), QVariant(QStringLiteral("replaced")));
        navigator.pop();
        QCOMPARE(testsupport::runTask(awaitTask(std::move(second))), QVariant());
    }

    void removeUntilClearsTheStack()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        auto a = navigator.pushNamed(QStringLiteral("a"));
        static_cast<void>(navigator.pushNamed(QStringLiteral("b")));
        // With no predicate the whole stack goes, "home" included, and the waiter of "a" is
        // completed with an empty result rather than left hanging.
        static_cast<void>(navigator.pushNamedAndRemoveUntil(QStringLiteral("login")));
        QCOMPARE(stackNames(navigator), QStringList({ "login" }));
        QCOMPARE(testsupport::runTask(awaitTask(std::move(a))), QVariant());

        static_cast<void>(navigator.pushNamed(QStringLiteral("c")));
        // Routes are removed from the top until the predicate matches: "c" goes, "login" matches
        // and stays, and "d" lands on it.
        static_cast<void>(navigator.pushNamedAndRemoveUntil(
            QStringLiteral("d"), [](const Route &route) { return route.page()->objectName() == "login"; }));
        QCOMPARE(stackNames(navigator), QStringList({ "login", "d" }));
    }

    void pagesBelowAnOpaqueRouteAreHiddenButKept()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        navigator.resize(400, 300);
        navigator.show();
        QWidget *home = navigator.currentPage();
        static_cast<void>(navigator.pushNamed(QStringLiteral("panel")));
        QVERIFY(home->isVisible());
        // Home lies two routes down, beneath the translucent "panel", yet the opaque "detail" on
        // top hides it. The wait leaves time for the slide.
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QTRY_VERIFY(!home->isVisible());
        navigator.pop();
        navigator.pop();
        // No waiting here: home must already be visible once the pops have returned, even if a
        // page is still sliding off it.
        QVERIFY(home->isVisible());
        QCOMPARE(home->geometry(), navigator.rect());
    }

    // A popped page hides once it has slid out, but its nodes stand for a
    // reader still comparing the focus it left with the new one until the
    // stack moves on.
    void poppedPagesGoAsTheStackMovesOn()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        navigator.resize(400, 300);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        // A page at (0, 0) has finished sliding in; popping earlier would test an interrupted
        // slide instead.
        QTRY_COMPARE(navigator.currentPage()->pos(), QPoint(0, 0));
        QPointer<QWidget> detail = navigator.currentPage();
        navigator.pop();
        // The null check keeps the polling from dereferencing a deleted page; whether it was
        // deleted is settled by the QVERIFY(detail) below.
        QTRY_VERIFY(!detail || !detail->isVisible());
        // Runs the pending deleteLater() calls now, so the next check fails if the page has even
        // been scheduled for deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(detail);
        static_cast<void>(navigator.pushNamed(QStringLiteral("other")));
        QTRY_VERIFY(detail.isNull());
    }

    void noPoppedPageDeletedInTheMiddleOfItsSlide_data()
    {
        QTest::addColumn<bool>("byRemoval");
        QTest::newRow("popped") << false;
        QTest::newRow("removed from the top") << true;
    }
    void noPoppedPageDeletedInTheMiddleOfItsSlide()
    {
        QFETCH_GLOBAL(int, slideMs);
        QFETCH(bool, byRemoval);
        if (slideMs == 0)
            QSKIP("nothing slides");
        Navigator navigator(labelRoute, QStringLiteral("home"));
        navigator.resize(400, 300);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QTRY_COMPARE(navigator.currentPage()->pos(), QPoint(0, 0));
        QPointer<QWidget> detail = navigator.currentPage();
        if (byRemoval)
            navigator.removeRoute(navigator.topRoute());
        else
            navigator.pop();
        QVERIFY(detail && detail->isVisible());
        // Deletions due run at every turn of the loop while it slides out.
        const auto flushed = [] {
            // The lambda returns true so that it can stand in a QTRY_VERIFY condition, which then
            // flushes deletions at each poll before looking at the page.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        };
        // An x above 0 shows the page caught on its way out; the later wait sees it hidden at the
        // end of the slide, so both stages are covered.
        QTRY_VERIFY(flushed() && (!detail || detail->x() > 0));
        QVERIFY(detail);
        QTRY_VERIFY(flushed() && (!detail || !detail->isVisible()));
        QVERIFY(detail);
    }

    // However it goes, a page is left as it leaves the stack, even while it
    // still stands: its models take no late answer.
    void aPageIsLeftAsItLeavesTheStack_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("popped") << "pop";
        QTest::newRow("replaced") << "replace";
        QTest::newRow("removed under the top") << "remove";
        QTest::newRow("cleared by a push") << "clear";
        QTest::newRow("closed to a depth") << "popTo";
    }
    void aPageIsLeftAsItLeavesTheStack()
    {
        QFETCH(QString, way);
        Navigator navigator(modelRoute, QStringLiteral("home"));
        navigator.resize(400, 300);
        navigator.show();
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QPointer<QWidget> detail = navigator.currentPage();
        QWidget *home = navigator.routes().first()->page();
        if (way == u"pop") {
            navigator.pop();
        } else if (way == u"replace") {
            static_cast<void>(navigator.pushReplacementNamed(QStringLiteral("other")));
        } else if (way == u"remove") {
            static_cast<void>(navigator.pushNamed(QStringLiteral("other")));
            // The stack is home, detail, other, so index 1 is "detail", which leaves without being
            // the top route.
            navigator.removeRoute(navigator.routes().at(1));
        } else if (way == u"clear") {
            static_cast<void>(navigator.pushNamedAndRemoveUntil(QStringLiteral("login")));
        } else {
            navigator.popTo(1);
        }
        QVERIFY(detail);
        QVERIFY(PageLife::hasLeft(detail));
        QVERIFY(disposed(detail));
        // Only clearing the stack takes home with it. In that case these lines read home after it
        // has left, so they too count on the page still standing.
        QCOMPARE(PageLife::hasLeft(home), way == u"clear");
        QCOMPARE(disposed(home), way == u"clear");
    }

    void leavingPageLetsClicksThrough()
    {
        // Set whatever the global row says, because at 0 ms there would be no leaving page to
        // click through. The guard resets it also when a failing QVERIFY returns early.
        Navigator::setTransitionDuration(280);
        auto restore = qScopeGuard([] { Navigator::setTransitionDuration(0); });
        // The home page is a button; the others are labels over it.
        Navigator navigator(
            [](const RouteSettings &settings) {
                if (settings.name != QLatin1String("home"))
                    return labelRoute(settings);
                return std::make_unique<Route>([] { return new QPushButton(QStringLiteral("待办日历")); });
            },
            QStringLiteral("home"));
        navigator.resize(400, 300);
        navigator.show();
        QVERIFY(QTest::qWaitForWindowExposed(&navigator));
        auto *home = qobject_cast<QPushButton *>(navigator.currentPage());
        QSignalSpy clicks(home, &QPushButton::clicked);
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QTRY_COMPARE(navigator.currentPage()->pos(), QPoint(0, 0));
        QPointer<QWidget> leaving = navigator.currentPage();
        navigator.pop();
        // Right after "返回" the popped page still covers most of home.
        QVERIFY(leaving && leaving->isVisible());
        // The page slides out to the right, so the right edge is covered longest. With a width of
        // 400 and a height of 300 the click lands at (395, 150), where a label that has moved to x
        // = 100 still lies above the button.
        QVERIFY(testsupport::click(home, QPoint(home->width() - 5, home->height() / 2)));
        QCOMPARE(clicks.count(), 1);
        QTRY_VERIFY(!leaving || !leaving->isVisible());
    }

    void ofFindsTheNearestNavigator()
    {
        Navigator outer(labelRoute, QStringLiteral("home"));
        // The inner navigator is a child of the outer one's page, so both are ancestors of the
        // inner page and the nearer one must win.
        auto *inner = new Navigator(labelRoute, QStringLiteral("inner"), outer.currentPage());
        QCOMPARE(Navigator::of(inner->currentPage()), inner);
        QCOMPARE(Navigator::of(outer.currentPage()), &outer);
        QCOMPARE(Navigator::of(nullptr), nullptr);
    }

    void aPushedPageHoldsTheKeyboard_data()
    {
        QTest::addColumn<QString>("back");
        QTest::newRow("Esc") << "escape";
        QTest::newRow("返回") << "click";
    }
    void aPushedPageHoldsTheKeyboard()
    {
        QFETCH(QString, back);
        Navigator navigator(formRoute, QStringLiteral("home"));
        navigator.resize(600, 400);
        navigator.show();
        navigator.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&navigator));
        auto *open = navigator.currentPage()->findChild<QPushButton *>(QStringLiteral("open"));
        open->setFocus(Qt::TabFocusReason);
        // Sent to the window rather than to the button, so the key reaches whichever widget has
        // the focus. Space presses the focused button and so pushes "detail".
        QTest::keyClick(navigator.windowHandle(), Qt::Key_Space);
        QCOMPARE(navigator.depth(), 2);
        // The focus is on the page shown: its first control past "返回",
        // which Escape reaches from anywhere on it.
        QWidget *detail = navigator.currentPage();
        auto *bar = detail->findChild<MyAppBar *>();
        QCOMPARE(QApplication::focusWidget(), detail->findChild<QLineEdit *>());
        if (back == u"escape")
            QTest::keyClick(navigator.windowHandle(), Qt::Key_Escape);
        else
            QVERIFY(testsupport::click(bar->backButton()));
        QTRY_COMPARE(navigator.depth(), 1);
        // On the home page a line edit stands before this button, so the focus here shows that the
        // former one was restored, not that the first control was picked.
        QCOMPARE(QApplication::focusWidget(), open);
        // On the first page there is nowhere to go back to.
        QTest::keyClick(navigator.windowHandle(), Qt::Key_Escape);
        QCOMPARE(navigator.depth(), 1);
    }
};

} // namespace tst_navigator

CHENGXI_TEST(tst_navigator::TestNavigator);
#include "tst_navigator.moc"
