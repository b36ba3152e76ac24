/*
 * Checks which labelled rows, attachment headings and widgets a review shows for a litigation or
 * mediation status. The functions are called directly with filled records, so no page or service
 * takes part. Two data-driven tests pair a status with the rows and heading expected, and two
 * short ones look at the widgets built from them. The fixture records give their dates different
 * days, so a row that reads the wrong field shows up as a wrong value.
 */
#include "support/test_main.h"
#include "ui/pages/case/review/review_material_items.h"
#include "ui/widgets/text_cell.h"

#include <QLabel>
#include <QTest>

// QTest stores data columns in QVariant, so these types need a metatype before addColumn and
// QFETCH use them. The macro has to stand outside any namespace, which is why these lines come
// before the test's own.
Q_DECLARE_METATYPE(std::optional<LitigationStatus>)
Q_DECLARE_METATYPE(std::optional<CaseReviewLitigationInfo>)
Q_DECLARE_METATYPE(std::optional<CaseReviewExecutionInfo>)
Q_DECLARE_METATYPE(std::optional<RepaymentInfo>)
Q_DECLARE_METATYPE(MediateStatus)

namespace tst_review_material_items {

namespace {

using Rows = QList<ReviewMaterialRow>;

// A record with the fields used by the rows filled in. The dates run from 2026-03-01 to
// 2026-03-09, one day per field, and the two announcements have their own fee and remark, so
// mixed-up fields cannot pass unnoticed.
CaseReviewLitigationInfo litigation()
{
    CaseReviewLitigationInfo l;
    l.casePreNo = QStringLiteral("先调1号");
    l.preMediateDate = QStringLiteral("2026-03-01 10:00:00");
    l.caseLitigationNo = QStringLiteral("立1号");
    l.caseReceivingDate = QStringLiteral("2026-03-02 10:00:00");
    l.courtFilingFee = 50;
    l.announceTime = QStringLiteral("2026-03-03 10:00:00");
    l.announceFee = 1234.5;
    l.announceRemark = QStringLiteral("登报");
    l.trialSessionsDate = QStringLiteral("2026-03-04 09:30:00");
    l.defendantPresent = true;
    l.trialSessionsResult = QStringLiteral("改期");
    l.judgmentDate = QStringLiteral("2026-03-05 10:00:00");
    // Written as 1e6 and expected as 1000000.0元, so a large amount must not fall into exponent
    // notation.
    l.judgmentAmount = 1e6;
    l.loseTheLawsuitReason = QStringLiteral("证据不足");
    l.judgmentAnnounceTime = QStringLiteral("2026-03-06 10:00:00");
    l.judgmentAnnounceFee = 80;
    l.judgmentAnnounceRemark = QStringLiteral("判后");
    l.judgmentEffectiveDate = QStringLiteral("2026-03-07 10:00:00");
    l.dismissSuitReason = QStringLiteral("不予受理");
    l.lawsuitRejectedReason = QStringLiteral("驳回");
    l.nolleProsequiReason = QStringLiteral("撤回");
    l.nolleProsequiDate = QStringLiteral("2026-03-08 10:00:00");
    l.mediationAmount = 3000;
    l.mediationDate = QStringLiteral("2026-03-09 10:00:00");
    return l;
}

CaseReviewExecutionInfo execution()
{
    CaseReviewExecutionInfo e;
    e.caseExecutionNo = QStringLiteral("执1号");
    e.settlementDate = QStringLiteral("2026-04-01 10:00:00");
    // Two decimals, to see that the fee is not rounded to one: it has to read 12.25元.
    e.executionFilingFee = 12.25;
    e.refuseExecuteReason = QStringLiteral("无财产");
    e.executionEndDate = QStringLiteral("2026-04-02 10:00:00");
    e.executionRepaymentDate = QStringLiteral("2026-04-03 10:00:00");
    return e;
}

// An agreement of 5000 paid in count parts. With repaymentMode true the count shows in the text,
// so 6 reads 分6期还款; with false, as in oneOff(), the text is 一次性还款.
RepaymentInfo instalments(qint64 count)
{
    RepaymentInfo r;
    r.agreedRepaymentAmount = JsonNumber { 5000.0 };
    r.agreedRepaymentDate = QStringLiteral("2026-05-01");
    r.repaymentMode = true;
    r.instalmentCount = count;
    return r;
}

RepaymentInfo oneOff()
{
    RepaymentInfo r = instalments(0);
    r.repaymentMode = false;
    return r;
}

ReviewMaterialRow row(const char *label, const QString &value)
{
    return { QString::fromUtf8(label), value };
}

} // namespace


class TestReviewMaterialItems : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void litigationRows_data();
    void litigationRows();
    void mediationRows_data();
    void mediationRows();
    void litigationFileItems();
    void mediationFileItems();
};

void TestReviewMaterialItems::litigationRows_data()
{
    QTest::addColumn<std::optional<LitigationStatus>>("status");
    QTest::addColumn<std::optional<CaseReviewLitigationInfo>>("l");
    QTest::addColumn<std::optional<CaseReviewExecutionInfo>>("e");
    QTest::addColumn<std::optional<RepaymentInfo>>("r");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("heading"); // "-": no attachment part at all

    using S = LitigationStatus;
    const std::optional<CaseReviewLitigationInfo> L = litigation();
    const std::optional<CaseReviewExecutionInfo> E = execution();
    const std::optional<RepaymentInfo> R = instalments(6);
    const std::nullopt_t none = std::nullopt;
    // Takes the values in the order of the columns above, which the stream operators below must
    // keep: QTest matches them by position and stops on a wrong type.
    auto add = [&](const char *name, std::optional<S> status, std::optional<CaseReviewLitigationInfo> l,
                   std::optional<CaseReviewExecutionInfo> e, std::optional<RepaymentInfo> r, Rows rows,
                   const char *heading) {
        QTest::newRow(name) << status << l << e << r << rows << QString::fromUtf8(heading);
    };
    // Without a status there is nothing to show, even though all three records are filled.
    add("none", none, L, E, R, {}, "-");
    add("pending", S::pending, L, E, R, {}, "附件上传");
    add("application", S::application, L, E, R, {}, "附件上传");
    add("executePending", S::executePending, L, E, R, {}, "附件上传");
    // The one status here that has rows but no attachment part. The time of day is cut from the
    // date: 2026-03-01 10:00:00 reads 2026-03-01.
    add("mediateFirst", S::mediateFirst, L, E, R,
        { row("先调案号：", "先调1号"), row("先调时间：", "2026-03-01") }, "-");
    add("register", S::register_, L, E, R,
        { row("立案号：", "立1号"), row("立案时间：", "2026-03-02"), row("立案费：", "50.0元") },
        "附件上传（受理通知书、缴费通知书、立案费收款票据）");
    // A missing record keeps its labels and leaves the values blank, except for the fee. That
    // reads 0元 without a decimal, while a stored 50 reads 50.0元.
    add("register without record", S::register_, none, E, R,
        { row("立案号：", ""), row("立案时间：", ""), row("立案费：", "0元") },
        "附件上传（受理通知书、缴费通知书、立案费收款票据）");
    // The type is fixed by the status. This row reads the announce fields (day 3, 1234.5), whereas
    // judgmentAnnouncement reads the judgmentAnnounce ones (day 6, 80).
    add("filingAnnouncement", S::filingAnnouncement, L, E, R,
        { row("公告类型：", "立案后送达公告"), row("公告时间：", "2026-03-03"), row("公告费金额：", "1234.5元"),
            row("备注：", "登报") },
        "附件上传（公告费凭证）");
    // This label has no colon, and the value keeps hours and minutes: 09:30:00 becomes 09:30.
    add("noticeOfCourtOpening", S::noticeOfCourtOpening, L, E, R, { row("开庭时间", "2026-03-04 09:30") },
        "附件上传（开庭传票）");
    add("inCourt", S::inCourt, L, E, R, { row("被告是否出席：", "是"), row("开庭结果：", "改期") }, "附件上传");
    // With no record the attendance is blank and not a no, since nothing is known about it.
    add("inCourt without record", S::inCourt, none, E, R, { row("被告是否出席：", ""), row("开庭结果：", "") },
        "附件上传");
    add("judgment", S::judgment, L, E, R, {}, "附件上传");
    add("win", S::win, L, E, R, { row("判决时间：", "2026-03-05"), row("判决金额：", "1000000.0元") },
        "附件上传（判决书）");
    add("failed", S::failed, L, E, R, { row("败诉原因：", "证据不足") }, "附件上传（判决书）");
    add("judgmentAnnouncement", S::judgmentAnnouncement, L, E, R,
        { row("公告类型：", "判决后送达公告"), row("公告时间：", "2026-03-06"), row("公告费金额：", "80.0元"),
            row("备注：", "判后") },
        "附件上传（公告费凭证）");
    add("judgmentTakesEffect", S::judgmentTakesEffect, L, E, R, { row("生效时间：", "2026-03-07") },
        "附件上传（生效凭证）");
    add("disagreeToRegister", S::disagreeToRegister, L, E, R, { row("原因：", "不予受理") },
        "附件上传（不予受理裁定书）");
    add("lawsuitRejected", S::lawsuitRejected, L, E, R, { row("驳回原因：", "驳回") }, "附件上传（裁定书）");
    add("withdrawalOfNonRepayment", S::withdrawalOfNonRepayment, L, E, R,
        { row("原因：", "撤回"), row("撤诉时间：", "2026-03-08") }, "附件上传（撤诉文书）");
    // Draws on two records: the amount, mode and date of repayment come from the agreement, the
    // withdrawal date from the litigation record.
    add("withdrawalOfRepayment", S::withdrawalOfRepayment, L, E, R,
        { row("还款金额：", "5000.0元"), row("还款方式：", "分6期还款"), row("还款时间：", "2026-05-01"),
            row("撤诉时间：", "2026-03-08") },
        "附件上传（撤诉文书）");
    // Here the repayment date comes before the mode, the reverse of withdrawalOfRepayment. Rows
    // are compared as a list, so their order counts.
    add("executionOfJudgment one-off", S::executionOfJudgment, L, E, oneOff(),
        { row("判决金额：", "1000000.0元"), row("还款金额：", "5000.0元"), row("还款时间：", "2026-05-01"),
            row("还款方式：", "一次性还款") },
        "附件上传（履行还款协议）");
    add("executeCase", S::executeCase, L, E, R,
        { row("执行立案号：", "执1号"), row("执行立案时间：", "2026-04-01"), row("执行立案费：", "12.25元") },
        "附件上传（执行立案受理通知书、执行立案缴费通知书）");
    add("executeCase without record", S::executeCase, L, none, R,
        { row("执行立案号：", ""), row("执行立案时间：", ""), row("执行立案费：", "0元") },
        "附件上传（执行立案受理通知书、执行立案缴费通知书）");
    add("notExecuteCase", S::notExecuteCase, L, E, R, { row("原因：", "无财产") }, "附件上传");
    add("executionEnd", S::executionEnd, L, E, R, { row("终本日期：", "2026-04-02") }, "附件上传（裁定书）");
    add("executionRepayment 12 instalments", S::executionRepayment, L, E, instalments(12),
        { row("还款金额：", "5000.0元"), row("还款方式：", "分12期还款"), row("还款时间：", "2026-05-01"),
            row("执结日期：", "2026-04-03") },
        "附件上传（裁定书）");
    // Only the agreement is missing, so its three values fall back to 0元 or blank, while the
    // closing date still comes from the execution record.
    add("executionRepayment without agreement", S::executionRepayment, L, E, none,
        { row("还款金额：", "0元"), row("还款方式：", ""), row("还款时间：", ""), row("执结日期：", "2026-04-03") },
        "附件上传（裁定书）");
    // The amount is the mediated 3000 of the litigation record and not the agreed 5000, though the
    // date and mode below it are the agreement's.
    add("compromise", S::compromise, L, E, R,
        { row("调解金额：", "3000.0元"), row("调解时间：", "2026-03-09"), row("还款时间：", "2026-05-01"),
            row("还款方式：", "分6期还款") },
        "附件上传（调解书、裁定书、履行还款协议）");
    add("mediated", S::mediated, L, E, R, {}, "附件上传");
    add("terminated", S::terminated, L, E, R, {}, "附件上传");
    add("prepayment", S::prepayment, L, E, R, {}, "附件上传");
}

void TestReviewMaterialItems::litigationRows()
{
    QFETCH(std::optional<LitigationStatus>, status);
    QFETCH(std::optional<CaseReviewLitigationInfo>, l);
    QFETCH(std::optional<CaseReviewExecutionInfo>, e);
    QFETCH(std::optional<RepaymentInfo>, r);
    QFETCH(Rows, rows);
    QFETCH(QString, heading);
    // The execution record goes first here, unlike in the data columns, where the litigation
    // record does.
    QCOMPARE(litigationReviewInfoRows(e, l, r, status), rows);
    // A heading that is absent turns into "-", which keeps it apart from a heading that is present
    // but empty.
    QCOMPARE(litigationReviewFileHeading(status).value_or(QStringLiteral("-")), heading);
}

void TestReviewMaterialItems::mediationRows_data()
{
    QTest::addColumn<MediateStatus>("status");
    QTest::addColumn<std::optional<RepaymentInfo>>("r");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("heading");
    // The note is shown only in this case. The test passes the same date and note for each status,
    // so the other rows also prove that the note stays out.
    QTest::newRow("no result") << MediateStatus::noResult << std::optional<RepaymentInfo>()
                               << Rows { row("调解时间：", "2026-06-01"), row("调解结果：", "未接电话") }
                               << QStringLiteral("附件上传");
    QTest::newRow("mediated")
        << MediateStatus::mediated << std::optional<RepaymentInfo>(instalments(3))
        << Rows { row("调解时间：", "2026-06-01"), row("约定还款金额：", "5000.0元"), row("还款方式：", "分3期还款"),
               row("约定还款时间：", "2026-05-01") }
        << QStringLiteral("附件上传（履行还款协议）");
    QTest::newRow("mediated without agreement")
        << MediateStatus::mediated << std::optional<RepaymentInfo>()
        << Rows { row("调解时间：", "2026-06-01"), row("约定还款金额：", "0元"), row("还款方式：", ""),
               row("约定还款时间：", "") }
        << QStringLiteral("附件上传（履行还款协议）");
    // No rows are expected even though a date and a note are passed in: the status decides, not
    // the data.
    QTest::newRow("in progress") << MediateStatus::inProgress << std::optional<RepaymentInfo>() << Rows {}
                                 << QStringLiteral("附件上传");
}

void TestReviewMaterialItems::mediationRows()
{
    QFETCH(MediateStatus, status);
    QFETCH(std::optional<RepaymentInfo>, r);
    QFETCH(Rows, rows);
    QFETCH(QString, heading);
    const std::optional<QString> date = QStringLiteral("2026-06-01 08:00:00");
    const std::optional<QString> note = QStringLiteral("未接电话");
    QCOMPARE(mediateReviewMaterialRows(date, note, r, status), rows);
    QCOMPARE(mediateReviewFileHeading(status), heading);
}

void TestReviewMaterialItems::litigationFileItems()
{
    // Agrees with the "-" heading of this status: with no attachment part, not even the heading
    // label is built.
    QVERIFY(buildLitigationReviewFileItems(QList<FileUploadInfo>(), LitigationStatus::mediateFirst).isEmpty());
    // No file list at all still gives two widgets, the first of them the heading label.
    const QList<QWidget *> items = buildLitigationReviewFileItems(std::nullopt, LitigationStatus::judgment);
    QCOMPARE(items.size(), 2);
    QCOMPARE(qobject_cast<QLabel *>(items.at(0))->text(), QStringLiteral("附件上传"));
    QCOMPARE(items.at(0)->minimumHeight(), 44);
    qDeleteAll(items);
}

void TestReviewMaterialItems::mediationFileItems()
{
    // The cells follow the order of the rows for the same status, time first and result second, so
    // index 1 holds the note.
    const QList<QWidget *> cells = buildMediateReviewMaterialItems(
        QStringLiteral("2026-06-01"), QStringLiteral("x"), std::nullopt, MediateStatus::noResult, true);
    QCOMPARE(cells.size(), 2);
    auto *cell = qobject_cast<TextCell *>(cells.at(1));
    QVERIFY(cell);
    QCOMPARE(cell->titleLabel()->text(), QStringLiteral("调解结果："));
    QCOMPARE(cell->contentLabel()->text(), QStringLiteral("x"));
    qDeleteAll(cells);
    const QList<QWidget *> files = buildMediateReviewFileItems({}, MediateStatus::mediated);
    QCOMPARE(files.size(), 2);
    QCOMPARE(qobject_cast<QLabel *>(files.at(0))->text(), QStringLiteral("附件上传（履行还款协议）"));
    qDeleteAll(files);
}

} // namespace tst_review_material_items

CHENGXI_TEST(tst_review_material_items::TestReviewMaterialItems);
#include "tst_review_material_items.moc"
