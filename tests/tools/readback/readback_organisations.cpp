/*
 * Exercises the address and open services, which hold organisations, membership and areas, pairing
 * a label and a call with its expected text. The rows go from searching and editing organisations
 * to the address book, join applications, the creation of an organisation and the area tree.
 * Changing calls sit among the readings, so counts such as own applications or own creations are
 * those expected after the rows above them.
 */
#include "model/entity/company_info.h"
#include "net/service/address_service.h"
#include "net/service/open_service.h"
#include "readback.h"


namespace readback_organisations {

// The selector shows the nodes of the tree's first element.
QCoro::Task<QString> provincesBelowRoot()
{
    // The empty check must come first, because first() may not be called on an empty list. "none"
    // means there is no root at all, while "0" would mean a root without nodes.
    const QList<AddressInfo> tree = co_await addressService().getAddressData();
    co_return tree.isEmpty() ? QStringLiteral("none") : QString::number(tree.first().nodes.size());
}

} // namespace readback_organisations

namespace readback {

// Keep the order when adding rows: a new join or creation put before the counts of 4 could change
// them.
void organisationRows()
{
    row("own organisations", [] { return count(addressService().getMyCompanyData()); }, QStringLiteral("2"));
    // An empty search word matches everything, so the first page comes back full with 20.
    row("organisation search, all", [] {
        return count(addressService().getOrganizationData(QString(), 1));
    }, QStringLiteral("20"));
    // A second page of 3 means 23 matches when the first page holds 20; it shows that the word
    // still applies beyond page 1.
    row("organisation search, a common word's second page", [] {
        return count(addressService().getOrganizationData(QStringLiteral("律师"), 2));
    }, QStringLiteral("3"));
    row("organisation search by name", [] {
        return count(addressService().getOrganizationData(QStringLiteral("澄溪"), 1));
    }, QStringLiteral("1"));
    // The same search field takes an organisation's id, here "505", as well as part of a name.
    row("organisation search by id", [] {
        return count(addressService().getOrganizationData(QStringLiteral("505"), 1));
    }, QStringLiteral("1"));
    row("organisation search, nothing found", [] {
        return count(addressService().getOrganizationData(QStringLiteral("无此机构"), 1));
    }, QStringLiteral("0"));
    // Goes through openService(), the one call here that is meant to work without a signed-in
    // user.
    row("organisation search before sign-in", [] {
        return count(openService().getOrganizationDataWithOutLogin(QStringLiteral("调解"), 1));
    }, QStringLiteral("3"));
    row("organisation edit", [] {
        return record(addressService().editOrganization(QStringLiteral("502"), QStringLiteral("溪南调解")));
    }, QStringLiteral("record"));
    row("hide phone numbers", [] {
        return kind(addressService().hidePhoneChange(QStringLiteral("501"), false));
    }, QStringLiteral("null"));
    row("address book", [] { return count(addressService().getAddressListData(1)); }, QStringLiteral("2"));
    // Both entries fit on page 1, so page 2 must be empty and must not repeat them.
    row("address book, page 2", [] { return count(addressService().getAddressListData(2)); }, QStringLiteral("0"));
    row("address book search", [] {
        return count(addressService().getAddressListSearchData(QStringLiteral("陈"), 1));
    }, QStringLiteral("2"));
    row("leave", [] { return record(addressService().applyResign(QStringLiteral("ec-none"))); }, QStringLiteral("record"));
    row("administrator switch", [] {
        return record(addressService().setAdmin(QStringLiteral("ec-none"), false));
    }, QStringLiteral("record"));
    // The count and the list below it come from separate calls for the same organisation and have
    // to agree on 2.
    row("new applications count", [] { return json(addressService().getApplyNum(QStringLiteral("501"))); }, QStringLiteral("2"));
    row("new applications", [] { return count(addressService().getNewApplyData(QStringLiteral("501"))); }, QStringLiteral("2"));
    row("join application detail", [] {
        return record(addressService().getCompanyJoinReviewDetail(QStringLiteral("ja-1")));
    }, QStringLiteral("record"));
    // Joining organisation 503 answers with a string; the next row makes the same call for the
    // user's own organisation, 501, and must fail.
    row("join", [] { return kind(addressService().applyJoinCompany(QStringLiteral("503"))); }, QStringLiteral("string"));
    row("join one's own organisation", [] { return kind(addressService().applyJoinCompany(QStringLiteral("501"))); },
        QStringLiteral("fails"));
    // Follows the join row above, so the 4 is what is expected after that application.
    row("own join applications", [] { return count(addressService().getApplyJoinRecord()); }, QStringLiteral("4"));
    // The same detail call as for "ja-1" above, this time with the id of one of the user's own
    // applications.
    row("own join application detail", [] {
        return record(addressService().getCompanyJoinReviewDetail(QStringLiteral("join-b")));
    }, QStringLiteral("record"));
    // Expected to end normally with the id "none", just as the two cancelling rows below expect
    // null for it.
    row("handle an application", [] {
        return done(addressService().handleApply(QStringLiteral("none"), QStringLiteral("2"), QString()));
    }, QStringLiteral("done"));
    row("cancel a join", [] {
        return kind(addressService().cancelApplyJoinCompany(QStringLiteral("none")));
    }, QStringLiteral("null"));
    row("organisation details", [] { return record(addressService().getCompanyInfo(QStringLiteral("501"))); }, QStringLiteral("record"));
    // These two rows differ just in the number asked about, and compare the bare JSON values true
    // and false.
    row("registration number taken", [] {
        return json(addressService().checkCompanyIsCreated(QStringLiteral("91330100MA2501X")));
    }, QStringLiteral("true"));
    row("registration number free", [] {
        return json(addressService().checkCompanyIsCreated(QStringLiteral("91330100MA2999X")));
    }, QStringLiteral("false"));
    // Sets the name and type and leaves the other fields of CompanyInfo at their defaults, so this
    // also shows that a creation with just these two is accepted.
    row("creation", [] {
        CompanyInfo company;
        company.companyName = QStringLiteral("读回演示律师事务所");
        company.companyType = CompanyType::lawFirm;
        return kind(addressService().createOrganization(company));
    }, QStringLiteral("string"));
    // An optional answer: "record" requires that a creation is under review, which the row above
    // has just asked for.
    row("creation under review", [] {
        return optional(addressService().getCompanyCreateRecordUnderReview());
    }, QStringLiteral("record"));
    row("creation detail", [] {
        return record(addressService().getCompanyReviewDetail(QStringLiteral("cr-502")));
    }, QStringLiteral("record"));
    row("own creations", [] { return count(addressService().getCreateRecord()); }, QStringLiteral("4"));
    // Details of a rejected creation come from the same call as those of "cr-502"; the row expects
    // a record here too, not a failure.
    row("rejected creation detail", [] {
        return record(addressService().getCompanyReviewDetail(QStringLiteral("cr-602")));
    }, QStringLiteral("record"));
    row("cancel a creation", [] {
        return kind(addressService().cancelCreateCompany(QStringLiteral("none")));
    }, QStringLiteral("null"));
    // One root and two provinces are checked separately, since a tree that started directly at the
    // provinces would also hold two elements.
    row("area tree: one root", [] { return count(addressService().getAddressData()); }, QStringLiteral("1"));
    row("area tree: provinces below the root", [] { return readback_organisations::provincesBelowRoot(); }, QStringLiteral("2"));
    row("own areas", [] { return count(addressService().getOwnArea()); }, QStringLiteral("2"));
}

} // namespace readback
