// Feeds arbitrary bytes to the reply envelope and every record reader. The
// first byte picks the reader, the rest is the reply body. Bad input may only
// end in the read's own failure: anything else escapes and is reported. The
// client's decoder must agree with the library's parse on every body.
#include "model/entity/address_info.h"
#include "model/entity/address_list_item.h"
#include "model/entity/app_remote_version_info.h"
#include "model/entity/bank_card_info.h"
#include "model/entity/bank_organ.h"
#include "model/entity/bill_annex_info.h"
#include "model/entity/business_license_info.h"
#include "model/entity/case_asset_package_info.h"
#include "model/entity/case_deal_process.h"
#include "model/entity/case_doc_sample.h"
#include "model/entity/case_doc_template_detail.h"
#include "model/entity/case_doc_template_info.h"
#include "model/entity/case_index_info.h"
#include "model/entity/case_info.h"
#include "model/entity/case_info_detail.h"
#include "model/entity/case_litigation_deal_time_line.h"
#include "model/entity/case_repayment_info.h"
#include "model/entity/case_repayment_info_detail.h"
#include "model/entity/case_repayment_search_condition.h"
#include "model/entity/case_review_count_info.h"
#include "model/entity/case_review_execution_info.h"
#include "model/entity/case_review_info.h"
#include "model/entity/case_review_litigation_info.h"
#include "model/entity/case_search_condition.h"
#include "model/entity/case_status_info.h"
#include "model/entity/case_todo_info.h"
#include "model/entity/certification_info.h"
#include "model/entity/common_annex.h"
#include "model/entity/company.h"
#include "model/entity/company_join_review_info_detail.h"
#include "model/entity/company_review_info.h"
#include "model/entity/company_review_info_detail.h"
#include "model/entity/debtor.h"
#include "model/entity/emp_apply_item.h"
#include "model/entity/expenditure_bill.h"
#include "model/entity/file_upload_info.h"
#include "model/entity/help_item_info.h"
#include "model/entity/id_card_info.h"
#include "model/entity/image_code_info.h"
#include "model/entity/income_expenses_statistics.h"
#include "model/entity/information_info.h"
#include "model/entity/json_fields.h"
#include "model/entity/mediate_info.h"
#include "model/entity/mediate_info_detail.h"
#include "model/entity/message_info.h"
#include "model/entity/organ_bill_rank_info.h"
#include "model/entity/organization_item.h"
#include "model/entity/recent_login_device.h"
#include "model/entity/repayment_info.h"
#include "model/entity/todo_info.h"
#include "model/entity/user_info.h"
#include "model/entity/withdraw_bill_other_info.h"
#include "model/entity/withdrawal_bill_info.h"
#include "net/api/parse_json.h"
#include "net/api/response_data.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Reader = std::function<void(const Json &)>;

// A reader as the services use it: on the data itself, on each element of a
// list, and on each row of a paged "content".
template<typename T, typename Read> Reader read(Read fromJson)
{
    // The callable is captured by value because the Reader outlives this call in the static table.
    // What it reads is thrown away: a run is judged by whether something other than JsonReadError
    // escapes. The three passes share one payload, so a throw in an earlier pass skips the later
    // ones for that input.
    return [fromJson](const Json &data) {
        // Record readers are handed objects only; a number, string, null or array as the payload
        // goes straight on to the list pass.
        if (data.is_object())
            (void)fromJson(data);
        // Called whatever the payload's type is, so the list helper also meets payloads that are
        // no list. Elements that are not objects are passed over one by one: in [1, {}] only the
        // second reaches fromJson.
        for (const Json &element : JsonTransformUtil::transformList(data)) {
            if (element.is_object())
                (void)fromJson(element);
        }
        // Here the paged form is tried on objects alone; the table's last entry calls the same
        // helper without this check, so other payload types reach it there.
        if (data.is_object()) {
            for (const Json &element : JsonTransformUtil::transformListFromContent(data)) {
                if (element.is_object())
                    (void)fromJson(element);
            }
        }
    };
}

// The table LLVMFuzzerTestOneInput() picks from by position. Its order and length decide which
// reader a stored input reaches: inserting an entry shifts those after it, and even one added at
// the end changes the modulo, so saved inputs may then exercise a different reader.
const std::vector<Reader> &readers()
{
    // Built on the first call and kept for the life of the process, so later inputs do not pay for
    // it. A type with two ways of being read has an entry for each, as CaseSearchCondition does.
    // The last two entries bypass read() and hand whole lists to JsonFields::readList, which puts
    // its own handling of elements under test.
    static const std::vector<Reader> all = {
        read<AddressInfo>([](const Json &json) { return AddressInfo::fromJson(json); }),
        read<Emp>([](const Json &json) { return Emp::fromJson(json); }),
        read<AddressListItem>([](const Json &json) { return AddressListItem::fromJson(json); }),
        read<AppRemoteVersionInfo>([](const Json &json) { return AppRemoteVersionInfo::fromJson(json); }),
        read<BankCardInfo>([](const Json &json) { return BankCardInfo::fromJson(json); }),
        read<BankOrgan>([](const Json &json) { return BankOrgan::fromJson(json); }),
        read<BillAnnexInfo>([](const Json &json) { return BillAnnexInfo::fromJson(json); }),
        read<BusinessLicenseInfo>([](const Json &json) { return BusinessLicenseInfo::fromJson(json); }),
        read<CaseAssetPackageInfo>([](const Json &json) { return CaseAssetPackageInfo::fromJson(json); }),
        read<CaseDealProcess>([](const Json &json) { return CaseDealProcess::fromJson(json); }),
        read<CaseDocSample>([](const Json &json) { return CaseDocSample::fromJson(json); }),
        read<CaseDocTemplateDetail>([](const Json &json) { return CaseDocTemplateDetail::fromJson(json); }),
        read<CaseDocTemplateInfo>([](const Json &json) { return CaseDocTemplateInfo::fromJson(json); }),
        read<CaseIndexInfo>([](const Json &json) { return CaseIndexInfo::fromJson(json); }),
        read<CaseInfo>([](const Json &json) { return CaseInfo::fromJson(json); }),
        read<CaseInfoDetail>([](const Json &json) { return CaseInfoDetail::fromJson(json); }),
        read<CaseLitigationDealTimeLine>([](const Json &json) { return CaseLitigationDealTimeLine::fromJson(json); }),
        read<CaseRepaymentInfo>([](const Json &json) { return CaseRepaymentInfo::fromJson(json); }),
        read<CaseRepaymentRecord>([](const Json &json) { return CaseRepaymentRecord::fromJson(json); }),
        read<CaseRepaymentInfoDetail>([](const Json &json) { return CaseRepaymentInfoDetail::fromJson(json); }),
        read<CaseRepaymentSearchCondition>(
            [](const Json &json) { return CaseRepaymentSearchCondition::fromJson(json); }),
        read<CaseReviewCountInfo>([](const Json &json) { return CaseReviewCountInfo::fromJson(json); }),
        read<CaseReviewExecutionInfo>([](const Json &json) { return CaseReviewExecutionInfo::fromJson(json); }),
        read<CaseReviewInfo>([](const Json &json) { return CaseReviewInfo::fromJson(json); }),
        read<CaseReviewInfoResponse>([](const Json &json) { return CaseReviewInfoResponse::fromJson(json); }),
        read<CaseReviewLitigationInfo>([](const Json &json) { return CaseReviewLitigationInfo::fromJson(json); }),
        read<Creditor>([](const Json &json) { return Creditor::fromJson(json); }),
        read<Area>([](const Json &json) { return Area::fromLitigationJson(json); }),
        read<CaseSearchCondition>([](const Json &json) { return CaseSearchCondition::fromMediateJson(json); }),
        read<CaseSearchCondition>([](const Json &json) { return CaseSearchCondition::fromLitigationJson(json); }),
        read<CaseStatusInfo>([](const Json &json) { return CaseStatusInfo::fromJson(json); }),
        read<CaseTodoInfo>([](const Json &json) { return CaseTodoInfo::fromJson(json); }),
        read<CertificationInfo>([](const Json &json) { return CertificationInfo::fromJson(json); }),
        read<CommonAnnex>([](const Json &json) { return CommonAnnex::fromJson(json); }),
        read<Company>([](const Json &json) { return Company::fromJson(json); }),
        read<CompanyJoinReviewInfoDetail>([](const Json &json) { return CompanyJoinReviewInfoDetail::fromJson(json); }),
        read<CompanyReviewInfo>([](const Json &json) { return CompanyReviewInfo::fromJson(json); }),
        read<CompanyReviewInfoDetail>([](const Json &json) { return CompanyReviewInfoDetail::fromJson(json); }),
        read<Debtor>([](const Json &json) { return Debtor::fromJson(json); }),
        read<EmpApplyItem>([](const Json &json) { return EmpApplyItem::fromJson(json); }),
        read<ExpenditureBill>([](const Json &json) { return ExpenditureBill::fromJson(json); }),
        read<FileUploadInfo>([](const Json &json) { return FileUploadInfo::fromJson(json); }),
        read<HelpItemInfo>([](const Json &json) { return HelpItemInfo::fromJson(json); }),
        read<IDCardInfo>([](const Json &json) { return IDCardInfo::fromJson(json); }),
        read<ImageCodeInfo>([](const Json &json) { return ImageCodeInfo::fromJson(json); }),
        read<IncomeExpensesStatistics>([](const Json &json) { return IncomeExpensesStatistics::fromJson(json); }),
        read<InformationInfo>([](const Json &json) { return InformationInfo::fromJson(json); }),
        read<MediateInfo>([](const Json &json) { return MediateInfo::fromJson(json); }),
        read<MediateInfoResponse>([](const Json &json) { return MediateInfoResponse::fromJson(json); }),
        read<MediateInfoDetail>([](const Json &json) { return MediateInfoDetail::fromJson(json); }),
        read<CaseMediateDealTimeLine>([](const Json &json) { return CaseMediateDealTimeLine::fromJson(json); }),
        read<MessageInfo>([](const Json &json) { return MessageInfo::fromJson(json); }),
        read<MessageInfoResponse>([](const Json &json) { return MessageInfoResponse::fromJson(json); }),
        read<OrganBillRankItem>([](const Json &json) { return OrganBillRankItem::fromJson(json); }),
        read<OrganBillRankInfo>([](const Json &json) { return OrganBillRankInfo::fromJson(json); }),
        read<OrganizationItem>([](const Json &json) { return OrganizationItem::fromJson(json); }),
        read<RecentLoginDevice>([](const Json &json) { return RecentLoginDevice::fromJson(json); }),
        read<RepaymentInfo>([](const Json &json) { return RepaymentInfo::fromJson(json); }),
        read<TodoInfoResponse>([](const Json &json) { return TodoInfoResponse::fromJson(json); }),
        read<UserInfo>([](const Json &json) { return UserInfo::fromJson(json); }),
        read<WithdrawBillOtherInfo>([](const Json &json) { return WithdrawBillOtherInfo::fromJson(json); }),
        read<WithdrawalBillInfo>([](const Json &json) { return WithdrawalBillInfo::fromJson(json); }),
        [](const Json &data) { (void)JsonFields::readList<CaseInfoDetail>(data); },
        [](const Json &data) {
            (void)JsonFields::readList<CaseInfo>(JsonTransformUtil::transformListFromContent(data));
        },
    };
    return all;
}

// Equal and of the same type at every node (operator== takes 12 for 12.0).
// Iterative: bodies may nest deeper than a recursion could go.
bool sameTree(const Json &left, const Json &right)
{
    // The work still to do, as pairs of nodes at the same place in both trees. The pointers stay
    // valid because neither tree is changed during the walk. Pairs are taken from the back, so the
    // order is not the document's, which does not matter: one mismatch anywhere settles the
    // answer.
    std::vector<std::pair<const Json *, const Json *>> pending { { &left, &right } };
    while (!pending.empty()) {
        const Json *a = pending.back().first;
        const Json *b = pending.back().second;
        pending.pop_back();
        // The type check tells 12 (an integer) from 12.0 (a float). The size check is also what
        // makes the walks below valid: with equal sizes, y cannot run past the end of b's members
        // and every index of a exists in b.
        if (a->type() != b->type() || a->size() != b->size())
            return false;
        if (a->is_object()) {
            // Members are paired by position, so both objects must yield the same keys in the same
            // iteration order. The keys are compared here and the values put off to a later turn
            // of the loop.
            auto y = b->items().begin();
            for (auto x = a->items().begin(); x != a->items().end(); ++x, ++y) {
                if (x.key() != y.key())
                    return false;
                pending.push_back({ &x.value(), &y.value() });
            }
        } else if (a->is_array()) {
            // Elements are only queued, not compared: [[1], 2] adds the pairs for [1] and 2, and
            // the 1 inside follows when its own array is taken out. An empty array adds nothing
            // and so counts as equal.
            for (std::size_t i = 0; i < a->size(); ++i)
                pending.push_back({ &(*a)[i], &(*b)[i] });
        } else if (*a != *b) {
            // Only scalars get this far, already known to be of the same type, so the library's
            // comparison cannot equate an integer with a float here.
            return false;
        }
    }
    return true;
}

// Compares decodeJson() with the library's result for the same body: both must refuse it, or both
// accept it and build the same tree. The expected value is discarded when the library refused.
void checkDecoder(std::string_view body, const Json &expected)
{
    bool decoded = true;
    Json value;
    // JsonReadError is the decoder's one permitted way to refuse. An exception of another type is
    // not caught here or by the caller, so it ends the run as a finding.
    try {
        value = decodeJson(body);
    } catch (const JsonReadError &) {
        decoded = false;
    }
    // The first test is true when exactly one side accepted: decoded with a discarded expectation,
    // or refused with a valid one. Trees are compared only if both accepted. The trap stops the
    // process at once, which makes the fuzzer report the input.
    if (decoded == expected.is_discarded() || (decoded && !sameTree(value, expected)))
        __builtin_trap();
}

} // namespace

// Called by libFuzzer over and over in one process, so apart from the reader table nothing here is
// kept from one input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size)
{
    // Without a first byte there is no reader to pick, and size - 1 below would wrap round to a
    // huge length. One byte alone is allowed: its body is empty, which both parsers have to
    // refuse.
    if (size < 1)
        return 0;
    const auto &all = readers();
    // The table holds 64 readers, so byte 65 gives 65 % 64 = 1, the Emp reader, and bytes 0, 64,
    // 128 and 192 all pick the first.
    const Reader &reader = all[bytes[0] % all.size()];
    // A view into the fuzzer's own buffer, not a copy. It has no terminating zero, so the length
    // must travel with it.
    const std::string_view body(reinterpret_cast<const char *>(bytes + 1), size - 1);
    // The false turns exceptions off: a malformed body comes back as a discarded value instead of
    // a throw.
    Json reply = Json::parse(body, nullptr, false);
    // Has to come before the early return, so that refused bodies are compared too, and before the
    // move below, which gives the tree away.
    checkDecoder(body, reply);
    if (reply.is_discarded())
        return 0;
    // Envelope and reader share one handler, as either may refuse a well-formed body of the wrong
    // shape. The reader gets the envelope's payload, not the whole reply, and toString() is called
    // just to run it on the same input.
    try {
        const ResponseData envelope = ResponseData::fromJson(std::move(reply));
        (void)envelope.toString();
        reader(envelope.payload());
    } catch (const JsonReadError &) {
        // The one failure a reader may raise.
    }
    // Reached after a full read and after a JsonReadError alike; both are normal ends of a run.
    return 0;
}
