/*
 * Shows one member on two scrolled cards, with a bar of buttons below when decideActions grants
 * any. That function turns the roles and the user id into button texts, and an empty text means no
 * button. The main button asks a question before resign sends the request and closes the panel.
 * The administrator button runs toggleAdmin at once, keeps the panel open and emits roleChanged
 * for those who hold their own copy of the member. Both requests take a PendingSubmit first and
 * test the page again after the wait.
 */
#include "ui/pages/addressList/detail/member_info_page.h"

#include "manager/sp_helper.h"
#include "ui/dialog/center_alert.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/image_helper.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Role codes are compared as text, for the member's role and the viewer's alike; toggleAdmin also
// writes the last two back into the record.
const QString kSuperAdmin = QStringLiteral("-1");
const QString kAdmin = QStringLiteral("0");
const QString kMember = QStringLiteral("1");

// One caption with its value below. The value label carries the title as its object name, so it
// can be found by caption, and its accessible name joins both, since the value alone would not say
// what it is.
QWidget *memberInfoItem(const QString &title, const QString &value, QWidget *parent)
{
    auto *item = new QWidget(parent);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(15, 10, 15, 10);
    column->setSpacing(6);
    auto *caption = new QLabel(title, item);
    AppStyle::setTextLook(caption, AppStyle::secondaryText, 12);
    auto *text = new QLabel(value, item);
    text->setObjectName(title);
    AppStyle::setTextLook(text, Qt::black, 14);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAccessibleName(title + QStringLiteral("：") + value);
    column->addWidget(caption);
    column->addWidget(text);
    return item;
}

} // namespace

// The builders read m_emp, so it is set before the body runs. The model belongs to this page and
// is not the address book's, which is why a role change has to be signalled.
MemberInfoPage::MemberInfoPage(Emp emp, QWidget *parent)
    : QWidget(parent)
    , m_emp(std::move(emp))
    , m_model(new AddressListModel(this))
{
    setObjectName(QStringLiteral("MemberInfoPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new MyScrollView(spacedCards({ buildEmpName(), buildEmpDetailInfo() }), QMargins(14, 12, 14, 12)), 1);
    // Null when there is nothing to offer; the cards then fill the panel.
    m_bar = buildFuncBottom();
    if (m_bar)
        column->addWidget(m_bar);
}

MemberInfoPage::~MemberInfoPage()
{
    m_model->dispose();
}

// The order of the tests is the rule. A super administrator's record offers nothing. One's own
// record offers leaving, also to an administrator. Otherwise a super administrator may remove
// anyone left, an administrator plain members: viewer "0" with target "1" gets 移除, with target "0"
// nothing.
MemberInfoPage::Actions MemberInfoPage::decideActions(const Emp &emp, const QString &userId)
{
    const QString &target = emp.role;
    // A missing viewer role matches neither administrator code, so leaving is all that can remain.
    const QString viewer = emp.viewerRole.value_or(QString());
    Actions actions;
    if (target == kSuperAdmin)
        return actions;
    const Actions remove { QStringLiteral("移除"), QStringLiteral("是否要移除该成员？"), QStringLiteral("已移除"), {} };
    if (emp.id == userId)
        actions = { QStringLiteral("退出"), QStringLiteral("是否真的要退出该机构？"), QStringLiteral("退出成功"), {} };
    else if (viewer == kSuperAdmin)
        actions = remove;
    else if (target != kMember)
        return actions;
    else if (viewer == kAdmin)
        actions = remove;
    // For a super administrator, target "1" gives 设置为管理员 and target "0" gives 取消管理员.
    if (!actions.main.isEmpty() && viewer == kSuperAdmin)
        actions.adminText
            = (target == kMember ? QStringLiteral("设置为") : QStringLiteral("取消")) + QStringLiteral("管理员");
    return actions;
}

// Masks the first four digits in a row found at index 3 or later, and only when the flag is "1".
// "13812345678" becomes "138****5678"; in "138-1234-5678" index 3 is no digit, so the match starts
// at 4 and gives "138-****-5678". Text without such a run comes back unchanged.
QString MemberInfoPage::maskedMobile(const QString &mobile, const std::optional<QString> &isHideMobile)
{
    if (isHideMobile != QStringLiteral("1"))
        return mobile;
    // The bound keeps all four positions inside the text: with 11 characters the last start is 7.
    for (qsizetype at = 3; at + 4 <= mobile.size(); ++at) {
        bool digits = true;
        for (qsizetype i = at; i < at + 4 && digits; ++i)
            digits = mobile.at(i).isDigit();
        if (digits)
            return mobile.left(at) + QStringLiteral("****") + mobile.mid(at + 4);
    }
    return mobile;
}

QWidget *MemberInfoPage::buildEmpName()
{
    auto *card = new RoundedCard(Qt::white, 5);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(15, 15, 15, 15);
    row->setSpacing(12);
    row->addWidget(ImageHelper::buildImage(m_emp.headImgUrl, 32, 32, 16, card));
    auto *name = new QLabel(m_emp.employeeName, card);
    name->setObjectName(QStringLiteral("employeeName"));
    AppStyle::setTextLook(name, Qt::black, 15, true);
    row->addWidget(name);
    // Shown for every member, whatever the record's verification flags say.
    auto *mark = new QLabel(card);
    mark->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_person_authed.svg"), QSize(14, 14), std::nullopt, 2));
    row->addWidget(mark);
    auto *authed = new QLabel(QStringLiteral(" 已身份认证"), card);
    authed->setObjectName(QStringLiteral("authed"));
    AppStyle::setTextLook(authed, QColor::fromRgba(0xFF52C41A), 12);
    row->addWidget(authed);
    row->addStretch(1);
    return card;
}

QWidget *MemberInfoPage::buildEmpDetailInfo()
{
    auto *card = new RoundedCard(Qt::white, 5);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    // Masked before the row is built, because the row puts the value into the accessible name as
    // well.
    column->addWidget(memberInfoItem(QStringLiteral("联系方式"), maskedMobile(m_emp.mobile, m_emp.isHideMobile), card));
    column->addWidget(new HDivider(AppStyle::rule, 1, QMargins(15, 0, 15, 0), card));
    // Any status other than "1" reads as stopped.
    column->addWidget(memberInfoItem(QStringLiteral("接单状态"),
        m_emp.orderReceivingStatus == QLatin1String("1") ? QStringLiteral("接单中") : QStringLiteral("停止接单"),
        card));
    column->addWidget(new HDivider(AppStyle::rule, 1, QMargins(15, 0, 15, 0), card));
    column->addWidget(memberInfoItem(QStringLiteral("个人描述"), m_emp.description, card));
    return card;
}

QWidget *MemberInfoPage::buildFuncBottom()
{
    const Actions actions = decideActions(m_emp, SpHelper::getUserId());
    QWidget *bar = nullptr;
    LivePage<MemberInfoPage> self(this);
    // The actions are captured as they are now. A later role toggle does not outdate them: for a
    // super administrator the main action is the same whether the member's role is "0" or "1".
    auto onMain = [self, actions] {
        if (self)
            self->runMainAction(actions);
    };
    // The bar is a container; this points to the button inside it that gets the destructive mark.
    QWidget *main = nullptr;
    if (!actions.adminText.isEmpty()) {
        auto *buttons = new AppBottomButtons(actions.main, actions.adminText, onMain, [self] {
            if (self)
                startDetached(self->toggleAdmin());
        });
        bar = buttons;
        main = buttons->leftButton();
    } else if (!actions.main.isEmpty()) {
        auto *button = new AppBottomButton(actions.main, true, onMain);
        bar = button;
        main = button->button();
    }
    // Leaving or removing ends a membership: the panel does not open on it,
    // though a question guards it.
    if (main)
        markDestructive(main);
    if (bar)
        bar->setObjectName(QStringLiteral("memberActions"));
    return bar;
}

// Sends nothing itself: the request starts in the callback of the confirming answer, which tests
// the page again because the question may outlast it.
void MemberInfoPage::runMainAction(const Actions &actions)
{
    CenterAlert::Options options;
    options.cancel = QStringLiteral("否");
    options.content = actions.confirmText;
    LivePage<MemberInfoPage> self(this);
    options.confirmCallback = [self, actions] {
        if (self)
            startDetached(self->resign(actions));
    };
    CenterAlert::open(this, QStringLiteral("是"), QStringLiteral("提示"), std::move(options));
}

// The actions are taken by value, so they live in the coroutine's frame across the wait; a
// reference could dangle by then.
QCoro::Task<void> MemberInfoPage::resign(Actions actions)
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<MemberInfoPage> self(this);
    const bool done = co_await m_model->applyResign(m_emp.ecId);
    // A failure's message stays its time instead of closing with the spinner.
    submit->end();
    if (!self || !done)
        co_return;
    // Said once the panel has closed, over what stays.
    RightWindow::closeWith(self, QVariant());
    // Reads the coroutine's own copy, which is still there if closing the panel has destroyed the
    // page.
    LoadingOverlay::showSuccess(actions.successText);
}

QCoro::Task<void> MemberInfoPage::toggleAdmin()
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    LivePage<MemberInfoPage> self(this);
    // Read before the wait, so the request, the message and the new role all follow from the same
    // starting role. Role "1" sends true to setAdmin, and any other role sends false.
    const bool wasMember = m_emp.role == kMember;
    const bool done = co_await m_model->setAdmin(m_emp.ecId, !wasMember);
    submit->end();
    if (!self || !done)
        co_return;
    LoadingOverlay::showSuccess(wasMember ? QStringLiteral("设置成功") : QStringLiteral("撤销成功"));
    // Changed after success alone, so a failed request leaves the record and the button text as
    // they were.
    self->m_emp.role = wasMember ? kAdmin : kMember;
    // The bar stays and the keys on its button: only its text turns.
    if (auto *bar = qobject_cast<AppBottomButtons *>(self->m_bar))
        bar->rightButton()->setText(decideActions(self->m_emp, SpHelper::getUserId()).adminText);
    // Emitted last, when the record and the button already show the new role; CompanyInfoPage
    // passes it on to the address book and its grid.
    Q_EMIT self->roleChanged(self->m_emp.ecId, self->m_emp.role);
}

#include "moc_member_info_page.cpp"
