/*
 * Drives the mediation list page in a shown window, by clicks and by accessibility actions, and
 * checks the cards, the "接单" button, the error view and the requests sent. Before each test a
 * pending page with three cards is built and loaded; tests about chips and searching lay a doing
 * page over it in the same window. The host's callbacks tie a page to the fixture: getKeyword
 * reads m_keyword and onReceived counts in m_received. The signed-in root and the selected company
 * are set up once, before any page exists, and that company's id and name go out with an accepted
 * case.
 */
#include "../../click_through.h"
#include "../../list_states.h"
#include "../root_tab_test_support.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/pages/case/view_model/mediate_list_model.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "view_model/company_select_model.h"

#include <QAccessible>
#include <QListView>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_mediate_list_page {

using testsupport::FakeService;

namespace {

const QString kPage = QStringLiteral("/order-service/mediate/search/findPage");
const QString kOptions = QStringLiteral("/order-service/mediate/search/findCondition");
const QString kReceive = QStringLiteral("/order-service/mediate/batch/mediateReceiving");

// Cards are addressed from 0 but ids start at 1, so card 1 is "md2". The doing pages are fed with
// these rows too.
Json pendingRows(int count)
{
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "debtorName", "债务人" }, { "disposalAmount", 2000 }, { "mediationStatus", "300" },
            { "contractFileId", nullptr } });
    return Json { { "content", content } };
}

} // namespace

// Accepting a pending mediation case from the list page, against the fake service.
class TestMediateListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        roottabtest::quietStart();
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        QVERIFY(m_root.open());
        Company mediation;
        mediation.id = QStringLiteral("med");
        mediation.companyName = QStringLiteral("溪南调解");
        // The model's own tests get requests with this type and none with "2", so the pages here
        // depend on it to load.
        mediation.businessType = QStringLiteral("1");
        CompanySelectModel::instance()->setSelectedCompanies({ mediation });
    }
    void cleanupTestCase() { m_root.close(); }
    void init()
    {
        // The reset has to come before the replies below, and those before the page is built,
        // since the page loads its rows without being told to.
        m_service.reset();
        m_sink.shown.clear();
        m_received = 0;
        m_keyword.clear();
        m_service.replyData("POST", kPage, pendingRows(3));
        m_service.replyData("POST", kOptions, Json { { "processNumber", Json::object() }, { "mediateCaseNumber", 3 } });
        m_window = std::make_unique<QWidget>();
        // The overlay needs the window of the current test as its host; the window of the test
        // before is already destroyed.
        LoadingOverlay::setHost(m_window.get());
        CaseTabListHost host;
        host.caseStatus = CaseStatus::pending;
        // This host leaves getKeyword unset, so the pending page loads without any search text to
        // ask for.
        host.onReceived = [this] { ++m_received; };
        // The window owns the page as its parent and deletes it in cleanup(), so m_page is stale
        // from there until the next init() assigns it.
        m_page = new MediateListPage(host, m_window.get());
        m_page->resize(1000, 600);
        uitest::showWindow(m_window.get(), QSize(1000, 600));
        // Tests start with the cards present and can click or count requests straight away.
        QTRY_COMPARE(m_page->grid()->itemCount(), 3);
    }
    void cleanup()
    {
        // The overlay lives in the window, so it is dismissed while that window still exists.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void secondTickMovesTheTick();
    void readerTicksACardAsAClickDoes_data();
    void readerTicksACardAsAClickDoes();
    void acceptedAfterTheAgreement();
    void refusedAgreementSendsNothing();
    void failedAcceptKeepsTheTick();
    void failedReloadUnderAnotherChipShowsTheErrorView();
    void chipOrSearchKeepsTheCardsUntilTheAnswer_data();
    void chipOrSearchKeepsTheCardsUntilTheAnswer();
    void retryReloadsWithoutTheSearchText();

private:
    // The doing list over the pending one, with a chip for "310" and the
    // case tab's search text.
    MediateListPage *doingPage()
    {
        // Replaces the options registered by init(), so it has to come before the page below asks
        // for them. The "310" entry yields the chip at index 1, next to the one at index 0.
        m_service.replyData("POST", kOptions,
            Json { { "processNumber", Json { { "310", 4 } } }, { "mediateCaseNumber", 9 },
                { "creditorIds", Json::array() }, { "debtorDomicileAreas", Json::array() } });
        CaseTabListHost host;
        host.caseStatus = CaseStatus::doing;
        // Read at the time of the call, so a test can change m_keyword after the page was built
        // and then call hostRebuilt().
        host.getKeyword = [this] { return m_keyword; };
        auto *page = new MediateListPage(host, m_window.get());
        // The page takes the pending page's place and is raised over it, so clicks reach this one.
        page->setGeometry(m_page->geometry());
        page->show();
        page->raise();
        // The QTRY macros leave their function with a plain return, which a function returning a
        // pointer can't compile, so each sits in a lambda of its own. A failure is still recorded,
        // but doingPage() carries on and returns the page.
        [&] { QTRY_COMPARE(page->grid()->itemCount(), 3); }();
        [&] { QTRY_COMPARE(page->toolbar()->chips().size(), 2); }();
        return page;
    }

    // Clicks the spot of the card that is named "勾选". A failed QVERIFY in here records the failure
    // and ends this helper; the calling test runs on to its next check.
    void tick(int item)
    {
        const testsupport::RowPoint tick = testsupport::cardPoint(m_page->grid(), item, QStringLiteral("勾选"));
        QVERIFY(testsupport::click(tick.viewport, tick.at));
    }
    // Whether a card reads as ticked: its name says so, and its tick is
    // checked.
    bool ticked(int item)
    {
        // A card without a node, or without exactly one child, counts as not ticked.
        QAccessibleInterface *card = testsupport::cardAccessible(m_page->grid(), item);
        QAccessibleInterface *box = card && card->childCount() == 1 ? card->child(0) : nullptr;
        return box && box->state().checked && card->text(QAccessible::Name).endsWith(QStringLiteral("，已选中"));
    }
    // Ticks a card, taps "接单" and answers the agreement panel.
    void acceptWith(bool agree)
    {
        // Card 1 is used throughout, so the tests that call this expect "md2" in the request and
        // look at index 1 of the model.
        tick(1);
        QTRY_VERIFY(m_page->isReceiveButtonShown());
        QVERIFY(testsupport::click(m_page->receiveButton()->button()));
        RightWindow *panel = nullptr;
        // The panel opens some time after the click, so each poll looks it up again and stores
        // what it found.
        QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(m_window.get())));
        auto *buttons = panel->findChild<AppBottomButtons *>();
        QVERIFY(buttons);
        // The right button agrees and the left one refuses.
        QVERIFY(testsupport::click(agree ? buttons->rightButton() : buttons->leftButton()));
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<QWidget> m_window;
    MediateListPage *m_page = nullptr;
    int m_received = 0;
    QString m_keyword;
};

void TestMediateListPage::secondTickMovesTheTick()
{
    QVERIFY(!m_page->isReceiveButtonShown());
    tick(0);
    QVERIFY(m_page->isReceiveButtonShown());
    tick(2);
    // The tick is read from the model and from the card's accessible node, so a move that reaches
    // just one of them fails here.
    QCOMPARE(m_page->model()->list().at(0).selected, false);
    QCOMPARE(m_page->model()->list().at(2).selected, true);
    QVERIFY(ticked(2));
    QVERIFY(!ticked(0));
    // Taking the tick away hides "接单".
    tick(2);
    QVERIFY(!m_page->isReceiveButtonShown());
}

void TestMediateListPage::readerTicksACardAsAClickDoes_data()
{
    // "click" and "tick" are words of this test that choose a path in the lambda below; the two
    // other values are Qt's own action names and are passed on to doAction() as they are.
    QTest::addColumn<QString>("how");
    QTest::newRow("a click on the card") << QStringLiteral("click");
    QTest::newRow("the card's press") << QAccessibleActionInterface::pressAction();
    QTest::newRow("the card's toggle") << QAccessibleActionInterface::toggleAction();
    QTest::newRow("its tick's press") << QStringLiteral("tick");
}

// A reader ticks a card through its node, or the tick found under it, as a
// click on the card does: the card reads ticked and "接单" shows; again
// takes the tick away.
void TestMediateListPage::readerTicksACardAsAClickDoes()
{
    QFETCH(QString, how);
    // Gives false where something is missing, so that the QVERIFY around the call reports it in
    // the test itself. The node is fetched anew on each press.
    const auto press = [this, &how] {
        if (how == QLatin1String("click")) {
            const testsupport::RowPoint card = testsupport::cardPoint(m_page->grid(), 1);
            return testsupport::click(card.viewport, card.at);
        }
        QAccessibleInterface *card = testsupport::cardAccessible(m_page->grid(), 1);
        if (!card)
            return false;
        QAccessibleInterface *pressed = card;
        QString action = how;
        if (how == QLatin1String("tick")) {
            if (card->childCount() != 1 || !card->child(0))
                return false;
            // The expected name keeps the card's text up to its first full-width comma: a card
            // named "A，B，未选中" needs a check box named "勾选 A".
            pressed = card->child(0);
            // Named by the card's text, without the card's tick, which the
            // check box says itself.
            if (pressed->role() != QAccessible::CheckBox
                || pressed->text(QAccessible::Name)
                    != QStringLiteral("勾选 ") + card->text(QAccessible::Name).section(u'，', 0, 0))
                return false;
            action = QAccessibleActionInterface::pressAction();
        }
        QAccessibleActionInterface *actions = pressed->actionInterface();
        // doAction() returns nothing, so without this check an action the node doesn't offer would
        // pass by unnoticed.
        if (!actions || !actions->actionNames().contains(action))
            return false;
        actions->doAction(action);
        return true;
    };
    QAccessibleInterface *card = testsupport::cardAccessible(m_page->grid(), 1);
    QVERIFY(card);
    QVERIFY(card->text(QAccessible::Name).endsWith(QStringLiteral("，未选中")));
    QVERIFY(press());
    // The action may take effect later, so the state is polled; the button and the model are read
    // once the card has changed.
    QTRY_VERIFY(ticked(1));
    QVERIFY(m_page->isReceiveButtonShown());
    QVERIFY(m_page->model()->list().at(1).selected);
    QVERIFY(press());
    QTRY_VERIFY(!ticked(1));
    QVERIFY(!m_page->isReceiveButtonShown());
}

void TestMediateListPage::acceptedAfterTheAgreement()
{
    m_service.replyData("POST", kReceive, nullptr);
    // init() has already caused loads, so the reload is checked as one more than this number.
    const int loads = m_service.countOf(kPage);
    acceptWith(true);
    QTRY_COMPARE(m_service.countOf(kReceive), 1);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kReceive).json().dump()),
        QStringLiteral(R"([{"id":"md2","mediatorCoId":"med","mediatorCoName":"溪南调解"}])"));
    QTRY_COMPARE(m_received, 1);
    // Success is told by the overlay checked at the end of this test, not by a toast.
    QVERIFY(m_sink.shown.isEmpty());
    // Accepting reloads the list once; the fresh rows carry no tick, so "接单" goes away with them.
    QTRY_COMPARE(m_service.countOf(kPage), loads + 1);
    QVERIFY(!m_page->isReceiveButtonShown());
    QTRY_VERIFY(LoadingOverlay::current() && LoadingOverlay::current()->text() == QStringLiteral("接单成功"));
}

void TestMediateListPage::refusedAgreementSendsNothing()
{
    acceptWith(false);
    // Once the panel is gone the refusal has been dealt with, and the counts below mean something.
    QTRY_VERIFY(!uitest::openOverlay<RightWindow>(m_window.get()));
    QCOMPARE(m_service.countOf(kReceive), 0);
    QCOMPARE(m_received, 0);
    QVERIFY(m_page->model()->list().at(1).selected);
    QVERIFY(m_page->isReceiveButtonShown());
    // "接单" works again after a refusal.
    QVERIFY(testsupport::click(m_page->receiveButton()->button()));
    QTRY_VERIFY(uitest::openOverlay<RightWindow>(m_window.get()));
}

void TestMediateListPage::failedAcceptKeepsTheTick()
{
    m_service.replyEnvelope("POST", kReceive, 500, QStringLiteral("案件已被接单"), nullptr);
    acceptWith(true);
    // The toast shows that the failed answer has been handled, so what follows can be checked
    // without polling: the host wasn't told and the tick is still there for another try.
    QTRY_VERIFY(m_sink.shown.contains(QStringLiteral("案件已被接单")));
    QCOMPARE(m_received, 0);
    QVERIFY(m_page->model()->list().at(1).selected);
    QVERIFY(m_page->isReceiveButtonShown());
}

void TestMediateListPage::failedReloadUnderAnotherChipShowsTheErrorView()
{
    // Set before the page is built, as in doingPage(), but this host has no getKeyword.
    m_service.replyData("POST", kOptions,
        Json { { "processNumber", Json { { "310", 4 } } }, { "mediateCaseNumber", 9 }, { "creditorIds", Json::array() },
            { "debtorDomicileAreas", Json::array() } });
    CaseTabListHost host;
    host.caseStatus = CaseStatus::doing;
    auto *page = new MediateListPage(host, m_window.get());
    page->setGeometry(m_page->geometry());
    page->show();
    page->raise();
    QTRY_COMPARE(page->grid()->itemCount(), 3);
    QTRY_COMPARE(page->toolbar()->chips().size(), 2);
    // Chips made with the options show on the loop's next turn.
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    // Registered after the first load has finished, so the failure hits the reload made by the
    // chip and not the page's opening.
    m_service.replyEnvelope("POST", kPage, 500, QStringLiteral("服务繁忙"), nullptr);
    const int before = m_service.countOf(kPage);
    QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    // The chip at index 1 stands for "310" with its count of 4 from the options, and that pair is
    // what the query carries.
    QVERIFY(m_service.lastTo(kPage).json()["searchExample"]["processNumber"] == Json({ { "310", 4 } }));
    // The error view with "重试" in place of the cards tells the failure;
    // no toast tells it a second time.
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    // Gives a toast that is still queued the chance to appear before the sink is checked.
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
    QVERIFY(!page->listView()->listView()->isVisible());
}

void TestMediateListPage::chipOrSearchKeepsTheCardsUntilTheAnswer_data()
{
    // The chip row expects an empty text because m_keyword stays empty there. The field still goes
    // out as a string: get<std::string>() would throw on a null.
    QTest::addColumn<bool>("search");
    QTest::addColumn<QString>("sent");
    QTest::newRow("chip") << false << "";
    QTest::newRow("search") << true << "李四";
}

void TestMediateListPage::chipOrSearchKeepsTheCardsUntilTheAnswer()
{
    QFETCH(bool, search);
    QFETCH(QString, sent);
    MediateListPage *page = doingPage();
    QTRY_VERIFY(page->toolbar()->chips().at(1)->isVisible());
    testsupport::CannedReply held;
    // With an answer that never comes, the time between request and answer lasts as long as the
    // checks need.
    held.never = true;
    m_service.reply("POST", kPage, held);
    const int before = m_service.countOf(kPage);
    if (search) {
        // The case tab redraws the list with the text typed there.
        m_keyword = QStringLiteral("李四");
        page->hostRebuilt();
    } else {
        QVERIFY(testsupport::click(page->toolbar()->chips().at(1)));
    }
    // The request must be on its way first; before that the cards would be on show anyway and the
    // checks below would prove nothing.
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QCOMPARE(
        QString::fromStdString(m_service.lastTo(kPage).json()["searchExample"]["likeSearchStr"].get<std::string>()),
        sent);
    // No busy view: the cards stay on show until the answer replaces them.
    QVERIFY(!page->model()->isBusy());
    QVERIFY(!page->listView()->stateView());
    QCOMPARE(page->grid()->itemCount(), 3);
    QVERIFY(page->listView()->listView()->isVisible());
}

void TestMediateListPage::retryReloadsWithoutTheSearchText()
{
    MediateListPage *page = doingPage();
    // The page has loaded its cards by now, so this failure meets the search that follows.
    m_service.replyEnvelope("POST", kPage, 500, QStringLiteral("服务繁忙"), nullptr);
    m_keyword = QStringLiteral("李四");
    page->hostRebuilt();
    QTRY_COMPARE(uitest::errorViewText(page->listView()), QStringLiteral("加载失败 重试"));
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
    // The failed query did carry the text, so its absence after "重试" is due to the retry.
    QCOMPARE(
        QString::fromStdString(m_service.lastTo(kPage).json()["searchExample"]["likeSearchStr"].get<std::string>()),
        QStringLiteral("李四"));

    // The text is still in the case tab's box; "重试" asks without it.
    m_service.replyData("POST", kPage, pendingRows(2));
    const int before = m_service.countOf(kPage);
    // The button belongs to the view shown in place of the cards, which is there only while the
    // error stands; after the good answer stateView() is null again.
    auto *retry = page->listView()->stateView()->findChild<QAbstractButton *>();
    QVERIFY(retry);
    QVERIFY(testsupport::click(retry));
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QCOMPARE(
        QString::fromStdString(m_service.lastTo(kPage).json()["searchExample"]["likeSearchStr"].get<std::string>()),
        QString());
    // The retry is answered with two rows instead of three, so this count can't come from the old
    // cards.
    QTRY_COMPARE(page->grid()->itemCount(), 2);
    QVERIFY(!page->listView()->stateView());
    QVERIFY(m_sink.shown.isEmpty());
}

} // namespace tst_mediate_list_page

CHENGXI_TEST(tst_mediate_list_page::TestMediateListPage);
#include "tst_mediate_list_page.moc"
