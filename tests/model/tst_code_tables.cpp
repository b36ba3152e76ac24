/*
 * Pins the tables that turn text codes into enum members and members into codes and labels, for
 * litigation, review, mediation, repayment and annexes. Most tests are driven by rows: a _data
 * slot lists codes with the expected results, and its partner reads each code and compares what
 * comes back. What happens to an unknown code depends on the table: litigation and mediation fall
 * back to pending, while review status, repayment status and repayment source give no value. Annex
 * codes are checked in one direction only, from member to code.
 */
#include "support/test_main.h"
#include "model/entity/case_annex.h"
#include "model/entity/case_litigation_status.h"
#include "model/entity/case_repayment_status.h"
#include "model/entity/mediate_status.h"

#include <QTest>

#include <optional>

namespace tst_code_tables {

using OptionalText = std::optional<QString>;

// Each _data slot feeds the slot with the same name minus that suffix. The names and types in
// QFETCH must match the addColumn calls, which is checked only at run time.
class TestCodeTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void litigationStatus_data();
    void litigationStatus();
    void litigationCodesOutsideTheTable_data();
    void litigationCodesOutsideTheTable();
    void noLitigationMember();
    void reviewStatus_data();
    void reviewStatus();
    void mediateStatus_data();
    void mediateStatus();
    void repaymentStatus_data();
    void repaymentStatus();
    void repaymentSource_data();
    void repaymentSource();
    void annexCodes();
};

void TestCodeTables::litigationStatus_data()
{
    // The label names a state and the operation names the step that leads to it, so the two texts
    // may differ or the operation may be empty. Plain literals are stored as QString, decoded from
    // UTF-8.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("operation");
    QTest::newRow("pending") << "0"
                             << "已接单"
                             << "";
    // One of the rows where both texts differ: the label is 已和解, the operation 达成和解.
    QTest::newRow("compromise") << "498"
                                << "已和解"
                                << "达成和解";
    QTest::newRow("application") << "410"
                                 << "立案申请"
                                 << "";
    QTest::newRow("mediateFirst") << "411"
                                  << "先调立案"
                                  << "先调立案";
    QTest::newRow("register") << "412"
                              << "已立案"
                              << "立案";
    QTest::newRow("filingAnnouncement") << "413"
                                        << "立案后公告"
                                        << "立案后公告";
    QTest::newRow("judgmentAnnouncement") << "432"
                                          << "判决后公告"
                                          << "判决后公告";
    QTest::newRow("noticeOfCourtOpening") << "420"
                                          << "开庭通知"
                                          << "开庭通知";
    QTest::newRow("inCourt") << "421"
                             << "已开庭"
                             << "开庭";
    QTest::newRow("judgment") << "430"
                              << "判决"
                              << "判决";
    // The outcome moves into brackets in the operation text: 胜诉判决 against 判决（胜诉）. The row for 495
    // follows the same pattern.
    QTest::newRow("win") << "431"
                         << "胜诉判决"
                         << "判决（胜诉）";
    QTest::newRow("judgmentTakesEffect") << "440"
                                         << "判决生效"
                                         << "判决生效";
    QTest::newRow("disagreeToRegister") << "491"
                                        << "不予立案"
                                        << "不予立案";
    QTest::newRow("lawsuitRejected") << "492"
                                     << "驳回起诉"
                                     << "驳回起诉";
    QTest::newRow("withdrawalOfNonRepayment") << "493"
                                              << "非还款撤诉"
                                              << "非还款撤诉";
    QTest::newRow("withdrawalOfRepayment") << "494"
                                           << "还款撤诉"
                                           << "还款撤诉";
    QTest::newRow("failed") << "495"
                            << "败诉判决"
                            << "判决（败诉）";
    // The two texts share no fixed rule here, 履行还款 against 判决履行, so neither can be derived from
    // the other.
    QTest::newRow("executionOfJudgment") << "496"
                                         << "履行还款"
                                         << "判决履行";
    QTest::newRow("executePending") << "500"
                                    << "待执行"
                                    << "待执行";
    QTest::newRow("executeCase") << "520"
                                 << "执行立案"
                                 << "执行立案";
    QTest::newRow("notExecuteCase") << "591"
                                    << "不予执行"
                                    << "不予执行";
    QTest::newRow("executionEnd") << "592"
                                  << "执行终本"
                                  << "执行终本";
    QTest::newRow("executionRepayment") << "593"
                                        << "执行结案"
                                        << "执行结案";
    // Code, label and operation equal those of the mediated row in the mediation table; the two
    // enums overlap here and must be changed together.
    QTest::newRow("mediated") << "391"
                              << "已调解"
                              << "达成调解";
    // An empty operation is an expected value, not a gap in the row; 993 below has none either,
    // like 0 and 410 above.
    QTest::newRow("terminated") << "991"
                                << "已终止"
                                << "";
    QTest::newRow("prepayment") << "993"
                                << "提前还款"
                                << "";
}

// Every code reads to a member whose code, label and operation label are the table's.
void TestCodeTables::litigationStatus()
{
    QFETCH(QString, code);
    QFETCH(QString, label);
    QFETCH(QString, operation);
    // Writing the member back exposes a code the table does not know: if 412 were not found, the
    // status would be pending and the code would come back as "0".
    const LitigationStatus status = getLitigationStatus(OptionalText(code));
    QCOMPARE(getLitigationStatusCode(status), code);
    QCOMPARE(getLitigationStatusDescription(status), label);
    // A second way to the label, which has to agree with the first.
    QCOMPARE(LitigationStatusExtension::disPlayDesc(status), label);
    QCOMPARE(getLitigationStatusOperationDescription(status), operation);
    // This reader takes UTF-8 bytes instead of an optional QString and must end at the same
    // member.
    QCOMPARE(litigationStatusFromUtf8(code.toStdString()), status);
}

void TestCodeTables::litigationCodesOutsideTheTable_data()
{
    // The column type is the optional itself, so null and empty text stay two separate cases.
    // Values are wrapped explicitly because a row's data must have exactly the column's type.
    QTest::addColumn<OptionalText>("code");
    QTest::newRow("null") << OptionalText();
    QTest::newRow("empty") << OptionalText(u""_qs);
    // Codes match as exact text. Trimming would turn " 412" and "412 " into a registered case, and
    // reading a number would do the same for "412.0"; all three must stay unknown.
    QTest::newRow("leading blank") << OptionalText(u" 412"_qs);
    QTest::newRow("trailing blank") << OptionalText(u"412 "_qs);
    QTest::newRow("decimal point") << OptionalText(u"412.0"_qs);
    QTest::newRow("unknown") << OptionalText(u"999"_qs);
}

void TestCodeTables::litigationCodesOutsideTheTable()
{
    QFETCH(OptionalText, code);
    QCOMPARE(getLitigationStatus(code), LitigationStatus::pending);
    // The fallback loses the input: "999" is written back as "0", so a caller who needs the
    // original text has to keep it.
    QCOMPARE(getLitigationStatusCode(getLitigationStatus(code)), u"0"_qs);
}

void TestCodeTables::noLitigationMember()
{
    // An absent member differs from an absent code: the code reads as pending, the member gives
    // empty text. QString compares null and empty as equal, so this does not tell which of the two
    // is returned.
    QCOMPARE(getLitigationStatusCode(std::nullopt), QString());
    QCOMPARE(getLitigationStatusDescription(std::nullopt), QString());
    QCOMPARE(getLitigationStatusOperationDescription(std::nullopt), QString());
}

void TestCodeTables::reviewStatus_data()
{
    QTest::addColumn<OptionalText>("code");
    // Casting to int lets one column hold either a member or the mark for none. That works as long
    // as no member has the value -1.
    QTest::addColumn<int>("expected"); // -1: no state
    QTest::newRow("0") << OptionalText(u"0"_qs) << int(CaseReviewStatus::underReview);
    QTest::newRow("1") << OptionalText(u"1"_qs) << int(CaseReviewStatus::passed);
    QTest::newRow("2") << OptionalText(u"2"_qs) << int(CaseReviewStatus::rejected);
    QTest::newRow("3") << OptionalText(u"3"_qs) << int(CaseReviewStatus::cancelled);
    // Past the last code there is no default, unlike the litigation table: "4" and empty text both
    // read as no state.
    QTest::newRow("4") << OptionalText(u"4"_qs) << -1;
    QTest::newRow("empty") << OptionalText(u""_qs) << -1;
    QTest::newRow("null") << OptionalText() << -1;
}

void TestCodeTables::reviewStatus()
{
    QFETCH(OptionalText, code);
    QFETCH(int, expected);
    const auto status = getCaseReviewStatus(code);
    QCOMPARE(status ? int(*status) : -1, expected);
    // The null row never reaches the dereference of code: the comparison above has already
    // required it to have no status, and a failed QCOMPARE leaves the function.
    if (status)
        QCOMPARE(getCaseReviewStatusCode(*status), *code);
}

void TestCodeTables::mediateStatus_data()
{
    QTest::addColumn<OptionalText>("code");
    // The code written back has its own column because it can differ from the one read.
    QTest::addColumn<QString>("writtenBack");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("operation");
    QTest::newRow("pending") << OptionalText(u"300"_qs) << "300"
                             << "待接单"
                             << "待接单";
    QTest::newRow("inProgress") << OptionalText(u"310"_qs) << "310"
                                << "调解中"
                                << "调解中";
    QTest::newRow("abandon") << OptionalText(u"370"_qs) << "370"
                             << "已退单"
                             << "已退单";
    QTest::newRow("noResult") << OptionalText(u"380"_qs) << "380"
                              << "调解未果"
                              << "调解未果";
    QTest::newRow("mediated") << OptionalText(u"391"_qs) << "391"
                              << "已调解"
                              << "达成调解";
    // 391 and 392 share both texts, so a label cannot be turned back into a member; only the code
    // tells them apart.
    QTest::newRow("compromise") << OptionalText(u"392"_qs) << "392"
                                << "已调解"
                                << "达成调解";
    QTest::newRow("abolished") << OptionalText(u"398"_qs) << "398"
                               << "已作废"
                               << "已作废";
    QTest::newRow("litigationIsOver") << OptionalText(u"399"_qs) << "399"
                                      << "诉讼完结"
                                      << "诉讼完结";
    // "301" lies between known codes but is not matched to a neighbour; it becomes pending and is
    // written back as "300".
    QTest::newRow("unknown is pending") << OptionalText(u"301"_qs) << "300"
                                        << "待接单"
                                        << "待接单";
    QTest::newRow("null is pending") << OptionalText() << "300"
                                     << "待接单"
                                     << "待接单";
}

void TestCodeTables::mediateStatus()
{
    QFETCH(OptionalText, code);
    QFETCH(QString, writtenBack);
    QFETCH(QString, label);
    QFETCH(QString, operation);
    const MediateStatus status = getMediateStatus(code);
    QCOMPARE(getMediateStatusCode(status), writtenBack);
    QCOMPARE(getMediateStatusDescription(status), label);
    QCOMPARE(getMediateStatusOperateDescription(status), operation);
    // These two checks do not depend on the row. They set the absent member, which gives empty
    // text, against the absent code, which gives pending.
    QCOMPARE(getMediateStatusCode(std::nullopt), QString());
    QCOMPARE(getMediateStatusDescription(std::nullopt), QString());
}

void TestCodeTables::repaymentStatus_data()
{
    QTest::addColumn<OptionalText>("code");
    QTest::addColumn<QString>("label");
    QTest::newRow("0") << OptionalText(u"0"_qs) << "待还款";
    QTest::newRow("1") << OptionalText(u"1"_qs) << "还款中";
    QTest::newRow("2") << OptionalText(u"2"_qs) << "已结清";
    QTest::newRow("3") << OptionalText(u"3"_qs) << "已超时";
    // The codes have a gap: 4 reads as no status although 5 is valid, so a range check from 0 to 5
    // would be wrong. The empty label marks such rows.
    QTest::newRow("no 4") << OptionalText(u"4"_qs) << "";
    QTest::newRow("5") << OptionalText(u"5"_qs) << "已作废";
    QTest::newRow("null") << OptionalText() << "";
}

void TestCodeTables::repaymentStatus()
{
    QFETCH(OptionalText, code);
    QFETCH(QString, label);
    const auto status = getCaseRepaymentStatus(code);
    QCOMPARE(getCaseRepaymentStatusDesc(status), label);
    // An empty label means that no code may come back either. "3" returns "3", while "4" returns
    // an absent optional, not empty text as the litigation and mediation functions do.
    QCOMPARE(getCaseRepaymentStatusCode(status), label.isEmpty() ? OptionalText() : code);
}

void TestCodeTables::repaymentSource_data()
{
    QTest::addColumn<OptionalText>("code");
    QTest::addColumn<int>("expected"); // -1: no source
    QTest::newRow("1") << OptionalText(u"1"_qs) << -1;
    QTest::newRow("2") << OptionalText(u"2"_qs) << int(RepaymentSourceType::mediation);
    QTest::newRow("3") << OptionalText(u"3"_qs) << int(RepaymentSourceType::litigation);
    // 4 and 5 both read as prepayment, so the source cannot give back its code; the test therefore
    // checks reading only.
    QTest::newRow("4") << OptionalText(u"4"_qs) << int(RepaymentSourceType::prepayment);
    QTest::newRow("5") << OptionalText(u"5"_qs) << int(RepaymentSourceType::prepayment);
    QTest::newRow("6") << OptionalText(u"6"_qs) << int(RepaymentSourceType::execution);
    QTest::newRow("null") << OptionalText() << -1;
}

void TestCodeTables::repaymentSource()
{
    QFETCH(OptionalText, code);
    QFETCH(int, expected);
    const auto source = getRepaymentSourceType(code);
    QCOMPARE(source ? int(*source) : -1, expected);
}

// Mediation members share codes with litigation members; the request's step tells them apart.
void TestCodeTables::annexCodes()
{
    // Equal codes for different members are intended: "1" and "2" each occur twice here, so a code
    // alone does not identify the member.
    QCOMPARE(getCaseAnnexTypeCode(CaseAnnexType::mediated), u"1"_qs);
    QCOMPARE(getCaseAnnexTypeCode(CaseAnnexType::disagreeToRegisterCase), u"1"_qs);
    QCOMPARE(getCaseAnnexTypeCode(CaseAnnexType::mediationFailed), u"2"_qs);
    QCOMPARE(getCaseAnnexTypeCode(CaseAnnexType::registerCase), u"2"_qs);
    QCOMPARE(getCaseAnnexTypeCode(CaseAnnexType::withdrawalOfNonRepayment), u"16"_qs);
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::mediated), u"101"_qs);
    // Subtypes overlap in the same way: 201 stands for a failed mediation and for an acceptance
    // notice.
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::mediationFailed), u"201"_qs);
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::acceptanceNotice), u"201"_qs);
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::announcementFee), u"402"_qs);
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::judgmentAnnouncementFee), u"602"_qs);
    QCOMPARE(getCaseAnnexSubtypeCode(CaseAnnexSubtype::executeCasePaymentNoticeDoc), u"1202"_qs);
    // No member gives an absent optional. An empty string would fail here, since an optional
    // holding "" is not equal to one holding nothing.
    QCOMPARE(getCaseAnnexTypeCode(std::nullopt), OptionalText());
    QCOMPARE(getCaseAnnexSubtypeCode(std::nullopt), OptionalText());
}

} // namespace tst_code_tables

// The name is qualified because this line stands outside the namespace. The .moc include after it
// supplies the meta-object of the class declared above.
CHENGXI_TEST(tst_code_tables::TestCodeTables);
#include "tst_code_tables.moc"
