#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class AddressListSearchModel;
class CommonSearchView;
class MemberGridView;
class QLineEdit;
class QStackedLayout;
class ViewStateView;

// Searches the members of all the user's organisations ("查询"): each
// matching organisation with a grid of its members; a member opens the
// member page in a right-hand window.
class AddressListSearchPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AddressListSearchPage(QWidget *parent = nullptr);
    ~AddressListSearchPage() override;

    AddressListSearchModel *model() const { return m_model; }
    QLineEdit *searchField() const;
    // The view in the result area (busy, error, no result or the grid).
    QWidget *resultView() const;
    // The grid, while results show.
    MemberGridView *grid() const { return m_grid; }

    [[nodiscard]] QCoro::Task<void> pullDownRefresh();
    [[nodiscard]] QCoro::Task<void> pullUpLoadMore();

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuildResult();
    QWidget *buildUserList();

    AddressListSearchModel *m_model;
    CommonSearchView *m_search;
    QStackedLayout *m_resultHost;
    ViewStateView *m_state = nullptr;
    QWidget *m_resultView = nullptr;
    MemberGridView *m_grid = nullptr;
    bool m_ready = false;
    bool m_loadingMore = false;
};
