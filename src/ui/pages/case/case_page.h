#pragma once

#include "model/entity/case_status.h"
#include "ui/pages/case/case_handle_type.h"
#include "ui/pages/case/case_tab_list.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class CompanySelectModel;
class QAbstractButton;
class QLineEdit;
class QStackedLayout;
class QTabBar;
class CaseSearchWidget;

// Root tab 1 ("案件"): the case kinds the selected organisation's type
// allows, a chip that switches organisation, the four status tabs with the
// debtor-name search box, and the list of the chosen kind and tab. The kind,
// the last tab of each kind and the search text live as long as the page.
// Only the list on show exists: it is made (and loads) when it comes into
// view and goes, with what was chosen on it, when it leaves; a rebuild with
// it on show reloads it. Out of sight (behind another tab or a pushed page)
// the page changes nothing: it is set for the organisation as it shows.
class CasePage final : public QWidget
{
    Q_OBJECT
public:
    // Builds the list of a kind's status tab; the review tab (3) and the
    // lists of later screens. Tests may replace it.
    using StatusPageFactory = std::function<QWidget *(CaseHandleType kind, int tabIndex, CaseTabListHost host)>;
    static void setStatusPageFactory(StatusPageFactory factory);
    static QWidget *buildStatusPage(CaseHandleType kind, int tabIndex, CaseTabListHost host);

    explicit CasePage(QWidget *parent = nullptr);
    ~CasePage() override;

    std::optional<CaseHandleType> caseHandleType() const { return m_caseHandleType; }
    // The status tab on show (0 待接单, 1 处置中, 2 已完成, 3 案件审核).
    int statusIndex() const;
    QTabBar *statusBar() const { return m_statusBar; }
    QLineEdit *searchField() const { return m_searchField; }
    bool isSearchBoxShown() const;
    QList<QAbstractButton *> kindTabs() const { return m_kindTabs; }
    QAbstractButton *companyChip() const { return m_companyChip; }
    // The list on show (the repayment list for "还款"), or null.
    QWidget *shownList() const { return m_shownList; }
    int headerHeight() const;
    bool isEmptyViewShown() const;

    // Moves the status bar on after cases were accepted on a tab.
    void goNextPage(CaseStatus status);
    // The search box's submit: the shown list reloads with the text.
    void search(const QString &text);
    void switchCompany();
    void selectKind(CaseHandleType kind);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void rebuild();
    // At once while the page shows, else as it shows.
    void rebuildWhenShown();
    void onCompanyChanged();
    void onStatusTabChanged(int index);
    QWidget *buildKindRow();
    // The kinds the organisation offers, the chosen one checked, and its name on the chip.
    void showTitleRow();
    // Shows the list of the kind and tab (-1 for "还款"): the one on show
    // reloads, another is made in its place.
    void showList(CaseHandleType kind, int index);
    QWidget *makeStatusPage(int index);
    int *storedIndex();

    CompanySelectModel *m_companySelectModel;
    std::optional<CaseHandleType> m_caseHandleType;
    int m_mediateIndex = 0;
    int m_litigationIndex = 0;
    int m_executionIndex = 0;
    bool m_tabListenerAdded = false;
    // A change waits to be rebuilt for (the page not on show).
    bool m_rebuildQueued = false;
    // Rebuilt as it showed: the arrival on the tab that showed it loads nothing more.
    bool m_rebuiltOnShow = false;

    QStackedLayout *m_stack;
    QWidget *m_emptyView;
    QWidget *m_content;
    QWidget *m_header;
    QWidget *m_statusRow;
    QTabBar *m_statusBar;
    QLineEdit *m_searchField;
    CaseSearchWidget *m_searchBox;
    QStackedLayout *m_body;
    QPointer<QWidget> m_shownList;
    std::pair<CaseHandleType, int> m_shownKey { CaseHandleType::litigation, -1 };
    QList<QAbstractButton *> m_kindTabs; // those offered, in the row's order
    QList<QAbstractButton *> m_allKindTabs;
    QList<QWidget *> m_kindDividers; // one before each tab
    QAbstractButton *m_companyChip = nullptr;
};
