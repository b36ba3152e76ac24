#pragma once

#include "view_model/base/load_step.h"

#include "ui/pages/case/case_tab_list.h"
#include "ui/pages/case/view_model/repayment_list_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class CardDelegate;
class QLineEdit;
class RefreshListView;
class RepaymentFilterToolbar;

// "还款": the selected organisation's repayment agreements as cards with
// state chips and a debtor-name search. A card opens its bill ("被告还款单")
// unless it is abolished or has no case. A pull-down empties the search
// field; a chip reloads without the text but leaves it in the field; every
// rebuild of the case tab reloads with the field's text.
class RepaymentListPage final : public QWidget, public CaseTabList
{
    Q_OBJECT
public:
    // Lists the organisation the getter gives at each load; by default the
    // app-wide selection.
    explicit RepaymentListPage(RepaymentListModel::CompanyGetter companyGetter = {}, QWidget *parent = nullptr);
    ~RepaymentListPage() override;

    RepaymentListModel *model() const { return m_model; }
    RepaymentFilterToolbar *toolbar() const { return m_toolbar; }
    QLineEdit *searchField() const { return m_searchField; }
    RefreshListView *listView() const { return m_list; }
    CardDelegate *grid() const { return m_grid; }

    void hostRebuilt() override;
    // Page 1 again: with the field's text, or (clearSearchKey) after emptying
    // the field; a failure is toasted while the page is shown.
    [[nodiscard]] QCoro::Task<void> refresh(Reload reload, bool clearSearchKey = false);
    // Opens the bill of a card in the right-hand panel.
    [[nodiscard]] QCoro::Task<void> openNote(int item);

protected:
    void showEvent(QShowEvent *event) override;

private:
    RepaymentListModel *m_model;
    RepaymentFilterToolbar *m_toolbar;
    QLineEdit *m_searchField;
    RefreshListView *m_list;
    CardDelegate *m_grid;
    bool m_started = false;
};
