#include "support/test_main.h"
#include "ui/access/item_ring.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/list_footer.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "view_model/base/base_refresh_list_model.h"

#include "support/accessibility_events.h"
#include "support/run_task.h"
#include "support/window_input.h"

#include <QAccessible>
#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>
#include <memory>
#include <utility>
#include <stdexcept>

namespace tst_refresh_list_view {

namespace {

// A paged list of numbers whose pages answer after a short wait: a page's
// size comes from the table (20 when absent), a page in failing fails.
class NumberPages final : public BaseRefreshListModel<int>
{
public:
    QMap<int, int> sizes;
    QSet<int> failing;
    QList<int> asked;
    // Off: a page answers at once, before the gesture that asked goes on.
    bool waits = true;

    QCoro::Task<QList<int>> loadData(int pageNum) override
    {
        asked.append(pageNum);
        if (waits)
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
        if (failing.contains(pageNum))
            throw std::runtime_error("网络错误");
        QList<int> rows;
        for (int i = 0; i < sizes.value(pageNum, 20); ++i)
            rows.append((pageNum - 1) * 20 + i);
        co_return rows;
    }
};

constexpr int kRow = 40;

// The view's look for the end of the list, which starts a load when the end
// shows: a zero timer, so it runs after the current work. Once it is idle,
// every load the view would start by itself has started.
QTimer *endCheck(RefreshListView *view)
{
    for (QTimer *timer : view->findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
        if (timer->isSingleShot() && timer->interval() == 0)
            return timer;
    }
    return nullptr;
}

// The gesture's clock for a turn of the wheel: running while notches come
// less than a pause apart.
QTimer *wheelTurn(RefreshListView *view)
{
    for (QTimer *timer : view->gesture()->findChildren<QTimer *>()) {
        if (timer->isSingleShot() && timer->interval() == PullGesture::kWheelIdleMs)
            return timer;
    }
    return nullptr;
}

// Two buttons painted on each row: "打开" on the left, "删除" on the right.
QRect openButton(const QRect &row)
{
    return QRect(row.left() + 10, row.top() + 5, 60, kRow - 10);
}

QRect deleteButton(const QRect &row)
{
    return QRect(row.right() - 70, row.top() + 5, 60, kRow - 10);
}

// What a press reached: the row, and -1 for the row itself or the button
// (0 "打开", 1 "删除").
using Press = std::pair<int, int>;

// Rows of the numbers' model, painted from its roles; with buttons, each
// row holds "打开" and "删除".
RowDelegate::Options numberRows(QList<Press> *presses, const bool *withButtons)
{
    RowDelegate::Options rows;
    rows.height = [](const QModelIndex &, int) { return kRow; };
    rows.paint = [](QPainter &p, const QRect &rect, const QModelIndex &index, bool) {
        p.drawText(rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    };
    rows.buttons = [presses, withButtons](const QModelIndex &index, const QRect &rect) {
        QList<RowDelegate::Button> buttons;
        if (!*withButtons)
            return buttons;
        const int row = index.row();
        buttons.append({ QStringLiteral("打开"), openButton(rect), true, std::nullopt,
            [presses, row] { presses->append({ row, 0 }); } });
        buttons.append({ QStringLiteral("删除"), deleteButton(rect), true, std::nullopt,
            [presses, row] { presses->append({ row, 1 }); } });
        return buttons;
    };
    rows.onPress = [presses](const QModelIndex &index) { presses->append({ index.row(), -1 }); };
    return rows;
}

void wheel(QWidget *target, int angle)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
        Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(target, &event);
}

void mouse(QWidget *target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// How many nodes on show in a reader's tree under `node` are named `name`.
int shownNamed(QAccessibleInterface *node, const QString &name)
{
    if (!node || node->state().invisible)
        return 0;
    int count = node->text(QAccessible::Name) == name ? 1 : 0;
    for (int i = 0; i < node->childCount(); ++i)
        count += shownNamed(node->child(i), name);
    return count;
}

} // namespace

class TstRefreshListView : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pullDown_headerFollowsModel();
    void pullDown_failureKeepsRows_data();
    void pullDown_failureKeepsRows();
    void end_loadsMoreAndKeepsScrollPosition();
    void end_failedPageAskedAgainOnNextPullUp();
    void end_lastShortPageEndsList();
    void footer_hiddenWhileRowsDoNotFill_data();
    void footer_hiddenWhileRowsDoNotFill();
    void footer_underTheLastLineOfCards_data();
    void footer_underTheLastLineOfCards();
    void wheel_pastTopRefreshes();
    void drag_downAtTopRefreshesWithoutClick();
    void click_reportsRowAndFooterRetries();
    void click_oncePerClickWithItsPlace_data();
    void click_oncePerClickWithItsPlace();
    void states_busyEmptyAndFirstLoadError();
    void keys_moveAndPressRowsAndButtons_data();
    void keys_moveAndPressRowsAndButtons();
    void reader_oneNodePerRowNamedButtonsFocus();
    void keys_markRingsTheRowOrButton();
    void piece_onAnyItemView_data();
    void piece_onAnyItemView();
    void keys_pastLastRowLoadNextPage_data();
    void keys_pastLastRowLoadNextPage();
    void keys_failedPageAskedAgainOncePerPress();
    void footer_retryKeepsPlaceAndFocus_data();
    void footer_retryKeepsPlaceAndFocus();
    void wheel_failedPageAskedOncePerTurn();
    void pull_overEmptyAndErrorViewsReloads_data();
    void pull_overEmptyAndErrorViewsReloads();

private:
    void loadFirstPage();
    void makeView(RefreshListStates states = {});
    // The view under a search field that holds the focus, as a page has it.
    QLineEdit *makeViewUnderField();

    NumberPages *m_model = nullptr;
    RefreshListView *m_view = nullptr;
    QListView *m_list = nullptr;
    std::unique_ptr<QWidget> m_host;
    QList<Press> m_presses;
    bool m_withButtons = false;
};

void TstRefreshListView::makeView(RefreshListStates states)
{
    delete m_view;
    m_view = new RefreshListView;
    m_list = RowDelegate::newList(m_model);
    new RowDelegate(m_list, numberRows(&m_presses, &m_withButtons));
    m_view->setView(m_list);
    bindRefreshList(m_view, m_model, std::move(states));
    m_view->resize(300, 400);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void TstRefreshListView::init()
{
    m_model = new NumberPages;
    m_model->setItemText([](int number) { return QString::number(number); });
    m_presses.clear();
    m_withButtons = false;
    makeView();
}

void TstRefreshListView::cleanup()
{
    if (m_host) {
        m_view = nullptr;
        m_host.reset();
    }
    delete std::exchange(m_view, nullptr);
    m_model->dispose();
    delete m_model;
}

QLineEdit *TstRefreshListView::makeViewUnderField()
{
    delete std::exchange(m_view, nullptr);
    m_host = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(m_host.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit;
    column->addWidget(field);
    m_view = new RefreshListView;
    column->addWidget(m_view, 1);
    m_list = RowDelegate::newList(m_model);
    new RowDelegate(m_list, numberRows(&m_presses, &m_withButtons));
    m_view->setView(m_list);
    bindRefreshList(m_view, m_model);
    m_host->resize(300, 430);
    m_host->show();
    if (!QTest::qWaitForWindowExposed(m_host.get()))
        return nullptr;
    field->setFocus(Qt::ActiveWindowFocusReason);
    return field;
}

void TstRefreshListView::loadFirstPage()
{
    testsupport::runTask(m_model->initData());
    QCOMPARE(m_view->rowCount(), m_model->list().size());
    QVERIFY(!m_view->stateView());
}

void TstRefreshListView::pullDown_headerFollowsModel()
{
    loadFirstPage();
    QCOMPARE(m_view->headerView()->height(), 0);
    m_view->requestRefresh();
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::refreshing);
    QCOMPARE(m_view->headerText(), QStringLiteral("正在刷新…"));
    QCOMPARE(m_view->headerView()->height(), RefreshListView::kHeaderHeight);
    QCOMPARE(m_view->headerView()->accessibleName(), QStringLiteral("正在刷新…"));
    // A second pull while one runs asks nothing more.
    m_view->requestRefresh();
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::completed);
    QCOMPARE(m_view->headerText(), QStringLiteral("刷新完成"));
    QCOMPARE(m_model->asked, (QList<int> { 1, 1 }));
    QCOMPARE(m_view->rowCount(), 20);
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QCOMPARE(m_view->headerView()->height(), 0);
}

void TstRefreshListView::pullDown_failureKeepsRows_data()
{
    QTest::addColumn<bool>("keepRows");
    QTest::newRow("a page that keeps its rows") << true;
    QTest::newRow("the error view over the rows") << false;
}

void TstRefreshListView::pullDown_failureKeepsRows()
{
    QFETCH(bool, keepRows);
    // A view of its own, bound with the page's choice.
    RefreshListStates states;
    states.keepRowsOnFailedPull = keepRows;
    makeView(states);
    loadFirstPage();
    m_model->failing.insert(1);
    m_view->requestRefresh();
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::failed);
    QCOMPARE(m_view->headerText(), QStringLiteral("刷新失败"));
    QVERIFY(m_model->isError());
    // The model keeps the rows; the page's choice says whether they stay on show.
    QCOMPARE(m_view->rowCount(), 20);
    QCOMPARE(qobject_cast<ViewStateErrorWidget *>(m_view->stateView()) != nullptr, !keepRows);
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
}

void TstRefreshListView::end_loadsMoreAndKeepsScrollPosition()
{
    loadFirstPage();
    QScrollBar *bar = m_view->listView()->verticalScrollBar();
    QVERIFY(m_view->isFooterShown());
    QCOMPARE(m_view->footerText(), QStringLiteral("上拉加载更多"));
    bar->setValue(100);
    QVERIFY(endCheck(m_view)->isActive());
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, QList<int> { 1 });
    m_view->scrollToEnd();
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::loading);
    QCOMPARE(m_view->footerText(), QStringLiteral("正在加载…"));
    const int before = bar->value();
    QVERIFY(before > 100);
    QTRY_COMPARE(m_view->rowCount(), 40);
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
    QCOMPARE(bar->value(), before);
    QCOMPARE(m_view->footerState(), RefreshListView::FooterState::idle);
    // The view shows the model itself.
    QCOMPARE(m_view->listView()->model(), m_model);
    // A refresh the page starts (another search) replaces the rows and
    // starts at the top again.
    QVERIFY(bar->value() > 0);
    static_cast<void>(testsupport::runTask(m_model->refresh()));
    QCOMPARE(m_view->rowCount(), 20);
    QCOMPARE(bar->value(), 0);
}

void TstRefreshListView::end_failedPageAskedAgainOnNextPullUp()
{
    loadFirstPage();
    m_model->failing.insert(2);
    m_view->scrollToEnd();
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QCOMPARE(m_view->footerText(), QStringLiteral("加载失败，点击重试"));
    QCOMPARE(m_model->currentPage(), 1);
    // Staying at the end asks nothing by itself.
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
    m_model->failing.clear();
    wheel(m_view->listView()->viewport(), -120);
    QCOMPARE(m_view->footerState(), RefreshListView::FooterState::loading);
    QTRY_COMPARE(m_view->rowCount(), 40);
    QCOMPARE(m_model->asked, (QList<int> { 1, 2, 2 }));
}

void TstRefreshListView::end_lastShortPageEndsList()
{
    m_model->sizes.insert(2, 5);
    loadFirstPage();
    m_view->scrollToEnd();
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::noMore);
    QCOMPARE(m_view->footerText(), QStringLiteral("没有更多数据了"));
    QCOMPARE(m_view->rowCount(), 25);
    m_view->scrollToEnd();
    wheel(m_view->listView()->viewport(), -120);
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
}

void TstRefreshListView::footer_hiddenWhileRowsDoNotFill_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("always");
    QTest::addColumn<bool>("shown");
    // 400 high, rows of 40: ten rows fill it exactly.
    QTest::newRow("short") << 5 << false << false;
    QTest::newRow("short, page always shows it") << 5 << true << true;
    QTest::newRow("nine") << 9 << false << false;
    QTest::newRow("ten fill") << 10 << false << true;
}

void TstRefreshListView::footer_hiddenWhileRowsDoNotFill()
{
    QFETCH(int, rows);
    QFETCH(bool, always);
    QFETCH(bool, shown);
    m_view->setFooterAlwaysShown(always);
    m_model->sizes.insert(1, rows);
    loadFirstPage();
    QCOMPARE(m_view->footerState(), RefreshListView::FooterState::noMore);
    QCOMPARE(m_view->isFooterShown(), shown);
    QVERIFY(shown || !m_view->footerView()->isVisible());
    if (shown) {
        // The footer lies under the last row.
        m_view->scrollToEnd();
        QTRY_VERIFY(m_view->footerView()->isVisible());
        const QRect last = m_list->visualRect(m_model->index(rows - 1, 0));
        QCOMPARE(m_view->footerView()->mapToGlobal(QPoint(0, 0)).y(),
            m_list->viewport()->mapToGlobal(QPoint(0, last.bottom() + 1)).y());
    }
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, QList<int> { 1 });
}

// A card grid whose page always shows its footer: the footer lies right
// under the last line of cards, however few, also after the cards or the
// width changed under it.
void TstRefreshListView::footer_underTheLastLineOfCards_data()
{
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cardsAfter"); // a reload's cards; 0: none
    QTest::addColumn<int>("widthAfter"); // 0: not resized
    // Tiles of 260 with 20 between: three to a line at 900, one at 300.
    QTest::newRow("one line") << 3 << 900 << 0 << 0;
    QTest::newRow("three lines") << 7 << 900 << 0 << 0;
    QTest::newRow("reloaded from two lines to one") << 6 << 900 << 2 << 0;
    QTest::newRow("widened from three lines to one") << 3 << 300 << 0 << 900;
    QTest::newRow("narrowed from one line to two") << 2 << 900 << 0 << 500;
}

void TstRefreshListView::footer_underTheLastLineOfCards()
{
    QFETCH(int, cards);
    QFETCH(int, width);
    QFETCH(int, cardsAfter);
    QFETCH(int, widthAfter);
    delete m_view;
    m_view = new RefreshListView;
    m_view->setFooterAlwaysShown(true);
    CardDelegate::Options grid;
    grid.cardHeight = 120;
    grid.paint = [](QPainter &painter, const QRect &card, int item) {
        painter.drawText(card, Qt::AlignCenter, QString::number(item));
    };
    new CardDelegate(m_view, m_model, grid);
    bindRefreshList(m_view, m_model);
    m_view->resize(width, 700);
    m_view->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_view));
    m_model->sizes.insert(1, cards);
    testsupport::runTask(m_model->initData());
    if (cardsAfter > 0) {
        m_model->sizes.insert(1, cardsAfter);
        static_cast<void>(testsupport::runTask(m_model->refresh()));
    }
    if (widthAfter > 0)
        m_view->resize(widthAfter, 700);
    auto *list = qobject_cast<QAbstractItemView *>(m_view->listView());
    QVERIFY(list);
    const int shown = cardsAfter > 0 ? cardsAfter : cards;
    QCOMPARE(m_view->rowCount(), shown);
    m_view->scrollToEnd();
    // Under the last card, once everything that follows the change ran.
    const auto under = [&] {
        const QRect last = list->visualRect(m_model->index(shown - 1, 0));
        return m_view->footerView()->isVisible()
            && m_view->footerView()->mapToGlobal(QPoint(0, 0)).y()
            == list->viewport()->mapToGlobal(QPoint(0, last.bottom() + 1)).y();
    };
    QTRY_VERIFY(under());
    QCOMPARE(m_view->footerText(), QStringLiteral("没有更多数据了"));
}

void TstRefreshListView::wheel_pastTopRefreshes()
{
    loadFirstPage();
    QScrollBar *bar = m_view->listView()->verticalScrollBar();
    bar->setValue(200);
    // Away from the top a wheel turn only scrolls.
    wheel(m_view->listView()->viewport(), 120);
    QVERIFY(bar->value() < 200);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    // Once the wheel rested, a turn that begins at the top opens the header
    // notch by notch and arms it after six.
    bar->setValue(0);
    QVERIFY(wheelTurn(m_view)->isActive());
    QTRY_VERIFY(!wheelTurn(m_view)->isActive());
    wheel(m_view->listView()->viewport(), 120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::pulling);
    const int opened = m_view->headerView()->height();
    QVERIFY(opened > 0);
    for (int notch = 2; notch < 6; ++notch)
        wheel(m_view->listView()->viewport(), 120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::pulling);
    QVERIFY(m_view->headerView()->height() > opened);
    // Each state is recorded as it comes: refreshing may pass between two polls.
    QList<RefreshListView::HeaderState> states;
    const auto recording = connect(m_view, &RefreshListView::headerStateChanged, this,
        [&states](RefreshListView::HeaderState state) { states << state; });
    wheel(m_view->listView()->viewport(), 120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::armed);
    QCOMPARE(m_view->headerText(), QStringLiteral("释放立即刷新"));
    QCOMPARE(m_model->asked, QList<int> { 1 });
    // The wheel's rest lets go of it, as a drag's release.
    QTRY_VERIFY(states.contains(RefreshListView::HeaderState::completed));
    disconnect(recording);
    QVERIFY(states.contains(RefreshListView::HeaderState::refreshing));
    QVERIFY(states.indexOf(RefreshListView::HeaderState::refreshing)
        < states.indexOf(RefreshListView::HeaderState::completed));
    QCOMPARE(m_model->asked, (QList<int> { 1, 1 }));
    // Turning back before the rest lets go without a refresh.
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QTRY_VERIFY(!wheelTurn(m_view)->isActive());
    for (int notch = 0; notch < 6; ++notch)
        wheel(m_view->listView()->viewport(), 120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::armed);
    wheel(m_view->listView()->viewport(), -120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QCOMPARE(m_view->headerView()->height(), 0);
    wheel(m_view->listView()->viewport(), 120);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QTRY_VERIFY(!wheelTurn(m_view)->isActive());
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QCOMPARE(m_model->asked, (QList<int> { 1, 1 }));
}

void TstRefreshListView::drag_downAtTopRefreshesWithoutClick()
{
    loadFirstPage();
    QWidget *viewport = m_view->listView()->viewport();
    mouse(viewport, QEvent::MouseButtonPress, QPoint(100, 20), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, QPoint(100, 60), Qt::LeftButton);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::pulling);
    QCOMPARE(m_view->headerText(), QStringLiteral("下拉刷新"));
    mouse(viewport, QEvent::MouseMove, QPoint(100, 160), Qt::LeftButton);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::armed);
    QCOMPARE(m_view->headerText(), QStringLiteral("释放立即刷新"));
    mouse(viewport, QEvent::MouseButtonRelease, QPoint(100, 160), Qt::NoButton);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::refreshing);
    QTRY_COMPARE(m_model->asked, (QList<int> { 1, 1 }));
    QVERIFY(m_presses.isEmpty());

    // A short drag that does not arm closes again and asks nothing.
    QTRY_COMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    mouse(viewport, QEvent::MouseButtonPress, QPoint(100, 20), Qt::LeftButton);
    mouse(viewport, QEvent::MouseMove, QPoint(100, 80), Qt::LeftButton);
    mouse(viewport, QEvent::MouseButtonRelease, QPoint(100, 80), Qt::NoButton);
    QCOMPARE(m_view->headerState(), RefreshListView::HeaderState::idle);
    QCOMPARE(m_view->headerView()->height(), 0);
    // A pull starts its refresh on the release itself: nothing comes later.
    QCOMPARE(m_model->asked, (QList<int> { 1, 1 }));
    QVERIFY(m_presses.isEmpty());
}

void TstRefreshListView::click_reportsRowAndFooterRetries()
{
    loadFirstPage();
    QWidget *viewport = m_view->listView()->viewport();
    QVERIFY(testsupport::click(viewport, QPoint(100, 2 * kRow + 10)));
    QCOMPARE(m_presses, (QList<Press> { { 2, -1 } }));
    QCOMPARE(m_view->listView()->model()->index(2, 0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("2"));

    m_model->failing.insert(2);
    m_view->scrollToEnd();
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    m_model->failing.clear();
    ListFooter *footer = m_view->footerView();
    QTRY_VERIFY(footer->isVisible());
    QCOMPARE(footer->accessibleName(), QStringLiteral("加载失败，点击重试"));
    QVERIFY(testsupport::click(footer, footer->rect().center()));
    QTRY_COMPARE(m_view->rowCount(), 40);
    QCOMPARE(m_presses.size(), 1);
}

void TstRefreshListView::click_oncePerClickWithItsPlace_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("scrolled");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("part");
    // Row 3 of the list (40 high, 300 wide less the scroll bar), pressed 30
    // from its left and 12 from its top: on "打开" when the row has buttons.
    QTest::newRow("click") << "click" << false << 1 << -1;
    QTest::newRow("click, scrolled") << "click" << true << 1 << -1;
    QTest::newRow("double click") << "double click" << false << 1 << -1;
    QTest::newRow("pull ending over the row") << "drag" << false << 0 << -1;
    QTest::newRow("drag away from the top") << "drag" << true << 0 << -1;
    QTest::newRow("Enter") << "Enter" << false << 1 << -1;
    QTest::newRow("click on a button") << "click" << false << 1 << 0;
    QTest::newRow("double click on a button") << "double click" << true << 1 << 0;
    QTest::newRow("pull from a button") << "drag" << false << 0 << 0;
}

void TstRefreshListView::click_oncePerClickWithItsPlace()
{
    QFETCH(QString, act);
    QFETCH(bool, scrolled);
    QFETCH(int, clicks);
    QFETCH(int, part);
    m_withButtons = part >= 0;
    loadFirstPage();
    QListView *list = m_view->listView();
    if (scrolled)
        list->verticalScrollBar()->setValue(3 * kRow);
    const int row = scrolled ? 6 : 3;
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QCOMPARE(m_view->rowRect(row), QRect(QPoint(), rect.size()));
    const QPoint pressed = rect.topLeft() + QPoint(30, 12);
    if (act == QLatin1String("click")) {
        QVERIFY(testsupport::click(list->viewport(), pressed));
    } else if (act == QLatin1String("double click")) {
        QVERIFY(testsupport::doubleClick(list->viewport(), pressed));
    } else if (act == QLatin1String("drag")) {
        // Down by less than the row's height: the release is on the row pressed.
        QVERIFY(testsupport::drag(list->viewport(), QPoint(0, 20), rect.topLeft() + QPoint(30, 12)));
    } else {
        QVERIFY(testsupport::tabTo(list));
        for (int i = 0; i < row; ++i)
            QVERIFY(testsupport::key(list, Qt::Key_Down));
        QVERIFY(testsupport::key(list, Qt::Key_Return));
    }
    QCOMPARE(m_presses.size(), clicks);
    if (clicks > 0)
        QCOMPARE(m_presses.first(), Press(row, part));
    QCOMPARE(m_model->asked, QList<int> { 1 });
}

void TstRefreshListView::states_busyEmptyAndFirstLoadError()
{
    auto task = m_model->initData();
    QVERIFY(qobject_cast<ViewStateBusyWidget *>(m_view->stateView()));
    testsupport::runTask(std::move(task));
    QVERIFY(!m_view->stateView());

    m_model->sizes.insert(1, 0);
    testsupport::runTask(m_model->initData());
    auto *empty = m_view->stateView();
    QVERIFY(empty);
    QVERIFY(!empty->findChildren<QLabel *>(QString()).isEmpty());
    QCOMPARE(m_view->rowCount(), 0);

    m_model->failing.insert(1);
    testsupport::runTask(m_model->initData());
    auto *error = qobject_cast<ViewStateErrorWidget *>(m_view->stateView());
    QVERIFY(error);
    auto *retry = error->findChild<QPushButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("重试"));
    m_model->failing.clear();
    m_model->sizes.remove(1);
    retry->click();
    QTRY_COMPARE(m_view->rowCount(), 20);
    QTRY_VERIFY(!m_view->stateView());
}

void TstRefreshListView::keys_moveAndPressRowsAndButtons_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("row");
    // -1: the row; else the button (0 "打开", 1 "删除").
    QTest::addColumn<int>("button");
    QTest::newRow("↓↓ Enter presses the third row") << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Return } << 2
                                                   << -1;
    QTest::newRow("↓ ↑ Space") << QList<int> { Qt::Key_Down, Qt::Key_Up, Qt::Key_Space } << 0 << -1;
    QTest::newRow("→ Enter presses 打开") << QList<int> { Qt::Key_Right, Qt::Key_Return } << 0 << 0;
    QTest::newRow("→→ stops at 删除") << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space }
                                     << 0 << 1;
    QTest::newRow("← goes back to the row") << QList<int> { Qt::Key_Right, Qt::Key_Left, Qt::Key_Return } << 0 << -1;
    QTest::newRow("↓ leaves the button") << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Return } << 1 << -1;
    QTest::newRow("PageDown then Home") << QList<int> { Qt::Key_PageDown, Qt::Key_Home, Qt::Key_Return } << 0 << -1;
    QTest::newRow("PageDown moves a page") << QList<int> { Qt::Key_PageDown, Qt::Key_Return } << 9 << -1;
}

// The keys of a Qt item view on painted rows, through the window: the
// arrows, Home and the page keys move the current row, → and ← step over
// its buttons, Enter or Space presses as a click on the row or the button.
void TstRefreshListView::keys_moveAndPressRowsAndButtons()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, row);
    QFETCH(int, button);
    m_withButtons = true;
    loadFirstPage();
    QListView *list = m_view->listView();
    QVERIFY(testsupport::tabTo(list));
    for (const int key : keys)
        QVERIFY(testsupport::key(list, key));
    QCOMPARE(m_presses, (QList<Press> { { row, button } }));
}

// A screen reader reads Qt's table of the list: one node per row named by
// its text; the focus follows the current row; a button the keys reach is
// told of, named by itself and its row, and its press is a click on it.
void TstRefreshListView::reader_oneNodePerRowNamedButtonsFocus()
{
    m_withButtons = true;
    loadFirstPage();
    testsupport::AccessibilityEvents events;
    QListView *list = m_view->listView();
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(list);
    QVERIFY(table);
    QCOMPARE(table->role(), QAccessible::List);
    // The rows; the footer is a button beside the list.
    QCOMPARE(table->childCount(), 20);
    for (int row : { 0, 7, 19 }) {
        QAccessibleInterface *node = table->child(row);
        QCOMPARE(node->role(), QAccessible::ListItem);
        QCOMPARE(node->text(QAccessible::Name), QString::number(row));
        QCOMPARE(table->indexOfChild(node), row);
    }
    QAccessibleInterface *footer = QAccessible::queryAccessibleInterface(m_view->footerView());
    QCOMPARE(footer->role(), QAccessible::Button);
    QCOMPARE(footer->text(QAccessible::Name), QStringLiteral("上拉加载更多"));

    QVERIFY(testsupport::tabTo(list));
    QVERIFY(testsupport::key(list, Qt::Key_Down));
    QCOMPARE(table->focusChild()->text(QAccessible::Name), QStringLiteral("1"));
    QVERIFY(table->child(1)->state().focused && !table->child(0)->state().focused);
    QCOMPARE(events.focusNames().last(), QStringLiteral("1"));
    QVERIFY(testsupport::key(list, Qt::Key_Right));
    QVERIFY(testsupport::key(list, Qt::Key_Right));
    QCOMPARE(events.focusNames().mid(events.focusNames().size() - 2),
        QStringList({ QStringLiteral("打开 1"), QStringLiteral("删除 1") }));
    QAccessibleInterface *remove = QAccessible::accessibleInterface(events.told(QAccessible::Focus).last().id);
    QVERIFY(remove);
    QCOMPARE(remove->role(), QAccessible::Button);
    QVERIFY(remove->state().focused);
    QCOMPARE(remove->parent(), table->child(1));
    QCOMPARE(remove->rect(),
        QRect(list->viewport()->mapToGlobal(deleteButton(list->visualRect(list->model()->index(1, 0))).topLeft()),
            QSize(60, kRow - 10)));
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_presses, (QList<Press> { { 1, 1 } }));
    // Back on the row: the row has the focus again.
    QVERIFY(testsupport::key(list, Qt::Key_Left));
    QVERIFY(testsupport::key(list, Qt::Key_Left));
    QCOMPARE(events.focusNames().last(), QStringLiteral("1"));
    QVERIFY(table->child(1)->state().focused);
}

// Where the keys are shows on a list whose page paints no mark of its own:
// a ring around the current row, then around the button they step to; a
// click sets no mark.
void TstRefreshListView::keys_markRingsTheRowOrButton()
{
    m_withButtons = true;
    loadFirstPage();
    QListView *list = m_view->listView();
    const auto ringAt = [list](int row, const QRect &inRow) {
        const QRect rect = inRow.translated(list->visualRect(list->model()->index(row, 0)).topLeft());
        const QImage shot = list->viewport()->grab().toImage();
        const QColor left = shot.pixelColor(rect.left() + 1, rect.center().y());
        return qAbs(left.red() - AppStyle::primary.red()) < 40 && qAbs(left.green() - AppStyle::primary.green()) < 40
            && qAbs(left.blue() - AppStyle::primary.blue()) < 40;
    };
    // Around the row, its sides clear of the list's own ring.
    const int side = ItemRing::kClearOfViewRing;
    const QRect row1(side, 2, m_view->rowRect(1).width() - 2 * side, kRow - 4);
    QVERIFY(!ringAt(1, row1));
    QVERIFY(testsupport::tabTo(list));
    QVERIFY(testsupport::key(list, Qt::Key_Down));
    QTRY_VERIFY(ringAt(1, row1));
    QVERIFY(!ringAt(0, row1));
    QVERIFY(testsupport::key(list, Qt::Key_Right));
    QTRY_VERIFY(ringAt(1, openButton(m_view->rowRect(1))));
    QVERIFY(!ringAt(1, row1));
}

void TstRefreshListView::piece_onAnyItemView_data()
{
    QTest::addColumn<bool>("table");
    QTest::newRow("a plain QListView") << false;
    QTest::newRow("a QTableView") << true;
}

// The piece frames any item view over the model, apart from what shows the
// rows: a pull through the window reloads, the end loads the next page
// once, a failed page shows its footer and a click on it asks again.
void TstRefreshListView::piece_onAnyItemView()
{
    QFETCH(bool, table);
    delete std::exchange(m_view, nullptr);
    RefreshListView frame;
    QAbstractItemView *view = nullptr;
    if (table)
        view = new QTableView;
    else
        view = new QListView;
    view->setModel(m_model);
    frame.setView(view);
    bindRefreshList(&frame, m_model);
    frame.resize(300, 200);
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    testsupport::runTask(m_model->initData());
    QCOMPARE(frame.rowCount(), 20);
    QTRY_VERIFY(!endCheck(&frame)->isActive());
    QCOMPARE(m_model->asked, QList<int> { 1 });

    QVERIFY(testsupport::drag(view->viewport(), QPoint(0, 150), QPoint(100, 10)));
    QCOMPARE(frame.headerState(), RefreshListView::HeaderState::refreshing);
    QTRY_COMPARE(frame.headerState(), RefreshListView::HeaderState::idle);
    QCOMPARE(m_model->asked, (QList<int> { 1, 1 }));

    QVERIFY(frame.isFooterShown());
    frame.scrollToEnd();
    QTRY_COMPARE(frame.rowCount(), 40);
    QTRY_VERIFY(!endCheck(&frame)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 1, 2 }));

    m_model->failing.insert(3);
    frame.scrollToEnd();
    QTRY_COMPARE(frame.footerState(), RefreshListView::FooterState::failed);
    ListFooter *footer = frame.footerView();
    QTRY_VERIFY(footer->isVisible());
    QCOMPARE(footer->text(), QStringLiteral("加载失败，点击重试"));
    QTRY_VERIFY(!endCheck(&frame)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 1, 2, 3 }));
    m_model->failing.clear();
    QVERIFY(testsupport::click(footer, footer->rect().center()));
    QTRY_COMPARE(frame.rowCount(), 60);
    QCOMPARE(m_model->asked, (QList<int> { 1, 1, 2, 3, 3 }));
}

void TstRefreshListView::keys_pastLastRowLoadNextPage_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("↓") << int(Qt::Key_Down);
    QTest::newRow("End") << int(Qt::Key_End);
    QTest::newRow("PageDown") << int(Qt::Key_PageDown);
}

// The keys go down the rows as the wheel does: on the last row the footer
// comes into view and the next page is asked for; its rows are reached by
// the same key.
void TstRefreshListView::keys_pastLastRowLoadNextPage()
{
    QFETCH(int, key);
    loadFirstPage();
    QListView *list = m_view->listView();
    QVERIFY(testsupport::tabTo(list));
    for (int press = 0; press < 25 && m_view->rowCount() == 20; ++press) {
        QVERIFY(testsupport::key(list, key));
        QCoreApplication::processEvents();
    }
    QTRY_COMPARE(m_view->rowCount(), 40);
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
    QCOMPARE(list->currentIndex().row(), 19);
    QVERIFY(testsupport::key(list, key));
    QVERIFY(list->currentIndex().row() >= 20);
    QVERIFY(list->viewport()->rect().contains(list->visualRect(list->currentIndex())));
    // The page the key asked for on the new last row comes before the end.
    QTRY_VERIFY(!m_view->isLoadingMore() && !endCheck(m_view)->isActive());
}

// After a failed page each press of a key past the last row asks once more,
// and nothing else does.
void TstRefreshListView::keys_failedPageAskedAgainOncePerPress()
{
    loadFirstPage();
    m_model->failing.insert(2);
    QListView *list = m_view->listView();
    QVERIFY(testsupport::tabTo(list));
    QVERIFY(testsupport::key(list, Qt::Key_End));
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
    QVERIFY(testsupport::key(list, Qt::Key_Down));
    QTRY_COMPARE(m_model->asked, (QList<int> { 1, 2, 2 }));
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 2, 2 }));
    m_model->failing.clear();
    QVERIFY(testsupport::key(list, Qt::Key_PageDown));
    QTRY_COMPARE(m_view->rowCount(), 40);
    QVERIFY(testsupport::key(list, Qt::Key_Down));
    QCOMPARE(list->currentIndex().row(), 20);
}

void TstRefreshListView::footer_retryKeepsPlaceAndFocus_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("Tab, Space") << "Space";
    QTest::newRow("Tab, Enter") << "Enter";
    QTest::newRow("a reader's press") << "reader";
}

// A retry of a failed page keeps the rows on show and the focus where it
// was; the keys that pressed the footer go on from the row above it.
void TstRefreshListView::footer_retryKeepsPlaceAndFocus()
{
    QFETCH(QString, how);
    QLineEdit *field = makeViewUnderField();
    QVERIFY(field);
    QTRY_COMPARE(QApplication::focusWidget(), field);
    loadFirstPage();
    m_model->failing.insert(2);
    QListView *list = m_view->listView();
    QScrollBar *bar = list->verticalScrollBar();
    // Turns until page 2 is asked for; on a slow machine a notch after its
    // failure may ask again, so the retry is counted from here.
    for (int turn = 0; turn < 20 && m_model->asked.size() < 2; ++turn)
        QVERIFY(testsupport::wheel(list->viewport(), -5));
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    const QString failed = m_view->footerText();
    const qsizetype askedBefore = m_model->asked.size();
    m_model->failing.clear();
    ListFooter *footer = m_view->footerView();
    QTRY_VERIFY(footer->isVisible());
    const int shown = bar->value();
    if (how == QLatin1String("click")) {
        QVERIFY(testsupport::click(footer));
    } else if (how == QLatin1String("reader")) {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(footer);
        QVERIFY(node && node->actionInterface());
        node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    } else {
        // Through the rows (the keys start on the first one on show) to the footer.
        QVERIFY(testsupport::key(field, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(bar->value(), shown);
        QVERIFY(testsupport::key(list, Qt::Key_Tab));
        QCOMPARE(QApplication::focusWidget(), footer);
        QVERIFY(testsupport::key(footer, how == QLatin1String("Space") ? Qt::Key_Space : Qt::Key_Return));
    }
    QTRY_COMPARE(m_view->rowCount(), 40);
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::idle);
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked.mid(askedBefore), QList<int> { 2 });
    QCOMPARE(bar->value(), shown);
    if (how == QLatin1String("click") || how == QLatin1String("reader")) {
        QCOMPARE(QApplication::focusWidget(), field);
    } else {
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentIndex().row(), 19);
        QVERIFY(testsupport::key(list, Qt::Key_Down));
        QCOMPARE(list->currentIndex().row(), 20);
    }
    // The failure told beside the rows is over: nothing a reader meets
    // still says it.
    QCOMPARE(shownNamed(QAccessible::queryAccessibleInterface(m_view->window()), failed), 0);
}

// At the end of a list whose next page failed, one turn of the wheel asks
// for it once, however many notches it has; the next turn once more.
void TstRefreshListView::wheel_failedPageAskedOncePerTurn()
{
    m_model->waits = false;
    loadFirstPage();
    m_model->failing.insert(2);
    m_view->scrollToEnd();
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QTRY_VERIFY(!endCheck(m_view)->isActive());
    QCOMPARE(m_model->asked, (QList<int> { 1, 2 }));
    QWidget *viewport = m_view->listView()->viewport();
    QVERIFY(testsupport::wheel(viewport, -5));
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QCOMPARE(m_model->asked, (QList<int> { 1, 2, 2 }));
    // Over the footer too, which passes its notches on to the rows.
    ListFooter *footer = m_view->footerView();
    QTRY_VERIFY(footer->isVisible());
    QTRY_VERIFY(!wheelTurn(m_view)->isActive());
    QVERIFY(testsupport::wheel(footer, -3));
    QTRY_COMPARE(m_view->footerState(), RefreshListView::FooterState::failed);
    QCOMPARE(m_model->asked, (QList<int> { 1, 2, 2, 2 }));
}

void TstRefreshListView::pull_overEmptyAndErrorViewsReloads_data()
{
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("byWheel");
    QTest::newRow("empty, drag") << false << false;
    QTest::newRow("empty, wheel") << false << true;
    // (A test's wheel reaches only the widget under it, here the error
    // view's inner layout: a person's goes on to the view.)
    QTest::newRow("error, drag") << true << false;
}

// The empty and the error view take the pull as the rows do.
void TstRefreshListView::pull_overEmptyAndErrorViewsReloads()
{
    QFETCH(bool, failing);
    QFETCH(bool, byWheel);
    if (failing)
        m_model->failing.insert(1);
    else
        m_model->sizes.insert(1, 0);
    testsupport::runTask(m_model->initData());
    QWidget *state = m_view->stateView();
    QVERIFY(state);
    QCOMPARE(qobject_cast<ViewStateErrorWidget *>(state) != nullptr, failing);
    QCOMPARE(m_model->asked, QList<int> { 1 });
    m_model->failing.clear();
    m_model->sizes.remove(1);
    const QPoint top(state->width() / 2, 10);
    if (byWheel) {
        QVERIFY(testsupport::wheel(state, 7, top));
    } else {
        QVERIFY(testsupport::drag(state, QPoint(0, 160), top));
    }
    QTRY_COMPARE(m_model->asked, (QList<int> { 1, 1 }));
    QTRY_COMPARE(m_view->rowCount(), 20);
    QTRY_VERIFY(!m_view->stateView());
}

} // namespace tst_refresh_list_view

CHENGXI_TEST(tst_refresh_list_view::TstRefreshListView);
#include "tst_refresh_list_view.moc"
