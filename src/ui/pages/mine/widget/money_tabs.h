#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QStackedWidget;
class QTabBar;

// The two tabs of the money pages ("法院费用"/"代理费"): a white bar, the
// current label bold over the accent indicator, and the tab pages under it.
// A page is made when its tab is first shown (so it loads then) and kept.
class MoneyTabs final : public QWidget
{
    Q_OBJECT
public:
    using PageFactory = std::function<QWidget *(int index)>;

    MoneyTabs(const QStringList &labels, PageFactory factory, QWidget *parent = nullptr);

    QTabBar *bar() const { return m_bar; }
    int currentIndex() const;
    void setCurrentIndex(int index);
    // The page of a tab, or null while that tab was never shown.
    QWidget *page(int index) const { return m_pages.value(index); }

private:
    void show(int index);

    PageFactory m_factory;
    QTabBar *m_bar;
    QStackedWidget *m_stack;
    QList<QWidget *> m_pages;
};
