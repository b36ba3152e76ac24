// The litigation case detail's large panes: the detail grid with every row
// (two debtors), the status tracking with 200 unfolded entries and, when
// given, the sub-case list of 300 cards. Each pane is opened (built, laid
// out and painted) and then resized back and forth across column counts;
// every step is timed from the change to the end of its repaint. The longest
// block is reported with the core count. It asserts nothing.
#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "ui/pages/case/litigation/litigation_info_detail_page.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "ui_block_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace bench_litigation_detail {

Json debtor(int index)
{
    const std::string n = std::to_string(index);
    return Json { { "debtorName", "债务人" + n }, { "debtorSex", "1" }, { "debtorNation", "汉" },
        { "debtorBirthday", "1990-05-01 00:00:00" }, { "debtorIdCard", "11010119900501001" + n },
        { "debtorAddressIdCard", "北京市东城区东华门街道" + n + "号" }, { "debtorAddress", "北京市西城区金融大街" + n + "号" },
        { "debtorPhone", "1380000000" + n }, { "debtorDomicile", "北京市东城区人民法院" } };
}

// Every row of every section filled.
CaseInfoDetail fullCase()
{
    Json full { { "debtorDtoList", Json::array({ debtor(1), debtor(2) }) }, { "guarantorSex", "2" } };
    const char *texts[] = { "creditorName", "creditorAddress", "creditorLegalPerson", "creditorLegalPersonPosition",
        "creditorLegalPersonTel", "guarantorName", "guarantorNation", "guarantorIdCard", "guarantorAddress",
        "guarantorPhone", "guaranteeCompanyName", "guaranteeCreditCode", "guaranteeContractNo",
        "guaranteeLegalPersonName", "guaranteeLegalPersonMobile", "guaranteeAddress", "guaranteeTelephone",
        "debtContractNo", "creditCardNumber", "frameNumber", "carNumber", "carType", "engineNumber", "remark" };
    for (const char *key : texts)
        full[key] = "溪源消费金融有限公司上海市浦东新区世纪大道一号金融中心三十八层";
    for (const char *key : { "instalmentsNum", "numberOfRepayments", "leaseTerm", "paidPeriodsNum" })
        full[key] = "36";
    const char *dates[] = { "guarantorBirthday", "contractSignDate", "applicationTime", "overdueTime", "borrowingDate",
        "expirationDate", "guaranteeDate", "delegationNominalDate", "lastRepaymentTime", "compensationTime",
        "signingDate", "closingDate", "vehiclePurchaseDate", "leaseHandoverListTime", "reclaimVehicleTime",
        "handleVehicleTime" };
    for (const char *key : dates)
        full[key] = "2026-01-02 10:00:00";
    const char *numbers[] = { "loadAmount", "debtAmount", "remainingOutstandingPrincipal", "sueAmount", "reduceAmount",
        "compensationAmount", "compensationInterest", "compensationInterestPenalty", "interestRate", "interestAmount",
        "penaltyInterestRate", "penaltyInterestAmount", "damagesInterestRate", "liquidatedDamages", "lateFee",
        "postLoanManagementFeeInterestRate", "postLoanManagementFeeInterestAmount", "compoundInterestRate",
        "compoundInterest", "financingServiceRate", "financingServiceFee", "additionalFees", "totalInstallmentAmount",
        "initialAmount", "initialHandlingFee", "everyPeriodAmount", "processingFeePerPeriod", "commissionRate",
        "totalHandlingFee", "paidUpLoan", "principalRepaid", "rentArrears", "vehicleResidualValue",
        "arrearsGoodsBalance", "guidePrice", "downPaymentAmount", "periodRental", "paidPeriodsRent",
        "vehicleDisposalAmount", "overdueRent", "clientActualRent" };
    for (const char *key : numbers)
        full[key] = 123456.78;
    return CaseInfoDetail::fromJson(full);
}

// Steps in turn through the statuses with submitted rows and files, every review state.
QList<CaseLitigationDealTimeLine> timeline(int count)
{
    const char *codes[] = { "412", "413", "420", "421", "431", "440", "494", "520" };
    const char *reviews[] = { "0", "1", "2", "3" };
    QList<CaseLitigationDealTimeLine> all;
    for (int i = 0; i < count; ++i) {
        const Json litigation { { "caseLitigationNo", "(2026)沪0115民初" + std::to_string(i) + "号" },
            { "caseReceivingDate", "2026-12-01" }, { "courtFilingFee", 350 }, { "announceTime", "2026-12-02" },
            { "announceFee", 200 }, { "announceRemark", "报纸公告" }, { "trialSessionsDate", "2026-12-10 09:30:00" },
            { "trialSessionsResult", "被告未到庭" }, { "judgmentDate", "2026-12-20" }, { "judgmentAmount", 12800.5 } };
        const Json files = Json::array({ Json { { "id", "f" + std::to_string(i) }, { "fileName", "文书" },
            { "fileSuffix", "pdf" } } });
        const Json entry { { "operateCode", codes[i % 8] }, { "operator", "林澄律师" },
            { "createTime", "2026-12-03 10:00:00" }, { "caseReviewStatus", reviews[i % 4] },
            { "caseReviewDate", "2026-12-04 09:30:00" }, { "litigationEntity", litigation }, { "fileIds", files },
            { "repaymentInfoEntity", Json { { "agreedRepaymentAmount", 6000 }, { "agreedRepaymentDate", "2027-01-01" } } } };
        CaseLitigationDealTimeLine one = CaseLitigationDealTimeLine::fromJson(entry);
        one.isExpanded = true;
        all.append(one);
    }
    return all;
}

struct Figures
{
    qint64 open = 0;
    qint64 resize = 0;
};

// Opens the pane at 1200 wide, then resizes it through one to four columns and back.
Figures measure(const std::function<QWidget *()> &make)
{
    using benchui::blockedMs;
    Figures figures;
    std::unique_ptr<QWidget> page;
    QElapsedTimer opening;
    opening.start();
    page.reset(make());
    page->resize(1200, 800);
    page->show();
    QCoreApplication::processEvents();
    page->repaint();
    figures.open = opening.elapsed();
    const int widths[] = { 1200, 900, 600, 300, 600, 900, 1200 };
    for (int round = 0; round < 3; ++round) {
        for (int width : widths)
            figures.resize = std::max(figures.resize, blockedMs(page.get(), [&page, width] { page->resize(width, 800); }));
    }
    return figures;
}

} // namespace bench_litigation_detail

int main(int argc, char **argv)
{
    using namespace bench_litigation_detail;
    QApplication app(argc, argv);
    const CaseInfoDetail detail = fullCase();
    const Figures grid = measure([&detail] { return new LitigationInfoDetailPage(detail); });
    benchui::report("detail grid, every row: open", grid.open);
    benchui::report("detail grid: longest resize", grid.resize);
    QList<CaseLitigationDealTimeLine> steps = timeline(200);
    const Figures process = measure([&steps] { return new LitigationInfoProcessPage(steps); });
    benchui::report("status tracking, 200 unfolded: open", process.open);
    benchui::report("status tracking: longest resize", process.resize);
    std::printf("longest block: %lld ms (%d cores)\n",
        static_cast<long long>(std::max({ grid.open, grid.resize, process.open, process.resize })),
        QThread::idealThreadCount());
    return 0;
}
