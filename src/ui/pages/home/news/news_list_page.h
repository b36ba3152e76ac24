#pragma once

#include <QPointer>
#include <QWidget>

class InformationList;
class NewsDetailPage;
class QStackedWidget;
class QTabBar;

// "热门资讯" ("newsList"): at the left the tabs "推荐" and "公告", each a
// paged news list; at the right the item last selected in either list.
class NewsListPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kListWidth = 375;

    explicit NewsListPage(QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_tabs; }
    InformationList *list(int tab) const;
    NewsDetailPage *detail() const { return m_detail; }

private:
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    NewsDetailPage *m_detail;
};
