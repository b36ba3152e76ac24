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
// notices, the income, the hot news and the case distribution. Each card
// shows only its newest load: a late answer of an older one (say, for the
// organisation selected before) is dropped. Busy only while the notices load
// for the first time; no operation lets a failure reach its caller.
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

    // The notices, then the other cards started without waiting.
    [[nodiscard]] QCoro::Task<void> initData();
    // A failure sets the error state; after a first success it is also toasted.
    [[nodiscard]] QCoro::Task<void> loadNotice();
    // The next three do nothing visible on failure; the amounts and case
    // counts are not asked for without a selected organisation.
    [[nodiscard]] QCoro::Task<void> loadAmount();
    [[nodiscard]] QCoro::Task<void> loadInformation();
    [[nodiscard]] QCoro::Task<void> loadCaseStatus();
    // The newer version the service offers, if any; a failure answers none.
    [[nodiscard]] QCoro::Task<std::optional<AppRemoteVersionInfo>> checkNewVersion();

Q_SIGNALS:
    // One card's data changed (also notified through changed()).
    void cardChanged(HomeModel::Card card);

private:
    void notifyCard(Card card);

    QList<MessageInfo> m_messageList;
    double m_paymentAmount = 0.0;
    double m_allPaymentAmount = 0.0;
    QList<InformationInfo> m_informationList;
    PageCaseStatusInfo m_caseStatusInfo;
    bool m_loaded = false;
    // Loads started per card; only the newest may apply its answer.
    quint64 m_noticeLoads = 0;
    quint64 m_amountLoads = 0;
    quint64 m_newsLoads = 0;
    quint64 m_caseLoads = 0;
};
