#pragma once

#include "model/entity/organization_item.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

class AddressListModel;
class CommonSearchView;
class QLineEdit;
class QListView;
class RefreshListView;
class SearchOrganizationModel;

// "加入机构" in the address book: finds organisations by name or id and
// applies to join one ("申请加入"). Every tap sends a new application. The
// hits are the rows of a list over the search model, each button painted.
class JoinCompanyPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 60;

    explicit JoinCompanyPage(QWidget *parent = nullptr);
    ~JoinCompanyPage() override;

    SearchOrganizationModel *model() const { return m_model; }
    QLineEdit *searchField() const;
    RefreshListView *list() const { return m_list; }
    // The hits, each row's "申请加入" a button painted in it.
    QListView *rows() const { return m_rows; }

private:
    [[nodiscard]] QCoro::Task<void> join(QString companyId);
    // Each organisation applies through its own model, kept while the page lives.
    AddressListModel *joinModel(const QString &companyId);

    SearchOrganizationModel *m_model;
    CommonSearchView *m_search;
    RefreshListView *m_list;
    QListView *m_rows = nullptr;
    QHash<QString, AddressListModel *> m_joinModels;
};
