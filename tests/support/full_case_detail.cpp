/*
 * Builds one JSON object in memory and returns it by value. The debtor objects are made first and
 * go in as a nested array; four loops over key tables then give each key of a group the same
 * value. Since a group shares one value, a reader that mixes up two of its keys still gets the
 * expected value.
 */
#include "support/full_case_detail.h"

#include <nlohmann/json.hpp>

#include <QByteArray>

namespace testsupport {

Json fullCaseDetailJson(int debtors)
{
    // Starting from an array rather than a null value keeps debtorDtoList an array, [], when
    // debtors is 0 or negative and the loop never runs.
    Json list = Json::array();
    for (int i = 1; i <= debtors; ++i) {
        const QByteArray index = QByteArray::number(i);
        // The index completes the card number: 17 fixed digits and i = 1 give 18 characters, while
        // i = 10 gives 19. Only the name and this number differ between debtors.
        list.push_back(Json { { "debtorName", ("债务人" + index).toStdString() }, { "debtorSex", "1" },
            { "debtorNation", "汉" }, { "debtorBirthday", "1990-05-01 00:00:00" },
            { "debtorIdCard", ("11010119900501001" + index).toStdString() }, { "debtorAddressIdCard", "北京市东城区" },
            { "debtorAddress", "北京市西城区" }, { "debtorPhone", "13800000000" }, { "debtorDomicile", "东城区人民法院" } });
    }
    Json full { { "debtorDtoList", list }, { "guarantorSex", "2" } };
    const char *texts[] = { "creditorName", "creditorAddress", "creditorLegalPerson", "creditorLegalPersonPosition",
        "creditorLegalPersonTel", "guarantorName", "guarantorNation", "guarantorIdCard", "guarantorAddress",
        "guarantorPhone", "guaranteeCompanyName", "guaranteeCreditCode", "guaranteeContractNo",
        "guaranteeLegalPersonName", "guaranteeLegalPersonMobile", "guaranteeAddress", "guaranteeTelephone",
        "debtContractNo", "creditCardNumber", "frameNumber", "carNumber", "carType", "engineNumber", "remark" };
    // Assigning through full[key] adds a missing key and overwrites a present one, so a name put
    // in two tables would silently keep the value of the later loop.
    for (const char *key : texts)
        full[key] = "浙江省杭州市西湖区文三路溪源大厦十二层";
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
    // A JSON integer, unlike the counts above, which are strings of digits.
    for (const char *key : numbers)
        full[key] = 1;
    return full;
}

} // namespace testsupport
