#include "../click_through.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/focus_ring.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/center_dialog.h"
#include "ui/dialog/show_address_selected.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/widgets/address_list_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/wheel_picker.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include <nlohmann/json.hpp>

namespace tst_area_pickers {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace area_pickers_test {

const QString kAreaTree = QStringLiteral("/user-service/area/getAreaTree");

AddressInfo area(const char *id, QList<AddressInfo> nodes = {})
{
    return AddressInfo(QString::fromUtf8(id), QString::fromUtf8(id), std::move(nodes));
}

// P1: C11 (D111, D112, D113), C12 (D121); P2: C21 without districts; P3 without cities.
QList<AddressInfo> provinces()
{
    return { area("P1", { area("C11", { area("D111"), area("D112"), area("D113") }), area("C12", { area("D121") }) }),
        area("P2", { area("C21") }), area("P3") };
}

// The tree as the service sends it: the provinces below one root.
Json treeReply()
{
    Json root = area("ROOT", provinces()).toJson();
    return Json::array({ root });
}

// "P1[C11[D111]]": a node and its children, for comparing whole answers.
QString render(const AddressInfo &node)
{
    QString text = node.text.value_or(QString());
    if (!node.nodes.isEmpty()) {
        QStringList children;
        for (const AddressInfo &child : node.nodes)
            children << render(child);
        text += u'[' + children.join(u',') + u']';
    }
    return text;
}

QString render(const QList<AddressInfo> &nodes)
{
    QStringList parts;
    for (const AddressInfo &node : nodes)
        parts << render(node);
    return parts.join(QStringLiteral(" | "));
}

// "P1 | C11 | D111": the nodes' own names.
QString names(const QList<AddressInfo> &nodes)
{
    QStringList parts;
    for (const AddressInfo &node : nodes)
        parts << node.text.value_or(QString());
    return parts.join(QStringLiteral(" | "));
}

bool allTicked(const AddressInfo &node)
{
    return node.isSelect && std::all_of(node.nodes.cbegin(), node.nodes.cend(), allTicked);
}

// The wheels that pick one area, and the tree that ticks many.
class TestAreaPickers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_service.installAsBaseUrl(); }

    void init()
    {
        m_service.reset();
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(900, 600));
    }

    void cleanup() { m_window.reset(); }

    void wheels_answer_data()
    {
        QTest::addColumn<QList<int>>("turns"); // province, city, district positions; -1 leaves a wheel alone
        QTest::addColumn<QString>("answer"); // "-" for none
        QTest::newRow("untouched: the first of each") << QList<int> { -1, -1, -1 } << "P1 | C11 | D111";
        QTest::newRow("a district") << QList<int> { -1, -1, 2 } << "P1 | C11 | D113";
        QTest::newRow("a city with one district") << QList<int> { -1, 1, -1 } << "P1 | C12 | D121";
        QTest::newRow("a city without districts") << QList<int> { 1, -1, -1 } << "P2 | C21";
        QTest::newRow("a province without cities") << QList<int> { 2, -1, -1 } << "-";
    }
    void wheels_answer()
    {
        QFETCH(QList<int>, turns);
        QFETCH(QString, answer);
        auto task = showAddressSelected(m_window.get(), QStringLiteral("地区"), provinces());
        auto *wheels = m_window->findChild<AddressListWidget *>();
        QVERIFY(wheels);
        const QList<WheelPicker *> pickers { wheels->provinceWheel(), wheels->cityWheel(), wheels->districtWheel() };
        for (int i = 0; i < 3; ++i) {
            if (turns.at(i) >= 0)
                pickers.at(i)->setCurrentIndex(turns.at(i));
        }
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        const auto chosen = runTask(std::move(task));
        QCOMPARE(chosen ? names(*chosen) : QStringLiteral("-"), answer);
    }

    void wheels_newProvinceSendsTheCityWheelHome()
    {
        QList<AddressInfo> tree = provinces();
        tree[0].nodes.append({ area("C13"), area("C14", { area("D141") }) });
        auto task = showAddressSelected(m_window.get(), QStringLiteral("地区"), tree);
        auto *wheels = m_window->findChild<AddressListWidget *>();
        wheels->cityWheel()->setFocus();
        QTest::keyClick(wheels->cityWheel(), Qt::Key_Down);
        QTest::keyClick(wheels->cityWheel(), Qt::Key_Down);
        QTest::keyClick(wheels->cityWheel(), Qt::Key_Down);
        QCOMPARE(wheels->cityWheel()->currentText(), QStringLiteral("C14"));
        QCOMPARE(wheels->districtWheel()->items(), QStringList { "D141" });

        // P2 has one city: the wheel that stood on the fourth answers its first at once.
        QTest::keyClick(wheels->provinceWheel(), Qt::Key_Down);
        QCOMPARE(wheels->cityWheel()->items(), QStringList { "C21" });
        QCOMPARE(wheels->cityWheel()->currentIndex(), 0);
        QCOMPARE(names(wheels->currentChoice()), QStringLiteral("P2 | C21"));
        QVERIFY(wheels->districtWheel()->items().isEmpty());

        // Back to P1: the first city and its districts.
        QTest::keyClick(wheels->provinceWheel(), Qt::Key_Up);
        QCOMPARE(wheels->cityWheel()->currentText(), QStringLiteral("C11"));
        QCOMPARE(wheels->districtWheel()->items(), QStringList({ "D111", "D112", "D113" }));
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->leftButton(), Qt::LeftButton);
        QVERIFY(!runTask(std::move(task)));
    }

    void wheels_emptyTreeAnswersNothing()
    {
        auto task = showAddressSelected(m_window.get(), QStringLiteral("地区"), {});
        auto *wheels = m_window->findChild<AddressListWidget *>();
        for (WheelPicker *wheel : { wheels->provinceWheel(), wheels->cityWheel(), wheels->districtWheel() })
            QVERIFY(wheel->items().isEmpty());
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        QVERIFY(!runTask(std::move(task)));
    }

    void selector_collects_data()
    {
        QTest::addColumn<QStringList>("ticks"); // each a path of names, "/"-separated
        QTest::addColumn<bool>("withParent");
        QTest::addColumn<QString>("answer");
        QTest::newRow("nothing ticked") << QStringList {} << false << "";
        QTest::newRow("nothing ticked, chains") << QStringList {} << true << "";
        QTest::newRow("a province") << QStringList { "P1" } << false << "P1[C11[D111,D112,D113],C12[D121]]";
        QTest::newRow("a province, chains") << QStringList { "P1" } << true << "P1";
        const QStringList partly { "P1", "P1/C11/D111" };
        QTest::newRow("a province less one district") << partly << false << "D112 | D113 | C12[D121]";
        QTest::newRow("a province less one district, chains")
            << partly << true << "P1[C11[D112]] | P1[C11[D113]] | P1[C12]";
        const QStringList allDistricts { "P1/C12/D121", "P1/C11/D111", "P1/C11/D112", "P1/C11/D113" };
        QTest::newRow("every district one by one") << allDistricts << false << "P1[C11[D111,D112,D113],C12[D121]]";
        QTest::newRow("every district one by one, chains") << allDistricts << true << "P1";
        QTest::newRow("two districts of one city, chains")
            << QStringList { "P1/C11/D113", "P1/C11/D111" } << true << "P1[C11[D111]] | P1[C11[D113]]";
        QTest::newRow("a city and another city's district, chains")
            << QStringList { "P1/C12", "P1/C11/D112" } << true << "P1[C11[D112]] | P1[C12]";
        QTest::newRow("a city without districts ticks its province")
            << QStringList { "P2/C21", "P1/C11/D111" } << false << "D111 | P2[C21]";
        QTest::newRow("two provinces, chains")
            << QStringList { "P2/C21", "P1/C11/D111" } << true << "P1[C11[D111]] | P2";
        QTest::newRow("ticked twice is unticked") << QStringList { "P1/C12", "P1/C12" } << false << "";
    }
    void selector_collects()
    {
        QFETCH(QStringList, ticks);
        QFETCH(bool, withParent);
        QFETCH(QString, answer);
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"), withParent);
        waitForTree();
        for (const QString &path : ticks)
            tick(path);
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        const auto chosen = runTask(std::move(task));
        QVERIFY(chosen);
        QCOMPARE(render(*chosen), answer);
        if (withParent) {
            for (const AddressInfo &chain : *chosen)
                QVERIFY(allTicked(chain));
        }
        QCOMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.requests().first().method, QByteArray("GET"));
    }

    void selector_ticksSpreadDownAndUp()
    {
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        waitForTree();
        tick(QStringLiteral("P1"));
        expand(QStringLiteral("P1/C11"));
        expand(QStringLiteral("P1/C12"));
        for (const char *name : { "P1", "C11", "C12", "D111", "D112", "D113", "D121" })
            QVERIFY2(ticked(name), name);
        tick(QStringLiteral("P1/C11/D112"));
        for (const char *name : { "P1", "C11", "D112" })
            QVERIFY2(!ticked(name), name);
        for (const char *name : { "C12", "D111", "D113", "D121" })
            QVERIFY2(ticked(name), name);
        // A leaf has no arrow: a click there does nothing; its name ticks it.
        QVERIFY(!areaTree()->model()->hasChildren(row(QStringLiteral("D121"))));
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("D121"), uitest::AreaPart::arrow));
        QVERIFY(ticked("D121"));
        QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("D121"), uitest::AreaPart::name));
        QVERIFY(!ticked("D121"));
        QVERIFY(!ticked("C12"));
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->leftButton(), Qt::LeftButton);
        // "取消" answers nothing, ticks or not.
        QVERIFY(!runTask(std::move(task)));
    }

    void selector_emptyOrFailedTreeOffersRetry()
    {
        m_service.replyData("GET", kAreaTree, Json::array());
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"), true);
        QTRY_VERIFY(retryButton());
        QVERIFY(!row(QStringLiteral("P1")).isValid());
        m_service.replyData("GET", kAreaTree, treeReply());
        QTest::mouseClick(retryButton(), Qt::LeftButton);
        waitForTree();
        QCOMPARE(m_service.requests().size(), 2);
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        const auto chosen = runTask(std::move(task));
        QVERIFY(chosen && chosen->isEmpty());
    }

    void selector_rootWithoutAreasShowsNoData()
    {
        m_service.replyData("GET", kAreaTree, Json::array({ area("ROOT").toJson() }));
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        QTRY_VERIFY(findText(QStringLiteral("暂无数据")));
        QVERIFY(!retryButton());
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        const auto chosen = runTask(std::move(task));
        QVERIFY(chosen && chosen->isEmpty());
    }

    // Opened while its areas load: the keys wait on the dialog, told by its
    // title, then go to the tree on its first row; "取消" is never told.
    void selector_opensOnItsFirstRow()
    {
        KeyboardFocus::install();
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(treeReply());
        slow.delayMs = 100;
        m_service.reply("GET", kAreaTree, slow);
        testsupport::AccessibilityEvents events;
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        waitForTree();
        QTRY_COMPARE(QApplication::focusWidget(), areaTree());
        QCOMPARE(areaTree()->currentIndex(), row(QStringLiteral("P1")));
        // The tree, then its row, which a reader is left on: the row is told
        // once the tree has been, so wait for it before reading the order.
        QTRY_VERIFY(events.focusNames().endsWith(QStringLiteral("P1，未选中")));
        const QStringList told = events.focusNames();
        QVERIFY2(!told.contains(QStringLiteral("取消")), qPrintable(told.join(u'|')));
        // The picker by what it picks, then the row the keys are on.
        QCOMPARE(told.mid(told.size() - 2), (QStringList { "服务区域", "P1，未选中" }));
        QVERIFY(testsupport::key(areaTree(), Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

    void selector_retryPutsTheKeysOnTheTree_data()
    {
        QTest::addColumn<bool>("byKeys"); // Enter on "重试", else a click
        QTest::newRow("Enter") << true;
        QTest::newRow("a click") << false;
    }

    // The failed load's view opens on "重试"; once the service answers, the
    // keys go to the tree that took the view's place, on its first row, not
    // along the dialog to its buttons.
    void selector_retryPutsTheKeysOnTheTree()
    {
        QFETCH(bool, byKeys);
        KeyboardFocus::install();
        CannedReply failing;
        failing.status = 500;
        m_service.reply("GET", kAreaTree, failing);
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        QTRY_VERIFY(retryButton());
        QTRY_COMPARE(QApplication::focusWidget(), retryButton());
        m_service.replyData("GET", kAreaTree, treeReply());
        testsupport::AccessibilityEvents events;
        if (byKeys)
            QVERIFY(testsupport::keyClick(retryButton(), Qt::Key_Return));
        else
            QVERIFY(testsupport::click(retryButton()));
        waitForTree();
        QTRY_COMPARE(QApplication::focusWidget(), areaTree());
        QCOMPARE(areaTree()->currentIndex(), row(QStringLiteral("P1")));
        QTRY_VERIFY(events.focusNames().endsWith(QStringLiteral("P1，未选中")));
        QVERIFY2(!events.focusNames().contains(QStringLiteral("取消")), qPrintable(events.focusNames().join(u'|')));
        QVERIFY(testsupport::key(areaTree(), Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

    // Opened by a key, the picker rings the row the keys are on at once:
    // Space ticks a row the person sees as current.
    void selector_opensWithItsRowRinged()
    {
        KeyboardFocus::install();
        m_service.replyData("GET", kAreaTree, treeReply());
        auto *opener = new QPushButton(QStringLiteral("服务区域"), m_window.get());
        opener->show();
        QObject::connect(opener, &QPushButton::clicked, opener,
            [opener] { startDetached(showAddressSelectDialog(opener, QStringLiteral("服务区域"))); });
        QVERIFY(testsupport::tabTo(opener));
        QVERIFY(testsupport::keyClick(opener, Qt::Key_Return));
        waitForTree();
        QTreeView *tree = areaTree();
        QTRY_COMPARE(QApplication::focusWidget(), tree);
        QVERIFY(testsupport::settle(tree));
        const QModelIndex current = tree->currentIndex();
        QCOMPARE(current, row(QStringLiteral("P1")));
        // The ring's top edge, above the row's name.
        const QRect rowRect = tree->visualRect(current);
        QVERIFY(testsupport::ringDrawn(tree->viewport(), QRect(rowRect.left() + 80, rowRect.top(), 40, 9)));
        QVERIFY(testsupport::keyClick(tree, Qt::Key_Space));
        QVERIFY(ticked("P1"));
        QVERIFY(testsupport::key(tree, Qt::Key_Escape));
    }

    // The tree is one Tab stop. Enter on a row opens it, and a reader is
    // told that it opened; ↓ meets the children right after the row, ↑ goes
    // back; → and ← open and close; Space ticks the row the keys are on.
    void selector_openedRowsChildrenComeNextByKeys()
    {
        KeyboardFocus::install();
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        waitForTree();
        QTreeView *tree = areaTree();
        QVERIFY(testsupport::tabTo(tree));
        QCOMPARE(tree->currentIndex(), row(QStringLiteral("P1")));
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::key(tree, Qt::Key_Return));
        QTRY_VERIFY(row(QStringLiteral("C11")).isValid());
        QVERIFY(tree->isExpanded(row(QStringLiteral("P1"))));

        // What the reader is told of the rows: the row itself opened. A row
        // says in its name whether it is ticked.
        QStringList told;
        for (const auto &event : events.told(QAccessible::StateChanged)) {
            if (event.role == QAccessible::TreeItem && event.changed.expanded)
                told << event.name;
        }
        QCOMPARE(told, QStringList { "P1，未选中" });
        QAccessibleInterface *node = itemNode(QStringLiteral("P1"));
        QVERIFY(node);
        QCOMPARE(node->role(), QAccessible::TreeItem);
        QVERIFY(node->state().expandable && node->state().expanded);
        QVERIFY(node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));

        events.clear();
        const QStringList expected { "C11，未选中", "C12，未选中", "P2，未选中", "P3，未选中" };
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY(testsupport::key(tree, Qt::Key_Down));
        QCOMPARE(events.focusNames(), expected);
        QCOMPARE(QApplication::focusWidget(), tree);
        events.clear();
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY(testsupport::key(tree, Qt::Key_Up));
        QCOMPARE(events.focusNames(), QStringList({ "P2，未选中", "C12，未选中", "C11，未选中", "P1，未选中" }));

        // → opens, ← closes, ← again goes to the row above.
        QVERIFY(testsupport::key(tree, Qt::Key_Down));
        QVERIFY(testsupport::key(tree, Qt::Key_Right));
        QTRY_VERIFY(row(QStringLiteral("D111")).isValid());
        QVERIFY(testsupport::key(tree, Qt::Key_Left));
        QVERIFY(!row(QStringLiteral("D111")).isValid());
        QVERIFY(testsupport::key(tree, Qt::Key_Left));
        QCOMPARE(tree->currentIndex(), row(QStringLiteral("P1")));

        // Space ticks the row and its children; the reader hears the ticks
        // change, and the row the keys are on told as it is now.
        events.clear();
        QVERIFY(testsupport::key(tree, Qt::Key_Space));
        for (const char *name : { "P1", "C11", "C12" })
            QVERIFY2(ticked(name), name);
        QCOMPARE(itemNode(QStringLiteral("P1"))->text(QAccessible::Name), QStringLiteral("P1，已选中"));
        QStringList tickedTold;
        for (const auto &event : events.told(QAccessible::NameChanged)) {
            if (event.role == QAccessible::TreeItem)
                tickedTold << event.name;
        }
        tickedTold.sort();
        QCOMPARE(tickedTold, QStringList({ "C11，已选中", "C12，已选中", "P1，已选中" }));
        QTRY_COMPARE(events.messages(), QStringList { "P1，已选中" });

        // One Tab leaves the tree, Shift+Tab comes back to the same row.
        QVERIFY(testsupport::key(tree, Qt::Key_Tab));
        QVERIFY(QApplication::focusWidget() != tree);
        QVERIFY(testsupport::key(tree, Qt::Key_Backtab));
        QCOMPARE(QApplication::focusWidget(), tree);
        QCOMPARE(tree->currentIndex(), row(QStringLiteral("P1")));
        QVERIFY(testsupport::key(tree, Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

    // The tree is named for what it holds, and each way of opening or
    // closing a row tells that row's change once, as it now stands.
    void selector_treeIsNamedAndTellsEachRowOpening_data()
    {
        QTest::addColumn<QString>("how"); // a key, or "arrow" for a click on the row's arrow
        QTest::addColumn<bool>("openFirst"); // the row stands open before
        QTest::addColumn<bool>("open"); // and after
        QTest::newRow("→ opens") << "Right" << false << true;
        QTest::newRow("← closes") << "Left" << true << false;
        QTest::newRow("Enter opens") << "Return" << false << true;
        QTest::newRow("Enter closes") << "Return" << true << false;
        QTest::newRow("a click on the arrow opens") << "arrow" << false << true;
        QTest::newRow("a click on the arrow closes") << "arrow" << true << false;
    }
    void selector_treeIsNamedAndTellsEachRowOpening()
    {
        QFETCH(QString, how);
        QFETCH(bool, openFirst);
        QFETCH(bool, open);
        KeyboardFocus::install();
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        waitForTree();
        QTreeView *tree = areaTree();
        QCOMPARE(QAccessible::queryAccessibleInterface(tree)->text(QAccessible::Name), QStringLiteral("省市区"));
        QTRY_COMPARE(QApplication::focusWidget(), tree);
        const QModelIndex p1 = row(QStringLiteral("P1"));
        tree->setExpanded(p1, openFirst);
        // The row's node a reader has: it stays the row's as it opens or closes.
        QAccessibleInterface *node = itemNode(QStringLiteral("P1"));
        QVERIFY(node);
        const QAccessible::Id id = QAccessible::uniqueId(node);
        testsupport::AccessibilityEvents events;
        if (how == u"arrow")
            QVERIFY(uitest::clickArea(m_window.get(), QStringLiteral("P1"), uitest::AreaPart::arrow));
        else
            QVERIFY(testsupport::key(tree,
                how == u"Right"      ? Qt::Key_Right
                    : how == u"Left" ? Qt::Key_Left
                                     : Qt::Key_Return));
        QCOMPARE(tree->isExpanded(p1), open);
        QStringList told;
        for (const auto &event : events.told(QAccessible::StateChanged)) {
            if (event.changed.expanded) {
                told << event.name + u' ' + QString::number(event.role, 16);
                QCOMPARE(event.id, id);
            }
        }
        QCOMPARE(told, QStringList { QStringLiteral("P1，未选中 ") + QString::number(QAccessible::TreeItem, 16) });
        QCOMPARE(QAccessible::uniqueId(itemNode(QStringLiteral("P1"))), id);
        QCOMPARE(bool(itemNode(QStringLiteral("P1"))->state().expanded), open);
        QVERIFY(testsupport::key(tree, Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

    // Opening the picker tells a reader of the tree, not of each row: no
    // row is shown, hidden or named by a widget of its own.
    void selector_openingTellsNoRowOfItsOwn()
    {
        m_service.replyData("GET", kAreaTree, treeReply());
        testsupport::AccessibilityEvents events;
        auto task = showAddressSelectDialog(m_window.get(), QStringLiteral("服务区域"));
        QWidget *body = nullptr;
        QTRY_VERIFY((body = m_window->findChild<QWidget *>(QStringLiteral("areaTree"))) && body->isVisible());
        QCoreApplication::processEvents();
        const QStringList rows { "P1", "P2", "P3", "展开", "收起" };
        for (const QAccessible::Event type :
            { QAccessible::ObjectShow, QAccessible::ObjectHide, QAccessible::NameChanged }) {
            for (const auto &event : events.told(type))
                QVERIFY2(!rows.contains(event.name.section(u'，', 0, 0)),
                    qPrintable(QString::number(type, 16) + u' ' + event.name));
        }
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->leftButton(), Qt::LeftButton);
        QVERIFY(!runTask(std::move(task)));
    }

private:
    QTreeView *areaTree() const { return uitest::areaTree(m_window.get()); }
    QModelIndex row(const QString &name) const { return uitest::areaRow(m_window.get(), name); }
    bool ticked(const char *name) const { return uitest::areaTicked(row(QString::fromUtf8(name))); }

    // A row as a reader's tree reads it, by its area (its name says its tick after it).
    QAccessibleInterface *itemNode(const QString &name) const
    {
        QAccessibleInterface *tree = QAccessible::queryAccessibleInterface(areaTree());
        for (int i = 0; tree && i < tree->childCount(); ++i) {
            QAccessibleInterface *child = tree->child(i);
            if (child && child->text(QAccessible::Name).section(u'，', 0, 0) == name)
                return child;
        }
        return nullptr;
    }

    // Opens every ancestor on the path, then the last node itself.
    void expand(const QString &path)
    {
        for (const QString &name : path.split(u'/')) {
            QVERIFY2(row(name).isValid(), qPrintable(name));
            if (!areaTree()->isExpanded(row(name)))
                QVERIFY(uitest::clickArea(m_window.get(), name, uitest::AreaPart::arrow));
            QVERIFY2(areaTree()->isExpanded(row(name)), qPrintable(name));
        }
    }

    // The loaded tree's body is shown on the next turn of the event loop.
    void waitForTree() const { QTRY_VERIFY(row(QStringLiteral("P1")).isValid()); }

    void tick(const QString &path)
    {
        const QStringList names = path.split(u'/');
        if (names.size() > 1)
            expand(QStringList(names.begin(), names.end() - 1).join(u'/'));
        const bool before = uitest::areaTicked(row(names.last()));
        QVERIFY2(uitest::clickArea(m_window.get(), names.last(), uitest::AreaPart::check), qPrintable(path));
        QVERIFY2(uitest::areaTicked(row(names.last())) != before, qPrintable(path));
    }

    QAbstractButton *retryButton() const
    {
        for (auto *button : m_window->findChildren<QAbstractButton *>()) {
            if (button->text() == u"重试" && button->isVisible())
                return button;
        }
        return nullptr;
    }

    QLabel *findText(const QString &text) const
    {
        for (auto *label : m_window->findChildren<QLabel *>()) {
            if (label->text() == text && label->isVisible())
                return label;
        }
        return nullptr;
    }

    FakeService m_service;
    std::unique_ptr<QWidget> m_window;
};

} // namespace area_pickers_test

} // namespace tst_area_pickers

CHENGXI_TEST(tst_area_pickers::area_pickers_test::TestAreaPickers);
#include "tst_area_pickers.moc"
