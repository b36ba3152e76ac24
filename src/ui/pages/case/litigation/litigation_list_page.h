#pragma once

#include "view_model/base/load_step.h"

#include "ui/pages/case/case_tab_list.h"
#include "ui/widgets/card_delegate.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <optional>

class CaseFilterToolbar;
class LitigationListModel;
class PaintedTableView;
class RefreshListView;
class RoundedCard;
class RowDelegate;
namespace litigation_list {
class PackageCases;
} // namespace litigation_list
struct CaseAssetPackageInfo;
class TableRows;

// The asset packages of one status tab of "诉讼" or "执行": the status chips
// and filter above; on the pending tab a grid of package cards with "接单";
// on the doing and completed tabs the packages in a column and the chosen
// package's cases in a table ("查看", and on the doing tab "更新"). Every
// host rebuild reloads page 1 with the case tab's search text.
class LitigationListPage final : public QWidget, public CaseTabList
{
    Q_OBJECT
public:
    static constexpr int kPendingTileWidth = 365;
    static constexpr int kPendingCardHeight = 185;
    static constexpr int kPackageColumnWidth = 340;

    explicit LitigationListPage(CaseTabListHost host, QWidget *parent = nullptr);
    ~LitigationListPage() override;

    LitigationListModel *model() const { return m_model; }
    CaseFilterToolbar *toolbar() const { return m_toolbar; }
    RefreshListView *listView() const { return m_list; }
    // The pending tab's grid, else null.
    CardDelegate *grid() const { return m_grid; }
    // The doing and completed tabs' case table, else null.
    PaintedTableView *caseTable() const { return m_table; }
    bool isCaseTableShown() const;
    std::optional<int> selectedPackageIndex() const { return m_selectedPackageIndex; }
    // The package whose cases the table lists (the stored choice while it
    // exists, else the first); -1 without packages.
    int shownPackageIndex() const;

    void hostRebuilt() override;
    // Reloads page 1; with clearSearchKey the search box is emptied first. A
    // failure is also toasted.
    [[nodiscard]] QCoro::Task<void> refresh(Reload reload, bool clearSearchKey = false);
    // The "接单" flow of a package card.
    [[nodiscard]] QCoro::Task<void> caseReceiving(CaseAssetPackageInfo package);
    void selectPackage(int index);

    // An amount as the litigation pages write it ("5000.0元").
    static QString amountText(double amount);
    // The columns of the case table ("操作" last).
    static TableRows caseTableRows();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildPendingLayout();
    void buildDoingLayout();
    QStringList pendingLines(int item) const;
    void paintPendingItem(QPainter &painter, const QRect &card, int item) const;
    QList<CardDelegate::Button> pendingButtons(int item, const QRect &card);
    void paintPackageEntry(QPainter &painter, const QRect &rect, int index, bool pressed) const;
    void openGroupVolume(int index);
    void followRows();
    void openSample(int item);
    void onCaseAction(int row, int action);
    [[nodiscard]] QCoro::Task<void> updateCase(QString caseId);

    CaseTabListHost m_host;
    LitigationListModel *m_model;
    CaseFilterToolbar *m_toolbar;
    RefreshListView *m_list;
    CardDelegate *m_grid = nullptr;
    RoundedCard *m_packageCard = nullptr;
    RoundedCard *m_tableCard = nullptr;
    PaintedTableView *m_table = nullptr;
    // The chosen package's cases, the table's entries; the packages' delegate.
    litigation_list::PackageCases *m_cases = nullptr;
    RowDelegate *m_packages = nullptr;
    std::optional<int> m_selectedPackageIndex;
    bool m_started = false;
    bool m_receiving = false;
};
