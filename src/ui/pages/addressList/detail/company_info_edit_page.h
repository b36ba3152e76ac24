#pragma once

#include "model/entity/address_info.h"
#include "model/entity/company.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

#include <optional>

class CompanyInfoModel;
class QAbstractButton;
class QLabel;

// The settings of one organisation: its registration data, read only, and
// four changes sent one at a time as soon as they are made: hiding members'
// mobiles, the short name, the service areas and the description.
class CompanyInfoEditPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CompanyInfoEditPage(Company company, QWidget *parent = nullptr);
    ~CompanyInfoEditPage() override;

    CompanyInfoModel *model() const { return m_model; }
    QAbstractButton *hidePhoneSwitch() const { return m_switch; }
    QAbstractButton *nickNameRow() const { return m_nickNameRow; }
    QAbstractButton *areaCard() const { return m_areaCard; }
    QAbstractButton *descriptionCard() const { return m_descriptionCard; }
    // The value shown under a key: the row's caption ("机构简称：", "服务区域"),
    // "超管身份证号：" and "超管证件有效期：" for the administrator's card.
    QString shownValue(const QString &caption) const;

    [[nodiscard]] QCoro::Task<void> changeHidePhone();
    [[nodiscard]] QCoro::Task<void> goCompanyNickNameEditPage();
    [[nodiscard]] QCoro::Task<void> goCompanyDescriptionEditPage();
    [[nodiscard]] QCoro::Task<void> selectAddress();

private:
    QWidget *buildHidePhone();
    QWidget *buildCompanyInfoWidgets();
    // key names the row in shownValue (the two cards share captions).
    QWidget *valueRow(const QString &caption, QColor color, QWidget *parent, const QString &key = {});
    QAbstractButton *titledCard(const QString &title, QWidget *parent);
    void updateFromRecord();
    [[nodiscard]] QCoro::Task<void> edit(std::optional<QString> companyDescription, std::optional<QString> nickName,
        std::optional<QList<AddressInfo>> serviceAreasList);

    CompanyInfoModel *m_model;
    QAbstractButton *m_switch = nullptr;
    QAbstractButton *m_nickNameRow = nullptr;
    QAbstractButton *m_areaCard = nullptr;
    QAbstractButton *m_descriptionCard = nullptr;
    QHash<QString, QLabel *> m_values;
};
