#pragma once

#include "model/entity/address_info.h"
#include "model/entity/address_list_item.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// One organisation: its record, reloaded from the service, and the count of
// pending join requests; the settings page edits the record through it.
// Roles and the hidden mobiles are decided here for the client's display
// only: the service must enforce them.
class CompanyInfoModel final : public BaseModel
{
    Q_OBJECT
public:
    explicit CompanyInfoModel(Company company, QObject *parent = nullptr);

    const Company &company() const { return m_company; }
    qint64 applyNum() const { return m_applyNum; }

    // Starts loading the record and the count at once, without waiting;
    // nothing without an id.
    void initData();
    // A pending request was answered: one fewer waits, until the count is
    // read again.
    void applyAnswered();

    // True when the signed-in user (found by the stored mobile) is the super
    // administrator or an administrator among the members.
    static bool isManager(const QList<Emp> &members);

    // Sends the given items alone; the answer replaces the record. A failure
    // is toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> editCompany(std::optional<QString> companyDescription = {},
        std::optional<QString> nickName = {}, std::optional<QList<AddressInfo>> serviceAreasList = {});
    // Hides or shows the members' mobiles, then reloads the record; false,
    // silently, when the switch request fails.
    [[nodiscard]] QCoro::Task<bool> hidePhoneChange(bool hide);

    // The count as the badge shows it: none at 0, "99+" from 100.
    static QString badgeText(qint64 count);

private:
    [[nodiscard]] QCoro::Task<void> getCompanyInfo(QString id);
    // The organisation as the edit answered it, while this model is there.
    [[nodiscard]] QCoro::Task<void> keepCompany(QCoro::Task<Company> request);
    [[nodiscard]] QCoro::Task<void> getApplyNum(QString id);

    Company m_company;
    qint64 m_applyNum = 0;
    LoadSlot m_companySlot;
    LoadSlot m_applyNumSlot;
};
