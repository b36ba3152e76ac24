#pragma once

#include "model/entity/organization_item.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CommonSearchView;
class QAbstractButton;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class SearchOrganizationModel;

// "加入机构" in the address book: finds organisations by name or id and
// applies to join one ("申请加入"). Every tap sends a new application.
class JoinCompanyPage final : public QWidget
{
    Q_OBJECT
public:
    explicit JoinCompanyPage(QWidget *parent = nullptr);
    ~JoinCompanyPage() override;

    SearchOrganizationModel *model() const { return m_model; }
    QLineEdit *searchField() const;
    QWidget *resultView() const { return m_resultView; }
    // The "申请加入" buttons of the rows on show, in order.
    QList<QAbstractButton *> joinButtons() const;

    [[nodiscard]] QCoro::Task<void> pullDownRefresh();
    [[nodiscard]] QCoro::Task<void> pullUpLoadMore();

private:
    void rebuildResult();
    QWidget *buildList();
    void appendRows(qsizetype from);
    QWidget *buildRow(const OrganizationItem &item, QWidget *parent);

    SearchOrganizationModel *m_model;
    CommonSearchView *m_search;
    QVBoxLayout *m_resultHost;
    QWidget *m_resultView = nullptr;
    QScrollArea *m_listArea = nullptr;
    QVBoxLayout *m_rows = nullptr;
    qsizetype m_rowsShown = 0;
    bool m_loadingMore = false;
};
