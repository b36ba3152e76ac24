#pragma once

#include "net/socket/socket_cmd.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class CompanySelectModel;
class QStackedWidget;
class RailTab;
class TabModel;
class TabNavigator;

// The root page of a signed-in user: the navigation rail (logo, product name,
// five tabs) and one nested navigator per tab, all kept alive. On entry it
// begins the user's session (UserSession), lays the watermark, fetches the
// unread count and starts the notice channel. When its session ends it lets
// go of its pages, hides them, closes what stands over the window, alerts the
// message if there is one and then shows the sign-in page; when it goes
// without a sign-out its session stops acting. Another organisation chosen
// (or the chosen one gone) closes what was opened for the one before: the
// layers over the window and, in each tab, the pages and layers of the
// organisation (OrganisationScope); what is the person's own stays. Whoever
// chooses asks first when that drops typed input.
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
    // What the notice channel hands on.
    void onSocketCommand(SocketCmd command);

private:
    QWidget *buildRail();
    void showSelected();
    void connectSocket();
    void onSessionEnded(const std::optional<QString> &message);
    void showTokenFailAlert(const QString &message);
    void toSignIn();
    void addWatermark();
    void updateDot();
    void onCompanyChanged(const CompanySelectModel &companies);
    // Nothing opened for the organisation left stays or acts: its layers
    // close with no result and its pages are popped, at once.
    void leaveOrganisation();
    // Whether this page's session is still the one signed in.
    bool signedIn() const;
    // Every page of the session: this one and what stands over it on the root stack.
    QList<QWidget *> sessionPages();
    // None of the session's pages or models acts any more, none shows, and
    // nothing of the person stays over the window.
    void tearDown();

    TabModel *m_model;
    QStackedWidget *m_stack = nullptr;
    std::array<TabNavigator *, 5> m_navigators {};
    std::array<RailTab *, 5> m_tabs {};
    bool m_alertShowing = false;
    quint64 m_session;
    // The organisation the pages were opened for; none before the first.
    std::optional<QString> m_companyId;
};
