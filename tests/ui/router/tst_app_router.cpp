/*
 * Checks the table that turns route names into pages: whether each listed name opens a page other
 * than the unknown-route one, whether a name is listed twice, which text an unknown name shows and
 * which transition each name gets. Two of the data functions take their rows from
 * AppRouter::routeNames(), so a route added to the table is tested without a new row. The tests
 * that build a navigator first set the static transition duration to 0, so pages stand in place at
 * once.
 */
#include "support/test_main.h"
#include "ui/app_router.h"
#include "ui/router/navigator.h"
#include "ui/router/placeholder_page.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace tst_app_router {

class TestAppRouter : public QObject
{
    Q_OBJECT

private slots:
    void everyNameOpensItsOwnPage_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : AppRouter::routeNames())
            QTest::newRow(qPrintable(name.isEmpty() ? QStringLiteral("<empty>") : name)) << name;
    }

    void everyNameOpensItsOwnPage()
    {
        QFETCH(QString, name);
        Navigator::setTransitionDuration(0);
        {
            // The root is an unknown name on purpose: if the push had no effect, currentPage()
            // would still be the root's UnknownRoutePage and the check below would fail.
            Navigator navigator(&AppRouter::generateRoute, QStringLiteral("no-such-root"));
            static_cast<void>(navigator.pushNamed(name));
            QWidget *page = navigator.currentPage();
            QVERIFY(page);
            QVERIFY(page->objectName() != QLatin1String("UnknownRoutePage"));
            for (auto *label : page->findChildren<QLabel *>())
                QVERIFY(!label->text().startsWith(QLatin1String("No route defined for")));
        }
        // The pushed route completes as the navigator goes; its waiter resumes
        // on the next turn of the loop.
        QCoreApplication::processEvents();
    }

    void theTableHoldsEveryRouteOnce()
    {
        const QStringList names = AppRouter::routeNames();
        // A fixed count, so adding or removing a route means changing this number too.
        QCOMPARE(names.size(), 28);
        // A set drops repeats: one name listed twice among 28 would leave 27 here.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const char *name : { "splash", "/", "login", "register", "bigImagePreview", "serviceNotice" })
            QVERIFY2(names.contains(QLatin1String(name)), name);
    }

    void unknownNamesSaySo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString() << QStringLiteral("No route defined for ");
        QTest::newRow("unknown") << QStringLiteral("nowhere") << QStringLiteral("No route defined for nowhere");
        QTest::newRow("case differs") << QStringLiteral("Login") << QStringLiteral("No route defined for Login");
    }

    void unknownNamesSaySo()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        Navigator::setTransitionDuration(0);
        Navigator navigator([&](const RouteSettings &s) { return AppRouter::generateRoute(s); }, name);
        QWidget *page = navigator.currentPage();
        QCOMPARE(page->objectName(), QStringLiteral("UnknownRoutePage"));
        QStringList texts;
        for (auto *label : page->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
    }

    void aPlaceholderOffersBackOnlyAboveAnotherPage()
    {
        Navigator::setTransitionDuration(0);
        // Any route that still stands in for its page.
        const auto placeholders = [](const RouteSettings &s) {
            // Copied, because the page builder keeps the name after the settings reference is
            // gone.
            const QString name = s.name;
            return std::make_unique<Route>([name] { return new PlaceholderPage(name); });
        };
        Navigator navigator(placeholders, QStringLiteral("first"));
        navigator.resize(600, 400);
        navigator.show();
        const auto back = [&] {
            // isVisible() is true only when the button's ancestors are shown as well, hence the
            // show() above; without it back() would be false for every page.
            QPushButton *button = navigator.currentPage()->findChild<QPushButton *>();
            return button && button->text() == QStringLiteral("返回") && button->isVisible();
        };
        QVERIFY(!back());
        static_cast<void>(navigator.pushNamed(QStringLiteral("second")));
        QVERIFY(back());
        navigator.currentPage()->findChild<QPushButton *>()->click();
        QCOMPARE(navigator.depth(), 1);
    }

    void everyRowHasItsTransition_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("transition");
        const QStringList names = AppRouter::routeNames();
        for (const QString &name : names) {
            // Names not singled out below are expected to slide in, so a new route with another
            // transition needs a branch here.
            RouteTransition expected = RouteTransition::slideIn;
            if (name == QLatin1String("splash") || name == QLatin1String("/"))
                expected = RouteTransition::none;
            else if (name == QLatin1String("login"))
                expected = RouteTransition::fullscreenDialog;
            QTest::newRow(qPrintable(name)) << name << int(expected);
        }
        QTest::newRow("unknown name") << QStringLiteral("nowhere") << int(RouteTransition::slideIn);
    }

    void everyRowHasItsTransition()
    {
        QFETCH(QString, name);
        QFETCH(int, transition);
        // No navigator is needed: the transition is read from the route as generated.
        QCOMPARE(int(AppRouter::generateRoute({ name, {} })->transition()), transition);
    }
};

} // namespace tst_app_router

CHENGXI_TEST(tst_app_router::TestAppRouter);
#include "tst_app_router.moc"
