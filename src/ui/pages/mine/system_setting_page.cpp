/*
 * Lists the app's settings and runs what they open. The constructor sets the push switch and its
 * hint above the rows made by the provider and starts the model's readings; buildRows makes the
 * rows once, and showReadings rewrites the cache size and version at updates. Taps start
 * coroutines on their own, and those that ask first test that the page still lives before going
 * on. The switch works through the model: a flip asks the model, and the model's signal sets the
 * switch. Signing out leaves the page as an event.
 */
#include "ui/pages/mine/system_setting_page.h"

#include "config/build_config.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/update_dialog.h"
#include "ui/pages/mine/login_device_page.h"
#include "ui/pages/mine/update_phone_verify_old_page.h"
#include "ui/pages/mine/view_model/system_settings_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/pages/mine/widget/switch_button.h"
#include "ui/util/page_life.h"
#include "ui/util/utils.h"
#include "ui/util/web_view_page.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/net_image_cache.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/event_bus.h"
#include "util/start_detached.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace system_setting_page {

// The text with a word joiner between its characters: no line breaks inside.
QString keptTogether(const QString &text)
{
    // Puts U+2060 before each character but the first: "设置" becomes three code units, with the
    // joiner in the middle.
    QString joined;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A low surrogate is the second half of a character stored in two units; a joiner before
        // it would tear the character apart.
        if (i > 0 && !text.at(i).isLowSurrogate())
            joined += QChar(0x2060);
        joined += text.at(i);
    }
    return joined;
}

// Sets a row's title; a reader knows the row by it and the text beside it.
void setRowTitle(RippleWidget *row, const QString &title, const QLabel *beside = nullptr)
{
    // Relies on the label that item() names "rowTitle" in every row.
    row->findChild<QLabel *>(QStringLiteral("rowTitle"))->setText(title);
    // The text beside is copied now, so a caller must set that label before calling this.
    row->setText(beside ? title + QLatin1Char(' ') + beside->text() : title);
}

} // namespace system_setting_page

SystemSettingPage::SystemSettingPage(QWidget *parent)
    : QWidget(parent)
    , m_switch(new SwitchButton(QStringLiteral("消息推送")))
{
    setObjectName(QStringLiteral("SystemSettingPage"));
    setAutoFillBackground(true);
    setPalette(QPalette(Qt::white));
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The rows scroll where the window is short; "退出登录" stands below them.
    auto *rowsBox = new QScrollArea(this);
    rowsBox->setObjectName(QStringLiteral("settingRows"));
    rowsBox->setFrameShape(QFrame::NoFrame);
    rowsBox->setWidgetResizable(true);
    rowsBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *rowsContent = new QWidget;
    // Never squeezed below its rows' height: the box scrolls instead.
    rowsContent->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    rowsContent->setAutoFillBackground(true);
    rowsContent->setPalette(QPalette(Qt::white));
    auto *column = new QVBoxLayout(rowsContent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The switch row stands outside the rebuilt rows: it follows the switch's
    // own value alone.
    auto *pushRow = new QWidget(rowsContent);
    auto *pushLayout = new QHBoxLayout(pushRow);
    pushLayout->setContentsMargins(16, 12, 16, 4);
    auto *pushTitle = new QLabel(QStringLiteral("消息推送"), pushRow);
    AppStyle::setTextLook(pushTitle, Qt::black, 15);
    pushLayout->addWidget(pushTitle, 1);
    // The switch was made without a parent in the initialiser list; from here the row owns it.
    m_switch->setParent(pushRow);
    pushLayout->addWidget(m_switch);
    column->addWidget(pushRow);
    // Lines break between its phrases only, never inside a word ("设置").
    const QStringList phrases { QStringLiteral("要开启或关闭推送通知，"), QStringLiteral("可在系统“设置”-“应用通知”中"),
        QStringLiteral(" "), QStringLiteral("进行设置") };
    QString shown;
    for (const QString &phrase : phrases)
        shown += system_setting_page::keptTogether(phrase);
    auto *hint = new QLabel(shown, rowsContent);
    m_hint = hint;
    hint->setObjectName(QStringLiteral("pushHint"));
    // The accessible name is the plain sentence, without the word joiners put into the text on
    // show.
    hint->setAccessibleName(phrases.join(QString()));
    hint->setWordWrap(true);
    // Lets eventFilter follow the hint's width; m_hint is set before, since the filter compares
    // with it.
    hint->installEventFilter(this);
    hint->setContentsMargins(16, 0, 16, 10);
    AppStyle::setTextLook(hint, AppStyle::secondaryText, 11);
    column->addWidget(hint);

    m_provider = new ProviderWidget<SystemSettingsModel>(
        new SystemSettingsModel, [this](SystemSettingsModel *model, QWidget *) { return buildRows(model); });
    // The rows stay as the readings come in, and the one with the keys keeps them.
    m_provider->setUpdater([this](SystemSettingsModel *model, QWidget *) {
        showReadings(model);
        return true;
    });
    column->addWidget(m_provider, 1);
    rowsBox->setWidget(rowsContent);
    page->addWidget(rowsBox, 1);
    // Built with the tab, hidden or not: the readings start now.
    startDetached(model()->initData());
    // A flip is only a request here: setNewsNotify takes it to the model.
    connect(m_switch, &SwitchButton::flipRequested, this, [this](bool on) { startDetached(setNewsNotify(on)); });
    connect(model(), &SystemSettingsModel::newsNotifyChanged, m_switch, &SwitchButton::setChecked);
    // The signal tells of changes only, and the readings were started before it was connected, so
    // the value the model has by now is read once directly.
    m_switch->setChecked(model()->newsNotify());

    auto *bar = new QWidget(this);
    auto *barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(16, 10, 16, 16);
    MyButton::Options button;
    button.key = QStringLiteral("logout");
    button.text = QStringLiteral("退出登录");
    button.fontSize = 15;
    // Signing out is local: the root page answers the event.
    button.onTap = [] { EventBus::instance().commit(QStringLiteral("Logout")); };
    m_logout = new MyButton(button, bar);
    barLayout->addWidget(m_logout);
    // The bar is added to the page, not to the scrolled content, so the button keeps its place
    // while the rows move.
    page->addWidget(bar);
}

bool SystemSettingPage::eventFilter(QObject *watched, QEvent *event)
{
    // A layout's least height counts a wrapped label as one line: the hint
    // asks for all of its lines, so the page is never laid out shorter.
    if (watched == m_hint && event->type() == QEvent::Resize)
        m_hint->setMinimumHeight(m_hint->heightForWidth(m_hint->width()));
    // The resize is watched but not taken: the base class lets it go on to the label.
    return QWidget::eventFilter(watched, event);
}

SystemSettingsModel *SystemSettingPage::model() const
{
    return m_provider->model();
}

// Matches the start of a title, because some titles end in readings: "清除缓存" finds the row whatever
// size follows. The first match is answered, or null if there is none or the rows are not built.
QWidget *SystemSettingPage::row(const QString &titleStart) const
{
    QWidget *body = m_provider->body();
    if (!body)
        return nullptr;
    for (auto *candidate : body->findChildren<RippleWidget *>(QStringLiteral("settingRow"))) {
        if (candidate->text().startsWith(titleStart))
            return candidate;
    }
    return nullptr;
}

// Answers an empty text as long as the version row does not exist.
QString SystemSettingPage::versionState() const
{
    QWidget *version = row(QStringLiteral("系统版本"));
    auto *state = version ? version->findChild<QLabel *>(QStringLiteral("versionState")) : nullptr;
    return state ? state->text() : QString();
}

QCoro::Task<void> SystemSettingPage::setNewsNotify(bool on)
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    // While another change runs, the new flip is dropped.
    if (!submit)
        co_return;
    // The outcome is not looked at; the switch moves when the model signals its new value.
    static_cast<void>(co_await model()->setNewsNotify(on));
}

QCoro::Task<void> SystemSettingPage::showAccountSecurityDialog()
{
    LivePage<SystemSettingPage> self(this);
    QStringList items;
    items << QStringLiteral("修改登录手机号") << QStringLiteral("登录设备管理");
    const std::optional<int> choice
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("账户安全"), items);
    if (!self || !choice)
        co_return;
    // The index follows the order of the items above: 0 changes the phone number, 1 opens the
    // devices.
    if (*choice == 0)
        MinePanels::show(
            this, new UpdatePhoneVerifyOldPage, QStringLiteral("修改登录手机号"), DialogHelper::defaultWidthFlex);
    else
        MinePanels::show(this, new LoginDevicePage, QStringLiteral("账户安全"), DialogHelper::defaultWidthFlex);
}

QCoro::Task<void> SystemSettingPage::showClearCacheDialog()
{
    CenterAlertOptions options;
    options.cancel = QStringLiteral("取消");
    options.content = QStringLiteral("清除缓存后，不会丢失你的设备数据和个人信息");
    LivePage<SystemSettingPage> self(this);
    // The callback keeps its own LivePage instead of a bare pointer, since the alert calls it
    // later and the page may be gone by then. Clearing is started without waiting, so it does not
    // hold up the alert.
    options.confirmCallback = [self] {
        if (self)
            startDetached(self->clearCache());
    };
    co_await CenterAlert::show(this, QStringLiteral("立即清除"), QStringLiteral("是否清除缓存？"), options);
}

QCoro::Task<void> SystemSettingPage::clearCache()
{
    LoadingOverlay::show(QStringLiteral("正在清除"));
    // The picture index is an open database inside the cache: it lets go
    // first and opens again at the next picture.
    NetImageCache::instance().closeIndex();
    // After this wait only the local result and the overlay are used, not the page, so no LivePage
    // is needed here.
    const bool cleared = co_await model()->clearCacheFile();
    if (cleared)
        LoadingOverlay::showSuccess(QStringLiteral("已清空全部缓存"));
    else
        LoadingOverlay::showError(QStringLiteral("缓存清除失败"));
}

QCoro::Task<void> SystemSettingPage::showPrivacyPolicyDialog()
{
    LivePage<SystemSettingPage> self(this);
    QStringList items;
    items << QStringLiteral("服务协议") << QStringLiteral("隐私政策");
    const std::optional<int> choice
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("服务协议和隐私政策"), items);
    if (!self || !choice)
        co_return;
    // The order of the items decides again: 0 opens the user agreement, 1 the privacy agreement.
    WebViewPage::nav(this, *choice == 0 ? buildConfig().userAgreementUrl() : buildConfig().privacyAgreementUrl());
}

QCoro::Task<void> SystemSettingPage::showUpdateDialog()
{
    LivePage<SystemSettingPage> self(this);
    // The remote version is dereferenced only behind this test, so the model must have one
    // whenever it reports a newer version.
    if (model()->isHaveNewVersion())
        co_await UpdateDialog::show(this, *model()->remoteVersion());
    // Reads again in both cases: without a newer version the tap opens no dialog and serves as a
    // fresh check.
    if (self)
        startDetached(model()->initData());
}

QWidget *SystemSettingPage::buildRows(SystemSettingsModel *model)
{
    // The rows at their own height; the page's scroll box holds them.
    auto *list = new QWidget;
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(Qt::white));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const auto rule = [list] { return new HDivider(AppStyle::rule, 1, QMargins(16, 0, 16, 0), list); };
    rows->addWidget(item(QStringLiteral("账户安全"), [this] { startDetached(showAccountSecurityDialog()); }));
    rows->addWidget(rule());
    // Made with an empty title and kept in a member, since showReadings writes the title with the
    // cache size.
    m_cacheRow = item(QString(), [this] { startDetached(showClearCacheDialog()); });
    rows->addWidget(m_cacheRow);
    rows->addWidget(rule());
    rows->addWidget(item(QStringLiteral("服务协议和隐私政策"), [this] { startDetached(showPrivacyPolicyDialog()); }));
    rows->addWidget(rule());
    // Has no parent yet; item() gives it one when it places the label in the row.
    m_versionState = new QLabel;
    m_versionState->setObjectName(QStringLiteral("versionState"));
    m_versionRow = item(
        QString(), [this] { startDetached(showUpdateDialog()); }, m_versionState);
    rows->addWidget(m_versionRow);
    rows->addWidget(rule());
    rows->addWidget(item(QStringLiteral("软件下载"), [] {
        // The launcher's answer is not shown.
        startDetached(Utils::launchWebURL(buildConfig().downloadUrl));
    }));
    rows->addStretch(1);
    // Comes after the rows are made, because it writes through m_cacheRow, m_versionState and
    // m_versionRow.
    showReadings(model);
    return list;
}

void SystemSettingPage::showReadings(SystemSettingsModel *model)
{
    using system_setting_page::setRowTitle;
    setRowTitle(m_cacheRow, QStringLiteral("清除缓存（") + model->cacheSize() + QStringLiteral("）"));
    const bool newer = model->isHaveNewVersion();
    // Set before the row's title below, which copies this text into the row's own; the other way
    // round the row would carry the previous state.
    m_versionState->setText(newer ? QStringLiteral("获取最新版本") : QStringLiteral("已是最新版本"));
    AppStyle::setTextLook(m_versionState, newer ? AppStyle::primary : AppStyle::secondaryText, 13);
    setRowTitle(m_versionRow, QStringLiteral("系统版本：V") + model->versionName(), m_versionState);
}

// Builds one row from a title, an optional label beside it and an optional arrow. Title and label
// are laid out in the content, which the RippleWidget then wraps.
RippleWidget *SystemSettingPage::item(const QString &title, std::function<void()> onTap, QLabel *subTitle, bool isArrow)
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(6);
    auto *label = new QLabel(title, content);
    label->setObjectName(QStringLiteral("rowTitle"));
    AppStyle::setTextLook(label, Qt::black, 15);
    // The stretch gives the title the spare width and pushes the label and the arrow to the right
    // edge.
    layout->addWidget(label, 1);
    if (subTitle) {
        subTitle->setParent(content);
        layout->addWidget(subTitle);
    }
    if (isArrow) {
        auto *arrow = new QLabel(content);
        arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint,
            devicePixelRatioF()));
        layout->addWidget(arrow);
    }
    auto *row = new RippleWidget(content);
    // All rows share this name, so row() gathers them by it and then tells them apart by their
    // text.
    row->setObjectName(QStringLiteral("settingRow"));
    system_setting_page::setRowTitle(row, title, subTitle);
    row->setBackgroundColor(Qt::white);
    // Never squeezed below its own height.
    row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // An empty function leaves the row without a tap handler.
    if (onTap)
        row->setOnTap(std::move(onTap));
    return row;
}

#include "moc_system_setting_page.cpp"
