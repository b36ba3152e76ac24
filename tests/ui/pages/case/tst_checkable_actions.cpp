/*
 * Presses the chips and the card tick of the case pages twice, once by mouse and once through the
 * accessibility toggle action, and requires both to send the same request body. For each data row,
 * sentAfter opens a fresh window, runs the helper for that kind and returns the JSON text the
 * helper left in its out parameter. The helpers share the fake service, which needs its replies
 * before a page is made, and the window, which owns the page. They let the opening loads end
 * before pressing, so that the request they then count comes from the press.
 */
#include "support/test_main.h"

#include "../../click_through.h"
#include "../root_tab_test_support.h"
#include "support/accessibility_events.h"
#include "support/fake_service.h"
#include "support/recording_toast_sink.h"
#include "support/row_input.h"
#include "support/window_input.h"
#include "ui/access/press_action.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/pages/case/repayment/repayment_filter_toolbar.h"
#include "ui/pages/case/repayment/repayment_list_page.h"
#include "ui/pages/case/review/case_review_filter_toolbar.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/pages/case/view_model/mediate_list_model.h"
#include "ui/pages/case/view_model/repayment_list_model.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/right_window.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_checkable_actions {

using testsupport::FakeService;

namespace {

const QString kMediations = QStringLiteral("/order-service/mediate/search/findPage");
const QString kOptions = QStringLiteral("/order-service/mediate/search/findCondition");
const QString kReceive = QStringLiteral("/order-service/mediate/batch/mediateReceiving");
const QString kRepayments = QStringLiteral("/order-service/repaymentInfo/getOwner");
const QString kRepaymentCounters = QStringLiteral("/order-service/repaymentInfo/getConditionByOwner");

// Builds the same three cases every time, numbered 1 to 3 in their ids and debtor names, so a test
// can tell by name which card it reached. Only the mediation status varies with the caller.
Json mediations(const char *status)
{
    Json content = Json::array();
    for (int i = 1; i <= 3; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "debtorName", "债务人" + std::to_string(i) }, { "disposalAmount", 2000 }, { "mediationStatus", status },
            { "reviewStatus", "0" }, { "contractFileId", nullptr } });
    return Json { { "content", content } };
}

Company organisation(const char *id, const char *name, const char *businessType)
{
    Company company;
    company.id = QString::fromLatin1(id);
    // The name holds Chinese text, so it is read as UTF-8; the id and business type are plain
    // ASCII and Latin-1 is enough.
    company.companyName = QString::fromUtf8(name);
    company.businessType = QString::fromLatin1(businessType);
    return company;
}

} // namespace

// Every kind of checkable control a person presses on the case pages: a
// reader's action on it (Toggle, the one Qt's check offers) does what the
// mouse's click does, down to the request that goes out.
class TestCheckableActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        roottabtest::quietStart();
        m_service.installAsBaseUrl();
        setToastSink(&m_sink);
        PressAction::install();
        QVERIFY(m_root.open());
    }
    void cleanupTestCase() { m_root.close(); }
    void cleanup()
    {
        // The overlay goes first because its host is the window destroyed on the next line.
        LoadingOverlay::dismiss();
        m_window.reset();
    }

    void readersActionSendsWhatTheClickSends_data()
    {
        QTest::addColumn<QString>("kind");
        // The kind string selects the helper in sentAfter, where any value not matched there falls
        // through to the card tick. A new row therefore needs its own branch.
        QTest::newRow("status chip (调解)") << "status";
        QTest::newRow("review chip (案件审核)") << "review";
        QTest::newRow("state chip (还款)") << "repayment";
        QTest::newRow("option chip (筛选条件)") << "option";
        QTest::newRow("card tick (待接单)") << "tick";
    }

    void readersActionSendsWhatTheClickSends()
    {
        QFETCH(QString, kind);
        const QString byClick = sentAfter(kind, false);
        // A failed check inside a helper returns only from that helper, so the test has to ask for
        // the failure itself and stop before the second run.
        QVERIFY(!QTest::currentTestFailed());
        const QString byReader = sentAfter(kind, true);
        QVERIFY(!QTest::currentTestFailed());
        // Two runs that sent nothing would compare equal, so the click's body must be non-empty
        // for the comparison to mean anything.
        QVERIFY(!byClick.isEmpty());
        QCOMPARE(byReader, byClick);
    }

private:
    void openWindow()
    {
        // Both runs of a row use the same service. The reset clears the first run's requests,
        // without which cardTick would not find exactly one receive request in its second run.
        m_service.reset();
        m_window = std::make_unique<QWidget>();
        LoadingOverlay::setHost(m_window.get());
        uitest::showWindow(m_window.get(), QSize(1000, 600));
    }

    // A click through the window, or a reader's first action on the control.
    void press(QAbstractButton *control, bool byReader)
    {
        // A control may exist before it is shown, and a click through the window needs it on
        // screen, so both routes wait for visibility.
        QTRY_VERIFY(control->isVisible());
        if (!byReader) {
            QVERIFY(testsupport::click(control));
            return;
        }
        // The action is run through the accessible interface, as assistive software would, and not
        // by calling the button's own click or toggle.
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(control);
        QVERIFY(node && node->actionInterface());
        const QStringList actions = node->actionInterface()->actionNames();
        QVERIFY(!actions.isEmpty());
        // A checkable control offers its toggle as its action.
        QCOMPARE(actions.first(), QAccessibleActionInterface::toggleAction());
        node->actionInterface()->doAction(actions.first());
    }

    // Chosen reads checked; every other chip does not.
    void chosenAlone(const QList<QAbstractButton *> &chips, int chosen)
    {
        // Checks the accessible state instead of the button's own, so it covers what a reader is
        // told. With three chips and chosen 2, the states must be false, false, true.
        for (int i = 0; i < chips.size(); ++i) {
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(chips.at(i));
            QCOMPARE(node->state().checked, i == chosen);
        }
    }

    // The body of the request the control's press leads to.
    QString sentAfter(const QString &kind, bool byReader)
    {
        openWindow();
        // The helpers fill this by reference instead of returning it, because the QtTest check
        // macros leave a function with a plain return and so need void functions. If a check
        // fails, the string stays empty.
        QString sent;
        if (kind == QLatin1String("status"))
            statusChip(byReader, sent);
        else if (kind == QLatin1String("review"))
            reviewChip(byReader, sent);
        else if (kind == QLatin1String("repayment"))
            repaymentChip(byReader, sent);
        else if (kind == QLatin1String("option"))
            optionChip(byReader, sent);
        else
            cardTick(byReader, sent);
        // Destroys the page before the next run, so nothing of its selection or pending work
        // carries over into the other way of pressing.
        m_window.reset();
        return sent;
    }

    MediateListPage *mediationPage(CaseStatus status)
    {
        // The company is selected before the page is built, so the page finds it there on its
        // first load.
        CompanySelectModel::instance()->setSelectedCompanies({ organisation("med", "溪南调解", "1") }, false);
        CaseTabListHost host;
        host.caseStatus = status;
        auto *page = new MediateListPage(host, m_window.get());
        page->resize(m_window->size());
        page->show();
        return page;
    }

    void statusChip(bool byReader, QString &sent)
    {
        m_service.replyData("POST", kMediations, mediations("310"));
        m_service.replyData("POST", kOptions,
            Json { { "processNumber", Json { { "310", 4 } } }, { "mediateCaseNumber", 9 },
                { "creditorIds", Json::array() }, { "debtorDomicileAreas", Json::array() } });
        MediateListPage *page = mediationPage(CaseStatus::doing);
        QTRY_COMPARE(page->toolbar()->chips().size(), 2);
        // Opening the page sends list requests of its own. The count is taken only after they end;
        // otherwise a late one could be mistaken for the request the press causes.
        QTRY_VERIFY(testsupport::loadsEnded());
        const int before = m_service.countOf(kMediations);
        press(page->toolbar()->chips().at(1), byReader);
        QTRY_COMPARE(m_service.countOf(kMediations), before + 1);
        sent = QString::fromStdString(m_service.lastTo(kMediations).json().dump());
        // Checked after the request has gone out, so the chip's accessible state is compared once
        // the press has taken effect.
        chosenAlone(page->toolbar()->chips(), 1);
    }

    void reviewChip(bool byReader, QString &sent)
    {
        CompanySelectModel::instance()->setSelectedCompanies({ organisation("m1", "溪南调解", "1") }, false);
        m_service.replyData("POST", kMediations, mediations("391"));
        // The counters answer leads to three chips, and the last one, index 2, is pressed. The
        // list request goes to the same address as on the mediation page, so kMediations is
        // counted here too.
        m_service.replyData("POST", kOptions, Json { { "processNumber", Json { { "0", 150 }, { "2", 3 } } } });
        auto *page = new CaseReviewListPage(CaseHandleType::mediate, m_window.get());
        page->resize(m_window->size());
        page->show();
        QTRY_COMPARE(page->toolbar()->chips().size(), 3);
        QTRY_VERIFY(testsupport::loadsEnded());
        const int before = m_service.countOf(kMediations);
        press(page->toolbar()->chips().at(2), byReader);
        QTRY_COMPARE(m_service.countOf(kMediations), before + 1);
        sent = QString::fromStdString(m_service.lastTo(kMediations).json().dump());
        chosenAlone(page->toolbar()->chips(), 2);
    }

    void repaymentChip(bool byReader, QString &sent)
    {
        Json content = Json::array({ Json { { "caseId", "c1" }, { "debtorName", "张某" }, { "repaymentStatus", "0" },
            { "isInvalid", "0" }, { "agreedRepaymentAmount", 5000 } } });
        m_service.replyData("POST", kRepayments, Json { { "content", content } });
        m_service.replyData("POST", kRepaymentCounters,
            Json { { "totalElements", 120 }, { "processNumber", Json { { "0", 100 }, { "2", 3 } } } });
        auto *page
            = new RepaymentListPage([] { return std::optional(organisation("501", "澄溪律所", "2")); }, m_window.get());
        page->resize(m_window->size());
        page->show();
        QTRY_COMPARE(page->toolbar()->chips().size(), 3);
        QTRY_VERIFY(testsupport::loadsEnded());
        const int before = m_service.countOf(kRepayments);
        press(page->toolbar()->chips().at(2), byReader);
        QTRY_COMPARE(m_service.countOf(kRepayments), before + 1);
        sent = QString::fromStdString(m_service.lastTo(kRepayments).json().dump());
        chosenAlone(page->toolbar()->chips(), 2);
    }

    void optionChip(bool byReader, QString &sent)
    {
        m_service.replyData("POST", kMediations, mediations("310"));
        // One creditor is supplied so that the filter panel has an option to press; its name is
        // what the lookup below searches for.
        m_service.replyData("POST", kOptions,
            Json { { "processNumber", Json { { "310", 4 } } }, { "mediateCaseNumber", 9 },
                { "creditorIds", Json::array({ Json { { "partyACoId", "k1" }, { "partyACoName", "溪源金融" } } }) },
                { "debtorDomicileAreas", Json::array() } });
        MediateListPage *page = mediationPage(CaseStatus::doing);
        QTRY_VERIFY(page->toolbar()->filterButton() && page->toolbar()->filterButton()->isVisible());
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(testsupport::click(page->toolbar()->filterButton()));
        RightWindow *panel = nullptr;
        QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(m_window.get())));
        // Waits until the panel's right edge meets the overlay's, because a click aimed at a panel
        // still moving into place could miss the chip.
        QTRY_COMPARE(panel->panel()->geometry().right(), panel->rect().right());
        // Looks the chip up afresh on each call instead of keeping a pointer, so it still works if
        // the panel replaces its chips after a press. Returns null while no visible chip carries
        // the name.
        const auto creditor = [panel]() -> QPushButton * {
            for (QPushButton *chip : panel->findChildren<QPushButton *>()) {
                if (chip->text() == QStringLiteral("溪源金融") && chip->isVisible())
                    return chip;
            }
            return nullptr;
        };
        QTRY_VERIFY(creditor());
        press(creditor(), byReader);
        // The panel shows the option chosen.
        QTRY_VERIFY(creditor() && creditor()->isChecked());
        // Here the press only marks the option and the panel's right button sends the request. The
        // count is therefore taken after the choice and just before that button is clicked.
        const int before = m_service.countOf(kMediations);
        auto *buttons = panel->findChild<AppBottomButtons *>();
        QVERIFY(buttons);
        QVERIFY(testsupport::click(buttons->rightButton()));
        QTRY_COMPARE(m_service.countOf(kMediations), before + 1);
        sent = QString::fromStdString(m_service.lastTo(kMediations).json().dump());
    }

    void cardTick(bool byReader, QString &sent)
    {
        m_service.replyData("POST", kMediations, mediations("300"));
        m_service.replyData("POST", kOptions, Json { { "processNumber", Json::object() }, { "mediateCaseNumber", 3 } });
        // The receive request is answered with null data; the test needs only the body that was
        // sent.
        m_service.replyData("POST", kReceive, nullptr);
        MediateListPage *page = mediationPage(CaseStatus::pending);
        QTRY_COMPARE(page->grid()->itemCount(), 3);
        QTRY_VERIFY(testsupport::loadsEnded());
        if (byReader) {
            // The keys bring the reader to the second card's tick.
            testsupport::AccessibilityEvents events;
            QListView *list = page->grid()->listView();
            QVERIFY(testsupport::tabTo(list));
            // Home gives a fixed starting point, and three steps right from there end on the
            // second card's tick. The name check for 债务人2 confirms it, so a change in the key
            // order of the cards fails here.
            for (Qt::Key key : { Qt::Key_Home, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right })
                QVERIFY(testsupport::key(list, key));
            QAccessibleInterface *tick = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
            QVERIFY(tick && tick->actionInterface());
            QCOMPARE(tick->role(), QAccessible::CheckBox);
            QVERIFY(tick->text(QAccessible::Name).contains(QStringLiteral("债务人2")));
            QVERIFY(tick->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            tick->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            // Index 1 is the second card, the same one the keys reach in the other branch.
            // Different cards would give different bodies and break the comparison.
            const testsupport::RowPoint tick = testsupport::cardPoint(page->grid(), 1, QStringLiteral("勾选"));
            QVERIFY(testsupport::click(tick.viewport, tick.at));
        }
        QTRY_VERIFY(page->isReceiveButtonShown());
        // Both branches meet here: whichever way the tick was set, the model must hold the second
        // case as selected before the receive button is used.
        QVERIFY(page->model()->list().at(1).selected);
        QVERIFY(testsupport::click(page->receiveButton()->button()));
        RightWindow *panel = nullptr;
        QTRY_VERIFY((panel = uitest::openOverlay<RightWindow>(m_window.get())));
        auto *buttons = panel->findChild<AppBottomButtons *>();
        QVERIFY(buttons);
        QVERIFY(testsupport::click(buttons->rightButton()));
        // An exact count works because openWindow reset the service, and this address is requested
        // only after the confirmation.
        QTRY_COMPARE(m_service.countOf(kReceive), 1);
        sent = QString::fromStdString(m_service.lastTo(kReceive).json().dump());
        // The receiving may be followed by further loads. They are left to finish before sentAfter
        // destroys the window.
        QTRY_VERIFY(testsupport::loadsEnded());
    }

    FakeService m_service;
    testsupport::RecordingToastSink m_sink;
    roottabtest::SignedInRoot m_root;
    std::unique_ptr<QWidget> m_window;
};

} // namespace tst_checkable_actions

CHENGXI_TEST(tst_checkable_actions::TestCheckableActions);
#include "tst_checkable_actions.moc"
