/*
 * Decides whether the stored user still has to complete the profile, and runs the card that
 * collects practice years and service areas. The static show() refreshes the user, reads the
 * stored copy and, if something is missing, opens the card over the caller's window and waits for
 * it to close. The pickers keep their choices in m_practiceYear and m_areas and write the readable
 * text into the fields; submit() sends those members, taking from the stored user whatever was not
 * picked. Work that resumes after a co_await checks a QPointer or LivePage before it uses the
 * widget again.
 */
#include "ui/pages/home/user_info_settings_notify_dialog.h"

#include "manager/sp_helper.h"
#include "net/service/user_service.h"
#include "ui/access/keyboard_focus.h"
#include "ui/access/keyboard_util.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/addressList/selector/address_selector_dialog_page.h"
#include "ui/pages/mine/view_data/practice_year_type.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_toast.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "view_model/user_model.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace user_info_notify {

constexpr int minLines = 2;
constexpr int maxLines = 10;
constexpr int fieldPadding = 6;

// A read-only field of two to ten lines that opens a choice when tapped.
class ChoiceField final : public QAbstractButton
{
public:
    explicit ChoiceField(const QString &caption)
        : m_caption(caption)
    {
        setFont(AppStyle::font(14));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Its text starts at the left edge, as a text field's does.
        KeyboardFocus::ringOutside(this);
        setValue(QString());
    }

    void setValue(const QString &value)
    {
        setText(value);
        // Assistive tools get the caption together with the value, for example "职业年限：请选择" while
        // nothing is chosen, the same prompt that paintEvent() draws.
        setAccessibleName(m_caption + QStringLiteral("：") + (value.isEmpty() ? QStringLiteral("请选择") : value));
        // heightForWidth() depends on the text, so the layout must ask for the height again;
        // update() alone would only repaint at the old size.
        updateGeometry();
        update();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const int lineHeight = qRound(fontMetrics().height() * 1.25);
        const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, qMax(1, width), 100000), Qt::TextWordWrap, text());
        // Rounds the measured height up to whole lines, then bounds it. With a font height of 17,
        // text measuring 51 gives (51 + 16) / 17 = 3 lines, so the field is 3 * 21 + 12 = 75 high;
        // an empty field still takes two lines, 54.
        const int lines
            = qBound(minLines, (bounds.height() + fontMetrics().height() - 1) / fontMetrics().height(), maxLines);
        return lines * lineHeight + 2 * fieldPadding;
    }
    QSize sizeHint() const override { return { 240, heightForWidth(240) }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The same padding that heightForWidth() adds above and below; the two must change
        // together or the text loses room.
        const QRect area = rect().adjusted(0, fieldPadding, 0, -fieldPadding);
        if (text().isEmpty()) {
            painter.setPen(AppStyle::argb(0xFFBBBBBB));
            painter.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("请选择"));
            return;
        }
        painter.setPen(AppStyle::argb(0xFF333333));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text());
    }

private:
    QString m_caption;
};

QLabel *label(const QString &text, const QColor &color, int size)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    AppStyle::setTextLook(label, color, size);
    return label;
}

// The text button "暂不填写".
class PostponeButton final : public QAbstractButton
{
public:
    PostponeButton()
    {
        setText(QStringLiteral("暂不填写"));
        setFont(AppStyle::font(13));
        setCursor(Qt::PointingHandCursor);
    }
    // Room around the centred text, 12 at each side and 10 above and below, which also enlarges
    // the area that takes the click.
    QSize sizeHint() const override { return fontMetrics().size(0, text()) + QSize(24, 20); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(AppStyle::hint);
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

// The area's name and id are its deepest node's.
QStringList deepest(const QList<AddressInfo> &areas, bool ids)
{
    QStringList values;
    // A missing id or name becomes an empty string instead of being skipped, so for the same areas
    // the list of ids and the list of names keep equal length and order.
    for (const AddressIds &entry : AddressIds::build(areas))
        values.append((ids ? entry.deepestNode.id : entry.deepestNode.text).value_or(QString()));
    return values;
}

} // namespace user_info_notify

using user_info_notify::ChoiceField;

QCoro::Task<void> UserInfoSettingsNotifyDialog::show(QWidget *context)
{
    // The refresh below suspends this coroutine, and the calling widget may be destroyed before it
    // resumes.
    QPointer<QWidget> caller(context);
    if (UserModel *users = UserModel::instance()) {
        const bool refreshed = co_await users->refreshUser();
        Q_UNUSED(refreshed)
    }
    if (!caller)
        co_return;
    const std::optional<UserInfo> user = SpHelper::getUserInfo();
    // Without a signed-in user there is no profile to complete.
    if (!user)
        co_return;
    // Either value missing makes the reminder due. Only presence is tested, so a stored empty
    // string counts as filled.
    const bool filled = user->serviceAreasName.has_value() && user->serviceAreas.has_value();
    if (filled || !SpHelper::getUserInfoFillInAlert())
        co_return;
    auto *dialog = new UserInfoSettingsNotify(caller->window());
    dialog->open();
    co_await ModalOverlay::waitClosed(dialog);
}

UserInfoSettingsNotify::UserInfoSettingsNotify(QWidget *host)
    : ModalOverlay(host)
    , m_card(new RoundedCard(Qt::white, 5, this))
{
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(20, 24, 20, 8);
    column->setSpacing(0);
    setTitle(QStringLiteral("完善个人信息"));
    column->addWidget(user_info_notify::label(QStringLiteral("完善个人信息"), Qt::black, 20));
    column->addSpacing(4);
    column->addWidget(user_info_notify::label(
        QStringLiteral("请完善以下信息，以便于我们为您提供更好的服务和案源推荐"), AppStyle::hint, 13));
    column->addSpacing(15);

    const std::optional<UserInfo> user = SpHelper::getUserInfo();
    m_mobile = user ? user->mobile.value_or(QString()) : QString();
    column->addWidget(user_info_notify::label(QStringLiteral("职业年限"), Qt::black, 13));
    auto *years = new ChoiceField(QStringLiteral("职业年限"));
    // Stored values only fill the field's text; m_practiceYear stays empty until a pick, which is
    // how submit() tells a new choice from the stored one.
    if (user && user->practiceYear)
        years->setValue(PracticeYearTypeExtension::disPlayDesc(getPracticeYearType(*user->practiceYear)));
    m_yearsField = years;
    column->addWidget(years);

    column->addWidget(user_info_notify::label(QStringLiteral("服务区域（多选）"), Qt::black, 13));
    auto *areas = new ChoiceField(QStringLiteral("服务区域"));
    if (user && user->serviceAreasName)
        areas->setValue(*user->serviceAreasName);
    m_areasField = areas;
    column->addWidget(areas);
    column->addSpacing(5);

    LivePage<UserInfoSettingsNotify> self(this);
    MyButton::Options confirm;
    confirm.text = QStringLiteral("确认");
    // This callback has no context object to disconnect it, so it checks the dialog itself. The
    // connections further down pass this as context, and Qt drops them with the dialog.
    confirm.onTap = [self] {
        if (self)
            startDetached(self->submit());
    };
    m_confirm = new MyButton(confirm);
    column->addWidget(m_confirm);
    m_postpone = new user_info_notify::PostponeButton;
    column->addWidget(m_postpone, 0, Qt::AlignHCenter);

    connect(m_yearsField, &QAbstractButton::clicked, this, [this] { startDetached(pickPracticeYear()); });
    connect(m_areasField, &QAbstractButton::clicked, this, [this] { startDetached(pickServiceAreas()); });
    connect(m_postpone, &QAbstractButton::clicked, this, &UserInfoSettingsNotify::postpone);
}

void UserInfoSettingsNotify::layoutContent()
{
    // Keeps 28 free at each side in a narrow window: a width of 300 gives a card of 244 at x = 28,
    // while a width of 800 gives the full 296 at x = 252.
    const int w = qMin(maxCardWidth, qMax(0, width() - 2 * 28));
    QLayout *layout = m_card->layout();
    // Brings the layout up to date after a field's text changed, before its height is read. The
    // labels and fields wrap, so that height has to be asked for the card's actual width.
    layout->activate();
    const int h = layout->hasHeightForWidth() ? layout->heightForWidth(w) : m_card->sizeHint().height();
    m_card->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void UserInfoSettingsNotify::setFieldText(QAbstractButton *field, const QString &text)
{
    // The cast is unchecked: pass only m_yearsField or m_areasField, which the constructor creates
    // as ChoiceField.
    static_cast<ChoiceField *>(field)->setValue(text);
    // A longer text can add lines, so the card is sized and centred anew.
    layoutContent();
}

QCoro::Task<void> UserInfoSettingsNotify::pickPracticeYear()
{
    KeyboardUtil::closeKeyboard(this);
    QStringList labels;
    for (PracticeYearType type : practiceYearTypeList)
        labels.append(PracticeYearTypeExtension::disPlayDesc(type));
    LivePage<UserInfoSettingsNotify> self(this);
    const std::optional<int> index = co_await showCupertinoActionSheets(host(), QStringLiteral("职业年限"), labels);
    // The index counts in labels, built above in the order of practiceYearTypeList, so it serves
    // for both. A sheet closed without a choice leaves the earlier one standing.
    if (!self || !index || *index < 0 || *index >= practiceYearTypeList.size())
        co_return;
    const PracticeYearType type = practiceYearTypeList.at(*index);
    // The value is kept for the request, while the field shows the description.
    m_practiceYear = PracticeYearTypeExtension::value(type);
    setFieldText(m_yearsField, PracticeYearTypeExtension::disPlayDesc(type));
}

QCoro::Task<void> UserInfoSettingsNotify::pickServiceAreas()
{
    KeyboardUtil::closeKeyboard(this);
    LivePage<UserInfoSettingsNotify> self(this);
    const std::optional<QList<AddressInfo>> chosen
        = co_await showAddressSelectDialog(host(), QStringLiteral("服务区域"), true);
    if (!self || !chosen)
        co_return;
    m_areas = *chosen;
    if (!m_areas.isEmpty())
        setFieldText(m_areasField, user_info_notify::deepest(m_areas, false).join(u','));
}

QCoro::Task<void> UserInfoSettingsNotify::submit()
{
    // A second tap while a request is running ends here, before any hint is shown.
    if (PendingSubmit::isPending(this))
        co_return;
    const UserInfo user = SpHelper::getUserInfo().value_or(UserInfo());
    const QString years = !m_practiceYear.isEmpty() ? m_practiceYear : user.practiceYear.value_or(QString());
    const bool chosen = !m_areas.isEmpty();
    const QString ids
        = chosen ? user_info_notify::deepest(m_areas, true).join(u',') : user.serviceAreas.value_or(QString());
    const QString names
        = chosen ? user_info_notify::deepest(m_areas, false).join(u',') : user.serviceAreasName.value_or(QString());
    // Both checks come before PendingSubmit::begin(), so an incomplete form shows its hint without
    // entering the pending state or sending anything.
    if (years.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择职业年限"));
        co_return;
    }
    if (names.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请选择服务区域"));
        co_return;
    }
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<UserInfoSettingsNotify> self(this);
    const QList<AddressIds> areaList = AddressIds::build(m_areas);
    try {
        const HttpReply reply = co_await userService().updateUserInfo(user.description, user.employeeName,
            user.headImgUrl, user.orderReceivingStatus, years, areaList, ids, names);
        Q_UNUSED(reply)
    } catch (...) {
        submit->end();
        if (self)
            MyToast::show(QStringLiteral("设置失败"));
        co_return;
    }
    // Ended before the check of self, so the pending state is closed even when the dialog has
    // gone; the failure path keeps the same order.
    submit->end();
    // Closed meanwhile (the person signed out): nothing more for any user.
    if (!self)
        co_return;
    // Fetches the user anew after the change. It runs detached, so the dialog closes without
    // waiting for it.
    if (UserModel *users = UserModel::instance())
        startDetached(users->refreshUser());
    self->finish(true);
}

void UserInfoSettingsNotify::postpone()
{
    // The callback below captures copies instead of this, so it does not depend on the dialog
    // still existing when it runs.
    QPointer<QWidget> window = host();
    const QString mobile = m_mobile;
    finishThen({}, [window, mobile] {
        // Kept under the reminded user's number, never another's or none.
        if (mobile.isEmpty() || SpHelper::getUserMobile() != mobile)
            return;
        // Started before the window is checked: if the window has gone, only the alert is left out
        // and the choice is still kept.
        startDetached(SpHelper::setUserInfoFillInAlert());
        if (!window)
            return;
        CenterAlert::Options options;
        options.content = QStringLiteral("您可前往个人信息页面完善个人信息");
        CenterAlert::open(window, QStringLiteral("知道了"), QStringLiteral("提示"), options);
    });
}

#include "moc_user_info_settings_notify_dialog.cpp"
