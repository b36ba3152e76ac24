#include "support/test_main.h"
#include "../../click_through.h"
#include "ui/pages/case/litigation/litigation_info_process_page.h"
#include "ui/pages/case/review/review_timeline.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/lazy_column.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/timer_text.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

namespace tst_litigation_info_process {

CaseLitigationDealTimeLine entry(const char *code, const Json &review, const Json &extra = Json::object())
{
    Json json { { "operateCode", code }, { "operator", "林澄律师" }, { "createTime", "2026-12-03 10:00:00" },
        { "caseReviewStatus", review }, { "caseReviewDate", "2026-12-04 09:30:00" } };
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json[it.key()] = it.value();
    return CaseLitigationDealTimeLine::fromJson(json);
}

QStringList texts(const QWidget *widget)
{
    QStringList all;
    for (const QLabel *label : widget->findChildren<QLabel *>())
        all << label->text();
    return all;
}

// The cells of an unfolded entry's grid as "label value".
QStringList gridCells(const QWidget *row)
{
    QStringList cells;
    const auto *grid = row->findChild<CellGrid *>();
    if (!grid)
        return cells;
    for (QWidget *widget : grid->cells()) {
        auto *cell = qobject_cast<TextCell *>(widget);
        cells << cell->titleLabel()->text() + u' ' + cell->contentLabel()->accessibleName();
    }
    return cells;
}

bool unfolded(const QWidget *row)
{
    return row->findChild<QWidget *>(QStringLiteral("timelineDetail")) != nullptr;
}

QAccessible::State accessibleState(QAbstractButton *header)
{
    return QAccessible::queryAccessibleInterface(header)->state();
}

class TestLitigationInfoProcess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { m_window.reset(); }

    void emptyTimelineHasNoRows();
    void firstEntryOpensUnfolded();
    void headerTapFlipsTheEntry();
    void severalEntriesOpenAtOnce();
    void reopeningUnfoldsTheFirstAgain();
    void reviewLine_data();
    void reviewLine();
    void submittedCellsAndFiles();
    void pendingShowsOnlyTheLawyer();
    void refreshReadsTheListAnew();
    void headersAreNamedButtons();
    void rowHoldsItsCard();
    void onlyEntriesOnShowExist();

private:
    LitigationInfoProcessPage *open(QList<CaseLitigationDealTimeLine> &timeLine)
    {
        m_window = std::make_unique<QWidget>();
        auto *page = new LitigationInfoProcessPage(timeLine, m_window.get());
        page->resize(900, 700);
        uitest::showWindow(m_window.get(), QSize(900, 700));
        return page;
    }

    std::unique_ptr<QWidget> m_window;
};

void TestLitigationInfoProcess::emptyTimelineHasNoRows()
{
    QList<CaseLitigationDealTimeLine> timeLine;
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 0);
    QVERIFY(!page->header(0));
    QVERIFY(page->findChildren<TimelineHeader *>().isEmpty());
}

void TestLitigationInfoProcess::firstEntryOpensUnfolded()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "0") };
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 3);
    QVERIFY(timeLine.at(0).isExpanded);
    QVERIFY(unfolded(page->entry(0)));
    QVERIFY(!unfolded(page->entry(1)));
    QVERIFY(!unfolded(page->entry(2)));
    // Time column: 150 wide, the time as sent.
    auto *time = page->entry(1)->findChild<QLabel *>();
    QCOMPARE(time->text(), QStringLiteral("2026-12-03 10:00:00"));
    QCOMPARE(time->width(), 150);
}

void TestLitigationInfoProcess::headerTapFlipsTheEntry()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    QVERIFY(accessibleState(page->header(0)).expanded);
    QTest::mouseClick(page->header(0), Qt::LeftButton);
    QTRY_VERIFY(!timeLine.at(0).isExpanded);
    QTRY_VERIFY(!unfolded(page->entry(0)));
    QVERIFY(accessibleState(page->header(0)).collapsed);
    QVERIFY(!accessibleState(page->header(0)).expanded);
    QCOMPARE(page->header(0)->text(), QStringLiteral("立案，已收起"));
    QTest::mouseClick(page->header(0), Qt::LeftButton);
    QTRY_VERIFY(unfolded(page->entry(0)));
    QVERIFY(timeLine.at(0).isExpanded);
}

void TestLitigationInfoProcess::severalEntriesOpenAtOnce()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "2") };
    LitigationInfoProcessPage *page = open(timeLine);
    QTest::mouseClick(page->header(1), Qt::LeftButton);
    QTRY_VERIFY(unfolded(page->entry(1)));
    QTest::mouseClick(page->header(2), Qt::LeftButton);
    QTRY_VERIFY(unfolded(page->entry(2)));
    QVERIFY(unfolded(page->entry(0)));
    QVERIFY(timeLine.at(0).isExpanded && timeLine.at(1).isExpanded && timeLine.at(2).isExpanded);
}

void TestLitigationInfoProcess::reopeningUnfoldsTheFirstAgain()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1"), entry("420", "1"), entry("421", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    page->toggle(0);
    page->toggle(2);
    // The user leaves for another menu entry and comes back: a new page over the same entries.
    m_window.reset();
    page = open(timeLine);
    QVERIFY(unfolded(page->entry(0)));
    QVERIFY(!unfolded(page->entry(1)));
    QVERIFY(unfolded(page->entry(2)));
}

void TestLitigationInfoProcess::reviewLine_data()
{
    QTest::addColumn<QString>("review"); // the wire code, "" for none
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("value"); // "timer" for the running count
    QTest::addColumn<QString>("badge"); // "" for no badge
    QTest::newRow("under review") << "0" << "等待时间：" << "timer" << "审核中";
    QTest::newRow("passed") << "1" << "审核时间：" << "2026-12-04 09:30:00" << "审核成功";
    QTest::newRow("rejected") << "2" << "审核时间：" << "2026-12-04 09:30:00" << "审核驳回";
    QTest::newRow("cancelled") << "3" << "取消时间：" << "2026-12-04 09:30:00" << "已取消";
    QTest::newRow("none") << "" << "" << "" << "";
}

void TestLitigationInfoProcess::reviewLine()
{
    QFETCH(QString, review);
    QFETCH(QString, label);
    QFETCH(QString, value);
    QFETCH(QString, badge);
    const Json code = review.isEmpty() ? Json() : Json(review.toStdString());
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", code) };
    LitigationInfoProcessPage *page = open(timeLine);
    QWidget *card = page->entry(0)->findChild<QWidget *>(QStringLiteral("timelineDetail"));
    QVERIFY(card);
    // The review line is the card's last cell.
    const QList<TextCell *> cells = card->findChildren<TextCell *>();
    TextCell *line = cells.last();
    QCOMPARE(line->titleLabel()->text(), label);
    if (value == QLatin1String("timer")) {
        auto *timer = line->findChild<TimerText *>();
        QVERIFY(timer);
        QVERIFY(timer->text().contains(QStringLiteral("天")));
    } else {
        QCOMPARE(line->contentLabel()->text(), value);
    }
    auto *shown = page->header(0)->findChild<StatusButton *>();
    QCOMPARE(shown ? shown->text() : QString(), badge);
}

void TestLitigationInfoProcess::submittedCellsAndFiles()
{
    const Json litigation { { "caseLitigationNo", "(2026)沪0115民初1号" }, { "caseReceivingDate", "2026-12-01" },
        { "courtFilingFee", 350 } };
    const Json files = Json::array({ Json { { "id", "f1" }, { "fileName", "受理通知书" }, { "fileSuffix", "pdf" } } });
    QList<CaseLitigationDealTimeLine> timeLine { entry(
        "412", "1", Json { { "litigationEntity", litigation }, { "fileIds", files } }) };
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(gridCells(page->entry(0)),
        (QStringList { "立案号： (2026)沪0115民初1号", "立案时间： 2026-12-01", "立案费： 350.0元",
            "代理律师： 林澄律师" }));
    QVERIFY(texts(page->entry(0)).contains(QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）")));
    auto *fileList = page->entry(0)->findChild<FileListReviewWidget *>();
    QVERIFY(fileList);
    QCOMPARE(fileList->tiles().size(), 1);
    // The card's grid takes its columns from the card's inner width ÷ 260.
    auto *grid = page->entry(0)->findChild<CellGrid *>();
    QTRY_VERIFY(grid->width() > 0);
    QCOMPARE(grid->columnCount(), qMax(1, grid->width() / 260));
}

void TestLitigationInfoProcess::pendingShowsOnlyTheLawyer()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("0", Json()), entry("410", Json()) };
    LitigationInfoProcessPage *page = open(timeLine);
    page->toggle(1);
    QCOMPARE(gridCells(page->entry(0)), QStringList { "代理律师： 林澄律师" });
    QCOMPARE(gridCells(page->entry(1)), QStringList { "代理律师： 林澄律师" });
}

void TestLitigationInfoProcess::refreshReadsTheListAnew()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("412", "1") };
    LitigationInfoProcessPage *page = open(timeLine);
    // A reload refills the same list with entries read anew: the entry that
    // was open stays open, a new one comes folded.
    timeLine.clear();
    timeLine << entry("412", "1") << entry("420", "0");
    page->refresh();
    QCOMPARE(page->entryCount(), 2);
    QVERIFY(unfolded(page->entry(0)));
    QVERIFY(!unfolded(page->entry(1)));
    QCOMPARE(page->header(1)->accessibleName(), QStringLiteral("开庭通知"));
}

void TestLitigationInfoProcess::headersAreNamedButtons()
{
    QList<CaseLitigationDealTimeLine> timeLine { entry("430", "1"), entry("498", "0") };
    LitigationInfoProcessPage *page = open(timeLine);
    for (int i = 0; i < 2; ++i) {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(page->header(i));
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QVERIFY(face->state().expandable);
        QCOMPARE(face->state().expanded, i == 0);
    }
    QCOMPARE(QAccessible::queryAccessibleInterface(page->header(0))->text(QAccessible::Name),
        QStringLiteral("判决"));
    QCOMPARE(QAccessible::queryAccessibleInterface(page->header(1))->text(QAccessible::Name),
        QStringLiteral("达成和解"));
    // The press action unfolds the entry as a tap does.
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(page->header(1))->actionInterface();
    QVERIFY(actions);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QTRY_VERIFY(unfolded(page->entry(1)));
}

void TestLitigationInfoProcess::rowHoldsItsCard()
{
    const Json files = Json::array({ Json { { "id", "f1" }, { "fileSuffix", "pdf" } },
        Json { { "id", "f2" }, { "fileSuffix", "pdf" } } });
    QList<CaseLitigationDealTimeLine> timeLine { entry("413", "0", Json { { "fileIds", files } }), entry("411", "3") };
    LitigationInfoProcessPage *page = open(timeLine);
    page->toggle(1);
    for (int i = 0; i < 2; ++i) {
        QWidget *row = page->entry(i);
        QTRY_VERIFY((row = page->entry(i)));
        // The card ends 10 above the row's gap of 20: nothing is cut and nothing overlaps the next row.
        auto *card = row->findChild<QWidget *>(QStringLiteral("timelineDetail"));
        QVERIFY(card);
        const int cardBottom = card->mapTo(row, QPoint(0, card->height())).y();
        QCOMPARE(cardBottom, row->height() - 20 - 10);
        // The review line is the card's last view and ends at its inner bottom.
        const QList<TextCell *> cells = card->findChildren<TextCell *>();
        QCOMPARE(cells.last()->mapTo(card, QPoint(0, cells.last()->height())).y(), card->height() - 10);
    }
}

void TestLitigationInfoProcess::onlyEntriesOnShowExist()
{
    QList<CaseLitigationDealTimeLine> timeLine;
    for (int i = 0; i < 60; ++i)
        timeLine << entry("412", "1");
    LitigationInfoProcessPage *page = open(timeLine);
    QCOMPARE(page->entryCount(), 60);
    QVERIFY(page->entry(0));
    QVERIFY(!page->entry(59));
    QScrollBar *bar = page->column()->verticalScrollBar();
    bar->setValue(bar->maximum());
    QVERIFY(page->entry(59));
    QVERIFY(!page->entry(0));
    QVERIFY(page->findChildren<TimelineHeader *>().size() < 30);
    // Scrolled back, the first entry is made again as it was: still unfolded.
    bar->setValue(0);
    QVERIFY(unfolded(page->entry(0)));
}

} // namespace tst_litigation_info_process

CHENGXI_TEST(tst_litigation_info_process::TestLitigationInfoProcess);
#include "tst_litigation_info_process.moc"
