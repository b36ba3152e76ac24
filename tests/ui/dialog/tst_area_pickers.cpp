#include "../click_through.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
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

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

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
        auto task = showAddressSelected(m_window.get(), provinces());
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
        auto task = showAddressSelected(m_window.get(), tree);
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
        auto task = showAddressSelected(m_window.get(), {});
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
        QTest::newRow("two provinces, chains") << QStringList { "P2/C21", "P1/C11/D111" } << true << "P1[C11[D111]] | P2";
        QTest::newRow("ticked twice is unticked") << QStringList { "P1/C12", "P1/C12" } << false << "";
    }
    void selector_collects()
    {
        QFETCH(QStringList, ticks);
        QFETCH(bool, withParent);
        QFETCH(QString, answer);
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get(), withParent);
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
        auto task = showAddressSelectDialog(m_window.get());
        waitForTree();
        tick(QStringLiteral("P1"));
        expand(QStringLiteral("P1/C11"));
        expand(QStringLiteral("P1/C12"));
        for (const char *name : { "P1", "C11", "C12", "D111", "D112", "D113", "D121" })
            QVERIFY2(row(QString::fromLatin1(name))->isChecked(), name);
        tick(QStringLiteral("P1/C11/D112"));
        for (const char *name : { "P1", "C11", "D112" })
            QVERIFY2(!row(QString::fromLatin1(name))->isChecked(), name);
        for (const char *name : { "C12", "D111", "D113", "D121" })
            QVERIFY2(row(QString::fromLatin1(name))->isChecked(), name);
        // A leaf has no arrow and its name ticks it.
        QVERIFY(!uitest::expanderOf(row(QStringLiteral("D121")))->isEnabled());
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->leftButton(), Qt::LeftButton);
        // "取消" answers nothing, ticks or not.
        QVERIFY(!runTask(std::move(task)));
    }

    void selector_emptyOrFailedTreeOffersRetry()
    {
        m_service.replyData("GET", kAreaTree, Json::array());
        auto task = showAddressSelectDialog(m_window.get(), true);
        QTRY_VERIFY(retryButton());
        QVERIFY(!row(QStringLiteral("P1")));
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
        auto task = showAddressSelectDialog(m_window.get());
        QTRY_VERIFY(findText(QStringLiteral("暂无数据")));
        QVERIFY(!retryButton());
        QTest::mouseClick(uitest::openOverlay<CenterDialog>(m_window.get())->buttons()->rightButton(), Qt::LeftButton);
        const auto chosen = runTask(std::move(task));
        QVERIFY(chosen && chosen->isEmpty());
    }

    // Enter on a row's 展开: a reader is told that it opened (its name and
    // its state), and Tab meets the children right after the row, before
    // the rows below it; Shift+Tab goes the same way back.
    // Opened while its areas load: the keys wait on the dialog, told by its
    // title, then go to the first row; "取消" is never told.
    void selector_opensOnItsFirstRow()
    {
        KeyboardFocus::install();
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(treeReply());
        slow.delayMs = 100;
        m_service.reply("GET", kAreaTree, slow);
        testsupport::AccessibilityEvents events;
        auto task = showAddressSelectDialog(m_window.get());
        waitForTree();
        QAbstractButton *first = uitest::expanderOf(row(QStringLiteral("P1")));
        QTRY_COMPARE(QApplication::focusWidget(), first);
        const QStringList told = events.focusNames();
        QVERIFY2(!told.contains(QStringLiteral("取消")), qPrintable(told.join(u'|')));
        QCOMPARE(told.last(), QStringLiteral("展开"));
        QVERIFY(testsupport::key(first, Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

    void selector_openedRowsChildrenComeNextByKeys()
    {
        KeyboardFocus::install();
        m_service.replyData("GET", kAreaTree, treeReply());
        auto task = showAddressSelectDialog(m_window.get());
        waitForTree();
        QAbstractButton *opener = uitest::expanderOf(row(QStringLiteral("P1")));
        QVERIFY(testsupport::tabTo(opener));
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::key(opener, Qt::Key_Return));
        QTRY_VERIFY(row(QStringLiteral("C11")) && row(QStringLiteral("C11"))->isVisible());
        QCOMPARE(opener->text(), QStringLiteral("收起"));

        // What the reader is told of the row's own 展开 (the new rows are named as they are made).
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(opener);
        QStringList told;
        for (const auto &event : events.told(QAccessible::NameChanged)) {
            if (event.id == QAccessible::uniqueId(node))
                told << QStringLiteral("name ") + event.name;
        }
        for (const auto &event : events.told(QAccessible::StateChanged)) {
            if (event.id == QAccessible::uniqueId(node))
                told << QStringLiteral("state ") + event.name;
        }
        QCOMPARE(told, QStringList({ "name 收起", "state 收起" }));
        QVERIFY(node->state().expandable && node->state().expanded && !node->state().collapsed);

        const QStringList expected { "P1", "展开 C11", "C11", "展开 C12", "C12", "展开 P2", "P2", "P3" };
        QStringList met;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY(testsupport::key(opener, Qt::Key_Tab));
            met << stopName(QApplication::focusWidget());
        }
        QCOMPARE(met, expected);
        QStringList back;
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QVERIFY(testsupport::key(opener, Qt::Key_Backtab));
            back.prepend(stopName(QApplication::focusWidget()));
        }
        QCOMPARE(back, QStringList { "收起 P1" } + expected.mid(0, expected.size() - 1));
        QVERIFY(testsupport::key(opener, Qt::Key_Escape));
        QVERIFY(!runTask(std::move(task)));
    }

private:
    QAbstractButton *row(const QString &name) const { return uitest::areaRow(m_window.get(), name); }

    // A stop of the tree as a reader hears it: the name, then what it opens.
    static QString stopName(QWidget *stop)
    {
        QAccessibleInterface *node = stop ? QAccessible::queryAccessibleInterface(stop) : nullptr;
        if (!node)
            return QString();
        const QString description = node->text(QAccessible::Description);
        return description.isEmpty() ? node->text(QAccessible::Name)
                                     : node->text(QAccessible::Name) + u' ' + description;
    }

    // Opens every ancestor on the path, then the last node itself.
    void expand(const QString &path)
    {
        for (const QString &name : path.split(u'/')) {
            QAbstractButton *check = row(name);
            QVERIFY2(check, qPrintable(name));
            if (uitest::expanderOf(check)->text() == u"展开")
                QTest::mouseClick(uitest::expanderOf(check), Qt::LeftButton);
        }
    }

    // The loaded tree's body is shown on the next turn of the event loop.
    void waitForTree() const
    {
        QAbstractButton *first = nullptr;
        QTRY_VERIFY((first = row(QStringLiteral("P1"))) && first->isVisible());
    }

    void tick(const QString &path)
    {
        const QStringList names = path.split(u'/');
        if (names.size() > 1)
            expand(QStringList(names.begin(), names.end() - 1).join(u'/'));
        QAbstractButton *check = row(names.last());
        QVERIFY2(check && check->isVisible(), qPrintable(path));
        QTest::mouseClick(check, Qt::LeftButton);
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
