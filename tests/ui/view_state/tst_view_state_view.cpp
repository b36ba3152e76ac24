/*
 * Drives a ViewStateView through its model and checks which widget it shows and what a screen
 * reader is told. Each change of the model may make the view switch its current widget, and
 * shownText turns that widget into a text to compare. Announcements go from the handler installed
 * in initTestCase through recordAnnouncement into one list, which init empties before each data
 * row. The content in the load test starts its own load when shown, so there the view also reacts
 * to a change made in the middle of a show event.
 */
#include "net/api/http_error.h"
#include "support/error_model.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/view_state/view_state_view.h"
#include "view_model/base/base_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleEvent>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <stdexcept>

namespace tst_view_state_view {

namespace {

// The texts told to a reader as messages (a node of role Notification
// shown), in order.
QStringList &announced()
{
    // installUpdateHandler takes a plain function pointer, which can carry no object, so the list
    // is static and not a member of the test.
    static QStringList texts;
    return texts;
}

void recordAnnouncement(QAccessibleEvent *event)
{
    if (event->type() != QAccessible::ObjectShow)
        return;
    // An event's object may have no accessible interface, so the pointer is tested before its role
    // is read.
    if (QAccessibleInterface *iface = event->accessibleInterface(); iface && iface->role() == QAccessible::Notification)
        announced() << iface->text(QAccessible::Name);
}

// Turns the word of a data row into the exception given to setError. A text that is not one of the
// two known words becomes the message of a runtime_error, so "服务繁忙" makes a general failure with
// that message.
std::exception_ptr failure(const QString &kind)
{
    if (kind == "timeout")
        return std::make_exception_ptr(HttpError::timeout(HttpError::Kind::receiveTimeout));
    // The sign-in failure sits inside an HttpError, so the expected "未登录" appears only if the
    // inner exception is looked at.
    if (kind == "unauthorized")
        return std::make_exception_ptr(HttpError::other(std::make_exception_ptr(UnauthorizedException())));
    return std::make_exception_ptr(std::runtime_error(kind.toStdString()));
}

// What the view shows: "content", or the state view's title.
QString shownText(const ViewStateView &view)
{
    // The content is known by its pointer and tested first, since it is the page's own widget and
    // not a state view with a title.
    if (view.currentWidget() == view.content())
        return QStringLiteral("content");
    return stateViewText(view.currentWidget());
}

// Content that starts its model's load when first shown, as a page built on
// a ProviderWidget does.
class LoadsOnShow final : public QWidget
{
public:
    explicit LoadsOnShow(BaseModel *model)
        : m_model(model)
    {
    }
    bool loadStarted = false;

protected:
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        // A widget gets a show event each time it comes back on show. Without this check,
        // returning to the content after a load would set the model busy again and the load would
        // never end.
        if (loadStarted)
            return;
        // Set before setBusy(), because that call changes the view while this event is still being
        // handled; a show nested in it then finds the load already started.
        loadStarted = true;
        m_model->setBusy();
    }

private:
    BaseModel *m_model;
};

} // namespace

class TestViewStateView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // As a screen reader that listens: the events reach the handler.
        m_before = QAccessible::installUpdateHandler(recordAnnouncement);
        QPlatformAccessibility *accessibility = QGuiApplicationPrivate::platformIntegration()->accessibility();
        QVERIFY(accessibility);
        // Accessibility is normally off while no reader is connected, and code that asks
        // QAccessible::isActive() would then send nothing to record.
        accessibility->setActive(true);
    }

    void init() { announced().clear(); }

    void cleanupTestCase()
    {
        // The handler is one for the whole process, so the one found at the start goes back for
        // whatever runs next.
        QAccessible::installUpdateHandler(m_before);
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(false);
    }

    void states_data()
    {
        // The steps are applied in order. "shown" is what is on show after the last one, while
        // "announcements" gathers what was told during all of them.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("emptyView");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("announcements");
        // Whether the "重试" of the first failure is still the one on show.
        QTest::addColumn<bool>("sameRetry");
        // An empty emptyView leaves options.empty unset, so the view's default empty text is
        // expected.
        const QString none;
        QTest::newRow("busy") << QStringList { "busy" } << none << "加载中" << QStringList() << false;
        QTest::newRow("a failure") << QStringList { "busy", "fail:服务繁忙" } << none << "加载失败"
                                   << QStringList { "加载失败" } << true;
        QTest::newRow("a time-out") << QStringList { "fail:timeout" } << none << "网络异常"
                                    << QStringList { "网络异常" } << true;
        // The last column is false although the first button is still there: it reads "登录", and
        // the check asks for "重试".
        QTest::newRow("an expired sign-in")
            << QStringList { "fail:unauthorized" } << none << "未登录" << QStringList { "未登录" } << false;
        QTest::newRow("empty") << QStringList { "busy", "empty" } << none << "暂无数据"
                               << QStringList { "暂无数据" } << false;
        QTest::newRow("the page's empty text") << QStringList { "empty" } << "暂无通知"
                                               << "暂无通知" << QStringList { "暂无通知" } << false;
        QTest::newRow("a search without hits") << QStringList { "empty" } << "noSearch"
                                               << "无查询结果" << QStringList { "无查询结果" } << false;
        QTest::newRow("content") << QStringList { "busy", "idle" } << none << "content" << QStringList() << false;
        QTest::newRow("a failure then a success") << QStringList { "fail:服务繁忙", "busy", "idle" } << none
                                                  << "content" << QStringList { "加载失败" } << false;
        // The second, equal failure must neither be announced again nor replace the button, which
        // would take the focus from someone on it.
        QTest::newRow("the same failure twice") << QStringList { "fail:服务繁忙", "fail:服务繁忙" } << none
                                                << "加载失败" << QStringList { "加载失败" } << true;
        QTest::newRow("another failure") << QStringList { "fail:服务繁忙", "fail:timeout" } << none << "网络异常"
                                         << QStringList { "加载失败", "网络异常" } << false;
    }

    void states()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, emptyView);
        QFETCH(QString, shown);
        QFETCH(QStringList, announcements);
        QFETCH(bool, sameRetry);
        testsupport::ErrorModel model;
        int retries = 0;
        ViewStateOptions options;
        options.retry = [&retries] { ++retries; };
        if (emptyView == "noSearch")
            options.empty = [] { return new ViewStateNoSearchWidget; };
        else if (!emptyView.isEmpty())
            options.empty = [emptyView] { return new ViewStateEmptyWidget(emptyView); };
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *view = new ViewStateView(&model, new QLabel(QStringLiteral("rows")), options);
        layout->addWidget(view);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With no hasContent set, an untouched model shows the content; the steps start from
        // there.
        QCOMPARE(shownText(*view), QStringLiteral("content"));

        // A later state may delete the error view and its button, and the QPointer then reads as
        // null.
        QPointer<QAbstractButton> firstRetry;
        // A step that is no known word is a failure, and mid(5) cuts off "fail:", so
        // "fail:timeout" reaches failure() as "timeout".
        for (const QString &step : steps) {
            if (step == "busy")
                model.setBusy();
            else if (step == "idle")
                model.setIdle();
            else if (step == "empty")
                model.setEmpty();
            else
                model.setError(failure(step.mid(5)));
            // Taken at the first failure and kept while that button exists, so that the check
            // after the loop is about the first button and not the latest.
            if (!firstRetry && model.isError())
                firstRetry = view->currentWidget()->findChild<QAbstractButton *>();
        }
        QCOMPARE(shownText(*view), shown);
        QCOMPARE(announced(), announcements);
        QCOMPARE(
            bool(firstRetry) && firstRetry->isVisible() && firstRetry->text() == QStringLiteral("重试"), sameRetry);
        if (model.isError()) {
            // "重试" (or "登录") runs the page's retry, through the window.
            auto *button = view->currentWidget()->findChild<QAbstractButton *>();
            QVERIFY(button);
            QVERIFY(testsupport::click(button));
            QCOMPARE(retries, 1);
        }
    }

    // Content without data yet that loads on its first show is shown (and
    // so starts the load) instead of the empty view; what the load ends
    // with is then shown as usual.
    void contentStartsTheFirstLoad_data()
    {
        QTest::addColumn<bool>("firstLoadOnShow");
        QTest::addColumn<QString>("beforeShow");
        QTest::addColumn<QString>("afterShow");
        QTest::addColumn<QStringList>("announcements");
        QTest::newRow("content starts the load") << true << "content"
                                                 << "加载中" << QStringList();
        QTest::newRow("a model loaded by others") << false << "暂无数据"
                                                  << "暂无数据" << QStringList { "暂无数据" };
    }

    void contentStartsTheFirstLoad()
    {
        QFETCH(bool, firstLoadOnShow);
        QFETCH(QString, beforeShow);
        QFETCH(QString, afterShow);
        QFETCH(QStringList, announcements);
        testsupport::ErrorModel model;
        bool loaded = false;
        ViewStateOptions options;
        options.firstLoadOnShow = firstLoadOnShow;
        options.hasContent = [&loaded] { return loaded; };
        auto *content = new LoadsOnShow(&model);
        ViewStateView view(&model, content, options);
        // hasContent is false in both rows. Content behind the empty view would get no show event
        // and so never start its load, which is why firstLoadOnShow puts it in front.
        QCOMPARE(shownText(view), beforeShow);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(content->loadStarted, firstLoadOnShow);
        // In the first row show() has led to showEvent and setBusy() by now, so the content has
        // already given way to the spinner.
        QCOMPARE(shownText(view), afterShow);
        QCOMPARE(announced(), announcements);
        if (!firstLoadOnShow)
            return;
        // The lambda reads this variable when the view asks, so it must be true before setIdle()
        // makes the view choose again.
        loaded = true;
        model.setIdle();
        QCOMPARE(shownText(view), QStringLiteral("content"));
        // Once the first load is over, firstLoadOnShow no longer holds the content in front: an
        // idle model without data gives the empty view.
        loaded = false;
        model.setBusy();
        model.setIdle();
        QCOMPARE(shownText(view), QStringLiteral("暂无数据"));
    }

    // A reload someone else started leaves the error view on show; one that
    // its "重试" started shows the spinner.
    void errorStaysWhileBusyUntilRetryIsPressed()
    {
        testsupport::ErrorModel model;
        ViewStateOptions options;
        options.errorStaysWhileBusy = true;
        // The retry itself sets the model busy, so the click below is enough to bring the spinner.
        options.retry = [&model] { model.setBusy(); };
        ViewStateView view(&model, new QWidget, options);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        model.setError(failure(QStringLiteral("服务繁忙")));
        const QPointer<QWidget> error = view.currentWidget();
        model.setBusy();
        QCOMPARE(view.currentWidget(), error.data());
        // The reload ends in an equal failure, and the very same widget must still be there, not a
        // new one that looks alike.
        model.setError(failure(QStringLiteral("服务繁忙")));
        QCOMPARE(view.currentWidget(), error.data());
        QVERIFY(testsupport::click(view.currentWidget()->findChild<QAbstractButton *>()));
        QCOMPARE(shownText(view), QStringLiteral("加载中"));
    }

private:
    QAccessible::UpdateHandler m_before = nullptr;
};

} // namespace tst_view_state_view

CHENGXI_TEST(tst_view_state_view::TestViewStateView);
#include "tst_view_state_view.moc"
