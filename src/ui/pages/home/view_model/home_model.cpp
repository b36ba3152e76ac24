#include "ui/pages/home/view_model/home_model.h"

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

void HomeModel::emitCard(Card card)
{
    if (!isDisposed())
        Q_EMIT cardChanged(card);
}

QCoro::Task<void> HomeModel::initData(Reload reload)
{
    QPointer<HomeModel> self(this);
    if (reload != Reload::pull) {
        // Another organisation: its figures are unknown from now on, not only
        // once the notices have answered and its own loads start.
        m_amountSlot.drop();
        m_caseSlot.drop();
        clearAmounts();
        clearCaseStatus();
        notifyListeners();
    }
    const std::optional<QString> organisation = CompanySelectModel::sCompanyId();
    co_await loadNotice();
    if (!self)
        co_return;
    startDetached(loadInformation());
    // Chosen while the notices loaded, another organisation's cards have
    // been asked for as it came.
    if (CompanySelectModel::sCompanyId() != organisation)
        co_return;
    startDetached(loadAmount(reload));
    startDetached(loadCaseStatus(reload));
}

void HomeModel::loadOrganisationCards()
{
    startDetached(loadAmount(Reload::query));
    startDetached(loadCaseStatus(Reload::query));
}

QCoro::Task<void> HomeModel::loadNotice()
{
    const auto apply = [this](QList<MessageInfo> &&messages) {
        m_messageList = std::move(messages);
        m_loaded = true;
        emitCard(Card::notices);
    };
    const Reload reload = m_loaded ? Reload::pull : Reload::first;
    const KeepShown keep;
    const quint64 ticket = m_noticeSlot.begin();
    const LoadEnd end = co_await loadStep(
        m_noticeSlot, ticket, reload, messageService().getMessages(1, kNoticeCount), apply, keep, true);
    // Once loaded, the cards stay and the failure is toasted as the error
    // record words it ("连接超时", the server's text).
    if (end == LoadEnd::failed && reload == Reload::pull && viewStateError() && viewStateError()->message
        && toastSink())
        toastSink()->show(*viewStateError()->message);
}

void HomeModel::clearAmounts()
{
    m_paymentAmount = 0.0;
    m_allPaymentAmount = 0.0;
    emitCard(Card::income);
}

void HomeModel::clearCaseStatus()
{
    m_caseStatusInfo = convertPageCaseStatus();
    emitCard(Card::caseStatus);
}

QCoro::Task<void> HomeModel::loadAmount(Reload reload)
{
    const std::optional<Company> company = CompanySelectModel::sCompany();
    const auto clear = [this] { clearAmounts(); };
    if (!company) {
        // No figure of the organisation selected before, now or later.
        m_amountSlot.drop();
        clear();
        notifyListeners();
        co_return;
    }
    // One after the other, each stored as it answers: a failure of the
    // accumulated income leaves the month's estimate just received.
    const quint64 ticket = m_amountSlot.begin();
    const auto applyPayment = [this](double &&amount) {
        m_paymentAmount = amount;
        emitCard(Card::income);
    };
    const LoadEnd payment = co_await loadStep(
        m_amountSlot, ticket, reload, expenditureService().getPaymentAmount(company->id), applyPayment, clear, false);
    if (payment != LoadEnd::applied)
        co_return;
    const auto applyAll = [this](double &&amount) {
        m_allPaymentAmount = amount;
        emitCard(Card::income);
    };
    const KeepShown keep;
    static_cast<void>(co_await loadStep(m_amountSlot, ticket, Reload::pull,
        expenditureService().getAllPaymentAmount(company->id), applyAll, keep, false));
}

QCoro::Task<void> HomeModel::loadInformation()
{
    const auto apply = [this](QList<InformationInfo> &&news) {
        m_informationList = std::move(news);
        emitCard(Card::news);
    };
    static_cast<void>(
        co_await loadQuietly(m_newsSlot, Reload::pull, informationService().getInformationList(1, kNewsCount), apply));
}

QCoro::Task<void> HomeModel::loadCaseStatus(Reload reload)
{
    const std::optional<Company> company = CompanySelectModel::sCompany();
    const auto clear = [this] { clearCaseStatus(); };
    if (!company) {
        m_caseSlot.drop();
        clear();
        notifyListeners();
        co_return;
    }
    const auto apply = [this](CaseStatusInfo &&counts) {
        m_caseStatusInfo = convertPageCaseStatus(counts);
        emitCard(Card::caseStatus);
    };
    static_cast<void>(
        co_await loadQuietly(m_caseSlot, reload, caseStatusService().getCaseInfoByEmployee(company->id), apply, clear));
}

QCoro::Task<std::optional<AppRemoteVersionInfo>> HomeModel::checkNewVersion()
{
    // A model of its own, so the home page decides like the settings page.
    SystemSettingsModel settings;
    co_await settings.checkUpdate();
    std::optional<AppRemoteVersionInfo> offer;
    if (settings.isHaveNewVersion())
        offer = settings.remoteVersion();
    co_return offer;
}

#include "moc_home_model.cpp"
