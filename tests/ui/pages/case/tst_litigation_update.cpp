#include "support/test_main.h"
#include "../../click_through.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/run_task.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_upload_progress_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/ripple_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

using testsupport::FakeService;
using testsupport::runTask;

namespace {

const QString kCase = QStringLiteral("/order-service/orderCase/findByCaseId/c1");
const QString kTasks = QStringLiteral("/order-service/caseInfoI/getUserTaskList");
const QString kAmount = QStringLiteral("/order-service/litigation/getJudgmentAmount/c1");
const QString kUpload = QStringLiteral("/file-service/file/upload");
const QString kRegister = QStringLiteral("/order-service/litigation/caseReceived");
const QString kAnnouncement = QStringLiteral("/order-service/litigation/registrationAnnouncementFee");
const QString kHearingNotice = QStringLiteral("/order-service/litigation/trialSessionsNotice");
const QString kHearing = QStringLiteral("/order-service/litigation/trialSessions");

Json tasks(const QStringList &keys)
{
    Json list = Json::array();
    int n = 0;
    for (const QString &key : keys)
        list.push_back(Json { { "taskId", "t" + std::to_string(++n) }, { "taskName", "办理" },
            { "taskDefinitionKey", key.toStdString() } });
    return list;
}

QString overlayText()
{
    return LoadingOverlay::current() ? LoadingOverlay::current()->text() : QString();
}

int requestsTo(const FakeService &service, const QString &path)
{
    int n = 0;
    for (const auto &request : service.requests())
        n += request.path == path ? 1 : 0;
    return n;
}

QStringList labels(const LitigationUpdateWidget *form)
{
    QStringList texts;
    for (const CaseDealProcess &step : form->menuSteps())
        texts << getLitigationStatusOperationDescription(step.processStatus.first());
    return texts;
}

} // namespace

class TestLitigationUpdate : public QObject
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
        m_service.reset();
        m_sink.shown.clear();
        m_service.replyData("GET", kCase,
            Json { { "caseId", "c1" }, { "caseNo", "TJ-1" }, { "debtorName", "张三" }, { "sueAmount", 12000 },
                { "caseStage", "412" } });
        m_service.replyData("GET", kAmount, 0);
        m_service.replyData("POST", kUpload,
            Json { { "id", "f1" }, { "fileName", "a.pdf" }, { "fileSuffix", "pdf" }, { "fileUrl", "u" },
                { "fileSize", 70 }, { "createTime", "2026-12-14 10:00:00" } });
    }
    void cleanup()
    {
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void dealProcess_data();
    void dealProcess();
    void loadKeepsEarlierValuesOnFailure();
    void judgmentAmountArrivesSilently();
    void menu_data();
    void menu();
    void announcementPrompt_data();
    void announcementPrompt();
    void registrationChecks_data();
    void registrationChecks();
    void registrationBody();
    void announcementPerStep_data();
    void announcementPerStep();
    void hearingTimeSent();
    void hearingAnswersYesOrNo();
    void refusedReportKeepsTheForm();
    void secondSubmitSendsNothing();
    void completionCard_data();
    void completionCard();
    void headerColumns();

private:
    LitigationUpdatePage *open(const QStringList &keys, int width = 900)
    {
        m_service.replyData("GET", kTasks, tasks(keys));
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        auto *page = new LitigationUpdatePage(QStringLiteral("c1"), m_window.get());
        page->resize(width, 700);
        uitest::showWindow(m_window.get(), QSize(width, 700));
        [&] { QTRY_VERIFY(page->form() || page->model()->isError()); }();
        return page;
    }
    // A slot file: finished (uploaded to the fake) or still without a result.
    FileUploadProgressItemController::Pointer file(bool finished)
    {
        const QString path = m_dir.filePath(QStringLiteral("a.pdf"));
        QFile out(path);
        [&] { QVERIFY(out.open(QIODevice::WriteOnly)); }();
        out.write("%PDF-1.4");
        out.close();
        auto item = FileUploadProgressItemController::init(path);
        if (finished)
            runTask(item->uploadFile());
        return item;
    }
    void fillRegistration(LitigationUpdateWidget *form, int upTo)
    {
        const QStringList texts { QStringLiteral("(2026)浙0106民初1号"), QStringLiteral("2026-12-01"), QStringLiteral("50") };
        const QStringList captions { QStringLiteral("案号"), QStringLiteral("立案时间"), QStringLiteral("立案费") };
        for (int i = 0; i < std::min(upTo, 3); ++i)
            form->field(captions.at(i))->setText(texts.at(i));
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    std::unique_ptr<QWidget> m_window;
    QTemporaryDir m_dir;
};

void TestLitigationUpdate::dealProcess_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("steps"); // "task:code"
    QTest::newRow("judgment splits") << QStringList { "430" } << QStringList { "t1:431", "t1:495" };
    QTest::newRow("repaid withdrawal adds the other") << QStringList { "494" } << QStringList { "t1:494", "t1:493" };
    QTest::newRow("one task, two codes") << QStringList { "412,413" } << QStringList { "t1:412", "t1:413" };
    QTest::newRow("two tasks in order") << QStringList { "420", "421,430" }
                                       << QStringList { "t1:420", "t2:421", "t2:431", "t2:495" };
    QTest::newRow("unknown code is pending") << QStringList { "999" } << QStringList { "t1:0" };
}

void TestLitigationUpdate::dealProcess()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, steps);
    m_service.replyData("GET", kTasks, tasks(keys));
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    QStringList got;
    for (const CaseDealProcess &step : runTask(model.getDealProcess()))
        got << step.taskId.value_or(QString()) + u':' + getLitigationStatusCode(step.processStatus.first());
    for (QString &one : got) {
        if (one.endsWith(u':'))
            one += u'0'; // pending's code is the empty text
    }
    QCOMPARE(got, steps);
    QCOMPARE(m_service.lastTo(kTasks).rawQuery, QByteArray("caseId=c1"));
    // A task without an id gives nothing.
    CaseDealProcess noId;
    noId.processStatus = { LitigationStatus::register_ };
    QVERIFY(LitigationStatusUpdateModel::splitSteps({ noId }).isEmpty());
}

void TestLitigationUpdate::loadKeepsEarlierValuesOnFailure()
{
    m_service.replyData("GET", kTasks, tasks({ QStringLiteral("412") }));
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    runTask(model.initData());
    QVERIFY(model.caseInfoDetail());
    QCOMPARE(model.dealProcess().size(), 1);
    m_service.replyEnvelope("GET", kTasks, 500, QStringLiteral("任务查询失败"), nullptr);
    runTask(model.initData());
    QVERIFY(model.isError());
    QCOMPARE(m_sink.shown, QStringList { QStringLiteral("任务查询失败") });
    QVERIFY(model.caseInfoDetail());
    QCOMPARE(model.dealProcess().size(), 1);
}

void TestLitigationUpdate::judgmentAmountArrivesSilently()
{
    m_service.replyData("GET", kTasks, tasks({ QStringLiteral("496") }));
    m_service.replyData("GET", kAmount, 12000);
    LitigationStatusUpdateModel model(QStringLiteral("c1"));
    int notified = 0;
    connect(&model, &BaseModel::changed, this, [&notified] { ++notified; });
    runTask(model.initData());
    const int afterLoad = notified;
    QTRY_COMPARE(model.judgmentAmount(), std::optional<QString>(QStringLiteral("12000.0")));
    QCOMPARE(notified, afterLoad);
}

void TestLitigationUpdate::menu_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("selected");
    QTest::newRow("filing then its announcement") << QStringList { "412", "413" }
                                                 << QStringList { "立案", "立案后公告" } << 1;
    QTest::newRow("judgments and the later announcement")
        << QStringList { "430", "432" } << QStringList { "判决（胜诉）", "判决（败诉）", "判决后公告" } << 2;
    QTest::newRow("only the last announcement") << QStringList { "413", "432" } << QStringList { "判决后公告" } << 0;
    QTest::newRow("one ordinary step") << QStringList { "440" } << QStringList { "判决生效" } << 0;
}

void TestLitigationUpdate::menu()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, labels);
    QFETCH(int, selected);
    LitigationUpdatePage *page = open(keys);
    LitigationUpdateWidget *form = page->form();
    QCOMPARE(::labels(form), labels);
    QCOMPARE(form->selectedIndex(), selected);
    QCOMPARE(form->menuItems().size(), labels.size());
    QCOMPARE(form->menuItems().at(selected)->accessibleName(), labels.at(selected));
    QVERIFY(form->menuItems().at(selected)->isChecked());
}

void TestLitigationUpdate::announcementPrompt_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("不公告") << QStringLiteral("不公告");
    QTest::newRow("公告") << QStringLiteral("公告");
    QTest::newRow("closed beside it") << QString();
}

void TestLitigationUpdate::announcementPrompt()
{
    QFETCH(QString, answer);
    LitigationUpdatePage *page = open({ QStringLiteral("412"), QStringLiteral("413") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("公告费金额"))->setText(QStringLiteral("300"));
    form->chooseStep(0);
    CenterAlert *alert = uitest::openOverlay<CenterAlert>(m_window.get());
    QVERIFY(alert);
    QStringList texts;
    for (QLabel *label : alert->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("该案件立案后是否公告")), qPrintable(texts.join(u'|')));
    QVERIFY(texts.contains(QStringLiteral("公告提醒")));
    if (answer == QLatin1String("不公告"))
        alert->cancelButton()->click();
    else if (answer == QLatin1String("公告"))
        alert->confirmButton()->click();
    else
        uitest::clickAt(m_window.get(), QPoint(5, 5));
    QTRY_VERIFY(!uitest::openOverlay<CenterAlert>(m_window.get()));
    if (answer == QLatin1String("不公告")) {
        QCOMPARE(form->selectedIndex(), 0);
        QVERIFY(form->field(QStringLiteral("案号")));
        QVERIFY(form->field(QStringLiteral("案号"))->text().isEmpty());
        QCOMPARE(form->field(QStringLiteral("案号"))->placeholderText(),
            u'(' + QString::number(QDate::currentDate().year()) + QStringLiteral(")...民...号"));
    } else if (answer == QLatin1String("公告")) {
        QCOMPARE(form->selectedIndex(), 1);
        QVERIFY(form->field(QStringLiteral("公告费金额"))->text().isEmpty());
    } else {
        QCOMPARE(form->selectedIndex(), 1);
        QCOMPARE(form->field(QStringLiteral("公告费金额"))->text(), QStringLiteral("300"));
    }
}

void TestLitigationUpdate::registrationChecks_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("filled");
    QTest::addColumn<int>("uploads"); // 0 none, 1 slot 1 done, 2 uploads 1-2 done, 3 slot 1 uploading, 4 uploads 1-2 done, 3 uploading
    QTest::addColumn<QString>("message");
    QTest::newRow("no number") << QString() << 0 << 0 << "请输入案号";
    const QString format = QStringLiteral("请按\"(") + QString::number(QDate::currentDate().year())
        + QStringLiteral(")...民...号\"格式输入案号");
    QTest::newRow("no 号 after 民") << QStringLiteral("2023民初") << 0 << 0 << format;
    QTest::newRow("no four digits") << QStringLiteral("民初123号") << 0 << 0 << format;
    QTest::newRow("no date") << QStringLiteral("x1234y民z号") << 1 << 0 << "请输入立案时间";
    QTest::newRow("no fee") << QString() << 2 << 0 << "请输入立案费";
    QTest::newRow("notice uploading") << QString() << 3 << 3 << "正在上传受理通知书，请稍后再试。";
    QTest::newRow("no notice") << QString() << 3 << 0 << "请上传受理通知书。";
    QTest::newRow("no payment notice") << QString() << 3 << 1 << "请上传缴费通知书。";
    QTest::newRow("receipt uploading") << QString() << 3 << 4 << "正在上传立案费收款票据，请稍后再试。";
}

void TestLitigationUpdate::registrationChecks()
{
    QFETCH(QString, number);
    QFETCH(int, filled);
    QFETCH(int, uploads);
    QFETCH(QString, message);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, filled);
    if (!number.isEmpty())
        form->field(QStringLiteral("案号"))->setText(number);
    if (uploads == 3)
        form->slot(0)->addItemControllers({ file(false) });
    if (uploads == 1 || uploads == 2 || uploads == 4)
        form->slot(0)->addItemControllers({ file(true) });
    if (uploads == 2 || uploads == 4)
        form->slot(1)->addItemControllers({ file(true) });
    if (uploads == 4)
        form->slot(2)->addItemControllers({ file(false) });
    auto sending = form->submit();
    QTRY_COMPARE(overlayText(), message);
    runTask(std::move(sending));
    QCOMPARE(requestsTo(m_service, kRegister), 0);
}

void TestLitigationUpdate::registrationBody()
{
    m_service.replyData("POST", kRegister, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    // The third slot is optional.
    runTask(form->submit());
    QCOMPARE(requestsTo(m_service, kRegister), 1);
    const Json body = m_service.lastTo(kRegister).json();
    QStringList keys;
    for (const auto &item : body.items())
        keys << QString::fromStdString(item.key());
    QCOMPARE(keys.join(u','), QStringLiteral("caseId,taskId,caseLitigationNo,caseReceivingDate,courtFilingFee,litigationAnnexList"));
    QVERIFY(body["caseId"] == "c1" && body["taskId"] == "t1");
    QVERIFY(body["caseLitigationNo"] == "(2026)浙0106民初1号");
    QVERIFY(body["caseReceivingDate"] == "2026-12-01" && body["courtFilingFee"] == "50");
    QCOMPARE(body["litigationAnnexList"].size(), 2u);
    QVERIFY(body["litigationAnnexList"][0]["type"] == "2" && body["litigationAnnexList"][0]["subtype"] == "201");
    QVERIFY(body["litigationAnnexList"][1]["subtype"] == "202");
    QVERIFY(body["litigationAnnexList"][0]["fileId"] == "f1");
    QTRY_VERIFY(page->isComplete());
}

void TestLitigationUpdate::announcementPerStep_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("fileACase");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("subtype");
    QTest::newRow("after filing") << "413" << "0" << "4" << "402";
    QTest::newRow("after judgment") << "432" << "1" << "6" << "602";
}

void TestLitigationUpdate::announcementPerStep()
{
    QFETCH(QString, key);
    QFETCH(QString, fileACase);
    QFETCH(QString, type);
    QFETCH(QString, subtype);
    m_service.replyData("POST", kAnnouncement, nullptr);
    LitigationUpdatePage *page = open({ key });
    LitigationUpdateWidget *form = page->form();
    QCOMPARE(form->field(QStringLiteral("公告类型"))->placeholderText(),
        key == QLatin1String("432") ? QStringLiteral("判决后送达公告") : QStringLiteral("立案后送达公告"));
    form->field(QStringLiteral("公告时间"))->setText(QStringLiteral("2030-01-01"));
    form->field(QStringLiteral("公告费金额"))->setText(QStringLiteral("300"));
    auto uploading = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传公告费凭证"));
    runTask(std::move(uploading));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kAnnouncement).json();
    const QString sent = QString::fromStdString(body.dump());
    QVERIFY2(sent.startsWith(
                 QStringLiteral(R"({"caseId":"c1","noticeTime":"2030-01-01","announcementFee":"300","remark":"","fileACase":")")
                 + fileACase + QStringLiteral(R"(","annexList":[)")),
        qPrintable(sent));
    QVERIFY(body["annexList"][0]["type"] == type.toStdString());
    QVERIFY(body["annexList"][0]["subtype"] == subtype.toStdString());
    QTRY_VERIFY(page->isComplete());
}

void TestLitigationUpdate::hearingTimeSent()
{
    m_service.replyData("POST", kHearingNotice, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("420") });
    LitigationUpdateWidget *form = page->form();
    form->setHearingTime(QDateTime(QDate(2024, 5, 6), QTime(9, 5)));
    QCOMPARE(form->field(QStringLiteral("开庭时间"))->text(), QStringLiteral("2024-05-06 09:05"));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    QVERIFY(m_service.lastTo(kHearingNotice).json()["trialSessionsDate"] == "2024-05-06 09:05:00.000");
}

void TestLitigationUpdate::hearingAnswersYesOrNo()
{
    m_service.replyData("POST", kHearing, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("421") });
    LitigationUpdateWidget *form = page->form();
    form->field(QStringLiteral("被告是否出席"))->setText(QStringLiteral("否"));
    form->field(QStringLiteral("开庭结果"))->setText(QStringLiteral("已审理"));
    auto noFile = form->submit();
    QTRY_COMPARE(overlayText(), QStringLiteral("请上传附件"));
    runTask(std::move(noFile));
    form->slot(0)->addItemControllers({ file(true) });
    runTask(form->submit());
    const Json body = m_service.lastTo(kHearing).json();
    QVERIFY(body["defendantPresent"].is_boolean() && body["defendantPresent"] == false);
    QVERIFY(body["trialSessionsResult"] == "已审理");
}

void TestLitigationUpdate::refusedReportKeepsTheForm()
{
    m_service.replyEnvelope("POST", kRegister, 500, QStringLiteral("案号重复"), nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    runTask(form->submit());
    QCOMPARE(m_sink.shown, QStringList { QStringLiteral("案号重复") });
    QVERIFY(!page->isComplete());
    QCOMPARE(page->form(), form);
    QCOMPARE(form->field(QStringLiteral("立案费"))->text(), QStringLiteral("50"));
    QCOMPARE(form->slot(0)->uploadInfoList().size(), 1);
}

void TestLitigationUpdate::secondSubmitSendsNothing()
{
    m_service.replyData("POST", kRegister, nullptr);
    LitigationUpdatePage *page = open({ QStringLiteral("412") });
    LitigationUpdateWidget *form = page->form();
    fillRegistration(form, 3);
    form->slot(0)->addItemControllers({ file(true) });
    form->slot(1)->addItemControllers({ file(true) });
    auto first = form->submit();
    auto second = form->submit();
    runTask(std::move(second));
    runTask(std::move(first));
    QCOMPARE(requestsTo(m_service, kRegister), 1);
}

void TestLitigationUpdate::completionCard_data()
{
    QTest::addColumn<bool>("withNext");
    QTest::addColumn<QString>("line");
    QTest::newRow("with a next status") << true << QStringLiteral("状态：已立案 → 开庭通知");
    QTest::newRow("announcement") << false << QStringLiteral("状态：已立案");
}

void TestLitigationUpdate::completionCard()
{
    QFETCH(bool, withNext);
    QFETCH(QString, line);
    LitigationUpdateValues values;
    if (withNext)
        values.nextStatus = LitigationStatus::noticeOfCourtOpening;
    values.entries = { { QStringLiteral("开庭时间"), QStringLiteral("2024-05-06 09:05"), std::nullopt },
        { QStringLiteral("附件上传（开庭传票）"), QString(), QList<CaseAnnex>() } };
    for (int drawing = 0; drawing < 2; ++drawing) {
        LitigationUpdateCompleteWidget card(LitigationStatus::register_, values);
        auto *status = card.findChild<QWidget *>(QStringLiteral("statusLine"));
        QVERIFY(status);
        QCOMPARE(status->accessibleName(), line);
        QStringList texts;
        for (QLabel *label : card.findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(QStringLiteral("更新成功，等待审核")));
        QVERIFY(texts.contains(QStringLiteral("时间：") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY(texts.contains(QStringLiteral("附件上传（开庭传票）")));
    }
    LitigationUpdateCompleteWidget empty(LitigationStatus::register_, LitigationUpdateValues());
    QVERIFY(!empty.findChild<QWidget *>(QStringLiteral("statusLine")));
}

void TestLitigationUpdate::headerColumns()
{
    LitigationUpdatePage *page = open({}, 900);
    QVERIFY(!page->form()->hasSubmitAction());
    QVERIFY(page->form()->menuItems().isEmpty());
    QTRY_COMPARE(page->headerColumns(), 3);
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("12000.0元")), qPrintable(texts.join(u'|')));
    page->resize(300, 700);
    QTRY_COMPARE(page->headerColumns(), 1);
}

CHENGXI_TEST(TestLitigationUpdate);
#include "tst_litigation_update.moc"
