/*
 * Checks the mediation list's model, and the instalment picker widget, without a list page around
 * them. Model calls run against a fake HTTP service, and the tests then read the JSON that was
 * sent, the model's state and the toasts shown. The service and the toast sink are installed once
 * and emptied before each test, so a test registers its replies first, builds its model with
 * model() next and then runs the model's tasks with runTask(). The filter options may arrive after
 * refresh() has ended, which is why tests poll for filterCondition() instead of reading it at
 * once.
 */
#include "support/test_main.h"
#include "support/window_input.h"
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/pages/case/mediate/installment_method_dialog.h"
#include "ui/pages/case/view_model/mediate_list_model.h"

#include <QAbstractButton>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_mediate_list {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kPage = QStringLiteral("/order-service/mediate/search/findPage");
const QString kOptions = QStringLiteral("/order-service/mediate/search/findCondition");
const QString kReceive = QStringLiteral("/order-service/mediate/batch/mediateReceiving");

// The type decides whether the model sends anything: "1", the default of model(), does, and "2"
// does not. The id comes back as lawyerCoId in queries and as mediatorCoId when a case is
// accepted.
Company organisation(const char *type)
{
    Company c;
    c.id = QStringLiteral("med");
    c.companyName = QStringLiteral("溪南调解");
    c.businessType = QString::fromLatin1(type);
    return c;
}

// Ids count from 1 while the model's list counts from 0, so the row at index 2 is "md3".
Json rows(int count)
{
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "debtorName", "债务人" }, { "disposalAmount", 2000 }, { "mediationStatus", "300" } });
    return Json { { "content", content } };
}

// The count is stored under status "310" and gives the doing list its single status entry, so
// different counts tell one reply from another.
Json options(int count)
{
    return Json { { "creditorIds", Json::array({ Json { { "partyACoId", "k1" }, { "partyACoName", "溪源金融" } } }) },
        { "debtorDomicileAreas", Json::array({ "杭州" }) }, { "processNumber", Json { { "310", count } } },
        { "mediateCaseNumber", 9 } };
}

} // namespace

class TestMediateList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
    }
    void init()
    {
        // Some tests expect no request at all or compare the whole toast list, so anything left
        // from the test before would fail them.
        m_service.reset();
        m_sink.shown.clear();
    }

    void noMediationOrganisationSendsNothing();
    void queryCarriesStatusOrganisationAndKeyword();
    void pendingOffersNoStatusChips();
    void pullDownDropsOnlyThePanelsQuery();
    void olderOptionsAreDropped();
    void acceptNothingTicked();
    void acceptSendsTheOneTick();
    void failedAcceptKeepsTheTick();
    void instalmentPicker();

private:
    // Replaces the model of an earlier call, so a pointer returned before is dead afterwards. The
    // lambda keeps the type as a bare pointer, which suits the string literals passed here but not
    // a temporary buffer.
    MediateListModel *model(CaseStatus status, const char *type = "1")
    {
        m_model = std::make_unique<MediateListModel>(status, [type] { return std::optional(organisation(type)); });
        return m_model.get();
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<MediateListModel> m_model;
};

void TestMediateList::noMediationOrganisationSendsNothing()
{
    // The status is the same as in the query test; the organisation's type is what differs, so the
    // missing requests come from it.
    MediateListModel *list = model(CaseStatus::doing, "2");
    runTask(list->initData());
    // Waiting for the loads to end first means a request begun late would still be caught by the
    // check below.
    QTRY_VERIFY(testsupport::loadsEnded());
    QVERIFY(m_service.requests().isEmpty());
    QVERIFY(list->isEmpty());
    QVERIFY(!list->filterCondition());
}

void TestMediateList::queryCarriesStatusOrganisationAndKeyword()
{
    // Twenty rows fill the page size of 20 in the query, so loadMore() further down has a page 2
    // to ask for.
    m_service.replyData("POST", kPage, rows(20));
    m_service.replyData("POST", kOptions, options(3));
    MediateListModel *list = model(CaseStatus::doing);
    static_cast<void>(runTask(list->refresh(Reload::query, QStringLiteral("张"))));
    // The whole text is compared, so key order counts too, and so does how an unset filter is
    // written: null for the amounts, [] for the lists and {} for processNumber.
    QCOMPARE(QString::fromStdString(m_service.lastTo(kPage).json().dump()),
        QStringLiteral(R"({"pageNumber":1,"pageSize":20,"searchExample":{"mediateStatus":"1","likeSearchStr":"张",)"
                       R"("lawyerCoId":"med","maxSueAmount":null,"minSueAmount":null,"debtorDomicileAreas":[],)"
                       R"("creditorIds":[],"processNumber":{}}})"));
    QTRY_VERIFY(list->filterCondition());
    QCOMPARE(QString::fromStdString(m_service.lastTo(kOptions).json().dump()),
        QStringLiteral(R"({"lawyerCoId":"med","mediateStatus":"1"})"));
    QCOMPARE(list->filterCondition()->mediateStatusNumbers.size(), 1);
    QCOMPARE(list->filterCondition()->caseStatus, CaseStatus::doing);
    // Every further page carries the same keyword.
    static_cast<void>(runTask(list->loadMore()));
    const Json page2 = m_service.lastTo(kPage).json();
    QVERIFY(page2["pageNumber"] == 2);
    QVERIFY(page2["searchExample"]["likeSearchStr"] == "张");
}

void TestMediateList::pendingOffersNoStatusChips()
{
    m_service.replyData("POST", kPage, rows(1));
    m_service.replyData("POST", kOptions, options(3));
    MediateListModel *list = model(CaseStatus::pending);
    static_cast<void>(runTask(list->refresh()));
    QTRY_VERIFY(list->filterCondition());
    // The reply holds a count for "310", as in the doing test, yet none is offered for pending
    // cases. The creditor below shows that the rest of the reply was taken over.
    QVERIFY(list->filterCondition()->mediateStatusNumbers.isEmpty());
    QCOMPARE(list->filterCondition()->creditors.size(), 1);
}

// The chip and the panel are separate filters: setting the panel's clears the chip, while clearing
// the panel's leaves a chip set after it in force.
void TestMediateList::pullDownDropsOnlyThePanelsQuery()
{
    m_service.replyData("POST", kPage, rows(1));
    m_service.replyData("POST", kOptions, options(3));
    MediateListModel *list = model(CaseStatus::doing);
    CaseSearchCondition chip;
    MediateStatusAndNumber status;
    status.status = MediateStatus::noResult;
    status.count = 4;
    chip.mediateStatusNumbers = { status };
    list->onSingleFilter(chip);
    CaseSearchCondition panel;
    panel.minSueAmount = QStringLiteral("100");
    list->onMultipleFilter(panel);
    QVERIFY(!list->singleSearchCondition());
    static_cast<void>(runTask(list->refresh()));
    QVERIFY(m_service.lastTo(kPage).json()["searchExample"]["minSueAmount"] == "100");
    list->onSingleFilter(chip);
    list->clearMultipleSearchCondition();
    static_cast<void>(runTask(list->refresh()));
    const Json example = m_service.lastTo(kPage).json()["searchExample"];
    QVERIFY(example["minSueAmount"].is_null());
    // A chip goes out as status code and count, so noResult with 4 becomes {"380": 4}.
    QVERIFY(example["processNumber"] == Json({ { "380", 4 } }));
}

void TestMediateList::olderOptionsAreDropped()
{
    m_service.replyData("POST", kPage, rows(1));
    // The first refresh is answered with 77 after 400 ms and the second with 5 without that delay,
    // so the answers arrive in the reverse order of the requests.
    CannedReply late;
    late.body = FakeService::envelope(options(77));
    late.delayMs = 400;
    m_service.reply("POST", kOptions, late);
    MediateListModel *list = model(CaseStatus::doing);
    static_cast<void>(runTask(list->refresh()));
    m_service.replyData("POST", kOptions, options(5));
    static_cast<void>(runTask(list->refresh()));
    QTRY_VERIFY(list->filterCondition());
    // The late answer has come and been handled.
    QTRY_VERIFY(testsupport::loadsEnded());
    // Read before the late answer was handled, this would show 5 even if 77 were to overwrite it
    // afterwards.
    QCOMPARE(list->filterCondition()->mediateStatusNumbers.first().count, 5);
}

void TestMediateList::acceptNothingTicked()
{
    MediateListModel *list = model(CaseStatus::pending);
    // The task gives false and the toast tells why; no reply is registered because the model stops
    // before sending.
    QVERIFY(!runTask(list->mediateReceiving()));
    QCOMPARE(m_sink.shown, QStringList { "未勾选案件" });
    QVERIFY(m_service.requests().isEmpty());
}

void TestMediateList::acceptSendsTheOneTick()
{
    m_service.replyData("POST", kPage, rows(3));
    m_service.replyData("POST", kOptions, options(3));
    m_service.replyData("POST", kReceive, nullptr);
    MediateListModel *list = model(CaseStatus::pending);
    static_cast<void>(runTask(list->refresh()));
    list->setSelected(0, true);
    list->setSelected(2, true); // a second tick clears the first
    QCOMPARE(list->list().at(0).selected, false);
    QVERIFY(runTask(list->mediateReceiving()));
    // Index 2 is the third row, "md3". The body is an array even for one case.
    QCOMPARE(QString::fromStdString(m_service.lastTo(kReceive).json().dump()),
        QStringLiteral(R"([{"id":"md3","mediatorCoId":"med","mediatorCoName":"溪南调解"}])"));
}

void TestMediateList::failedAcceptKeepsTheTick()
{
    m_service.replyData("POST", kPage, rows(2));
    m_service.replyData("POST", kOptions, options(3));
    // The service answers, but its envelope reports the failure; the envelope's message becomes
    // the toast word for word.
    m_service.replyEnvelope("POST", kReceive, 500, QStringLiteral("案件已被接单"), nullptr);
    MediateListModel *list = model(CaseStatus::pending);
    static_cast<void>(runTask(list->refresh()));
    list->setSelected(1, true);
    QVERIFY(!runTask(list->mediateReceiving()));
    QVERIFY(list->list().at(1).selected);
    QCOMPARE(m_sink.shown, QStringList { "案件已被接单" });
}

void TestMediateList::instalmentPicker()
{
    // Declared before the widget, whose callback writes to it by reference, so it outlives the
    // widget.
    QList<int> reported;
    InstallmentMethodWidget widget([&reported](int count) { reported << count; });
    uitest::showWindow(&widget, QSize(400, 600));
    QCOMPARE(widget.selectedCount(), std::nullopt);
    QVERIFY(testsupport::click(widget.kindItems().at(1))); // 分期还款
    QCOMPARE(widget.rows().size(), 6);
    QVERIFY(testsupport::click(widget.rows().at(3)));
    QCOMPARE(widget.selectedCount(), 12);
    QVERIFY(testsupport::click(widget.kindItems().at(0))); // back to one payment: no row highlighted beyond the list
    QCOMPARE(widget.selectedCount(), std::nullopt);
    QVERIFY(testsupport::click(widget.rows().at(0)));
    QCOMPARE(widget.selectedCount(), 1);
    // Clicks on a kind clear the selection but report nothing; the two clicks on rows account for
    // both entries.
    QCOMPARE(reported, (QList<int> { 12, 1 }));
}

} // namespace tst_mediate_list

CHENGXI_TEST(tst_mediate_list::TestMediateList);
#include "tst_mediate_list.moc"
