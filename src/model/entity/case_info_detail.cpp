/*
 * Reads the full case record from a table instead of one statement per key. Each row of fields
 * pairs a JSON key with a way of reading it and, for simple values, the member to fill.
 * FieldTable, built at compile time, finds the row for a key. read walks the incoming object once,
 * looks up each key and hands the value to readField, which switches on the row's kind. Keys
 * without a row are skipped, and members whose key does not arrive keep their defaults.
 */
#include "model/entity/case_info_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string_view>

using namespace JsonFields;

namespace {

// Text, decimal and flag write through the row's member pointer, and checkText stores nothing. The
// remaining kinds write a member that readField names itself, so a new kind needs a case there.
enum class Kind : std::uint8_t { text, decimal, checkText, closeCase, flag, stage, debtors, repayment, subCases };

// A row sets the one pointer that its kind uses and leaves the others null. The kind alone decides
// which pointer readField follows, and following a null member pointer is undefined behaviour, so
// kind and pointer must agree in each new row.
struct Field
{
    // The views point at string literals, which live as long as the program. The key serves both
    // for the lookup and as the name passed to the text, flag and nested readers.
    std::string_view key;
    Kind kind;
    // The three pointers are filled by position in the rows: text, then decimal, then flag.
    std::optional<QString> CaseInfoDetail::*text;
    std::optional<double> CaseInfoDetail::*decimal;
    bool CaseInfoDetail::*flag;
};

// Every key that the reader tests or keeps. "agencyFee" is read as a lenient
// decimal and dropped; that reading cannot fail, so it has no row.
constexpr Field fields[] = {
    { "caseId", Kind::text, &CaseInfoDetail::caseId, nullptr, nullptr },
    { "caseNo", Kind::text, &CaseInfoDetail::caseNo, nullptr, nullptr },
    { "assetPkgId", Kind::text, &CaseInfoDetail::assetPkgId, nullptr, nullptr },
    { "closeCaseStatus", Kind::closeCase, nullptr, nullptr, nullptr },
    { "caseOfAction", Kind::checkText, nullptr, nullptr, nullptr },
    { "loadAmount", Kind::decimal, nullptr, &CaseInfoDetail::loadAmount, nullptr },
    { "debtContractNo", Kind::text, &CaseInfoDetail::debtContractNo, nullptr, nullptr },
    { "interestRate", Kind::decimal, nullptr, &CaseInfoDetail::interestRate, nullptr },
    { "debtAmount", Kind::decimal, nullptr, &CaseInfoDetail::debtAmount, nullptr },
    { "compoundInterest", Kind::decimal, nullptr, &CaseInfoDetail::compoundInterest, nullptr },
    { "additionalFees", Kind::decimal, nullptr, &CaseInfoDetail::additionalFees, nullptr },
    { "borrowingDate", Kind::text, &CaseInfoDetail::borrowingDate, nullptr, nullptr },
    { "expirationDate", Kind::text, &CaseInfoDetail::expirationDate, nullptr, nullptr },
    { "overdueTime", Kind::text, &CaseInfoDetail::overdueTime, nullptr, nullptr },
    { "paidUpLoan", Kind::decimal, nullptr, &CaseInfoDetail::paidUpLoan, nullptr },
    { "judgmentResult", Kind::checkText, nullptr, nullptr, nullptr },
    { "sueAmount", Kind::decimal, nullptr, &CaseInfoDetail::sueAmount, nullptr },
    { "status", Kind::checkText, nullptr, nullptr, nullptr },
    { "creditorName", Kind::text, &CaseInfoDetail::creditorName, nullptr, nullptr },
    { "debtorName", Kind::text, &CaseInfoDetail::debtorName, nullptr, nullptr },
    { "stageName", Kind::checkText, nullptr, nullptr, nullptr },
    { "instalmentsNum", Kind::text, &CaseInfoDetail::instalmentsNum, nullptr, nullptr },
    { "remainingOutstandingPrincipal", Kind::decimal, nullptr, &CaseInfoDetail::remainingOutstandingPrincipal,
        nullptr },
    { "vehicleResidualValue", Kind::decimal, nullptr, &CaseInfoDetail::vehicleResidualValue, nullptr },
    { "numberOfRepayments", Kind::text, &CaseInfoDetail::numberOfRepayments, nullptr, nullptr },
    { "guidePrice", Kind::decimal, nullptr, &CaseInfoDetail::guidePrice, nullptr },
    { "principalRepaid", Kind::decimal, nullptr, &CaseInfoDetail::principalRepaid, nullptr },
    { "rentArrears", Kind::decimal, nullptr, &CaseInfoDetail::rentArrears, nullptr },
    { "totalInstallmentAmount", Kind::decimal, nullptr, &CaseInfoDetail::totalInstallmentAmount, nullptr },
    { "initialAmount", Kind::decimal, nullptr, &CaseInfoDetail::initialAmount, nullptr },
    { "initialHandlingFee", Kind::decimal, nullptr, &CaseInfoDetail::initialHandlingFee, nullptr },
    { "everyPeriodAmount", Kind::decimal, nullptr, &CaseInfoDetail::everyPeriodAmount, nullptr },
    { "processingFeePerPeriod", Kind::decimal, nullptr, &CaseInfoDetail::processingFeePerPeriod, nullptr },
    { "commissionRate", Kind::decimal, nullptr, &CaseInfoDetail::commissionRate, nullptr },
    { "totalHandlingFee", Kind::decimal, nullptr, &CaseInfoDetail::totalHandlingFee, nullptr },
    { "interestAmount", Kind::decimal, nullptr, &CaseInfoDetail::interestAmount, nullptr },
    { "penaltyInterestRate", Kind::decimal, nullptr, &CaseInfoDetail::penaltyInterestRate, nullptr },
    { "penaltyInterestAmount", Kind::decimal, nullptr, &CaseInfoDetail::penaltyInterestAmount, nullptr },
    { "lateFee", Kind::decimal, nullptr, &CaseInfoDetail::lateFee, nullptr },
    { "postLoanManagementFeeInterestRate", Kind::decimal, nullptr, &CaseInfoDetail::postLoanManagementFeeInterestRate,
        nullptr },
    { "postLoanManagementFeeInterestAmount", Kind::decimal, nullptr,
        &CaseInfoDetail::postLoanManagementFeeInterestAmount, nullptr },
    { "arrearsGoodsBalance", Kind::decimal, nullptr, &CaseInfoDetail::arrearsGoodsBalance, nullptr },
    { "reduceAmount", Kind::decimal, nullptr, &CaseInfoDetail::reduceAmount, nullptr },
    { "compensationInterest", Kind::decimal, nullptr, &CaseInfoDetail::compensationInterest, nullptr },
    { "compensationInterestPenalty", Kind::decimal, nullptr, &CaseInfoDetail::compensationInterestPenalty, nullptr },
    { "compoundInterestRate", Kind::decimal, nullptr, &CaseInfoDetail::compoundInterestRate, nullptr },
    { "financingServiceRate", Kind::decimal, nullptr, &CaseInfoDetail::financingServiceRate, nullptr },
    { "financingServiceFee", Kind::decimal, nullptr, &CaseInfoDetail::financingServiceFee, nullptr },
    { "signingDate", Kind::text, &CaseInfoDetail::signingDate, nullptr, nullptr },
    { "lastRepaymentTime", Kind::text, &CaseInfoDetail::lastRepaymentTime, nullptr, nullptr },
    { "applicationTime", Kind::text, &CaseInfoDetail::applicationTime, nullptr, nullptr },
    { "guaranteeDate", Kind::text, &CaseInfoDetail::guaranteeDate, nullptr, nullptr },
    { "downPaymentAmount", Kind::decimal, nullptr, &CaseInfoDetail::downPaymentAmount, nullptr },
    { "overdueRent", Kind::decimal, nullptr, &CaseInfoDetail::overdueRent, nullptr },
    { "periodRental", Kind::decimal, nullptr, &CaseInfoDetail::periodRental, nullptr },
    { "clientActualRent", Kind::decimal, nullptr, &CaseInfoDetail::clientActualRent, nullptr },
    { "frameNumber", Kind::text, &CaseInfoDetail::frameNumber, nullptr, nullptr },
    { "leaseTerm", Kind::text, &CaseInfoDetail::leaseTerm, nullptr, nullptr },
    { "creditCardNumber", Kind::text, &CaseInfoDetail::creditCardNumber, nullptr, nullptr },
    { "vehiclePurchaseDate", Kind::text, &CaseInfoDetail::vehiclePurchaseDate, nullptr, nullptr },
    { "leaseHandoverListTime", Kind::text, &CaseInfoDetail::leaseHandoverListTime, nullptr, nullptr },
    { "reclaimVehicleTime", Kind::text, &CaseInfoDetail::reclaimVehicleTime, nullptr, nullptr },
    { "handleVehicleTime", Kind::text, &CaseInfoDetail::handleVehicleTime, nullptr, nullptr },
    { "paidPeriodsNum", Kind::text, &CaseInfoDetail::paidPeriodsNum, nullptr, nullptr },
    { "paidPeriodsRent", Kind::decimal, nullptr, &CaseInfoDetail::paidPeriodsRent, nullptr },
    { "damagesInterestRate", Kind::decimal, nullptr, &CaseInfoDetail::damagesInterestRate, nullptr },
    { "liquidatedDamages", Kind::decimal, nullptr, &CaseInfoDetail::liquidatedDamages, nullptr },
    { "vehicleDisposalAmount", Kind::decimal, nullptr, &CaseInfoDetail::vehicleDisposalAmount, nullptr },
    { "compensationTime", Kind::text, &CaseInfoDetail::compensationTime, nullptr, nullptr },
    { "compensationAmount", Kind::decimal, nullptr, &CaseInfoDetail::compensationAmount, nullptr },
    { "delegationNominalDate", Kind::text, &CaseInfoDetail::delegationNominalDate, nullptr, nullptr },
    { "closingDate", Kind::text, &CaseInfoDetail::closingDate, nullptr, nullptr },
    { "contractSignDate", Kind::text, &CaseInfoDetail::contractSignDate, nullptr, nullptr },
    { "carNumber", Kind::text, &CaseInfoDetail::carNumber, nullptr, nullptr },
    { "remark", Kind::text, &CaseInfoDetail::remark, nullptr, nullptr },
    { "debtorSex", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorNation", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorBirthday", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorIdCard", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorDomicile", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorPhone", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorAddressIdCard", Kind::checkText, nullptr, nullptr, nullptr },
    { "debtorDtoList", Kind::debtors, nullptr, nullptr, nullptr },
    { "guaranteeName", Kind::checkText, nullptr, nullptr, nullptr },
    { "guarantorName", Kind::text, &CaseInfoDetail::guarantorName, nullptr, nullptr },
    { "guarantorAddress", Kind::text, &CaseInfoDetail::guarantorAddress, nullptr, nullptr },
    { "guarantorPhone", Kind::text, &CaseInfoDetail::guarantorPhone, nullptr, nullptr },
    { "guaranteeCompanyName", Kind::text, &CaseInfoDetail::guaranteeCompanyName, nullptr, nullptr },
    { "guaranteeCreditCode", Kind::text, &CaseInfoDetail::guaranteeCreditCode, nullptr, nullptr },
    { "guaranteeContractNo", Kind::text, &CaseInfoDetail::guaranteeContractNo, nullptr, nullptr },
    { "guaranteeAddress", Kind::text, &CaseInfoDetail::guaranteeAddress, nullptr, nullptr },
    { "guaranteeTelephone", Kind::text, &CaseInfoDetail::guaranteeTelephone, nullptr, nullptr },
    { "guaranteeLegalPersonName", Kind::text, &CaseInfoDetail::guaranteeLegalPersonName, nullptr, nullptr },
    { "guaranteeLegalPersonMobile", Kind::text, &CaseInfoDetail::guaranteeLegalPersonMobile, nullptr, nullptr },
    { "guarantorSex", Kind::text, &CaseInfoDetail::guarantorSex, nullptr, nullptr },
    { "guarantorBirthday", Kind::text, &CaseInfoDetail::guarantorBirthday, nullptr, nullptr },
    { "guarantorNation", Kind::text, &CaseInfoDetail::guarantorNation, nullptr, nullptr },
    { "guarantorIdCard", Kind::text, &CaseInfoDetail::guarantorIdCard, nullptr, nullptr },
    { "creditorAddress", Kind::text, &CaseInfoDetail::creditorAddress, nullptr, nullptr },
    { "creditorLegalPerson", Kind::text, &CaseInfoDetail::creditorLegalPerson, nullptr, nullptr },
    { "creditorLegalPersonPosition", Kind::text, &CaseInfoDetail::creditorLegalPersonPosition, nullptr, nullptr },
    { "creditorLegalPersonTel", Kind::text, &CaseInfoDetail::creditorLegalPersonTel, nullptr, nullptr },
    { "forumCompetent", Kind::checkText, nullptr, nullptr, nullptr },
    { "carType", Kind::text, &CaseInfoDetail::carType, nullptr, nullptr },
    { "engineNumber", Kind::text, &CaseInfoDetail::engineNumber, nullptr, nullptr },
    { "projectEvidenceId", Kind::text, &CaseInfoDetail::projectEvidenceId, nullptr, nullptr },
    { "contractFileId", Kind::text, &CaseInfoDetail::contractFileId, nullptr, nullptr },
    { "caseStage", Kind::stage, nullptr, nullptr, nullptr },
    { "isReviewing", Kind::flag, nullptr, nullptr, &CaseInfoDetail::isReviewing },
    { "isComplete", Kind::flag, nullptr, nullptr, &CaseInfoDetail::isComplete },
    { "startExecution", Kind::flag, nullptr, nullptr, &CaseInfoDetail::startExecution },
    { "isOver", Kind::flag, nullptr, nullptr, &CaseInfoDetail::isOver },
    { "repaymentInfo", Kind::repayment, nullptr, nullptr, nullptr },
    { "subCases", Kind::subCases, nullptr, nullptr, nullptr },
};

// Taken from the table itself, so adding a row needs no count to be updated; the limits are
// asserted in FieldTable.
constexpr std::size_t fieldCount = std::size(fields);

// The constructor and find must both use this function, or keys would be sought in the wrong
// slots. Unsigned arithmetic wraps at 32 bits, which the algorithm relies on.
constexpr std::uint32_t hashKey(std::string_view key)
{
    std::uint32_t hash = 2166136261u;
    for (const char c : key)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return hash;
}

// Open addressing over FNV-1a: one hash and, almost always, one comparison per member.
class FieldTable
{
public:
    // Enters the rows in order, each at its home slot or the next free one after it. If a key
    // stood in two rows, both would be entered, but find would stop at the earlier row and the
    // later one would have no effect.
    constexpr FieldTable()
    {
        // Zero cannot mark a free slot because it is the index of the first row, so the marker has
        // to be in place before the first row is entered.
        m_slots.fill(empty);
        for (std::size_t index = 0; index < fieldCount; ++index) {
            // The mask keeps the low nine bits, which is the remainder by 512: a hash of 1000
            // starts at slot 488.
            std::size_t slot = hashKey(fields[index].key) & mask;
            while (m_slots[slot] != empty)
                slot = (slot + 1) & mask;
            // The narrowing loses nothing, since the assertion below keeps each index under 255.
            m_slots[slot] = std::uint8_t(index);
        }
    }

    // Follows the same path of slots as the constructor did. The result points into the static
    // fields table, so it stays valid and is not to be freed; null means that the key has no row.
    const Field *find(std::string_view key) const
    {
        // The loop needs no end condition: more than half of the slots are free, so a search for
        // an unknown key comes to an empty one.
        for (std::size_t slot = hashKey(key) & mask;; slot = (slot + 1) & mask) {
            const std::uint8_t index = m_slots[slot];
            if (index == empty)
                return nullptr;
            // Different keys can share a home slot or lie on each other's path, so only the full
            // comparison settles a match.
            if (fields[index].key == key)
                return &fields[index];
        }
    }

private:
    // Must be a power of two, because size - 1 works as a mask only then: 512 gives 511, nine
    // one-bits.
    static constexpr std::size_t size = 512;
    static constexpr std::size_t mask = size - 1;
    static constexpr std::uint8_t empty = 0xff;
    // The first condition keeps 255 free as the empty marker and so allows at most 254 rows. The
    // second keeps the table under half full, which keeps searches short and lets find end. More
    // rows than that need a wider slot type and a larger size.
    static_assert(fieldCount < empty && fieldCount * 2 < size);
    std::array<std::uint8_t, size> m_slots {};
};

// Being constexpr, the table is filled during compilation, so it costs no work at startup and does
// not depend on the order in which other static objects are set up.
constexpr FieldTable table;

// Stores one value in the detail, or only tests it. The value is the member itself, already taken
// from the object, hence textValue and checkTextValue, which take a value, and not checkText,
// which looks up the key.
void readField(const Field &field, const Json &value, CaseInfoDetail &detail)
{
    switch (field.kind) {
    case Kind::text:
        detail.*field.text = textValue(value, field.key);
        break;
    case Kind::decimal:
        // The target is an optional, so an amount that is null can stay distinct from an amount of
        // 0.
        detail.*field.decimal = JsonTransformUtil::parseDoubleOrNull(value);
        break;
    case Kind::checkText:
        checkTextValue(value, field.key);
        break;
    case Kind::closeCase:
        // Text or null, and true only for "1".
        checkTextValue(value, field.key);
        detail.closeCaseStatus = isTextOne(value);
        break;
    case Kind::flag:
        detail.*field.flag = flagValue(value, field.key);
        break;
    case Kind::stage:
        checkTextValue(value, field.key);
        // get_ref throws when the value is not a string, so is_string has to be asked first; a
        // null takes the other branch and becomes pending. The reference lets the code be read
        // from the stored UTF-8 without a copy.
        detail.caseStage = value.is_string() ? litigationStatusFromUtf8(value.get_ref<const std::string &>())
                                             : LitigationStatus::pending;
        break;
    case Kind::debtors:
        detail.debtorDtoList = readList<Debtor>(value);
        break;
    case Kind::repayment:
        detail.repaymentInfo = nested<RepaymentInfo>(value, field.key);
        break;
    case Kind::subCases:
        detail.subCases = readList<CaseInfo>(value);
        break;
    }
}

// Shared by both public readers. Values are handled in the order in which the object yields its
// members and not in table order, so with several bad values the object's order decides which is
// met first.
CaseInfoDetail read(const Json &json, bool withSubCases)
{
    requireObject(json, "CaseInfoDetail");
    CaseInfoDetail detail;
    // The underlying map is walked because its elements are key and value pairs, which a plain
    // range loop over the Json does not give. get_ref throws for anything but an object, so
    // requireObject has to come before it.
    for (const auto &[key, value] : json.get_ref<const Json::object_t &>()) {
        const Field *field = table.find(key);
        // A "subCases" that is not wanted is passed over before readField, so it is neither
        // converted nor tested and detail.subCases keeps its default.
        if (field && (withSubCases || field->kind != Kind::subCases))
            readField(*field, value, detail);
    }
    return detail;
}

} // namespace

// Includes the nested sub-cases, so the cost grows with their number.
CaseInfoDetail CaseInfoDetail::fromJson(const Json &json)
{
    return read(json, true);
}

// An empty subCases in the result says nothing about whether the case has any. A malformed
// "subCases" does not make this reading fail, though it may make fromJson fail.
CaseInfoDetail CaseInfoDetail::fromJsonWithoutSubCases(const Json &json)
{
    return read(json, false);
}
