/*
 * Exercises the personal page as a whole: its user details, its money figures, the menu with the
 * pages it shows, and its layout at the smallest and a large window. Most tests open a session,
 * set canned statistics, show a MinePage and poll until its labels have the expected text. Reloads
 * are told apart by counting requests to kSumPath, so replies are changed before the action that
 * should fetch them. Keyboard and screen reader tests go through real key events and Qt's
 * accessibility interfaces, and compare focus, selection and the events sent.
 */
#include "../root_tab_test_support.h"
#include "mine_test_support.h"
#include "support/accessibility_events.h"
#include "support/cut_text.h"
#include "support/fake_service.h"
#include "support/test_main.h"

#include "net/socket/k_socket.h"
#include "net/socket/stomp_client.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/pages/mine/bank_card_page.h"
#include "ui/pages/mine/mine_page.h"
#include "ui/pages/mine/person_info_page.h"
#include "ui/pages/mine/system_setting_page.h"
#include "ui/pages/mine/view_model/bank_card_model.h"
#include "ui/pages/mine/view_model/mine_model.h"
#include "ui/pages/mine/widget/mine_menu_entry.h"
#include "ui/pages/root/tab_navigator.h"
#include "ui/pages/root/tab_page.h"
#include "ui/widgets/animated_num_widget.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/event_bus.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTextLayout>

namespace tst_mine_page {

using namespace minetest;

namespace {

// Returns an empty string while the tile or its label is missing, so a polled comparison goes on
// waiting and does not use a null pointer.
QString figure(MinePage &page, const char *tile)
{
    auto *area = page.findChild<QWidget *>(QLatin1String(tile));
    auto *label = area ? area->findChild<QLabel *>(QStringLiteral("figure")) : nullptr;
    return label ? label->text() : QString();
}

QString cashOut(MinePage &page)
{
    auto *label = page.findChild<AnimatedNumWidget *>(QStringLiteral("cashOut"))
                      ->findChild<QLabel *>(QStringLiteral("cashOutAmount"));
    return label ? label->text() : QString();
}

// The names of the menu entries a reader is told are selected.
QStringList selectedEntries(MinePage &page)
{
    QStringList names;
    for (int i = 0; i < MinePage::kMenuCount; ++i) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(page.menuRow(i));
        // Both states are needed: an entry that is selected but does not say it can be would not
        // count. The names come in menu order, so the result also shows if more than one is
        // selected.
        if (node && node->state().selectable && node->state().selected)
            names << node->text(QAccessible::Name);
    }
    return names;
}

// A reader's Press on a node named `name`, as its first action.
bool pressAsReader(QWidget *widget, const QString &name)
{
    // Asks for the same interface a screen reader would use. A wrong name or a missing action is
    // written to the log, as the caller sees only false.
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(widget);
    if (!node || !node->actionInterface() || node->text(QAccessible::Name) != name) {
        qWarning() << "No reader's node named" << name << "for" << widget;
        return false;
    }
    const QStringList actions = node->actionInterface()->actionNames();
    // value(0) gives an empty string for an empty list, so a node without actions ends here and
    // constFirst() below has something to return.
    if (actions.value(0) != QAccessibleActionInterface::pressAction()) {
        qWarning() << "The first action is not Press:" << actions;
        return false;
    }
    node->actionInterface()->doAction(actions.constFirst());
    return true;
}

Company company(const QString &id, const QString &name)
{
    Company c;
    c.id = id;
    c.companyName = name;
    return c;
}

} // namespace

class TestMinePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
        KSocket::Timings quiet;
        // An hour outlasts the tests, so nothing that waits out this pause comes round again while
        // they run.
        quiet.pause = std::chrono::hours(1);
        kSocket().setTimings(quiet);
    }
    // No session is opened here, because the tests need different users and one needs none. Each
    // opens its own, and cleanup closes it.
    void init() { m_service.reset(); }
    void cleanup() { m_session.close(); }

    void noUserShowsNothing()
    {
        m_session.open(std::nullopt);
        MinePage page;
        page.resize(1000, 700);
        page.show();
        // Waiting for the loads to end gives the zero count its meaning. Checked straight after
        // show(), it would pass even if a request were about to go out.
        QTRY_VERIFY(testsupport::loadsEnded());
        // isVisibleTo() asks whether the content would show if the page did, so the result does
        // not depend on the window being on screen.
        QVERIFY(!page.content()->isVisibleTo(&page));
        QCOMPARE(m_service.countOf(kSumPath), 0);
    }

    void organisationsAndOrderStatus_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("receiving");
        QTest::newRow("none, receiving") << QStringList() << std::optional<QString>(QStringLiteral("1"))
                                         << "您还没有加入任何机构"
                                         << "接单中";
        QTest::newRow("one, stopped") << QStringList { QStringLiteral("澄溪律所") }
                                      << std::optional<QString>(QStringLiteral("2")) << "澄溪律所"
                                      << "停止接单";
        // Without a status the page must read as receiving, the same as for "1". Several names are
        // joined by a plain comma in the order of the list.
        QTest::newRow("three, no status")
            << QStringList { QStringLiteral("甲所"), QStringLiteral("乙中心"), QStringLiteral("丙所") }
            << std::optional<QString>() << "甲所,乙中心,丙所"
            << "接单中";
    }
    void organisationsAndOrderStatus()
    {
        QFETCH(QStringList, names);
        QFETCH(std::optional<QString>, status);
        QFETCH(QString, joined);
        QFETCH(QString, receiving);
        // The user is a copy changed for the row. Where no status is given the key is erased,
        // which is a different case from an empty value.
        Json user = demoUser();
        if (status)
            user["orderReceivingStatus"] = status->toStdString();
        else
            user.erase("orderReceivingStatus");
        m_session.open(user);
        QList<Company> companies;
        for (int i = 0; i < names.size(); ++i)
            companies.append(company(QString::number(i + 1), names.at(i)));
        // The model is a single instance that outlives the page and the test. Each row sets it,
        // the empty list included, so no organisations stay from the row before.
        CompanySelectModel::instance()->setSelectedCompanies(companies);
        MinePage page;
        page.resize(1200, 700);
        page.show();
        QTRY_COMPARE(page.statusValue(QStringLiteral("加入机构")), joined);
        QCOMPARE(page.statusValue(QStringLiteral("接单状态")), receiving);
        QCOMPARE(page.statusValue(QStringLiteral("个人描述")), QStringLiteral("擅长金融纠纷"));
    }

    void figuresFromTheStatistics()
    {
        m_session.open();
        // No applyAmount: "0.00" above "待审核".
        m_service.replyData("GET", kSumPath, Json { { "settle", 1234567.8 }, { "repaymentAmount", 1500.5 } });
        MinePage page;
        page.resize(1200, 700);
        page.show();
        QTRY_COMPARE(figure(page, "totalTile"), QStringLiteral("1,234,567.80"));
        QCOMPARE(figure(page, "pendingTile"), QStringLiteral("0.00"));
        // The amount sits in an AnimatedNumWidget, so it is polled separately and may arrive later
        // than the tiles' texts.
        QTRY_COMPARE(cashOut(page), QStringLiteral("1,500.50"));
        // Three figures come from one reply; a request for each of them would show here.
        QCOMPARE(m_service.countOf(kSumPath), 1);
    }

    void pullingTheCardsDownReloadsTheFigures()
    {
        m_session.open();
        m_service.replyData("GET", kSumPath, Json { { "settle", 1 } });
        MinePage page;
        page.resize(1200, 700);
        page.show();
        // The drag below needs a window that is on screen, so the test waits for it to be exposed
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTRY_COMPARE(figure(page, "totalTile"), QStringLiteral("1.00"));
        QCOMPARE(m_service.countOf(kSumPath), 1);
        // A new value makes the reload visible: 1.00 turns into 2.00 only if the second reply is
        // both fetched and shown.
        m_service.replyData("GET", kSumPath, Json { { "settle", 2 } });
        QVERIFY(testsupport::drag(page.findChild<QWidget *>(QStringLiteral("totalTile")), QPoint(0, 160)));
        QTRY_COMPARE(figure(page, "totalTile"), QStringLiteral("2.00"));
        QCOMPARE(m_service.countOf(kSumPath), 2);
    }

    // Removing a bank card on one menu page must refresh the figures, which stand outside that
    // page. The test opens the card page through the menu, then deletes the card.
    void unbindingACardReloadsTheFigures()
    {
        m_session.open();
        m_service.replyData("GET", kSumPath, Json { { "applyAmount", 8 } });
        m_service.replyData("GET", QStringLiteral("/user-service/bankCard/getBankCard"),
            Json::array({ Json { { "id", "a" }, { "type", "1" }, { "employeeId", "u1" }, { "bankAccountName", "林澄" },
                { "bankName", "招商银行" }, { "bankCardNo", "6222021202001231111" } } }));
        m_service.replyData("GET", QStringLiteral("/user-service/bankCard/cancelBankCard/a"), nullptr);
        Navigator *root = m_session.showRoot();
        auto *page = new MinePage(root);
        page->resize(1200, 700);
        page->show();
        QTRY_COMPARE(figure(*page, "pendingTile"), QStringLiteral("8.00"));
        QVERIFY(testsupport::click(page->menuRow(1)));
        QTRY_COMPARE(page->menuIndex(), 1);
        // The cast gives null if entry 1 shows some other page, so the check after it also fixes
        // which entry leads to the cards.
        auto *cards = qobject_cast<BankCardPage *>(page->menuPage(1));
        QVERIFY(cards);
        QTRY_COMPARE(cards->model()->bankCards().size(), 1);
        m_service.replyData("GET", kSumPath, Json { { "applyAmount", 3 } });
        // Counted just before the deletion, so the check covers only what the deletion causes,
        // whatever was loaded earlier.
        const int before = m_service.countOf(kSumPath);
        // What "解绑" runs (the card's tap area still lies over the button).
        testsupport::runTask(cards->deleteCard(QStringLiteral("a")));
        QTRY_COMPARE(figure(*page, "pendingTile"), QStringLiteral("3.00"));
        QCOMPARE(m_service.countOf(kSumPath), before + 1);
    }

    // Follows the number of statistics requests through the tabs: 1 with the root page, 2 on
    // choosing tab 4, still 2 after another tab and another menu entry, 3 after the event.
    void reloadsOnTabFourAndAmountChangedOnly()
    {
        m_session.open();
        m_service.replyData("GET", kSumPath, Json { { "settle", 1 } });
        m_service.replyData("GET", kMyCompaniesPath, Json::array());
        auto navigator = signintest::showNavigator(QStringLiteral("/"));
        auto *tabs = qobject_cast<TabPage *>(navigator->currentPage());
        QVERIFY(tabs);
        // Loaded with the root page, while tab 0 is on show.
        QTRY_COMPARE(m_service.countOf(kSumPath), 1);
        // The page is already there inside tab 4's navigator while tab 0 is shown, which is why
        // the first request needs no tab change.
        auto *mine = tabs->navigator(4)->findChild<MinePage *>();
        QVERIFY(mine);
        tabs->changeSelectPage(4);
        QTRY_COMPARE(m_service.countOf(kSumPath), 2);
        tabs->changeSelectPage(1);
        mine->setMenuIndex(3);
        // A wrong reload would be sent a little later, so the loads are given time to end before
        // the count is found unchanged.
        QTRY_VERIFY(testsupport::loadsEnded());
        QCOMPARE(m_service.countOf(kSumPath), 2);
        // Tab 1 is on show at this point, so the event must reach the page even while it is
        // hidden.
        EventBus::instance().commit(QStringLiteral("amountChanged"));
        QTRY_COMPARE(m_service.countOf(kSumPath), 3);
        signintest::closeNavigator(navigator);
    }

    // A later load that fails must not wipe figures already shown: 8.00 and 20.00 stay, and the
    // service's message comes as a toast.
    void failedLoadToastsAndKeepsFigures()
    {
        m_session.open();
        Navigator *root = m_session.showRoot();
        m_service.replyData("GET", kSumPath, Json { { "settle", 20 }, { "applyAmount", 8 } });
        auto *page = new MinePage(root);
        page->resize(1200, 700);
        page->show();
        QTRY_COMPARE(figure(*page, "pendingTile"), QStringLiteral("8.00"));
        m_service.replyEnvelope("GET", kSumPath, 500, QStringLiteral("统计服务繁忙"), nullptr);
        EventBus::instance().commit(QStringLiteral("amountChanged"));
        // The toast marks the moment the failure has been handled. Reading the figures before it
        // would only show that nothing had happened yet.
        QTRY_VERIFY(signintest::toasts(root).contains(QStringLiteral("统计服务繁忙")));
        QCOMPARE(figure(*page, "pendingTile"), QStringLiteral("8.00"));
        QCOMPARE(figure(*page, "totalTile"), QStringLiteral("20.00"));
    }

    void menuSwitchKeepsPagesAndMarksTheRow()
    {
        m_session.open();
        MinePage page;
        page.resize(1200, 700);
        page.show();
        // The pointer is taken before the entry is first chosen. Finding the same one afterwards
        // shows that switching uses the page already made and does not build another.
        QWidget *help = page.menuPage(3);
        QCOMPARE(selectedEntries(page), QStringList { QStringLiteral("机构账单") });
        QVERIFY(tap(page.menuRow(3)));
        QTRY_COMPARE(page.menuIndex(), 3);
        QCOMPARE(page.menuPage(3), help);
        QCOMPARE(page.findChild<QStackedWidget *>(QStringLiteral("menuPanel"))->currentWidget(), help);
        QCOMPARE(selectedEntries(page), QStringList { QStringLiteral("帮助与反馈") });
    }

    void menuByKeysAndReader_data()
    {
        // Each row names how the entry is chosen, which entry it is, and whether its accessibility
        // interface is made again beforehand.
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("entry");
        // Qt's view of the entries made again (one deleted, then asked for).
        QTest::addColumn<bool>("remade");
        QTest::newRow("Enter, 银行卡管理") << "Enter" << 1 << false;
        QTest::newRow("Space, 系统设置") << "Space" << 4 << false;
        QTest::newRow("reader's Press, 立案指标登记") << "Press" << 2 << false;
        QTest::newRow("Enter, 系统设置, its view made again") << "Enter" << 4 << true;
    }
    void menuByKeysAndReader()
    {
        QFETCH(QString, how);
        QFETCH(int, entry);
        QFETCH(bool, remade);
        // Set up before the page is built, so the page's widgets live under the keyboard handling
        // from their start.
        KeyboardFocus::install();
        m_session.open();
        // On from before the page shows, as under a screen reader.
        testsupport::AccessibilityEvents events;
        MinePage page;
        page.resize(1200, 700);
        page.show();
        QVERIFY(testsupport::tabTo(page.menuRow(0)));
        // The arrows walk the entries and choose none; Tab goes on to the next.
        for (int i = 0; i < entry; ++i)
            QVERIFY(testsupport::keyClick(page.menuRow(i), Qt::Key_Down));
        // For entry 4, four Downs lead from 0 to 4. Up then goes to 3 and Tab on to 4 again, so
        // both ways of moving are covered and the focus ends on the entry to be chosen.
        QCOMPARE(QApplication::focusWidget(), page.menuRow(entry));
        QVERIFY(testsupport::keyClick(page.menuRow(entry), Qt::Key_Up));
        QVERIFY(testsupport::keyClick(page.menuRow(entry - 1), Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), page.menuRow(entry));
        // Moving the focus alone must not switch the page; that takes Enter, Space or a reader's
        // Press.
        QCOMPARE(page.menuIndex(), 0);
        if (remade) {
            // Only the first entry and the chosen one change their selection, so these are the two
            // whose interfaces are made again.
            for (int i : { 0, entry }) {
                QWidget *row = page.menuRow(i);
                // Qt caches one interface for each object. Deleting it forces the next query to
                // create a new one, which must report the selection just as the first did.
                QAccessible::deleteAccessibleInterface(
                    QAccessible::uniqueId(QAccessible::queryAccessibleInterface(row)));
                QVERIFY(QAccessible::queryAccessibleInterface(row));
            }
        }

        // Building the page and walking the entries may send events as well. Dropping them leaves
        // only what the choice itself causes.
        events.clear();
        if (how == QLatin1String("Enter"))
            QVERIFY(testsupport::keyClick(page.menuRow(entry), Qt::Key_Return));
        else if (how == QLatin1String("Space"))
            QVERIFY(testsupport::keyClick(page.menuRow(entry), Qt::Key_Space));
        else
            QVERIFY(pressAsReader(page.menuRow(entry), page.menuRow(entry)->text()));
        QTRY_COMPARE(page.menuIndex(), entry);
        QCOMPARE(page.findChild<QStackedWidget *>(QStringLiteral("menuPanel"))->currentWidget(), page.menuPage(entry));
        QCOMPARE(selectedEntries(page), QStringList { page.menuRow(entry)->text() });
        // A reader is told the selection moved, once each, as Qt's bridge
        // passes it on: off the first entry, onto the chosen one; no check,
        // which an entry has not.
        QStringList toldSelected;
        // Additions are noted with a plus and removals with a minus. Changes of the checked or
        // selected state are noted too, so a second report of the same move would spoil the
        // comparison.
        for (const auto &told : events.all()) {
            if (told.type == QAccessible::SelectionAdd)
                toldSelected << u'+' + told.name;
            else if (told.type == QAccessible::SelectionRemove)
                toldSelected << u'-' + told.name;
            else if (told.type == QAccessible::StateChanged && (told.changed.checked || told.changed.selected))
                toldSelected << QStringLiteral("state ") + told.name;
        }
        // Order and number both matter: for entry 4 the list must be the minus of entry 0, then
        // the plus of entry 4, and nothing else.
        QCOMPARE(toldSelected, QStringList({ u'-' + page.menuRow(0)->text(), u'+' + page.menuRow(entry)->text() }));
        // The chosen entry keeps the keyboard.
        QCOMPARE(QApplication::focusWidget(), page.menuRow(entry));
    }

    // Tab order must follow reading order: the page's own controls, then the menu, and only after
    // it the page shown by the menu.
    void tabReachesTheMenuBeforeTheMenuPage()
    {
        KeyboardFocus::install();
        m_session.open();
        MinePage page;
        page.resize(1024, 640);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The stops a person passes on the way to the first entry: no scroll
        // box of its own, nothing of the page the menu shows.
        QWidget *panel = page.findChild<QStackedWidget *>(QStringLiteral("menuPanel"));
        QList<QWidget *> passed;
        // The limit of 40 ends the walk if Tab never gets to the menu; the comparison after the
        // loop then fails where the loop would otherwise not end.
        for (int i = 0; i < 40 && QApplication::focusWidget() != page.menuRow(0); ++i) {
            QVERIFY(testsupport::key(&page, Qt::Key_Tab));
            if (QApplication::focusWidget() != page.menuRow(0))
                passed.append(QApplication::focusWidget());
        }
        QCOMPARE(QApplication::focusWidget(), page.menuRow(0));
        // An entry of the wrong kind is reported by class name or object name, so a failure tells
        // which stop was in the way.
        for (QWidget *stop : passed) {
            QVERIFY2(!qobject_cast<QAbstractScrollArea *>(stop), qPrintable(stop->metaObject()->className()));
            QVERIFY2(!panel->isAncestorOf(stop), qPrintable(stop->objectName()));
        }
        // The entries come one after another.
        QVERIFY(testsupport::key(page.menuRow(0), Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), page.menuRow(1));
    }

    void editOpensPersonInfoByKeysAndReader_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "Enter";
        QTest::newRow("Space") << "Space";
        QTest::newRow("reader's Press") << "Press";
    }
    // The same edit control must open the personal details whether it is worked by Enter, by Space
    // or by a reader. The reader's name for it is checked in the same step.
    void editOpensPersonInfoByKeysAndReader()
    {
        QFETCH(QString, how);
        KeyboardFocus::install();
        m_session.open();
        Navigator *root = m_session.showRoot();
        auto *page = new MinePage(root);
        page->resize(1200, 700);
        page->show();
        auto *edit = page->findChild<QWidget *>(QStringLiteral("editPersonInfo"));
        QVERIFY(edit);
        QVERIFY(testsupport::tabTo(edit));
        if (how == QLatin1String("Enter"))
            QVERIFY(testsupport::keyClick(edit, Qt::Key_Return));
        else if (how == QLatin1String("Space"))
            QVERIFY(testsupport::keyClick(edit, Qt::Key_Space));
        else
            QVERIFY(pressAsReader(edit, QStringLiteral("个人信息 编辑")));
        // The details open as a panel over the root navigator, so they are looked for there and
        // not inside the page.
        QVERIFY(openPanelPage<PersonInfoPage>(root));
    }

    // At the smallest window the settings stand whole: "退出登录" fixed below
    // the rows, in sight without scrolling (the tab does not scroll), the
    // five rows at their own height in the page's scroll box, each brought
    // into view by Tab; the push hint breaks between its phrases only.
    void settingsWholeAtTheSmallestWindow()
    {
        m_session.open();
        const QSize size = roottabtest::smallestTabArea();
        QVERIFY(!size.isEmpty());
        MinePage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Once the menu shows its last entry whole.
        QTRY_COMPARE(page.menuRow(4)->visibleRegion().boundingRect(), page.menuRow(4)->rect());
        QVERIFY(tap(page.menuRow(4)));
        auto *settings = qobject_cast<SystemSettingPage *>(page.menuPage(4));
        QVERIFY(settings);
        const QStringList titles { "账户安全", "清除缓存", "服务协议和隐私政策", "系统版本", "软件下载" };
        QTRY_VERIFY(settings->row(titles.last()) && settings->row(titles.last())->isVisible());
        QWidget *logout = settings->logoutButton();
        QTRY_COMPARE(logout->visibleRegion().boundingRect(), logout->rect());
        // Every scroll area around the settings must have nothing to scroll. The settings' own box
        // lies inside them, is no ancestor, and may scroll.
        for (QAbstractScrollArea *box : page.findChildren<QAbstractScrollArea *>()) {
            if (box->isAncestorOf(settings))
                QCOMPARE(box->verticalScrollBar()->maximum(), 0);
        }
        KeyboardFocus::install();
        for (const QString &title : titles) {
            QWidget *row = settings->row(title);
            QVERIFY2(row, qPrintable(title));
            // A row squeezed below its size hint would fit without scrolling but cut its text, so
            // the height is checked before the row is brought into view.
            QTRY_VERIFY2(row->height() >= row->sizeHint().height(),
                qPrintable(QStringLiteral("%1: %2 of %3").arg(title).arg(row->height()).arg(row->sizeHint().height())));
            QVERIFY(testsupport::tabTo(row));
            QTRY_COMPARE(row->visibleRegion().boundingRect(), row->rect());
            // Checked again for each row, since scrolling a row into view must not push the logout
            // button out of sight.
            QCOMPARE(logout->visibleRegion().boundingRect(), logout->rect());
        }

        auto *hint = settings->findChild<QLabel *>(QStringLiteral("pushHint"));
        QVERIFY(hint);
        // The label's text carries marks that steer its line breaks. They are taken out for the
        // comparison, and the accessible name must be free of them too.
        const QString plain = StringUtils::withoutLayoutMarks(hint->text());
        QCOMPARE(plain, QStringLiteral("要开启或关闭推送通知，可在系统“设置”-“应用通知”中 进行设置"));
        QCOMPARE(hint->accessibleName(), plain);
        // Where the label's lines break, in the plain text.
        QTextLayout layout(hint->text(), hint->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QStringList lines;
        // createLine() returns an invalid line when the text is used up, which ends the loop. The
        // width is set before the line's length is read, as the length follows from it.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(hint->contentsRect().width());
            // Trimming drops the space left at a break, so a line ending before it reads the same
            // as the phrase alone.
            lines << StringUtils::withoutLayoutMarks(hint->text().mid(line.textStart(), line.textLength())).trimmed();
        }
        layout.endLayout();
        QVERIFY2(lines.size() <= 2, qPrintable(lines.join(u'|')));
        // With the lines joined by a bar, three results are accepted: no break, a break at the
        // space near the end, or a break after the first comma.
        const QStringList allowed { "要开启或关闭推送通知，可在系统“设置”-“应用通知”中 进行设置",
            "要开启或关闭推送通知，可在系统“设置”-“应用通知”中|进行设置",
            "要开启或关闭推送通知，|可在系统“设置”-“应用通知”中 进行设置" };
        QVERIFY2(allowed.contains(lines.join(u'|')), qPrintable(lines.join(u'|')));
    }

    // Each page of the menu fills the content area beside it, the settings'
    // rows too, at the smallest window and a large one.
    void menuPagesFillTheContentArea_data()
    {
        QTest::addColumn<QSize>("size");
        // A default QSize is empty. It stands for the smallest tab area, which is worked out when
        // the test runs and not while the rows are listed.
        QTest::newRow("smallest") << QSize();
        QTest::newRow("large") << QSize(1800, 1000);
    }
    void menuPagesFillTheContentArea()
    {
        QFETCH(QSize, size);
        m_session.open();
        if (size.isEmpty())
            size = roottabtest::smallestTabArea();
        QVERIFY(!size.isEmpty());
        MinePage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Every entry is tapped in turn, as a page may get its final size only once it is shown.
        for (int i = 0; i < MinePage::kMenuCount; ++i) {
            QVERIFY(tap(page.menuRow(i)));
            QWidget *shown = page.menuPage(i);
            QTRY_VERIFY(shown->isVisible());
            // The page must cover its parent exactly; a page kept at its own preferred size would
            // leave a margin at the large window.
            QTRY_COMPARE(shown->geometry(), shown->parentWidget()->rect());
        }
        auto *settings = qobject_cast<SystemSettingPage *>(page.menuPage(4));
        QVERIFY(settings);
        QWidget *row = settings->row(QStringLiteral("账户安全"));
        QVERIFY(row);
        auto *rows = settings->findChild<QAbstractScrollArea *>(QStringLiteral("settingRows"));
        QVERIFY(rows);
        // Compared with the viewport and not with the scroll area, so a scroll bar or frame that
        // takes some width does not count against the row.
        QTRY_COMPARE(row->width(), rows->viewport()->width());
    }

    void wholeAtEverySize_data()
    {
        QTest::addColumn<QSize>("size");
        // An empty size: what the tab has of the smallest window; and a large one.
        QTest::newRow("smallest") << QSize();
        QTest::newRow("large") << QSize(1800, 1000);
    }
    void wholeAtEverySize()
    {
        QFETCH(QSize, size);
        Json user = demoUser();
        // A long description replaces the short one, so the text has to wrap or shrink at the
        // smallest size, where a cut is most likely.
        user["description"] = "擅长金融纠纷、合同纠纷与执行案件，十年诉讼经验，办理过数百件批量案件";
        m_session.open(user);
        if (size.isEmpty())
            size = roottabtest::smallestTabArea();
        QVERIFY(!size.isEmpty());
        CompanySelectModel::instance()->setSelectedCompanies(
            { company(QStringLiteral("1"), QStringLiteral("澄溪律师事务所")),
                company(QStringLiteral("2"), QStringLiteral("溪源调解中心")) });
        MinePage page;
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // The check for cut texts sees only what is there, so the test first waits until the
        // joined names are in place.
        QTRY_COMPARE(page.statusValue(QStringLiteral("加入机构")), QStringLiteral("澄溪律师事务所,溪源调解中心"));
        // The offending texts are joined and compared with an empty string, so a failure prints
        // which ones are cut or overlap.
        QCOMPARE(testsupport::cutOrOverlappingTexts(&page).join(u'\n'), QString());
    }

private:
    // Declared before the session, so it is destroyed after it.
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_mine_page

CHENGXI_TEST(tst_mine_page::TestMinePage);
#include "tst_mine_page.moc"
