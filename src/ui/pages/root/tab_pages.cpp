/*
 * Maps a root tab's index to a newly built first page, falling back to a titled placeholder for an
 * index no branch takes.
 */
#include "ui/pages/root/tab_pages.h"

#include "ui/pages/addressList/address_book_page.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/message/message_page.h"
#include "ui/pages/mine/mine_page.h"
#include "ui/router/placeholder_page.h"

#include <QStringList>

// The page comes back without a parent, so the caller must adopt or delete it.
QWidget *buildTabRootPage(int tabIndex)
{
    if (tabIndex == 0)
        return new HomePage;
    if (tabIndex == 3)
        return new MessagePage;
    if (tabIndex == 1)
        return new CasePage;
    if (tabIndex == 2)
        return new AddressBookPage;
    static const QStringList titles = { QStringLiteral("首页"), QStringLiteral("案件"), QStringLiteral("通讯录"),
        QStringLiteral("消息"), QStringLiteral("我的") };
    if (tabIndex == MinePage::kMineTabIndex)
        return new MinePage;
    // An index outside 0 to 4, say 5, gets an empty title from value() instead of failing.
    return new PlaceholderPage(titles.value(tabIndex));
}
