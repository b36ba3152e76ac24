/*
 * Drives the help page, the HTML answer view and the feedback form against a fake HTTP service,
 * and checks what a user sees and what requests go out. Canned replies are set on m_service before
 * a widget is built or a gesture made, since that is what triggers the load. Replies arrive
 * through the event loop, so results are polled with the QTRY macros, and only then are request
 * counts and geometry compared. The service and the session are shared by the whole class: the
 * service is reset before each test, and the session is opened before it and closed after it.
 */
#include "mine_test_support.h"
#include "support/test_main.h"

#include "config/build_config.h"
#include "support/print_fixtures.h"
#include "support/window_input.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/mine/feedback_page.h"
#include "ui/pages/mine/help_feedback_page.h"
#include "ui/pages/mine/view_model/help_feedback_model.h"
#include "ui/pages/mine/widget/counted_text_area.h"
#include "ui/pages/mine/widget/help_html_view.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_expansion_tile.h"
#include "ui/widgets/shrinking_text.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextLayout>

namespace tst_help_feedback {

using namespace minetest;
using testsupport::runTask;

namespace {
// These are paths alone, without the base URL. The same constant registers a reply and later asks
// for the request count, so both sides of a test name the same endpoint.
const QString kHelpPath = QStringLiteral("/user-service/help/getAllHelp");
const QString kFeedbackPath = QStringLiteral("/user-service/suggestion/save");
} // namespace

class TestHelpFeedback : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before any page exists, so requests go to the fake service from the first test
    // on. With the transition at 0, tests need not wait out a page animation before reading
    // geometry.
    void initTestCase()
    {
        m_service.installAsBaseUrl();
        Navigator::setTransitionDuration(0);
    }
    // The tests compare exact request counts, so each starts from a reset service. A count left by
    // the test before would break comparisons such as the 2 requests of the pull-down test.
    void init()
    {
        m_service.reset();
        m_session.open();
    }
    // QtTest calls this after a failed check too, so a test that returns early still leaves no
    // open session to the next one.
    void cleanup() { m_session.close(); }

    // The second entry has an empty answer and the third has neither id nor answer, yet each must
    // still get its tile. Only the first starts open.
    void threeEntriesTheFirstOpen()
    {
        m_service.replyData("GET", kHelpPath,
            Json::array({ Json { { "id", "1" }, { "title", "如何接单" }, { "content", "<p>在案件页接单。</p>" } },
                Json { { "id", "2" }, { "title", "如何提现" }, { "content", "" } },
                Json { { "title", "联系我们" } } }));
        HelpFeedbackPage page;
        page.resize(600, 700);
        page.show();
        // The tiles come with the reply, after show() has returned, so the count is polled. The
        // plain checks that follow index up to 2 and rely on this line having seen all three.
        QTRY_COMPARE(page.tiles().size(), 3);
        QVERIFY(page.tiles().at(0)->isExpanded());
        QVERIFY(!page.tiles().at(1)->isExpanded());
        QVERIFY(!page.tiles().at(2)->isExpanded());
        QCOMPARE(page.tiles().at(1)->header()->accessibleName(), QStringLiteral("如何提现"));
        QVERIFY(page.addRow());
    }

    // An answer is read, not acted on: Tab stops in it only for its links.
    void answerIsAStopOnlyForItsLinks_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("stop");
        QTest::newRow("text") << "<p>在案件页接单。</p>" << false;
        QTest::newRow("a picture") << "<p>见图</p><img src=\"/a.png\">" << false;
        QTest::newRow("a link") << "<p>详见<a href=\"https://example.com/help\">说明</a></p>" << true;
    }
    void answerIsAStopOnlyForItsLinks()
    {
        QFETCH(QString, content);
        QFETCH(bool, stop);
        m_service.replyData("GET", kHelpPath,
            Json::array({ Json { { "id", "1" }, { "title", "如何接单" }, { "content", content.toStdString() } } }));
        HelpFeedbackPage page;
        page.resize(600, 700);
        page.show();
        QTRY_COMPARE(page.tiles().size(), 1);
        HelpHtmlView *answer = nullptr;
        // The assignment sits inside the polled condition, so the search is made anew on each try
        // until the answer view exists and is visible. After it, the pointer is known to be set.
        QTRY_VERIFY((answer = page.findChild<HelpHtmlView *>()) && answer->isVisible());
        // The policy is a set of flags and only its Tab bit is tested. Qt::StrongFocus would count
        // as a stop, while Qt::ClickFocus would not.
        QCOMPARE(bool(answer->focusPolicy() & Qt::TabFocus), stop);
    }

    // A first load that fails leaves the page without questions but with its add row, and raises
    // no toast. The page is a child of the root navigator, because that is where toasts are looked
    // for.
    void silentFailedFirstLoad()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyEnvelope("GET", kHelpPath, 500, QStringLiteral("帮助服务异常"), nullptr);
        auto *page = new HelpFeedbackPage(root);
        page->show();
        QTRY_VERIFY(page->model()->isError());
        QTRY_VERIFY(page->addRow());
        QCOMPARE(page->tiles().size(), 0);
        // The page has had the failed answer: a toast would show by now.
        QTRY_VERIFY(testsupport::loadsEnded());
        QVERIFY(signintest::toasts(root).isEmpty());
    }

    // After a failed load the page must still offer something to pull, and the pull must ask the
    // service again.
    void failedFirstLoadTriedAgainByPullingDown()
    {
        Navigator *root = m_session.showRoot();
        m_service.replyEnvelope("GET", kHelpPath, 500, QStringLiteral("帮助服务异常"), nullptr);
        auto *page = new HelpFeedbackPage(root);
        page->resize(600, 700);
        page->show();
        QTRY_VERIFY(page->model()->isError());
        QWidget *pull = nullptr;
        QTRY_VERIFY((pull = page->findChild<QWidget *>(QStringLiteral("helpPull"))) && pull->isVisible());
        // The good reply replaces the failing one before the drag, so the request made by the pull
        // finds it. Set later, it could miss that request.
        m_service.replyData("GET", kHelpPath, Json::array({ Json { { "id", "1" }, { "title", "如何接单" } } }));
        QVERIFY(testsupport::drag(pull, QPoint(0, 160)));
        QTRY_COMPARE(page->tiles().size(), 1);
        // One request is the failed first load and one is the pull. A third would mean that a
        // single gesture loads twice.
        QCOMPARE(m_service.countOf(kHelpPath), 2);
    }

    void imageAddresses_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fetched");
        // QtTest runs initTestCase before it asks for any data rows, so this base is read after
        // the fake service was installed.
        const QString base = buildConfig().baseUrl();
        // Absolute addresses name a port where nothing listens: no test looks a
        // host name up.
        QTest::newRow("relative, joined as written") << "/file/a.png" << base + QStringLiteral("/file/a.png");
        QTest::newRow("absolute https, as it is") << "https://127.0.0.1:9/b.png"
                                                  << "https://127.0.0.1:9/b.png";
        QTest::newRow("absolute http, as it is") << "http://127.0.0.1:9/c.png"
                                                 << "http://127.0.0.1:9/c.png";
    }
    void imageAddresses()
    {
        QFETCH(QString, source);
        QFETCH(QString, fetched);
        // The view is used on its own, without the page: it gets its HTML and the base for
        // relative sources directly. The source goes into the tag exactly as the row gives it.
        HelpHtmlView view(QStringLiteral("<p>图</p><img src=\"%1\"/>").arg(source), buildConfig().baseUrl());
        view.resize(300, 200);
        view.show();
        QTRY_VERIFY(!view.requestedImages().isEmpty());
        // The address asked for is compared, not the picture received, so the rows whose port
        // answers nothing can pass as well.
        QCOMPARE(view.requestedImages().first(), fetched);
    }

    // The request for a picture must not carry the session's Authorization header, although a
    // session is open during the test. The reply holds no image, and nothing here depends on one
    // being drawn.
    void relativeImageIsFetchedWithoutHeaders()
    {
        m_service.replyData("GET", QStringLiteral("/file/a.png"), nullptr);
        HelpHtmlView view(QStringLiteral("<img src=\"/file/a.png\"/>"), m_service.baseUrl());
        view.show();
        QTRY_COMPARE(m_service.countOf(QStringLiteral("/file/a.png")), 1);
        QVERIFY(!m_service.lastTo(QStringLiteral("/file/a.png")).hasHeader("Authorization"));
    }

    // A picture after a paragraph stands below it, and the text keeps the
    // height of a line of text, not the picture's.
    void pictureStandsBelowItsText()
    {
        // The body is raw PNG bytes with its own content type, so a whole CannedReply is built
        // here.
        testsupport::CannedReply reply;
        reply.body = testsupport::pngOf(QSize(360, 160), Qt::gray);
        reply.contentType = "image/png";
        m_service.reply("GET", QStringLiteral("/file/p.png"), reply);
        HelpHtmlView view(
            QStringLiteral("<p>在案件页选择资产包，点击接收即可，接收后案件进入处置中。</p><img src=\"/file/p.png\"/>"),
            m_service.baseUrl());
        view.resize(300, 100);
        view.show();
        // The view starts 100 high, so it can pass 160 only by growing once the picture has come.
        // Until then the geometry below would be that of the text alone.
        QTRY_VERIFY(view.height() > 160);
        QCOMPARE(view.picturesOnTheWay(), 0);
        // The first block of the document is the paragraph. If the picture shared that block, one
        // of its lines would be about as tall as the picture and fail the limit of two font
        // heights.
        const QTextLayout *text = view.document()->begin().layout();
        for (int line = 0; line < text->lineCount(); ++line)
            QVERIFY2(text->lineAt(line).height() < 2 * view.fontMetrics().height(), qPrintable(QString::number(line)));
        // The upper bound leaves six font heights for the text and its margins beside the
        // picture's 160. With a font height of 20 the view must stay under 280, which catches a
        // large blank gap.
        QVERIFY(view.height() < 160 + 6 * view.fontMetrics().height());
    }

    // Covers the form's rules in turn: blank text is refused without a request, long text is cut,
    // and two overlapping submissions send one request.
    void feedbackSendsTrimmedTextOnce()
    {
        m_session.showRoot();
        testsupport::CannedReply slow;
        slow.body = testsupport::FakeService::envelope(Json::array());
        // The delay keeps the first request unanswered long enough for the second submission to
        // overlap it. With an instant reply the two might simply follow one another.
        slow.delayMs = 200;
        m_service.reply("POST", kFeedbackPath, slow);
        FeedbackPage page;
        QPlainTextEdit *input = page.field()->input();
        input->setPlainText(QStringLiteral("   "));
        runTask(page.submit());
        QCOMPARE(signintest::overlayText(), QStringLiteral("请输入意见或建议"));
        QCOMPARE(m_service.countOf(kFeedbackPath), 0);
        // 201 characters go in and exactly kAdviceLength must stay. The text is set by code, so
        // the limit has to hold for more than typed keys.
        input->setPlainText(QString(201, QLatin1Char('y')));
        QCOMPARE(input->toPlainText().size(), FeedbackPage::kAdviceLength);
        input->setPlainText(QStringLiteral("  希望增加导出功能 \n"));
        // Both tasks are made before either is waited for. The second is waited for first and must
        // finish even though just one request is sent between them.
        auto first = page.submit();
        auto second = page.submit();
        runTask(std::move(second));
        runTask(std::move(first));
        QCOMPARE(m_service.countOf(kFeedbackPath), 1);
        // The whole body is compared as text, so an extra field would fail as surely as an
        // untrimmed space or newline.
        QCOMPARE(QString::fromStdString(m_service.lastTo(kFeedbackPath).json().dump()),
            QStringLiteral(R"({"advice":"希望增加导出功能"})"));
        QCOMPARE(signintest::overlayText(), QStringLiteral("反馈成功"));
    }

    // Each question's title stands level with its chevron, clear of the
    // keys' ring drawn inside the row's edges.
    void questionTitleLevelWithItsChevron()
    {
        // One short title and one far longer are used, so the alignment is checked for rows whose
        // titles need different heights.
        m_service.replyData("GET", kHelpPath,
            Json::array({ Json { { "title", "如何接单" }, { "content", "" } },
                Json { { "title",
                           "提现申请提交以后多久到账，到账之前可以撤回或者修改银行卡信息吗？如果超过期限仍未到账应该怎"
                           "么处理？" },
                    { "content", "" } } }));
        HelpFeedbackPage page;
        page.resize(380, 640);
        page.show();
        QTRY_COMPARE(page.tiles().size(), 2);
        QVERIFY(testsupport::settle(&page));
        for (MyExpansionTile *tile : page.tiles()) {
            QAbstractButton *row = tile->header();
            auto *title = row->findChild<ShrinkingText *>();
            QLabel *chevron = nullptr;
            // Of the row's direct child labels, the last one with a pixmap is taken as the
            // chevron. Labels without one leave the earlier find in place, and nested labels are
            // not searched.
            for (QLabel *label : row->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                chevron = label->pixmap().isNull() ? chevron : label;
            QVERIFY(title && chevron);
            const QRect text = title->geometry();
            const QRect arrow = chevron->geometry();
            // QRect::center() rounds to whole pixels, so two boxes of odd and even height can
            // differ by 1 though they are level.
            QVERIFY2(qAbs(text.center().y() - arrow.center().y()) <= 1,
                qPrintable(QStringLiteral("title %1..%2, chevron %3..%4")
                               .arg(text.top())
                               .arg(text.bottom())
                               .arg(arrow.top())
                               .arg(arrow.bottom())));
            // Its lines are drawn from its top: it is as tall as they are.
            QVERIFY(text.height() <= title->heightForWidth(text.width()) + 1);
            // The ring takes the outer 4 of the row.
            QVERIFY2(text.top() >= 6 && text.bottom() <= row->height() - 7,
                qPrintable(QStringLiteral("title %1..%2 in a row of %3")
                               .arg(text.top())
                               .arg(text.bottom())
                               .arg(row->height())));
        }
    }

    // A failed submission's toast stands above the bar of "提交反馈", so the
    // button shows while it does.
    void failureToastLeavesTheButtonInSight()
    {
        Navigator *root = m_session.showRoot();
        root->resize(1024, 640);
        m_service.replyEnvelope("POST", kFeedbackPath, 500, QStringLiteral("反馈服务繁忙"), nullptr);
        auto *page = new FeedbackPage;
        // The task is kept until the end of the test: the window is open meanwhile, and the task
        // is run to its end only after finish() has been called.
        auto panel = DialogHelper::showRightWindow(page, root, QStringLiteral("问题反馈"));
        QVERIFY(openPanelPage<FeedbackPage>(root));
        page->field()->input()->setPlainText(QStringLiteral("希望增加导出功能"));
        QVERIFY(tap(page->submitButton()));
        QTRY_COMPARE(signintest::toasts(root), QStringList { QStringLiteral("反馈服务繁忙") });
        auto *toast = root->findChild<QLabel *>(QStringLiteral("toast"));
        // The toast and the button have different parents, so both are mapped into the root's
        // coordinates before they are compared.
        const QRect toastAt(toast->mapTo(root, QPoint(0, 0)), toast->size());
        QWidget *button = page->submitButton();
        const QRect buttonAt(button->mapTo(root, QPoint(0, 0)), button->size());
        QVERIFY2(!toastAt.intersects(buttonAt),
            qPrintable(QStringLiteral("toast %1,%2 %3x%4 over the button at %5,%6")
                           .arg(toastAt.x())
                           .arg(toastAt.y())
                           .arg(toastAt.width())
                           .arg(toastAt.height())
                           .arg(buttonAt.x())
                           .arg(buttonAt.y())));
        // Still the panel's: centred on it, and low in it.
        RightWindow *open = root->findChild<RightWindow *>();
        // panelArea() is given in the window's own coordinates, so its corner is mapped to the
        // root as well. The toast is measured against this area, not against the whole root.
        const QRect area(open->mapTo(root, open->panelArea().topLeft()), open->panelArea().size());
        QVERIFY(qAbs(toastAt.center().x() - area.center().x()) <= 1);
        QVERIFY(toastAt.bottom() < buttonAt.top() && toastAt.top() > area.center().y());
        open->finish();
        runTask(std::move(panel));
    }

private:
    // Members are destroyed in reverse order, so the session goes before the service it may still
    // talk to.
    testsupport::FakeService m_service;
    Session m_session;
};

} // namespace tst_help_feedback

CHENGXI_TEST(tst_help_feedback::TestHelpFeedback);
#include "tst_help_feedback.moc"
