#pragma once

#include "model/entity/app_remote_version_info.h"
#include "model/entity/information_info.h"
#include "model/entity/message_info.h"
#include "model/entity/page_case_status.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The home dashboard's four cards for the selected organisation: the latest
// notices, the income, the hot news and the case distribution. Each card is
// a load slot of its own and shows only its newest load: a late answer of an
// older one (say, for the organisation selected before) is dropped. Another
// organisation (a query reload) puts the income and case cards to their
// empty values at once, before the notices are asked for, so neither the
// wait nor a failure nor no organisation leaves the figures of the one
// before. The two amounts are asked one after the other and each is stored as
// it answers. Busy only while the notices load for the first
// time; no operation lets a failure reach its caller.
class HomeModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HomeModel)
public:
    enum class Card { notices, income, news, caseStatus };
    Q_ENUM(Card)

    static constexpr int kNoticeCount = 4;
    static constexpr int kNewsCount = 8;

    explicit HomeModel(QObject *parent = nullptr);
    ~HomeModel() override;

    const QList<MessageInfo> &messageList() const { return m_messageList; }
    double paymentAmount() const { return m_paymentAmount; }
    double allPaymentAmount() const { return m_allPaymentAmount; }
    const QList<InformationInfo> &informationList() const { return m_informationList; }
    const PageCaseStatusInfo &caseStatusInfo() const { return m_caseStatusInfo; }
    // True once the notices loaded, for good.
    bool loaded() const { return m_loaded; }

    // The notices, then the other cards started without waiting; a query
    // reload when the selected organisation changed. The income and case
    // cards are for the organisation selected as it starts: one chosen
    // while the notices load has its own cards asked for.
    [[nodiscard]] QCoro::Task<void> initData(Reload reload = Reload::pull);
    // The income and case cards of the organisation chosen first (there was
    // none), started without waiting; the notices and the news stand.
    void loadOrganisationCards();
    // A failure sets the error state; after a first success it is also toasted.
    [[nodiscard]] QCoro::Task<void> loadNotice();
    // The next three show nothing of a failure: a failed pull keeps the
    // card, a failed query leaves its empty value. Without a selected
    // organisation the amounts and case counts show their empty values and
    // are not asked for.
    [[nodiscard]] QCoro::Task<void> loadAmount(Reload reload = Reload::pull);
    [[nodiscard]] QCoro::Task<void> loadInformation();
    [[nodiscard]] QCoro::Task<void> loadCaseStatus(Reload reload = Reload::pull);
    // The newer version the service offers, if any; a failure answers none.
    [[nodiscard]] QCoro::Task<std::optional<AppRemoteVersionInfo>> checkNewVersion();

Q_SIGNALS:
    // One card's data changed (also notified through changed()).
    void cardChanged(HomeModel::Card card);

private:
    void emitCard(Card card);
    void clearAmounts();
    void clearCaseStatus();

    QList<MessageInfo> m_messageList;
    double m_paymentAmount = 0.0;
    double m_allPaymentAmount = 0.0;
    QList<InformationInfo> m_informationList;
    PageCaseStatusInfo m_caseStatusInfo;
    bool m_loaded = false;
    LoadSlot m_noticeSlot;
    LoadSlot m_amountSlot;
    LoadSlot m_newsSlot;
    LoadSlot m_caseSlot;
};
