/*
 * Shows an organisation's record and lets the user change its short name, service areas,
 * description and the hiding of members' phone numbers. The build functions create the rows once
 * and register their value labels in m_values; updateFromRecord then writes the model's record
 * into them, at the start and whenever the model reports a change. A tap opens a dialog, whose
 * answer goes through edit to the model, while the switch goes through changeHidePhone. Neither
 * path writes to the labels or the switch itself, so the page shows what the record holds and not
 * what was requested.
 */
#include "ui/pages/addressList/detail/company_info_edit_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/dialog/text_input_dialog.h"
#include "ui/pages/addressList/view_model/company_info_model.h"
#include "ui/pages/addressList/widget/area_picker.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/input_filters.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QColor kSettingsGround = QColor::fromRgba(0xFFF5F5F5);
const QColor kValueGrey = QColor::fromRgba(0xFF999999);

// The on/off switch: its state follows the record, never the click alone.
class HidePhoneSwitch final : public QAbstractButton
{
public:
    explicit HidePhoneSwitch(QWidget *parent)
        : QAbstractButton(parent)
    {
        setCheckable(true);
        setFixedSize(44, 26);
        setCursor(Qt::PointingHandCursor);
        setText(QStringLiteral("隐藏成员手机号码"));
        setAccessibleName(QStringLiteral("隐藏成员手机号码"));
    }

protected:
    // QAbstractButton calls this on a click to flip the state. Left empty, it keeps the state
    // while clicked is still emitted, so changeHidePhone finds the old value and asks for its
    // opposite.
    void nextCheckState() override { }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // With the fixed size of 44 by 26 the track is 42 by 24 and the knob 20 across. The knob's
        // left edge is at 1 + 2 = 3 when off and at 43 - 2 - 20 = 21 when on, which leaves 2
        // pixels around it at either end.
        const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isChecked() ? AppStyle::primary : QColor::fromRgba(0xFFE5E5E5));
        painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);
        const qreal knob = track.height() - 4;
        const qreal x = isChecked() ? track.right() - 2 - knob : track.left() + 2;
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(x, track.top() + 2, knob, knob));
    }
};

} // namespace

CompanyInfoEditPage::CompanyInfoEditPage(Company company, QWidget *parent)
    : QWidget(parent)
    , m_model(new CompanyInfoModel(std::move(company), this))
{
    setObjectName(QStringLiteral("CompanyInfoEditPage"));
    // A child widget doesn't paint its palette's window colour by itself; without this the grey
    // ground set below would not appear.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSettingsGround);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The two build functions set m_switch and fill m_values, so they must run before
    // updateFromRecord, which uses m_switch without a check.
    column->addWidget(new MyScrollView({ buildHidePhone(), buildCompanyInfoWidgets() }, QMargins(14, 12, 14, 12)));
    connect(m_model, &BaseModel::changed, this, &CompanyInfoEditPage::updateFromRecord);
    updateFromRecord();
}

CompanyInfoEditPage::~CompanyInfoEditPage()
{
    // The model is a child of the page and is deleted by the base class destructor after this
    // body, so it is still alive for this call.
    m_model->dispose();
}

QWidget *CompanyInfoEditPage::buildHidePhone()
{
    auto *card = new RoundedCard(Qt::white, 5);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(15, 10, 15, 10);
    auto *text = new QLabel(QStringLiteral("隐藏成员手机号码"), card);
    AppStyle::setTextLook(text, Qt::black, 13);
    row->addWidget(text, 1);
    m_switch = new HidePhoneSwitch(card);
    m_switch->setObjectName(QStringLiteral("hidePhone"));
    // Connected to clicked and not to toggled, because setChecked in updateFromRecord emits
    // toggled too; showing a record would then send a request of its own.
    connect(m_switch, &QAbstractButton::clicked, this, [this] { startDetached(changeHidePhone()); });
    row->addWidget(m_switch);
    return card;
}

// Makes a row of caption and value and registers the value label for updateFromRecord. key is
// needed where a caption occurs twice on the page: registered under the caption alone, the second
// label would displace the first, which would then never be filled.
QWidget *CompanyInfoEditPage::valueRow(const QString &caption, QColor color, QWidget *parent, const QString &key)
{
    auto *value = new QLabel(parent);
    AppStyle::setTextLook(value, color, 13);
    value->setWordWrap(true);
    m_values.insert(key.isEmpty() ? caption : key, value);
    TextCell::Options options;
    options.contentWidget = value;
    options.padding = QMargins(15, 0, 15, 0);
    return new TextCell(caption, options, parent);
}

// Makes a tappable card with the title above its value, and registers the value under the title.
// The result is always a RippleWidget, which the static_casts in buildCompanyInfoWidgets depend
// on.
QAbstractButton *CompanyInfoEditPage::titledCard(const QString &title, QWidget *parent)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(15, 12, 15, 12);
    column->setSpacing(8);
    auto *caption = new QLabel(title, content);
    AppStyle::setTextLook(caption, Qt::black, 13, true);
    auto *value = new QLabel(content);
    AppStyle::setTextLook(value, kValueGrey, 13);
    value->setWordWrap(true);
    m_values.insert(title, value);
    column->addWidget(caption);
    column->addWidget(value);
    auto *card = new RippleWidget(content, parent);
    card->setBackgroundColor(Qt::white);
    card->setCornerRadius(5);
    card->setText(title);
    return card;
}

QWidget *CompanyInfoEditPage::buildCompanyInfoWidgets()
{
    auto *cards = new QWidget;
    auto *column = new QVBoxLayout(cards);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);
    auto card = [cards](const QList<QWidget *> &rows) {
        auto *box = new RoundedCard(Qt::white, 5, cards);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        for (int i = 0; i < rows.size(); ++i) {
            // Dividers stand only between rows, so the card with 7 rows gets 6 of them and none at
            // its edges.
            if (i > 0)
                boxColumn->addWidget(new HDivider(AppStyle::rule, 1, QMargins(15, 0, 15, 0), box));
            boxColumn->addWidget(rows.at(i));
        }
        return box;
    };

    LivePage<CompanyInfoEditPage> self(this);
    // The row is made without a parent because it goes straight into the RippleWidget as its
    // content.
    auto *nickName = new RippleWidget(valueRow(QStringLiteral("机构简称："), Qt::black, nullptr));
    nickName->setText(QStringLiteral("机构简称"));
    nickName->setBackgroundColor(Qt::white);
    // self is read only before the wait. A lambda's captures live in the closure and not in the
    // coroutine's frame, so reading self after co_await could touch a closure that went away with
    // the page. The same holds for the two cards below.
    nickName->setOnTapTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->goCompanyNickNameEditPage();
    });
    m_nickNameRow = nickName;
    column->addWidget(card({ valueRow(QStringLiteral("注册号："), kValueGrey, cards),
        valueRow(QStringLiteral("机构名称："), kValueGrey, cards), nickName,
        valueRow(QStringLiteral("法定代表人姓名："), kValueGrey, cards),
        valueRow(QStringLiteral("法定代表人联系方式："), kValueGrey, cards),
        valueRow(QStringLiteral("身份证号："), kValueGrey, cards),
        valueRow(QStringLiteral("证件有效期："), kValueGrey, cards) }));
    // Both identity rows repeat captions of the card above, so they are registered under keys that
    // begin with 超管, the same keys updateFromRecord uses.
    column->addWidget(card({ valueRow(QStringLiteral("指定超级管理员："), kValueGrey, cards),
        valueRow(QStringLiteral("超管姓名："), kValueGrey, cards),
        valueRow(QStringLiteral("身份证号："), kValueGrey, cards, QStringLiteral("超管身份证号：")),
        valueRow(QStringLiteral("证件有效期："), kValueGrey, cards, QStringLiteral("超管证件有效期：")) }));

    m_areaCard = titledCard(QStringLiteral("服务区域"), cards);
    static_cast<RippleWidget *>(m_areaCard)->setOnTapTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->selectAddress();
    });
    column->addWidget(m_areaCard);
    m_descriptionCard = titledCard(QStringLiteral("机构描述"), cards);
    static_cast<RippleWidget *>(m_descriptionCard)->setOnTapTask([self]() -> QCoro::Task<void> {
        if (self)
            co_await self->goCompanyDescriptionEditPage();
    });
    column->addWidget(m_descriptionCard);
    return cards;
}

// Writes the whole record into the labels, with empty text for missing values. The keys must match
// those given to valueRow and titledCard character for character, colon included: a key without a
// label is passed over silently.
void CompanyInfoEditPage::updateFromRecord()
{
    const Company &company = m_model->company();
    auto show = [this](const QString &caption, const QString &text) {
        if (QLabel *label = m_values.value(caption)) {
            label->setText(text);
            label->setAccessibleName(text);
        }
    };
    const QString none;
    show(QStringLiteral("注册号："), company.socialCreditCode.value_or(none));
    show(QStringLiteral("机构名称："), company.companyName.value_or(none));
    // Shows the full name when there is no short one. The dialog for editing it doesn't do this
    // and starts empty in that case.
    show(QStringLiteral("机构简称："), company.nickName.value_or(company.companyName.value_or(none)));
    show(QStringLiteral("法定代表人姓名："), company.corporateName.value_or(none));
    show(QStringLiteral("法定代表人联系方式："), company.corporatePhone.value_or(none));
    show(QStringLiteral("身份证号："), company.corporateIdCard.value_or(none));
    show(QStringLiteral("证件有效期："), StringUtils::getYMDDay(company.corporateIdCardExpireDate));
    show(QStringLiteral("指定超级管理员："), company.adminIsCreator ? QStringLiteral("创建人") : QStringLiteral("法定代表人"));
    show(QStringLiteral("超管姓名："), company.adminName.value_or(none));
    show(QStringLiteral("超管身份证号："), company.adminIdCard.value_or(none));
    show(QStringLiteral("超管证件有效期："), StringUtils::getYMDDay(company.adminIdCardExpireDate));
    show(QStringLiteral("服务区域"), company.serviceAreasName.value_or(none));
    show(QStringLiteral("机构描述"), company.companyDescription.value_or(none));
    // Only "1" turns the switch on; other values show it off.
    m_switch->setChecked(company.isHideMobile == QStringLiteral("1"));
}

// Takes the key, which for the administrator's identity rows differs from the visible caption. An
// unknown key gives the same empty string as an empty value.
QString CompanyInfoEditPage::shownValue(const QString &caption) const
{
    const QLabel *label = m_values.value(caption);
    return label ? label->text() : QString();
}

QCoro::Task<void> CompanyInfoEditPage::changeHidePhone()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    // The click has not changed the switch, so this is the state asked for: a switch that is on
    // gives false. It is read before the request, as the record may change the switch meanwhile.
    const bool hide = !m_switch->isChecked();
    CompanyInfoModel *model = m_model;
    // A named task: GCC 12 destroys a converted temporary in a co_await twice.
    std::function<QCoro::Task<bool>()> task = [model, hide] { return model->hidePhoneChange(hide); };
    // The result is dropped because the switch itself shows the outcome: it moves when
    // updateFromRecord reads a changed record and otherwise stays where it was.
    static_cast<void>(co_await showProgressDialog<bool>(std::move(task)));
}

QCoro::Task<void> CompanyInfoEditPage::goCompanyNickNameEditPage()
{
    LivePage<CompanyInfoEditPage> self(this);
    const std::optional<QString> text = co_await showTextInputDialog(this, QStringLiteral("请输入机构简称"),
        QStringLiteral("机构简称"), m_model->company().nickName.value_or(QString()),
        getTextInputFormatters(std::nullopt, 20));
    // Without an answer nothing is sent. An empty text is still an answer and goes on to edit, so
    // the short name can be cleared in the dialog.
    if (!self || !text)
        co_return;
    // Arguments of the callee's own types: GCC 12 mishandles converting ones.
    const std::optional<QString> none;
    // The two values not being edited are passed as none, here and in the two functions below, so
    // each dialog hands over its own value alone.
    const std::optional<QList<AddressInfo>> noAreas;
    co_await self->edit(none, text, noAreas);
}

QCoro::Task<void> CompanyInfoEditPage::goCompanyDescriptionEditPage()
{
    LivePage<CompanyInfoEditPage> self(this);
    const std::optional<QString> text = co_await showTextInputDialog(this, QStringLiteral("请输入机构描述"),
        QStringLiteral("机构描述"), m_model->company().companyDescription.value_or(QString()),
        getTextInputFormatters(std::nullopt, 200));
    if (!self || !text)
        co_return;
    const std::optional<QString> none;
    const std::optional<QList<AddressInfo>> noAreas;
    co_await self->edit(text, none, noAreas);
}

QCoro::Task<void> CompanyInfoEditPage::selectAddress()
{
    LivePage<CompanyInfoEditPage> self(this);
    const std::optional<QList<AddressInfo>> areas = co_await AreaPicker::pickServiceAreas(this);
    // Only a missing answer stops here; an empty list is passed on to edit like any other choice.
    if (!self || !areas)
        co_return;
    const std::optional<QString> none;
    co_await self->edit(none, none, areas);
}

// The common end of the three dialogs. The arguments are taken by value, so they live in the
// coroutine's frame and don't depend on the caller's variables while the request runs.
QCoro::Task<void> CompanyInfoEditPage::edit(std::optional<QString> companyDescription,
    std::optional<QString> nickName, std::optional<QList<AddressInfo>> serviceAreasList)
{
    // When begin yields nothing, for instance because it refuses a second submission, the edit is
    // dropped without a message.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    LivePage<CompanyInfoEditPage> self(this);
    // The task starts at once, while the page and its model are there.
    CompanyInfoModel *model = m_model;
    // Captures copies and the model's pointer but not the page, so the task itself never reaches
    // into the page's members.
    std::function<QCoro::Task<bool>()> task = [model, companyDescription, nickName, serviceAreasList] {
        return model->editCompany(companyDescription, nickName, serviceAreasList);
    };
    const bool done = co_await showProgressDialog<bool>(std::move(task));
    // submit lives in the coroutine's frame, so it can be ended before asking whether the page
    // still exists. It is ended after failure as well as success.
    submit->end();
    if (!self)
        co_return;
    // Only success is announced here, and only while the page exists. The labels are not touched,
    // since they follow the model's changed signal.
    if (done)
        LoadingOverlay::showSuccess(QStringLiteral("更新成功"));
}

#include "moc_company_info_edit_page.cpp"
