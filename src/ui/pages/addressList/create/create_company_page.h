#pragma once

#include "model/entity/company_info.h"

#include <QPointer>
#include <QWidget>

class CompanyCreateModel;
class CreateCompanyController;
class MainInfoWidget;
class QStackedLayout;

// "创建律所" or "创建调解机构" in the address book: the waiting view while an
// application of this kind is under review, else the application form,
// prefilled from a resubmitted application of this kind.
class CreateCompanyPage final : public QWidget
{
    Q_OBJECT
public:
    CreateCompanyPage(CompanyType companyType, CreateCompanyController *controller,
        std::optional<CompanyInfo> companyInfo, QWidget *parent = nullptr);
    ~CreateCompanyPage() override;

    CompanyType companyType() const { return m_companyType; }
    CompanyCreateModel *model() const { return m_model; }
    // The form while it is shown, else null.
    MainInfoWidget *form() const;
    // The view on show: busy, error, the waiting view or the form.
    QWidget *content() const { return m_content; }
    // The menu entry that shows this page: the keys go back to it when what
    // they pressed gives way to a view with nothing to act on.
    void setMenuEntry(QWidget *entry) { m_menuEntry = entry; }

private:
    // The waiting view for a pending application of this kind, else the form.
    void showApplication();
    // Puts view in place of the one on show, which goes.
    void setContent(QWidget *view);

    CompanyType m_companyType;
    CreateCompanyController *m_controller;
    std::optional<CompanyInfo> m_companyInfo;
    CompanyCreateModel *m_model;
    QStackedLayout *m_host;
    QWidget *m_content = nullptr;
    QPointer<QWidget> m_menuEntry;
};
