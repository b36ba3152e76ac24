/*
 * Resolves a route name and its arguments to a route that builds the page on demand. One table,
 * filled on first use and constant afterwards, pairs each name with a transition and a page
 * factory; generateRoute searches it from the top and routeNames lists the same rows. No page is
 * made during the lookup: the route receives a builder holding its own copies of the factory and
 * the arguments. Arguments travel as a QVariant, and the factory that needs them unpacks the type
 * its page expects. A name without a row still yields a route, one that opens UnknownRoutePage.
 */
#include "ui/app_router.h"

#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/addressList/address_list_search_page.h"
#include "ui/pages/addressList/organ_search_page.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/litigation/litigation_case_info_root_page.h"
#include "ui/pages/case/mediate/mediate_case_info_page.h"
#include "ui/pages/case/review/case_review_detail_page.h"
#include "ui/pages/case/search/case_search_page.h"
#include "ui/pages/home/case_status_page.h"
#include "ui/pages/home/my_case_page.h"
#include "ui/pages/home/news/news_list_page.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/login/login_page.h"
#include "ui/pages/login/register_page.h"
#include "ui/pages/login/splash_page.h"
#include "ui/pages/message/service_notice_list_page.h"
#include "ui/pages/mine/account_cancellation_page.h"
#include "ui/pages/mine/bank_card_add_verify_phone_page.h"
#include "ui/pages/mine/bank_card_detail_page.h"
#include "ui/pages/mine/company/company_bill_detail_court_page.h"
#include "ui/pages/mine/company/company_payable_log_page.h"
#include "ui/pages/mine/company/company_payable_page.h"
#include "ui/pages/mine/company/company_repayment_detail_page.h"
#include "ui/pages/mine/person_info_page.h"
#include "ui/pages/root/big_image_page.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/placeholder_page.h"

#include <QLoggingCategory>

#include <functional>

Q_LOGGING_CATEGORY(lcRouter, "chengxi.router")

namespace {

using PageFactory = std::function<QWidget *(const QVariant &)>;

// One entry of the table. The name is compared exactly, case included, and the factory is never
// empty once the row has gone through `add` below.
struct RouteRow
{
    QString name;
    RouteTransition transition;
    PageFactory build;
};

// The returned factory is stored in the table and runs long after this call, so it holds its own
// copy of the name. It ignores whatever arguments the route was given.
PageFactory placeholder(const QString &name)
{
    return [name](const QVariant &) { return new PlaceholderPage(name); };
}

// The rows are built by the first call and shared by all later ones; C++ makes that first
// construction happen once even if threads race for it. Nothing changes the vector afterwards, so
// references to its rows stay valid while the program runs.
const std::vector<RouteRow> &table()
{
    static const std::vector<RouteRow> rows = [] {
        const auto slide = RouteTransition::slideIn;
        std::vector<RouteRow> list;
        // Leaving out the factory gives an empty std::function, which tests as false, so the row
        // opens a PlaceholderPage under its own name. Storing the empty function instead would
        // throw std::bad_function_call when the page is built.
        auto add = [&list](const QString &name, RouteTransition transition, PageFactory build = {}) {
            list.push_back(RouteRow { name, transition, build ? std::move(build) : placeholder(name) });
        };
        // `value<T>()` does not fail on a variant that is empty or holds an unrelated type: it
        // returns a default-constructed T. The caller must therefore pass exactly the type named
        // in the row, since a mismatch shows up only as a page opened with default data.
        // `toString()` behaves alike and gives an empty string.
        add(QStringLiteral("caseSearch"), slide,
            [](const QVariant &arguments) { return new CaseSearchPage(arguments.value<CaseHandleType>()); });
        // This name and the read-only one below open the same page class with the same string;
        // only the flag differs, true here and false there.
        add(QStringLiteral("litigationCaseDetail"), slide,
            [](const QVariant &arguments) { return new LitigationCaseInfoRootPage(arguments.toString(), true); });
        add(QStringLiteral("litigationCaseDetailReadOnly"), slide,
            [](const QVariant &arguments) { return new LitigationCaseInfoRootPage(arguments.toString(), false); });
        add(QStringLiteral("mediateCaseDetail"), slide,
            [](const QVariant &arguments) { return new MediateCaseInfoPage(arguments.value<MediateInfo>()); });
        // The two review names also share one page class. The flag is true for litigation and
        // false for mediation, so swapping the rows' flags would open the wrong kind of review.
        add(QStringLiteral("litigationCaseReviewDetail"), slide,
            [](const QVariant &arguments) { return new CaseReviewDetailPage(arguments.toString(), true); });
        add(QStringLiteral("mediateCaseReviewDetail"), slide,
            [](const QVariant &arguments) { return new CaseReviewDetailPage(arguments.toString(), false); });
        add(QStringLiteral("caseDocumentTemplate"), slide, [](const QVariant &arguments) {
            return new DocumentTemplatePage(arguments.value<CaseDocTemplateDetail>(), false);
        });
        add(QStringLiteral("addressList"), slide, [](const QVariant &) { return new AddressBookPage; });
        add(QStringLiteral("splash"), RouteTransition::none, [](const QVariant &) { return new SplashPage; });
        // The tab page and the splash page are the rows with no transition, which sends them
        // through the NoAnimRouteBuilder branch of generateRoute.
        add(QStringLiteral("/"), RouteTransition::none, [](const QVariant &) { return new TabPage; });
        add(QStringLiteral("login"), RouteTransition::fullscreenDialog, [](const QVariant &) { return new LoginPage; });
        add(QStringLiteral("register"), slide, [](const QVariant &) { return new RegisterPage; });
        add(QStringLiteral("organization"), slide, [](const QVariant &) { return new OrganSearchPage; });
        add(QStringLiteral("addressListSelect"), slide, [](const QVariant &) { return new AddressListSearchPage; });
        add(QStringLiteral("personInfo"), slide, [](const QVariant &) { return new PersonInfoPage; });
        add(QStringLiteral("bankCardDetail"), slide,
            [](const QVariant &arguments) { return new BankCardDetailPage(arguments.value<BankCardInfo>()); });
        add(QStringLiteral("bankCardAddVerifyPhone"), slide,
            [](const QVariant &arguments) { return new BankCardAddVerifyPhonePage(arguments.toString()); });
        add(QStringLiteral("accountCancellation"), slide, [](const QVariant &) { return new AccountCancellationPage; });
        add(QStringLiteral("companyPayable"), slide, [](const QVariant &) { return new CompanyPayablePage; });
        add(QStringLiteral("companyBillDetailCourt"), slide, [](const QVariant &arguments) {
            return new CompanyBillDetailCourtPage(arguments.value<WithdrawalBillInfo>());
        });
        add(QStringLiteral("companyBillLog"), slide, [](const QVariant &) { return new CompanyPayableLogPage; });
        add(QStringLiteral("companyRepaymentDetail"), slide,
            [](const QVariant &) { return new CompanyRepaymentDetailPage; });
        add(QStringLiteral("serviceNotice"), slide, [](const QVariant &) { return new ServiceNoticeListPage; });
        add(QStringLiteral("myCase"), slide, [](const QVariant &) { return new MyCasePage; });
        add(QStringLiteral("caseStatus"), slide, [](const QVariant &) { return new CaseStatusPage; });
        add(QStringLiteral("upcomingCalendar"), slide, [](const QVariant &) { return new TodoCalendarPage; });
        add(QStringLiteral("newsList"), slide, [](const QVariant &) { return new NewsListPage; });
        // The variant is passed on whole, because BigImagePage unpacks its arguments itself.
        add(QStringLiteral("bigImagePreview"), slide,
            [](const QVariant &arguments) { return BigImagePage::fromArguments(arguments); });
        return list;
    }();
    return rows;
}

} // namespace

// The first row whose name matches wins, so a second row with the same name would never be
// reached. The result is never null, and the caller owns it.
std::unique_ptr<Route> AppRouter::generateRoute(const RouteSettings &settings)
{
    // Arguments carry case and personal records: only their type is logged.
    const char *type = settings.arguments.typeName();
    // A variant that holds nothing may have no type name; the line then ends in "null" instead of
    // stopping after the colon.
    qCDebug(lcRouter).noquote() << QStringLiteral("arguments：") + QString::fromLatin1(type ? type : "null");
    for (const RouteRow &row : table()) {
        if (row.name != settings.name)
            continue;
        // The builder can run after this call has returned, when `settings` may be gone, so it
        // captures copies by value. Capturing `settings` by reference would leave it dangling.
        const PageFactory build = row.build;
        const QVariant arguments = settings.arguments;
        // A row without a transition needs the other route class, which takes the builder alone.
        // For example, "splash" returns here, while "login" goes on to the line below and hands
        // fullscreenDialog to Route.
        if (row.transition == RouteTransition::none)
            return std::make_unique<NoAnimRouteBuilder>([build, arguments] { return build(arguments); });
        return std::make_unique<Route>([build, arguments] { return build(arguments); }, row.transition);
    }
    // Reached only when no row matched: "casesearch", for instance, differs from "caseSearch" by
    // one letter's case and ends here. The name is copied for the same reason as the arguments
    // above.
    const QString name = settings.name;
    return std::make_unique<Route>([name] { return new UnknownRoutePage(name); }, RouteTransition::slideIn);
}

// Makes a fresh list on each call, so the caller may change it without touching the table. Names
// that resolve to UnknownRoutePage are not in it.
QStringList AppRouter::routeNames()
{
    QStringList names;
    for (const RouteRow &row : table())
        names.append(row.name);
    return names;
}
