/*
 * Shows small widgets in real windows, drives them with simulated clicks and keys, then checks
 * counters, keyboard focus, colours and fonts. Ripple taps run some time after the click that
 * causes them, so those cases share a bench with a second area, whose own tap marks the moment
 * when a tap of the first would already have run. Cases that press keys first wait for the window
 * to become active, since focus moves only there.
 */
#include "support/test_main.h"
#include "../click_through.h"
#include "support/accessibility_events.h"
#include "support/window_input.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/watermark_widget.h"

#include <QApplication>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace tst_basic_views {

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row.
class TstBasicViews : public QObject
{
    Q_OBJECT

private slots:
    void provider_readyOnceThenRebuildsOnChange();
    void provider_disposesItsModelOnce();
    void provider_bodyTakesItsPlaceInTheTabOrder();
    void provider_bodyBuiltAgainTakesTheKeysOnce();
    void button_enabledOnlyWithATap();
    void bottomButton_disabledIgnoresItsCallback();
    void ripple_doubleClickTapsOnce();
    void ripple_taskKeepsItPendingUntilItEnds();
    void ripple_childButtonKeepsItsClick_data();
    void ripple_childButtonKeepsItsClick();
    void ripple_withoutTapLeavesTheClickToWhatHoldsIt();
    void ripple_goneBeforeItsTapRunsNothing();
    void watermark_letsClicksThrough();
    void textLook_keptOrToldOfUnderASheet_data();
    void textLook_keptOrToldOfUnderASheet();
};

void TstBasicViews::provider_readyOnceThenRebuildsOnChange()
{
    // The provider takes ownership of the model, so nothing here deletes it.
    auto *model = new BaseModel;
    int ready = 0;
    bool builtBeforeReady = false;
    ProviderWidget<BaseModel> provider(
        model,
        [&](BaseModel *m, QWidget *) {
            // Latches to true if any build, first or later, runs while ready is still 0.
            builtBeforeReady = builtBeforeReady || ready == 0;
            return new QLabel(m->isBusy() ? QStringLiteral("busy") : QStringLiteral("idle"));
        },
        [&](BaseModel *) { ++ready; });
    // Construction builds nothing; the first show calls ready and then the builder.
    QCOMPARE(provider.buildCount(), 0);
    provider.show();
    QCOMPARE(ready, 1);
    QVERIFY(!builtBeforeReady);
    // The cast is unchecked and relies on the builder returning a QLabel. The body is fetched
    // again after each change, because a rebuild puts a new label in its place.
    QCOMPARE(static_cast<QLabel *>(provider.body())->text(), QStringLiteral("idle"));
    model->setBusy();
    QCOMPARE(static_cast<QLabel *>(provider.body())->text(), QStringLiteral("busy"));
    // A second show must not count as a first one: ready stays at 1.
    provider.hide();
    provider.show();
    QCOMPARE(ready, 1);
    QCOMPARE(ProviderWidgetBase::of<BaseModel>(provider.body()), model);
}

void TstBasicViews::provider_disposesItsModelOnce()
{
    auto *model = new BaseModel;
    // The spy lives outside the inner block, so it can still be read once the provider is gone. No
    // event loop runs before the count, so a model left to deleteLater would show 0.
    QSignalSpy gone(model, &QObject::destroyed);
    {
        ProviderWidget<BaseModel> provider(model, [](BaseModel *, QWidget *) { return new QLabel; });
        provider.show();
    }
    QCOMPARE(gone.count(), 1);
}

// A body built at first show is reached by Tab where it stands on the page,
// not after the controls below it.
void TstBasicViews::provider_bodyTakesItsPlaceInTheTabOrder()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    auto *above = new QPushButton(QStringLiteral("上"));
    column->addWidget(above);
    // Stays null until the builder runs at first show, which is why it is checked before the focus
    // comparisons.
    QPushButton *inside = nullptr;
    column->addWidget(new ProviderWidget<BaseModel>(new BaseModel, [&inside](BaseModel *, QWidget *) {
        inside = new QPushButton(QStringLiteral("中"));
        return inside;
    }));
    // Created before the body exists. By order of creation Tab would go 上, 下, 中; the test wants 上,
    // 中, 下.
    auto *below = new QPushButton(QStringLiteral("下"));
    column->addWidget(below);
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QVERIFY(inside);
    above->setFocus(Qt::TabFocusReason);
    QVERIFY(testsupport::key(&page, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), inside);
    QVERIFY(testsupport::key(&page, Qt::Key_Tab));
    QCOMPARE(QApplication::focusWidget(), below);
}

// A body built again while the keys are in it hands them straight to the
// new one: a reader hears that one move, not the stop below on the way.
void TstBasicViews::provider_bodyBuiltAgainTakesTheKeysOnce()
{
    QWidget page;
    auto *column = new QVBoxLayout(&page);
    column->addWidget(new QPushButton(QStringLiteral("上")));
    auto *model = new BaseModel;
    auto *provider = new ProviderWidget<BaseModel>(model, [](BaseModel *, QWidget *) {
        auto *body = new QWidget;
        (new QVBoxLayout(body))->addWidget(new QPushButton(QStringLiteral("确定")));
        return body;
    });
    column->addWidget(provider);
    column->addWidget(new QPushButton(QStringLiteral("下")));
    page.show();
    QVERIFY(QTest::qWaitForWindowActive(&page));
    // Looks the button up at every call, because a rebuild replaces the whole body and a kept
    // pointer would still mean the old one.
    const auto button = [provider] { return provider->body()->findChild<QPushButton *>(); };
    // A QPointer turns null if the rebuild deletes the old button, so the later comparison holds
    // whether that button is already gone or still waiting to be deleted, and a reused address
    // cannot confuse it.
    QPointer<QWidget> old = button();
    QVERIFY(testsupport::tabTo(old));
    // Starts recording only after the Tab presses, so their focus events are not counted.
    testsupport::AccessibilityEvents events;
    model->notifyListeners();
    QVERIFY(button() != old);
    QCOMPARE(QApplication::focusWidget(), button());
    const QList<testsupport::AccessibilityEvents::Told> told = events.told(QAccessible::Focus);
    // Focus passing through 下 on its way would make this 2. A failed comparison also leaves the
    // test here, so first() never meets an empty list.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().id, QAccessible::uniqueId(QAccessible::queryAccessibleInterface(button())));
}

void TstBasicViews::button_enabledOnlyWithATap()
{
    MyButton::Options options;
    options.text = QStringLiteral("登录");
    MyButton idle(options);
    QVERIFY(!idle.isEnabled());
    QCOMPARE(idle.fillColor(), QColor::fromRgba(0xFF62B9F6));
    int taps = 0;
    // The same options with only the tap added now give an enabled button, so the tap is what
    // makes the difference.
    options.onTap = [&] { ++taps; };
    MyButton live(options);
    QVERIFY(live.isEnabled());
    QCOMPARE(live.labelColor(), QColor(Qt::white));
    QTest::mouseClick(&live, Qt::LeftButton);
    QCOMPARE(taps, 1);
    // An accessible name, if set, is what a reader speaks; otherwise Qt falls back to the button's
    // text. Either source will do.
    QCOMPARE(live.accessibleName().isEmpty() ? live.text() : live.accessibleName(), QStringLiteral("登录"));
}

void TstBasicViews::bottomButton_disabledIgnoresItsCallback()
{
    int taps = 0;
    // The enabled flag wins here: unlike MyButton above, having a callback does not enable the
    // bar's button.
    AppBottomButton bar(QStringLiteral("提交"), false, [&] { ++taps; });
    QVERIFY(!bar.button()->isEnabled());
    QCOMPARE(bar.button()->fillColor(), QColor::fromRgba(0xFFD6D7DC));
    QTest::mouseClick(bar.button(), Qt::LeftButton);
    QCOMPARE(taps, 0);
}

namespace {
// A tap area holding a label and a button, in a shown window, and a second
// area beside it. The second area's tap, clicked after the first, runs after
// any tap the first one could still run: waiting for it is waiting long enough.
struct TapBench
{
    TapBench()
    {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        label = new QLabel(QStringLiteral("银行卡"));
        // The stretch gives the label all the spare width, so the button keeps its own size at the
        // end of the row.
        row->addWidget(label, 1);
        button = new QPushButton(QStringLiteral("解绑"));
        row->addWidget(button);
        area = new RippleWidget(content, &window);
        // Placed by hand, as the window has no layout. This area covers y 20 to 99 and the later
        // one starts at 200, so a click on one cannot land on the other.
        area->setGeometry(20, 20, 400, 80);
        laterArea = new RippleWidget(new QLabel(QStringLiteral("之后")), &window);
        laterArea->setGeometry(20, 200, 400, 80);
        laterArea->setOnTap([this] { ++laterTaps; });
    }
    // Clicks the later area and waits for its tap.
    bool waitPastTheTap()
    {
        // Compares with the count before the click rather than with 1, so the wait can be used
        // repeatedly. It returns false if the click fails or no tap comes within qWaitFor's
        // default timeout.
        const int before = laterTaps;
        if (!testsupport::click(laterArea))
            return false;
        return QTest::qWaitFor([&] { return laterTaps > before; });
    }

    // Parent of both areas, which are destroyed with it unless a test deletes one earlier.
    QWidget window;
    QLabel *label;
    QPushButton *button;
    // Becomes null when a test deletes the area.
    QPointer<RippleWidget> area;
    RippleWidget *laterArea;
    int laterTaps = 0;
};
} // namespace

void TstBasicViews::ripple_doubleClickTapsOnce()
{
    TapBench bench;
    int taps = 0;
    bench.area->setOnTap([&] { ++taps; });
    uitest::showWindow(&bench.window);
    QVERIFY(testsupport::doubleClick(bench.label));
    // The tap has not run yet: both clicks fell into one pending tap, which brings the count to 1,
    // not 2, after the wait.
    QCOMPARE(taps, 0);
    QVERIFY(bench.area->isPending());
    QVERIFY(bench.waitPastTheTap());
    QCOMPARE(taps, 1);
    QVERIFY(!bench.area->isPending());
    // With nothing pending any more, a new click counts again: 1 becomes 2.
    QVERIFY(testsupport::click(bench.label));
    QTRY_COMPARE(taps, 2);
}

void TstBasicViews::ripple_taskKeepsItPendingUntilItEnds()
{
    TapBench bench;
    int started = 0;
    QPromise<void> answer;
    QFuture<void> answered = answer.future();
    bench.area->setOnTapTask([&]() -> QCoro::Task<void> {
        ++started;
        co_await answered;
    });
    uitest::showWindow(&bench.window);
    answer.start();
    QVERIFY(testsupport::click(bench.label));
    QTRY_COMPARE(started, 1);
    // The first task still awaits the answer, so these two clicks must start nothing, even after
    // the wait.
    QVERIFY(testsupport::doubleClick(bench.label));
    QVERIFY(bench.waitPastTheTap());
    QCOMPARE(started, 1);
    answer.finish();
    QTRY_VERIFY(!bench.area->isPending());
    QVERIFY(testsupport::click(bench.label));
    // The future is already finished, so this second run ends without waiting.
    QTRY_COMPARE(started, 2);
}

void TstBasicViews::ripple_childButtonKeepsItsClick_data()
{
    QTest::addColumn<bool>("withTap");
    QTest::newRow("area with a tap") << true;
    QTest::newRow("area without a tap") << false;
}

void TstBasicViews::ripple_childButtonKeepsItsClick()
{
    QFETCH(bool, withTap);
    TapBench bench;
    int taps = 0;
    if (withTap)
        bench.area->setOnTap([&] { ++taps; });
    QSignalSpy unbinds(bench.button, &QPushButton::clicked);
    uitest::showWindow(&bench.window);
    QVERIFY(testsupport::click(bench.button));
    QCOMPARE(unbinds.count(), 1);
    QVERIFY(!bench.area->isPending());
    QVERIFY(testsupport::doubleClick(bench.button));
    // One from the single click and two from the double click, as a push button emits clicked for
    // both halves. The area around it would merge them into one tap.
    QCOMPARE(unbinds.count(), 3);
    QVERIFY(bench.waitPastTheTap());
    QCOMPARE(taps, 0);
}

void TstBasicViews::ripple_withoutTapLeavesTheClickToWhatHoldsIt()
{
    QWidget window;
    auto *holder = new QPushButton(&window);
    holder->setGeometry(20, 20, 300, 80);
    auto *area = new RippleWidget(new QLabel(QStringLiteral("待办日历")), holder);
    area->setGeometry(holder->rect());
    QSignalSpy clicks(holder, &QPushButton::clicked);
    uitest::showWindow(&window);
    QVERIFY(testsupport::click(area));
    QCOMPARE(clicks.count(), 1);
    // The click must not get through by the area being disabled, which would disable its label
    // too.
    QVERIFY(area->isEnabled());
}

void TstBasicViews::ripple_goneBeforeItsTapRunsNothing()
{
    TapBench bench;
    int taps = 0;
    bench.area->setOnTap([&] { ++taps; });
    uitest::showWindow(&bench.window);
    QVERIFY(testsupport::click(bench.label));
    QVERIFY(bench.area->isPending());
    // Deletes the area between click and tap. It also leaves its parent's list of children, so the
    // window does not delete it again.
    delete bench.area;
    QVERIFY(bench.waitPastTheTap());
    QCOMPARE(taps, 0);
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
    // Showing may resize the window, so the watermark is fitted again and raised to be sure it
    // covers the button.
    watermark->setGeometry(window.rect());
    watermark->raise();
    // Clicks the window at about (199, 129), the button's middle, rather than the button itself,
    // so the watermark on top gets its say in where the click goes.
    uitest::clickAt(&window, button->geometry().center());
    QCOMPARE(clicks.count(), 1);
}

void TstBasicViews::textLook_keptOrToldOfUnderASheet_data()
{
    QTest::addColumn<QString>("sheetAbove");
    QTest::addColumn<QStringList>("takenOver"); // the views told of
    QTest::newRow("no sheet") << QString() << QStringList();
    QTest::newRow("a sheet without colour or size") << QStringLiteral("background: white;") << QStringList();
    // Without a selector the declaration reaches every child of the window, so both views are told
    // of; the QLabel rule below touches only the label.
    QTest::newRow("a sheet naming a colour") << QStringLiteral("color: red;")
                                             << QStringList { QStringLiteral("QLabel"), QStringLiteral("QLineEdit") };
    QTest::newRow("a sheet naming a size") << QStringLiteral("QLabel { font-size: 20px; }")
                                           << QStringList { QStringLiteral("QLabel") };
}

// A look set through the palette and font holds under a style sheet that
// names no colour or size (an edit's text too); one that does takes it over,
// which the tests' check tells of, as it changes what a person sees.
void TstBasicViews::textLook_keptOrToldOfUnderASheet()
{
    QFETCH(QString, sheetAbove);
    QFETCH(QStringList, takenOver);
#ifdef NDEBUG
    // The look asked for is kept for the check only where asserts are on.
    if (!takenOver.isEmpty())
        QSKIP("an optimised build keeps no asked look to check against");
#endif
    QWidget window;
    window.setStyleSheet(sheetAbove);
    auto *column = new QVBoxLayout(&window);
    auto *label = new QLabel(QStringLiteral("处置中"), &window);
    auto *edit = new QLineEdit(QStringLiteral("12"), &window);
    AppStyle::setTextLook(label, AppStyle::primary, 15, true);
    AppStyle::setTextLook(edit, AppStyle::secondaryText, 12);
    column->addWidget(label);
    column->addWidget(edit);
    // Qt Test fails a case whose expected message never arrives, so this both silences the
    // warnings and demands one for each view listed.
    for (const QString &view : std::as_const(takenOver)) {
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^A style sheet took over the text look of %1 ").arg(view)));
    }
    uitest::showWindow(&window);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.repaint();
    if (!takenOver.isEmpty())
        return;
    // A label draws its text with the WindowText role, a line edit with Text, so each is checked
    // under its own.
    QCOMPARE(label->palette().color(QPalette::WindowText), AppStyle::primary);
    QCOMPARE(label->font().pixelSize(), 15);
    QVERIFY(label->font().bold());
    QCOMPARE(edit->palette().color(QPalette::Text), AppStyle::secondaryText);
    QCOMPARE(edit->font().pixelSize(), 12);
}

} // namespace tst_basic_views

// The class has Q_OBJECT inside a .cpp, so the moc output must be included below, after its
// definition.
CHENGXI_TEST(tst_basic_views::TstBasicViews);
#include "tst_basic_views.moc"
