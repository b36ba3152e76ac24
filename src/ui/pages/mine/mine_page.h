#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

class AnimatedNumWidget;
class MineMenuEntry;
class MineModel;
class PullDownFrame;
class QLabel;
class QStackedWidget;
class QVBoxLayout;
class RefreshListView;
class TabModel;

// The "我的" tab: the user card, the income card and the menu with its five
// pages (built with the tab and kept while hidden). Shows nothing without a
// signed-in user. The income figures load when the tab is built, on every
// switch to the tab, on "amountChanged" and on pull-down.
class MinePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMineTabIndex = 4;
    static constexpr int kMenuCount = 5;
    static constexpr int kMenuWidth = 295;

    explicit MinePage(QWidget *parent = nullptr);
    ~MinePage() override;

    MineModel *model() const { return m_model; }
    QWidget *content() const { return m_content; }
    int menuIndex() const { return m_menuIndex; }
    void setMenuIndex(int index);
    QWidget *menuPage(int index) const;
    MineMenuEntry *menuRow(int index) const;
    // The user card's value of a label ("加入机构", "接单状态", "个人描述").
    QString statusValue(const QString &label) const;
    QWidget *userCard() const { return m_userCard; }
    // The pull-to-refresh list that holds the cards.
    RefreshListView *pullList() const { return m_pull; }

    // What pulling the cards down does: the user refreshed without waiting,
    // then the figures.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start();
    void rebuildUserInfo();
    void updateFigures();
    QWidget *buildTopWidget();
    QWidget *buildBillList();
    QWidget *buildBottomWidget();
    void buildOptionMenus();
    void markSelectedMenu();
    void showMenuPageHeight();
    void scrollToFocus(QWidget *focus);
    QWidget *buildStatusItem(const QString &label, const QString &value, int maxLines, bool shrink);
    QWidget *buildFigureTile(const QString &name, QLabel **figure, const QString &label, const QString &panelTitle,
        std::function<QWidget *()> panel);

    MineModel *m_model;
    // The root page may go first: its tab model goes with it.
    QPointer<TabModel> m_tabModel;
    int m_tabListener = 0;
    bool m_attached = false;
    bool m_started = false;
    QWidget *m_content = nullptr;
    RefreshListView *m_pull = nullptr;
    PullDownFrame *m_pullFrame = nullptr;
    QWidget *m_area = nullptr;
    QMetaObject::Connection m_focusWatch;
    QWidget *m_userCard = nullptr;
    QVBoxLayout *m_userCardHost = nullptr;
    QWidget *m_billCard = nullptr;
    AnimatedNumWidget *m_cashOut = nullptr;
    QLabel *m_pending = nullptr;
    QLabel *m_total = nullptr;
    QVBoxLayout *m_menuHost = nullptr;
    QWidget *m_menu = nullptr;
    std::array<MineMenuEntry *, kMenuCount> m_menuRows {};
    QStackedWidget *m_menuPanel = nullptr;
    int m_menuIndex = 0;
};
