#pragma once

#include "model/entity/company_info.h"
#include "ui/pages/addressList/create/create_company_controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class AddressListModel;
class QAbstractButton;
class QListView;
class QStackedLayout;
class RefreshListView;
class TabModel;

// The address-book tab: the menu of "加入机构", "创建律所", "创建调解机构",
// "申请历史" and the user's organisations, and the page of the selected
// entry beside it. Only the selected page exists; an organisation's page is
// built anew at every redraw, the creation pages keep theirs across reloads.
// The list loads as soon as the page is created and reloads each time the
// root tab model announces the tab.
class AddressBookPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kJoin = 0;
    static constexpr int kCreateLawFirm = 1;
    static constexpr int kCreateMediation = 2;
    static constexpr int kHistory = 3;
    static constexpr int kFirstCompany = 4;

    // Without a tab model, the root tab page's.
    explicit AddressBookPage(TabModel *tabModel = nullptr, QWidget *parent = nullptr);
    ~AddressBookPage() override;

    // The live address book, if any.
    static AddressBookPage *addressBookPageKey();

    // Opens the creation page of the application's kind filled with it,
    // without asking about typed data.
    void showCreateCompany(const CompanyInfo &companyInfo);

    AddressListModel *model() const { return m_model; }
    std::optional<int> selectedIndex() const { return m_selected; }
    QWidget *currentPage() const { return m_page; }
    // The four fixed menu entries, in order.
    QList<QAbstractButton *> menuEntries() const;
    // The organisations' entries: rows of a pull-to-refresh list over the
    // model, the selected one the view's selected row.
    RefreshListView *companyList() const { return m_companyList; }
    QListView *companyRows() const { return m_companyRows; }
    CreateCompanyController *controller(CompanyType type);
    const std::optional<CompanyInfo> &resubmission() const { return m_resubmission; }

    // A tap on a menu entry: asks first while a creation form holds typed data.
    void select(int index);
    // Pulling the body down and up.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();
    [[nodiscard]] QCoro::Task<void> pullUpLoadMore();

private:
    QWidget *buildLeftMenu();
    QAbstractButton *buildLeftMenuButton(const QString &icon, int iconSize, const QString &text, int index);
    void buildBody();
    void switchTo(int index);
    // Where the entry tapped at `index` (standing for the organisation
    // `companyId`, for an organisation's entry) is now; none once a reload
    // took it out of the menu.
    std::optional<int> entryNow(int index, const std::optional<QString> &companyId) const;
    void showPage(bool rebuild);
    QWidget *buildPage(int index);

    AddressListModel *m_model;
    QPointer<TabModel> m_tabModel;
    int m_listener = 0;
    CreateCompanyController m_lawFirmController;
    CreateCompanyController m_mediationController;
    std::optional<CompanyInfo> m_resubmission;
    std::optional<int> m_selected;
    std::optional<int> m_shownIndex;
    QStackedLayout *m_stack = nullptr;
    QWidget *m_busy = nullptr;
    QWidget *m_content = nullptr;
    QList<QAbstractButton *> m_fixedEntries;
    RefreshListView *m_companyList = nullptr;
    QListView *m_companyRows = nullptr;
    QStackedLayout *m_pageHost = nullptr;
    QWidget *m_page = nullptr;
    bool m_loadingMore = false;
};
