#pragma once

#include <QWidget>

class AddressListModel;
class QStackedWidget;
class QTabBar;
class RefreshListView;
class RippleWidget;

// "myCase": a frame of three tabs ("诉讼", "执行", "调解") whose content is
// placeholder text. The first tab lists a placeholder row for each of the
// user's first two organisations, or asks to create or join one.
class MyCasePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 2;

    explicit MyCasePage(QWidget *parent = nullptr);
    ~MyCasePage() override;

    AddressListModel *model() const { return m_model; }
    QTabBar *tabBar() const { return m_tabs; }
    RefreshListView *listView() const { return m_list; }
    RippleWidget *backButton() const { return m_back; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    AddressListModel *m_model;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    RefreshListView *m_list;
    RippleWidget *m_back;
    bool m_ready = false;
};
