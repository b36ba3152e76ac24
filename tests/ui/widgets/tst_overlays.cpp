#include "../click_through.h"
#include "net/api/http_error.h"
#include "support/run_task.h"
#include "support/test_main.h"
#include "support/window_input.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/access/reader_message.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/router/navigator.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "view_model/base/base_model.h"
#include "view_model/base/toast_sink.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace tst_overlays {

using testsupport::runTask;

namespace {

// A rail button beside a tab's navigator, as the client lays them out.
struct RailAndTab
{
    RailAndTab()
    {
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        rail->setFixedWidth(120);
        layout->addWidget(rail);
        layout->addWidget(tab, 1);
    }

    QWidget window;
    QPushButton *rail = new QPushButton(QStringLiteral("我的"));
    Navigator *tab
        = new Navigator([](const RouteSettings &) { return std::make_unique<Route>([] { return new QWidget; }); },
            QStringLiteral("mine"));
};

// A tab page with what a layer opens over: the control that opens it and
// two more controls beneath.
struct PageWithOpener
{
    explicit PageWithOpener(QWidget *page)
    {
        auto *column = new QVBoxLayout(page);
        column->addWidget(opener);
        column->addWidget(field);
        column->addWidget(beneath);
        column->addStretch(1);
        QObject::connect(beneath, &QPushButton::clicked, beneath, [this] { ++beneathClicks; });
    }

    QPushButton *opener = new QPushButton(QStringLiteral("更新"));
    QLineEdit *field = new QLineEdit;
    QPushButton *beneath = new QPushButton(QStringLiteral("待审核"));
    int beneathClicks = 0;
};

// Opens one kind of layer from the opener; the layer holds controls of its own.
void openLayer(const QString &kind, QWidget *opener)
{
    if (kind == u"panel") {
        auto *page = new QWidget;
        auto *column = new QVBoxLayout(page);
        column->addWidget(new QLineEdit);
        auto *save = new QPushButton(QStringLiteral("保存"));
        column->addWidget(save);
        startDetached(DialogHelper::showRightWindow(page, opener, QStringLiteral("提现申请")));
    } else if (kind == u"alert") {
        CenterAlert::Options options;
        options.cancel = QStringLiteral("取消");
        options.content = QStringLiteral("确定要解绑吗？");
        CenterAlert::open(opener, QStringLiteral("确定"), QStringLiteral("提示"), std::move(options));
    } else {
        // As the pickers open: the keyboard of what had the focus closes first.
        KeyboardUtil::closeKeyboard(opener);
        startDetached([](QPointer<QWidget> host) -> QCoro::Task<void> {
            const QStringList rows { QStringLiteral("是"), QStringLiteral("否") };
            co_await showCupertinoActionSheets(host, QStringLiteral("是否"), rows);
        }(Navigator::of(opener)));
    }
}

// What assistive technology was told, as it was told.
struct Heard
{
    QAccessible::Event type;
    QPointer<QObject> object;
    QString name;
    QAccessible::Role role;
};

QList<Heard> &heard()
{
    static QList<Heard> events;
    return events;
}

void hear(QAccessibleEvent *event)
{
    QAccessibleInterface *node = event->accessibleInterface();
    heard().append({ event->type(), event->object(), node ? node->text(QAccessible::Name) : QString(),
        node ? node->role() : QAccessible::NoRole });
}

// Whether a reader walking the window meets a message with the text.
bool treeHoldsAlert(QWidget *window, const QString &text)
{
    std::function<bool(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (node->role() == QAccessible::Notification && node->text(QAccessible::Name) == text
            && !node->state().invisible)
            return true;
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface *child = node->child(i); child && walk(child))
                return true;
        }
        return false;
    };
    return walk(QAccessible::queryAccessibleInterface(window));
}

// The message that shows now: a toast or the loading overlay's message.
QWidget *shownMessage(QWidget *window, const QString &kind)
{
    if (kind == u"toast")
        return window->findChild<QLabel *>(QStringLiteral("toast"));
    LoadingOverlay *overlay = LoadingOverlay::current();
    return overlay && overlay->kind() != LoadingOverlay::Kind::spinner ? overlay : nullptr;
}

void showMessage(const QString &kind, const QString &text)
{
    if (kind == u"toast")
        MyToast::show(text);
    else if (kind == u"info")
        LoadingOverlay::showInfo(text);
    else if (kind == u"success")
        LoadingOverlay::showSuccess(text);
    else
        LoadingOverlay::showError(text);
}

// As a screen reader makes it: events reach the handler while it listens.
struct ReaderListening
{
    ReaderListening()
    {
        heard().clear();
        m_before = QAccessible::installUpdateHandler(hear);
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(true);
    }
    ~ReaderListening()
    {
        if (QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(false);
        QAccessible::installUpdateHandler(m_before);
    }
    Q_DISABLE_COPY_MOVE(ReaderListening)
    QAccessible::UpdateHandler m_before = nullptr;
};

ModalOverlay *openLayerIn(QWidget *window)
{
    return uitest::openOverlay<ModalOverlay>(window);
}

bool inside(const QWidget *layer, const QWidget *widget)
{
    return layer && widget && layer->isAncestorOf(widget);
}

// The layers open in a window, in the order they opened.
QList<ModalOverlay *> openLayers(QWidget *window)
{
    QList<ModalOverlay *> open;
    for (ModalOverlay *layer : window->findChildren<ModalOverlay *>()) {
        if (!layer->isFinished() && layer->isVisible())
            open.append(layer);
    }
    return open;
}

// What a reader meets walking the window's tree from its top.
QSet<QObject *> readerMeets(QWidget *window)
{
    QSet<QObject *> met;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        if (QObject *object = node->object())
            met.insert(object);
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface *child = node->child(i))
                walk(child);
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return met;
}

// The widgets outside every layer whose enabled state changes while it lives.
class EnabledChanges final : public QObject
{
public:
    EnabledChanges() { qApp->installEventFilter(this); }
    QSet<QObject *> changed;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::EnabledChange && widget && !qobject_cast<ModalOverlay *>(widget)
            && !ModalOverlay::enclosing(widget))
            changed.insert(widget);
        return false;
    }
};

} // namespace

// A page's model that says when it is disposed (a model deleted with its
// page without being disposed says nothing).
class DisposeProbe final : public BaseModel
{
public:
    DisposeProbe(bool *disposed, QObject *parent)
        : BaseModel(parent)
        , m_disposed(disposed)
    {
    }
    void dispose() override
    {
        *m_disposed = true;
        BaseModel::dispose();
    }

private:
    bool *m_disposed;
};

class TstOverlays : public QObject
{
    Q_OBJECT

private slots:
    void layers_holdTheKeyboard_data();
    void layers_holdTheKeyboard();
    void layers_nestedHoldTheKeyboard_data();
    void layers_nestedHoldTheKeyboard();
    void layers_tabFromBesideGoesStraightInside_data();
    void layers_tabFromBesideGoesStraightInside();
    void rightWindow_focusStartsOnTheFormNotItsScrollBox();
    void rightWindow_staysOnTopAfterAPagePushedFromIt();
    void rightWindow_returnsThePagesResult();
    void rightWindow_closesWithNothing_data();
    void rightWindow_closesWithNothing();
    void rightWindow_widthFollowsTheFactor_data();
    void rightWindow_widthFollowsTheFactor();
    void rightWindow_coversOnlyItsHost();
    void rightWindow_eachEscClosesTheTopmost();
    void rightWindow_fadesIn();
    void rightWindow_staysOpenAfterTheDoubleClickThatOpenedIt();
    void loadingOverlay_spinnerSwallowsTheClickAndCloses();
    void loadingOverlay_spinnerCoversOnlyThePanelItCameFrom();
    void loadingOverlay_messageLeavesClicksAndKeysToThePage_data();
    void loadingOverlay_messageLeavesClicksAndKeysToThePage();
    void loadingOverlay_messages_data();
    void loadingOverlay_messages();
    void errorToast_showsInTheErrorDisplay();
    void toast_takesNoClicks();
    void messages_areAlertsHeardAsTheyShow_data();
    void messages_areAlertsHeardAsTheyShow();
    void messages_outliveTheBusyDisplay_data();
    void messages_outliveTheBusyDisplay();
    void messages_centredOnThePanelOnOneLine_data();
    void messages_centredOnThePanelOnOneLine();
    void messages_belongToTheLayerOnTop_data();
    void messages_belongToTheLayerOnTop();
    void toldMessage_hidesOnceTold();
};

void TstOverlays::layers_holdTheKeyboard_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("title");
    // A panel and a sheet cover their tab; an alert covers the window.
    QTest::addColumn<bool>("railUsable");
    QTest::newRow("right-hand panel") << "panel"
                                      << "提现申请" << true;
    QTest::newRow("centred alert") << "alert"
                                   << "提示" << false;
    // A picker is named for what it picks, as its opener says, not by the
    // control that opened it.
    QTest::newRow("choice sheet opened as a picker") << "sheet"
                                                     << "是否" << true;
}

void TstOverlays::layers_holdTheKeyboard()
{
    QFETCH(QString, kind);
    QFETCH(QString, title);
    QFETCH(bool, railUsable);
    KeyboardFocus::install();
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    PageWithOpener page(shell.tab->currentPage());
    QObject::connect(page.opener, &QPushButton::clicked, page.opener, [&] { openLayer(kind, page.opener); });
    uitest::showWindow(&window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWindow *keys = window.windowHandle();
    const EnabledChanges enabled;

    // Opened from the keyboard: the focus starts inside.
    page.opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_VERIFY(openLayerIn(&window));
    ModalOverlay *layer = openLayerIn(&window);
    QVERIFY(inside(layer, QApplication::focusWidget()));
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(layer);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), title);

    // Tab and Shift+Tab go round inside, never to the page or the rail.
    QSet<QWidget *> visited;
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(keys, Qt::Key_Tab);
        QVERIFY2(inside(layer, QApplication::focusWidget()), qPrintable(QString::number(i)));
        visited.insert(QApplication::focusWidget());
    }
    QVERIFY(visited.size() >= 2);
    for (int i = 0; i < 30; ++i) {
        QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY2(inside(layer, QApplication::focusWidget()), qPrintable(QString::number(i)));
    }

    // Nothing beneath takes the focus or a key, and a reader meets only the layer.
    page.beneath->setFocus(Qt::OtherFocusReason);
    QVERIFY(inside(layer, QApplication::focusWidget()));
    const QSet<QObject *> met = readerMeets(&window);
    QVERIFY(met.contains(layer));
    for (QWidget *w : QList<QWidget *> { page.opener, page.field, page.beneath })
        QVERIFY2(!met.contains(w), qPrintable(w->metaObject()->className()));
    QCOMPARE(met.contains(shell.rail), railUsable);
    QCOMPARE(!ModalOverlay::covering(shell.rail), railUsable);
    // A space the panel's field takes is typed there.
    const bool typesInField = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QTest::keyClick(keys, Qt::Key_Return);
    QTest::keyClick(keys, Qt::Key_Space);
    QVERIFY(!page.beneath->isDown());
    QCOMPARE(page.beneathClicks, 0);

    // Esc closes whatever is still open (asking first about what was typed:
    // 是), and the focus is back on the opener.
    if (openLayerIn(&window))
        QTest::keyClick(keys, Qt::Key_Escape);
    if (typesInField) {
        CenterAlert *question = nullptr;
        QTRY_VERIFY((question = window.findChild<CenterAlert *>()) != nullptr);
        QVERIFY(testsupport::click(question->confirmButton()));
    }
    QTRY_VERIFY(!openLayerIn(&window));
    QCOMPARE(QApplication::focusWidget(), page.opener);
    QVERIFY(page.beneath->isEnabled());
    QVERIFY(page.field->isEnabled());

    // Opened again and closed at once by Esc: the same.
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_VERIFY(openLayerIn(&window));
    QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_VERIFY(!openLayerIn(&window));
    QCOMPARE(QApplication::focusWidget(), page.opener);
    QCOMPARE(page.beneathClicks, 0);

    // Opened again: a click on what lies beneath reaches the layer's
    // barrier, never the page.
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_VERIFY(openLayerIn(&window));
    uitest::clickAt(&window, page.beneath->mapTo(&window, page.beneath->rect().center()));
    QCOMPARE(page.beneathClicks, 0);
    if (openLayerIn(&window))
        QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_VERIFY(!openLayerIn(&window));
    QCOMPARE(QApplication::focusWidget(), page.opener);
    // Opening and closing touched nothing beneath.
    QCOMPARE(enabled.changed.size(), 0);
}

void TstOverlays::layers_nestedHoldTheKeyboard_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("alert over a panel") << "panel"
                                        << "alert";
    QTest::newRow("sheet over a panel") << "panel"
                                        << "sheet";
    QTest::newRow("panel over a panel") << "panel"
                                        << "panel";
    QTest::newRow("alert over an alert") << "alert"
                                         << "alert";
}

void TstOverlays::layers_nestedHoldTheKeyboard()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    KeyboardFocus::install();
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    PageWithOpener page(shell.tab->currentPage());
    QObject::connect(page.opener, &QPushButton::clicked, page.opener, [&] { openLayer(first, page.opener); });
    uitest::showWindow(&window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QWindow *keys = window.windowHandle();
    const EnabledChanges enabled;

    page.opener->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keys, Qt::Key_Return);
    QTRY_COMPARE(openLayers(&window).size(), 1);
    ModalOverlay *lower = openLayers(&window).first();
    QWidget *openerInside = QApplication::focusWidget();
    QVERIFY(inside(lower, openerInside));
    auto *lowerButton = lower->findChild<QAbstractButton *>();
    QVERIFY(lowerButton);
    QSignalSpy lowerClicks(lowerButton, &QAbstractButton::clicked);

    // A second layer opened from inside the first.
    openLayer(second, openerInside);
    QTRY_COMPARE(openLayers(&window).size(), 2);
    ModalOverlay *upper = openLayers(&window).at(0) == lower ? openLayers(&window).at(1) : openLayers(&window).at(0);
    QVERIFY(inside(upper, QApplication::focusWidget()));

    // Tab and Shift+Tab go round inside the upper layer only.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(keys, i < 6 ? Qt::Key_Tab : Qt::Key_Backtab, i < 6 ? Qt::NoModifier : Qt::ShiftModifier);
        QVERIFY2(inside(upper, QApplication::focusWidget()), qPrintable(QString::number(i)));
    }
    // The focus sent to the layer beneath or the page comes back up.
    for (QWidget *w : { openerInside, static_cast<QWidget *>(page.beneath) }) {
        w->setFocus(Qt::OtherFocusReason);
        QVERIFY(inside(upper, QApplication::focusWidget()));
    }
    // A reader meets the upper layer, nothing of the lower one or the page.
    const QSet<QObject *> met = readerMeets(&window);
    QVERIFY(met.contains(upper));
    for (QObject *o : { static_cast<QObject *>(lower), static_cast<QObject *>(openerInside),
             static_cast<QObject *>(lowerButton), static_cast<QObject *>(page.beneath) })
        QVERIFY(!met.contains(o));
    // A click on the lower layer's button reaches the upper layer.
    uitest::clickAt(&window, lowerButton->mapTo(&window, lowerButton->rect().center()));
    QCOMPARE(lowerClicks.count(), 0);

    // Esc closes the upper layer: the focus is back on its opener, and the
    // lower layer holds the keyboard again.
    if (openLayers(&window).size() == 2)
        QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_COMPARE(openLayers(&window).size(), 1);
    QCOMPARE(QApplication::focusWidget(), openerInside);
    QVERIFY(readerMeets(&window).contains(openerInside));
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(keys, Qt::Key_Tab);
        QVERIFY(inside(lower, QApplication::focusWidget()));
    }
    QTest::keyClick(keys, Qt::Key_Escape);
    QTRY_VERIFY(openLayers(&window).isEmpty());
    QCOMPARE(QApplication::focusWidget(), page.opener);
    QCOMPARE(page.beneathClicks, 0);
    QCOMPARE(enabled.changed.size(), 0);
}

void TstOverlays::layers_tabFromBesideGoesStraightInside_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("right-hand panel") << QStringLiteral("panel");
    QTest::newRow("choice sheet") << QStringLiteral("sheet");
}

// The keys on the rail beside a tab's layer (the tab chosen from the rail):
// Tab goes into the layer, and a reader is told that once, not the control
// beneath that comes next in the window's chain as well.
void TstOverlays::layers_tabFromBesideGoesStraightInside()
{
    QFETCH(QString, kind);
    KeyboardFocus::install();
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    PageWithOpener page(shell.tab->currentPage());
    uitest::showWindow(&window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    openLayer(kind, page.opener);
    QTRY_VERIFY(openLayerIn(&window));
    ModalOverlay *layer = openLayerIn(&window);
    QTRY_VERIFY(inside(layer, QApplication::focusWidget()));
    shell.rail->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), shell.rail);

    const ReaderListening listening;
    QVERIFY(testsupport::key(&window, Qt::Key_Tab));
    QVERIFY(inside(layer, QApplication::focusWidget()));
    QList<QObject *> focused;
    for (const Heard &event : std::as_const(heard())) {
        if (event.type == QAccessible::Focus)
            focused << event.object;
    }
    QCOMPARE(focused, QList<QObject *> { QApplication::focusWidget() });
    QCOMPARE(page.beneathClicks, 0);
}

void TstOverlays::rightWindow_focusStartsOnTheFormNotItsScrollBox()
{
    KeyboardFocus::install();
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    PageWithOpener page(shell.tab->currentPage());
    // A form as the panels hold one: its fields in a scroll box.
    auto *form = new QScrollArea;
    form->setWidgetResizable(true);
    auto *fields = new QWidget;
    auto *column = new QVBoxLayout(fields);
    auto *name = new QLineEdit;
    auto *save = new QPushButton(QStringLiteral("确认"));
    column->addWidget(name);
    column->addWidget(save);
    form->setWidget(fields);
    QObject::connect(page.opener, &QPushButton::clicked, page.opener,
        [&] { startDetached(DialogHelper::showRightWindow(form, page.opener, QStringLiteral("添加银行卡"))); });
    uitest::showWindow(&window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    page.opener->setFocus(Qt::TabFocusReason);
    QVERIFY(testsupport::key(page.opener, Qt::Key_Return));
    QTRY_COMPARE(QApplication::focusWidget(), name);
    // Round and round, the box itself is never a stop.
    for (int i = 0; i < 6; ++i) {
        QVERIFY(testsupport::key(&window, Qt::Key_Tab));
        QVERIFY(QApplication::focusWidget() != form);
    }
    QVERIFY(testsupport::key(&window, Qt::Key_Escape));
    QTRY_COMPARE(QApplication::focusWidget(), page.opener);
}

void TstOverlays::rightWindow_staysOnTopAfterAPagePushedFromIt()
{
    // A picture opened from a panel shows over it; back from the picture,
    // the panel is on top again and answers, the page beneath still does not.
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    PageWithOpener page(shell.tab->currentPage());
    uitest::showWindow(&window);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    auto *open = new QPushButton(QStringLiteral("查看图片"));
    column->addWidget(open);
    QObject::connect(open, &QPushButton::clicked, open,
        [open] { startDetached(Navigator::of(open)->pushNamed(QStringLiteral("picture"))); });
    auto task = DialogHelper::showRightWindow(content, page.opener, QStringLiteral("详情"));
    RightWindow *panel = uitest::openOverlay<RightWindow>(&window);
    QVERIFY(panel);

    QVERIFY(testsupport::click(open));
    QTRY_COMPARE(shell.tab->depth(), 2);
    QWidget *picture = shell.tab->currentPage();
    QVERIFY(testsupport::click(picture));
    shell.tab->pop();
    QTRY_COMPARE(shell.tab->depth(), 1);
    QVERIFY(testsupport::click(open));
    QTRY_COMPARE(shell.tab->depth(), 2);
    shell.tab->pop();
    QTRY_COMPARE(shell.tab->depth(), 1);
    QVERIFY(!testsupport::click(page.beneath));
    QCOMPARE(ModalOverlay::covering(page.beneath), panel);
    panel->finish();
    QVERIFY(!runTask(std::move(task)).isValid());
    QVERIFY(!ModalOverlay::covering(page.beneath));
}

void TstOverlays::rightWindow_returnsThePagesResult()
{
    QWidget window;
    uitest::showWindow(&window);
    auto *page = new QPushButton(QStringLiteral("保存"));
    QObject::connect(page, &QPushButton::clicked, page, [page] { RightWindow::closeWith(page, true); });

    auto task = DialogHelper::showRightWindow(page, &window, QStringLiteral("编辑"));
    QVERIFY(page->isVisible());
    QTest::mouseClick(page, Qt::LeftButton);
    const QVariant result = runTask(std::move(task));
    QCOMPARE(result, QVariant(true));
    QTRY_VERIFY(!window.findChild<RightWindow *>());
}

void TstOverlays::rightWindow_closesWithNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("outside click") << "outside";
    QTest::newRow("close button") << "close";
    QTest::newRow("back key") << "escape";
}

void TstOverlays::rightWindow_closesWithNothing()
{
    QFETCH(QString, how);
    QWidget window;
    auto *beneath = new QPushButton(QStringLiteral("下层"), &window);
    beneath->setGeometry(10, 10, 100, 40);
    QSignalSpy beneathClicks(beneath, &QPushButton::clicked);
    uitest::showWindow(&window);

    auto *content = new QLabel(QStringLiteral("内容"));
    // The panel's page is left as it closes: what it still awaits is dropped.
    bool disposed = false;
    new DisposeProbe(&disposed, content);
    auto task = DialogHelper::showRightWindow(content, &window, QStringLiteral("详情"));
    auto *panel = window.findChild<RightWindow *>();
    QVERIFY(panel);
    if (how == "outside")
        uitest::clickAt(&window, QPoint(50, 30)); // over the button beneath
    else if (how == "close")
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
    else
        QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(disposed);

    const QVariant result = runTask(std::move(task));
    QVERIFY(!result.isValid());
    QCOMPARE(beneathClicks.count(), 0);
}

void TstOverlays::rightWindow_widthFollowsTheFactor_data()
{
    QTest::addColumn<qreal>("flex");
    QTest::addColumn<int>("width");
    QTest::newRow("default 2.6") << 2.6 << 385;
    QTest::newRow("2.2") << 2.2 << 455;
}

void TstOverlays::rightWindow_widthFollowsTheFactor()
{
    QFETCH(qreal, flex);
    QFETCH(int, width);
    QWidget window;
    uitest::showWindow(&window);
    auto task = DialogHelper::showRightWindow(new QLabel, &window, QStringLiteral("t"), flex);
    auto *panel = window.findChild<RightWindow *>();
    QCOMPARE(panel->panel()->width(), width);
    QTRY_COMPARE(panel->panel()->geometry().right(), window.width() - 1);
    QCOMPARE(panel->panel()->height(), window.height());
    panel->finish();
    runTask(std::move(task));
}

void TstOverlays::rightWindow_eachEscClosesTheTopmost()
{
    QWidget window;
    auto *beneath = new QPushButton(QStringLiteral("页面"), &window);
    beneath->setGeometry(10, 10, 100, 40);
    uitest::showWindow(&window);
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto lower
        = DialogHelper::showRightWindow(new QPushButton(QStringLiteral("下层")), &window, QStringLiteral("下层"));
    auto upper = DialogHelper::showRightWindow(new QLabel(QStringLiteral("上层")), &window, QStringLiteral("上层"));
    QCOMPARE(window.findChildren<RightWindow *>().size(), 2);
    // Two quick presses, as from the keyboard: the second reaches the panel beneath.
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    QVERIFY(!runTask(std::move(upper)).isValid());
    QVERIFY(!runTask(std::move(lower)).isValid());
}

void TstOverlays::rightWindow_coversOnlyItsHost()
{
    // A page of a tab opens its panel over the tab's navigator, sized from it;
    // the rail beside it stays usable.
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    QPushButton *rail = shell.rail;
    Navigator *tab = shell.tab;
    QSignalSpy railClicks(rail, &QPushButton::clicked);
    uitest::showWindow(&window);
    QWidget *page = tab->currentPage();
    QVERIFY(page);

    auto task = DialogHelper::showRightWindow(new QLabel, page, QStringLiteral("t"));
    uitest::clickAt(&window, rail->geometry().center());
    QCOMPARE(railClicks.count(), 1);
    auto *panel = window.findChild<RightWindow *>();
    QVERIFY(panel && panel->isVisible());
    QCOMPARE(panel->parentWidget(), tab);
    QCOMPARE(panel->geometry(), tab->rect());
    QCOMPARE(panel->panel()->width(), qRound(tab->width() / 2.6));
    panel->finish(QStringLiteral("done"));
    QCOMPARE(runTask(std::move(task)), QVariant(QStringLiteral("done")));
}

void TstOverlays::rightWindow_fadesIn()
{
    QWidget window;
    uitest::showWindow(&window);
    auto task = DialogHelper::showRightWindow(new QLabel, &window, QStringLiteral("t"));
    auto *panel = window.findChild<RightWindow *>();
    // It slides and fades in as painted: the panel (and what the keys reach
    // in it) stands in its place from the start.
    QVERIFY(panel->panel()->graphicsEffect());
    QCOMPARE(panel->panel()->geometry().right(), panel->rect().right());
    QCOMPARE(panel->panel()->geometry().top(), 0);
    // Once in, the panel draws without the effect.
    QTRY_VERIFY(!panel->panel()->graphicsEffect());
    panel->finish();
    runTask(std::move(task));
}

void TstOverlays::rightWindow_staysOpenAfterTheDoubleClickThatOpenedIt()
{
    QWidget window;
    auto *opener = new QPushButton(QStringLiteral("更新"), &window);
    opener->setGeometry(10, 10, 100, 40);
    std::optional<QCoro::Task<QVariant>> task;
    QObject::connect(opener, &QPushButton::clicked, &window, [&] {
        if (!task)
            task.emplace(
                DialogHelper::showRightWindow(new QLabel(QStringLiteral("内容")), &window, QStringLiteral("更新")));
    });
    uitest::showWindow(&window);
    // The second press lands on the barrier that the first click opened.
    QVERIFY(testsupport::doubleClick(opener));
    QVERIFY(task);
    RightWindow *panel = uitest::openOverlay<RightWindow>(&window);
    QVERIFY(panel);
    // A later click beside the panel still closes it.
    QVERIFY(testsupport::click(panel, QPoint(50, 30)));
    QVERIFY(!runTask(std::move(*task)).isValid());
}

void TstOverlays::loadingOverlay_spinnerSwallowsTheClickAndCloses()
{
    QWidget window;
    auto *beneath = new QPushButton(QStringLiteral("提交"), &window);
    beneath->setGeometry(400, 280, 200, 40);
    QSignalSpy beneathClicks(beneath, &QPushButton::clicked);
    uitest::showWindow(&window);
    LoadingOverlay::setHost(&window);

    LoadingOverlay::show();
    QVERIFY(LoadingOverlay::current());
    QVERIFY(!testsupport::click(beneath));
    uitest::clickAt(&window, QPoint(20, 20));
    QVERIFY(!LoadingOverlay::current());
    QCOMPARE(beneathClicks.count(), 0);

    // Once it is gone, clicks reach the page again.
    QVERIFY(testsupport::click(beneath));
    QCOMPARE(beneathClicks.count(), 1);
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::loadingOverlay_spinnerCoversOnlyThePanelItCameFrom()
{
    // A submission from a panel's page: the spinner holds that page, and the
    // rail beside the panel still answers.
    Navigator::setTransitionDuration(0);
    RailAndTab shell;
    QWidget &window = shell.window;
    QPushButton *rail = shell.rail;
    Navigator *tab = shell.tab;
    QSignalSpy railClicks(rail, &QPushButton::clicked);
    uitest::showWindow(&window);
    auto *form = new QWidget;
    auto *submit = new QPushButton(QStringLiteral("提交"), form);
    submit->setGeometry(20, 20, 120, 40);
    QSignalSpy submits(submit, &QPushButton::clicked);
    QObject::connect(submit, &QPushButton::clicked, submit, [] { LoadingOverlay::show(); });
    auto task = DialogHelper::showRightWindow(form, tab->currentPage(), QStringLiteral("t"));
    auto *panel = window.findChild<RightWindow *>();
    QTRY_VERIFY(!panel->panel()->graphicsEffect());

    QVERIFY(testsupport::click(submit));
    QCOMPARE(submits.count(), 1);
    QVERIFY(LoadingOverlay::current());
    QVERIFY(panel->isAncestorOf(LoadingOverlay::current()));
    QVERIFY(!testsupport::click(submit));
    QVERIFY(testsupport::click(rail));
    QCOMPARE(railClicks.count(), 1);
    QCOMPARE(submits.count(), 1);
    LoadingOverlay::dismiss();
    panel->finish();
    runTask(std::move(task));
}

void TstOverlays::loadingOverlay_messageLeavesClicksAndKeysToThePage_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("info") << int(LoadingOverlay::Kind::info);
    QTest::newRow("error") << int(LoadingOverlay::Kind::error);
}

void TstOverlays::loadingOverlay_messageLeavesClicksAndKeysToThePage()
{
    QFETCH(int, kind);
    QWidget window;
    // Right under the message box, where a person would click while it shows.
    auto *field = new QLineEdit(&window);
    field->setGeometry(400, 290, 200, 20);
    auto *button = new QPushButton(QStringLiteral("提交"), &window);
    button->setGeometry(0, 0, 200, 40);
    QSignalSpy clicks(button, &QPushButton::clicked);
    uitest::showWindow(&window);
    LoadingOverlay::setHost(&window);

    if (LoadingOverlay::Kind(kind) == LoadingOverlay::Kind::info)
        LoadingOverlay::showInfo(QStringLiteral("请输入银行卡号"));
    else
        LoadingOverlay::showError(QStringLiteral("网络错误"));
    QVERIFY(LoadingOverlay::current());
    QVERIFY(testsupport::click(field));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6222"));
    QCOMPARE(field->text(), QStringLiteral("6222"));
    QVERIFY(testsupport::click(button));
    QCOMPARE(clicks.count(), 1);
    // The message stays for its time: a click does not close it.
    QVERIFY(LoadingOverlay::current());
    LoadingOverlay::dismiss();
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::loadingOverlay_messages_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("info") << int(LoadingOverlay::Kind::info);
    QTest::newRow("success") << int(LoadingOverlay::Kind::success);
    QTest::newRow("error") << int(LoadingOverlay::Kind::error);
}

void TstOverlays::loadingOverlay_messages()
{
    QFETCH(int, kind);
    QWidget window;
    uitest::showWindow(&window);
    LoadingOverlay::setHost(&window);
    LoadingOverlay::Style style;
    style.displayTimeMs = 50; // the message closes by itself
    LoadingOverlay::configure(style);

    const QString text = QStringLiteral("请输入内容");
    switch (LoadingOverlay::Kind(kind)) {
    case LoadingOverlay::Kind::info:
        LoadingOverlay::showInfo(text);
        break;
    case LoadingOverlay::Kind::success:
        LoadingOverlay::showSuccess(text);
        break;
    default:
        LoadingOverlay::showError(text);
        break;
    }
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(int(LoadingOverlay::current()->kind()), kind);
    QCOMPARE(LoadingOverlay::current()->text(), text);
    QCOMPARE(LoadingOverlay::current()->accessibleName(), text);
    const QPointer<LoadingOverlay> shown = LoadingOverlay::current();
    QTRY_VERIFY(!LoadingOverlay::current());
    // Hidden, its node still reads its text for a reader that comes late,
    // until the next message.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(shown && !shown->isVisible());
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(node && node->isValid());
    QCOMPARE(node->text(QAccessible::Name), text);
    LoadingOverlay::showInfo(QStringLiteral("请选择开户行"));
    QTRY_VERIFY(!shown);
    LoadingOverlay::clear();

    LoadingOverlay::configure(LoadingOverlay::Style());
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::errorToast_showsInTheErrorDisplay()
{
    QWidget window;
    uitest::showWindow(&window);
    LoadingOverlay::setHost(&window);
    MyToast::installAsToastSink();

    BaseModel model;
    model.showErrorToast(std::make_exception_ptr(HttpError::badResponse(500)));
    QVERIFY(LoadingOverlay::current());
    QCOMPARE(LoadingOverlay::current()->kind(), LoadingOverlay::Kind::error);
    QCOMPARE(LoadingOverlay::current()->text(), QStringLiteral("Http status error [500]"));
    LoadingOverlay::clear();

    // A refusal without a message shows nothing.
    model.showErrorToast(
        std::make_exception_ptr(HttpError::other(std::make_exception_ptr(NotSuccessException(QString())))));
    QVERIFY(!LoadingOverlay::current());
    setToastSink(nullptr);
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::toast_takesNoClicks()
{
    QWidget window;
    auto *beneath = new QPushButton(QStringLiteral("底部"), &window);
    beneath->setGeometry(0, 500, 1000, 100);
    QSignalSpy clicks(beneath, &QPushButton::clicked);
    uitest::showWindow(&window);
    MyToast::setHost(&window);

    MyToast::show(std::nullopt);
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("toast")));
    MyToast::show(QStringLiteral("已复制"));
    auto *toast = window.findChild<QLabel *>(QStringLiteral("toast"));
    QVERIFY(toast);
    QCOMPARE(toast->text(), QStringLiteral("已复制"));
    QCOMPARE(toast->geometry().bottom(), window.height() - 30 - 1);
    uitest::clickAt(&window, toast->geometry().center());
    QCOMPARE(clicks.count(), 1);
    MyToast::setHost(nullptr);
}

void TstOverlays::messages_areAlertsHeardAsTheyShow_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("toast") << "toast";
    QTest::newRow("info") << "info";
    QTest::newRow("success") << "success";
    QTest::newRow("error") << "error";
}

void TstOverlays::messages_areAlertsHeardAsTheyShow()
{
    QFETCH(QString, kind);
    QWidget window;
    uitest::showWindow(&window);
    MyToast::setHost(&window);
    LoadingOverlay::setHost(&window);
    ReaderListening reader;

    const QString text = QStringLiteral("请选择先调时间");
    showMessage(kind, text);
    QWidget *message = shownMessage(&window, kind);
    QVERIFY(message);
    QAccessibleInterface *node = QAccessible::queryAccessibleInterface(message);
    QCOMPARE(node->role(), QAccessible::Notification);
    QCOMPARE(node->text(QAccessible::Name), text);
    QVERIFY(treeHoldsAlert(&window, text));
    // Told once, as it shows, already named and in its role; never by an
    // alert, which no reader speaks.
    const auto told = std::count_if(heard().cbegin(), heard().cend(), [&](const Heard &event) {
        return event.type == QAccessible::ObjectShow && event.object == message && event.name == text
            && event.role == QAccessible::Notification;
    });
    QCOMPARE(told, 1);
    QVERIFY(std::none_of(
        heard().cbegin(), heard().cend(), [](const Heard &event) { return event.type == QAccessible::Alert; }));
    LoadingOverlay::clear();
    MyToast::setHost(nullptr);
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::messages_outliveTheBusyDisplay_data()
{
    QTest::addColumn<QString>("order");
    // A submission: the spinner, the form's check shows its message, then the
    // submission ends.
    QTest::newRow("check during a submission") << "spinner,message,dismiss";
    // A failure's text, then the page is busy again at once.
    QTest::newRow("spinner after a failure") << "message,spinner";
    QTest::newRow("failure, then the busy display ends") << "message,dismiss";
}

void TstOverlays::messages_outliveTheBusyDisplay()
{
    QFETCH(QString, order);
    QWidget window;
    uitest::showWindow(&window);
    LoadingOverlay::setHost(&window);
    LoadingOverlay::Style style;
    style.displayTimeMs = 400;
    LoadingOverlay::configure(style);

    const QString text = QStringLiteral("企业注册号已被占用");
    for (const QString &step : order.split(u',')) {
        if (step == u"spinner")
            LoadingOverlay::show();
        else if (step == u"message")
            LoadingOverlay::showError(text);
        else
            LoadingOverlay::dismiss();
    }
    QVERIFY(treeHoldsAlert(&window, text));
    // It stays readable until its own time is up.
    QTRY_VERIFY(!treeHoldsAlert(&window, text));
    LoadingOverlay::clear();
    LoadingOverlay::configure(LoadingOverlay::Style());
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::messages_centredOnThePanelOnOneLine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("panel");
    QTest::newRow("toast over the window") << "toast" << false;
    QTest::newRow("toast over a panel") << "toast" << true;
    QTest::newRow("info over the window") << "info" << false;
    QTest::newRow("info over a panel") << "info" << true;
}

void TstOverlays::messages_centredOnThePanelOnOneLine()
{
    QFETCH(QString, kind);
    QFETCH(bool, panel);
    QWidget window;
    uitest::showWindow(&window, QSize(1024, 640));
    MyToast::setHost(&window);
    LoadingOverlay::setHost(&window);
    std::optional<QCoro::Task<QVariant>> task;
    QRect area = window.rect();
    if (panel) {
        auto *field = new QLineEdit;
        task.emplace(DialogHelper::showRightWindow(field, &window, QStringLiteral("案件状态更新"), 2.2));
        auto *open = window.findChild<RightWindow *>();
        area = QRect(open->mapTo(&window, open->panelArea().topLeft()), open->panelArea().size());
    }

    showMessage(kind, QStringLiteral("请选择先调时间"));
    QWidget *message = shownMessage(&window, kind);
    QVERIFY(message);
    QWidget *box = kind == u"toast" ? message : message->findChild<QWidget *>(QStringLiteral("loadingBox"));
    auto *label = kind == u"toast" ? static_cast<QLabel *>(message)
                                   : message->findChild<QLabel *>(QStringLiteral("loadingText"));
    const QRect boxRect(box->mapTo(&window, QPoint(0, 0)), box->size());
    // A reader's box, which a magnifier follows, is the one drawn, not the
    // area the message covers.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(message)->rect(), QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
    QVERIFY2(qAbs(boxRect.center().x() - area.center().x()) <= 1,
        qPrintable(QStringLiteral("%1 in %2").arg(boxRect.center().x()).arg(area.center().x())));
    QVERIFY(area.contains(boxRect));
    // A short text on one line.
    QVERIFY(label->contentsRect().height() < 2 * label->fontMetrics().lineSpacing());
    QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()));

    // A long one wraps within its room.
    const QString longText = QString(90, QChar(u'长'));
    showMessage(kind, longText);
    QWidget *longMessage = shownMessage(&window, kind);
    if (kind == u"toast")
        longMessage = window.findChildren<QLabel *>(QStringLiteral("toast")).constLast();
    auto *longLabel = kind == u"toast" ? static_cast<QLabel *>(longMessage)
                                       : longMessage->findChild<QLabel *>(QStringLiteral("loadingText"));
    QCOMPARE(longLabel->text(), longText);
    QVERIFY(longLabel->contentsRect().height() >= 2 * longLabel->fontMetrics().lineSpacing());
    QVERIFY(longLabel->width() < area.width());

    LoadingOverlay::clear();
    if (auto *open = window.findChild<RightWindow *>())
        open->finish();
    if (task)
        runTask(std::move(*task));
    MyToast::setHost(nullptr);
    LoadingOverlay::setHost(nullptr);
}

void TstOverlays::messages_belongToTheLayerOnTop_data()
{
    QTest::addColumn<QString>("layers");
    QTest::newRow("a panel") << "panel";
    QTest::newRow("an alert over a panel") << "panel,alert";
    QTest::newRow("an alert") << "alert";
}

// A message shows centred on the layer on top as it shows; when that layer
// closes (a success said as its panel closes), it stays to be read, centred
// on what is on top then, never where the closed layer stood.
void TstOverlays::messages_belongToTheLayerOnTop()
{
    QFETCH(QString, layers);
    QWidget window;
    uitest::showWindow(&window, QSize(1024, 640));
    LoadingOverlay::setHost(&window);
    std::optional<QCoro::Task<QVariant>> panelTask;
    QPointer<ModalOverlay> top;
    QRect content;
    QList<QRect> contents { window.rect() };
    for (const QString &layer : layers.split(u',')) {
        if (layer == u"panel") {
            panelTask.emplace(DialogHelper::showRightWindow(new QLineEdit, &window, QStringLiteral("提现申请"), 2.2));
            auto *panel = window.findChild<RightWindow *>();
            top = panel;
            content = QRect(panel->mapTo(&window, panel->panelArea().topLeft()), panel->panelArea().size());
        } else {
            CenterAlert::Options options;
            options.cancel = QStringLiteral("取消");
            options.content = QStringLiteral("确定要解绑吗？");
            CenterAlert *alert = CenterAlert::open(&window, QStringLiteral("确定"), QStringLiteral("提示"), options);
            top = alert;
            content = QRect(alert->card()->mapTo(&window, QPoint(0, 0)), alert->card()->size());
        }
        contents << content;
    }
    QVERIFY(top);

    const QString text = QStringLiteral("代理费只能提现到机构账户");
    LoadingOverlay::showError(text);
    QPointer<LoadingOverlay> message = LoadingOverlay::current();
    QVERIFY(message);
    QCOMPARE(message->text(), text);
    auto *box = message->findChild<QWidget *>(QStringLiteral("loadingBox"));
    const auto centredOn = [&](const QRect &area) {
        const QRect boxAt(box->mapTo(&window, QPoint(0, 0)), box->size());
        const bool centred
            = qAbs(boxAt.center().x() - area.center().x()) <= 1 && qAbs(boxAt.center().y() - area.center().y()) <= 1;
        if (!centred)
            qWarning() << "box centred at" << boxAt.center() << "the area at" << area.center();
        return centred;
    };
    QVERIFY(centredOn(content));

    top->finish();
    QCOMPARE(LoadingOverlay::current(), message.data());
    QVERIFY(message->isVisible());
    QVERIFY(centredOn(contents.at(contents.size() - 2)));
    QVERIFY(treeHoldsAlert(&window, text));

    LoadingOverlay::clear();
    for (ModalOverlay *open : openLayers(&window))
        open->finish();
    if (panelTask)
        runTask(std::move(*panelTask));
    LoadingOverlay::setHost(nullptr);
}

// What a reader is told with nothing of its own to see (a choice made where
// the keys are) shows as a message for its time and then hides, as a toast
// does: no reader walking the window later finds it on show. It keeps its
// text while hidden, for a reader that comes to it late, and the next one
// shows it again by its new text; a sign-out takes it, text and all.
void TstOverlays::toldMessage_hidesOnceTold()
{
    QWidget window;
    uitest::showWindow(&window);
    auto *field = new QLineEdit(&window);
    field->show();
    ReaderListening reader;

    const QString first = QStringLiteral("先调立案，已选中");
    ReaderMessage::tell(field, first);
    QVERIFY(treeHoldsAlert(&window, first));
    QTRY_VERIFY_WITH_TIMEOUT(!treeHoldsAlert(&window, first), 4 * ReaderMessage::toldMs);
    QWidget *told = nullptr;
    for (QWidget *child : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        told = ReaderMessage::isMessage(child) ? child : told;
    QVERIFY(told && !told->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(told)->text(QAccessible::Name), first);

    heard().clear();
    const QString next = QStringLiteral("11月，已选中");
    ReaderMessage::tell(field, next);
    QVERIFY(treeHoldsAlert(&window, next));
    QVERIFY(std::any_of(heard().cbegin(), heard().cend(), [&](const Heard &event) {
        return event.type == QAccessible::ObjectShow && event.object == told && event.name == next;
    }));

    const QPointer<QWidget> gone = told;
    ReaderMessage::clearTold(&window);
    QVERIFY(!treeHoldsAlert(&window, next));
    QTRY_VERIFY(!gone);
}

} // namespace tst_overlays

CHENGXI_TEST(tst_overlays::TstOverlays);
#include "tst_overlays.moc"
