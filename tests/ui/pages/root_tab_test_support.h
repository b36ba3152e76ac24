#pragma once

#include "manager/storage_manager.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "ui/app_router.h"
#include "ui/app_window.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "view_model/app_models.h"

#include <QLayout>
#include <QTest>

#include <nlohmann/json.hpp>

#include <memory>

// A signed-in user in a fresh store, the app-wide models and the root tab
// page in a window, for the pages of the tabs.
namespace roottabtest {

// No transitions, and the notice channel stays quiet.
inline void quietStart()
{
    Navigator::setTransitionDuration(0);
    KSocket::Timings quiet;
    quiet.pause = std::chrono::hours(1);
    kSocket().setTimings(quiet);
}

struct SignedInRoot
{
    std::unique_ptr<testsupport::SignedInStore> store;
    std::unique_ptr<AppModels> models;
    std::unique_ptr<QWidget> window;
    Navigator *root = nullptr;

    // The store with the user and the app-wide models; the page comes with show().
    bool open()
    {
        store = std::make_unique<testsupport::SignedInStore>();
        if (!store->isOpen())
            return false;
        models = std::make_unique<AppModels>();
        return true;
    }

    TabPage *show()
    {
        window = std::make_unique<QWidget>();
        window->resize(1334, 750);
        root = new Navigator(&AppRouter::generateRoute, QStringLiteral("/"), window.get());
        root->resize(1334, 750);
        Navigator::setRoot(root);
        window->show();
        return tabPage();
    }

    TabPage *tabPage() const { return root ? qobject_cast<TabPage *>(root->currentPage()) : nullptr; }

    void close()
    {
        window.reset();
        root = nullptr;
        Navigator::setRoot(nullptr);
        models.reset();
        store.reset();
    }
};

// What a tab's page has of the smallest main window, beside the rail: the
// real root page measured at the window's own minimum size. Needs a signed-in
// store and the app-wide models.
inline QSize smallestTabArea()
{
    QWidget window;
    window.resize(AppWindow::kMinimumSize);
    auto *root = new Navigator(&AppRouter::generateRoute, QStringLiteral("/"), &window);
    root->resize(AppWindow::kMinimumSize);
    Navigator *const previous = Navigator::root();
    Navigator::setRoot(root);
    window.show();
    QSize area;
    if (auto *tabs = qobject_cast<TabPage *>(root->currentPage())) {
        tabs->layout()->activate();
        area = tabs->navigator(0)->size();
    }
    Navigator::setRoot(previous);
    return area;
}

// A route's page alone in a navigator of its own, shown at a size.
template<typename Page> Page *openRoute(std::unique_ptr<Navigator> &navigator, const QString &route, QSize size)
{
    navigator = std::make_unique<Navigator>(&AppRouter::generateRoute, route);
    navigator->resize(size);
    navigator->show();
    return qobject_cast<Page *>(navigator->currentPage());
}

} // namespace roottabtest
