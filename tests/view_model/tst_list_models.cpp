#include "support/test_main.h"
#include "net/api/http_error.h"
#include "support/run_task.h"
#include "view_model/base/base_list_model.h"
#include "view_model/base/base_refresh_list_model.h"
#include "view_model/base/base_refresh_list_search_model.h"

#include <QAbstractItemModelTester>
#include <QCoro/QCoroSignal>
#include <QSignalSpy>
#include <QTest>

namespace tst_list_models {

using Outcome = RefreshController::Outcome;
using Footer = RefreshController::FooterState;

namespace {

QList<int> rows(int count, int first = 0)
{
    QList<int> result;
    for (int i = 0; i < count; ++i)
        result.append(first + i);
    return result;
}

void quietDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

// Every loadData call becomes a request that the test answers by hand.
class Answers : public QObject
{
    Q_OBJECT
public:
    struct Request
    {
        int page = 0;
        QString keyword;
        bool answered = false;
        QList<int> rows;
        std::exception_ptr failure;
    };

    QCoro::Task<QList<int>> request(int page, QString keyword)
    {
        Request request;
        request.page = page;
        request.keyword = std::move(keyword);
        requests.append(std::move(request));
        return wait(requests.size() - 1);
    }

    void answer(qsizetype index, QList<int> answerRows)
    {
        requests[index].answered = true;
        requests[index].rows = std::move(answerRows);
        Q_EMIT answered();
    }

    void fail(qsizetype index)
    {
        requests[index].answered = true;
        requests[index].failure = std::make_exception_ptr(HttpError::badResponse(500));
        Q_EMIT answered();
    }

    QList<Request> requests;

Q_SIGNALS:
    void answered();

private:
    QCoro::Task<QList<int>> wait(qsizetype index)
    {
        while (!requests[index].answered)
            co_await qCoro(this, &Answers::answered);
        if (requests[index].failure)
            std::rethrow_exception(requests[index].failure);
        co_return requests[index].rows;
    }
};

class WholeListModel final : public BaseListModel<int>
{
public:
    QCoro::Task<QList<int>> loadData() override { return answers.request(0, {}); }
    Answers answers;
};

class PagedModel final : public BaseRefreshListModel<int>
{
public:
    QCoro::Task<QList<int>> loadData(int pageNum) override { return answers.request(pageNum, {}); }
    Answers answers;
};

class SearchModel final : public BaseRefreshListSearchModel<int>
{
public:
    QCoro::Task<QList<int>> loadData(int pageNum, QString keyword) override
    {
        return answers.request(pageNum, std::move(keyword));
    }
    Answers answers;
};

class TestListModels : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { qInstallMessageHandler(quietDebug); }
    void wholeList();
    void firstPage_data();
    void firstPage();
    void emptyLaterPageEndsLoadingMore();
    void failedLoadMoreRestoresPage();
    void failedFirstLoadClears_data();
    void failedFirstLoadClears();
    void failedRefreshKeepsRows();
    void refreshSupersedesLoadMore_data();
    void refreshSupersedesLoadMore();
    void noLoadMoreWhileRefreshing();
    void newestRefreshWins_data();
    void newestRefreshWins();
    void searchCarriesKeyword();
    void disposeSilencesController();
    void itemModelFollowsTheLoads();

private:
    // initData with a first page of count rows, answered at once.
    static void loadFirstPage(PagedModel &model, int count);
};

void TestListModels::loadFirstPage(PagedModel &model, int count)
{
    auto task = model.initData();
    model.answers.answer(model.answers.requests.size() - 1, rows(count));
    testsupport::runTask(std::move(task));
}

void TestListModels::wholeList()
{
    WholeListModel model;
    auto first = model.initData();
    QVERIFY(model.isBusy());
    model.answers.answer(0, rows(3));
    testsupport::runTask(std::move(first));
    QCOMPARE(model.list(), rows(3));
    QCOMPARE(model.viewState(), ViewState::idle);

    auto empty = model.refresh();
    model.answers.answer(1, {});
    testsupport::runTask(std::move(empty));
    QVERIFY(model.list().isEmpty());
    QVERIFY(model.isEmpty());

    auto refill = model.refresh();
    model.answers.answer(2, rows(2));
    testsupport::runTask(std::move(refill));
    auto failedPull = model.refresh();
    model.answers.fail(3);
    testsupport::runTask(std::move(failedPull));
    QCOMPARE(model.list(), rows(2));
    QVERIFY(model.isError());

    auto failedFirst = model.initData();
    model.answers.fail(4);
    testsupport::runTask(std::move(failedFirst));
    QVERIFY(model.list().isEmpty());
    QVERIFY(model.isError());
}

void TestListModels::firstPage_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<ViewState>("state");
    QTest::addColumn<QList<Outcome>>("told");
    QTest::newRow("20 rows leave loading more open")
        << 20 << ViewState::idle << QList<Outcome> { Outcome::refreshCompleted, Outcome::loadComplete };
    QTest::newRow("19 rows end the list")
        << 19 << ViewState::idle << QList<Outcome> { Outcome::refreshCompleted, Outcome::loadNoData };
    QTest::newRow("no rows") << 0 << ViewState::empty << QList<Outcome> { Outcome::refreshCompletedFooterReset };
}

void TestListModels::firstPage()
{
    QFETCH(int, count);
    QFETCH(ViewState, state);
    QFETCH(QList<Outcome>, told);
    PagedModel model;
    QList<Outcome> outcomes;
    connect(model.refreshController(), &RefreshController::told, this, [&](Outcome o) { outcomes.append(o); });
    auto task = model.initData();
    QVERIFY(model.isBusy());
    model.answers.answer(0, rows(count));
    testsupport::runTask(std::move(task));
    QCOMPARE(model.answers.requests.size(), 1);
    QCOMPARE(model.answers.requests[0].page, 1);
    QCOMPARE(model.viewState(), state);
    QCOMPARE(model.list().size(), count);
    QCOMPARE(outcomes, told);
}

void TestListModels::emptyLaterPageEndsLoadingMore()
{
    PagedModel model;
    loadFirstPage(model, 20);
    auto more = model.loadMore();
    QCOMPARE(model.answers.requests.last().page, 2);
    model.answers.answer(1, {});
    const auto answer = testsupport::runTask(std::move(more));
    QCOMPARE(answer, std::optional<QList<int>>(QList<int>()));
    QCOMPARE(model.currentPage(), 1);
    QCOMPARE(model.refreshController()->footerState(), Footer::noMore);
    QCOMPARE(model.viewState(), ViewState::idle);
}

void TestListModels::failedLoadMoreRestoresPage()
{
    PagedModel model;
    loadFirstPage(model, 20);
    auto failed = model.loadMore();
    model.answers.fail(1);
    QCOMPARE(testsupport::runTask(std::move(failed)), std::nullopt);
    QCOMPARE(model.currentPage(), 1);
    QCOMPARE(model.refreshController()->footerState(), Footer::failed);
    QCOMPARE(model.viewState(), ViewState::idle);
    QVERIFY(!model.viewStateError());
    QCOMPARE(model.list(), rows(20));

    auto again = model.loadMore();
    QCOMPARE(model.answers.requests.last().page, 2);
    model.answers.answer(2, rows(5, 20));
    QCOMPARE(testsupport::runTask(std::move(again)), std::optional<QList<int>>(rows(5, 20)));
    QCOMPARE(model.list(), rows(25));
    QCOMPARE(model.currentPage(), 2);
    QCOMPARE(model.refreshController()->footerState(), Footer::noMore);
}

void TestListModels::failedFirstLoadClears_data()
{
    QTest::addColumn<Reload>("reload");
    QTest::newRow("first load (retry)") << Reload::first;
    QTest::newRow("another query") << Reload::query;
}

void TestListModels::failedFirstLoadClears()
{
    QFETCH(Reload, reload);
    PagedModel model;
    loadFirstPage(model, 20);
    auto retry = model.refresh(reload);
    // The rows of the earlier query go at once, not when the answer comes.
    QVERIFY(model.list().isEmpty());
    QVERIFY(model.isBusy());
    model.answers.fail(1);
    (void)testsupport::runTask(std::move(retry));
    QVERIFY(model.list().isEmpty());
    QVERIFY(model.isError());
    QCOMPARE(model.viewStateError()->message, std::optional<QString>(QStringLiteral("Http status error [500]")));
    QCOMPARE(model.refreshController()->headerState(), RefreshController::HeaderState::failed);
}

void TestListModels::failedRefreshKeepsRows()
{
    PagedModel model;
    loadFirstPage(model, 20);
    auto more = model.loadMore();
    model.answers.answer(1, rows(20, 20));
    (void)testsupport::runTask(std::move(more));
    auto pull = model.refresh();
    QCOMPARE(model.viewState(), ViewState::idle);
    model.answers.fail(2);
    QCOMPARE(testsupport::runTask(std::move(pull)), QList<int>());
    QCOMPARE(model.list(), rows(40));
    QVERIFY(model.isError());
    QCOMPARE(model.currentPage(), 1);
}

void TestListModels::refreshSupersedesLoadMore_data()
{
    QTest::addColumn<bool>("loadMoreAnswersFirst");
    QTest::newRow("refresh answers first") << false;
    QTest::newRow("load-more answers first") << true;
}

void TestListModels::refreshSupersedesLoadMore()
{
    QFETCH(bool, loadMoreAnswersFirst);
    PagedModel model;
    loadFirstPage(model, 20);
    auto more = model.loadMore();
    auto pull = model.refresh();
    QCOMPARE(model.answers.requests.size(), 3);
    QCOMPARE(model.answers.requests[1].page, 2);
    QCOMPARE(model.answers.requests[2].page, 1);
    if (loadMoreAnswersFirst) {
        model.answers.answer(1, rows(20, 20));
        QCOMPARE(testsupport::runTask(std::move(more)), std::nullopt);
        model.answers.answer(2, rows(20, 100));
        QCOMPARE(testsupport::runTask(std::move(pull)), rows(20, 100));
    } else {
        model.answers.answer(2, rows(20, 100));
        QCOMPARE(testsupport::runTask(std::move(pull)), rows(20, 100));
        model.answers.answer(1, rows(20, 20));
        QCOMPARE(testsupport::runTask(std::move(more)), std::nullopt);
    }
    QCOMPARE(model.list(), rows(20, 100));
    QCOMPARE(model.currentPage(), 1);
    QCOMPARE(model.refreshController()->footerState(), Footer::idle);

    // The next load-more continues after the refreshed first page.
    auto next = model.loadMore();
    QCOMPARE(model.answers.requests.last().page, 2);
    model.answers.answer(3, rows(3, 120));
    (void)testsupport::runTask(std::move(next));
    QCOMPARE(model.list(), rows(23, 100));
}

void TestListModels::noLoadMoreWhileRefreshing()
{
    PagedModel model;
    loadFirstPage(model, 20);
    auto pull = model.refresh();
    QCOMPARE(testsupport::runTask(model.loadMore()), std::nullopt);
    QCOMPARE(model.answers.requests.size(), 2);
    QCOMPARE(model.currentPage(), 1);

    // A failed refresh leaves the cut-off footer able to load more again.
    QList<Outcome> outcomes;
    connect(model.refreshController(), &RefreshController::told, this, [&](Outcome o) { outcomes.append(o); });
    model.answers.fail(1);
    (void)testsupport::runTask(std::move(pull));
    QCOMPARE(outcomes, (QList<Outcome> { Outcome::refreshFailed, Outcome::loadComplete }));
    QCOMPARE(model.list(), rows(20));

    auto more = model.loadMore();
    QCOMPARE(model.answers.requests.last().page, 2);
    model.answers.answer(2, rows(1, 20));
    (void)testsupport::runTask(std::move(more));
    QCOMPARE(model.list(), rows(21));
}

void TestListModels::newestRefreshWins_data()
{
    QTest::addColumn<bool>("olderEndsLast");
    QTest::addColumn<bool>("olderFails");
    QTest::newRow("older answers last") << true << false;
    QTest::newRow("older answers first") << false << false;
    QTest::newRow("older fails last") << true << true;
}

void TestListModels::newestRefreshWins()
{
    QFETCH(bool, olderEndsLast);
    QFETCH(bool, olderFails);
    SearchModel model;
    auto older = model.refresh(Reload::query, QStringLiteral("old"));
    auto newer = model.refresh(Reload::query, QStringLiteral("new"));
    QCOMPARE(model.answers.requests.size(), 2);
    auto endOlder = [&] {
        if (olderFails)
            model.answers.fail(0);
        else
            model.answers.answer(0, rows(3, 500));
        QCOMPARE(testsupport::runTask(std::move(older)), QList<int>());
    };
    if (!olderEndsLast)
        endOlder();
    model.answers.answer(1, rows(2, 100));
    QCOMPARE(testsupport::runTask(std::move(newer)), rows(2, 100));
    if (olderEndsLast)
        endOlder();
    QCOMPARE(model.list(), rows(2, 100));
    QCOMPARE(model.viewState(), ViewState::idle);
}

void TestListModels::searchCarriesKeyword()
{
    SearchModel model;
    auto first = model.initData();
    QVERIFY(model.isBusy());
    QCOMPARE(model.answers.requests[0].page, 1);
    QCOMPARE(model.answers.requests[0].keyword, QString());
    model.answers.answer(0, rows(20));
    testsupport::runTask(std::move(first));

    auto pull = model.refresh(Reload::pull, QStringLiteral("张三"));
    QCOMPARE(model.viewState(), ViewState::idle);
    model.answers.answer(1, rows(20, 50));
    (void)testsupport::runTask(std::move(pull));
    auto more = model.loadMore();
    QCOMPARE(model.answers.requests[2].page, 2);
    QCOMPARE(model.answers.requests[2].keyword, QStringLiteral("张三"));
    model.answers.answer(2, rows(4, 70));
    (void)testsupport::runTask(std::move(more));
    QCOMPARE(model.list(), rows(24, 50));

    auto search = model.refresh(Reload::query, QStringLiteral("李四"));
    QVERIFY(model.isBusy());
    QVERIFY(model.list().isEmpty());
    model.answers.answer(3, {});
    (void)testsupport::runTask(std::move(search));
    QVERIFY(model.isEmpty());
    QVERIFY(model.list().isEmpty());
}

void TestListModels::disposeSilencesController()
{
    PagedModel model;
    int told = 0;
    int changed = 0;
    connect(model.refreshController(), &RefreshController::told, this, [&] { ++told; });
    connect(&model, &BaseModel::changed, this, [&] { ++changed; });
    auto task = model.initData();
    model.dispose();
    model.answers.answer(0, rows(20));
    testsupport::runTask(std::move(task));
    QCOMPARE(told, 0);
    QCOMPARE(changed, 1);
    // The answer of a page that closed is not applied either.
    QVERIFY(model.list().isEmpty());
}

// The rows as Qt's item views see them: a page 1 resets them, a further
// page is inserted after them, an item changed in place is told as such, a
// failed page changes nothing; Qt's own model checker watches throughout.
void TestListModels::itemModelFollowsTheLoads()
{
    PagedModel model;
    QAbstractItemModelTester checker(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItemText([](const int &row) { return QStringLiteral("第%1行").arg(row); });
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    loadFirstPage(model, 20);
    QCOMPARE(model.rowCount(), 20);
    QCOMPARE(resets.size(), 1);
    const QModelIndex third = model.index(3);
    QCOMPARE(third.data(Qt::DisplayRole).toString(), QStringLiteral("第3行"));
    QCOMPARE(third.data(Qt::AccessibleTextRole).toString(), QStringLiteral("第3行"));
    QCOMPARE(third.data(PagedModel::ItemRole).value<int>(), 3);
    QCOMPARE(PagedModel::itemAt(third), 3);
    QCOMPARE(model.roleNames().value(PagedModel::ItemRole), QByteArrayLiteral("item"));

    auto more = model.loadMore();
    model.answers.answer(1, rows(5, 20));
    static_cast<void>(testsupport::runTask(std::move(more)));
    QCOMPARE(model.rowCount(), 25);
    QCOMPARE(resets.size(), 1);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.first().at(1).toInt(), 20);
    QCOMPARE(inserted.first().at(2).toInt(), 24);

    auto failed = model.loadMore();
    model.answers.fail(2);
    QCOMPARE(testsupport::runTask(std::move(failed)), std::nullopt);
    QCOMPARE(model.rowCount(), 25);
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(resets.size(), 1);

    model.list()[7] = 70;
    model.itemChanged(7);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().at(0).value<QModelIndex>(), model.index(7));
    QCOMPARE(changed.first().at(1).value<QModelIndex>(), model.index(7));
    QCOMPARE(model.index(7).data().toString(), QStringLiteral("第70行"));
    // Rows the model does not hold tell nothing.
    model.itemChanged(25);
    QCOMPARE(changed.size(), 1);

    // A pull replaces the rows when its answer comes; a changed query
    // clears them first.
    auto pull = model.refresh(Reload::pull);
    QCOMPARE(model.rowCount(), 25);
    model.answers.answer(3, rows(3, 100));
    static_cast<void>(testsupport::runTask(std::move(pull)));
    QCOMPARE(resets.size(), 2);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("第100行"));
    auto query = model.refresh(Reload::query);
    QCOMPARE(resets.size(), 3);
    QCOMPARE(model.rowCount(), 0);
    model.answers.answer(4, rows(2));
    static_cast<void>(testsupport::runTask(std::move(query)));
    QCOMPARE(resets.size(), 4);
    QCOMPARE(model.rowCount(), 2);
}

} // namespace tst_list_models

CHENGXI_TEST(tst_list_models::TestListModels);
#include "tst_list_models.moc"
