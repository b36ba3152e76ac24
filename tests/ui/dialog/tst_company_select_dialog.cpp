/*
 * Checks how the organisation menu opens, is answered and hands the pick to its model, by mouse,
 * by keys and by accessibility actions. A case fills a CompanySelectModel, calls
 * CompanySelectDialog::show, waits in openMenu for the menu, answers it and runs the task to its
 * end before it looks at the model. The fake service and the toast sink are installed once, while
 * the signed-in store and the window are made anew for each case. The organisation request is left
 * open, so the entries shown are those the model already held.
 */
#include "../click_through.h"
#include "manager/storage_manager.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/run_task.h"
#include "support/signed_in_store.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/company_select_dialog.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_company_select_dialog {

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::runTask;

namespace {

// Both the canned reply and the checks on the request use this one constant, so they cannot drift
// apart.
const QString myCompanies = QStringLiteral("/user-service/companyI/getLoginUserFirmAndMediationOrg");

// The literals are read as UTF-8, which keeps the Chinese names whole; fields other than these two
// stay as Company makes them.
Company company(const char *id, const char *name)
{
    Company c;
    c.id = QString::fromUtf8(id);
    c.companyName = QString::fromUtf8(name);
    return c;
}

// Swallows every toast, so a message raised during a case puts nothing into the window under test.
class SilentSink final : public ToastSink
{
public:
    void show(const QString &) override { }
    void showError(const QString &) override { }
};

// Polls until the menu is there and visible, and gives null when the wait runs out, so callers
// verify the result before they use it.
CompanyMenu *openMenu(QWidget *window)
{
    CompanyMenu *menu = nullptr;
    // The lambda keeps the last menu found even if it is hidden. That is why a wait that ran out
    // returns null explicitly and not the variable.
    if (!QTest::qWaitFor([&] { return (menu = window->findChild<CompanyMenu *>()) && menu->isVisible(); }))
        return nullptr;
    return menu;
}

// What a reader finds in the window's tree: a node of the role and name
// under the node, depth first.
QAccessibleInterface *findNode(QAccessibleInterface *node, QAccessible::Role role, const QString &name)
{
    // child() may give null for a place in the tree, and the search then goes on with the next
    // sibling.
    if (!node)
        return nullptr;
    if (node->role() == role && node->text(QAccessible::Name) == name)
        return node;
    for (int i = 0; i < node->childCount(); ++i) {
        if (QAccessibleInterface *found = findNode(node->child(i), role, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The organisation menu against the model and the service.
class TestCompanySelectDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // The sink is passed by address; as a member it lives as long as the test object that runs
        // the cases.
        setToastSink(&m_sink);
    }

    // Runs before each data row too, so no row sees the store, the requests or the window of the
    // one before.
    void init()
    {
        m_store = std::make_unique<testsupport::SignedInStore>(Json { { "id", "u1" }, { "mobile", "13800000000" } });
        QVERIFY(m_store->isOpen());
        // Cases expect exactly one request, so those recorded for earlier cases must be gone
        // before the menu opens.
        m_service.reset();
        // The reload answers late, so the menu shows what was known when it opened.
        CannedReply later;
        later.never = true;
        m_service.reply("GET", myCompanies, later);
        m_window = std::make_unique<QWidget>();
        uitest::showWindow(m_window.get(), QSize(800, 500));
    }

    // The reverse order of init(): the window goes with whatever is still open in it while the
    // store is there.
    void cleanup()
    {
        m_window.reset();
        m_store.reset();
    }

    void offersTheKnownOrganisationsAndAppliesThePick()
    {
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心") });
        // The first organisation of the list is the selected one until something is picked, which
        // makes "c2" below proof of a change.
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));

        auto task = CompanySelectDialog::show(m_window.get(), &model);
        CompanyMenu *menu = openMenu(m_window.get());
        QVERIFY(menu);
        // The request may leave only once the event loop runs, hence the polling; opening the menu
        // asks once.
        QTRY_COMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.requests().first().path, myCompanies);
        QStringList texts;
        for (CompanyMenuEntry *entry : menu->entries()) {
            texts << entry->text();
            QCOMPARE(entry->height(), 48);
        }
        QCOMPARE(texts, QStringList({ "甲律所", "乙调解中心" }));
        // Top right corner 70 below the window's top and 20 in from its right.
        const QRect card(menu->card()->mapTo(m_window.get(), QPoint()), menu->card()->size());
        QCOMPARE(card.top(), 70);
        // Written as left plus width because QRect::right() is one less: with a window 800 wide
        // the edge is at 780, while right() would say 779.
        QCOMPARE(card.left() + card.width(), m_window->width() - 20);

        QVERIFY(testsupport::click(menu->entries().at(1)));
        runTask(std::move(task));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c2"));
        // Checked without polling: by the time the task has ended, the menu is already out of the
        // window.
        QVERIFY(!m_window->findChild<CompanyMenu *>());
    }

    void dismissingChangesNothing_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("a click beside the menu") << false;
    }
    void dismissingChangesNothing()
    {
        QFETCH(bool, byEscape);
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心") });
        auto task = CompanySelectDialog::show(m_window.get(), &model);
        CompanyMenu *menu = openMenu(m_window.get());
        QVERIFY(menu);
        // Neither way touches an entry: the click falls on the menu but beside its card.
        if (byEscape)
            QVERIFY(testsupport::key(menu, Qt::Key_Escape));
        else
            QVERIFY(testsupport::click(menu, QPoint(20, 20)));
        runTask(std::move(task));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c1"));
        QTRY_VERIFY(!m_window->findChild<CompanyMenu *>());
    }

    // Opened from a focused button, as the chip opens it: the focus starts
    // on the selected organisation, moves with the arrows, a pick by keys or
    // by a reader's Press applies, and the focus comes back to the button.
    void byKeysAndReader_data()
    {
        // The keys are pressed in order, then the entry named by "press" is activated unless that
        // is empty; "picked" is the id expected at the end.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("picked");
        QTest::newRow("↓ Enter") << QList<int> { Qt::Key_Down, Qt::Key_Return } << QString() << "c2";
        // End goes to the third entry, Up back to the second, and Space picks it.
        QTest::newRow("End ↑ Space") << QList<int> { Qt::Key_End, Qt::Key_Up, Qt::Key_Space } << QString() << "c2";
        // The focus stays on the first entry. Were it to wrap, two steps up from c1 would pass c3
        // and pick c2.
        QTest::newRow("↑ at the top, Enter")
            << QList<int> { Qt::Key_Up, Qt::Key_Up, Qt::Key_Return } << QString() << "c1";
        // Moving the focus to the last entry selects nothing by itself, so Esc leaves c1.
        QTest::newRow("End Esc") << QList<int> { Qt::Key_End, Qt::Key_Escape } << QString() << "c1";
        QTest::newRow("reader's Press") << QList<int>() << "丙所"
                                        << "c3";
    }
    void byKeysAndReader()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, press);
        QFETCH(QString, picked);
        KeyboardFocus::install();
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心"), company("c3", "丙所") });
        auto *chip = new QPushButton(QStringLiteral("甲律所"), m_window.get());
        chip->show();
        // Empty until the chip's click handler fills it, which is what the check before runTask
        // looks at.
        std::optional<QCoro::Task<void>> task;
        QObject::connect(chip, &QPushButton::clicked, chip, [&] { task = CompanySelectDialog::show(chip, &model); });
        QVERIFY(testsupport::tabTo(chip));
        QVERIFY(testsupport::keyClick(chip, Qt::Key_Space));
        CompanyMenu *menu = openMenu(m_window.get());
        QVERIFY(menu);
        QCOMPARE(QApplication::focusWidget(), menu->entries().at(0));

        // A reader finds the menu in the window's tree, the selected one marked.
        QAccessibleInterface *dialog = findNode(
            QAccessible::queryAccessibleInterface(m_window.get()), QAccessible::Dialog, QStringLiteral("机构"));
        QVERIFY(dialog);
        // Gathers only the entries marked as selected, so none marked or two marked both fail the
        // comparison.
        QStringList entries;
        for (const char *name : { "甲律所", "乙调解中心", "丙所" }) {
            QAccessibleInterface *entry = findNode(dialog, QAccessible::MenuItem, QString::fromUtf8(name));
            QVERIFY2(entry, name);
            if (entry->state().selected)
                entries << entry->text(QAccessible::Name);
        }
        QCOMPARE(entries, QStringList { QStringLiteral("甲律所") });

        for (int key : keys)
            QVERIFY(testsupport::key(m_window.get(), key));
        // The row that presses sends no keys, so the menu is still open and the dialog looked up
        // above can still be searched.
        if (!press.isEmpty()) {
            QAccessibleInterface *entry = findNode(dialog, QAccessible::MenuItem, press);
            // value(0) gives an empty string when there are no actions, so the comparison fails
            // instead of reading past the list.
            QCOMPARE(entry->actionInterface()->actionNames().value(0), QAccessibleActionInterface::pressAction());
            entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        }
        QVERIFY(task);
        runTask(std::move(*task));
        QCOMPARE(model.selectedCompany()->id, picked);
        QTRY_VERIFY(!m_window->findChild<CompanyMenu *>());
        QCOMPARE(QApplication::focusWidget(), chip);
    }

    // Right after a pick the chip is told of with the new organisation's
    // name: it shows the pick before the focus comes back to it, whether it
    // is renamed in place or made again.
    void theChipIsToldOfWithThePick_data()
    {
        QTest::addColumn<bool>("madeAgain");
        QTest::newRow("renamed in place") << false;
        QTest::newRow("made again") << true;
    }
    void theChipIsToldOfWithThePick()
    {
        QFETCH(bool, madeAgain);
        KeyboardFocus::install();
        CompanySelectModel model;
        model.setSelectedCompanies({ company("c1", "甲律所"), company("c2", "乙调解中心") });
        auto *bar = new QWidget(m_window.get());
        auto *row = new QHBoxLayout(bar);
        std::optional<QCoro::Task<void>> task;
        // Names the button now in the row. The click handler reads it through a reference, so
        // show() gets the current chip even after one was made again.
        QPointer<QPushButton> chip;
        // Takes the text from the model at that moment, so a chip made after the pick bears the
        // new name from the start.
        const auto makeChip = [&] {
            auto *made = new QPushButton(model.selectedCompany()->companyName.value_or(QString()));
            made->setObjectName(QStringLiteral("companyChip"));
            QObject::connect(
                made, &QPushButton::clicked, made, [&] { task = CompanySelectDialog::show(chip, &model); });
            row->addWidget(made);
            made->show();
            chip = made;
        };
        makeChip();
        bar->show();
        QObject::connect(&model, &CompanySelectModel::changed, bar, [&] {
            if (!madeAgain) {
                chip->setText(model.selectedCompany()->companyName.value_or(QString()));
                return;
            }
            // The old button is hidden at once but deleted only back in the event loop, so code
            // still working with it during this signal does not lose it.
            chip->hide();
            chip->deleteLater();
            makeChip();
        });
        QVERIFY(testsupport::tabTo(chip));
        QVERIFY(testsupport::keyClick(chip, Qt::Key_Space));
        QVERIFY(openMenu(m_window.get()));
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Down));

        // Recording starts after the menu has opened and the focus has moved, so only what the
        // pick brings about is collected.
        testsupport::AccessibilityEvents events;
        QVERIFY(testsupport::key(m_window.get(), Qt::Key_Return));
        QVERIFY(task);
        runTask(std::move(*task));
        QCOMPARE(model.selectedCompany()->id, QStringLiteral("c2"));
        QTRY_VERIFY(!m_window->findChild<CompanyMenu *>());
        QTRY_COMPARE(QApplication::focusWidget(), chip.data());
        // Exactly one focus event may follow: a chip told with its old name first, or told twice,
        // would lengthen the list.
        QCOMPARE(events.focusNames(), QStringList { "乙调解中心" });
    }

    void noOrganisationYetShowsNothingButStillReloads()
    {
        CompanySelectModel model;
        auto task = CompanySelectDialog::show(m_window.get(), &model);
        // With nothing to choose from, show() finishes without suspending, so the task is ready
        // before the event loop has run.
        QVERIFY(task.isReady());
        runTask(std::move(task));
        QVERIFY(!m_window->findChild<CompanyMenu *>());
        // The reload does not hang on the task, which ended before this request was seen.
        QTRY_COMPARE(m_service.requests().size(), 1);
        QCOMPARE(m_service.requests().first().path, myCompanies);
    }

private:
    FakeService m_service;
    SilentSink m_sink;
    // Replaced by init() and emptied by cleanup(), unlike the service and the sink, which serve
    // all cases.
    std::unique_ptr<testsupport::SignedInStore> m_store;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tst_company_select_dialog

CHENGXI_TEST(tst_company_select_dialog::TestCompanySelectDialog);
#include "tst_company_select_dialog.moc"
