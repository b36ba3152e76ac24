// The cases area: asset packages and their acceptance, the case record and
// its timelines, evidence catalogues and templates, review counters,
// repayments, case-index declarations and the home case counters.
#include "demo_world.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <optional>

namespace standin::cases {

// Builds an in-memory set of packages, cases, repayments, evidence and declarations, and answers
// the matching service routes from it. addCaseRoutes calls initialState once, copies each case's
// stage and review flag into the CaseBook, then registers handlers that share that one State. A
// case's position is read from the book: current() lays it over a copied row or record, so the
// stage fields stored here act as starting values. Handlers that accept a package, replace or mark
// evidence, start execution or save a declaration change State in place, and later requests see
// the result.
struct State
{
    // Each package embeds its own list rows under caseInfoList. They are separate copies from the
    // records in cases, so a change to one does not reach the other; what must agree between them
    // goes through the CaseBook.
    Json packages = Json::array();
    // Records here name the stage caseStage and the review flag isReviewing, while list rows use
    // litigationStatus and reviewStatus. current() depends on that difference.
    Json cases = Json::object(); // by case id
    // One case may have several rows and a row may have a null caseId, so caseId is no unique key
    // here.
    Json repayments = Json::array();
    Json caseIndex = Json::array();
    Json templates = Json::object(); // evidence entries by id
    Json packageNodes = Json::array(); // the package catalogue, marks and templates in place
    Json timelines = Json::object(); // by case id; others get the short default
};

// Builds the row shape that lists, filters and sub-cases share. caseDetail reads caseId,
// litigationStatus, debtorName, debtorDomicileArea and sueAmount back from it through a const
// reference, where a missing key is undefined behaviour, so those keys have to stay. sueAmount
// must remain a number because the amount filter reads it as a double.
Json caseRow(const char *caseId, const char *debtor, const char *area, const char *stage, double sue)
{
    return Json { { "id", caseId }, { "caseId", caseId }, { "partyACoName", "溪源消费金融有限公司" }, { "status", "1" },
        { "litigationStatus", stage }, { "debtorName", debtor }, { "debtorDomicileArea", area },
        { "isRepayment", false }, { "closeCaseStatus", "0" }, { "reviewStatus", false }, { "sueAmount", sue } };
}

// The mode is written twice, as businessType and as disposalMode; the list and the chips select by
// disposalMode. The size is given apart from the rows because a package on offer has a size but an
// empty case list: the package with id 6002 says 12 and holds no rows, and the counters then add
// up pkgSize instead of rows.
Json package(const char *id, const char *name, const char *mode, const char *status, int size, Json cases)
{
    return Json { { "id", id }, { "projectId", "p-01" }, { "batchId", "b-01" }, { "batchNo", "2026-12" },
        { "batchName", "2026年12月批次" }, { "pkgName", name }, { "pkgMaxSize", 50 }, { "pkgSize", size },
        { "creditorName", "溪源消费金融有限公司" }, { "businessType", mode }, { "lawyerCoId", "501" },
        { "lawyerCoName", "澄溪演示律师事务所" }, { "lawyerId", nullptr }, { "lawyerName", nullptr },
        { "areaId", "330100" }, { "areaName", "杭州市" }, { "jurisdictions", "杭州市西湖区人民法院" },
        { "contractFileId", "f-contract" }, { "receiveTime", nullptr }, { "status", status },
        { "createTime", "2026-12-01 09:00:00" }, { "averageDisposalAmount", 8650.5 },
        { "projectEvidenceId", "pe-01" }, { "debtorDomicileArea", "浙江省杭州市" }, { "caseCommission", "12%" },
        { "incentiveAmountStr", "回款 5% 奖励" }, { "caseInfoList", std::move(cases) },
        { "projectEvidenceSampleFile",
            Json { { "id", "s-01" }, { "sampleFileId", "f-sample" }, { "sampleFileName", "组卷样例" },
                { "sampleFileSuffix", "pdf" }, { "sampleFileUrl", nullptr } } },
        { "disposalMode", mode } };
}

// Derives the detail record from a list row, so both start with the same stage, debtor and amount.
// The row's litigationStatus becomes caseStage, and the record must not gain a litigationStatus
// key of its own, or current() would take it for a list row and leave caseStage unchanged. The one
// sued amount fills both sueAmount and debtAmount.
Json caseDetail(const Json &row, const char *packageId)
{
    return Json { { "caseId", row["caseId"] }, { "caseNo", "TJ-" + row["caseId"].get<std::string>() },
        { "assetPkgId", packageId }, { "caseStage", row["litigationStatus"] }, { "debtorName", row["debtorName"] },
        { "debtorIdCard", "330106199001011234" }, { "debtorPhone", "13600000001" }, { "debtorSex", "男" },
        { "debtorDomicile", row["debtorDomicileArea"] }, { "creditorName", "溪源消费金融有限公司" },
        { "sueAmount", row["sueAmount"] }, { "debtAmount", row["sueAmount"] }, { "borrowingDate", "2023-05-12" },
        { "debtContractNo", "XY-2023-0512-01" }, { "contractFileId", "f-contract" }, { "isReviewing", false },
        { "isComplete", false }, { "startExecution", false }, { "isOver", false }, { "closeCaseStatus", "0" },
        { "debtorDtoList", Json::array() } };
}

// A step starts as passed: review status "1" and a review date equal to the time of the step.
// Callers overwrite these two fields for any other state. The three entity fields start as null,
// and a step with details replaces the one it needs.
Json timelineEntry(const char *id, const char *caseId, const char *code, const char *name, const char *when)
{
    return Json { { "id", id }, { "caseId", caseId }, { "caseNo", std::string("TJ-") + caseId },
        { "operateCode", code }, { "operateName", name }, { "operator", "林澄" }, { "operatorId", "9001" },
        { "createTime", when }, { "caseReviewStatus", "1" }, { "caseReviewDate", when }, { "fileIds", nullptr },
        { "litigationEntity", nullptr }, { "caseExecutionEntity", nullptr }, { "repaymentInfoEntity", nullptr } };
}

// The defaults describe a template with a file. packageEntry starts from this and overrides what
// differs, and replaced() uses it for an id it does not know. The need mark is stored as the text
// "1" or "0", not as a boolean, and assetSelect writes the same form.
Json evidence(const char *id, const char *code, const char *name, bool need)
{
    return Json { { "id", id }, { "projectEvidenceId", "pe-01" }, { "catalogId", "cat-01" }, { "code", code },
        { "parentCode", "01" }, { "name", name }, { "titleName", name }, { "projectId", "p-01" },
        { "assetPkgId", nullptr }, { "caseId", nullptr }, { "isTemplate", true }, { "fileId", "f-sample" },
        { "fileSuffix", "pdf" }, { "fileUrl", nullptr }, { "fileSize", 48213 },
        { "createTime", "2026-12-01 09:00:00" }, { "modifyTime", nullptr }, { "need", need ? "1" : "0" } };
}

// c-1001 as the case detail shows it: every section of the detail grid
// filled, two debtors, a guarantor and two sub-cases.
void fillFullCase(Json &record)
{
    // These texts overwrite what caseDetail put under the same keys, such as caseNo, where the
    // generated "TJ-c-1001" gives way to a court number. Keys the record lacks are added.
    const Json texts { { "caseNo", "(2026)浙0106民初1024号" }, { "debtContractNo", "XY-2023-0512-01" }, { "borrowingDate", "2023-05-12" },
        { "expirationDate", "2025-05-12" }, { "overdueTime", "2025-06-01" }, { "instalmentsNum", "24" },
        { "numberOfRepayments", "9" }, { "signingDate", "2023-05-10" }, { "lastRepaymentTime", "2025-02-15 10:20:00" },
        { "applicationTime", "2023-05-08" }, { "guaranteeDate", "2023-05-12" }, { "frameNumber", "LSVAU2180N2183321" },
        { "leaseTerm", "36" }, { "creditCardNumber", "6222 0212 3456 7890" }, { "vehiclePurchaseDate", "2023-05-20" },
        { "leaseHandoverListTime", "2023-05-22" }, { "reclaimVehicleTime", "2025-08-03" },
        { "handleVehicleTime", "2025-09-18" }, { "paidPeriodsNum", "12" }, { "compensationTime", "2025-07-01" },
        { "delegationNominalDate", "2025-10-08" }, { "closingDate", "2026-05-12" }, { "contractSignDate", "2023-05-10" },
        { "carNumber", "浙A·D2468" }, { "carType", "轿车 1.5T 自动" }, { "engineNumber", "E4T15C-2208831" },
        { "remark", "债务人曾承诺分期还款，后失联。" }, { "creditorAddress", "浙江省杭州市西湖区文三路 398 号" },
        { "creditorLegalPerson", "陈溪源" }, { "creditorLegalPersonPosition", "董事长" },
        { "creditorLegalPersonTel", "0571-88886666" }, { "guarantorName", "刘某" }, { "guarantorSex", "2" },
        { "guarantorBirthday", "1985-03-09" }, { "guarantorNation", "汉族" }, { "guarantorIdCard", "330102198503091122" },
        { "guarantorAddress", "浙江省杭州市上城区解放路 12 号" }, { "guarantorPhone", "13700000002" },
        { "guaranteeCompanyName", "杭州信达融资担保有限公司" }, { "guaranteeCreditCode", "91330100MA2B3C4D5E" },
        { "guaranteeContractNo", "DB-2023-0512-07" }, { "guaranteeLegalPersonName", "孙信达" },
        { "guaranteeLegalPersonMobile", "13900000003" }, { "guaranteeAddress", "浙江省杭州市拱墅区湖墅南路 88 号" },
        { "guaranteeTelephone", "0571-87770000" }, { "projectEvidenceId", "pe-01" } };
    // Amounts are kept apart so that they go out as JSON numbers and not as text. The sueAmount of
    // 12800 repeats the list row of c-1001 and equals the sum of its two sub-cases, 8000 + 4800,
    // so a change to one of these calls for the others too.
    const Json numbers { { "loadAmount", 50000 }, { "interestRate", 24 }, { "debtAmount", 12800 },
        { "compoundInterest", 320.5 }, { "additionalFees", 150 }, { "paidUpLoan", 37200 }, { "sueAmount", 12800 },
        { "remainingOutstandingPrincipal", 11650.35 }, { "vehicleResidualValue", 35 }, { "guidePrice", 128800 },
        { "principalRepaid", 38349.65 }, { "rentArrears", 4200 }, { "totalInstallmentAmount", 57600 },
        { "initialAmount", 2400 }, { "initialHandlingFee", 60 }, { "everyPeriodAmount", 2400 },
        { "processingFeePerPeriod", 60 }, { "commissionRate", 2.5 }, { "totalHandlingFee", 1440 },
        { "interestAmount", 1536 }, { "penaltyInterestRate", 36 }, { "penaltyInterestAmount", 812.4 },
        { "lateFee", 200 }, { "postLoanManagementFeeInterestRate", 0.5 }, { "postLoanManagementFeeInterestAmount", 96 },
        { "arrearsGoodsBalance", 2600 }, { "reduceAmount", 500 }, { "compensationInterest", 420 },
        { "compensationInterestPenalty", 130.8 }, { "compoundInterestRate", 1.5 }, { "financingServiceRate", 3 },
        { "financingServiceFee", 1500 }, { "downPaymentAmount", 20000 }, { "overdueRent", 3600 },
        { "periodRental", 2400 }, { "clientActualRent", 28800 }, { "paidPeriodsRent", 28800 },
        { "damagesInterestRate", 5 }, { "liquidatedDamages", 640 }, { "vehicleDisposalAmount", 46000 },
        { "compensationAmount", 13100 } };
    for (const auto &[key, value] : texts.items())
        record[key] = value;
    for (const auto &[key, value] : numbers.items())
        record[key] = value;
    // Replaces the word caseDetail wrote with a code, in line with the debtors below and the
    // guarantor above, who also carry "1" or "2".
    record["debtorSex"] = "1";
    record["debtorDtoList"] = Json::array({
        Json { { "debtorName", "张某" }, { "debtorSex", "1" }, { "debtorNation", "汉族" },
            { "debtorBirthday", "1990-01-01" }, { "debtorIdCard", "330106199001011234" },
            { "debtorAddressIdCard", "浙江省杭州市西湖区古荡街道 7 号" }, { "debtorAddress", "浙江省杭州市余杭区五常大道 166 号" },
            { "debtorPhone", "13600000001" }, { "debtorDomicile", "杭州市西湖区人民法院" } },
        Json { { "debtorName", "张某某" }, { "debtorSex", "2" }, { "debtorNation", "回族" },
            { "debtorBirthday", "1992-07-18" }, { "debtorIdCard", "330106199207182248" },
            { "debtorAddressIdCard", "浙江省杭州市西湖区古荡街道 7 号" }, { "debtorAddress", "浙江省杭州市余杭区五常大道 166 号" },
            { "debtorPhone", "13600000011" }, { "debtorDomicile", "杭州市西湖区人民法院" } } });
    // Sub-cases are plain list rows inside the record. They get their own detail records later, in
    // addDetailCases, which reads this array.
    Json first = caseRow("c-1001-1", "张某", "浙江省杭州市西湖区", "420", 8000);
    first["isRepayment"] = true; // "待还款"
    record["subCases"] = Json::array({ first, caseRow("c-1001-2", "张某某", "浙江省杭州市余杭区", "412", 4800) });
}

// Steps of c-1001 in every review state: passed, rejected, cancelled, under
// review, and the reception without any.
Json fullTimeline()
{
    // With a null review status this step is left out of the passed-only timeline, which keeps an
    // entry only where the status equals "1".
    Json accepted = timelineEntry("tl-11", "c-1001", "0", "接收案件", "2026-11-20 09:00:00");
    accepted["caseReviewStatus"] = nullptr;
    accepted["caseReviewDate"] = nullptr;
    // Keeps the default status "1" from timelineEntry, and just its review date is moved. It is
    // therefore the one step of the five that getTimelinePass returns before any step is reported.
    Json registered = timelineEntry("tl-12", "c-1001", "412", "立案", "2026-11-25 10:30:00");
    registered["litigationEntity"] = Json { { "caseLitigationNo", "(2026)浙0106民初1024号" },
        { "caseReceivingDate", "2026-11-24" }, { "courtFilingFee", 1250 } };
    registered["fileIds"] = Json::array({ Json { { "id", "f-notice" }, { "fileName", "受理通知书" },
        { "fileSuffix", "pdf" }, { "fileSize", 48213 }, { "createTime", "2026-11-25 10:30:00" } } });
    registered["caseReviewDate"] = "2026-11-26 09:12:00";
    Json announced = timelineEntry("tl-13", "c-1001", "413", "立案后公告", "2026-11-28 15:00:00");
    announced["litigationEntity"] = Json { { "announceTime", "2026-11-28" }, { "announceFee", 300 },
        { "announceRemark", "人民法院报公告" } };
    announced["caseReviewStatus"] = "2";
    announced["caseReviewDate"] = "2026-11-29 11:00:00";
    Json court = timelineEntry("tl-14", "c-1001", "420", "开庭通知", "2026-12-01 09:40:00");
    court["litigationEntity"] = Json { { "trialSessionsDate", "2026-12-20 09:30:00" } };
    court["caseReviewStatus"] = "3";
    court["caseReviewDate"] = "2026-12-01 17:20:00";
    // The same step code as the one before it: a second hearing notice, open with status "0" and
    // no review date, follows the one with status "3". Code and case together do not identify a
    // step, the id does.
    Json waiting = timelineEntry("tl-15", "c-1001", "420", "开庭通知", "2026-12-10 14:05:00");
    waiting["litigationEntity"] = Json { { "trialSessionsDate", "2026-12-28 14:00:00" } };
    waiting["caseReviewStatus"] = "0";
    waiting["caseReviewDate"] = nullptr;
    // Newest first, because the timeline route puts the steps reported at run time, also newest
    // first, in front of this array without sorting.
    return Json::array({ waiting, court, announced, registered, accepted });
}

// The detail page's demo cases: the full one with its sub-cases, and one case
// for each bottom action rule and for each closed prompt.
void addDetailCases(State &state)
{
    // The record must already exist with the fields of caseDetail. On a missing key operator[]
    // would create a null value, and the case would then lack everything that fillFullCase does
    // not set.
    Json &full = state.cases["c-1001"];
    fillFullCase(full);
    state.timelines["c-1001"] = fullTimeline();
    // The loop reads through a reference into state.cases while adding entries to the same object.
    // This relies on insertion leaving references to other elements valid, as a std::map does; an
    // object type stored in a vector, such as nlohmann's ordered_json, would break it.
    for (const Json &sub : full["subCases"]) {
        Json detail = caseDetail(sub, "6001");
        detail["creditorName"] = sub["partyACoName"];
        // Storing the sub-case here makes its detail page answer and gives it an entry in the
        // CaseBook, which is filled from state.cases. It is in no package's caseInfoList, so the
        // lists, chips and home counters do not count it.
        state.cases[sub["caseId"].get<std::string>()] = std::move(detail);
    }
    // Both cases with closeCaseStatus "1" look alike in that field. What separates the two prompts
    // is isOver, set on the next line for this case and left false for c-1101.
    state.cases["c-1002"]["closeCaseStatus"] = "1"; // repaid early: "已提前还款"
    state.cases["c-1002"]["isOver"] = true;
    state.cases["c-1101"]["closeCaseStatus"] = "1"; // repaid through mediation: "已调解还款"
    // This stays true until the startExecution route clears it for the case.
    state.cases["c-1102"]["startExecution"] = true; // "启动执行"
    // On reads current() replaces this flag with the one in the CaseBook, which is taken from the
    // list row's reviewStatus. The row of c-1004 is true as well; changing the flag here alone
    // would not alter what the detail route returns.
    state.cases["c-1004"]["isReviewing"] = true; // "更新案件状态" disabled
    state.cases["c-1201"]["isComplete"] = true; // no bottom action
}

// An entry of the package catalogue: a template (a Word file under its
// title), a file of another kind, or one without a file.
Json packageEntry(const char *id, const char *code, const char *name, const char *fileId, const char *suffix,
    bool isTemplate, bool need)
{
    Json one = evidence(id, code, name, need);
    // The second character of the code picks the catalogue: "0101" gives "cat-11" and "0201" gives
    // "cat-12", the ids of the two package nodes. The code needs at least two characters, and a
    // new entry has to sit in the node its code points to.
    one["catalogId"] = std::string("cat-1") + code[1];
    // A default-constructed Json is null, so an entry that is no template has a null title.
    // Wrapping both branches in Json gives the conditional a single type.
    one["titleName"] = isTemplate ? Json(name) : Json();
    one["name"] = isTemplate ? Json(std::string(name) + "（模板）") : Json(name);
    one["isTemplate"] = isTemplate;
    // The pointer is tested first because building a JSON string from a null char pointer is
    // undefined behaviour. An entry without a file passes nullptr for both file and suffix and
    // gets two nulls.
    one["fileId"] = fileId ? Json(fileId) : Json();
    one["fileSuffix"] = suffix ? Json(suffix) : Json();
    return one;
}

// The id serves as the node's code too. The entries are taken by value and become part of the
// node, and packageEntryById later finds them there.
Json packageNode(const char *id, const char *name, int sort, Json entries)
{
    return Json { { "id", id }, { "projectEvidenceId", "pe-01" }, { "code", id }, { "name", name }, { "level", 1 },
        { "sort", sort }, { "need", nullptr }, { "isTemplate", false }, { "isDetail", false },
        { "evidenceDetails", std::move(entries) } };
}

// The entry of the package catalogue with the id, or null.
Json *packageEntryById(State &state, const std::string &id)
{
    // Goes through the nodes in order and returns a pointer into the stored entry, not a copy, so
    // callers can change it in place. The pointer holds as long as no entry is added to or removed
    // from the array it points into. Ids are expected to be unique across nodes, since the first
    // match ends the search.
    for (Json &node : state.packageNodes) {
        for (Json &one : node["evidenceDetails"]) {
            if (one["id"] == id)
                return &one;
        }
    }
    return nullptr;
}

// The order of the steps matters. Packages come first, the detail records are derived from their
// rows, and just then can repaymentInfo and addDetailCases add to those records; run earlier,
// their changes would be overwritten by caseDetail. The result is a shared pointer because the
// route handlers each keep a copy of it.
std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    Json reviewing = caseRow("c-1004", "赵某", "浙江省温州市", "421", 7200.5);
    reviewing["reviewStatus"] = true; // a reported step waits for review: "更新" is inert
    const Json firstCases = Json::array({ caseRow("c-1001", "张某", "浙江省杭州市", "412", 12800),
        caseRow("c-1002", "李某", "浙江省宁波市", "420", 9600), caseRow("c-1003", "王某", "浙江省杭州市", "0", 15300),
        reviewing });
    const Json secondCases = Json::array({ caseRow("c-1101", "周某", "浙江省湖州市", "411", 6400),
        caseRow("c-1102", "吴某", "浙江省嘉兴市", "431", 22000) });
    // Both stages are in completedStage, so these cases appear on the completed tab and count as
    // afterDisposal.
    const Json doneCases = Json::array({ caseRow("c-1201", "郑某", "浙江省台州市", "494", 5600),
        caseRow("c-1202", "冯某", "浙江省丽水市", "493", 4300) });
    const Json executionCases = Json::array({ caseRow("c-2001", "赵某", "浙江省绍兴市", "500", 20400),
        caseRow("c-2002", "孙某", "浙江省金华市", "520", 16800) });
    Json bare = package("6004", "演示四号资产包", "0", "0", 6, Json::array());
    // An offer without sample, commission or incentive texts.
    bare.erase("projectEvidenceSampleFile");
    // Null keeps the key with no value, while the sample above is erased and its key is gone. The
    // one package thus shows both ways in which a field can be absent.
    bare["caseCommission"] = nullptr;
    bare["incentiveAmountStr"] = nullptr;
    // The array order is the order in which lists return packages. Packages with status "0" are on
    // offer and have empty case lists; the others carry rows as many as their size says.
    // Accepting, listing and counting all depend on this status text.
    state->packages = Json::array({
        package("6001", "演示一号资产包", "0", "1", 4, firstCases),
        package("6005", "演示五号资产包", "0", "1", 2, secondCases),
        package("6002", "演示二号资产包", "0", "0", 12, Json::array()),
        package("6003", "演示三号资产包", "0", "0", 8, Json::array()),
        bare,
        package("6006", "演示六号资产包", "0", "2", 2, doneCases),
        package("6101", "演示执行一号资产包", "1", "1", 2, executionCases),
        package("6102", "演示执行二号资产包", "1", "0", 5, Json::array()),
    });
    for (const Json &one : state->packages) {
        // Each row of each package gets a detail record under its case id, so an id may occur in
        // just one package, or the later one would replace the earlier. The temporary string
        // behind c_str() lives until the end of the statement, by which time the record is built.
        for (const Json &row : one["caseInfoList"])
            state->cases[row["caseId"].get<std::string>()] = caseDetail(row, one["id"].get<std::string>().c_str());
    }
    // An agreement on record, part of it repaid: the repayment forms start from it.
    state->cases["c-1102"]["repaymentInfo"] = Json { { "agreedRepaymentAmount", 6000 },
        { "agreedRepaymentDate", "2027-01-15 00:00:00" }, { "instalmentCount", 6 }, { "instalmentDate", 15 },
        { "repaymentMode", "2" }, { "repaymentAmount", 1200 } };
    // Assignment copies the value, so the two cases have independent agreements from here on.
    state->cases["c-2002"]["repaymentInfo"] = state->cases["c-1102"]["repaymentInfo"];
    // Repayment dates and the declaration month are computed from the day the program starts,
    // which keeps some repayments past and others ahead whenever it is run.
    const QDate today = QDate::currentDate();
    // Every state, an abolished row, a mediation and a prepayment bill, and one row without a case.
    struct RepaymentRow
    {
        // May be null for a repayment that belongs to no case. Each use below checks it before
        // making a string of it.
        const char *caseId;
        const char *status;
        const char *source;
        const char *debtor;
    };
    // The position in this table also sets the amount and the date, so moving a row changes both.
    // c-1001 is listed twice on purpose of order: repaymentBill takes the status of its last row,
    // "1", not the "0" of the first.
    const RepaymentRow rows[] = { { "c-1001", "0", "3", "张某" }, { "c-1002", "1", "3", "李某" },
        { "c-1003", "2", "3", "王某" }, { "c-2001", "3", "6", "赵某" }, { "c-1004", "5", "2", "钱某" },
        { "m-3010", "1", "2", "孙某" }, { "m-3005", "0", "4", "周某" }, { nullptr, "0", "5", "吴某" },
        { "c-1001", "1", "3", "张某" } };
    // Amount and date follow the index. Row 0 gets 1200 and a date four days ago, row 4 gets 1600
    // and a date eight days ahead, and row 8 gets 2000 and twenty days ahead.
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const RepaymentRow &row = rows[i];
        // Status and case id are char pointers, so they are turned into std::string before
        // comparing; == on the pointers would compare addresses. The invalid mark is "1" just for
        // status "5". The null check must precede the test for "m-", and a row without a case
        // belongs to organisation 501.
        state->repayments.push_back(Json { { "caseId", row.caseId ? Json(row.caseId) : Json() },
            { "repaymentStatus", row.status }, { "creditorName", "溪源消费金融有限公司" }, { "debtorName", row.debtor },
            { "agreedRepaymentAmount", 1200 + 100 * i },
            { "agreedRepaymentDate", today.addDays(3 * i - 4).toString(Qt::ISODate).toStdString() },
            { "isInvalid", std::string(row.status) == "5" ? "1" : "0" }, { "sourceType", row.source },
            // The mediation cases' repayments are the mediation centre's.
            { "lawyerCoId", row.caseId && std::string(row.caseId).starts_with("m-") ? "502" : "501" } });
    }
    // All three rows carry the current year and month, so they answer a query for this month and
    // no other. The third has no county keys at all, so a reader has to allow for missing ones.
    // The save route numbers new rows on from these, starting with "ci-4".
    state->caseIndex = Json::array({ Json { { "id", "ci-1" }, { "provinceId", "330000" }, { "province", "浙江省" },
        { "cityId", "330100" }, { "city", "杭州市" }, { "countyId", "330106" }, { "county", "西湖区" },
        { "reportYear", today.year() }, { "reportMonth", today.month() }, { "reportNum", 30 }, { "assignedNum", 12 },
        { "disabled", false }, { "editable", true }, { "createTime", "2026-12-01 09:00:00" } },
        // One the service no longer lets the user change, and one for a whole city.
        Json { { "id", "ci-2" }, { "provinceId", "330000" }, { "province", "浙江省" }, { "cityId", "330200" },
            { "city", "宁波市" }, { "countyId", "330203" }, { "county", "海曙区" }, { "reportYear", today.year() },
            { "reportMonth", today.month() }, { "reportNum", 12 }, { "assignedNum", 12 }, { "disabled", true },
            { "editable", false }, { "createTime", "2026-12-01 09:30:00" } },
        Json { { "id", "ci-3" }, { "provinceId", "330000" }, { "province", "浙江省" }, { "cityId", "330900" },
            { "city", "舟山市" }, { "reportYear", today.year() }, { "reportMonth", today.month() }, { "reportNum", 6 },
            { "assignedNum", 0 }, { "disabled", false }, { "editable", true },
            { "createTime", "2026-12-02 14:00:00" } } });
    // Has to follow the loop over the packages, because it alters records that the loop creates.
    addDetailCases(*state);
    // Template ids start with "ed-" and package entries with "pk-". The two stores share one
    // lookup in the detail and selection routes, so their ids must not overlap.
    state->templates["ed-1"] = evidence("ed-1", "0101", "起诉状", true);
    state->templates["ed-2"] = evidence("ed-2", "0102", "借款合同", true);
    state->templates["ed-3"] = evidence("ed-3", "0103", "还款记录", false);
    // Unlike the case catalogue, which is put together on each request, this tree is stored whole,
    // so replacements and need marks are written straight into its entries.
    state->packageNodes = Json::array({ packageNode("cat-11", "起诉材料", 1,
                                            Json::array({ packageEntry("pk-1", "0101", "民事起诉状", "f-tpl-complaint",
                                                              "docx", true, true),
                                                packageEntry("pk-2", "0102", "授权委托书", "f-tpl-power", "docx", true, false),
                                                packageEntry("pk-3", "0103", "委托合同", "f-contract", "pdf", false, true) })),
        packageNode("cat-12", "证据材料", 2,
            Json::array({ packageEntry("pk-4", "0201", "结清证明", "f-settle", "pdf", false, false),
                packageEntry("pk-5", "0202", "缴费凭证", "f-receipt", "png", false, true),
                packageEntry("pk-6", "0203", "催收记录", nullptr, nullptr, false, false) })) });
    return state;
}

// Wraps the stored templates in a single node and stamps the requested case id on each. The
// entries are copied first, so asking for one case leaves the stored templates as they were. The
// templates are one set for all cases: what caseReplace stores shows in the catalogue of every
// case.
Json catalogue(const State &state, const Json &caseId)
{
    Json details = Json::array();
    for (const auto &[id, entry] : state.templates.items()) {
        Json one = entry;
        one["caseId"] = caseId;
        details.push_back(std::move(one));
    }
    return Json::array({ Json { { "id", "cat-01" }, { "projectEvidenceId", "pe-01" }, { "code", "01" },
        { "name", "起诉材料" }, { "level", 1 }, { "sort", 1 }, { "isTemplate", false }, { "isDetail", false },
        { "evidenceDetails", std::move(details) } } });
}

// A case's own materials beside the templates: one of every kind the print
// takes (a multi-page PDF, a Word file, a text, a picture) and one not yet
// uploaded.
Json caseMaterial(const char *id, const char *code, const char *name, Json fileId, Json suffix, const Json &caseId)
{
    // File id and suffix are passed as Json and not as char pointers, so that nullptr becomes a
    // JSON null without a check. This is how a material that is not uploaded is expressed.
    return Json { { "id", id }, { "projectEvidenceId", "pe-01" }, { "catalogId", "cat-02" }, { "code", code },
        { "parentCode", "02" }, { "name", name }, { "titleName", nullptr }, { "projectId", "p-01" },
        { "assetPkgId", nullptr }, { "caseId", caseId }, { "isTemplate", false }, { "fileId", std::move(fileId) },
        { "fileSuffix", std::move(suffix) }, { "fileUrl", nullptr }, { "fileSize", nullptr },
        { "createTime", "2026-12-02 10:00:00" }, { "modifyTime", nullptr }, { "need", "0" } };
}

// Starts from the template node and appends the case's materials as a second one. The materials
// are made anew on each call and are not kept in State, so the detail route does not find them by
// id.
Json caseCatalogue(const State &state, const Json &caseId)
{
    Json nodes = catalogue(state, caseId);
    const Json materials = Json::array({ caseMaterial("cm-1", "0201", "借款合同", "f-mat-contract", "pdf", caseId),
        caseMaterial("cm-2", "0202", "起诉状", "f-mat-complaint", "docx", caseId),
        caseMaterial("cm-3", "0203", "还款情况说明", "f-mat-note", "txt", caseId),
        caseMaterial("cm-4", "0204", "身份证明", "f-mat-identity", "png", caseId),
        caseMaterial("cm-5", "0205", "送达回证", nullptr, nullptr, caseId) });
    nodes.push_back(Json { { "id", "cat-02" }, { "projectEvidenceId", "pe-01" }, { "code", "02" },
        { "name", "案件材料" }, { "level", 1 }, { "sort", 2 }, { "isTemplate", false }, { "isDetail", false },
        { "evidenceDetails", materials } });
    return nodes;
}

// Works in three steps: find the entry to start from, lay the sent fields over a copy, and write
// the copy back to where it came from. The body must be a JSON object, since value() throws on any
// other type.
Json replaced(State &state, const DemoRequest &request, bool packageLevel)
{
    const Json &body = request.body();
    // A missing or non-text id becomes "ed-new". Further uploads without an id therefore replace
    // that same entry instead of adding more.
    const std::string id = body.value("id", Json()).is_string() ? body["id"].get<std::string>() : "ed-new";
    // The package catalogue is searched just for package-level requests. A null pointer here sends
    // both the lookup and the final write to the templates.
    Json *inPackage = packageLevel ? packageEntryById(state, id) : nullptr;
    // The package entry comes first, then a stored template, and an unknown id gets a fresh entry.
    // All three branches yield a copy, so nothing in State changes until the write at the end.
    Json entry = inPackage ? *inPackage
        : state.templates.contains(id) ? state.templates[id]
                                       : evidence(id.c_str(), "0199", "补充材料", false);
    // Just these fields are taken from the request; code, title, template flag and need mark keep
    // their values. The test is for presence, so a field sent as null does overwrite the old
    // value.
    for (const char *key : { "fileId", "name", "fileSuffix", "fileUrl", "fileSize", "caseId", "assetPkgId" }) {
        if (body.contains(key))
            entry[key] = body[key];
    }
    // A replaced template stays a template under its title.
    if (inPackage)
        *inPackage = entry;
    else
        state.templates[id] = entry;
    return entry;
}

QString own(const DemoRequest &request, const char *name)
{
    return request.criterion(name);
}

// Certificate and review status are Json so that a record without a certificate can pass nullptr.
Json repaymentRecord(int amount, const char *date, const Json &certificate, const Json &review)
{
    return Json { { "repaymentAmount", amount }, { "repaymentDate", date }, { "certificateUrl", certificate },
        { "reviewStatus", review } };
}

// A case's bill in the state of its list row: a settled one with its
// certificate, a running one with records in every review state, a timed-out
// one without records, the others paying in five instalments.
Json repaymentBill(const State &state, const std::string &caseId)
{
    // A case without a repayment row keeps "0". The loop has no early exit, so the last matching
    // row decides, and a row with a null case id matches no case.
    std::string status = "0";
    for (const Json &one : state.repayments) {
        if (one["caseId"] == caseId)
            status = one["repaymentStatus"].get<std::string>();
    }
    // The base bill adds up: two records of 1200 make the 2400 repaid, and 6000 agreed less 2400
    // leaves 3600. The branches below change the repaid and remaining amounts together to keep
    // that sum at 6000.
    Json bill = Json { { "id", "rb-" + caseId }, { "caseId", caseId }, { "caseNo", "TJ-" + caseId },
        { "creditorId", "cr-01" }, { "creditorName", "溪源消费金融有限公司" }, { "debtorName", "张某" },
        { "lawyerName", "林澄" }, { "disposalAmount", 12800 }, { "agreedRepaymentAmount", 6000 },
        { "agreedRepaymentDate", "2026-12-20" }, { "repaymentStatus", status }, { "repaymentStage", "1" },
        { "repaymentAmount", 2400 }, { "remainingAmount", 3600 }, { "repaymentChannel", "1" },
        { "repaymentMode", "2" }, { "instalmentCount", 5 }, { "sourceType", "3" },
        { "repaymentRecordList",
            Json::array({ repaymentRecord(1200, "2026-11-20", nullptr, "1"),
                repaymentRecord(1200, "2026-10-20", nullptr, "1") }) } };
    // Status is tested before the case id. c-1003 has status "2" and comes here, with a single
    // payment of 6000 and nothing remaining.
    if (status == "2") {
        bill["repaymentMode"] = "1";
        bill["instalmentCount"] = 1;
        bill["repaymentAmount"] = 6000;
        bill["remainingAmount"] = 0;
        bill["repaymentRecordList"] = Json::array({ repaymentRecord(6000, "2026-12-01", "f-settle", "1") });
    } else if (status == "3") {
        bill["repaymentAmount"] = 0;
        bill["remainingAmount"] = 6000;
        bill["repaymentRecordList"] = Json::array();
    } else if (caseId == "m-3010") {
        bill["repaymentRecordList"] = Json::array({ repaymentRecord(1200, "2026-12-10", nullptr, "0"),
            repaymentRecord(800, "2026-11-10", nullptr, "2"), repaymentRecord(1200, "2026-10-10", "f-settle", "1") });
    }
    return bill;
}

// The stages of the 已完成 tab: a case there is done with.
bool completedStage(const QString &code)
{
    // Built on the first call and shared after that. The list filter, the chips and the home
    // counters all ask this one function, which keeps their idea of a completed case the same; a
    // new final stage needs adding just here.
    static const QStringList codes { QStringLiteral("498"), QStringLiteral("494"), QStringLiteral("496"),
        QStringLiteral("593"), QStringLiteral("491"), QStringLiteral("492"), QStringLiteral("493"),
        QStringLiteral("495"), QStringLiteral("591"), QStringLiteral("592") };
    return codes.contains(code);
}

// Makes ids and codes comparable whether they were sent as text or as numbers: "501" and 501 both
// give 501. Null gives an empty text, which callers treat as not set. Other values come out as
// their JSON text.
QString textOf(const Json &value)
{
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// A list row or a case record with where its case stands now.
Json current(Json record, const CaseBook &book)
{
    // The record is taken by value, so what is changed and returned is a copy and State keeps its
    // starting values. A case the book does not know is returned as it came.
    const auto found = book.constFind(textOf(record["caseId"]));
    if (found == book.cend())
        return record;
    // The presence of litigationStatus tells a list row from a detail record. After c-1102 starts
    // execution, its row shows litigationStatus "500" and its record caseStage "500", both from
    // the same book entry.
    if (record.contains("litigationStatus")) {
        record["litigationStatus"] = text(found->stage);
        record["reviewStatus"] = found->reviewing;
    } else {
        record["caseStage"] = text(found->stage);
        record["isReviewing"] = found->reviewing;
    }
    return record;
}

// The criteria map of a list request.
const Json &example(const DemoRequest &request)
{
    // Static because the function returns a reference, which would dangle if this were an ordinary
    // local.
    static const Json none = Json::object();
    const Json &body = request.body();
    if (!body.is_object())
        return none;
    // Criteria may sit under searchExample or directly in the body; without a nested object the
    // body itself is used. The reference points into the request, so it must not be kept longer
    // than the request lives.
    const auto inner = body.find("searchExample");
    return inner != body.end() && inner->is_object() ? *inner : body;
}

// Reads a limit given as a number or as numeric text: 5000 and "5000" are the same limit. A
// missing key, null, or text that does not parse gives no value, which means no limit rather than
// zero.
std::optional<double> bound(const Json &criteria, const char *key)
{
    const auto value = criteria.find(key);
    if (value == criteria.end())
        return std::nullopt;
    if (value->is_number())
        return value->get<double>();
    bool parsed = false;
    const double number = textOf(*value).toDouble(&parsed);
    return parsed ? std::optional(number) : std::nullopt;
}

// Both ends are included, and a limit that is not set does not restrict. With a minimum of 8650.5,
// a package averaging 8650.5 is kept.
bool within(double value, const Json &criteria, const char *low, const char *high)
{
    const auto min = bound(criteria, low);
    const auto max = bound(criteria, high);
    return (!min || value >= *min) && (!max || value <= *max);
}

// The texts under `key` of a criteria list of objects.
QStringList chosen(const Json &criteria, const char *list, const char *key)
{
    // A missing list, or one that is no array, gives an empty result, and the filters take that as
    // no restriction. Items that are not objects or lack the key are skipped.
    QStringList values;
    const auto found = criteria.find(list);
    if (found == criteria.end() || !found->is_array())
        return values;
    for (const Json &one : *found) {
        if (one.is_object() && one.contains(key))
            values.append(textOf(one[key]));
    }
    return values;
}

// The filters of the litigation list that a case (as it stands now) passes:
// the tab's cases, the status chips, areas, creditors and sued amounts.
struct CaseFilter
{
    QString tab; // "1" in progress, "2" completed, else any
    QStringList stages; // the chosen chips
    QStringList areas;
    QStringList creditors;
    // A reference, not a copy: the criteria passed to the constructor must outlive the filter, so
    // a temporary may not be passed.
    const Json &criteria;

    // Areas and creditors are both read from partyACoName, since filterOptions offers its areas
    // under that same key.
    explicit CaseFilter(const Json &all)
        : tab(textOf(all.value("status", Json())))
        , areas(chosen(all, "areaNames", "partyACoName"))
        , creditors(chosen(all, "partyACoIdAndName", "partyACoName"))
        , criteria(all)
    {
        // The chosen stages are the keys of processNumber, the same shape in which filterOptions
        // returns the chips. The counts are ignored, so a stage sent with a count of 0 is still
        // chosen.
        const auto chips = all.find("processNumber");
        if (chips != all.end() && chips->is_object()) {
            for (const auto &[code, count] : chips->items())
                stages.append(QString::fromStdString(code));
        }
    }
    // A filter beyond the tab is set: packages without cases do not pass it.
    bool narrows() const
    {
        // The amount limits are tested for being set, not for their value, so a minimum of 0 also
        // counts as a filter.
        return !stages.isEmpty() || !areas.isEmpty() || !creditors.isEmpty() || bound(criteria, "minSueAmount")
            || bound(criteria, "maxSueAmount");
    }
    // The row must have gone through current() first, or the tab and stage checks would judge it
    // by its starting stage. Every filter that is set must be met; within a filter, one match
    // among the chosen values is enough.
    bool passes(const Json &row) const
    {
        const QString stage = textOf(row["litigationStatus"]);
        if ((tab == QLatin1String("1") && completedStage(stage)) || (tab == QLatin1String("2") && !completedStage(stage)))
            return false;
        if (!stages.isEmpty() && !stages.contains(stage))
            return false;
        // An area matches when the debtor's area contains it, so a chosen city is found in a text
        // that begins with the province. Creditors below must be equal in full.
        const QString area = textOf(row["debtorDomicileArea"]);
        if (!areas.isEmpty()
            && std::none_of(areas.begin(), areas.end(), [&area](const QString &one) { return area.contains(one); }))
            return false;
        if (!creditors.isEmpty() && !creditors.contains(textOf(row["partyACoName"])))
            return false;
        return within(row["sueAmount"].get<double>(), criteria, "minSueAmount", "maxSueAmount");
    }
};

// The litigation list as the request asks for it: the kind, the tab (on
// offer, in progress, completed), the organisation, the search text and
// every filter; each package with the cases that pass.
Json listedPackages(const State &state, const CaseBook &book, const DemoSession &session, const DemoRequest &request)
{
    const Json &criteria = example(request);
    const QString mode = textOf(criteria.value("disposalMode", Json()));
    const QString organisation = textOf(criteria.value("lawyerCoId", Json()));
    const QString like = textOf(criteria.value("likeStr", Json()));
    const CaseFilter filter(criteria);
    Json rows = Json::array();
    // A user outside the organisation gets an empty list and no error. When no organisation is
    // given, neither this check nor the organisation filter below applies.
    if (!organisation.isEmpty() && !session.belongsTo(request.user(), organisation))
        return rows;
    for (const Json &one : state.packages) {
        // The kind must match exactly. A request without disposalMode gives an empty text, and as
        // every package has "0" or "1", the result is empty.
        if (textOf(one["disposalMode"]) != mode || (!organisation.isEmpty() && textOf(one["lawyerCoId"]) != organisation))
            continue;
        if (!within(one["averageDisposalAmount"].get<double>(), criteria, "minAverageBidAmount", "maxAverageBidAmount"))
            continue;
        const bool onOffer = one["status"] == "0";
        // Tab "0" keeps just packages on offer, any other tab keeps just the rest, and with no tab
        // set both pass.
        if (filter.tab == QLatin1String("0") ? !onOffer : (!filter.tab.isEmpty() && onOffer))
            continue;
        // When the package name matches the search text, all its cases that pass the filter are
        // shown. Otherwise a case has to match on its own, by debtor or by id.
        const bool nameMatches = like.isEmpty() || textOf(one["pkgName"]).contains(like);
        Json cases = Json::array();
        for (const Json &row : one["caseInfoList"]) {
            // Overlaid before filtering, so a case changes tabs as soon as the book records its
            // new stage.
            Json now = current(row, book);
            if (filter.passes(now)
                && (nameMatches || textOf(now["debtorName"]).contains(like) || textOf(now["caseId"]).contains(like)))
                cases.push_back(std::move(now));
        }
        // A package without rows has nothing to filter, so it stays on its name alone, unless a
        // filter is set or the tab is the completed one. Once 6002 is accepted it still has no
        // rows: it shows on tab "1" and not on "2". A package with rows needs at least one that
        // passes.
        const bool kept = one["caseInfoList"].empty()
            ? nameMatches && !filter.narrows() && filter.tab != QLatin1String("2")
            : !cases.empty();
        if (!kept)
            continue;
        Json listed = one;
        // Just the list copy is narrowed. pkgSize keeps the full size and may exceed the number of
        // rows returned.
        listed["caseInfoList"] = std::move(cases);
        rows.push_back(std::move(listed));
    }
    return rows;
}

// The chips and counts of a tab: its cases by stage as they stand now; on
// the tab of packages on offer, the cases those packages hold.
Json filterOptions(const State &state, const CaseBook &book, const DemoSession &session, const DemoRequest &request)
{
    // Chips depend on kind, organisation and tab. The search text and the other filters are not
    // applied, so the counts stay the same while the user narrows the list.
    const Json &criteria = example(request);
    const QString tab = textOf(criteria.value("status", Json()));
    const QString organisation = textOf(criteria.value("lawyerCoId", Json()));
    // Without membership every package is skipped below, and the answer has a total of 0 and no
    // chips, though still the fixed areas and creditors.
    const bool allowed = organisation.isEmpty() || session.belongsTo(request.user(), organisation);
    QMap<QString, int> counts; // the chips in code order
    int total = 0;
    for (const Json &one : state.packages) {
        // This compares JSON values directly, so disposalMode must be sent as text here: a number
        // 0 does not equal "0".
        if (!allowed || one["disposalMode"] != criteria.value("disposalMode", Json())
            || (!organisation.isEmpty() && textOf(one["lawyerCoId"]) != organisation))
            continue;
        if (tab == QLatin1String("0")) {
            // Packages on offer hold no rows, so their size is counted and no chips arise. At the
            // start, kind "0" gives 12 + 8 + 6 = 26.
            total += one["status"] == "0" ? one["pkgSize"].get<int>() : 0;
            continue;
        }
        for (const Json &row : one["caseInfoList"]) {
            const QString stage = textOf(current(row, book)["litigationStatus"]);
            // The same tab rule as in CaseFilter::passes; the two must change together, or the
            // counts would no longer fit the list.
            if ((tab == QLatin1String("1") && completedStage(stage)) || (tab == QLatin1String("2") && !completedStage(stage)))
                continue;
            ++counts[stage];
            ++total;
        }
    }
    Json chips = Json::object();
    for (auto chip = counts.cbegin(); chip != counts.cend(); ++chip)
        chips[chip.key().toStdString()] = chip.value();
    return Json { { "areaNames",
                      Json::array({ Json { { "partyACoId", "330100" }, { "partyACoName", "杭州市" } },
                          Json { { "partyACoId", "330200" }, { "partyACoName", "宁波市" } } }) },
        { "partyACoIdAndName",
            Json::array({ Json { { "partyACoId", "cr-01" }, { "partyACoName", "溪源消费金融有限公司" } } }) },
        { "processNumber", std::move(chips) }, { "caseInfoNumber", total } };
}

// What a step is called on the timeline.
const char *stepName(const QString &code)
{
    // The values are string literals, so the returned pointer stays valid. An unknown code gives
    // an empty text instead of a null pointer, because timelineEntry builds a JSON string from it.
    static const QHash<QString, const char *> names { { QStringLiteral("411"), "先调立案" },
        { QStringLiteral("412"), "立案" }, { QStringLiteral("413"), "立案后公告" }, { QStringLiteral("420"), "开庭通知" },
        { QStringLiteral("421"), "开庭" }, { QStringLiteral("431"), "判决（胜诉）" }, { QStringLiteral("432"), "判决后公告" },
        { QStringLiteral("440"), "判决生效" }, { QStringLiteral("491"), "不予立案" }, { QStringLiteral("492"), "驳回起诉" },
        { QStringLiteral("493"), "非还款撤诉" }, { QStringLiteral("494"), "还款撤诉" },
        { QStringLiteral("495"), "判决（败诉）" }, { QStringLiteral("496"), "判决履行" }, { QStringLiteral("498"), "达成和解" },
        { QStringLiteral("520"), "执行立案" }, { QStringLiteral("591"), "不予执行" }, { QStringLiteral("592"), "执行终本" },
        { QStringLiteral("593"), "执行结案" } };
    return names.value(code, "");
}

// The steps reported while the stand-in runs, newest first.
Json reportedSteps(const CaseBook &book, const std::string &caseId)
{
    Json entries = Json::array();
    // value() gives a default entry with no steps for an unknown case and, unlike operator[], does
    // not add the case to the book.
    const QList<ReportedStep> steps = book.value(QString::fromStdString(caseId)).steps;
    // The index is signed, so the loop ends after 0, and with no steps it starts at -1 and does
    // not run.
    for (qsizetype i = steps.size() - 1; i >= 0; --i) {
        const ReportedStep &step = steps.at(i);
        // Numbered by position in the book, oldest first: the first step is "tl-r1" and keeps that
        // id when later ones are added, although it moves down the timeline.
        const std::string id = "tl-r" + std::to_string(i + 1);
        Json entry = timelineEntry(id.c_str(), caseId.c_str(), step.code.toUtf8().constData(), stepName(step.code),
            step.reportTime.toUtf8().constData());
        entry["caseReviewStatus"] = text(step.reviewStatus);
        entry["caseReviewDate"] = step.reviewTime.isEmpty() ? Json() : text(step.reviewTime);
        // The stored records must be valid JSON, as parse() throws otherwise. Their keys are laid
        // over the finished entry, which replaces the null entity fields; being last, they would
        // also win over the review fields set above.
        const Json records = Json::parse(step.records);
        for (const auto &[key, value] : records.items())
            entry[key] = value;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The firm's home counters: the cases on offer, and the taken cases by the
// stage they stand at now.
Json homeCounters(const State &state, const CaseBook &book)
{
    // Every counter is created with 0 so the answer has the full set of keys. The keys also decide
    // what may be counted, since the loop below skips a stage that has none.
    Json counts { { "beforeDisposal", 0 }, { "disposal", 0 }, { "afterDisposal", 0 }, { "caseSendStatus", 0 },
        { "mediation", 0 }, { "caseSendStatus290", 0 }, { "mediation391", 0 }, { "dataStatus110", 0 },
        { "dataStatus120", 0 }, { "caseSendStatus210", 0 } };
    for (const char *code : { "411", "412", "420", "421", "431", "440", "491", "492", "493", "494", "495", "496" })
        counts[std::string("litigation") + code] = 0;
    for (const char *code : { "500", "520", "591", "592", "593" })
        counts[std::string("execution") + code] = 0;
    for (const Json &one : state.packages) {
        if (one["status"] == "0") {
            // Adds the size because a package on offer has no rows. At the start this comes to 12
            // + 8 + 6 + 5 = 31 across both kinds, and caseSendStatus repeats the figure.
            counts["beforeDisposal"] = counts["beforeDisposal"].get<int>() + one["pkgSize"].get<int>();
            counts["caseSendStatus"] = counts["beforeDisposal"];
            continue;
        }
        for (const Json &row : one["caseInfoList"]) {
            const QString stage = book.value(textOf(row["caseId"])).stage;
            // Each taken case adds one to exactly one of these two totals. At the start that is 8
            // under disposal and 2 under afterDisposal.
            const std::string total = completedStage(stage) ? "afterDisposal" : "disposal";
            counts[total] = counts[total].get<int>() + 1;
            // Two stages have names of their own; the others become a prefix and the code, "412"
            // giving litigation412 and "500" giving execution500. A step such as "413" has no
            // counter and shows up just in the total.
            const std::string key = stage == QLatin1String("0") ? std::string("caseSendStatus290")
                : stage == QLatin1String("498")                  ? std::string("mediation")
                : (stage.startsWith(u'5') ? "execution" : "litigation") + stage.toStdString();
            if (counts.contains(key))
                counts[key] = counts[key].get<int>() + 1;
        }
    }
    return counts;
}

} // namespace standin::cases

namespace standin {

// Session and book are captured by reference and must outlive the handlers in the router. Calling
// this again would build a new State and reset the book's entries for these cases, losing reported
// steps.
void addCaseRoutes(DemoRouter &router, DemoSession &session, CaseBook &book)
{
    using namespace standin::cases;
    // Handlers capture this shared pointer by copy, so the State lives as long as any of them, and
    // all of them work on the same one.
    auto state = initialState();
    const QString orders = QStringLiteral("/order-service/");
    // Every case starts where its records put it.
    for (const auto &[id, record] : state->cases.items())
        book.insert(QString::fromStdString(id),
            CaseProgress { textOf(record["caseStage"]), textOf(record["debtorName"]), false, {} });
    // The review flag is in the list rows, so it is set in a second pass. It has to follow the
    // inserts above, which write complete entries with the flag false. Sub-cases have no list row
    // and keep false.
    for (const Json &one : state->packages) {
        for (const Json &row : one["caseInfoList"])
            book[textOf(row["caseId"])].reviewing = row["reviewStatus"].get<bool>();
    }

    router.on(orders + QStringLiteral("assetPackage/like/findPage"), [state, &book](const DemoRequest &request) {
        const QString like = own(request, "likeStr");
        Json rows = Json::array();
        for (const Json &one : state->packages) {
            if (!like.isEmpty() && !QString::fromStdString(one["pkgName"].get<std::string>()).contains(like))
                continue;
            // The package is copied so that the overlay of current stages does not write into
            // State.
            Json listed = one;
            for (Json &row : listed["caseInfoList"])
                row = current(row, book);
            rows.push_back(std::move(listed));
        }
        return ok(pageOf(rows, request));
    });
    router.on(orders + QStringLiteral("assetPackage/condition/findPage"), [state, &book, &session](const DemoRequest &request) {
        return ok(pageOf(listedPackages(*state, book, session, request), request));
    });
    router.on(orders + QStringLiteral("assetPackage/condition"), [state, &book, &session](const DemoRequest &request) {
        return ok(filterOptions(*state, book, session, request));
    });
    router.on(orders + QStringLiteral("assetPackage/receiving"), [state](const DemoRequest &request) {
        for (Json &one : state->packages) {
            // Acceptance changes just the status and the receive time. The package then leaves the
            // on-offer tab and its size leaves beforeDisposal: accepting 6002 at the start takes
            // that counter from 31 to 19. An unknown id falls through to the refusal at the end.
            if (one["id"] != request.criterion("id").toStdString())
                continue;
            if (one["status"] == "1")
                return refused(QStringLiteral("该资产包已被接收"));
            one["status"] = "1"; // 处置中
            one["receiveTime"] = "2026-12-14 10:00:00";
            return ok(nullptr);
        }
        return refused(QStringLiteral("资产包不存在"));
    });
    router.onPrefix(orders + QStringLiteral("assetPackageAnnex/findByAssetPackageId/"), [](const DemoRequest &request) {
        return ok(Json::array({ Json { { "id", "an-1" }, { "caseId", nullptr }, { "fileId", "f-contract" },
            { "fileName", "委托合同" }, { "fileSuffix", "pdf" }, { "fileUrl", nullptr }, { "fileSize", 120034 },
            { "typeCode", "1" }, { "createTime", "2026-12-01 09:00:00" }, { "modifyTime", nullptr },
            { "modifyUserId", nullptr }, { "modifyUserName", nullptr }, { "assetPackageId", text(request.tailAt(0)) } } }));
    });

    router.onPrefix(orders + QStringLiteral("orderCase/findByCaseId/"), [state, &book](const DemoRequest &request) {
        const std::string id = request.tailAt(0).toStdString();
        // Checked before the lookup because operator[] on this object would add an empty record
        // for an unknown id.
        if (!state->cases.contains(id))
            return refused(QStringLiteral("案件不存在"));
        return ok(current(state->cases[id], book));
    });
    // Shared by the two timeline routes, so the passed-only one is a pure filter of the full one.
    // Reported steps go first and the prepared ones follow. A case without a prepared timeline,
    // even an unknown id, gets the two default steps instead of a refusal.
    const auto timeline = [state, &book](const DemoRequest &request) {
        const std::string id = request.tailAt(0).toStdString();
        Json entries = reportedSteps(book, id);
        const Json earlier = state->timelines.contains(id)
            ? state->timelines[id]
            : Json::array({ timelineEntry("tl-1", id.c_str(), "0", "接收案件", "2026-12-02 09:00:00"),
                timelineEntry("tl-2", id.c_str(), "412", "立案", "2026-12-06 14:30:00") });
        for (const Json &entry : earlier)
            entries.push_back(entry);
        return entries;
    };
    router.onPrefix(orders + QStringLiteral("caseLog/getTimeline/"),
        [timeline](const DemoRequest &request) { return ok(timeline(request)); });
    // Only the steps that passed review.
    router.onPrefix(orders + QStringLiteral("caseLog/getTimelinePass/"), [timeline](const DemoRequest &request) {
        Json passed = Json::array();
        for (const Json &entry : timeline(request)) {
            if (entry["caseReviewStatus"] == "1")
                passed.push_back(entry);
        }
        return ok(passed);
    });
    // The case moves on to the enforcement stage.
    router.onPrefix(orders + QStringLiteral("assetExecution/startExecution/"), [state, &book](const DemoRequest &request) {
        const std::string id = request.tailAt(0).toStdString();
        if (!state->cases.contains(id))
            return refused(QStringLiteral("案件不存在"));
        // The offer to start is withdrawn in the record, while the new stage goes to the book
        // alone; the record's caseStage stays at its starting value and is overlaid on reads.
        // Lists, chips and counters follow at once, but no timeline step is added.
        state->cases[id]["startExecution"] = false;
        book[QString::fromStdString(id)].stage = QStringLiteral("500");
        return ok(nullptr);
    });

    router.onPrefix(orders + QStringLiteral("evidenceCatalog/assetPkgFindRootAndDetail/"),
        [state](const DemoRequest &) { return ok(state->packageNodes); });
    // The case id is read from the query and not from the path. It is not checked against the
    // known cases, so any id gets a catalogue stamped with it.
    router.onPrefix(orders + QStringLiteral("evidenceCatalog/caseFindRootAndDetail/"),
        [state](const DemoRequest &request) { return ok(caseCatalogue(*state, text(request.queryOr(QStringLiteral("caseId"))))); });
    router.onPrefix(orders + QStringLiteral("evidenceDetail/findByDetailId/"), [state](const DemoRequest &request) {
        const std::string id = request.tailAt(0).toStdString();
        // Package entries are looked up before templates, the same order as in replaced() and in
        // the selection route.
        if (const Json *inPackage = packageEntryById(*state, id))
            return ok(*inPackage);
        return state->templates.contains(id) ? ok(state->templates[id]) : refused(QStringLiteral("材料不存在"));
    });
    router.on(orders + QStringLiteral("evidenceDetail/assetPkgReplace"),
        [state](const DemoRequest &request) { return ok(replaced(*state, request, true)); });
    router.on(orders + QStringLiteral("evidenceDetail/caseReplace/"),
        [state](const DemoRequest &request) { return ok(replaced(*state, request, false)); });
    router.on(orders + QStringLiteral("evidenceDetail/assetSelect"), [state](const DemoRequest &request) {
        // The default array means a body without detailList changes nothing and still succeeds.
        // The list is a temporary that the range-for keeps alive for the whole loop.
        for (const Json &chosen : request.body().value("detailList", Json::array())) {
            const std::string id = chosen.value("id", Json()).is_string() ? chosen["id"].get<std::string>() : "";
            // Expects a JSON boolean and stores it as "1" or "0". A missing mark counts as not
            // needed, while a value of another type makes value() throw. An id found in neither
            // store is skipped.
            const char *mark = chosen.value("need", false) ? "1" : "0";
            if (Json *inPackage = packageEntryById(*state, id))
                (*inPackage)["need"] = mark;
            else if (state->templates.contains(id))
                state->templates[id]["need"] = mark;
        }
        return ok(nullptr);
    });
    router.onPrefix(orders + QStringLiteral("projectEvidence/findSampleFileById/"), [](const DemoRequest &) {
        return ok(Json { { "id", "s-01" }, { "sampleFileId", "f-sample" }, { "sampleFileName", "组卷样例" },
            { "sampleFileSuffix", "pdf" }, { "sampleFileUrl", nullptr } });
    });

    // An organisation's repayments, for its members.
    const auto ownedBy = [&session](const Json &one, const DemoRequest &request) {
        const QString organisation = own(request, "lawyerCoId");
        return session.belongsTo(request.user(), organisation) && textOf(one["lawyerCoId"]) == organisation;
    };
    router.on(orders + QStringLiteral("repaymentInfo/getConditionByOwner"), [state, ownedBy](const DemoRequest &request) {
        Json counts = Json::object();
        int total = 0;
        for (const Json &one : state->repayments) {
            if (!ownedBy(one, request))
                continue;
            ++total;
            const std::string code = one["repaymentStatus"].get<std::string>();
            // A status seen for the first time starts from 0, so the answer lists just the
            // statuses that occur. For 501 these are two each of "0" and "1" and one each of "2",
            // "3" and "5", which add up to the total of 7.
            counts[code] = counts.value(code, 0) + 1;
        }
        return ok(Json { { "totalElements", total }, { "processNumber", std::move(counts) } });
    });
    router.on(orders + QStringLiteral("repaymentInfo/getOwner"), [state, ownedBy](const DemoRequest &request) {
        const QString process = own(request, "process");
        const QString like = own(request, "likeStr");
        Json rows = Json::array();
        for (const Json &one : state->repayments) {
            if (!ownedBy(one, request))
                continue;
            // Status must be equal, while the debtor's name need just contain the search text.
            // Both are skipped when empty, and paging comes last so that it works on the filtered
            // rows.
            if (!process.isEmpty() && one["repaymentStatus"] != process.toStdString())
                continue;
            if (!like.isEmpty() && !QString::fromStdString(one["debtorName"].get<std::string>()).contains(like))
                continue;
            rows.push_back(one);
        }
        return ok(pageOf(rows, request));
    });
    router.onPrefix(orders + QStringLiteral("repaymentInfo/getRepaymentBill/"), [state](const DemoRequest &request) {
        return ok(repaymentBill(*state, request.tailAt(0).toStdString()));
    });

    router.on(orders + QStringLiteral("caseIndexReport/findPage"), [state](const DemoRequest &request) {
        Json rows = Json::array();
        for (const Json &one : state->caseIndex) {
            // The stored numbers are compared by their JSON text, so month 3 matches "3" and not
            // "03". A stored year or month must be a number: dump() puts quotes around text, and
            // such a row would match no query.
            if (one["reportYear"].dump() == request.criterion("reportYear").toStdString()
                && one["reportMonth"].dump() == request.criterion("reportMonth").toStdString())
                rows.push_back(one);
        }
        return ok(pageOf(rows, request));
    });
    // Adds a declaration or replaces the one with the same id. The body should bring reportYear
    // and reportMonth as numbers, because findPage reads both from every stored row.
    router.on(orders + QStringLiteral("caseIndexReport/save"), [state](const DemoRequest &request) {
        Json entry = request.body().is_object() ? request.body() : Json::object();
        // New ids continue from the number of rows, so the first one added to the three prepared
        // rows is "ci-4". This works because no route here removes a row.
        if (!entry.value("id", Json()).is_string())
            entry["id"] = "ci-" + std::to_string(state->caseIndex.size() + 1);
        // These four fields are set after the body is copied, so values sent by the client for
        // them do not count.
        entry["assignedNum"] = 0;
        entry["disabled"] = false;
        entry["editable"] = true;
        entry["createTime"] = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        for (Json &one : state->caseIndex) {
            if (one["id"] == entry["id"]) {
                // A change keeps what is already used and when it was declared.
                entry["assignedNum"] = one["assignedNum"];
                entry["createTime"] = one["createTime"];
                // The whole row is replaced, not merged: a field the request leaves out is gone
                // afterwards, except the two carried over above.
                one = entry;
                return ok(nullptr);
            }
        }
        state->caseIndex.push_back(std::move(entry));
        return ok(nullptr);
    });

    router.onPrefix(orders + QStringLiteral("caseInfoI/getCaseInfoByEmployee/"), [state, &book, &session](const DemoRequest &request) {
        // The organisation comes from the path, and membership is checked before anything is
        // counted.
        if (!session.belongsTo(request.user(), request.tailAt(0)))
            return forbidden();
        // The mediation organisation's dashboard shows its three totals.
        if (request.tailAt(0) == QLatin1String("502"))
            return ok(Json { { "beforeDisposal", 6 }, { "disposal", 9 }, { "afterDisposal", 4 }, { "mediation", 4 } });
        // The counters cover all packages of both kinds and do not filter by the organisation
        // asked for.
        return ok(homeCounters(*state, book));
    });
}

} // namespace standin
