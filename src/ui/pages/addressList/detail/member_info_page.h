#pragma once

#include "model/entity/address_list_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AddressListModel;

// One member of an organisation and, at its foot, what the signed-in user may
// do to that member: leave (oneself), remove, grant or take the administrator
// right. The page keeps its own copy of the record and announces a role it
// changed, so that the address book's entry follows. These are the client's
// display rules only: the service must enforce who may do what.
class MemberInfoPage final : public QWidget
{
    Q_OBJECT
public:
    explicit MemberInfoPage(Emp emp, QWidget *parent = nullptr);
    ~MemberInfoPage() override;

    // The bar's actions for a member seen by the signed-in user (by user id).
    struct Actions
    {
        QString main; // "退出", "移除" or none
        QString confirmText;
        QString successText;
        QString adminText; // "设置为管理员", "取消管理员" or none
    };
    static Actions decideActions(const Emp &emp, const QString &userId);
    // With isHideMobile "1", the first four digits in a row from the fourth
    // character on become "****".
    static QString maskedMobile(const QString &mobile, const std::optional<QString> &isHideMobile);

    const Emp &emp() const { return m_emp; }
    AddressListModel *model() const { return m_model; }
    // The bar at the foot, or null when there is none.
    QWidget *bottomBar() const { return m_bar; }

    // Asks first ("是"/"否"); "是" leaves or removes.
    void runMainAction(const Actions &actions);
    [[nodiscard]] QCoro::Task<void> resign(Actions actions);
    [[nodiscard]] QCoro::Task<void> toggleAdmin();

Q_SIGNALS:
    void roleChanged(const QString &ecId, const QString &role);

private:
    QWidget *buildEmpName();
    QWidget *buildEmpDetailInfo();
    // The bar of what the signed-in user may do here, or null.
    QWidget *buildFuncBottom();

    Emp m_emp;
    AddressListModel *m_model;
    QWidget *m_bar = nullptr;
};
