#include "support/test_main.h"
#include "../click_through.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/watermark_widget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace tst_basic_views {

class TstBasicViews : public QObject
{
    Q_OBJECT

private slots:
    void provider_readyOnceThenRebuildsOnChange();
    void provider_disposesItsModelOnce();
    void button_enabledOnlyWithATap();
    void bottomButton_disabledIgnoresItsCallback();
    void ripple_runsEachTapLater();
    void watermark_letsClicksThrough();
};

void TstBasicViews::provider_readyOnceThenRebuildsOnChange()
{
    auto *model = new BaseModel;
    int ready = 0;
    bool builtBeforeReady = false;
    ProviderWidget<BaseModel> provider(
        model,
        [&](BaseModel *m, QWidget *) {
            builtBeforeReady = builtBeforeReady || ready == 0;
            return new QLabel(m->isBusy() ? QStringLiteral("busy") : QStringLiteral("idle"));
        },
        [&](BaseModel *) { ++ready; });
    QCOMPARE(provider.buildCount(), 0);
    provider.show();
    QCOMPARE(ready, 1);
    QVERIFY(!builtBeforeReady);
    QCOMPARE(static_cast<QLabel *>(provider.body())->text(), QStringLiteral("idle"));
    model->setBusy();
    QCOMPARE(static_cast<QLabel *>(provider.body())->text(), QStringLiteral("busy"));
    provider.hide();
    provider.show();
    QCOMPARE(ready, 1);
    QCOMPARE(ProviderWidgetBase::of<BaseModel>(provider.body()), model);
}

void TstBasicViews::provider_disposesItsModelOnce()
{
    auto *model = new BaseModel;
    QSignalSpy gone(model, &QObject::destroyed);
    {
        ProviderWidget<BaseModel> provider(model, [](BaseModel *, QWidget *) { return new QLabel; });
        provider.show();
    }
    QCOMPARE(gone.count(), 1);
}

void TstBasicViews::button_enabledOnlyWithATap()
{
    MyButton::Options options;
    options.text = QStringLiteral("登录");
    MyButton idle(options);
    QVERIFY(!idle.isEnabled());
    QCOMPARE(idle.fillColor(), QColor::fromRgba(0xFF62B9F6));
    int taps = 0;
    options.onTap = [&] { ++taps; };
    MyButton live(options);
    QVERIFY(live.isEnabled());
    QCOMPARE(live.labelColor(), QColor(Qt::white));
    QTest::mouseClick(&live, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QCOMPARE(live.accessibleName().isEmpty() ? live.text() : live.accessibleName(), QStringLiteral("登录"));
}

void TstBasicViews::bottomButton_disabledIgnoresItsCallback()
{
    int taps = 0;
    AppBottomButton bar(QStringLiteral("提交"), false, [&] { ++taps; });
    QVERIFY(!bar.button()->isEnabled());
    QCOMPARE(bar.button()->fillColor(), QColor::fromRgba(0xFFD6D7DC));
    QTest::mouseClick(bar.button(), Qt::LeftButton);
    QCOMPARE(taps, 0);
}

void TstBasicViews::ripple_runsEachTapLater()
{
    int taps = 0;
    RippleWidget ripple(new QLabel(QStringLiteral("行")));
    ripple.setOnTap([&] { ++taps; });
    QTest::mouseClick(&ripple, Qt::LeftButton);
    QTest::mouseClick(&ripple, Qt::LeftButton);
    QCOMPARE(taps, 0);
    QTRY_COMPARE(taps, 2);
}

void TstBasicViews::watermark_letsClicksThrough()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("确定"), &window);
    button->setGeometry(100, 100, 200, 60);
    auto *watermark = new WatermarkWidget(QStringLiteral("张三\n2024-06-10"), QColor(0, 0, 0, 1), 18, 3, 10, &window);
    watermark->setGeometry(window.rect());
    QSignalSpy clicks(button, &QPushButton::clicked);
    uitest::showWindow(&window);
    watermark->setGeometry(window.rect());
    watermark->raise();
    uitest::clickAt(&window, button->geometry().center());
    QCOMPARE(clicks.count(), 1);
}

} // namespace tst_basic_views

CHENGXI_TEST(tst_basic_views::TstBasicViews);
#include "tst_basic_views.moc"
