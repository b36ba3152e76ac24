/*
 * Fetches the data behind the home cards, each load a coroutine that stores its answer and then
 * signals the card. initData awaits the notices and then lets the rest run side by side. Each load
 * takes a number from its card's counter before it asks, and after an await applies the answer
 * only if the model still lives and the number is still the newest. Failures end inside the loads:
 * the notices' becomes the view state, the others' leave the old values standing.
 */
#include "ui/pages/home/home_model.h"

#include "net/service/case_service.h"
#include "net/service/expenditure_service.h"
#include "net/service/information_service.h"
#include "net/service/message_service.h"
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "util/start_detached.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QPointer>

HomeModel::HomeModel(QObject *parent)
    : BaseModel(parent)
    , m_caseStatusInfo(convertPageCaseStatus())
{
}

HomeModel::~HomeModel() = default;

void HomeModel::notifyCard(Card card)
{
    // An answer may still come after the page disposed the model; nobody is told then.
    if (isDisposed())
        return;
    Q_EMIT cardChanged(card);
    notifyListeners();
}

QCoro::Task<void> HomeModel::initData()
{
    QPointer<HomeModel> self(this);
    // A failure is handled inside loadNotice, so the other cards load even when the notices did
    // not.
    co_await loadNotice();
    if (!self)
        co_return;
    startDetached(loadAmount());
    startDetached(loadInformation());
    startDetached(loadCaseStatus());
}

QCoro::Task<void> HomeModel::loadNotice()
{
    QPointer<HomeModel> self(this);
    const quint64 load = ++m_noticeLoads;
    if (!m_loaded)
        setBusy();
    std::exception_ptr failure;
    try {
        QList<MessageInfo> messages = co_await messageService().getMessages(1, kNoticeCount);
        // self comes first: the counter is a member and may not be read once the model is gone.
        if (!self || load != m_noticeLoads)
            co_return;
        m_messageList = std::move(messages);
        m_loaded = true;
        // The list and the flag are set before this, as receivers read them back from the model.
        Q_EMIT cardChanged(Card::notices);
        setIdle();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || load != m_noticeLoads)
        co_return;
    setError(failure);
    if (m_loaded && viewStateError() && viewStateError()->message && toastSink())
        toastSink()->show(*viewStateError()->message);
}

QCoro::Task<void> HomeModel::loadAmount()
{
    QPointer<HomeModel> self(this);
    // Counted also without an organisation, so an answer for the one
    // selected before is dropped.
    const quint64 load = ++m_amountLoads;
    const std::optional<Company> company = CompanySelectModel::sCompany();
    if (!company)
        co_return;
    try {
        const double payment = co_await expenditureService().getPaymentAmount(company->id);
        if (!self || load != m_amountLoads)
            co_return;
        // The first figure shows without waiting for the total; if the second request fails, the
        // new one stands beside the old total.
        m_paymentAmount = payment;
        notifyCard(Card::income);
        const double all = co_await expenditureService().getAllPaymentAmount(company->id);
        if (!self || load != m_amountLoads)
            co_return;
        m_allPaymentAmount = all;
        notifyCard(Card::income);
    } catch (...) {
        // The card keeps what it shows.
    }
}

QCoro::Task<void> HomeModel::loadInformation()
{
    QPointer<HomeModel> self(this);
    const quint64 load = ++m_newsLoads;
    try {
        QList<InformationInfo> news = co_await informationService().getInformationList(1, kNewsCount);
        if (!self || load != m_newsLoads)
            co_return;
        m_informationList = std::move(news);
        notifyCard(Card::news);
    } catch (...) {
        // The card keeps what it shows.
    }
}

QCoro::Task<void> HomeModel::loadCaseStatus()
{
    QPointer<HomeModel> self(this);
    const quint64 load = ++m_caseLoads;
    const std::optional<Company> company = CompanySelectModel::sCompany();
    if (!company)
        co_return;
    try {
        const CaseStatusInfo counts = co_await caseStatusService().getCaseInfoByEmployee(company->id);
        if (!self || load != m_caseLoads)
            co_return;
        m_caseStatusInfo = convertPageCaseStatus(counts);
        notifyCard(Card::caseStatus);
    } catch (...) {
        // The card keeps what it shows.
    }
}

QCoro::Task<std::optional<AppRemoteVersionInfo>> HomeModel::checkNewVersion()
{
    // A model of its own, so the home page decides like the settings page.
    SystemSettingsModel settings;
    // settings lives in the coroutine's frame, so it lasts across the await.
    co_await settings.checkUpdate();
    std::optional<AppRemoteVersionInfo> offer;
    if (settings.isHaveNewVersion())
        offer = settings.remoteVersion();
    co_return offer;
}
