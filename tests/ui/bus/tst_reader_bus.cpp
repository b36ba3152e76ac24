#include "demo_world.h"
#include "manager/fake_token_vault.h"
#include "manager/sp_helper.h"
#include "manager/storage_manager.h"
#include "net/service/user_service.h"
#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "orca_reader.h"
#include "reader_bus.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/item_button_accessible.h"
#include "ui/access/reader_message.h"
#include "ui/app_window.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/pages/addressList/review/application_result_pages.h"
#include "ui/pages/addressList/review/join_company_review_list_page.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/pages/case/case_page.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/pages/case/review/timeline_view.h"
#include "ui/pages/home/calendar_day_page.h"
#include "ui/pages/home/calendar_grid.h"
#include "ui/pages/home/home_page.h"
#include "ui/pages/home/todo_calendar_page.h"
#include "ui/pages/mine/bank_card_add_page.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/login_device_page.h"
#include "ui/pages/mine/person_info_page.h"
#include "ui/pages/mine/view_model/login_device_model.h"
#include "ui/pages/root/rail_tab.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/navigator.h"
#include "ui/util/k_file_picker.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/file_upload_progress_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

// What a screen reader hears as a person goes through the client, read on
// the accessibility bus where a reader hears it (see reader_bus.h): one
// table of journeys, each row a person's steps through the window (keys,
// clicks, a reader's presses through the bus) and what a reader must hear.
namespace tst_reader_bus {

class TestReaderBus;
// A journey: steps and checks, on the test's window and bus.
using Journey = std::function<void(TestReaderBus &)>;

} // namespace tst_reader_bus

Q_DECLARE_METATYPE(tst_reader_bus::Journey)

namespace tst_reader_bus {

using busreader::Heard;
using busreader::ReaderBus;
using testsupport::FakeService;

class TestReaderBus : public QObject
{
    Q_OBJECT
public:
    // The steps a journey takes; each answers false (with a warning) where
    // it cannot be taken, so a row reads QVERIFY(t.step(...)).

    // Signed in as the demo organisation's founder, the window open at the
    // root, at rest.
    bool signIn();
    // The window open where a signed-out person starts: the sign-in page.
    bool openSignedOut();
    // The root tab of that index chosen by the keys on its rail tab.
    bool openRootTab(int index);
    // Tab (then Shift+Tab) until the keys are on the control of that name
    // (or that name followed by a count, a value or whom it is for).
    bool tabToNamed(const QString &name);
    // The widget on show given that name (its accessibleName), if any.
    QWidget *widgetNamed(const QString &name) const;
    // 消息 › 服务通知 opened by the keys: its list on show, with rows, or null.
    RefreshListView *openServiceNotices();
    // The page tab of that name chosen by the keys (Tab to its bar, then →).
    bool choosePageTab(const QString &tab);
    // A key typed into the window, where the keys are; answers once the
    // program has had it. Under a reader every key goes by the registry
    // first (a reader may keep it), and comes back a moment later: a step's
    // keys all go through here, never straight through testsupport::key.
    bool key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Enter on the control the keys are on, and the window at rest after
    // what it did (a tap area taps a moment after the key, or once what it
    // opened is there).
    bool enter();
    // Tab pressed until the keys are on the widget or inside it.
    bool tabTo(QWidget *target, int most = 80);
    // The window at rest: nothing moving, every load answered, and every
    // event sent meanwhile heard on the bus.
    bool settled();
    // Orca started in the session, listening, and what it said so far
    // cleared (bus().clear()): from here on the journey's steps are heard by
    // Orca too (bus().orcaSaid()). Started where the journey asks, after
    // what it opened settled, it reads the window as it stands.
    bool startOrca();

    QWidget *focus() const { return QApplication::focusWidget(); }
    ReaderBus &bus() { return *m_bus; }
    FakeService &service() { return m_service; }
    AppWindow *window() const { return m_window.get(); }
    // Pages past the first answer a failure while set; how many did.
    bool failNextPages = false;
    int failedPages = 0;
    // Every page answers a failure while set.
    bool failPages = false;
    // Every request is refused as of a session the service ended, with this
    // reason, while set.
    QString signedOutWith;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void journeys_data();
    void journeys();

private:
    bool openWindow();

    FakeService m_service;
    std::unique_ptr<standin::DemoWorld> m_world;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppWindow> m_window;
    std::unique_ptr<ReaderBus> m_bus;
    // Orca, where the journey asks for it: one of its own, as the listener.
    std::unique_ptr<QTemporaryDir> m_orcaDir;
    std::unique_ptr<busreader::OrcaReader> m_orca;
};

namespace {

QString nameOf(QWidget *widget)
{
    QAccessibleInterface *node = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return node ? node->text(QAccessible::Name).trimmed() : QString();
}

// Whether a page or a panel of the window is still sliding into place.
bool sliding(QWidget *window)
{
    for (QPropertyAnimation *animation : window->findChildren<QPropertyAnimation *>()) {
        const QByteArray property = animation->propertyName();
        if (animation->state() == QAbstractAnimation::Running && (property == "pos" || property == "geometry"))
            return true;
    }
    return false;
}

// What a reader says of an item of a view: its own node's role and name.
QString saidOf(QAbstractItemView *view, const QModelIndex &index)
{
    QAccessibleInterface *node = ItemViewAccessible::itemNode(view, index);
    if (!node)
        return {};
    const QAccessible::Role role = node->role();
    const QString kind = role == QAccessible::Button ? QStringLiteral("push button")
        : role == QAccessible::Cell                  ? QStringLiteral("table cell")
                                                     : QStringLiteral("list item");
    return QStringLiteral("%1 '%2'").arg(kind, node->text(QAccessible::Name));
}

// The path of the node the last focus a reader heard was on.
QString focusedPath(ReaderBus &bus)
{
    QString path;
    for (const Heard &one : bus.heard("object:state-changed:focused")) {
        if (one.detail1)
            path = one.path;
    }
    return path;
}

// The todo calendar opened from 首页 by the keys, at rest.
TodoCalendarPage *openCalendar(TestReaderBus &t)
{
    if (!t.signIn() || !t.tabToNamed(QStringLiteral("待办日历")) || !t.key(Qt::Key_Return))
        return nullptr;
    // A tap area taps a moment after the key.
    TodoCalendarPage *page = nullptr;
    const bool shown = QTest::qWaitFor([&t, &page] {
        page = t.window()->findChild<TodoCalendarPage *>();
        return page && page->dayPage()->calendar()->isVisible();
    });
    return shown && t.settled() ? page : nullptr;
}

// 通讯录 › 申请历史 with one application under review (溪北调解中心), the
// keys on its card, at rest: the cards' view.
QAbstractItemView *openApplicationUnderReview(TestReaderBus &t)
{
    t.service().replyData("POST", QStringLiteral("/user-service/todoCompany/searchSelfAllCreateCompanyList"),
        nlohmann::json::array(
            { nlohmann::json { { "createId", "c1" }, { "companyName", "溪北调解中心" }, { "status", "0" } } }));
    t.service().replyData("POST", QStringLiteral("/user-service/employeeAppI/searchSelfAllApplyEmployeeCompanyList"),
        nlohmann::json::array());
    t.service().replyData("GET", QStringLiteral("/user-service/todoCompany/findById/c1"),
        nlohmann::json { { "id", "c1" }, { "status", "0" } });
    if (!t.signIn() || !t.openRootTab(2) || !t.tabToNamed(QStringLiteral("申请历史")) || !t.key(Qt::Key_Return)
        || !t.settled())
        return nullptr;
    auto *history = t.window()->findChild<JoinCompanyReviewListPage *>();
    if (!history || history->grid()->listView()->model()->rowCount() != 1) {
        qWarning() << "申请历史 does not show the one application";
        return nullptr;
    }
    QAbstractItemView *cards = history->grid()->listView();
    return t.tabTo(cards) ? cards : nullptr;
}

// Enter on the application's card: its 申请结果 panel, at rest.
ApplicationResultPage *openApplicationResult(TestReaderBus &t)
{
    if (!t.key(Qt::Key_Return))
        return nullptr;
    ApplicationResultPage *result = nullptr;
    const bool shown = QTest::qWaitFor([&t, &result] {
        result = t.window()->findChild<ApplicationResultPage *>();
        return result && result->bottomBar();
    });
    return shown && t.settled() ? result : nullptr;
}

// A day of the day column beside today, in the month on show.
QDate besideToday()
{
    const QDate today = QDate::currentDate();
    const bool last = today == CalendarGrid::firstShown(today).addDays(CalendarGrid::kWeeks * 7 - 1);
    return last ? today.addDays(-1) : today.addDays(1);
}

// Signed in, 诉讼 › 处置中 on show, the keys on its case table.
bool keysInCaseTable(TestReaderBus &t)
{
    return t.signIn() && t.openRootTab(1) && t.choosePageTab(QStringLiteral("处置中"))
        && t.tabTo(t.widgetNamed(QStringLiteral("案件列表")));
}

// 诉讼 › 处置中 › 更新 张某 opened by the keys: its status update panel at
// rest, the keys in it.
bool openStatusUpdate(TestReaderBus &t)
{
    if (!keysInCaseTable(t) || !t.key(Qt::Key_Right) || !t.settled() || !t.enter())
        return false;
    return ModalOverlay::enclosing(t.focus()) != nullptr;
}

// 诉讼 › 处置中 › 查看 张某 by the keys, its 状态跟踪 entry shown by Enter:
// its timeline of two entries or more, at rest.
TimelineView *openTimeline(TestReaderBus &t)
{
    if (!keysInCaseTable(t) || !t.key(Qt::Key_Return) || !t.settled() || !t.tabToNamed(QStringLiteral("状态跟踪"))
        || !t.key(Qt::Key_Return))
        return nullptr;
    TimelineView *timeline = nullptr;
    const bool shown = QTest::qWaitFor([&t, &timeline] {
        for (TimelineView *one : t.window()->findChildren<TimelineView *>()) {
            if (one->isVisible() && one->entryCount() >= 2)
                timeline = one;
        }
        return timeline != nullptr;
    });
    return shown && t.settled() ? timeline : nullptr;
}

// Signed in, the organisation chosen on 首页's bar by a click.
bool chooseOrganisation(TestReaderBus &t, const QString &name)
{
    if (!t.openRootTab(0))
        return false;
    auto *home = qobject_cast<HomePage *>(TabPage::tabPageKey()->navigator(0)->currentPage());
    if (!home || !testsupport::click(home->companyBar()))
        return false;
    CompanyMenu *menu = nullptr;
    if (!QTest::qWaitFor([&t, &menu] { return (menu = t.window()->findChild<CompanyMenu *>()) != nullptr; }))
        return false;
    CompanyMenuEntry *entry = nullptr;
    for (CompanyMenuEntry *one : menu->entries()) {
        if (one->text() == name)
            entry = one;
    }
    if (!entry || !testsupport::click(entry)
        || !QTest::qWaitFor([home, &name] { return home->companyBarText() == name; })) {
        qWarning() << "The organisation" << name << "was not chosen";
        return false;
    }
    return t.settled();
}

// The todo calendar open, the keys on the day beside today in its day
// column, at rest: the column.
CalendarGrid *keysBesideToday(TestReaderBus &t)
{
    TodoCalendarPage *page = openCalendar(t);
    CalendarGrid *days = page ? page->dayPage()->calendar() : nullptr;
    if (!days || !t.tabTo(days) || !t.key(besideToday() < QDate::currentDate() ? Qt::Key_Left : Qt::Key_Right))
        return nullptr;
    return t.settled() ? days : nullptr;
}

// 诉讼 › 处置中: the case table after what its first case's 更新 (a panel)
// or 查看 (a pushed page) opened has closed by Esc: a reader walking the
// tree meets the table as a table, and its pointer on a row meets that
// row's cell.
Journey caseTableStays(bool update)
{
    return Journey([update](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        auto *table = qobject_cast<PaintedTableView *>(t.widgetNamed(QStringLiteral("案件列表")));
        QVERIFY(table && table->entryCount() >= 2);
        QVERIFY(t.tabTo(table));
        if (update)
            QVERIFY(t.key(Qt::Key_Right));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QVERIFY(t.focus() != table);
        QVERIFY(t.key(Qt::Key_Escape));
        // A page pushed goes back on the loop's next turns.
        QVERIFY(QTest::qWaitFor([&t, table] { return t.focus() == table; }));
        QVERIFY(t.settled());
        QVERIFY(t.bus().finds(QStringLiteral("案件列表"), QStringLiteral("table")));
        const QModelIndex cell = table->model()->index(2, 0);
        const QPoint at = table->viewport()->mapToGlobal(table->visualRect(cell).center());
        QCOMPARE(t.bus().at(at), saidOf(table, cell));
    });
}

// 我的 › 个人信息 opened by the keys, its rows filled in, at rest.
PersonInfoPage *openProfile(TestReaderBus &t)
{
    if (!t.signIn() || !t.openRootTab(4) || !t.tabToNamed(QStringLiteral("个人信息 编辑")) || !t.enter())
        return nullptr;
    PersonInfoPage *page = nullptr;
    const bool shown = QTest::qWaitFor([&t, &page] {
        page = t.window()->findChild<PersonInfoPage *>();
        return page && page->isVisible() && page->row(QStringLiteral("职业年限"));
    });
    return shown && t.settled() ? page : nullptr;
}

// 个人信息: a picker opened by a click while the keys are on another
// control is told by its own name, never by that control's.
Journey pickerByClick(const QString &row, const QString &picker)
{
    return Journey([row, picker](TestReaderBus &t) {
        PersonInfoPage *page = openProfile(t);
        QVERIFY(page);
        QWidget *opener = page->row(row);
        QVERIFY(opener && t.focus() && t.focus() != opener);
        const QString keysOn = nameOf(t.focus());
        QVERIFY(!keysOn.isEmpty());
        // Wheeled into sight, as a person would before the click.
        QScrollArea *rows = nullptr;
        for (QWidget *w = opener->parentWidget(); w && !rows; w = w->parentWidget())
            rows = qobject_cast<QScrollArea *>(w);
        QVERIFY(rows);
        const auto inSight = [rows, opener] {
            return rows->viewport()->rect().contains(
                QRect(opener->mapTo(rows->viewport(), QPoint(0, 0)), opener->size()));
        };
        for (int i = 0; i < 20 && !inSight(); ++i)
            QVERIFY(testsupport::wheel(rows->viewport(), -1));
        QVERIFY(inSight());
        QVERIFY(t.settled());
        QVERIFY(t.bus().clear());
        ModalOverlay *panel = ModalOverlay::topmost(t.window());
        QVERIFY(testsupport::click(opener));
        QVERIFY(QTest::qWaitFor([&t, panel] { return ModalOverlay::topmost(t.window()) != panel; }));
        QVERIFY(t.settled());
        // The layer a reader finds, and any told as the keys went in, is
        // the picker's own; nothing is told by the control the keys were on.
        QVERIFY(t.bus().finds(picker, QStringLiteral("dialog")));
        QVERIFY(!t.bus().finds(keysOn, QStringLiteral("dialog")));
        const QStringList heard = t.bus().spoken();
        QVERIFY2(!heard.isEmpty(), "nothing told");
        for (const QString &said : heard) {
            QVERIFY2(!said.contains(keysOn), qPrintable(said));
            QVERIFY2(!said.startsWith(QStringLiteral("dialog ")) || said == QStringLiteral("dialog '%1'").arg(picker),
                qPrintable(said));
        }
    });
}

// What the system's file dialog answers: these files.
QCoro::Task<QStringList> chosenInDialog(QStringList paths)
{
    co_return paths;
}

// 案件's page, shown or not.
CasePage *casePage()
{
    TabPage *root = TabPage::tabPageKey();
    return root ? qobject_cast<CasePage *>(root->navigator(1)->currentPage()) : nullptr;
}

// The check and selection changes a reader heard from the nodes of a part of
// the window (its widgets and their tabs), as "selected 1 执行", in order.
QStringList choicesHeard(TestReaderBus &t, QWidget *part)
{
    QHash<QString, QString> names;
    const auto add = [&names](QAccessibleInterface *node) {
        if (node)
            names.insert(ReaderBus::pathOf(node), node->text(QAccessible::Name));
    };
    QList<QWidget *> widgets = part->findChildren<QWidget *>();
    widgets.prepend(part);
    for (QWidget *widget : std::as_const(widgets)) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        add(node);
        for (int i = 0; node && qobject_cast<QTabBar *>(widget) && i < node->childCount(); ++i)
            add(node->child(i));
    }
    QStringList heard;
    for (const Heard &one : t.bus().heard("object:state-changed:")) {
        if ((one.is("object:state-changed:checked") || one.is("object:state-changed:selected"))
            && names.contains(one.path))
            heard << QStringLiteral("%1 %2 %3")
                         .arg(one.type.section(u':', 2, 2))
                         .arg(one.detail1)
                         .arg(names.value(one.path));
    }
    return heard;
}

// The changes a reader heard of the window's widgets and their views' items
// while they did not show (checks and other states, names, descriptions,
// selections), as "object:state-changed:checked 1 '消息推送'", in order. A
// widget shows from the showing the bus told of it until its hiding, an
// item while its view does; its showing and the focus leaving it are no
// such change, nor what it changed out of sight told just before it shows
// again.
QStringList changesOutOfSight(TestReaderBus &t)
{
    // Each node's path, and the path of the widget whose showing is its own.
    QHash<QString, QString> names;
    QHash<QString, QString> owners;
    for (QWidget *widget : t.window()->findChildren<QWidget *>()) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
        if (!node)
            continue;
        const QString path = ReaderBus::pathOf(node);
        names.insert(path, node->text(QAccessible::Name));
        owners.insert(path, path);
        for (int i = 0; qobject_cast<QAbstractItemView *>(widget) && i < node->childCount(); ++i) {
            if (QAccessibleInterface *item = node->child(i)) {
                names.insert(ReaderBus::pathOf(item), item->text(QAccessible::Name));
                owners.insert(ReaderBus::pathOf(item), path);
            }
        }
    }
    const auto isChange = [](const Heard &one) {
        return (one.is("object:state-changed:") && !one.is("object:state-changed:focused")
                   && !one.is("object:state-changed:showing"))
            || one.is("object:property-change:accessible-name")
            || one.is("object:property-change:accessible-description") || one.is("object:selection-changed");
    };
    const QList<Heard> &all = t.bus().heard();
    QHash<QString, bool> showing;
    QStringList heard;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const Heard &one = all.at(i);
        if (one.is("object:state-changed:showing"))
            showing.insert(one.path, one.detail1 != 0);
        const QString owner = owners.value(one.path);
        if (!isChange(one) || owner.isEmpty() || showing.value(owner))
            continue;
        qsizetype next = i + 1;
        while (next < all.size() && owners.value(all.at(next).path) == owner && isChange(all.at(next)))
            ++next;
        const bool atItsShowing = next < all.size() && all.at(next).path == owner
            && all.at(next).is("object:state-changed:showing") && all.at(next).detail1;
        if (!atItsShowing)
            heard << QStringLiteral("%1 %2 '%3'").arg(one.type).arg(one.detail1).arg(names.value(one.path));
    }
    return heard;
}

// 个人信息 › 服务区域 opened by the keys: its tree with the areas in, at rest.
QTreeView *openAreaTree(TestReaderBus &t)
{
    PersonInfoPage *page = openProfile(t);
    if (!page || !t.tabTo(page->row(QStringLiteral("服务区域(多选)"))) || !t.enter())
        return nullptr;
    QTreeView *tree = nullptr;
    const bool shown = QTest::qWaitFor([&t, &tree] {
        tree = t.window()->findChild<QTreeView *>(QStringLiteral("areaTree"));
        return tree && tree->isVisible() && tree->model()->rowCount() > 0;
    });
    return shown && t.settled() ? tree : nullptr;
}

// 调解 › 待接单 (the mediation centre chosen on 首页), its cards in, at rest.
QAbstractItemView *openPendingMediations(TestReaderBus &t)
{
    if (!t.signIn() || !chooseOrganisation(t, QStringLiteral("溪南演示调解中心")) || !t.openRootTab(1)
        || !t.choosePageTab(QStringLiteral("待接单")))
        return nullptr;
    auto *cards = qobject_cast<QAbstractItemView *>(t.widgetNamed(QStringLiteral("调解案件")));
    if (!cards || !QTest::qWaitFor([cards] { return cards->model()->rowCount() > 0; })) {
        qWarning() << "待接单 shows no cards";
        return nullptr;
    }
    return t.settled() ? cards : nullptr;
}

// A tick among several (an area, a pending mediation), the view opened by
// `open`, the keys coming onto its first item (Tab away and back where they
// are in it already): Orca says whether it is ticked as the keys come onto
// it, once, and as each Space where they are turns it (a card ticks a
// moment after the key); ticked, it says so as the keys come back to it
// from the last item.
Journey tickSpokenByOrca(const std::function<QAbstractItemView *(TestReaderBus &)> &open)
{
    return Journey([open](TestReaderBus &t) {
        QAbstractItemView *view = open(t);
        QVERIFY(view);
        QVERIFY(t.startOrca());
        if (t.focus() == view)
            QVERIFY(t.key(Qt::Key_Tab));
        QVERIFY(t.tabTo(view));
        QVERIFY(t.settled());
        const QModelIndex item = view->currentIndex();
        QVERIFY(item.isValid() && item.row() == 0 && !item.parent().isValid());
        const QString name = item.data(Qt::AccessibleTextRole).toString();
        bool ticked = item.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const auto said
            = [&name](bool on) { return name + (on ? QStringLiteral("，已选中") : QStringLiteral("，未选中")); };
        // Said once, with nothing of the tick after it ("checked").
        const auto saidOnce = [&t, &said](bool on) {
            if (!t.bus().waitForOrca(QRegularExpression::escape(said(on))))
                return false;
            const QStringList heard = t.bus().orcaSaid().filter(said(on));
            return heard.size() == 1 && !heard.first().contains(QStringLiteral("checked"));
        };
        QVERIFY2(saidOnce(ticked), qPrintable(t.bus().orcaTranscript()));
        for (int press = 0; press < 2; ++press) {
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(Qt::Key_Space));
            ticked = !ticked;
            QVERIFY(QTest::qWaitFor([view, ticked] {
                return (view->currentIndex().data(Qt::CheckStateRole).toInt() == Qt::Checked) == ticked;
            }));
            QVERIFY(t.settled());
            QVERIFY2(saidOnce(ticked), qPrintable(t.bus().orcaTranscript()));
            if (press > 0)
                continue;
            QVERIFY(t.key(Qt::Key_End));
            QVERIFY(t.settled());
            QVERIFY(view->currentIndex() != item);
            const QString last = view->currentIndex().data(Qt::AccessibleTextRole).toString();
            QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(last)));
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(Qt::Key_Home));
            QVERIFY(t.settled());
            QCOMPARE(view->currentIndex(), item);
            QVERIFY2(saidOnce(ticked), qPrintable(t.bus().orcaTranscript()));
        }
    });
}

// Whether a message of the window with that text shows.
bool messageShows(TestReaderBus &t, const QString &text)
{
    const QList<QWidget *> widgets = t.window()->findChildren<QWidget *>();
    return std::any_of(widgets.cbegin(), widgets.cend(), [&text](const QWidget *widget) {
        return ReaderMessage::isMessage(widget) && widget->isVisible() && widget->accessibleName() == text;
    });
}

// The day beside today chosen by Enter in the todo calendar's day column:
// what a reader is told of it, a message of the window, or empty.
QString chooseBesideToday(TestReaderBus &t)
{
    CalendarGrid *days = keysBesideToday(t);
    if (!days || !t.key(Qt::Key_Return) || !t.settled())
        return {};
    const CalendarGrid::Day *day = days->day(besideToday());
    if (!day || !day->selected) {
        qWarning() << "Enter chose no day";
        return {};
    }
    return CalendarGrid::accessibleText(*day) + QStringLiteral("，已选中");
}

// 诉讼 › 处置中 › 更新 王某 (a case just taken on): its status panel by the
// keys, its step 先调立案 chosen, the keys on it, at rest.
bool openMediateFirst(TestReaderBus &t)
{
    if (!keysInCaseTable(t) || !t.key(Qt::Key_Right) || !t.settled())
        return false;
    const QString update = QStringLiteral("push button '更新 王某'");
    for (int row = 0; row < 6 && !t.bus().spoken().contains(update); ++row) {
        if (!t.bus().clear() || !t.key(Qt::Key_Down) || !t.settled())
            return false;
    }
    if (!t.bus().spoken().contains(update)) {
        qWarning() << "The keys never reached" << update;
        return false;
    }
    return t.key(Qt::Key_Return) && t.settled() && ModalOverlay::enclosing(t.focus())
        && t.tabToNamed(QStringLiteral("先调立案")) && t.key(Qt::Key_Return) && t.settled();
}

// 诉讼 › 处置中's search field holding the text as an input method hands it
// over (Chinese comes no other way), the keys on it, at rest.
QLineEdit *searchHolding(TestReaderBus &t, const QString &text)
{
    if (!t.signIn() || !t.openRootTab(1) || !t.choosePageTab(QStringLiteral("处置中"))
        || !t.tabToNamed(QStringLiteral("请输入债务人姓名")))
        return nullptr;
    auto *field = qobject_cast<QLineEdit *>(t.focus());
    if (!field)
        return nullptr;
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(field, &typed);
    return field->text() == text && t.settled() ? field : nullptr;
}

// 诉讼's 筛选条件 (待接单, so its amounts show), opened by the keys, at rest.
bool openCaseFilter(TestReaderBus &t)
{
    if (!t.signIn() || !t.openRootTab(1) || !t.tabToNamed(QStringLiteral("筛选")) || !t.enter())
        return false;
    return ModalOverlay::enclosing(t.focus()) != nullptr;
}

// Fields a forward Tab reaches for the first time, in order: Orca says each
// by its name as the keys land on it.
Journey fieldsSpokenOnTab(const std::function<bool(TestReaderBus &)> &open, const QStringList &fields)
{
    return Journey([=](TestReaderBus &t) {
        QVERIFY(open(t));
        QVERIFY(t.startOrca());
        for (const QString &field : fields) {
            QStringList met;
            for (int press = 0; press < 40 && !met.endsWith(field); ++press) {
                QVERIFY(t.bus().clear());
                QVERIFY(t.key(Qt::Key_Tab));
                QVERIFY(t.settled());
                met << nameOf(t.focus());
            }
            QVERIFY2(met.endsWith(field), qPrintable(field + QStringLiteral(" never reached: ") + met.join(u'|')));
            const QStringList said = t.bus().orcaSaid();
            QVERIFY2(!said.filter(field).isEmpty(), qPrintable(field + QStringLiteral(": ") + said.join(u'|')));
        }
    });
}

// One of several entries (a 我的 entry, a case kind) chosen by Enter: no
// check box, so no check change of either; the selection moves, told on the
// entry left and on the one chosen, where the keys stay.
Journey toldAsSelection(int rootTab, const QString &left, const QString &chosen)
{
    return Journey([=](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(rootTab));
        QVERIFY(t.tabToNamed(chosen));
        auto *entry = qobject_cast<QAbstractButton *>(t.focus());
        QVERIFY(entry);
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), entry);
        QStringList heard = choicesHeard(t, entry->parentWidget());
        heard.sort();
        QCOMPARE(heard, (QStringList { QStringLiteral("selected 0 ") + left, QStringLiteral("selected 1 ") + chosen }));
    });
}

} // namespace

void TestReaderBus::initTestCase()
{
    QString why;
    QVERIFY2(ReaderBus::available(&why),
        qPrintable(QStringLiteral("Not where a reader hears: %1; run through "
                                  "tests/ui/bus/on-reader-desktop")
                       .arg(why)));
    m_service.installAsBaseUrl();
    m_service.setLogging(false);
    m_service.setFallback(
        [this](const testsupport::RecordedRequest &request) -> std::optional<testsupport::CannedReply> {
            if (!signedOutWith.isEmpty())
                return FakeService::unauthorised(signedOutWith);
            // A form upload has no JSON to read.
            const nlohmann::json body = nlohmann::json::parse(request.body.constData(), nullptr, false);
            const int page = body.is_object() && body.contains("pageNumber") && body["pageNumber"].is_number_integer()
                ? body["pageNumber"].get<int>()
                : 0;
            if ((failNextPages && page > 1) || (failPages && page > 0)) {
                ++failedPages;
                testsupport::CannedReply busy;
                busy.body = FakeService::envelope(nlohmann::json(), 500, QStringLiteral("服务繁忙"));
                return busy;
            }
            return m_world->answer(request);
        });
    Navigator::setTransitionDuration(0);
    KSocket::Timings quiet;
    quiet.pause = std::chrono::hours(1);
    kSocket().setTimings(quiet);
    HomePage::setDelayStarter([](int, QObject *, std::function<void()>) {});
}

void TestReaderBus::init()
{
    m_world = std::make_unique<standin::DemoWorld>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(testsupport::runTask(
        StorageManager::init(m_dir->filePath(QStringLiteral("preferences.ini")), std::make_shared<FakeTokenVault>())));
    // A reader of its own for each journey: what it read before is its own.
    m_bus = std::make_unique<ReaderBus>();
    QVERIFY(m_bus->start());
}

void TestReaderBus::cleanupTestCase()
{
}

void TestReaderBus::cleanup()
{
    if (QTest::currentTestFailed() && m_bus) {
        qInfo().noquote() << "A reader heard:\n" << m_bus->transcript();
        if (m_orca) {
            qInfo().noquote() << "Orca said:\n" << m_bus->orcaTranscript();
            // Its log stays.
            m_orcaDir->setAutoRemove(false);
            qInfo() << "Orca's log:" << m_orcaDir->filePath(QStringLiteral("orca.log"));
        }
    }
    LoadingOverlay::clear();
    MyToast::clear();
    failNextPages = false;
    failedPages = 0;
    failPages = false;
    signedOutWith.clear();
    m_window.reset();
    m_service.reset();
    m_bus.reset();
    m_orca.reset();
    m_orcaDir.reset();
    StorageManager::close();
    m_dir.reset();
}

bool TestReaderBus::openWindow()
{
    m_window = std::make_unique<AppWindow>();
    m_window->resize(AppWindow::kMinimumSize);
    m_window->show();
    return testsupport::windowForKeys(m_window.get()) != nullptr;
}

bool TestReaderBus::signIn()
{
    if (!testsupport::runTask(SpHelper::setUserAgree()))
        return false;
    UserModel user;
    const UserInfo info = testsupport::runTask(
        userService().login(QStringLiteral("Qt"), QString::fromLatin1(standin::kDemoSmsCode), QStringLiteral("sms-1"),
            QStringLiteral("bus-device"), QStringLiteral("3"), QString::fromLatin1(standin::kDemoImageCode),
            QStringLiteral("img-1"), QStringLiteral("13800000000"), QStringLiteral("PC")));
    testsupport::runTask(user.saveUser(info));
    if (!openWindow() || !QTest::qWaitFor([] { return TabPage::tabPageKey() && TabPage::tabPageKey()->isVisible(); })) {
        qWarning() << "The root page did not show";
        return false;
    }
    return settled();
}

bool TestReaderBus::openSignedOut()
{
    if (!testsupport::runTask(SpHelper::setUserAgree()) || !openWindow())
        return false;
    return settled();
}

bool TestReaderBus::openRootTab(int index)
{
    TabPage *root = TabPage::tabPageKey();
    if (!root || !tabTo(root->railTab(index)) || !key(Qt::Key_Return))
        return false;
    if (!QTest::qWaitFor([root, index] { return root->navigator(index)->isVisible(); })) {
        qWarning() << "The root tab" << index << "did not show";
        return false;
    }
    return settled();
}

bool TestReaderBus::tabToNamed(const QString &name)
{
    const auto named = [&name](QWidget *widget) {
        const QString has = nameOf(widget);
        return widget
            && (has == name || has.startsWith(name + u'，') || has.startsWith(name + u'：')
                || has.startsWith(name + u' '));
    };
    for (int i = 0; i <= 200; ++i) {
        if (named(focus()))
            return true;
        if (i < 200 && !key(Qt::Key_Tab))
            return false;
    }
    qWarning() << "Tab never reached" << name;
    return false;
}

RefreshListView *TestReaderBus::openServiceNotices()
{
    if (!openRootTab(3) || !tabToNamed(QStringLiteral("服务通知")) || !enter())
        return nullptr;
    RefreshListView *list = nullptr;
    for (auto *shown : m_window->findChildren<RefreshListView *>()) {
        if (shown->isVisible())
            list = shown;
    }
    if (!list || list->rowCount() == 0) {
        qWarning() << "服务通知 shows no rows";
        return nullptr;
    }
    return list;
}

QWidget *TestReaderBus::widgetNamed(const QString &name) const
{
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->accessibleName() == name)
            return widget;
    }
    qWarning() << "No widget named" << name << "on show";
    return nullptr;
}

bool TestReaderBus::choosePageTab(const QString &tab)
{
    QTabBar *bar = nullptr;
    for (QTabBar *shown : m_window->findChildren<QTabBar *>()) {
        for (int i = 0; shown->isVisible() && i < shown->count(); ++i) {
            if (shown->tabText(i) == tab)
                bar = shown;
        }
    }
    if (!bar || !tabTo(bar)) {
        qWarning() << "No page tab" << tab << "reached";
        return false;
    }
    for (int i = 0; i < bar->count() && bar->tabText(bar->currentIndex()) != tab; ++i) {
        if (!key(Qt::Key_Right))
            return false;
    }
    if (bar->tabText(bar->currentIndex()) != tab) {
        qWarning() << "The arrows did not reach the page tab" << tab;
        return false;
    }
    return settled();
}

bool TestReaderBus::key(int key, Qt::KeyboardModifiers modifiers)
{
    // The registry hands a key back to the window it was typed in: the
    // key's release coming back there, after its press, is the key had.
    class Returned final : public QObject
    {
    public:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::KeyRelease && !event->spontaneous() && watched->isWindowType())
                ++releases;
            return false;
        }
        int releases = 0;
    } returned;
    qApp->installEventFilter(&returned);
    // The modifiers are keys of their own around the key.
    int keys = 1;
    for (const Qt::KeyboardModifier modifier :
        { Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier })
        keys += modifiers.testFlag(modifier) ? 1 : 0;
    QWidget *top = testsupport::windowForKeys(m_window.get());
    if (top)
        busreader::typeKey(top->windowHandle(), key, modifiers);
    const bool typed = top && busreader::waitAnswering([&returned, keys] { return returned.releases >= keys; }, 20000);
    qApp->removeEventFilter(&returned);
    if (!typed) {
        qWarning() << "The key" << QKeySequence(key | modifiers) << "did not come back from the registry";
        return false;
    }
    qApp->processEvents();
    return true;
}

bool TestReaderBus::enter()
{
    // What the window shows: the layer on top and each navigator's page.
    const auto shows = [this] {
        QList<QWidget *> shown;
        for (ModalOverlay *layer : m_window->findChildren<ModalOverlay *>()) {
            if (!layer->isFinished() && layer->isVisible())
                shown = { layer };
        }
        shown << (Navigator::root() ? Navigator::root()->currentPage() : nullptr);
        for (int tab = 0; TabPage::tabPageKey() && tab < 5; ++tab)
            shown << TabPage::tabPageKey()->navigator(tab)->currentPage();
        return shown;
    };
    const QList<QWidget *> before = shows();
    QPointer<RippleWidget> tap = qobject_cast<RippleWidget *>(focus());
    if (!key(Qt::Key_Return))
        return false;
    if (tap && !QTest::qWaitFor([&] { return !tap || !tap->isPending() || shows() != before; })) {
        qWarning() << "The tap did not come";
        return false;
    }
    return settled();
}

bool TestReaderBus::tabTo(QWidget *target, int most)
{
    for (int i = 0; i <= most; ++i) {
        QWidget *now = focus();
        if (now && (now == target || target->isAncestorOf(now)))
            return true;
        if (i < most && !key(Qt::Key_Tab))
            return false;
    }
    qWarning() << "Tab never reached" << target << "; the keys are on" << focus();
    return false;
}

bool TestReaderBus::startOrca()
{
    m_orcaDir = std::make_unique<QTemporaryDir>();
    m_orca = std::make_unique<busreader::OrcaReader>();
    if (!m_orcaDir->isValid() || !m_orca->start(m_orcaDir->path(), ReaderBus::markPrefix()))
        return false;
    m_bus->hearWith(m_orca.get());
    return m_bus->clear();
}

bool TestReaderBus::settled()
{
    QWidget *window = m_window.get();
    return testsupport::settle(window) && testsupport::loadsSettled([window] { return !sliding(window); })
        && m_bus->caughtUp();
}

// 我的 › 系统设置 › 账户安全 › 登录设备管理, Enter on the first 删除: the
// device goes, the keys stay on the list, on the row in its place,
// which Orca says; Esc then closes the panel, and Orca says where the
// keys are back.
Journey deviceRemoved(bool slow)
{
    return Journey([slow](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(4));
        QVERIFY(t.tabToNamed(QStringLiteral("系统设置")));
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("账户安全")));
        QWidget *opener = t.focus();
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("登录设备管理")));
        QVERIFY(t.enter());
        LoginDevicePage *devices = nullptr;
        QVERIFY(QTest::qWaitFor([&t, &devices] {
            devices = t.window()->findChild<LoginDevicePage *>();
            return devices && devices->rows().size() >= 3;
        }));
        QVERIFY(t.settled());
        const qsizetype before = devices->rows().size();
        if (slow) {
            // The list after the removal comes a while after it.
            Json left = Json::array();
            for (qsizetype i = 0; i < devices->model()->devices().size(); ++i) {
                if (i != 1)
                    left.push_back(devices->model()->devices().at(i).toJson());
            }
            testsupport::CannedReply late;
            late.body = FakeService::envelope(left);
            late.delayMs = 2000;
            t.service().reply("GET", QStringLiteral("/user-service/employeeAppI/getLastEmployeeLogin"), late);
        }
        QVERIFY(t.tabToNamed(QStringLiteral("删除")));
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([devices, before] { return devices->rows().size() == before - 1; }));
        QVERIFY(t.settled());
        QWidget *row = t.focus();
        QVERIFY(row && devices->isAncestorOf(row));
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(nameOf(row))));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Escape));
        QVERIFY(QTest::qWaitFor([&t] { return !ModalOverlay::topmost(t.window()); }));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), opener);
        QVERIFY(t.bus().waitForOrca(QStringLiteral("账户安全")));
    });
}

// Each row: a person's steps and what a reader must hear. A row starts with
// a reader of its own (nothing read yet) and no window; it opens the window
// signed in or out.
void TestReaderBus::journeys_data()
{
    QTest::addColumn<Journey>("journey");

    // 诉讼 › 处置中: the first case's 更新 by the keys opens its panel, told
    // as a dialog, then the control the keys are on in it; Esc puts the keys
    // back on the table, told once.
    QTest::newRow("更新 by keys and Esc") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        QWidget *table = t.widgetNamed(QStringLiteral("案件列表"));
        QVERIFY(t.tabTo(table));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Right));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken(), QStringList { QStringLiteral("push button '更新 张某'") });
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        const QStringList opened = t.bus().spoken();
        QVERIFY2(opened.size() == 2 && opened.first() == QStringLiteral("dialog '案件状态更新'"),
            qPrintable(opened.join(u'|')));
        QCOMPARE(opened.last(), QStringLiteral("push button '%1'").arg(nameOf(t.focus())));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Escape));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), table);
        // The table as the keys come into it, then the action they are on.
        QCOMPARE(t.bus().spoken(),
            (QStringList { QStringLiteral("table '案件列表'"), QStringLiteral("push button '更新 张某'") }));
    });

    // 诉讼 › 处置中 › 更新: Tab forward through the status form. Each field
    // the keys reach for the first time is told focused before anything of
    // its cursor: a reader told of the cursor first takes the field for the
    // focus already, and says nothing of it.
    QTest::newRow("状态更新's fields told focused first on a forward Tab") << Journey([](TestReaderBus &t) {
        QVERIFY(openStatusUpdate(t));
        QList<QLineEdit *> met;
        for (int press = 0; press < 30; ++press) {
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(Qt::Key_Tab));
            QVERIFY(t.settled());
            auto *line = qobject_cast<QLineEdit *>(t.focus());
            if (!line || met.contains(line))
                continue;
            met << line;
            const QString path = ReaderBus::pathOf(QAccessible::queryAccessibleInterface(line));
            QStringList order;
            for (const Heard &one : t.bus().heard()) {
                const bool focused = one.is("object:state-changed:focused") && one.detail1;
                if (one.path == path && (focused || one.is("object:text-caret-moved")))
                    order << one.type;
            }
            QVERIFY2(!order.isEmpty() && order.first() == QStringLiteral("object:state-changed:focused"),
                qPrintable(nameOf(line) + u' ' + order.join(u'|')));
        }
        QVERIFY(!met.isEmpty());
    });

    // 诉讼 › 处置中: the keys into the case table and over its actions. Each
    // move is told from the node the keys are on, named as itself: the
    // table stays the table, and an action met again is heard as itself.
    QTest::newRow("case table told from its items") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        auto *table = qobject_cast<PaintedTableView *>(t.widgetNamed(QStringLiteral("案件列表")));
        QVERIFY(table && table->entryCount() >= 2);
        QVERIFY(t.bus().clear());
        QVERIFY(t.tabTo(table));
        QVERIFY(t.settled());
        const QStringList cameIn = t.bus().spoken();
        QCOMPARE(cameIn.mid(cameIn.size() - 2),
            (QStringList { QStringLiteral("table '案件列表'"), saidOf(table, table->actionIndex(0, 0)) }));
        const struct
        {
            int key;
            int row;
            int action;
        } moves[] = { { Qt::Key_Right, 0, 1 }, { Qt::Key_Down, 1, 1 }, { Qt::Key_Left, 1, 0 }, { Qt::Key_Up, 0, 0 } };
        for (const auto &move : moves) {
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(move.key));
            QVERIFY(t.settled());
            QCOMPARE(t.bus().spoken(), QStringList { saidOf(table, table->actionIndex(move.row, move.action)) });
        }
    });

    QTest::newRow("case table stays after 更新's panel") << caseTableStays(true);
    QTest::newRow("case table stays after 查看's page") << caseTableStays(false);

    // 诉讼 › 处置中, the keys on the page's tabs: a reader's press on 查看
    // 张某 is told as the page it opened taking the keys, and nothing before
    // (not the table, not the button).
    QTest::newRow("a reader's press on 查看") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        QVERIFY(t.bus().clear());
        QVERIFY(t.bus().press(QStringLiteral("查看 张某"), QStringLiteral("push button")));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spokenNames(), QStringList { nameOf(t.focus()) });
    });

    // 张某's 组卷列表: the keys coming into the list are told as the list,
    // then the entry they land on, in that order.
    QTest::newRow("into 组卷列表") << Journey([](TestReaderBus &t) {
        QVERIFY(keysInCaseTable(t));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        // The detail's 组卷列表 tab, then the list of that name beneath it.
        QVERIFY(t.tabToNamed(QStringLiteral("组卷列表")));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QWidget *list = nullptr;
        for (auto *shown : t.window()->findChildren<QListView *>()) {
            if (shown->isVisible() && shown->accessibleName() == QStringLiteral("组卷列表"))
                list = shown;
        }
        QVERIFY(list);
        QVERIFY(t.bus().clear());
        QVERIFY(t.tabTo(list));
        QVERIFY(t.settled());
        const QStringList heard = t.bus().spoken();
        QVERIFY(heard.size() >= 2);
        QCOMPARE(heard.at(heard.size() - 2), QStringLiteral("list '组卷列表'"));
        QVERIFY2(heard.last().startsWith(QStringLiteral("list item '")), qPrintable(heard.join(u'|')));
    });

    // 待办日历: a reader's press on the day beside today, the keys elsewhere:
    // the only day a reader hears is that one, as the keys come into the
    // day column on it (the column told as itself, then the day).
    QTest::newRow("待办日历: a reader's press on a day") << Journey([](TestReaderBus &t) {
        TodoCalendarPage *page = openCalendar(t);
        QVERIFY(page);
        CalendarGrid *days = page->dayPage()->calendar();
        const QString day = saidOf(days, days->indexOf(besideToday()));
        QVERIFY(!day.isEmpty());
        // The reader has met the column, the keys on today (told as the
        // column, then today), and the keys have gone on.
        QVERIFY(t.bus().clear());
        QVERIFY(t.tabTo(days));
        QVERIFY(t.settled());
        const QStringList cameIn = t.bus().spoken();
        QCOMPARE(cameIn.mid(cameIn.size() - 2),
            (QStringList { QStringLiteral("table '%1'").arg(days->accessibleName()),
                saidOf(days, days->indexOf(QDate::currentDate())) }));
        QVERIFY(t.key(Qt::Key_Tab));
        QVERIFY(t.settled());
        QVERIFY(t.focus() != days);
        QVERIFY(t.bus().clear());
        QVERIFY(t.bus().press(day.section(u'\'', 1, 1), QStringLiteral("push button")));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), days);
        const QRegularExpression aDay(QStringLiteral("'\\d{4}年\\d+月\\d+日，"));
        // The day is chosen as the keys come onto it: a reader reads its
        // name as it was or as chosen, whichever it reads first.
        const QString chosen = day.chopped(1) + QStringLiteral("，已选中'");
        QStringList heardDays;
        for (const QString &said : t.bus().spoken()) {
            if (aDay.match(said).hasMatch())
                heardDays << said;
        }
        QVERIFY2(
            heardDays == QStringList { day } || heardDays == QStringList { chosen }, qPrintable(heardDays.join(u'|')));
        // The day column itself as the keys come in, then the day.
        const QStringList spoken = t.bus().spoken();
        QCOMPARE(spoken.at(spoken.size() - 2), QStringLiteral("table '%1'").arg(days->accessibleName()));
        QCOMPARE(spoken.last(), heardDays.last());
    });

    // 待办日历: Enter on a day of the day column, or on a reminder: the keys
    // stay, and a reader hears what they are on turn checked.
    QTest::newRow("待办日历: Enter on a day") << Journey([](TestReaderBus &t) {
        CalendarGrid *days = keysBesideToday(t);
        QVERIFY(days);
        const QString path = focusedPath(t.bus());
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(days->currentDay(), besideToday());
        QVERIFY(t.bus().waitFor(
            [&path](
                const Heard &one) { return one.is("object:state-changed:checked") && one.detail1 && one.path == path; },
            QStringLiteral("the day checked")));
    });
    QTest::newRow("待办日历: Enter on a reminder") << Journey([](TestReaderBus &t) {
        TodoCalendarPage *page = openCalendar(t);
        QVERIFY(page);
        QVERIFY(QTest::qWaitFor([page] { return !page->dayPage()->reminderCards().isEmpty(); }));
        RippleWidget *card = page->dayPage()->reminderCards().first();
        QVERIFY(t.tabTo(card));
        QVERIFY(t.settled());
        const QString path = focusedPath(t.bus());
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), card);
        QVERIFY(t.bus().waitFor(
            [&path](
                const Heard &one) { return one.is("object:state-changed:checked") && one.detail1 && one.path == path; },
            QStringLiteral("the reminder checked")));
    });

    // A choice told to a reader (a day chosen in 待办日历), then 我的 ›
    // 系统设置 › 退出登录: a reader walking the sign-in page's window finds
    // nothing of what it was told of the last person, shown or not.
    QTest::newRow("sign-out after a choice told") << Journey([](TestReaderBus &t) {
        const QString told = chooseBesideToday(t);
        QVERIFY(!told.isEmpty());
        // There to be found, showing for its time or hidden after it.
        QVERIFY(!t.bus().holding(told).filter(QStringLiteral("notification '%1'").arg(told)).isEmpty());
        QVERIFY(t.openRootTab(4));
        QVERIFY(t.tabToNamed(QStringLiteral("系统设置")));
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("退出登录")));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([] { return !TabPage::tabPageKey(); }));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().holding(told), QStringList());
    });

    // 我的 › 系统设置 › 退出登录: the sign-in page is told by its first field,
    // and nothing of the pages that went.
    QTest::newRow("sign-out") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(4));
        QVERIFY(t.tabToNamed(QStringLiteral("系统设置")));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QVERIFY(t.tabToNamed(QStringLiteral("退出登录")));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken(), QStringList { QStringLiteral("text '请输入手机号'") });
    });

    // 通讯录 › 机构设置 pressed by a reader: its panel opens with the keys on
    // its first control; Esc closes it and tells 机构设置 again, once.
    QTest::newRow("panel by a reader's press, Esc") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(2));
        QVERIFY(t.bus().press(QStringLiteral("机构设置"), QStringLiteral("push button")));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken().value(t.bus().spoken().size() - 1), QStringLiteral("push button '隐藏成员手机号码'"));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Escape));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken(), QStringList { QStringLiteral("push button '机构设置'") });
    });

    // 通讯录's 机构设置 panel left open, the tab chosen again from the rail:
    // Tab from the rail's last tab goes into the panel, told once, not the
    // control beneath the panel after it.
    QTest::newRow("Tab from the rail into a panel") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(2));
        QVERIFY(t.bus().press(QStringLiteral("机构设置"), QStringLiteral("push button")));
        QVERIFY(t.settled());
        QVERIFY(testsupport::click(TabPage::tabPageKey()->railTab(0)));
        QVERIFY(t.settled());
        QVERIFY(t.openRootTab(2));
        QVERIFY(t.tabTo(TabPage::tabPageKey()->railTab(4)));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Tab));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken(), QStringList { QStringLiteral("push button '关闭'") });
    });

    // 诉讼's status tabs met once (the bar told as 待接单) and the keys gone
    // on: a reader's press on 处置中 tells the bar by the tab pressed, then
    // that tab, never by the tab it leaves.
    QTest::newRow("a reader's press on a status tab") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QTabBar *bar = casePage()->statusBar();
        QVERIFY(t.tabTo(bar));
        QVERIFY(t.key(Qt::Key_Tab));
        QVERIFY(t.settled());
        QVERIFY(t.focus() != bar);
        QVERIFY(t.bus().clear());
        QVERIFY(t.bus().press(QStringLiteral("处置中"), QStringLiteral("page tab")));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), bar);
        QCOMPARE(t.bus().spoken(),
            (QStringList { QStringLiteral("page tab list '处置中'"), QStringLiteral("page tab '处置中'") }));
    });

    QTest::newRow("a 我的 entry told as a selection")
        << toldAsSelection(4, QStringLiteral("机构账单"), QStringLiteral("系统设置"));
    QTest::newRow("a case kind told as a selection")
        << toldAsSelection(1, QStringLiteral("诉讼"), QStringLiteral("执行"));

    // 通讯录 › 申请历史 › an application under review: Tab through its 申请结果
    // panel to 取消申请 meets no stop without a name: the scroll body, a stop
    // where it scrolls, is told by the panel's name, then 取消申请.
    QTest::newRow("Tab through 申请结果") << Journey([](TestReaderBus &t) {
        QVERIFY(openApplicationUnderReview(t));
        ApplicationResultPage *result = openApplicationResult(t);
        QVERIFY(result);
        QVERIFY(t.bus().clear());
        QVERIFY(t.tabTo(qobject_cast<AppBottomButton *>(result->bottomBar())->button(), 4));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spokenNames(), (QStringList { QStringLiteral("申请结果"), QStringLiteral("取消申请") }));
    });

    // 通讯录 › 申请历史 › an application under review withdrawn by 取消申请:
    // the keys come back to its card, told by its new state (the card
    // renamed before, never after the focus on it).
    QTest::newRow("取消申请 told by the new state") << Journey([](TestReaderBus &t) {
        t.service().replyData("POST", QStringLiteral("/user-service/todoCompany/updateStatus"), nullptr);
        QAbstractItemView *cards = openApplicationUnderReview(t);
        QVERIFY(cards);
        const QString before = cards->currentIndex().data(Qt::AccessibleTextRole).toString();
        QVERIFY(before.endsWith(QStringLiteral("审核中")));
        ApplicationResultPage *result = openApplicationResult(t);
        QVERIFY(result);
        QVERIFY(t.tabTo(qobject_cast<AppBottomButton *>(result->bottomBar())->button(), 4));
        // The history's reload after it is held: the card is told before it.
        testsupport::CannedReply held;
        held.never = true;
        const QString list = QStringLiteral("/user-service/todoCompany/searchSelfAllCreateCompanyList");
        t.service().reply("POST", list, held);
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([&t, cards] { return t.focus() == cards; }));
        // The list is told as the keys come in, then the card they land on.
        QVERIFY(t.bus().waitFor(
            [](const Heard &one) { return one.spoken && one.name.contains(QStringLiteral("溪北调解中心")); },
            QStringLiteral("the card")));
        QVERIFY(t.bus().caughtUp());
        const QString after = cards->currentIndex().data(Qt::AccessibleTextRole).toString();
        QVERIFY2(after != before && after.endsWith(QStringLiteral("已取消")), qPrintable(after));
        const QStringList heard = t.bus().spokenNames().filter(QStringLiteral("溪北调解中心"));
        QCOMPARE(heard, QStringList { after });
        testsupport::CannedReply answer;
        answer.body = FakeService::envelope(nlohmann::json::array(
            { nlohmann::json { { "createId", "c1" }, { "companyName", "溪北调解中心" }, { "status", "3" } } }));
        // Released once it has been asked for.
        QVERIFY(QTest::qWaitFor([&t, &list, &answer] { return t.service().release(list, answer) == 1; }));
        QVERIFY(t.settled());
    });

    // 案件 out of sight, at a sign-in and as 首页's organisation bar switches
    // to another organisation: a reader hears no check or selection of its
    // kinds or status tabs, nodes at no place on screen.
    QTest::newRow("案件 out of sight tells nothing") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        CasePage *cases = casePage();
        QVERIFY(cases && !cases->isVisible());
        QCOMPARE(choicesHeard(t, cases), QStringList());
        // 案件 seen once for the law firm, then 首页 again.
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.openRootTab(0));
        auto *home = qobject_cast<HomePage *>(TabPage::tabPageKey()->navigator(0)->currentPage());
        QVERIFY(home && !cases->isVisible());
        const QString mediation = QStringLiteral("溪南演示调解中心");
        QVERIFY(home->companyBarText() != mediation);
        QVERIFY(t.bus().clear());
        QVERIFY(chooseOrganisation(t, mediation));
        QCOMPARE(choicesHeard(t, cases), QStringList());
    });

    // A sign-in: the pages not on show fill in as they load (立案指标登记's
    // months, 系统设置's 消息推送, 通讯录's entries), and a reader hears no
    // check, name, description or selection of their nodes, which stand at
    // no place on the screen.
    QTest::newRow("a sign-in tells nothing out of sight") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        const QStringList outOfSight = changesOutOfSight(t);
        QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight.join(u'|')));
    });

    // Signed in on 首页, then 通讯录 and 我的: the items of the views on the
    // pages not on show (通讯录's organisation entries, 我的's bank cards,
    // the address book's members) say they do not show, so a reader
    // walking the tree or reading under its pointer meets none of them over
    // the page that does.
    QTest::newRow("nothing of a view out of sight shows") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QStringList strays;
        for (const int tab : { 0, 2, 4 }) {
            if (tab)
                QVERIFY(t.openRootTab(tab));
            for (const QString &stray : t.bus().strays()) {
                // Qt's own corner of a table, unnamed and nowhere, says it
                // shows wherever its table stands: no item a reader meets.
                if (!stray.startsWith(QStringLiteral("panel '' at 0,0 0x0 ")))
                    strays << QStringLiteral("on tab %1: %2").arg(tab).arg(stray);
            }
        }
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(u'\n')));
    });

    // A button a reader has read, renamed while hidden: nothing is told
    // while it is out of sight, and as it shows again a reader reads it by
    // its new name, not the one it kept.
    QTest::newRow("renamed out of sight, read anew as it shows") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        auto probe = std::make_unique<QPushButton>(QStringLiteral("旧的名字"), t.window());
        probe->setGeometry(0, 0, 120, 30);
        probe->show();
        QVERIFY(t.settled());
        QVERIFY(t.bus().finds(QStringLiteral("旧的名字"), QStringLiteral("push button")));
        probe->hide();
        QVERIFY(t.bus().clear());
        probe->setText(QStringLiteral("新的名字"));
        QVERIFY(t.settled());
        const QStringList outOfSight = changesOutOfSight(t);
        QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight.join(u'|')));
        probe->show();
        QVERIFY(t.settled());
        QVERIFY(t.bus().finds(QStringLiteral("新的名字"), QStringLiteral("push button")));
    });

    // 通讯录: a member's 成员详情 opened by the keys and closed by Esc; as
    // Tab goes on, the member's cell no longer says it is focused.
    QTest::newRow("成员详情 closed, the member not left focused") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(2));
        MemberGridView *members = nullptr;
        for (MemberGridView *grid : t.window()->findChildren<MemberGridView *>()) {
            if (grid->isVisible() && grid->gridModel()->firstMember().isValid())
                members = grid;
        }
        QVERIFY(members);
        QVERIFY(t.tabTo(members));
        QVERIFY(t.settled());
        const QString member = members->currentIndex().data(Qt::AccessibleTextRole).toString();
        QVERIFY(!member.isEmpty());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([&t, members] { return t.focus() && t.focus() != members; }));
        QVERIFY(t.settled());
        QVERIFY(t.key(Qt::Key_Escape));
        QVERIFY(QTest::qWaitFor([&t, members] { return t.focus() == members; }));
        QVERIFY(t.settled());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(t.key(Qt::Key_Tab));
            QVERIFY(t.settled());
            QVERIFY(t.focus() != members);
            const QStringList focused = t.bus().focusedNow();
            QVERIFY2(!focused.contains(member), qPrintable(focused.join(u'|')));
        }
    });

    // 获取验证码 without a phone number: the toast is told as a notification, and
    // the keys stay where they were.
    QTest::newRow("toast") << Journey([](TestReaderBus &t) {
        QVERIFY(t.openSignedOut());
        QVERIFY(t.tabToNamed(QStringLiteral("获取验证码")));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().spoken(), QStringList { QStringLiteral("notification '请输入手机号！'") });
    });

    // ↓ past the last row of 服务通知 while its next page fails: the footer
    // under the rows says so, away from the keys; a reader is told it as a
    // message, a notification, and the keys stay on the row.
    QTest::newRow("failed next page by keys") << Journey([](TestReaderBus &t) {
        t.failNextPages = true;
        QVERIFY(t.signIn());
        RefreshListView *list = t.openServiceNotices();
        QVERIFY(list);
        QAbstractItemView *rows = list->itemView();
        QVERIFY(t.tabTo(rows));
        const int firstPage = list->rowCount();
        const QString failed = QStringLiteral("notification '加载失败，点击重试'");
        const auto alerts
            = [&t] { return t.bus().spoken().filter(QRegularExpression(QStringLiteral("^notification "))); };
        // Down to the last row: the next page is asked for on the way (as the
        // end comes into view, or from the last row) and fails; each failure
        // is told once.
        QVERIFY(t.bus().clear());
        for (int press = 0; press < firstPage && rows->currentIndex().row() < firstPage - 1; ++press)
            QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(QTest::qWaitFor([list] { return list->footerState() == RefreshListView::FooterState::failed; }));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), rows);
        QVERIFY(t.failedPages > 0);
        QCOMPARE(alerts(), QStringList(t.failedPages, failed));
        // ↓ on the last row asks again, and is told again: only that.
        const int before = t.failedPages;
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(QTest::qWaitFor([&t, before] { return t.failedPages > before; }));
        QVERIFY(t.settled());
        QCOMPARE(t.failedPages, before + 1);
        QCOMPARE(t.bus().spoken(), QStringList { failed });
    });

    // Orca, a person's reader, in the same session: a move in the case
    // table is spoken as the action the keys are on, once.
    QTest::newRow("Orca: a move in the case table") << Journey([](TestReaderBus &t) {
        QVERIFY(keysInCaseTable(t));
        QVERIFY(t.settled());
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Right));
        QVERIFY(t.settled());
        QCOMPARE(t.bus().orcaSaid().filter(QStringLiteral("更新 张某")),
            QStringList { QStringLiteral("更新 张某 push button.") });
    });

    // 诉讼 › 处置中, → to 已完成 while its load fails: Orca says the failure
    // as its view takes the list's place, once, before the controls Tab
    // meets after it (the reader must not take it for an empty list).
    QTest::newRow("Orca: a failed status tab") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        QVERIFY(t.startOrca());
        t.failPages = true;
        QVERIFY(t.key(Qt::Key_Right));
        QVERIFY(t.settled());
        QCOMPARE(casePage()->statusBar()->tabText(casePage()->statusBar()->currentIndex()), QStringLiteral("已完成"));
        // Tab on to 重试, hearing each stop out as a person does.
        for (int i = 0; i < 12 && nameOf(t.focus()) != QStringLiteral("重试"); ++i) {
            QVERIFY(t.key(Qt::Key_Tab));
            QVERIFY(t.settled());
            QVERIFY(!t.bus().orcaSaid().isEmpty());
        }
        QCOMPARE(nameOf(t.focus()), QStringLiteral("重试"));
        const QStringList said = t.bus().orcaSaid();
        const QStringList failed = said.filter(QStringLiteral("加载失败"));
        QVERIFY2(failed.size() == 1, qPrintable(said.join(u'|')));
        const auto all = std::find_if(
            said.cbegin(), said.cend(), [](const QString &one) { return one.startsWith(QStringLiteral("全部(")); });
        QVERIFY2(all != said.cend() && said.indexOf(failed.first()) < all - said.cbegin(), qPrintable(said.join(u'|')));
    });

    // 服务通知, End on its rows while the next page fails: Orca says the
    // footer's failure once, the keys staying on the row.
    QTest::newRow("Orca: a failed next page") << Journey([](TestReaderBus &t) {
        t.failNextPages = true;
        QVERIFY(t.signIn());
        RefreshListView *list = t.openServiceNotices();
        QVERIFY(list);
        QVERIFY(t.tabTo(list->itemView()));
        QVERIFY(t.settled());
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_End));
        QVERIFY(QTest::qWaitFor([list] { return list->footerState() == RefreshListView::FooterState::failed; }));
        QVERIFY(t.settled());
        QCOMPARE(t.failedPages, 1);
        const QStringList said = t.bus().orcaSaid();
        QVERIFY2(said.filter(QStringLiteral("加载失败")).size() == 1, qPrintable(said.join(u'|')));
    });

    // 待办日历, Enter on 下个月: the keys stay on it, and Orca says the month
    // it brought.
    QTest::newRow("Orca: 下个月 says the month it brought") << Journey([](TestReaderBus &t) {
        TodoCalendarPage *page = openCalendar(t);
        QVERIFY(page);
        QAbstractButton *next = page->nextMonthButton();
        QVERIFY(t.tabTo(next));
        QVERIFY(t.settled());
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), next);
        const QDate month = QDate::currentDate().addMonths(1);
        QCOMPARE(page->dayPage()->calendar()->accessibleName(), month.toString(QStringLiteral("yyyy年M月")));
        QVERIFY(t.bus().waitForOrca(month.toString(QStringLiteral("yyyy年MM月"))));
    });

    // 待办日历, Enter on the day beside today in the day column: the keys
    // stay on it, and Orca says it chosen.
    QTest::newRow("Orca: a day chosen by Enter") << Journey([](TestReaderBus &t) {
        CalendarGrid *days = keysBesideToday(t);
        QVERIFY(days);
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), days);
        QCOMPARE(days->currentDay(), besideToday());
        const CalendarGrid::Day *day = days->day(besideToday());
        QVERIFY(day && day->selected);
        const QString told = CalendarGrid::accessibleText(*day) + QStringLiteral("，已选中");
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(told)));
        // Then the message that told it goes from show, as a toast does,
        // spoken once all the same.
        QVERIFY(QTest::qWaitFor([&t, &told] { return !messageShows(t, told); }, 4 * ReaderMessage::toldMs));
        QVERIFY(t.settled());
        const QStringList said = t.bus().orcaSaid();
        QVERIFY2(said.filter(told).size() == 1, qPrintable(said.join(u'|')));
        const QStringList holding = t.bus().holding(told);
        QVERIFY2(holding.filter(QRegularExpression(QStringLiteral("^notification .* showing$"))).isEmpty(),
            qPrintable(holding.join(u'|')));
    });

    // 诉讼 › 处置中 › 更新 张某: Enter on a step where the keys are chooses
    // it, and Orca says it chosen; a step chosen through the announcement's
    // question, the keys back on it, is said once.
    QTest::newRow("Orca: a step chosen by Enter") << Journey([](TestReaderBus &t) {
        QVERIFY(openStatusUpdate(t));
        QAbstractButton *first = nullptr;
        for (auto *step : t.window()->findChildren<QAbstractButton *>(QStringLiteral("selectStatusItem"))) {
            if (step->isVisible() && step->isChecked())
                first = step;
        }
        QVERIFY(first);
        const QString firstName = first->accessibleName();
        QVERIFY(t.tabToNamed(QStringLiteral("驳回起诉")));
        QAbstractButton *other = qobject_cast<QAbstractButton *>(t.focus());
        QVERIFY(other && !other->isChecked());
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("不公告")));
        QVERIFY(t.enter());
        QVERIFY(other->isChecked());
        QVERIFY(t.tabTo(first));
        QVERIFY(t.settled());
        const QStringList asked = t.bus().orcaSaid();
        QVERIFY2(asked.filter(QStringLiteral("驳回起诉，已选中")).size() <= 1, qPrintable(asked.join(u'|')));
        QVERIFY(t.bus().clear());
        QVERIFY(t.enter());
        QCOMPARE(t.focus(), first);
        QVERIFY(first->isChecked());
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(firstName + QStringLiteral("，已选中"))));
    });

    // 个人信息 › 职业年限, another length chosen: Orca says 修改成功, which a
    // reader finds where it is drawn.
    QTest::newRow("Orca: a success message") << Journey([](TestReaderBus &t) {
        // The message stays until Orca has read it: here Orca waits on the
        // answers of a sanitized program, and may come to it after its time.
        LoadingOverlay::Style lasting;
        lasting.displayTimeMs = 60000;
        LoadingOverlay::configure(lasting);
        const auto restore = qScopeGuard([] { LoadingOverlay::configure(LoadingOverlay::Style()); });
        PersonInfoPage *page = openProfile(t);
        QVERIFY(page);
        QWidget *field = page->row(QStringLiteral("职业年限"));
        QVERIFY(t.tabTo(field));
        const QString before = nameOf(field);
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t, field] {
            ModalOverlay *sheet = ModalOverlay::topmost(t.window());
            return sheet && !sheet->isAncestorOf(field) && sheet->isAncestorOf(t.focus());
        }));
        QVERIFY(t.settled());
        for (int i = 0; i < 8 && before.endsWith(nameOf(t.focus())); ++i)
            QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t, field] { return t.focus() == field; }));
        QVERIFY(t.settled());
        QVERIFY(t.bus().waitForOrca(QStringLiteral("修改成功")));
        // A magnifier goes to the box drawn, not the panel's whole area.
        LoadingOverlay *message = LoadingOverlay::current();
        QWidget *box = message ? message->findChild<QWidget *>(QStringLiteral("loadingBox")) : nullptr;
        QVERIFY(box && message->text() == QStringLiteral("修改成功"));
        QCOMPARE(t.bus().box(QStringLiteral("修改成功"), QStringLiteral("notification")),
            QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
    });

    // 诉讼 › 处置中 › 更新 张某, 驳回起诉 reported by keys (a reason typed, a
    // ruling chosen in the system's file dialog and sent, 提交): Orca says
    // the completion card as it shows.
    QTest::newRow("Orca: the completion card") << Journey([](TestReaderBus &t) {
        QTemporaryDir files;
        const QString ruling = files.filePath(QStringLiteral("ruling.pdf"));
        QFile file(ruling);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("%PDF-1.4\n%%EOF\n") > 0);
        file.close();
        // The system's file dialog, no part of the window, answers the file.
        KFilePicker::setDialogRunner([ruling](QString, bool) { return chosenInDialog({ ruling }); });
        const auto restore = qScopeGuard([] { KFilePicker::setDialogRunner({}); });
        QVERIFY(openStatusUpdate(t));
        QVERIFY(t.tabToNamed(QStringLiteral("驳回起诉")));
        QVERIFY(t.enter());
        // The case's announcement is asked about first: not now.
        QVERIFY(t.tabToNamed(QStringLiteral("不公告")));
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("驳回原因")));
        for (const int letter : { Qt::Key_B, Qt::Key_O, Qt::Key_H, Qt::Key_U, Qt::Key_I })
            QVERIFY(t.key(letter));
        QVERIFY(t.tabToNamed(QStringLiteral("添加附件上传（裁定书）")));
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t] { return t.window()->findChild<FileUploadProgressItemWidget *>(); }));
        QVERIFY(t.settled());
        QVERIFY(t.tabToNamed(QStringLiteral("提交")));
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t] { return t.window()->findChild<QWidget *>(QStringLiteral("completeCard")); }));
        QVERIFY(t.settled());
        QVERIFY(t.bus().waitForOrca(QStringLiteral("更新成功，等待审核")));
    });

    // 我的 › 银行卡管理 › 添加银行卡 filled in by keys, Enter in its last
    // field: the panel closes, Orca says 添加成功 and where the keys are on
    // the card list's page.
    QTest::newRow("Orca: 添加成功 after adding a card by keys") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(4));
        QVERIFY(t.tabToNamed(QStringLiteral("银行卡管理")));
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("添加银行卡")));
        QVERIFY(t.enter());
        BankCardAddPage *add = nullptr;
        QVERIFY(QTest::qWaitFor([&t, &add] { return (add = t.window()->findChild<BankCardAddPage *>()); }));
        QVERIFY(t.settled());
        QVERIFY(t.tabTo(add->nameField()));
        for (const int letter : { Qt::Key_L, Qt::Key_I, Qt::Key_N })
            QVERIFY(t.key(letter));
        QVERIFY(t.tabTo(add->cardNoField()));
        for (const int digit : { Qt::Key_6, Qt::Key_2, Qt::Key_2, Qt::Key_2, Qt::Key_0, Qt::Key_2 })
            QVERIFY(t.key(digit));
        add->setSelectedBank(BankOrgan { QStringLiteral("308"), QStringLiteral("招商银行") });
        QVERIFY(t.tabTo(add->branchField()));
        for (const int letter : { Qt::Key_X, Qt::Key_H })
            QVERIFY(t.key(letter));
        auto *list = t.window()->findChild<BankCardPage *>();
        QVERIFY(list);
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([&t] { return !ModalOverlay::topmost(t.window()); }));
        QVERIFY(t.settled());
        QWidget *focus = t.focus();
        QVERIFY(focus);
        QVERIFY2(list->isAncestorOf(focus), qPrintable(nameOf(focus)));
        QVERIFY(t.bus().waitForOrca(QStringLiteral("添加成功")));
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(nameOf(focus))));
        QCOMPARE(t.bus().orcaSaid().filter(QStringLiteral("添加成功")).size(), 1);
    });

    QTest::newRow("Orca: a device removed and Esc from 登录设备") << deviceRemoved(false);
    QTest::newRow("Orca: a device removed, the list slow to come") << deviceRemoved(true);

    // 诉讼 › 处置中 › 查看 王某 › 更新案件状态, 先调立案 sent, Enter on the
    // completion card's 关闭: the case is under review now, its button
    // greyed, and the keys stay on 案件详情, on the stop before it, which
    // Orca says.
    QTest::newRow("Orca: the keys on 案件详情 after the completion card") << Journey([](TestReaderBus &t) {
        QVERIFY(keysInCaseTable(t));
        auto *table = qobject_cast<QAbstractItemView *>(t.focus());
        QVERIFY(table);
        const auto onWang = [table] {
            const QModelIndex at = table->currentIndex();
            for (int column = 0; at.isValid() && column < table->model()->columnCount(); ++column) {
                if (at.siblingAtColumn(column).data().toString().contains(QStringLiteral("王某")))
                    return true;
            }
            return false;
        };
        for (int i = 0; i < 20 && !onWang(); ++i)
            QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(onWang());
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.settled());
        QVERIFY(t.tabToNamed(QStringLiteral("更新案件状态")));
        QWidget *detail = t.focus()->parentWidget();
        while (detail && detail->objectName() != QStringLiteral("LitigationCaseInfoRootPage"))
            detail = detail->parentWidget();
        QVERIFY(detail);
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t] { return ModalOverlay::enclosing(t.focus()) != nullptr; }));
        QVERIFY(t.settled());
        QVERIFY(t.tabToNamed(QStringLiteral("先调立案")));
        QVERIFY(t.enter());
        auto *date = qobject_cast<QLineEdit *>(t.widgetNamed(QStringLiteral("先调时间")));
        QVERIFY(date);
        date->setText(QStringLiteral("2026-12-01"));
        QVERIFY(t.tabToNamed(QStringLiteral("提交")));
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t] { return t.window()->findChild<QWidget *>(QStringLiteral("completeCard")); }));
        QVERIFY(t.settled());
        QVERIFY(t.tabToNamed(QStringLiteral("关闭")));
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t] { return !ModalOverlay::topmost(t.window()); }));
        QVERIFY(t.settled());
        QWidget *focus = t.focus();
        QVERIFY(focus);
        QVERIFY2(detail->isAncestorOf(focus), qPrintable(nameOf(focus)));
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(nameOf(focus))));
    });

    // 诉讼 › 处置中 › 查看 张某 › 状态跟踪, the keys on its second entry, Esc:
    // the keys go back to 查看 张某, and Orca says it. Orca, having heard the
    // entry, asks it again as it speaks the new focus, some time after it is
    // told: the page that slid out still answers it.
    QTest::newRow("Orca: Esc from 状态跟踪") << Journey([](TestReaderBus &t) {
        TimelineView *timeline = openTimeline(t);
        QVERIFY(timeline);
        QVERIFY(t.tabTo(timeline));
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(t.settled());
        const QString entry = timeline->model()->index(1, 0).data(Qt::AccessibleTextRole).toString();
        QVERIFY(t.bus().waitForOrca(QRegularExpression::escape(entry)));
        const QPointer<TimelineView> left(timeline);
        // The page slides out as it does for a person.
        Navigator::setTransitionDuration(280);
        const auto restore = qScopeGuard([] { Navigator::setTransitionDuration(0); });
        QVERIFY(t.key(Qt::Key_Escape));
        QVERIFY(QTest::qWaitFor([&left] { return !left || !left->isVisible(); }));
        QVERIFY(t.settled());
        QCOMPARE(nameOf(t.focus()), QStringLiteral("案件列表"));
        QVERIFY(t.bus().waitForOrca(QStringLiteral("查看 张某")));
    });

    // 调解 › 待接单, the case without an agreement ticked, 接单 by Enter:
    // Orca says the empty agreement with its dialog, before 同意 is asked.
    QTest::newRow("Orca: 合作协议 without a file") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(chooseOrganisation(t, QStringLiteral("溪南演示调解中心")));
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("待接单")));
        MediateListPage *list = nullptr;
        for (MediateListPage *one : t.window()->findChildren<MediateListPage *>()) {
            if (one->isVisible())
                list = one;
        }
        QVERIFY(list);
        QVERIFY(t.tabTo(list->listView()->itemView()));
        QVERIFY(t.key(Qt::Key_Home));
        QVERIFY(t.key(Qt::Key_Space));
        QVERIFY(QTest::qWaitFor([list] { return list->isReceiveButtonShown(); }));
        QVERIFY(t.settled());
        QVERIFY(t.tabTo(list->receiveButton()->button()));
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        auto *panel = qobject_cast<RightWindow *>(ModalOverlay::topmost(t.window()));
        QVERIFY(panel && panel->findChild<ViewStateEmptyWidget *>());
        QVERIFY(t.bus().waitForOrca(QStringLiteral("合作协议.*暂无数据")));
    });

    // A forced sign-out (the session ended by the service): Orca says why,
    // with the dialog.
    // The reason, and then the sign-in page: the alert is the first layer
    // over the window, and Orca, holding the window's node, still hears
    // what takes the keys under it.
    QTest::newRow("Orca: a forced sign-out's reason") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.tabTo(TabPage::tabPageKey()->railTab(2)));
        QVERIFY(t.startOrca());
        // 通讯录 chosen, its loads refused: the session ends under it.
        t.signedOutWith = QStringLiteral("登录已过期，请重新登录");
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(QTest::qWaitFor([&t] { return t.window()->findChild<CenterAlert *>() != nullptr; }));
        QVERIFY(t.settled());
        const QStringList said = t.bus().orcaSaid();
        QVERIFY2(said.filter(QStringLiteral("登录已过期，请重新登录")).size() == 1, qPrintable(said.join(u'|')));
        QVERIFY(t.key(Qt::Key_Return));
        QVERIFY(t.bus().waitForOrca(QStringLiteral("请输入手机号")));
    });

    // Into 诉讼's case table and through the root tabs' pages: Orca names no
    // nameless stack of pages ("layered pane") before what it holds.
    QTest::newRow("Orca: no layered pane") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.startOrca());
        QVERIFY(t.openRootTab(1));
        QVERIFY(t.choosePageTab(QStringLiteral("处置中")));
        QVERIFY(t.tabTo(t.widgetNamed(QStringLiteral("案件列表"))));
        QVERIFY(t.openRootTab(3));
        QVERIFY(t.tabToNamed(QStringLiteral("服务通知")));
        QVERIFY(t.settled());
        const QStringList said = t.bus().orcaSaid();
        QVERIFY2(!said.isEmpty(), "Orca said nothing");
        QVERIFY2(said.filter(QStringLiteral("layered pane")).isEmpty(), qPrintable(said.join(u'|')));
    });

    // Fields met on a forward Tab, each for the first time: Orca says its
    // name as the keys land on it, as on Shift+Tab.
    QTest::newRow("Orca: 状态更新's fields on a forward Tab")
        << fieldsSpokenOnTab(openMediateFirst, { QStringLiteral("先调案号"), QStringLiteral("先调时间") });
    QTest::newRow("Orca: 筛选条件's amounts on a forward Tab") << fieldsSpokenOnTab(openCaseFilter,
        { QStringLiteral("件均标的额 最低价"), QStringLiteral("件均标的额 最高价"), QStringLiteral("代理费区间 最低价"),
            QStringLiteral("代理费区间 最高价") });

    // A field holding Chinese text, the caret moved by ← ← and Home: Orca
    // asks for the word at the caret each time, and the program answers
    // and goes on; Orca speaks the character → brings next.
    QTest::newRow("Orca: the caret moved in Chinese text") << Journey([](TestReaderBus &t) {
        QLineEdit *field = searchHolding(t, QStringLiteral("张三"));
        QVERIFY(field);
        QVERIFY(t.startOrca());
        for (const int key : { Qt::Key_Left, Qt::Key_Left, Qt::Key_Home }) {
            QVERIFY(t.key(key));
            QVERIFY(t.settled());
        }
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Right));
        QVERIFY(t.bus().waitForOrca(QStringLiteral("三")));
    });
    // A click bringing the keys onto a field holding 6222 (nothing
    // selected, as Tab would): Orca reads it whole.
    QTest::newRow("Orca: a field's text read whole") << Journey([](TestReaderBus &t) {
        QLineEdit *field = searchHolding(t, QStringLiteral("6222"));
        QVERIFY(field);
        QVERIFY(t.key(Qt::Key_Tab));
        QVERIFY(t.settled());
        QVERIFY(t.focus() != field);
        QVERIFY(t.startOrca());
        QVERIFY(testsupport::click(field));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), field);
        QVERIFY(!field->hasSelectedText());
        QVERIFY(t.bus().waitForOrca(QStringLiteral("6222")));
    });

    // 通讯录 › 申请历史 › an application under review: Orca says its status
    // with its 申请结果 as it opens, also where the application's record
    // comes only after (a slow network).
    QTest::newRow("Orca: 申请结果 with its status") << Journey([](TestReaderBus &t) {
        QVERIFY(openApplicationUnderReview(t));
        const QString record = QStringLiteral("/user-service/todoCompany/findById/c1");
        testsupport::CannedReply held;
        held.never = true;
        t.service().reply("GET", record, held);
        QVERIFY(t.startOrca());
        QVERIFY(t.key(Qt::Key_Return));
        // The record still held: what Orca says comes of the panel as it opened.
        QVERIFY(t.bus().waitForOrca(QStringLiteral("申请结果.*审核中")));
        testsupport::CannedReply answer;
        answer.body = FakeService::envelope(nlohmann::json { { "id", "c1" }, { "status", "0" } });
        QVERIFY(QTest::qWaitFor([&t, &record, &answer] { return t.service().release(record, answer) == 1; }));
        QVERIFY(QTest::qWaitFor([&t] {
            auto *result = t.window()->findChild<ApplicationResultPage *>();
            return result && result->bottomBar();
        }));
        QVERIFY(t.settled());
    });

    // 个人信息's pickers opened by a click, the keys on the panel's first
    // control: each named by what it picks.
    QTest::newRow("服务区域 by a click") << pickerByClick(QStringLiteral("服务区域(多选)"), QStringLiteral("服务区域"));
    QTest::newRow("职业年限 by a click") << pickerByClick(QStringLiteral("职业年限"), QStringLiteral("职业年限"));

    // 个人信息 › 服务区域 by the keys: the picker is told by what it picks,
    // not by its field with the field's value, and its tree by its name.
    QTest::newRow("服务区域 by keys, its tree") << Journey([](TestReaderBus &t) {
        PersonInfoPage *page = openProfile(t);
        QVERIFY(page);
        QWidget *field = page->row(QStringLiteral("服务区域(多选)"));
        QVERIFY(t.tabTo(field));
        const QString fieldName = nameOf(field);
        QVERIFY(t.bus().clear());
        QVERIFY(t.enter());
        QTreeView *tree = nullptr;
        QVERIFY(QTest::qWaitFor([&t, &tree] {
            tree = t.window()->findChild<QTreeView *>(QStringLiteral("areaTree"));
            return tree && tree->isVisible() && tree->model()->rowCount() > 0;
        }));
        QVERIFY(t.tabTo(tree));
        QVERIFY(t.settled());
        const QStringList heard = t.bus().spoken();
        QVERIFY2(
            !heard.isEmpty() && heard.first() == QStringLiteral("dialog '服务区域'"), qPrintable(heard.join(u'|')));
        QVERIFY2(heard.contains(QStringLiteral("tree '省市区'")), qPrintable(heard.join(u'|')));
        for (const QString &said : heard)
            QVERIFY2(!said.contains(fieldName), qPrintable(said));
    });

    // 个人信息 › 服务区域's tree by the keys, on a row with children: →, ←
    // and Enter open and close it, and a reader hears the row it is on
    // open and close (expanded, then not), on that very node; no other
    // focus is told.
    QTest::newRow("服务区域's tree, a row opened and closed by keys") << Journey([](TestReaderBus &t) {
        QTreeView *tree = openAreaTree(t);
        QVERIFY(tree);
        QVERIFY(t.tabTo(tree));
        for (int i = 0; i < 40 && !tree->model()->hasChildren(tree->currentIndex()); ++i)
            QVERIFY(t.key(Qt::Key_Down));
        const QModelIndex row = tree->currentIndex();
        QVERIFY(tree->model()->hasChildren(row) && !tree->isExpanded(row));
        QVERIFY(t.settled());
        const QString path = focusedPath(t.bus());
        QVERIFY(!path.isEmpty());
        QCOMPARE(t.bus().spokenNames().last(), row.data().toString() + QStringLiteral("，未选中"));
        const std::pair<Qt::Key, bool> steps[] { { Qt::Key_Right, true }, { Qt::Key_Left, false },
            { Qt::Key_Return, true }, { Qt::Key_Return, false } };
        for (const auto &[key, open] : steps) {
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(key));
            QVERIFY(t.settled());
            QCOMPARE(tree->isExpanded(row), open);
            QCOMPARE(tree->currentIndex(), row);
            const QList<Heard> changed = t.bus().heard("object:state-changed:expanded");
            QVERIFY2(changed.size() == 1, qPrintable(t.bus().transcript()));
            QCOMPARE(changed.first().detail1, int(open));
            QCOMPARE(changed.first().path, path);
            for (const Heard &focus : t.bus().heard("object:state-changed:focused"))
                QVERIFY2(!focus.detail1 || focus.path == path, qPrintable(t.bus().transcript()));
        }
    });

    // Ticks among several and 消息推送's switch: Orca says their state as
    // the keys come onto them and as Space turns it.
    QTest::newRow("Orca: 服务区域's tick")
        << tickSpokenByOrca([](TestReaderBus &t) -> QAbstractItemView * { return openAreaTree(t); });
    QTest::newRow("Orca: 待接单's card tick") << tickSpokenByOrca(openPendingMediations);
    QTest::newRow("Orca: 消息推送's state") << Journey([](TestReaderBus &t) {
        QVERIFY(t.signIn());
        QVERIFY(t.openRootTab(4));
        QVERIFY(t.tabToNamed(QStringLiteral("系统设置")));
        QVERIFY(t.startOrca());
        QVERIFY(t.enter());
        QVERIFY(t.tabToNamed(QStringLiteral("消息推送")));
        auto *push = qobject_cast<QAbstractButton *>(t.focus());
        QVERIFY(push);
        QVERIFY(t.settled());
        const bool on = push->isChecked();
        const auto said = [](bool checked) {
            return QStringLiteral("^消息推送 check box ")
                + (checked ? QStringLiteral("checked") : QStringLiteral("not checked"));
        };
        QVERIFY(t.bus().waitForOrca(said(on)));
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Space));
        QVERIFY(QTest::qWaitFor([push, on] { return push->isChecked() != on; }));
        QVERIFY(t.settled());
        QCOMPARE(t.focus(), push);
        QVERIFY(t.bus().waitForOrca(on ? QStringLiteral("^not checked") : QStringLiteral("^checked")));
    });

    // 个人信息 › 职业年限 by the keys, another length chosen: as the sheet
    // closes and the keys come back to the field, a reader hears the field
    // once, with the length chosen (not the old one, then a renaming).
    QTest::newRow("职业年限 chosen by keys, the field back") << Journey([](TestReaderBus &t) {
        PersonInfoPage *page = openProfile(t);
        QVERIFY(page);
        QWidget *field = page->row(QStringLiteral("职业年限"));
        QVERIFY(t.tabTo(field));
        const QString before = nameOf(field);
        QVERIFY(t.enter());
        ModalOverlay *sheet = nullptr;
        QVERIFY(QTest::qWaitFor([&t, &sheet, field] {
            sheet = ModalOverlay::topmost(t.window());
            return sheet && !sheet->isAncestorOf(field);
        }));
        QVERIFY(t.settled());
        QVERIFY(sheet->isAncestorOf(t.focus()));
        // Down to a length the field does not show.
        for (int i = 0; i < 8 && before.endsWith(nameOf(t.focus())); ++i)
            QVERIFY(t.key(Qt::Key_Down));
        const QString chosen = nameOf(t.focus());
        QVERIFY(!chosen.isEmpty() && !before.endsWith(chosen));
        QVERIFY(t.bus().clear());
        QVERIFY(t.enter());
        QVERIFY(QTest::qWaitFor([&t, field] { return t.focus() == field; }));
        QVERIFY(t.settled());
        QCOMPARE(nameOf(field), QStringLiteral("职业年限：") + chosen);
        QStringList focused = t.bus().spoken();
        focused.removeIf([](const QString &said) { return said.startsWith(QStringLiteral("notification ")); });
        QCOMPARE(focused, QStringList { QStringLiteral("push button '职业年限：%1'").arg(chosen) });
    });

    // 诉讼 › 处置中 › 张某's 状态跟踪 by the keys, as the area tree: each ↓
    // told once, from the entry it lands on; →, ←, Enter and Space open and
    // close the entry, heard as the expanded state of that very node, and
    // no other focus is told.
    QTest::newRow("状态跟踪 by keys, heard as the area tree") << Journey([](TestReaderBus &t) {
        TimelineView *timeline = openTimeline(t);
        QVERIFY(timeline);
        QVERIFY(t.tabTo(timeline));
        QVERIFY(t.key(Qt::Key_Home));
        QVERIFY(t.settled());
        QVERIFY(t.bus().clear());
        QVERIFY(t.key(Qt::Key_Down));
        QVERIFY(t.settled());
        const QModelIndex row = timeline->currentIndex();
        QCOMPARE(row.row(), 1);
        QCOMPARE(t.bus().spokenNames(), QStringList { row.data(Qt::AccessibleTextRole).toString() });
        const QString path = focusedPath(t.bus());
        QVERIFY(!path.isEmpty());
        const bool folded = !row.data(TimelineModel::ExpandedRole).toBool();
        QVERIFY(folded);
        const std::pair<Qt::Key, bool> steps[] { { Qt::Key_Right, true }, { Qt::Key_Left, false },
            { Qt::Key_Return, true }, { Qt::Key_Space, false } };
        for (const auto &[key, open] : steps) {
            QVERIFY(t.bus().clear());
            QVERIFY(t.key(key));
            QVERIFY(t.settled());
            QCOMPARE(row.data(TimelineModel::ExpandedRole).toBool(), open);
            QCOMPARE(timeline->currentIndex(), row);
            const QList<Heard> changed = t.bus().heard("object:state-changed:expanded");
            QVERIFY2(changed.size() == 1, qPrintable(t.bus().transcript()));
            QCOMPARE(changed.first().detail1, int(open));
            QCOMPARE(changed.first().path, path);
            for (const Heard &focus : t.bus().heard("object:state-changed:focused"))
                QVERIFY2(!focus.detail1 || focus.path == path, qPrintable(t.bus().transcript()));
        }
    });
}

void TestReaderBus::journeys()
{
    QFETCH(Journey, journey);
    journey(*this);
}

CHENGXI_TEST(TestReaderBus);

} // namespace tst_reader_bus

#include "tst_reader_bus.moc"
