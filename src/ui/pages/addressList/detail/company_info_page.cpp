/*
 * Shows one organisation from two sources: the header and the badge count come from a
 * CompanyInfoModel, the member grid and the choice of manager tiles from the address-book entry.
 * The constructor builds the widgets, connects the model, fills the header and then starts the
 * load; showEntry repeats the last three steps with a new model in the same widgets. The tiles and
 * the members open panels over the host. Closing a tile's panel triggers a reload, while a
 * member's panel reports a role change by signal as it happens. Code that runs after a wait tests
 * a LivePage first, because the page may be gone by then.
 */
#include "ui/pages/addressList/detail/company_info_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/detail/company_info_edit_page.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/pages/addressList/review/apply_manager_page.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/view_model/company_info_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// A 64 x 64 manager tile: the icon above the text.
class CompanyTile final : public QAbstractButton
{
public:
    CompanyTile(const QString &icon, const QString &text, QWidget *parent)
        : QAbstractButton(parent)
        , m_icon(svgIcon(icon, QSize(36, 36), std::nullopt, 2))
    {
        // Stored in the base class, which paintEvent reads back through text().
        setText(text);
        setFixedSize(64, 64);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QAbstractButton draws nothing itself, so the pressed ground, the icon and the text are all
    // painted here, the ground first.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (isDown())
            painter.fillRect(rect(), AppStyle::selectedGround);
        // At a width of 64 the icon starts at x = (64 - 36) / 2 = 14 and covers y 4 to 40; the
        // text line takes 44 to 62.
        painter.drawPixmap(QRect((width() - 36) / 2, 4, 36, 36), m_icon);
        painter.setFont(AppStyle::font(12));
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 44, width(), 18), Qt::AlignCenter, text());
    }

private:
    QPixmap m_icon;
};

// Builds one grey key and blue value pair for a rich text label. Both parts are escaped, so a
// value such as "A<b>" shows as typed instead of turning into markup. A missing value leaves the
// key with nothing behind it.
QString keyValueText(const QString &key, const std::optional<QString> &value)
{
    // Both arguments go into one arg call, which replaces in a single pass: a "%2" inside the key
    // stays text. Two chained calls would substitute into it.
    return QStringLiteral("<span style=\"color:#999999\">%1</span><span style=\"color:#62B9F6\">%2</span>")
        .arg(key.toHtmlEscaped(), value.value_or(QString()).toHtmlEscaped());
}

// Panels cover the tab's navigator, so the rail stays usable.
QWidget *panelHost(QWidget *page)
{
    if (Navigator *navigator = Navigator::of(page))
        return navigator;
    // Without a navigator above the page the top-level window is the host.
    return page->window();
}

} // namespace

// m_model is built from m_entry and not from the parameter, which has been moved from by then.
// This relies on m_entry being declared before m_model.
CompanyInfoPage::CompanyInfoPage(AddressListItem entry, AddressListModel *addressListModel, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_addressListModel(addressListModel)
    , m_model(new CompanyInfoModel(m_entry.company, this))
{
    setObjectName(QStringLiteral("CompanyInfoPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildCompanyInfoWidget());
    column->addWidget(buildMemberList(), 1);
    // Connected before initData so that no change is missed. The direct updateHeader call shows
    // the entry's own record until the load brings a newer one.
    connect(m_model, &BaseModel::changed, this, &CompanyInfoPage::updateHeader);
    updateHeader();
    m_model->initData();
}

CompanyInfoPage::~CompanyInfoPage()
{
    // The model is a child and is deleted later, by the base destructor; it is disposed here while
    // the page's members still exist.
    m_model->dispose();
}

// Lays out the header with empty labels; updateHeader fills them. The tiles and the badge stay
// null for a user who is no manager, and updateHeader and showEntry test for that.
QWidget *CompanyInfoPage::buildCompanyInfoWidget()
{
    auto *card = new RoundedCard(Qt::white, 5, this);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(20, 15, 20, 15);
    row->setSpacing(12);
    auto *icon = new QLabel(card);
    icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_company.svg"), QSize(40, 40), std::nullopt, 2));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_name = new QLabel(card);
    m_name->setObjectName(QStringLiteral("companyName"));
    m_name->setFont(AppStyle::font(16, true));
    m_keyValues = new QLabel(card);
    m_keyValues->setTextFormat(Qt::RichText);
    m_keyValues->setFont(AppStyle::font(13));
    m_description = new QLabel(card);
    m_description->setTextFormat(Qt::RichText);
    m_description->setFont(AppStyle::font(13));
    m_description->setWordWrap(true);
    texts->addWidget(m_name);
    texts->addWidget(m_keyValues);
    texts->addWidget(m_description);
    row->addLayout(texts, 1);

    // Whether to offer the tiles is the client's own display rule.
    if (CompanyInfoModel::isManager(m_entry.empList)) {
        m_newMemberTile
            = new CompanyTile(QStringLiteral(":/assets/images/icon_new_member.svg"), QStringLiteral("新的成员"), card);
        m_newMemberTile->setObjectName(QStringLiteral("newMember"));
        // A child of the tile outside any layout, so updateHeader has to size and place it by
        // hand.
        m_badge = new QLabel(m_newMemberTile);
        m_badge->setObjectName(QStringLiteral("badge"));
        m_badge->setAlignment(Qt::AlignCenter);
        m_badge->setStyleSheet(QStringLiteral(
            "QLabel { background: #FF4D4F; color: white; border-radius: 8px; font-size: 10px; padding: 0 4px; }"));
        m_badge->setFixedHeight(16);
        m_badge->hide();
        connect(m_newMemberTile, &QAbstractButton::clicked, this, [this] { startDetached(openNewMembers()); });
        m_settingTile
            = new CompanyTile(QStringLiteral(":/assets/images/icon_setting.svg"), QStringLiteral("机构设置"), card);
        m_settingTile->setObjectName(QStringLiteral("setting"));
        connect(m_settingTile, &QAbstractButton::clicked, this, [this] { startDetached(openSettings()); });
        row->addWidget(m_newMemberTile, 0, Qt::AlignTop);
        row->addWidget(m_settingTile, 0, Qt::AlignTop);
    }
    return card;
}

QWidget *CompanyInfoPage::buildMemberList()
{
    auto *card = new RoundedCard(Qt::white, 5, this);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 5, 0, 5);
    m_members = new MemberGridView(MemberGridModel::Look::rows, card);
    m_members->setAccessibleName(QStringLiteral("成员"));
    m_members->setSections({ MemberGridModel::Section { QString(), m_entry.empList } });
    connect(m_members, &MemberGridView::memberClicked, this, [this](const Emp &member) { openMember(member); });
    column->addWidget(m_members);
    return card;
}

// Tests everything before it changes anything, so a false leaves the page as it was. If the user
// stops being a manager, isManager gives false while m_settingTile still exists; the two differ
// and the entry is refused, because tiles are created in the constructor alone.
bool CompanyInfoPage::showEntry(const AddressListItem &entry)
{
    if (entry.companyId != m_entry.companyId || entry.company.id != m_entry.company.id
        || CompanyInfoModel::isManager(entry.empList) != (m_settingTile != nullptr))
        return false;
    m_entry = entry;
    m_members->setSections({ MemberGridModel::Section { QString(), m_entry.empList } });
    // Nothing of the organisation as it was shown lives on but the widgets.
    disconnect(m_model, nullptr, this, nullptr);
    // Disconnected beforehand, the old model can no longer repaint the header. deleteLater puts
    // off its destruction until control is back in the event loop, in case one of its own calls is
    // still running.
    m_model->dispose();
    m_model->deleteLater();
    m_model = new CompanyInfoModel(m_entry.company, this);
    connect(m_model, &BaseModel::changed, this, &CompanyInfoPage::updateHeader);
    updateHeader();
    m_model->initData();
    return true;
}

// Runs at construction, on a model swap and on every change of the model, so it sets each text and
// the badge's visibility anew instead of building on the last state.
void CompanyInfoPage::updateHeader()
{
    const Company &company = m_model->company();
    m_name->setText(company.companyName.value_or(QString()));
    // Rich text collapses ordinary spaces into one; these keep the gap.
    const QString gap = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    m_keyValues->setText(keyValueText(QStringLiteral("机构ID："), company.id) + gap
        + keyValueText(QStringLiteral("成员人数："), QString::number(company.totalPeople)) + gap
        + keyValueText(QStringLiteral("法人："), company.corporateName));
    m_description->setText(keyValueText(QStringLiteral("机构描述："), company.companyDescription));
    if (m_badge) {
        const QString count = CompanyInfoModel::badgeText(m_model->applyNum());
        m_badge->setText(count);
        m_badge->setAccessibleName(count.isEmpty() ? QString() : QStringLiteral("新的成员申请 ") + count);
        m_badge->setVisible(!count.isEmpty());
        // The order matters: fit the badge to its text, widen it to at least 16, then place it by
        // its final width. A badge 16 wide on the 64 wide tile lands at x = 48, flush with the
        // right edge.
        m_badge->adjustSize();
        m_badge->setMinimumWidth(16);
        m_badge->move(m_newMemberTile->width() - m_badge->width(), 0);
        m_newMemberTile->setAccessibleName(count.isEmpty()
                ? QStringLiteral("新的成员")
                : QStringLiteral("新的成员，") + count + QStringLiteral("条申请"));
    }
}

// The answered handler reads m_model when the signal fires, so after showEntry has swapped the
// model an answer reaches the new one.
QCoro::Task<void> CompanyInfoPage::openNewMembers()
{
    LivePage<CompanyInfoPage> self(this);
    auto *page = new ApplyManagerPage(m_model->company().id);
    // The tile's count follows each answer, so the tile is named by what
    // still waits when the keys come back to it.
    connect(page, &ApplyManagerPage::answered, this, [this] { m_model->applyAnswered(); });
    static_cast<void>(co_await DialogHelper::showRightWindow(page, panelHost(this), QStringLiteral("新的成员")));
    if (self)
        self->reloadAfterWindow();
}

QCoro::Task<void> CompanyInfoPage::openSettings()
{
    LivePage<CompanyInfoPage> self(this);
    // The edit page takes the record by value; the header here catches up through the reload after
    // the panel closes.
    auto *page = new CompanyInfoEditPage(m_model->company());
    static_cast<void>(co_await DialogHelper::showRightWindow(page, panelHost(this), QStringLiteral("信息编辑")));
    if (self)
        self->reloadAfterWindow();
}

// m_addressListModel is a QPointer and turns null when the address book's model is destroyed; the
// page then reloads its own model alone.
void CompanyInfoPage::reloadAfterWindow()
{
    // The address book shows its reloaded entry in this page again, which
    // loads the record and the count (showEntry): loaded here as well, each
    // would go out twice.
    if (m_addressListModel)
        startDetached(m_addressListModel->refresh());
    else
        m_model->initData();
}

void CompanyInfoPage::openMember(const Emp &member)
{
    auto *page = new MemberInfoPage(member);
    LivePage<CompanyInfoPage> self(this);
    // Held apart from self, so a role change still reaches the address book when this page is gone
    // while the member's panel is open.
    QPointer<AddressListModel> list = m_addressListModel;
    // The page's record and the address book's entry follow a role change.
    connect(page, &MemberInfoPage::roleChanged, page, [self, list](const QString &ecId, const QString &role) {
        if (list)
            list->applyRole(ecId, role);
        // Tested after applyRole, so the check also covers whatever that call led to.
        if (!self)
            return;
        // Taken by reference to change the entry in place; the grid is then handed the updated
        // list.
        for (Emp &emp : self->m_entry.empList) {
            if (emp.ecId == ecId)
                emp.role = role;
        }
        self->m_members->setSections({ MemberGridModel::Section { QString(), self->m_entry.empList } });
    });
    startDetached(DialogHelper::showRightWindow(page, panelHost(this), QStringLiteral("成员详情")));
}

#include "moc_company_info_page.cpp"
