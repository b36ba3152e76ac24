#pragma once

#include "net/socket/socket_cmd.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>

class QStackedWidget;
class RailTab;
class TabModel;
class TabNavigator;

// The root page of a signed-in user: the navigation rail (logo, product name,
// five tabs) and one nested navigator per tab, all kept alive. It is also the
// hub of the signed-in state: on entry it lays the watermark, handles
// "Logout", fetches the unread count and starts the notice channel; when it
// goes it stops the channel.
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

    // Shows the tab; tabs 0 to 2 also reload the user's organisations.
    void changeSelectPage(int index);
    // Ends the session, so that none of its pages or models acts any more,
    // then clears the unread count and the user and replaces the root stack
    // by "login"; nothing while the account-safety alert is on screen, and
    // only once.
    void logout();
    // What the notice channel hands on.
    void onSocketCommand(SocketCmd command);

private:
    QWidget *buildRail();
    void showSelected();
    void addListener();
    void connectSocket();
    void onLogout(const std::optional<QString> &message);
    void showTokenFailAlert(const QString &message);
    void addWatermark();
    void updateDot();
    // Whether this page's session is still the one signed in.
    bool signedIn() const;
    // The first step of signing out: nothing of the session acts any more.
    void stopSession();

    TabModel *m_model;
    QStackedWidget *m_stack = nullptr;
    std::array<TabNavigator *, 5> m_navigators {};
    std::array<RailTab *, 5> m_tabs {};
    bool m_alertShowing = false;
    quint64 m_session;
};
