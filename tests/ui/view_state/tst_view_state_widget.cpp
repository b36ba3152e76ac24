#include "support/test_main.h"
#include "ui/view_state/view_state_widget.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

namespace tst_view_state_widget {

namespace {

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

} // namespace

class TestViewStateWidget : public QObject
{
    Q_OBJECT

private slots:
    void texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("default") << "default"
                                 << "加载失败" << QStringList { "重试" };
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
            QCOMPARE(button->accessibleName(), button->text());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        QCOMPARE(pressed, int(buttons.size()));
    }

    void anEmptyButtonTextShowsNoButton()
    {
        ViewStateWidget view(QStringLiteral("t"), nullptr, QString(), [] {});
        QVERIFY(buttonsOf(view).isEmpty());
    }

    void busyIsAnIndeterminateProgressIndicator()
    {
        ViewStateBusyWidget busy;
        auto *spinner = busy.findChild<ViewStateSpinner *>();
        QVERIFY(spinner);
        QCOMPARE(spinner->maximum(), 0);
        QVERIFY(!spinner->accessibleName().isEmpty());
    }
};

} // namespace tst_view_state_widget

CHENGXI_TEST(tst_view_state_widget::TestViewStateWidget);
#include "tst_view_state_widget.moc"
