/*
 * Checks the state views built on their own, and then error views fed by a model. The direct tests
 * read title and buttons from the child widgets and count presses through the action passed in.
 * The model tests send a failure through an ErrorModel and look at the view that ViewStateView
 * shows, or at one built while the model's signal is being handled. What matters in these is
 * whether the same widget survives, so they compare pointers and not only texts.
 */
#include "net/api/http_error.h"
#include "support/error_model.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "view_model/base/base_model.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <stdexcept>

namespace tst_view_state_widget {

namespace {

// A view without a label named "title" gives an empty string, so the comparison fails with a
// readable message instead of reading through null.
QString titleOf(const QWidget &view)
{
    auto *label = view.findChild<QLabel *>(QStringLiteral("title"));
    return label ? label->text() : QString();
}

QStringList buttonsOf(const QWidget &view)
{
    QStringList texts;
    for (auto *button : view.findChildren<QAbstractButton *>())
        texts << button->text();
    return texts;
}

ViewStateError errorOfKind(const QString &kind)
{
    ViewStateError error;
    error.message = QStringLiteral("not shown");
    if (kind == "timeout")
        error.errorType = ViewStateErrorType::networkTimeOutError;
    else if (kind == "emptyError")
        error.errorType = ViewStateErrorType::emptyError;
    else if (kind == "unauthorized")
        error.errorType = ViewStateErrorType::unauthorizedError;
    return error;
}

// Every text but "timeout" becomes the message of a runtime_error, so two rows can differ by
// message alone. The sign-in failure is built in the test that needs it.
std::exception_ptr failure(const QString &kind)
{
    if (kind == "timeout")
        return std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout));
    return std::make_exception_ptr(std::runtime_error(kind.toStdString()));
}

} // namespace

class TestViewStateWidget : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        // "kind" only picks the constructor in texts(); it is not a text that is shown.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("default") << "default"
                                 << "加载失败" << QStringList { "重试" };
        // texts() hands this view an action like the others, and still no button is expected: an
        // action alone does not bring one.
        QTest::newRow("empty") << "empty"
                               << "暂无数据" << QStringList {};
        QTest::newRow("empty with text") << "emptyText"
                                         << "暂无通知" << QStringList {};
        QTest::newRow("no search") << "noSearch"
                                   << "无查询结果" << QStringList {};
        QTest::newRow("not signed in") << "unAuth"
                                       << "未登录" << QStringList { "登录" };
    }

    void texts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QStringList, buttons);
        // One counter serves all the buttons of a view.
        int pressed = 0;
        auto action = [&pressed] { ++pressed; };
        std::unique_ptr<QWidget> view;
        if (kind == "default")
            view = std::make_unique<ViewStateWidget>(std::nullopt, nullptr, std::nullopt, action);
        else if (kind == "empty")
            view = std::make_unique<ViewStateEmptyWidget>(std::nullopt, nullptr, action);
        else if (kind == "emptyText")
            view = std::make_unique<ViewStateEmptyWidget>(QStringLiteral("暂无通知"), nullptr, action);
        else if (kind == "noSearch")
            view = std::make_unique<ViewStateNoSearchWidget>(action);
        else if (kind == "unAuth")
            view = std::make_unique<ViewStateUnAuthWidget>(action);
        else if (kind == "error")
            view = std::make_unique<ViewStateErrorWidget>(std::nullopt, action);
        else
            view = std::make_unique<ViewStateErrorWidget>(errorOfKind(kind), action);
        view->show();
        QCOMPARE(titleOf(*view), title);
        QCOMPARE(buttonsOf(*view), buttons);
        for (auto *button : view->findChildren<QAbstractButton *>()) {
            // A reader must say the same words that the button shows.
            QCOMPARE(button->accessibleName(), button->text());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        // Each button must run the action exactly once, and for a view without buttons the count
        // must stay at 0.
        QCOMPARE(pressed, int(buttons.size()));
    }

    void anEmptyButtonTextShowsNoButton()
    {
        // An empty string differs from std::nullopt here: the "default" row passes nullopt and
        // gets "重试", while an empty text means no button at all.
        ViewStateWidget view(QStringLiteral("t"), nullptr, QString(), [] {});
        QVERIFY(buttonsOf(view).isEmpty());
    }

    void errorViewStaysWhileItsFailureDoes_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("sameView");
        QTest::addColumn<QString>("title");
        QTest::newRow("the same failure") << "服务繁忙" << true << "加载失败";
        // The title stays "加载失败", but the message differs, so the view must be replaced: an equal
        // title does not make it the same failure.
        QTest::newRow("another message") << "连接被拒绝" << false << "加载失败";
        QTest::newRow("a time-out") << "timeout" << false << "网络异常";
    }

    // A page's state view, as home and the calendar bind it.
    void errorViewStaysWhileItsFailureDoes()
    {
        QFETCH(QString, next);
        QFETCH(bool, sameView);
        QFETCH(QString, title);
        testsupport::ErrorModel model;
        int retries = 0;
        ViewStateOptions options;
        // This retry only counts and leaves the model alone, so the test itself sets the model
        // busy after the click.
        options.retry = [&retries] { ++retries; };
        options.hasContent = [] { return true; };
        options.errorStaysWhileBusy = true;
        QWidget page;
        auto *layout = new QVBoxLayout(&page);
        auto *view = new ViewStateView(&model, new QWidget, options);
        layout->addWidget(view);
        page.resize(400, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));

        model.setBusy();
        model.setError(failure(QStringLiteral("服务繁忙")));
        // QPointers show whether the view and its button were deleted, which a plain pointer could
        // not tell.
        const QPointer<QWidget> first = view->currentWidget();
        QVERIFY(qobject_cast<ViewStateErrorWidget *>(first));
        const QPointer<QAbstractButton> retry = first->findChild<QAbstractButton *>();
        QVERIFY(retry);
        // A reload someone else started leaves the view on show.
        model.setBusy();
        QCOMPARE(view->currentWidget(), first.data());
        // For "服务繁忙" this repeats the first failure, as a new exception object with an equal
        // message, so sameness cannot rest on the object.
        model.setError(failure(next));
        QVERIFY(qobject_cast<ViewStateErrorWidget *>(view->currentWidget()));
        QCOMPARE(titleOf(*view->currentWidget()), title);
        if (sameView) {
            QCOMPARE(view->currentWidget(), first.data());
            // Tested for null first, since the button may have gone with its view.
            QVERIFY(retry && retry->isVisible());
        } else {
            // The old view must really be deleted and not just hidden. The check runs the event
            // loop while it waits, so a deletion put off until then counts too.
            QTRY_VERIFY(!first);
        }
        // The reload "重试" starts shows that it runs.
        QVERIFY(testsupport::click(view->currentWidget()->findChild<QAbstractButton *>()));
        QCOMPARE(retries, 1);
        // The same call left the error view in place earlier in this test; after the press on "重试"
        // it must bring the spinner.
        model.setBusy();
        QVERIFY(view->currentWidget()->findChild<ViewStateSpinner *>());
    }

    void errorViewBuiltDuringTheNotificationShowsTheFailure_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::newRow("a time-out") << "timeout"
                                    << "网络异常";
        QTest::newRow("another failure") << "服务繁忙"
                                         << "加载失败";
        QTest::newRow("an expired sign-in") << "unauthorized"
                                            << "未登录";
    }

    // Pages build their error view when the model tells them of the
    // failure; the record is there by then.
    void errorViewBuiltDuringTheNotificationShowsTheFailure()
    {
        QFETCH(QString, kind);
        QFETCH(QString, title);
        testsupport::ErrorModel model;
        int retries = 0;
        // Declared after the model and so destroyed before it, since the view is built with a
        // pointer to that model.
        std::unique_ptr<QWidget> view;
        // The signal is handled inside setError(), so the view is built before that call returns
        // and is checked without waiting. It can show only what the model has recorded by that
        // moment.
        connect(&model, &BaseModel::changed, this, [&] {
            if (model.isError())
                view = std::make_unique<ViewStateErrorWidget>(&model, [&retries] { ++retries; });
        });
        // The exception is wrapped in an HttpError, and the view must still come to "未登录" and not
        // the general title.
        model.setError(kind == "unauthorized"
                ? std::make_exception_ptr(HttpError::other(std::make_exception_ptr(UnauthorizedException())))
                : failure(kind));
        QVERIFY(view);
        view->resize(400, 300);
        view->show();
        QCOMPARE(titleOf(*view), title);
        QVERIFY(testsupport::click(view->findChild<QAbstractButton *>()));
        QCOMPARE(retries, 1);
    }

    void busyIsAnIndeterminateProgressIndicator()
    {
        ViewStateBusyWidget busy;
        auto *spinner = busy.findChild<ViewStateSpinner *>();
        QVERIFY(spinner);
        // In a Qt progress bar a range of 0 to 0 means that the length of the work is unknown, and
        // it shows movement instead of a share done.
        QCOMPARE(spinner->maximum(), 0);
        // The wording is left open; only a missing name fails, as a reader would then have nothing
        // to say for the spinner.
        QVERIFY(!spinner->accessibleName().isEmpty());
    }
};

} // namespace tst_view_state_widget

CHENGXI_TEST(tst_view_state_widget::TestViewStateWidget);
#include "tst_view_state_widget.moc"
