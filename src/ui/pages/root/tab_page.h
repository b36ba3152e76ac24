#pragma once

#include <QPointer>
#include <QWidget>

#include <array>

class QStackedWidget;
class RailTab;
class TabModel;
class TabNavigator;

// The root page of a signed-in user: the navigation rail (logo, product name,
// five tabs) and one nested navigator per tab, all kept alive.
class TabPage final : public QWidget
{
    Q_OBJECT
public:
    explicit TabPage(QWidget *parent = nullptr);
    ~TabPage() override;

    // The root tab page on screen, if any (pages outside the tabs reach its
    // state through it).
    static TabPage *tabPageKey();
    // The root page's own tab model, found from any widget inside it.
    static TabModel *tabModelOf(const QWidget *context);

    TabModel *model() const { return m_model; }
    TabNavigator *navigator(int tabIndex) const;
    RailTab *railTab(int tabIndex) const;
    bool alertShowing() const { return m_alertShowing; }

    void changeSelectPage(int index);

private:
    QWidget *buildRail();
    void showSelected();

    TabModel *m_model;
    QStackedWidget *m_stack = nullptr;
    std::array<TabNavigator *, 5> m_navigators {};
    std::array<RailTab *, 5> m_tabs {};
    bool m_alertShowing = false;
};
