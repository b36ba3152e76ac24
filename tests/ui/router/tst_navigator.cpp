#include "support/test_main.h"
#include "support/run_task.h"
#include "support/window_input.h"
#include "ui/router/navigator.h"

#include <QLabel>
#include <QPushButton>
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

} // namespace

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Navigator::setTransitionDuration(0); }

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
        static_cast<void>(navigator.pushNamedAndRemoveUntil(QStringLiteral("login")));
        QCOMPARE(stackNames(navigator), QStringList({ "login" }));
        QCOMPARE(testsupport::runTask(awaitTask(std::move(a))), QVariant());

        static_cast<void>(navigator.pushNamed(QStringLiteral("c")));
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
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QVERIFY(!home->isVisible());
        navigator.pop();
        navigator.pop();
        QVERIFY(home->isVisible());
        QCOMPARE(home->geometry(), navigator.rect());
    }

    void poppedPagesAreDeleted()
    {
        Navigator navigator(labelRoute, QStringLiteral("home"));
        static_cast<void>(navigator.pushNamed(QStringLiteral("detail")));
        QPointer<QWidget> detail = navigator.currentPage();
        navigator.pop();
        QTRY_VERIFY(detail.isNull());
    }

    void leavingPageLetsClicksThrough()
    {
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
        QVERIFY(testsupport::click(home, QPoint(home->width() - 5, home->height() / 2)));
        QCOMPARE(clicks.count(), 1);
        QTRY_VERIFY(leaving.isNull());
    }

    void ofFindsTheNearestNavigator()
    {
        Navigator outer(labelRoute, QStringLiteral("home"));
        auto *inner = new Navigator(labelRoute, QStringLiteral("inner"), outer.currentPage());
        QCOMPARE(Navigator::of(inner->currentPage()), inner);
        QCOMPARE(Navigator::of(outer.currentPage()), &outer);
        QCOMPARE(Navigator::of(nullptr), nullptr);
    }
};

} // namespace tst_navigator

CHENGXI_TEST(tst_navigator::TestNavigator);
#include "tst_navigator.moc"
