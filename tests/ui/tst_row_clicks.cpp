/*
 * Sends window-level clicks, double clicks and pulls to payable bills, an organisation's bill
 * ranking and the review grid, and counts what each one sets off. A fake service answers the
 * pages' requests, so a test first registers its replies, then builds the page under the session's
 * root navigator and waits for the rows before it aims. Each branch fills in a viewport, a point
 * and a small function that measures the effect, and one shared ending performs the gesture and
 * compares. Effects show up as pages on the navigator, ticked ids, an opened block or a count of
 * detail requests.
 */
#include "pages/mine/mine_test_support.h"
#include "support/row_input.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/pages/case/view_model/case_review_list_model.h"
#include "ui/pages/mine/company/company_payable_page.h"
#include "ui/pages/mine/company/view_model/payable_model.h"
#include "ui/pages/mine/company/widget/payable_bill_item.h"
#include "ui/pages/mine/organ_bill_page.h"
#include "ui/pages/mine/view_model/organ_bill_model.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_view.h"

#include <QGuiApplication>
#include <QListView>
#include <QScrollBar>

#include <functional>
#include <memory>

namespace tst_row_clicks {

using namespace minetest;

namespace {

const QString kPayablesPath = QStringLiteral("/order-service/withdrawalApply/findByPayerCoId");
const QString kRankPath = QStringLiteral("/order-service/withdrawalApply/getCompanyBill");
const QString kReviewPage = QStringLiteral("/order-service/mediate/search/findPage");
const QString kReviewCount = QStringLiteral("/order-service/mediate/search/findCondition");
// This path names md2, the id that reviews() gives its second item, so the test that counts it has
// to press card index 1.
const QString kReviewDetail = QStringLiteral("/order-service/mediate/findReviewById/md2");

// payableCard and payableTick are two points within the same kind of row, with different effects:
// the card pushes a page, the tick only marks the bill.
enum class Target { payableCard, payableTick, rankingHeader, rankingAvatar, reviewCard };
enum class Act { click, doubleClick, drag };

// Every id in the reply derives from the one passed in: payable("p2") has the id p2 and holds a
// single line l-p2 of case-p2. The tests tell rows apart by that id alone, the rest of the bill
// being the same in each.
Json payable(const std::string &id)
{
    const Json line { { "id", "l-" + id }, { "caseId", "case-" + id }, { "debtorName", "张某" }, { "billType", "1" },
        { "subBillType", "2" }, { "costCode", "412" }, { "payableAmount", 1234.5 } };
    return Json { { "id", id }, { "applierName", "林澄" }, { "applyAmount", 100.0 }, { "applyTime", "2026-12-01" },
        { "bankCardNo", "6222021202001231234" }, { "bankName", "招商银行" }, { "payerCoName", "澄溪" },
        { "status", "0" }, { "billType", "1" }, { "billList", Json::array({ line }) } };
}

// Both companies carry the same two members, so blocks differ only by company name and position.
// The tests pick a block by its index, never by its members.
Json ranking()
{
    const Json members
        = Json::array({ Json { { "employeeName", "成员1" }, { "totalAmount", "10" }, { "headImgUrl", "f1" } },
            Json { { "employeeName", "成员2" }, { "totalAmount", "5" } } });
    return Json::array({ Json { { "companyName", "甲所" }, { "list", members } },
        Json { { "companyName", "乙所" }, { "list", members } } });
}

// Ids count from 1 while grid indexes count from 0, so the card at index i is md(i + 1): index 1
// is md2 and index 7 is md8. Detail paths in the tests have to follow that shift.
Json reviews(int count = 3)
{
    Json content = Json::array();
    for (int i = 1; i <= count; ++i)
        content.push_back(Json { { "caseId", "c" + std::to_string(i) }, { "mediateId", "md" + std::to_string(i) },
            { "debtorName", "债务人" + std::to_string(i) }, { "mediationStatus", "391" }, { "reviewStatus", "0" } });
    return Json { { "content", content } };
}

// Scrolls a list so that only part of a row is on show: its top `shown` px
// at the bottom of the view, or (shown < 0) its bottom -shown px at the top.
bool showPartOf(RefreshListView *list, int row, int shown)
{
    QListView *view = list->listView();
    QScrollBar *bar = view->verticalScrollBar();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // visualRect is relative to the viewport, so adding the scroll value gives the row's place in
    // the whole content, whatever the list's position was before.
    const int top = rect.top() + bar->value();
    // With a 400 px viewport and a 200 px row at content position 500, shown = 90 gives 500 - (400
    // - 90) = 190, which puts the row's top at 310 and leaves 90 px on show. For shown = -60 the
    // value is 500 + 200 - 60 = 640, and the row's last 60 px fill the top of the view.
    const int value = shown > 0 ? top - (view->viewport()->height() - shown) : top + rect.height() + shown;
    // The scroll bar clamps to its range, so a list too short to reach the position ends elsewhere
    // and the comparison below returns false.
    bar->setValue(value);
    return bar->value() == value;
}

} // namespace

// Each kind of row target under a click, a double click and a pull that
// ends over the same row: one effect, one effect, none.
class TestRowClicks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        // Pushes finish without an animation, so the navigator's depth can be read soon after a
        // click.
        Navigator::setTransitionDuration(0);
    }
    void init()
    {
        m_service.reset();
        m_session.open();
    }
    void cleanup()
    {
        // The overlay goes first, then the page, then the session whose root is the page's parent.
        // m_page is a QPointer, so deleting it is harmless when a test stopped before making a
        // page or the page has already gone.
        LoadingOverlay::dismiss();
        delete m_page;
        m_session.close();
    }

    // A list holds still under a pressed button, so the release lands on
    // what was pressed even when that lay partly out of view.
    void partlyShownTargetActsAsPressed_data()
    {
        // The sign of shown picks the cut edge: 90 leaves the row's upper 90 px at the bottom of
        // the view, -60 its lower 60 px at the top.
        QTest::addColumn<Target>("target");
        QTest::addColumn<int>("shown");
        QTest::newRow("payable tick, row cut at the bottom") << Target::payableTick << 90;
        QTest::newRow("payable card, row cut at the top") << Target::payableCard << -60;
        QTest::newRow("review card, cut at the top") << Target::reviewCard << -60;
    }
    void partlyShownTargetActsAsPressed()
    {
        QFETCH(Target, target);
        QFETCH(int, shown);
        Navigator *root = m_session.showRoot();
        RefreshListView *list = nullptr;
        QPoint at;
        std::function<bool()> acted;
        std::function<bool()> nothingElse;
        if (target == Target::reviewCard) {
            // Eighteen cards in three columns make six lines, enough to scroll in a page 400 px
            // high. Index 7 is 2 * 3 + 1, so it sits in the third line's middle column and carries
            // md8.
            m_service.replyData("POST", kReviewPage, reviews(18));
            m_service.replyData("POST", kReviewCount, Json { { "processNumber", Json::object() } });
            const QString detail = QStringLiteral("/order-service/mediate/findReviewById/md8");
            m_service.replyData("GET", detail, Json { { "mediateId", "md8" }, { "mediateStage", "391" } });
            auto *page = new CaseReviewListPage(CaseHandleType::mediate, root);
            m_page = page;
            page->resize(1000, 400);
            page->show();
            QTRY_COMPARE(page->grid()->itemCount(), 18);
            list = page->listView();
            QVERIFY(testsupport::settle(list));
            // The middle card of the third line, just its lower edge on show.
            QCOMPARE(page->grid()->columns(), 3);
            QVERIFY(showPartOf(list, 7, shown));
            // The visible strip covers the top 60 px of the viewport, so a height of 8 falls
            // within the card. The column's x comes from the grid and does not change with
            // vertical scrolling.
            at = QPoint(page->grid()->cardRect(7).center().x(), 8);
            acted = [this, detail] { return m_service.countOf(detail) == 1; };
            // Counts detail requests for any review. Together with the check on md8 itself, a
            // total of one means that no neighbouring card was opened as well.
            nothingElse = [this] {
                int details = 0;
                for (const auto &request : m_service.requests())
                    details += request.path.startsWith(QStringLiteral("/order-service/mediate/findReviewById/"));
                return details == 1;
            };
        } else {
            Json bills = Json::array();
            for (int i = 0; i < 5; ++i)
                bills.push_back(payable("p" + std::to_string(i)));
            m_service.replyData("POST", kPayablesPath, Json { { "content", bills } });
            auto *page = new PayableCourtPage(root);
            m_page = page;
            page->resize(root->width(), 400);
            page->show();
            QTRY_COMPARE(page->list()->rowCount(), 5);
            list = page->list();
            QVERIFY(testsupport::settle(list));
            // The row has to be scrolled into place before its rectangle is read, as the tick's
            // position is worked out from where the row lies now.
            QVERIFY(showPartOf(list, 2, shown));
            const QRect row = list->listView()->visualRect(list->listView()->model()->index(2, 0));
            const QRect tick = PayableBillItem::tickRect(row);
            // On the tick, or on the card just below where its tick lies out of view.
            at = target == Target::payableTick ? tick.center() : QPoint(tick.center().x(), 20);
            // Each of the two targets is checked against the other's effect: a tick must not push
            // a page, and a press on the card must not tick the bill.
            if (target == Target::payableTick) {
                acted = [page] { return page->model()->checkIds() == QStringList { "p2" }; };
                nothingElse = [root] { return root->depth() == 1; };
            } else {
                acted = [root] { return root->depth() == 2; };
                nothingElse = [page] { return page->model()->checkIds().isEmpty(); };
            }
        }
        QVERIFY(list->listView()->viewport()->rect().contains(at));
        QScrollBar *bar = list->listView()->verticalScrollBar();
        // The flag is shared because the connection below lasts as long as the page, which
        // cleanup() deletes after this function has returned. A captured reference to a local
        // would dangle if the bar moved in between.
        auto movedWhileHeld = std::make_shared<bool>(false);
        // Only movement with the left button down counts. The list may still scroll once the
        // button is released, for instance to bring the row fully into view.
        connect(bar, &QScrollBar::valueChanged, m_page,
            [movedWhileHeld] { *movedWhileHeld |= bool(QGuiApplication::mouseButtons() & Qt::LeftButton); });
        // Held a while, as a person who looks before letting go.
        QVERIFY(testsupport::slowClick(list->listView()->viewport(), at, 1000));
        QVERIFY(!*movedWhileHeld);
        QTRY_VERIFY(acted());
        QVERIFY(nothingElse());
    }

    // Five targets with three gestures each, less the review card's double click, give fourteen
    // rows. The expected number is 1 for a click or a double click and 0 for a pull.
    void oneEffectPerClick_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<Act>("act");
        QTest::addColumn<int>("effects");
        const QList<QPair<const char *, Target>> targets { { "payable card", Target::payableCard },
            { "payable tick", Target::payableTick }, { "ranking header", Target::rankingHeader },
            { "ranking avatar", Target::rankingAvatar }, { "review card", Target::reviewCard } };
        for (const auto &[name, target] : targets) {
            QTest::addRow("%s, click", name) << target << Act::click << 1;
            // A card is a tap area: its double click belongs to the tap-area table.
            if (target != Target::reviewCard)
                QTest::addRow("%s, double click", name) << target << Act::doubleClick << 1;
            QTest::addRow("%s, pull ending over it", name) << target << Act::drag << 0;
        }
    }
    // The switch prepares the page and sets on, at and effect. Everything after it is the same for
    // all targets, so a new target only needs its own case there and its rows in the table.
    void oneEffectPerClick()
    {
        QFETCH(Target, target);
        QFETCH(Act, act);
        QFETCH(int, effects);
        Navigator *root = m_session.showRoot();
        QWidget *on = nullptr;
        QPoint at;
        std::function<int()> effect;
        switch (target) {
        case Target::payableCard:
        case Target::payableTick: {
            m_service.replyData(
                "POST", kPayablesPath, Json { { "content", Json::array({ payable("p0"), payable("p1") }) } });
            auto *page = new PayableCourtPage(root);
            m_page = page;
            page->resize(root->size());
            page->show();
            QTRY_COMPARE(page->list()->rowCount(), 2);
            QVERIFY(testsupport::settle(page->list()));
            if (target == Target::payableTick) {
                const testsupport::RowPoint tick = testsupport::rowPoint(
                    page->list(), 1, PayableBillItem::tickRect(page->list()->rowRect(1)).center());
                on = tick.viewport;
                at = tick.at;
                // Counts ticked bills. A double click that toggled the tick twice would leave 0
                // here, so the expected 1 catches a second effect as well as a missing one.
                effect = [page] { return int(page->model()->checkIds().size()); };
            } else {
                const testsupport::RowPoint card = testsupport::rowPoint(page->list(), 0);
                on = card.viewport;
                at = card.at;
                // The root starts at depth 1 with its first page, so one less than the depth is
                // the number of pages pushed.
                effect = [root] { return root->depth() - 1; };
            }
            break;
        }
        case Target::rankingHeader:
        case Target::rankingAvatar: {
            m_service.replyData("GET", kRankPath, ranking());
            auto *page = new OrganBillPage(root);
            m_page = page;
            page->resize(732, 700);
            page->show();
            QTRY_COMPARE(page->model()->list().size(), 2);
            if (target == Target::rankingHeader) {
                // The second block starts closed.
                const testsupport::RowPoint header = testsupport::rowPoint(page->list(), page->headerRow(1));
                on = header.viewport;
                at = header.at;
                // An open block reads 1 and a closed one 0, so opening and closing it again within
                // one double click would fail the comparison.
                effect = [page] { return page->model()->list().at(1).isExpanded ? 1 : 0; };
            } else {
                // The first member's avatar: 16 of side, 12 + 22 of mark, 8 of gap, 36 wide.
                const int row = page->headerRow(0) + 1;
                // The avatar starts at 16 + 12 + 22 + 8 = 58 px and is 36 px wide, so its centre
                // lies at 58 + 18 = 76 px from the row's left edge.
                const testsupport::RowPoint avatar = testsupport::rowPoint(
                    page->list(), row, QPoint(16 + 42 + 18, page->list()->rowRect(row).height() / 2));
                on = avatar.viewport;
                at = avatar.at;
                effect = [root] { return root->depth() - 1; };
            }
            break;
        }
        case Target::reviewCard: {
            m_service.replyData("POST", kReviewPage, reviews());
            m_service.replyData("POST", kReviewCount, Json { { "processNumber", Json::object() } });
            m_service.replyData("GET", kReviewDetail, Json { { "mediateId", "md2" }, { "mediateStage", "391" } });
            auto *page = new CaseReviewListPage(CaseHandleType::mediate, root);
            m_page = page;
            page->resize(root->size());
            page->show();
            QTRY_COMPARE(page->grid()->itemCount(), 3);
            // Index 1 is the card of md2, the review whose detail path the effect counts.
            const testsupport::RowPoint card = testsupport::cardPoint(page->grid(), 1);
            on = card.viewport;
            at = card.at;
            effect = [this] { return m_service.countOf(kReviewDetail); };
            break;
        }
        }
        // The effect has to read zero before the gesture, or one left over from setting up the
        // page would pass for the click's own.
        QCOMPARE(effect(), 0);
        switch (act) {
        case Act::click:
            QVERIFY(testsupport::click(on, at));
            break;
        case Act::doubleClick:
            QVERIFY(testsupport::doubleClick(on, at));
            break;
        case Act::drag:
            QVERIFY(testsupport::drag(on, QPoint(0, 80), at));
            break;
        }
        // Painted rows act within the release; a card's tap follows its splash.
        QTRY_COMPARE(effect(), effects);
    }

private:
    testsupport::FakeService m_service;
    Session m_session;
    QPointer<QWidget> m_page;
};

} // namespace tst_row_clicks

CHENGXI_TEST(tst_row_clicks::TestRowClicks);
#include "tst_row_clicks.moc"
