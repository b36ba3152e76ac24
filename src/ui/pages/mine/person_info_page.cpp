/*
 * Shows a user's profile as rows and sends the changes made to it. The provider keeps an InfoModel
 * and calls buildBody to make the rows; showUser then writes the model's values into those rows,
 * found by object name, at updates. A tap on an editable row runs a coroutine that asks for a new
 * value in a sheet, picker or panel and hands the change to updateUser, which lets one run at a
 * time. The page may be gone when such a question is answered, so the coroutines test a LivePage
 * before they touch members again. The organisation names come from CompanySelectModel, loaded
 * separately.
 */
#include "ui/pages/mine/person_info_page.h"

#include "ui/dialog/action_sheets.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/mine/auth_qualification_status_page.h"
#include "ui/pages/mine/info_attribute_edit_page.h"
#include "ui/pages/mine/view_data/practice_year_type.h"
#include "ui/pages/mine/view_model/info_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/router/organisation_scope.h"
#include "ui/util/big_image_preview.h"
#include "ui/util/k_file_picker.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_image_widget.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/svg_icon.h"
#include "util/event_bus.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"
#include "view_model/user_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// fromRgba reads the value as 0xAARRGGBB, so the leading FF makes this grey opaque. It shows in
// the margins and gaps around the white rows.
const QColor kInfoGround = QColor::fromRgba(0xFFF5F5F5);

// Joins the names with commas in the model's order. A company without a name still takes its
// place: "A", none, "B" gives "A,,B".
QString companyNames()
{
    QStringList names;
    if (CompanySelectModel *companies = CompanySelectModel::instance()) {
        for (const Company &company : companies->companies())
            names.append(company.companyName.value_or(QString()));
    }
    // The list is tested, not the joined text: no model or no companies gives the hint, while one
    // company without a name gives an empty line.
    return names.isEmpty() ? QStringLiteral("您还没有加入任何机构") : names.join(QLatin1Char(','));
}

// A profile without a code asks the user to choose; a code is turned into its enum value first and
// that into the text on show.
QString practiceYearLabel(const std::optional<QString> &code)
{
    if (!code)
        return QStringLiteral("请选择");
    return PracticeYearTypeExtension::disPlayDesc(getPracticeYearType(*code));
}

// Answers a path without the ":/" resource prefix; showUser puts it in front when it draws the
// icon.
QString qualificationIcon(CertificationStatus status)
{
    // The row's own icon for a finished certification differs from the status page's.
    if (status == CertificationStatus::succeed)
        return QStringLiteral("assets/images/icon_auth_status_success_btn.svg");
    return convertCertificationStatusIcon(status);
}

// There is no default label, so a compiler that checks enum switches can point out a state added
// later. unKnown, and a value outside the enum, end at the last return.
QString qualificationTitle(CertificationStatus status)
{
    switch (status) {
    case CertificationStatus::pending:
        return QStringLiteral("资质认证审核中");
    case CertificationStatus::succeed:
        return QStringLiteral("已完成资质认证");
    case CertificationStatus::fail:
        return QStringLiteral("资质认证失败");
    case CertificationStatus::unKnown:
        break;
    }
    return QStringLiteral("未资质认证");
}

// The pixmap is drawn for the parent's pixel ratio at the time of the call, so the 14 by 14 arrow
// stays sharp on a scaled screen.
QLabel *arrowIcon(QWidget *parent)
{
    auto *arrow = new QLabel(parent);
    arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(14, 14), AppStyle::hint,
        parent->devicePixelRatioF()));
    return arrow;
}

// A row whose tap runs until its dialog or page is done: a double click opens one.
RippleWidget *tapRow(QWidget *content, const QString &name, RippleWidget::TapTask onTap)
{
    auto *row = new RippleWidget(content);
    // This name is the key by which showUser and row() find the row. A label changed in buildBody
    // must change in showUser as well, which uses what it finds without a null test.
    row->setObjectName(name);
    row->setText(name);
    row->setBackgroundColor(Qt::white);
    // Rows given an empty function, such as the phone number, get no tap task.
    if (onTap)
        row->setOnTapTask(std::move(onTap));
    return row;
}

} // namespace

PersonInfoPage::PersonInfoPage(QWidget *parent)
    : QWidget(parent)
{
    OrganisationScope::markPersonal(this);
    setObjectName(QStringLiteral("PersonInfoPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The model is handed over with two functions: one makes the rows, the other asks the model
    // for the profile.
    m_provider = new ProviderWidget<InfoModel>(
        new InfoModel, [this](InfoModel *model, QWidget *) { return buildBody(model); },
        [](InfoModel *model) { model->initData(); });
    // The rows stay as the profile and the organisations come in, and the
    // one with the keys keeps them.
    m_provider->setUpdater([this](InfoModel *model, QWidget *) {
        showUser(model);
        return true;
    });
    column->addWidget(m_provider);
    // Must follow the making of m_provider: without a CompanySelectModel there is nothing to wait
    // for, and loadCompany goes straight on to model().
    startDetached(loadCompany());
    addListener();
}

InfoModel *PersonInfoPage::model() const
{
    return m_provider->model();
}

// Answers null while there is no body, for an unknown name and for a hidden row, as the
// qualification row is while the profile has no certification record.
QWidget *PersonInfoPage::row(const QString &name) const
{
    QWidget *body = m_provider->body();
    QWidget *row = body ? body->findChild<QWidget *>(name) : nullptr;
    return row && !row->isHidden() ? row : nullptr;
}

// Loads the organisations, then notifies through InfoModel although the profile itself is
// unchanged: the organisation row takes its text from companyNames when showUser runs, so it needs
// an update to show the loaded names.
QCoro::Task<void> PersonInfoPage::loadCompany()
{
    LivePage<PersonInfoPage> self(this);
    if (CompanySelectModel *companies = CompanySelectModel::instance())
        co_await companies->loadData();
    if (self)
        model()->notifyListeners();
}

void PersonInfoPage::addListener()
{
    // The event's text is ignored; whatever it holds, the profile is loaded again.
    EventBus::instance().addListener(
        QStringLiteral("userInfo"), this, [this](const std::optional<QString> &) { model()->initData(); });
}

// The change is taken by value, so the coroutine keeps the function and the values it captured
// alive until the task it made is done. A refused second change answers false, just like a failed
// one.
QCoro::Task<bool> PersonInfoPage::updateUser(std::function<QCoro::Task<bool>()> change)
{
    // One change at a time: a second one while a change runs is not sent.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return false;
    const bool changed = co_await change();
    // Ends the pending state for both outcomes. A failure shows no message here; it is only
    // answered as false.
    submit->end();
    if (changed) {
        // The refresh runs on its own: neither the message nor the answer waits for it.
        if (UserModel *users = UserModel::instance())
            startDetached(users->refreshUser());
        LoadingOverlay::showSuccess(QStringLiteral("修改成功"));
    }
    co_return changed;
}

// Sends the first picked photo and ignores further ones.
QCoro::Task<void> PersonInfoPage::chooseAvatar()
{
    LivePage<PersonInfoPage> self(this);
    const QList<KFile> files = co_await KFilePicker::pickPhotos();
    // The page is tested first, since model() below goes through it; an empty list means nothing
    // was picked and ends the task without a change.
    if (!self || files.isEmpty())
        co_return;
    InfoModel *target = model();
    const QString path = files.first().path;
    std::function<QCoro::Task<bool>()> change = [target, path] { return target->upAvatar(path); };
    static_cast<void>(co_await updateUser(std::move(change)));
}

QCoro::Task<void> PersonInfoPage::showReceiveStatusDialog()
{
    LivePage<PersonInfoPage> self(this);
    QStringList items;
    items << QStringLiteral("接单") << QStringLiteral("停止接单");
    const std::optional<int> index
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("接单状态"), items);
    if (!self || !index)
        co_return;
    // The index follows the order of the items above: 0 is "接单", 1 is "停止接单". Reordering the items
    // means changing this test too.
    const ReceiveOrderStatus chosen = *index == 0 ? ReceiveOrderStatus::receive : ReceiveOrderStatus::unReceive;
    // Picking the status already set sends nothing.
    if (chosen == convertReceiveOrderStatus(model()->userInfo().orderReceivingStatus))
        co_return;
    InfoModel *target = model();
    std::function<QCoro::Task<bool>()> change = [target, chosen] { return target->upReceiveStatus(chosen); };
    static_cast<void>(co_await updateUser(std::move(change)));
}

QCoro::Task<void> PersonInfoPage::showServiceAreaDialog()
{
    LivePage<PersonInfoPage> self(this);
    const std::optional<QList<AddressInfo>> chains
        = co_await showAddressSelectDialog(MinePanels::host(this), QStringLiteral("服务区域"), true);
    // Closing the dialog and confirming an empty choice end alike, so the areas can be replaced
    // here but not cleared.
    if (!self || !chains || chains->isEmpty())
        co_return;
    const QList<AddressIds> areas = AddressIds::build(*chains);
    QStringList ids;
    QStringList names;
    // Each area gives the id and the text of its deepest node. Both lists grow together, so the
    // n-th id belongs to the n-th name after joining; a missing id leaves an empty place, as in
    // "11,,13" for a second area without one.
    for (const AddressIds &area : areas) {
        ids.append(area.deepestNode.id.value_or(QString()));
        names.append(area.deepestNode.text.value_or(QString()));
    }
    InfoModel *target = model();
    const QString idText = ids.join(QLatin1Char(','));
    const QString nameText = names.join(QLatin1Char(','));
    std::function<QCoro::Task<bool>()> change
        = [target, areas, idText, nameText] { return target->upServiceArea(areas, idText, nameText); };
    static_cast<void>(co_await updateUser(std::move(change)));
}

QCoro::Task<void> PersonInfoPage::showPracticeYearDialog()
{
    LivePage<PersonInfoPage> self(this);
    QStringList items;
    // The items are made in the order of practiceYearTypeList, so the chosen index leads straight
    // back to the type in that list.
    for (PracticeYearType type : practiceYearTypeList)
        items.append(PracticeYearTypeExtension::disPlayDesc(type));
    const std::optional<int> index
        = co_await showCupertinoActionSheets(MinePanels::host(this), QStringLiteral("职业年限"), items);
    // The index is checked against the list before at() is called, which does not allow one
    // outside it.
    if (!self || !index || *index < 0 || *index >= practiceYearTypeList.size())
        co_return;
    const QString code = PracticeYearTypeExtension::value(practiceYearTypeList.at(*index));
    // The stored code is optional, and an unset one equals no code. A first choice is therefore
    // sent, while choosing the current one again is not.
    if (model()->userInfo().practiceYear == code)
        co_return;
    InfoModel *target = model();
    std::function<QCoro::Task<bool>()> change = [target, code] { return target->upPracticeYear(code); };
    static_cast<void>(co_await updateUser(std::move(change)));
}

QCoro::Task<void> PersonInfoPage::navUserDescPage()
{
    LivePage<PersonInfoPage> self(this);
    auto *editor
        = new InfoAttributeEditPage(model()->userInfo().description, getTextInputFormatters(InputType::text, 100));
    const QVariant result
        = co_await MinePanels::open(this, editor, QStringLiteral("个人描述"), DialogHelper::defaultWidthFlex);
    // An invalid QVariant means the editor gave no answer. An empty text is still a valid one, so
    // an emptied description is sent. There is no comparison with the old text, unlike in the two
    // sheets.
    if (!self || !result.isValid())
        co_return;
    InfoModel *target = model();
    const QString text = result.toString();
    std::function<QCoro::Task<bool>()> change = [target, text] { return target->upUserDesc(text); };
    static_cast<void>(co_await updateUser(std::move(change)));
}

QCoro::Task<void> PersonInfoPage::navQualification()
{
    LivePage<PersonInfoPage> self(this);
    // A missing record is read as a default-made CertificationInfo, so the conversion has a status
    // to work on either way.
    const CertificationStatus status
        = convertCertificationStatus(model()->certificationInfo().value_or(CertificationInfo {}).status);
    // An unknown status leads to the first step of the qualification, which depends on whether the
    // real name is already authenticated; every other status opens the status page.
    QWidget *page = status == CertificationStatus::unKnown
        ? MinePanels::firstQualificationStep(model()->userInfo().isRealNameAuthentication)
        : new AuthQualificationStatusPage;
    static_cast<void>(co_await MinePanels::open(
        this, page, MinePanels::kQualificationTitle.toString(), DialogHelper::defaultWidthFlex));
    // The panel's answer is not used: the profile is loaded again however it was closed, so a
    // changed status reaches the row.
    if (self)
        model()->initData();
}

QWidget *PersonInfoPage::buildBody(InfoModel *model)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    // A plain QWidget does not paint its palette's background by itself; this makes it fill the
    // grey.
    list->setAutoFillBackground(true);
    list->setPalette(QPalette(kInfoGround));
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(12, 12, 12, 12);
    rows->setSpacing(0);
    rows->addWidget(buildAvatar(model->userInfo().headImgUrl.value_or(QString())));
    rows->addSpacing(12);
    // Makes a new divider at each call, since a widget can stand in a layout only once.
    const auto rule = [list] { return new HDivider(AppStyle::rule, 1, QMargins(), list); };
    rows->addWidget(buildVTitle(QStringLiteral("手机号"), false, {}));
    rows->addWidget(rule());
    rows->addWidget(buildVTitle(QStringLiteral("姓名"), false, {}));
    rows->addWidget(rule());
    rows->addWidget(buildVTitle(QStringLiteral("接单状态"), true, [this] { return showReceiveStatusDialog(); }));
    rows->addWidget(rule());
    rows->addWidget(buildVTitle(QStringLiteral("服务区域(多选)"), true, [this] { return showServiceAreaDialog(); }));
    rows->addWidget(rule());
    rows->addWidget(buildVTitle(QStringLiteral("职业年限"), true, [this] { return showPracticeYearDialog(); }));
    rows->addWidget(rule());
    rows->addWidget(buildVTitle(QStringLiteral("所在机构"), false, {}));
    rows->addWidget(rule());
    // The last argument asks for the arrow, which the other rows made by buildVTitle go without.
    rows->addWidget(buildVTitle(
        QStringLiteral("个人描述"), true, [this] { return navUserDescPage(); }, true));
    rows->addSpacing(14);
    rows->addWidget(buildHTitle([this] { return navQualification(); }));
    // Takes up the spare height, so the rows stay together at the top of a tall window.
    rows->addStretch(1);
    scroll->setWidget(list);
    // Set before showUser, which looks up the rows through m_body.
    m_body = scroll;
    showUser(model);
    return scroll;
}

void PersonInfoPage::showUser(InfoModel *model)
{
    const UserInfo &user = model->userInfo();
    // Writes a value twice: into the label the user sees and, with the row's name, into the
    // button's own text, for example "接单状态：停止接单", by which assistive tools can name the row.
    const auto show = [this](const QString &label, const QString &value) {
        auto *row = m_body->findChild<QAbstractButton *>(label);
        row->findChild<QLabel *>(QStringLiteral("value"))->setText(value);
        row->setText(label + QStringLiteral("：") + value);
    };
    show(QStringLiteral("手机号"), user.mobile.value_or(QString()));
    show(QStringLiteral("姓名"), user.employeeName.value_or(QString()));
    show(QStringLiteral("接单状态"), receiveOrderStatusLabel(user.orderReceivingStatus));
    show(QStringLiteral("服务区域(多选)"), user.serviceAreasName.value_or(QStringLiteral("请选择")));
    show(QStringLiteral("职业年限"), practiceYearLabel(user.practiceYear));
    show(QStringLiteral("所在机构"), companyNames());
    show(QStringLiteral("个人描述"), user.description.value_or(QString()));

    // The picture is made again only for another address.
    auto *avatarRow = m_body->findChild<QWidget *>(QStringLiteral("修改头像"));
    auto *image = avatarRow->findChild<MyImageWidget *>(QStringLiteral("avatar"));
    // Compares with the address the picture was made for, so updates that leave the avatar alone
    // do not load and lay it out again.
    if (const QString avatar = user.headImgUrl.value_or(QString()); image->address() != avatar) {
        QWidget *made = buildAvatarImage(avatar, image->parentWidget());
        // replaceWidget hands back the old picture's layout item, which the caller must delete;
        // the old widget itself is left alive and is dealt with below.
        delete image->parentWidget()->layout()->replaceWidget(image, made);
        // A new widget goes to the end of the tab order; this puts it back right after its row.
        QWidget::setTabOrder(avatarRow, made);
        // Deletion waits for the event loop, so the old picture is hidden at once and does not lie
        // over the new one until then.
        image->hide();
        image->deleteLater();
    }

    auto *qualification = m_body->findChild<QAbstractButton *>(QStringLiteral("qualification"));
    const auto &record = model->certificationInfo();
    qualification->setVisible(record.has_value());
    if (record) {
        const CertificationStatus status = convertCertificationStatus(record->status);
        const QString icon = qualificationIcon(status);
        auto *iconLabel = qualification->findChild<QLabel *>(QStringLiteral("qualificationIcon"));
        // The icon's path is remembered in a property, so the SVG is drawn only when it changes.
        // The property is unset at first and reads as empty, which lets the first icon through.
        if (iconLabel->property("icon").toString() != icon) {
            iconLabel->setProperty("icon", icon);
            iconLabel->setPixmap(
                svgIcon(QStringLiteral(":/") + icon, QSize(22, 22), std::nullopt, devicePixelRatioF()));
        }
        qualification->findChild<QLabel *>(QStringLiteral("qualificationTitle"))->setText(qualificationTitle(status));
        qualification->setText(qualificationTitle(status));
    }
}

QWidget *PersonInfoPage::buildAvatarImage(const QString &avatar, QWidget *parent)
{
    MyImageWidget::Options options;
    options.radius = 25;
    options.fit = ImageFit::cover;
    // Reads the address at the time of the click, not the one this picture was made with.
    options.onImageClick = [this] { startBigImagePreview(this, model()->userInfo().headImgUrl); };
    auto *image = new MyImageWidget(50, avatar, 50, options, parent);
    image->setObjectName(QStringLiteral("avatar"));
    image->setAccessibleName(QStringLiteral("头像"));
    return image;
}

// The picture has a click of its own, which opens it large; the row's tap picks a new photo.
QWidget *PersonInfoPage::buildAvatar(const QString &avatar)
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    layout->addWidget(buildAvatarImage(avatar, content));
    auto *title = new QLabel(QStringLiteral("修改头像"), content);
    AppStyle::setTextLook(title, Qt::black, 14);
    layout->addWidget(title, 1);
    layout->addWidget(arrowIcon(content));
    return tapRow(content, QStringLiteral("修改头像"), [this] { return chooseAvatar(); });
}

// The value label is made empty under the name "value", where showUser finds it within the row.
QWidget *PersonInfoPage::buildVTitle(const QString &label, bool editable, RippleWidget::TapTask onTap, bool arrow)
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 10, 16, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto *title = new QLabel(label, content);
    AppStyle::setTextLook(title, AppStyle::secondaryText, 13);
    texts->addWidget(title);
    auto *shown = new QLabel(content);
    shown->setObjectName(QStringLiteral("value"));
    shown->setWordWrap(true);
    // editable only picks the text colour; whether the row answers a tap depends on onTap alone.
    AppStyle::setTextLook(shown, editable ? QColor(Qt::black) : AppStyle::secondaryText, 14);
    texts->addWidget(shown);
    layout->addLayout(texts, 1);
    if (arrow)
        layout->addWidget(arrowIcon(content));
    return tapRow(content, label, std::move(onTap));
}

// The icon and the title stay empty until showUser sees a record. The row gets a fixed name
// because its title changes with the status and could not serve to find it.
QWidget *PersonInfoPage::buildHTitle(RippleWidget::TapTask onTap)
{
    auto *content = new QWidget;
    auto *layout = new QHBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(10);
    auto *image = new QLabel(content);
    image->setObjectName(QStringLiteral("qualificationIcon"));
    layout->addWidget(image);
    auto *text = new QLabel(content);
    text->setObjectName(QStringLiteral("qualificationTitle"));
    AppStyle::setTextLook(text, Qt::black, 14);
    layout->addWidget(text, 1);
    layout->addWidget(arrowIcon(content));
    return tapRow(content, QStringLiteral("qualification"), std::move(onTap));
}

#include "moc_person_info_page.cpp"
