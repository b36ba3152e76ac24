/*
 * Runs the mediation review list page against a fake service and checks what a person or a screen
 * reader gets from it: the card grid, the filter chips, the detail panel and the error view.
 * Before each test, the fixture selects an organisation, gives the service its replies and shows a
 * fresh page in its own window. A test then acts through clicks, keys, drags or accessibility
 * actions and waits with the QTRY macros for the page to follow. The requests the service has
 * counted tell whether an action asked again, and with which query.
 */
#include "../../click_through.h"
#include "../../list_states.h"
#include "../root_tab_test_support.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/pages/case/view_model/case_review_list_model.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace tst_case_review_list_page {

using testsupport::FakeService;

namespace {

const QString kPage = QStringLiteral("/order-service/mediate/search/findPage");
const QString kCount = QStringLiteral("/order-service/mediate/search/findCondition");
// The path is fixed to md2, the mediateId of the second row, so the tests that open a detail go
// through item 1.
const QString kDetail = QStringLiteral("/order-service/mediate/findReviewById/md2");
const QString kCancel = QStringLiteral("/order-service/mediate/cancelMediate");

// Ids and names count from 1 while items count from 0: item 1 is c2, md2, 债务人2, and rows(5) ends
// with 债务人5 at item 4.
Json rows(int count)
{
    // Starting from an explicit array keeps "content" an array for a count of 0, where a default
    // Json would stay null.
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "debtorName", "债务人" + std::to_string(i) }, { "mediationStatus", "391" }, { "reviewStatus", "0" } });
    return Json { { "content", content } };
}

} // namespace

// The signed-in root, the service and the toast sink live for the whole run, while the window and
// its page are made anew for each test, so no chip, scroll position or open panel carries over.
class TestCaseReviewListPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The fake becomes the base URL before the root opens, so that requests made while opening go
    // to it as well.
    void initTestCase()
    {
        roottabtest::quietStart();
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        QVERIFY(m_root.open());
    }
    void cleanupTestCase() { m_root.close(); }
    // Qt Test calls this before every test function and again for each data row, so each row
    // starts from m1 and five cards.
    void init()
    {
        CompanySelectModel::instance()->setSelectedCompanies({ organisation("m1"), organisation("m2") }, false);
        CompanySelectModel::instance()->upSelectedCompany(organisation("m1"), false);
        m_service.reset();
        m_sink.shown.clear();
        // The replies are in place before the page is made, since its first load needs them.
        m_service.replyData("POST", kPage, rows(5));
        // The 150 puts the first chip past 99, which it shows as 99+, while the 3 under "2"
        // appears as it is on the third chip.
        m_service.replyData("POST", kCount, Json { { "processNumber", Json { { "0", 150 }, { "2", 3 } } } });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1000, 600);
        m_page = new CaseReviewListPage(CaseHandleType::mediate, m_window.get());
        m_page->resize(1000, 600);
        uitest::showWindow(m_window.get());
        LoadingOverlay::setHost(m_window.get());
    }
    // Runs after a failed test too, as a failing QVERIFY only returns from the test function. The
    // overlay goes first, while the window hosting it still exists; destroying the window then
    // deletes the page.
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void cardsInColumnsWithCounts();
    void valueFollowsItsLabel();
    void theChosenChipReadsAsChecked();
    void cardOpensTheDetail_data();
    void cardOpensTheDetail();
    void cardPressedByReaderOpensTheDetail();
    void failedReloadOfAnotherQueryShowsTheErrorView_data();
    void failedReloadOfAnotherQueryShowsTheErrorView();
    void chipKeepsTheCardsUntilTheAnswer();

private:
    // The id also ends the name, which keeps m1 and m2 apart in both fields.
    static Company organisation(const char *id)
    {
        Company company;
        company.id = QString::fromLatin1(id);
        company.companyName = QStringLiteral("溪南调解") + company.id;
        company.businessType = QStringLiteral("1");
        return company;
    }
    roottabtest::SignedInRoot m_root;
    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it may be used only between init() and cleanup().
    CaseReviewListPage *m_page = nullptr;
};

void TestCaseReviewListPage::cardsInColumnsWithCounts()
{
    QTRY_COMPARE(m_page->model()->list().size(), 5);
    // The width less the side spacing over 270 gives 3 columns: two lines.
    QCOMPARE(m_page->grid()->columns(), 3);
    QTRY_COMPARE(m_page->listView()->rowCount(), 5);
    // The rectangles are compared exactly, so the list has to come to rest before any is read.
    QVERIFY(testsupport::settle(m_page->listView()));
    // Reads the card's top at each call, so the same lambda serves for the layout after the resize
    // below.
    const auto line = [this](int item) { return m_page->grid()->cardRect(item).top(); };
    QCOMPARE(line(2), line(0));
    QVERIFY(line(3) > line(2));
    QCOMPARE(m_page->grid()->cardRect(3).left(), m_page->grid()->cardRect(0).left());
    // Each card is an item to assistive technology, named by its debtor
    // and stage, its lines as its description.
    QAccessibleInterface *card = testsupport::cardAccessible(m_page->grid(), 4);
    QVERIFY(card);
    QCOMPARE(card->role(), QAccessible::ListItem);
    QCOMPARE(card->text(QAccessible::Name), QStringLiteral("债务人：债务人5 已调解"));
    QCOMPARE(card->text(QAccessible::Description), QStringLiteral("债务人：债务人5\n调解结果：已调解\n审核中"));
    QTRY_COMPARE(m_page->toolbar()->chips().size(), 3);
    QCOMPARE(m_page->toolbar()->chips().at(0)->text(), QStringLiteral("全部(99+)"));
    QCOMPARE(m_page->toolbar()->chips().at(2)->text(), QStringLiteral("审核不通过(3)"));
    // A narrower page takes fewer columns.
    m_page->resize(600, 600);
    QTRY_COMPARE(m_page->grid()->columns(), 2);
    QTRY_VERIFY(line(2) > line(1));
    QCOMPARE(m_page->grid()->cardRect(2).left(), m_page->grid()->cardRect(0).left());
    QVERIFY(line(4) > line(2));
}

// Looks up each label among the lines drawn for the first card and takes the entry right after it
// as its value. This relies on the label and its value being drawn one after the other.
void TestCaseReviewListPage::valueFollowsItsLabel()
{
    QTRY_COMPARE(m_page->grid()->itemCount(), 5);
    QVERIFY(testsupport::settle(m_page->listView()));
    // The lines as the cards paint them, and where each one's text went.
    QList<QPair<QString, QRect>> drawn;
    for (const CardDelegate::Line &line : m_page->grid()->drawnLines(0))
        drawn.append({ line.text, line.rect });
    const QRect card = m_page->grid()->cardRect(0);
    const QList<QPair<QString, QString>> lines { { QStringLiteral("债务人："), QStringLiteral("债务人1") },
        { QStringLiteral("调解结果："), QStringLiteral("已调解") } };
    for (const auto &[label, value] : lines) {
        // A match needs both the label's text and a place inside the first card, so an equal label
        // drawn elsewhere is passed over.
        const auto found = std::find_if(drawn.cbegin(), drawn.cend(),
            [&](const auto &line) { return line.first == label && card.contains(line.second); });
        // Both iterators are checked before use, as a label drawn last would have no value after
        // it. The order matters too: found + 1 may be formed only when found is not the end.
        QVERIFY2(found != drawn.cend() && found + 1 != drawn.cend(), qPrintable(label));
        const QRect labelRect = found->second;
        const QRect valueRect = (found + 1)->second;
        QCOMPARE((found + 1)->first, value);
        // "债务人：债务人1": the value starts where the label's colon ends, over none of it.
        QVERIFY2(!labelRect.intersects(valueRect), qPrintable(label));
        // QRect::right() is the last pixel inside the rectangle, hence the + 1: a label at left 10
        // with width 40 has right 49, and its value must start at 50.
        QCOMPARE(valueRect.left(), labelRect.right() + 1);
        QCOMPARE(valueRect.top(), labelRect.top());
    }
}

// Reads the chips' state through their accessibility nodes instead of the widgets, so it holds
// what a screen reader is told.
void TestCaseReviewListPage::theChosenChipReadsAsChecked()
{
    QTRY_COMPARE(m_page->toolbar()->chips().size(), 3);
    // A chip without a node, or one that is not checkable, counts as unchecked.
    const auto checked = [this](int chip) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(m_page->toolbar()->chips().at(chip));
        return node && node->state().checkable && node->state().checked;
    };
    QVERIFY(checked(0));
    QVERIFY(!checked(2));
    // A chip can be in the list before it is visible, and the click needs it on screen.
    QTRY_VERIFY(m_page->toolbar()->chips().at(2)->isVisible());
    QVERIFY(testsupport::click(m_page->toolbar()->chips().at(2)));
    QVERIFY(checked(2));
    QVERIFY(!checked(0));
    // A second click on the chosen chip keeps it chosen.
    QVERIFY(testsupport::click(m_page->toolbar()->chips().at(2)));
    QVERIFY(checked(2));
}

// "reloads" is the number of further list requests expected once the detail has closed: none after
// just looking, one after a withdrawal.
void TestCaseReviewListPage::cardOpensTheDetail_data()
{
    QTest::addColumn<bool>("withdraw");
    QTest::addColumn<int>("reloads");
    QTest::newRow("closed by the icon") << false << 0;
    QTest::newRow("left after a withdrawal") << true << 1;
}

// Opens the second card's detail, leaves it in one of two ways, and counts the list requests made
// since before the click.
void TestCaseReviewListPage::cardOpensTheDetail()
{
    QFETCH(bool, withdraw);
    QFETCH(int, reloads);
    m_service.replyData("GET", kDetail,
        Json { { "mediateId", "md2" }, { "mediateStage", "391" }, { "reviewStatus", "0" },
            { "createTime", "2026-12-01 10:00:00" } });
    m_service.replyData("POST", kCancel, nullptr);
    QTRY_COMPARE(m_page->grid()->itemCount(), 5);
    // Taken once the cards are there, so the first load is already in the count and only later
    // requests make a difference.
    const int pagesBefore = m_service.countOf(kPage);
    const testsupport::RowPoint card = testsupport::cardPoint(m_page->grid(), 1);
    QVERIFY(testsupport::click(card.viewport, card.at));
    CaseReviewDetailPage *detail = nullptr;
    // The assignment sits inside the condition so that each poll looks again and the pointer ends
    // up holding the page that was found.
    QTRY_VERIFY((detail = m_window->findChild<CaseReviewDetailPage *>()) != nullptr);
    auto *panel = qobject_cast<RightWindow *>(ModalOverlay::enclosing(detail));
    QVERIFY(panel);
    // A person clicks the panel once it has slid in.
    QTRY_VERIFY(!panel->panel()->graphicsEffect());
    if (withdraw) {
        QAbstractButton *cancel = nullptr;
        // The button is found by its object name and must also be visible, as it could exist
        // before it can be clicked.
        QTRY_VERIFY((cancel = detail->findChild<QAbstractButton *>(QStringLiteral("cancelReview"))) != nullptr
            && cancel->isVisible());
        QVERIFY(testsupport::click(cancel));
        // The list reloads on the strength of this change, so leaving before the cancel request is
        // answered could close an unchanged detail and give 0 reloads instead of 1.
        QTRY_VERIFY(detail->changed());
        LoadingOverlay::dismiss();
        // At x 10 in a window 1000 wide, the click lands beside the panel and not on it, which
        // closes the panel without its icon.
        uitest::clickAt(m_window.get(), QPoint(10, 300));
    } else {
        QVERIFY(testsupport::click(panel->closeButton()));
    }
    QTRY_VERIFY(!m_window->findChild<CaseReviewDetailPage *>());
    // A reload would have started by now; let it end.
    QTRY_VERIFY(testsupport::loadsEnded());
    // With 0 expected, the comparison passes at its first try and waits for nothing. The wait for
    // the loads above is what gives an unwanted reload the time to be counted.
    QTRY_COMPARE(m_service.countOf(kPage) - pagesBefore, reloads);
}

// With the keys on a card, a reader gets a node whose press opens the
// card's detail as a click does (Qt's cell can only be selected).
void TestCaseReviewListPage::cardPressedByReaderOpensTheDetail()
{
    m_service.replyData("GET", kDetail,
        Json { { "mediateId", "md2" }, { "mediateStage", "391" }, { "reviewStatus", "0" },
            { "createTime", "2026-12-01 10:00:00" } });
    QTRY_COMPARE(m_page->grid()->itemCount(), 5);
    QListView *list = m_page->grid()->listView();
    // Made before the first key, so that the focus events the keys cause are recorded.
    testsupport::AccessibilityEvents events;
    QVERIFY(testsupport::tabTo(list));
    // Home goes to card 0 and Right to its neighbour on the same line, card 1, the one with the
    // md2 detail.
    QVERIFY(testsupport::key(list, Qt::Key_Home));
    QVERIFY(testsupport::key(list, Qt::Key_Right));
    QCOMPARE(list->currentIndex().row(), 1);
    const QList<testsupport::AccessibilityEvents::Told> told = events.told(QAccessible::Focus);
    QVERIFY(!told.isEmpty());
    // The last focus event is the one for card 1, since the step over card 0 may have raised its
    // own.
    QAccessibleInterface *card = QAccessible::accessibleInterface(told.last().id);
    QVERIFY(card);
    QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(list)->child(1);
    // The card is told as its own node in the list, as the tree has it.
    QCOMPARE(card, cell);
    QVERIFY(card->text(QAccessible::Name).contains(QStringLiteral("债务人2")));
    QCOMPARE(card->role(), QAccessible::ListItem);
    QVERIFY(card->state().focused);
    QVERIFY(card->actionInterface());
    QVERIFY(card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Neither focus nor the arrow keys may load a detail, so the single request counted at the end
    // belongs to the press.
    QCOMPARE(m_service.countOf(kDetail), 0);
    card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    CaseReviewDetailPage *detail = nullptr;
    QTRY_VERIFY((detail = m_window->findChild<CaseReviewDetailPage *>()) != nullptr);
    QVERIFY(qobject_cast<RightWindow *>(ModalOverlay::enclosing(detail)));
    QTRY_COMPARE(m_service.countOf(kDetail), 1);
}

void TestCaseReviewListPage::failedReloadOfAnotherQueryShowsTheErrorView_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("organisation");
    // Holds JSON text, not the bare value: "2" with its quotes for the chosen chip and null where
    // no status is chosen.
    QTest::addColumn<QString>("reviewStatus");
    QTest::addColumn<bool>("cleared");
    // A chip keeps the cards until the answer (behind the error view after a
    // failure); another organisation drops them before it asks.
    QTest::newRow("chip") << "chip"
                          << "m1"
                          << R"("2")" << false;
    QTest::newRow("organisation") << "organisation"
                                  << "m2"
                                  << "null" << true;
    QTest::newRow("pull down") << "pull"
                               << "m1"
                               << "null" << false;
}

// Lets the first load succeed, turns the list's answer into a failure, then causes one reload by
// the way the data row names. The request must carry the new query, and the error view must
// replace the list.
void TestCaseReviewListPage::failedReloadOfAnotherQueryShowsTheErrorView()
{
    QFETCH(QString, change);
    // This local hides the static organisation(), which is why the call below is qualified with
    // the class name.
    QFETCH(QString, organisation);
    QFETCH(QString, reviewStatus);
    QFETCH(bool, cleared);
    QTRY_COMPARE(m_page->listView()->rowCount(), 5);
    QTRY_COMPARE(m_page->toolbar()->chips().size(), 3);
    // Chips made with the counts show on the loop's next turn.
    QTRY_VERIFY(m_page->toolbar()->chips().at(2)->isVisible());
    m_service.replyEnvelope("POST", kPage, 500, QStringLiteral("服务繁忙"), nullptr);
    const int pagesBefore = m_service.countOf(kPage);
    if (change == u"chip")
        QVERIFY(testsupport::click(m_page->toolbar()->chips().at(2)));
    else if (change == u"pull")
        QVERIFY(testsupport::drag(m_page->listView()->listView(), QPoint(0, 160)));
    else
        CompanySelectModel::instance()->upSelectedCompany(TestCaseReviewListPage::organisation("m2"));
    // The list must ask exactly once more; the first load was counted before the change.
    QTRY_COMPARE(m_service.countOf(kPage), pagesBefore + 1);
    QTRY_COMPARE(uitest::errorViewText(m_page->listView()), QStringLiteral("加载失败 重试"));
    const Json example = m_service.lastTo(kPage).json()["searchExample"];
    QCOMPARE(QString::fromStdString(example["lawyerCoId"].get<std::string>()), organisation);
    // dump() turns a string and a null alike into text, so one comparison covers both: "2" in
    // quotes for the chip, null for the others.
    QCOMPARE(QString::fromStdString(example["reviewStatus"].dump()), reviewStatus);
    QVERIFY(!m_page->listView()->listView()->isVisible());
    // The error view tells the failure; no toast tells it again.
    QCoreApplication::processEvents();
    QVERIFY(m_sink.shown.isEmpty());
    if (cleared) {
        // No card of the earlier query is left, under the view or in the model.
        QCOMPARE(m_page->listView()->rowCount(), 0);
        QVERIFY(m_page->model()->list().isEmpty());
        QCOMPARE(m_page->grid()->itemCount(), 0);
    }
}

// Freezes the page between a chip's request and its answer to look at what is on show in that gap.
void TestCaseReviewListPage::chipKeepsTheCardsUntilTheAnswer()
{
    QTRY_COMPARE(m_page->grid()->itemCount(), 5);
    QTRY_COMPARE(m_page->toolbar()->chips().size(), 3);
    QTRY_VERIFY(m_page->toolbar()->chips().at(2)->isVisible());
    // Waits out the first load, which could otherwise add to the count or still be marked busy
    // when the chip is clicked.
    QTRY_VERIFY(testsupport::loadsEnded());
    testsupport::CannedReply held;
    // The request arrives and is counted but gets no answer, so the state checked below cannot
    // pass by before the checks.
    held.never = true;
    m_service.reply("POST", kPage, held);
    const int before = m_service.countOf(kPage);
    QVERIFY(testsupport::click(m_page->toolbar()->chips().at(2)));
    QTRY_COMPARE(m_service.countOf(kPage), before + 1);
    QCOMPARE(QString::fromStdString(m_service.lastTo(kPage).json()["searchExample"]["reviewStatus"].dump()),
        QStringLiteral(R"("2")"));
    // No busy view: the cards stay on show until the answer replaces them.
    QVERIFY(!m_page->model()->isBusy());
    QVERIFY(!m_page->listView()->stateView());
    QCOMPARE(m_page->grid()->itemCount(), 5);
}

} // namespace tst_case_review_list_page

CHENGXI_TEST(tst_case_review_list_page::TestCaseReviewListPage);
#include "tst_case_review_list_page.moc"
