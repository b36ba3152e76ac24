#pragma once

#include "model/entity/case_info.h"
#include "model/entity/case_litigation_status.h"
#include "model/entity/debtor.h"
#include "model/entity/repayment_info.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// The full record of one case: loan, lease, guarantee and creditor
// particulars, the litigation stage, the flags that steer the detail and
// status-update views, the debtors, the agreed repayment and the sub-cases.
// Amounts are in yuan, rates in percent; counts and dates travel as text.
struct CaseInfoDetail
{
    std::optional<QString> caseId; // the case's id
    std::optional<QString> caseNo; // the case number
    std::optional<QString> assetPkgId; // the asset package (with projectEvidenceId it selects the document catalogue)
    std::optional<double> loadAmount; // loan principal
    std::optional<QString> debtContractNo; // debt contract number
    std::optional<double> interestRate; // interest rate (%)
    std::optional<double> debtAmount; // principal owed
    std::optional<double> compoundInterest; // compound interest
    std::optional<double> additionalFees; // additional amount
    std::optional<QString> borrowingDate; // loan date
    std::optional<QString> expirationDate; // loan due date
    std::optional<QString> overdueTime; // overdue since
    std::optional<double> paidUpLoan; // amount repaid
    std::optional<double> sueAmount; // amount sued for
    std::optional<QString> creditorName; // the creditor company's name
    std::optional<QString> debtorName; // the debtor's name
    std::optional<QString> instalmentsNum; // number of instalments
    std::optional<double> remainingOutstandingPrincipal; // principal still unpaid
    std::optional<double> vehicleResidualValue; // residual value of the vehicle
    std::optional<QString> numberOfRepayments; // number of instalments repaid
    std::optional<double> guidePrice; // manufacturer's guide price
    std::optional<double> principalRepaid; // principal repaid
    std::optional<double> rentArrears; // unpaid rent
    std::optional<double> totalInstallmentAmount; // total of the instalments
    std::optional<double> initialAmount; // first instalment
    std::optional<double> initialHandlingFee; // fee of the first instalment
    std::optional<double> everyPeriodAmount; // amount per instalment
    std::optional<double> processingFeePerPeriod; // fee per instalment
    std::optional<double> commissionRate; // fee rate (%)
    std::optional<double> totalHandlingFee; // total fees
    std::optional<double> interestAmount; // interest
    std::optional<double> penaltyInterestRate; // penalty interest rate (%)
    std::optional<double> penaltyInterestAmount; // penalty interest
    std::optional<double> lateFee; // late fee
    std::optional<double> postLoanManagementFeeInterestRate; // post-loan management fee rate (%)
    std::optional<double> postLoanManagementFeeInterestAmount; // post-loan management fee
    std::optional<double> arrearsGoodsBalance; // arrears less the value of the goods
    std::optional<double> reduceAmount; // amount waived
    std::optional<double> compensationInterest; // interest of the guarantor's compensatory payment
    std::optional<double> compensationInterestPenalty; // penalty interest of the compensatory payment
    std::optional<double> compoundInterestRate; // compound interest rate (%)
    std::optional<double> financingServiceRate; // financing service fee rate (%)
    std::optional<double> financingServiceFee; // financing service fee
    std::optional<QString> signingDate; // lease signing date
    std::optional<QString> lastRepaymentTime; // time of the last repayment
    std::optional<QString> applicationTime; // application time
    std::optional<QString> guaranteeDate; // guarantee date
    std::optional<double> downPaymentAmount; // down payment
    std::optional<double> overdueRent; // overdue rent
    std::optional<double> periodRental; // monthly rent
    std::optional<double> clientActualRent; // rent actually paid by the customer
    std::optional<QString> frameNumber; // vehicle frame number
    std::optional<QString> leaseTerm; // lease term in months
    std::optional<QString> creditCardNumber; // credit card number
    std::optional<QString> vehiclePurchaseDate; // vehicle purchase date
    std::optional<QString> leaseHandoverListTime; // time of the lease handover list
    std::optional<QString> reclaimVehicleTime; // time the vehicle was taken back
    std::optional<QString> handleVehicleTime; // time the vehicle was disposed of
    std::optional<QString> paidPeriodsNum; // number of periods paid
    std::optional<double> paidPeriodsRent; // rent of the paid periods
    std::optional<double> damagesInterestRate; // liquidated damages rate (%)
    std::optional<double> liquidatedDamages; // liquidated damages
    std::optional<double> vehicleDisposalAmount; // proceeds of the vehicle's disposal
    std::optional<QString> compensationTime; // date of the compensatory payment
    std::optional<double> compensationAmount; // compensatory payment
    std::optional<QString> delegationNominalDate; // date of the transfer of the claim
    std::optional<QString> closingDate; // closing date
    std::optional<QString> contractSignDate; // contract signing date
    std::optional<QString> carNumber; // licence plate
    std::optional<QString> remark; // remark
    std::optional<QString> guarantorName; // the guarantor's name
    std::optional<QString> guarantorAddress; // address on the guarantor's identity card
    std::optional<QString> guarantorPhone; // the guarantor's phone
    std::optional<QString> guaranteeCompanyName; // the guarantee company
    std::optional<QString> guaranteeCreditCode; // its unified credit code
    std::optional<QString> guaranteeContractNo; // guarantee contract number
    std::optional<QString> guaranteeAddress; // the guarantee company's address
    std::optional<QString> guaranteeTelephone; // the guarantee company's phone
    std::optional<QString> guaranteeLegalPersonName; // its legal representative
    std::optional<QString> guaranteeLegalPersonMobile; // its legal representative's phone
    std::optional<QString> guarantorSex; // "1" male, "2" female
    std::optional<QString> guarantorBirthday; // the guarantor's date of birth
    std::optional<QString> guarantorNation; // the guarantor's ethnic group
    std::optional<QString> guarantorIdCard; // the guarantor's identity card number
    std::optional<QString> creditorAddress; // the creditor company's address
    std::optional<QString> creditorLegalPerson; // its legal representative
    std::optional<QString> creditorLegalPersonPosition; // that person's position
    std::optional<QString> creditorLegalPersonTel; // the creditor's contact phone
    std::optional<QString> carType; // vehicle model
    std::optional<QString> engineNumber; // engine number
    std::optional<QString> projectEvidenceId; // the evidence project of the case
    std::optional<QString> contractFileId; // file id of the cooperation agreement (PDF)
    QList<Debtor> debtorDtoList;
    LitigationStatus caseStage = LitigationStatus::pending;
    bool isReviewing = false; // a submitted update awaits review
    bool closeCaseStatus = false; // repaid through mediation, to be closed ("1")
    bool isComplete = false; // finished: no action is offered
    bool startExecution = false; // the enforcement stage may start now
    bool isOver = false; // repaid early, to be closed
    std::optional<RepaymentInfo> repaymentInfo;
    QList<CaseInfo> subCases;

    // One pass over the object's members: the record has over a hundred keys.
    static CaseInfoDetail fromJson(const Json &json);
    // All but "subCases", which the reader of a big case reads in steps.
    static CaseInfoDetail fromJsonWithoutSubCases(const Json &json);
};
