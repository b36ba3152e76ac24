#pragma once

#include "model/entity/organization_item.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QWidget>

class AddressListModel;
class CommonSearchView;
class QAbstractButton;
class QLineEdit;
class RefreshListView;
class SearchOrganizationModel;

// "加入机构" in the address book: finds organisations by name or id and
// applies to join one ("申请加入"). Every tap sends a new application. The
// hits are rows of the pull-to-refresh list: only the rows in view exist.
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
    // The "申请加入" buttons of the rows on show, in row order.
    QList<QAbstractButton *> joinButtons() const;

private:
    [[nodiscard]] QCoro::Task<void> join(QString companyId);
    // Each organisation applies through its own model, kept while the page lives.
    AddressListModel *joinModel(const QString &companyId);

    SearchOrganizationModel *m_model;
    CommonSearchView *m_search;
    RefreshListView *m_list;
    QHash<QString, AddressListModel *> m_joinModels;
};
