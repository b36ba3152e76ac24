// Renders the shared views into one picture (argv[1], default gallery.png)
// and the pickers and reminders into a second one beside it ("-dialogs"
// before the suffix), so they can be looked at without a display.
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/center_dialog.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/dialog/update_dialog.h"
#include "ui/dialog/user_agree_dialog.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/addressList/view_model/address_model.h"
#include "ui/pages/home/user_info_settings_notify_dialog.h"
#include "ui/widgets/address_list_widget.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/list_cell_title.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/sms_code_btn.h"
#include "ui/widgets/sms_input_text_field.h"
#include "ui/widgets/star_text.h"
#include "ui/widgets/text_cell.h"
#include "ui/widgets/watermark_widget.h"
#include "ui/widgets/wheel_picker.h"
#include "view_model/company_select_model.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

// Builds the shared widgets with sample data, shows them in real windows and saves what those
// windows paint. main() fills the left and middle columns, leaves the right one for overlays, and
// then lets timers take over: one opens the overlays, a later one grabs the window, calls
// saveDialogs() for the second picture and quits. The work is spread over timers because layouts
// and overlays need a running event loop before they look finished. galleryAreas() feeds both area
// pickers, directly for the wheels and through galleryTree() for the tree, while sent() answers
// true to the SMS buttons without any request.
static QCoro::Task<bool> sent()
{
    co_return true;
}

// Three levels of nesting, province, city and district. A node without a second argument to the
// helper is a leaf, because its child list defaults to empty.
static QList<AddressInfo> galleryAreas()
{
    auto area = [](const char *name, QList<AddressInfo> nodes = {}) {
        // The same text serves as both of the first two constructor arguments, so a sample area
        // needs naming only once.
        return AddressInfo(QString::fromUtf8(name), QString::fromUtf8(name), std::move(nodes));
    };
    return {
        area("浙江省",
            { area("杭州市", { area("西湖区"), area("滨江区"), area("余杭区") }), area("宁波市", { area("鄞州区") }) }),
        area("上海市", { area("黄浦区") }), area("江苏省", { area("南京市", { area("玄武区") }) })
    };
}

// Loader handed to AddressModel as a function. It puts the provinces under one root node, so the
// tree is a level deeper than the list the wheels get.
static QCoro::Task<QList<AddressInfo>> galleryTree()
{
    QList<AddressInfo> provinces = galleryAreas();
    // Marks the path 浙江省, 杭州市 as expanded before the list goes into the root. saveDialogs() relies
    // on this: 宁波市 is a child of 浙江省 and can only be found there while that province is open.
    provinces[0].expanded = true;
    provinces[0].nodes[0].expanded = true;
    co_return QList<AddressInfo> { AddressInfo(QStringLiteral("0"), QStringLiteral("中国"), provinces) };
}

// The pickers and reminders side by side, each over a column of its own.
static void saveDialogs(const QString &out)
{
    QWidget window;
    window.resize(1600, 640);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(0xED, 0xED, 0xED)));
    auto *row = new QHBoxLayout(&window);
    QList<QWidget *> hosts;
    // Equal stretch splits the 1600 px into four columns of a little under 400 px each, once
    // margins and spacing are taken off.
    for (int i = 0; i < 4; ++i) {
        hosts << new QWidget;
        row->addWidget(hosts.last(), 1);
    }
    // The layout gives the hosts their real sizes when the window is shown. Doing this before any
    // dialog opens means each one meets a host that already has its column's geometry.
    window.show();
    QCoreApplication::processEvents();

    auto *wheels = new QWidget;
    auto *wheelColumn = new QVBoxLayout(wheels);
    wheelColumn->setContentsMargins(0, 4, 0, 0);
    wheelColumn->addWidget(new AddressListWidget(galleryAreas(), std::make_shared<AddressSelectorController>()));
    // A plain QWidget paints no background of its own, so the white palette shows only with auto
    // fill switched on.
    wheels->setAutoFillBackground(true);
    wheels->setPalette(QPalette(Qt::white));
    (new CenterDialog(wheels, hosts[0], QStringLiteral("地区"), {}, 350, 380))->open();

    auto *tree = new AddressSelectorDialogPage({}, new AddressModel(&galleryTree));
    (new CenterDialog(tree, hosts[1], QStringLiteral("服务区域"), {}, 350, 380))->open();

    AppRemoteVersionInfo version;
    version.hasUpdate = true;
    version.path = QStringLiteral("https://example.com/download");
    version.content = QStringLiteral("1. 新增服务区域选择\n2. 修复已知问题");
    (new UpdateDialog(version, hosts[2]))->open();
    (new UserInfoSettingsNotify(hosts[3]))->open();

    QCoreApplication::processEvents();
    // processEvents() handles just what is already pending. This local loop keeps timers and
    // deferred work running for 400 ms more, so the dialogs can settle before the grab.
    QEventLoop wait;
    QTimer::singleShot(400, &wait, &QEventLoop::quit);
    wait.exec();
    // Tick a city so the picture shows both check states.
    if (auto *areas = window.findChild<QTreeView *>(QStringLiteral("areaTree"))) {
        // indexBelow() follows the rows as displayed and skips the children of collapsed nodes, so
        // the walk depends on the expanded flags set in galleryTree(). It ends when there is no
        // row below and an invalid index comes back. If the tree view is not found, the tick is
        // skipped and the picture is still saved.
        for (QModelIndex row = areas->model()->index(0, 0); row.isValid(); row = areas->indexBelow(row)) {
            if (row.data().toString() == QStringLiteral("宁波市"))
                areas->model()->setData(row, Qt::Checked, Qt::CheckStateRole);
        }
    }
    QCoreApplication::processEvents();
    // grab() paints the window together with its child widgets, and save() takes the image format
    // from the file name's suffix.
    window.grab().save(out);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Set before the first widget is made, so they all start from a font meant for the Chinese
    // labels. Qt substitutes another family if this one is not installed.
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    QApplication::setFont(font);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery.png");

    QWidget window;
    window.resize(1334, 750);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(0xED, 0xED, 0xED)));
    auto *columns = new QHBoxLayout(&window);

    auto *left = new QWidget;
    left->setAutoFillBackground(true);
    left->setPalette(QPalette(Qt::white));
    auto *l = new QVBoxLayout(left);
    l->addWidget(new MyAppBar(QStringLiteral("案件详情")));
    l->addWidget(new AppBarTitle(QStringLiteral("首页")));
    MyButton::Options o;
    o.text = QStringLiteral("登录");
    o.onTap = [] {};
    l->addWidget(new MyButton(o));
    // Unlike the button above, this one gets no onTap, so the picture holds a button with a
    // handler and one without.
    MyButton::Options d;
    d.text = QStringLiteral("不可用");
    l->addWidget(new MyButton(d));
    auto *sms = new SmsCodeBtn([] { return sent(); });
    l->addWidget(sms, 0, Qt::AlignLeft);
    auto *counting = new SmsCodeBtn([] { return sent(); });
    // Started by hand, because nobody clicks here. The two SMS buttons then show the idle and the
    // counting state side by side.
    counting->startCountdown();
    l->addWidget(counting, 0, Qt::AlignLeft);
    auto *boxes = new SmsInputTextField;
    boxes->field()->setText(QStringLiteral("123"));
    l->addWidget(boxes);
    FormFieldOptions fo;
    fo.inputType = InputType::decimal;
    // The loop runs over a member of a temporary, whose lifetime the range-for extends to the end
    // of the loop. Each view is added in the order the builder returned it, and the layout's
    // widget becomes its parent.
    for (QWidget *w : buildVerticalTitleTextFieldItem(QStringLiteral("还款金额"), fo).views)
        l->addWidget(w);
    FormFieldOptions fc;
    fc.showCalendar = true;
    fc.onTap = [] {};
    for (QWidget *w : buildVerticalTitleTextFieldItem(QStringLiteral("开庭日期"), fc).views)
        l->addWidget(w);
    l->addWidget(new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("确认"), [] {}, [] {}));
    // Takes up the spare height, so the widgets above stay packed at the top instead of being
    // spread out.
    l->addStretch(1);
    columns->addWidget(left, 1);

    auto *middle = new QWidget;
    auto *m = new QVBoxLayout(middle);
    DatePickerOptions dp;
    dp.showDateAndTime = true;
    auto *picker = new DatePickerPanel(dp);
    picker->setStyleSheet(QStringLiteral("background: white;"));
    picker->setFixedHeight(300);
    m->addWidget(picker);
    auto *wheel = new WheelPicker({ "一月", "二月", "三月", "四月", "五月", "六月" }, 40);
    // The index counts from zero, so 2 selects 三月 and leaves entries on both sides of the
    // selection.
    wheel->setCurrentIndex(2);
    wheel->setStyleSheet(QStringLiteral("background: white;"));
    m->addWidget(wheel);
    m->addWidget(new CommonSearchView([](const QString &) {}, QStringLiteral("请输入债务方姓名")));
    ListCellTitle::Options lo;
    lo.title = ListCellTitle::label(QStringLiteral("澄溪律师事务所"));
    lo.subtitle = ListCellTitle::label(QStringLiteral("已选"), true);
    lo.divider = true;
    lo.onTap = [] {};
    m->addWidget(new ListCellTitle(lo));
    TextCell::Options to;
    to.content = 12000.0;
    to.padding = QMargins(16, 0, 16, 0);
    auto *amount = new TextCell(QStringLiteral("起诉金额："), to);
    amount->setStyleSheet(QStringLiteral("background: white;"));
    m->addWidget(amount);
    QList<FileUploadInfo> files;
    for (const char *suffix : { "pdf", "docx", "jpg" }) {
        FileUploadInfo file;
        // The three files differ only by type: "pdf" gives the id "f-pdf" and the suffix "pdf".
        file.id = QStringLiteral("f-") + QLatin1String(suffix);
        file.fileSuffix = QString::fromLatin1(suffix);
        files << file;
    }
    auto *thumbnails = new FileListReviewWidget(files);
    thumbnails->setStyleSheet(QStringLiteral("background: white;"));
    m->addWidget(thumbnails);
    // Case views: badges, a stateless check box, a link, the status menu
    // and an upload section with a tile whose file is gone (stays at 0 %).
    auto *badges = new QWidget;
    auto *badgeRow = new QHBoxLayout(badges);
    for (auto status : { CaseReviewStatus::underReview, CaseReviewStatus::passed, CaseReviewStatus::rejected,
             CaseReviewStatus::cancelled })
        badgeRow->addWidget(buildCaseReviewStatusWidget(status, 54));
    badgeRow->addWidget(new StatusButton(QStringLiteral("无类型"), std::nullopt, 54));
    badgeRow->addStretch(1);
    m->addWidget(badges);
    auto *choices = new QWidget;
    auto *choiceRow = new QHBoxLayout(choices);
    choiceRow->addWidget(new NoStateRoundCheckBox([](bool) {}, true, new QLabel(QStringLiteral("全选"))));
    choiceRow->addWidget(new LinkText(
        QStringLiteral("查看协议"), [] {}, 13));
    choiceRow->addWidget(buildSelectStatusItem(
        QStringLiteral("已立案"), [] {}, true));
    choiceRow->addWidget(buildSelectStatusItem(
        QStringLiteral("已开庭"), [] {}, false));
    choiceRow->addStretch(1);
    m->addWidget(choices);
    // Parented to the window and not to the column, so the controller lives until main() returns.
    auto *uploads = new FileBulkUploadWidgetController(&window);
    uploads->addItemControllers({ FileUploadProgressItemController::init(QStringLiteral("/nonexistent/判决书.jpg")) });
    m->addWidget(buildFileUpdateItem(QStringLiteral("判决书"), uploads));
    // The pull-to-refresh list, its header open and its footer at the end.
    auto *list = new RefreshListView;
    // The list owns the model, which therefore lasts as long as the view that reads from it.
    auto *texts = new QStringListModel(
        { QStringLiteral("第 1 行"), QStringLiteral("第 2 行"), QStringLiteral("第 3 行") }, list);
    QListView *rows = RowDelegate::newList(texts);
    new RowDelegate(rows,
        RowDelegate::Options { [](const QModelIndex &, int) { return 36; },
            [](QPainter &p, const QRect &rect, const QModelIndex &index, bool) {
                // Leaves the bottom pixel line unpainted: of a rect 36 px high, 35 are filled, and
                // the view's background shows through as a divider.
                p.fillRect(rect.adjusted(0, 0, 0, -1), Qt::white);
                p.drawText(rect.adjusted(12, 0, 0, 0), Qt::AlignVCenter, index.data().toString());
            } });
    list->setView(rows);
    list->setFooterAlwaysShown(true);
    list->setFixedHeight(150);
    m->addWidget(list);
    columns->addWidget(middle, 1);

    // Stays empty here. The timer below uses it as the host for the side panel and the loading
    // overlay.
    auto *right = new QWidget;
    columns->addWidget(right, 1);

    window.show();
    auto *alertHost = middle;
    Q_UNUSED(alertHost);
    // Lies over all the columns and belongs to no layout, so its geometry is set by hand after the
    // window has its size. A child created after its parent was shown also stays hidden until
    // show() is called on it.
    auto *watermark = new WatermarkWidget(QStringLiteral("张三\n2024-06-10"), QColor(0, 0, 0, 40), 18, 3, 10, &window);
    watermark->setGeometry(window.rect());
    watermark->show();

    // Fires inside app.exec(), when the columns have been laid out. Capturing by reference works
    // because main() does not leave its scope until exec() returns.
    QTimer::singleShot(100, [&] {
        auto *panel = new RightWindow(new QLabel(QStringLiteral("  面板内容")), right, QStringLiteral("文件预览"), 1.2);
        panel->open();
        CenterAlert::Options ao;
        ao.cancel = QStringLiteral("取消");
        ao.content = QStringLiteral("确定要退出登录吗？");
        CenterAlert::open(middle, QStringLiteral("确定"), QStringLiteral("提示"), ao);
        // The overlay is reached through static calls, so its host is set before the message is
        // shown.
        LoadingOverlay::setHost(right);
        LoadingOverlay::showSuccess(QStringLiteral("提交成功"));
    });
    CompanySelectModel companies;
    Company firm;
    firm.id = QStringLiteral("c1");
    firm.companyName = QStringLiteral("澄溪律师事务所");
    Company mediation;
    mediation.id = QStringLiteral("c2");
    mediation.companyName = QStringLiteral("东湖调解中心");
    companies.setSelectedCompanies({ firm, mediation }, false);
    // The result is kept in a variable so that it lives to the end of main() and is not destroyed
    // at once. The model is declared earlier and so outlives it.
    auto menu = CompanySelectDialog::show(&window, &companies);

    // Leaves about 700 ms after the overlays open for them to settle before the grab.
    QTimer::singleShot(800, [&] {
        window.grab().save(out);
        const int dot = int(out.lastIndexOf(u'.'));
        // The suffix is kept at the end: for "gallery.png" the dot is at 7, which gives "gallery"
        // + "-dialogs" + ".png". Without a dot the index is -1 and the text is simply appended.
        saveDialogs(
            dot < 0 ? out + QStringLiteral("-dialogs") : out.left(dot) + QStringLiteral("-dialogs") + out.mid(dot));
        // Comes after saveDialogs(), which runs an event loop of its own inside this callback and
        // has to finish first.
        app.quit();
    });
    return app.exec();
}
