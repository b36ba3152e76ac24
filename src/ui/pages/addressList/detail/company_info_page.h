#pragma once

#include "model/entity/address_list_item.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class AddressListModel;
class CompanyInfoModel;
class MemberGridView;
class QAbstractButton;
class QLabel;

// One organisation of the user inside the address book: the header from the
// model's record, the manager tiles ("新的成员" with its badge, "机构设置")
// for the super administrator and administrators, and the members of the
// address-book entry. Loads the record and the count once created.
class CompanyInfoPage final : public QWidget
{
    Q_OBJECT
public:
    CompanyInfoPage(AddressListItem entry, AddressListModel *addressListModel, QWidget *parent = nullptr);
    ~CompanyInfoPage() override;

    CompanyInfoModel *model() const { return m_model; }
    const AddressListItem &entry() const { return m_entry; }
    // The same organisation as the address book reloaded it, shown in the
    // same widgets with a new model that loads it again; false when they
    // cannot show it (another organisation, or the manager's tiles come or go).
    bool showEntry(const AddressListItem &entry);
    MemberGridView *memberList() const { return m_members; }
    // Null unless the signed-in user manages the organisation.
    QAbstractButton *newMemberTile() const { return m_newMemberTile; }
    QAbstractButton *settingTile() const { return m_settingTile; }
    // The count on "新的成员"; hidden at 0.
    QLabel *badge() const { return m_badge; }
    QLabel *nameLabel() const { return m_name; }
    QLabel *descriptionLabel() const { return m_description; }

    // The three windows; the first two reload the record, the count and the
    // address book when they close.
    [[nodiscard]] QCoro::Task<void> openNewMembers();
    [[nodiscard]] QCoro::Task<void> openSettings();
    void openMember(const Emp &member);

private:
    QWidget *buildCompanyInfoWidget();
    QWidget *buildMemberList();
    void updateHeader();
    void reloadAfterWindow();

    AddressListItem m_entry;
    QPointer<AddressListModel> m_addressListModel;
    CompanyInfoModel *m_model = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_keyValues = nullptr;
    QLabel *m_description = nullptr;
    QAbstractButton *m_newMemberTile = nullptr;
    QAbstractButton *m_settingTile = nullptr;
    QLabel *m_badge = nullptr;
    MemberGridView *m_members = nullptr;
};
