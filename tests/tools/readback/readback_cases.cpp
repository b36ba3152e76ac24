/*
 * Adds the rows that check the case service: packages, cases, timelines, evidence documents,
 * repayments and the case index. The simpler rows hand a service task to a shared reading such as
 * count or record, which tells a length or that an answer came. The coroutines ahead of caseRows()
 * go further and flatten chosen fields into one line of text, so that a single comparison covers
 * them all. No request goes out while rows are added, as each row only stores its lambda. The
 * expected texts are figures of the demo world and must change along with it.
 */
#include "net/service/case_service.h"
#include "readback.h"

#include <QDate>


namespace readback {

// A bill's state and its records' certificates ("-" for none).
QCoro::Task<QString> certificates(QCoro::Task<CaseRepaymentInfoDetail> task)
{
    const CaseRepaymentInfoDetail bill = co_await std::move(task);
    // The state comes first, then one word for each record in list order. A repaid bill with one
    // certified record reads "repaid f-settle"; an unpaid bill without records reads just "open".
    QStringList parts { bill.repaymentStatus == CaseRepaymentStatus::repaid ? QStringLiteral("repaid")
                                                                             : QStringLiteral("open") };
    for (const CaseRepaymentRecord &record : bill.repaymentRecordList)
        parts << record.certificateUrl.value_or(QStringLiteral("-"));
    co_return parts.join(u' ');
}

namespace {

// Each entry of a catalogue as its shown name with its mark ("+" marked,
// "-" not), node by node.
QCoro::Task<QString> marks(QCoro::Task<QList<CaseDocTemplateInfo>> task)
{
    const QList<CaseDocTemplateInfo> nodes = co_await std::move(task);
    QStringList parts;
    for (const CaseDocTemplateInfo &node : nodes) {
        // Both loops add to one flat list, so the text does not show where a node ends. An entry
        // without a name still leaves its mark, which keeps the number of words equal to the
        // number of entries.
        for (const CaseDocTemplateDetail &entry : node.evidenceDetails)
            parts << entry.docName().value_or(QString()) + (entry.need ? u'+' : u'-');
    }
    co_return parts.join(u' ');
}

// A template's file name as the save dialog suggests it, and whether it is one.
QCoro::Task<QString> templateFile(QCoro::Task<CaseDocTemplateDetail> task)
{
    const CaseDocTemplateDetail entry = co_await std::move(task);
    co_return entry.fileName() + (entry.isTemplate ? QStringLiteral(" template") : QString());
}

// What the case detail's grid and sub-case list draw from a case.
QCoro::Task<QString> detailSections(QString caseId)
{
    // The id is taken by value, so the coroutine's frame keeps its own copy while the answer is
    // awaited.
    const CaseInfoDetail info = co_await caseService().getCaseInfo(caseId);
    QStringList subCases;
    for (const CaseInfo &sub : info.subCases)
        subCases << sub.caseId.value_or(QString()) + (sub.isRepayment ? QStringLiteral(" 待还款") : QString());
    // Each arg() fills the lowest-numbered places still open, so the calls must follow %1 to %7;
    // the two calls with a pair of strings fill two places at once. A missing residual value reads
    // -1 and other missing fields read "-", so a field lost on the way shows up in the comparison.
    co_return QStringLiteral("debtors %1, sub-cases %2 (%3), guarantor %4, 残值 %5, 租期 %6, %7")
        .arg(info.debtorDtoList.size())
        .arg(info.subCases.size())
        .arg(subCases.join(QStringLiteral(", ")), info.guarantorName.value_or(QStringLiteral("-")))
        .arg(info.vehicleResidualValue.value_or(-1))
        .arg(info.leaseTerm.value_or(QStringLiteral("-")), info.remark ? QStringLiteral("备注") : QStringLiteral("-"));
}

// Each step's review state code, "-" for none.
QCoro::Task<QString> reviewStates(QString caseId)
{
    const QList<CaseLitigationDealTimeLine> steps = co_await caseService().getTimeline(caseId);
    QStringList states;
    // A step without a state must still add a word, or the states after it would seem to belong to
    // earlier steps.
    for (const CaseLitigationDealTimeLine &step : steps)
        states << (step.caseReviewStatus ? getCaseReviewStatusCode(*step.caseReviewStatus) : QStringLiteral("-"));
    co_return states.join(u' ');
}

// The bottom action and closed prompt each demo case stands for.
QCoro::Task<QString> actionRules()
{
    QStringList rules;
    // The cases are asked for one after another and the rules keep this order, which the expected
    // text of "detail action rules" repeats. A new id needs its part at the same place there.
    for (const char *id : { "c-1001", "c-1002", "c-1101", "c-1102", "c-1004", "c-1202", "c-1201" }) {
        const CaseInfoDetail info = co_await caseService().getCaseInfo(QString::fromLatin1(id));
        QString rule = QString::fromLatin1(id);
        // Exactly one action is named, and completion outranks the start of enforcement: c-1201
        // reads "complete", c-1102 "start", and a case with neither flag falls through to
        // "update".
        if (info.isComplete)
            rule += QStringLiteral(" complete");
        else if (info.startExecution)
            rule += QStringLiteral(" start");
        else
            rule += QStringLiteral(" update");
        if (info.isReviewing)
            rule += QStringLiteral(" reviewing");
        if (info.caseStage == LitigationStatus::withdrawalOfNonRepayment)
            rule += QStringLiteral(" 493");
        // A complete case gets no closed prompt. For the others isOver decides the wording even
        // when closeCaseStatus is set too: c-1002 is over and reads 已提前还款, while c-1101 has only
        // closeCaseStatus and reads 已调解还款.
        if (!info.isComplete && (info.closeCaseStatus || info.isOver))
            rule += info.isOver ? QStringLiteral(" 已提前还款") : QStringLiteral(" 已调解还款");
        rules << rule;
    }
    co_return rules.join(QStringLiteral(", "));
}

QCoro::Task<QString> filtered(bool isExecution, const char *status = nullptr)
{
    Json criteria = Json::object();
    // Without a status the key is left out altogether rather than sent as null, and the count then
    // covers the packages of every status.
    if (status)
        criteria["status"] = status;
    co_return co_await count(caseService().filterAssetPackages(isExecution, 1, criteria));
}

// A filled-in replacement for entry ed-3. It is returned by value, so a row can alter its own copy
// without touching what the other rows send.
DocTemplateReplacement replacement()
{
    DocTemplateReplacement entry;
    entry.id = QStringLiteral("ed-3");
    entry.fileId = QStringLiteral("f-sample");
    entry.name = QStringLiteral("还款记录");
    entry.fileSuffix = QStringLiteral("pdf");
    entry.fileSize = 1024;
    return entry;
}

} // namespace

// QtTest runs the rows in the order they are added here, and shows each name when its row fails.
void caseRows()
{
    row("package search", [] { return count(caseService().litigationSearch(QStringLiteral("501"), 1, QString())); },
        QStringLiteral("8"));
    row("package search by name", [] {
        return count(caseService().litigationSearch(QStringLiteral("501"), 1, QStringLiteral("二号")));
    }, QStringLiteral("2"));
    row("litigation packages", [] { return filtered(false); }, QStringLiteral("6"));
    // The three status rows split the total above: 3 on offer, 2 in hand and 1 completed make 6. A
    // demo package added under one of these statuses changes its own row and the total.
    row("litigation packages on offer", [] { return filtered(false, "0"); }, QStringLiteral("3"));
    row("litigation packages in hand", [] { return filtered(false, "1"); }, QStringLiteral("2"));
    row("litigation packages completed", [] { return filtered(false, "2"); }, QStringLiteral("1"));
    row("enforcement packages", [] { return filtered(true); }, QStringLiteral("2"));
    row("package filter options", [] {
        return record(caseService().getFilterCondition(false, QStringLiteral("501"), QString()));
    }, QStringLiteral("record"));
    // Added after the package counts, so those are read before this row asks for package 6003. The
    // answer itself must be JSON null.
    row("take a package", [] {
        return kind(caseService().litigationReceiving(
            QStringLiteral("6003"), QStringLiteral("501"), QStringLiteral("澄溪演示律师事务所")));
    }, QStringLiteral("null"));
    row("package contract", [] { return optional(caseService().getContractId(QStringLiteral("6001"))); },
        QStringLiteral("record"));
    row("case", [] { return record(caseService().getCaseInfo(QStringLiteral("c-1001"))); }, QStringLiteral("record"));
    row("case with an agreement on record", [] {
        return record(caseService().getCaseInfo(QStringLiteral("c-1102")));
    }, QStringLiteral("record"));
    row("case timeline", [] { return count(caseService().getTimeline(QStringLiteral("c-1002"))); }, QStringLiteral("2"));
    // Both timeline calls give 2 for c-1002, so this case cannot tell them apart. The rows for
    // c-1001 do: five steps in full, one when only passed steps are asked for.
    row("case timeline, passed", [] {
        return count(caseService().getTimelinePass(QStringLiteral("c-1002")));
    }, QStringLiteral("2"));
    row("full case for the detail page", [] { return detailSections(QStringLiteral("c-1001")); },
        QStringLiteral("debtors 2, sub-cases 2 (c-1001-1 待还款, c-1001-2), guarantor 刘某, 残值 35, 租期 36, 备注"));
    // Five steps, of which the last carries no review state and so reads "-".
    row("timeline in every review state", [] { return reviewStates(QStringLiteral("c-1001")); },
        QStringLiteral("0 3 2 1 -"));
    row("timeline, passed steps only", [] {
        return count(caseService().getTimelinePass(QStringLiteral("c-1001")));
    }, QStringLiteral("1"));
    row("sub-case, read-only detail", [] { return record(caseService().getCaseInfo(QStringLiteral("c-1001-1"))); },
        QStringLiteral("record"));
    row("detail action rules", [] { return actionRules(); },
        QStringLiteral("c-1001 update, c-1002 update 已提前还款, c-1101 update 已调解还款, c-1102 start, "
                       "c-1004 update reviewing, c-1202 update 493, c-1201 complete"));
    row("start enforcement", [] { return done(caseService().startExecution(QStringLiteral("c-2001"))); },
        QStringLiteral("done"));
    row("package evidence catalogue", [] {
        return count(caseService().getAssetPackageDocTemplateList(QStringLiteral("6001"), QStringLiteral("pe-01")));
    }, QStringLiteral("2"));
    // The same catalogue as the row above, which counts its 2 nodes; this one looks inside them
    // and finds six entries, three of them marked.
    row("package catalogue marks", [] {
        return marks(caseService().getAssetPackageDocTemplateList(QStringLiteral("6001"), QStringLiteral("pe-01")));
    }, QStringLiteral("民事起诉状+ 授权委托书- 委托合同+ 结清证明- 缴费凭证+ 催收记录-"));
    row("package template", [] { return templateFile(caseService().getTemplateDetail(QStringLiteral("pk-1"))); },
        QStringLiteral("民事起诉状.docx template"));
    row("case evidence catalogue", [] {
        return count(caseService().getCaseDocTemplateList(QStringLiteral("6001"), QStringLiteral("c-1001"), std::nullopt));
    }, QStringLiteral("2"));
    row("evidence entry", [] { return record(caseService().getTemplateDetail(QStringLiteral("ed-1"))); },
        QStringLiteral("record"));
    row("replace a package entry", [] { return record(caseService().replaceAssetDocTemplate(replacement())); },
        QStringLiteral("record"));
    // Only the id, file and suffix differ from the shared replacement, so the name sent is still
    // 还款记录. The expected 授权委托书.docx shows that the entry keeps its own name and stays a template.
    row("replace a package template", [] {
        DocTemplateReplacement replacing = replacement();
        replacing.id = QStringLiteral("pk-2");
        replacing.fileId = QStringLiteral("f-tpl-complaint");
        replacing.fileSuffix = QStringLiteral("docx");
        return templateFile(caseService().replaceAssetDocTemplate(replacing));
    }, QStringLiteral("授权委托书.docx template"));
    // The same replacement as for the package entry, ed-3 included; the case id passed beside it
    // is what makes it the case's.
    row("replace a case entry", [] {
        return record(caseService().replaceCaseDocTemplate(replacement(), QStringLiteral("c-1001")));
    }, QStringLiteral("record"));
    // Nothing is chosen here, and the service must accept that as well.
    row("choose entries", [] {
        return done(caseService().saveSelectedDoc(QStringLiteral("6001"), {}, QStringLiteral("pe-01")));
    }, QStringLiteral("done"));
    row("case file sample", [] {
        return record(caseService().getGroupVolumeSample(QStringLiteral("6001"), QStringLiteral("pe-01")));
    }, QStringLiteral("record"));
    // The 4 is the number of counters in the list, not the sum of what they count.
    row("review counters", [] { return count(caseService().findPageCount(false, QStringLiteral("501"))); },
        QStringLiteral("4"));
    row("repayment counters", [] {
        return record(caseService().getRepaymentSearchCondition(std::nullopt, QStringLiteral("501")));
    }, QStringLiteral("record"));
    // The name (third) and the status (last) are left open here, which gives all 7. The rows below
    // fill in one of them at a time, and each narrows the list to 2.
    row("repayments", [] {
        return count(caseService().getRepaymentList(std::nullopt, QStringLiteral("501"), std::nullopt, 1, std::nullopt));
    }, QStringLiteral("7"));
    row("repayments of the mediation centre", [] {
        return count(caseService().getRepaymentList(std::nullopt, QStringLiteral("502"), std::nullopt, 1, std::nullopt));
    }, QStringLiteral("2"));
    // An organisation without repayments must give an empty list, read as "0", and not an error,
    // which would read "fails".
    row("repayments of another organisation", [] {
        return count(caseService().getRepaymentList(std::nullopt, QStringLiteral("503"), std::nullopt, 1, std::nullopt));
    }, QStringLiteral("0"));
    row("repayments, paid", [] {
        return count(caseService().getRepaymentList(
            std::nullopt, QStringLiteral("501"), std::nullopt, 1, QStringLiteral("1")));
    }, QStringLiteral("2"));
    row("repayments by name", [] {
        return count(caseService().getRepaymentList(
            std::nullopt, QStringLiteral("501"), QStringLiteral("张"), 1, std::nullopt));
    }, QStringLiteral("2"));
    row("repayment bill", [] { return record(caseService().getRepaymentBill(QStringLiteral("c-1001"))); },
        QStringLiteral("record"));
    row("settled repayment bill", [] {
        return certificates(caseService().getRepaymentBill(QStringLiteral("c-1003")));
    }, QStringLiteral("repaid f-settle"));
    row("case index this month", [] {
        const QDate today = QDate::currentDate();
        return count(caseService().getCaseIndexList(1, today.month(), today.year()));
    }, QStringLiteral("3"));
    row("case index declaration", [] {
        AddressInfo province;
        province.id = QStringLiteral("330000");
        province.text = QStringLiteral("浙江省");
        AddressInfo city;
        city.id = QStringLiteral("330100");
        city.text = QStringLiteral("杭州市");
        // City goes first and province fourth. Both are AddressInfo, so the compiler would not
        // notice a swap.
        return done(caseService().saveCaseIndex(city, std::nullopt, std::nullopt, province, 1, 5, 2027));
    }, QStringLiteral("done"));
    row("home case counters", [] {
        return record(caseStatusService().getCaseInfoByEmployee(QStringLiteral("501")));
    }, QStringLiteral("record"));
    // 502 is the id that the repayment rows use for the mediation centre.
    row("home case counters, mediation", [] {
        return record(caseStatusService().getCaseInfoByEmployee(QStringLiteral("502")));
    }, QStringLiteral("record"));
}

} // namespace readback
