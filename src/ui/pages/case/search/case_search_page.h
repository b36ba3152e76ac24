#pragma once

#include "ui/pages/case/case_handle_type.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CaseSearchListModel;
class CommonSearchView;
class QLineEdit;
class QListView;
class RefreshListView;
class RowDelegate;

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

    // The results: a list over the model, the cases painted as buttons.
    QListView *rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Resolves when the pushed page returns; nothing while another is open.
    [[nodiscard]] QCoro::Task<void> open(QString route, QVariant argument);

    CaseHandleType m_caseHandleType;
    CaseSearchListModel *m_model;
    CommonSearchView *m_searchView;
    RefreshListView *m_list;
    QListView *m_rows = nullptr;
    RowDelegate *m_delegate = nullptr;
    bool m_started = false;
    bool m_opening = false;
};
