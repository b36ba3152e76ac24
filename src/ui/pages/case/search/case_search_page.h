#pragma once

#include "ui/pages/case/case_handle_type.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CaseSearchListModel;
class CommonSearchView;
class QLineEdit;
class RefreshListView;
struct CaseSearchItemData;

// "caseSearch": the selected organisation's cases of one kind by the
// debtor's name; asset packages with their cases, or mediation cases, each
// opening its detail. "无查询结果" until a search finds something.
class CaseSearchPage final : public QWidget
{
    Q_OBJECT
public:
    explicit CaseSearchPage(CaseHandleType caseHandleType, QWidget *parent = nullptr);
    ~CaseSearchPage() override;

    CaseSearchListModel *model() const { return m_model; }
    QLineEdit *searchField() const;
    RefreshListView *listView() const { return m_list; }
    // Runs the search under the progress dialog.
    [[nodiscard]] QCoro::Task<void> search(QString keyword);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildRow(int row);
    QWidget *buildLitigationItem(const CaseSearchItemData &item);
    QWidget *buildMediateItem(const CaseSearchItemData &item);
    // Resolves when the pushed page returns.
    [[nodiscard]] QCoro::Task<void> open(QString route, QVariant argument);

    CaseHandleType m_caseHandleType;
    CaseSearchListModel *m_model;
    CommonSearchView *m_searchView;
    RefreshListView *m_list;
    bool m_started = false;
};
