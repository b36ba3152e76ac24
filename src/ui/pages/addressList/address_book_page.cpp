/*
 * Shows the address book: a menu on the left with four fixed entries above a list of
 * organisations, and the selected entry's page on the right. One number names the selection across
 * both parts: a fixed entry is its position in the menu, an organisation is kFirstCompany plus its
 * row. Changes of the model go through buildBody(), which settles the selection, and clicks
 * through select(), which may first ask about unsaved input. Both end in showPage(), which marks
 * the menu and keeps, updates or replaces the page.
 */
#include "ui/pages/addressList/address_book_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/access/typed_text.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/create/create_company_page.h"
#include "ui/pages/addressList/detail/company_info_page.h"
#include "ui/pages/addressList/join_company_page.h"
#include "ui/pages/addressList/review/join_company_review_list_page.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/pages/root/tab_page.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/row_delegate.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCursor>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Holds the page constructed last and turns null by itself when that page is destroyed, so callers
// of addressBookPageKey() must expect null.
QPointer<AddressBookPage> liveAddressBook;

const QColor kAddressBookGround = QColor::fromRgba(0xFFF5F5F5);
constexpr int kEntryHeight = 44;
constexpr int kCompanyIconSize = 24;

// An entry of the menu: a blue icon and a 13 pt text on the list cells'
// selected ground while selected or under the mouse.
void paintEntry(
    QPainter &painter, const QRect &rect, const QPixmap &icon, int iconSize, const QString &text, bool highlighted)
{
    if (highlighted)
        painter.fillRect(rect, AppStyle::selectedGround);
    const int left = rect.left() + 15;
    painter.drawPixmap(QRect(left, rect.top() + (rect.height() - iconSize) / 2, iconSize, iconSize), icon);
    painter.setFont(AppStyle::font(13));
    painter.setPen(Qt::black);
    // Keeps 15 pixels free at the right. In a row 280 wide with an icon of 24, the text starts at
    // 49 and is 216 wide, so it ends at 265; longer names are elided.
    const QRect textRect(left + iconSize + 10, rect.top(), rect.width() - 15 - iconSize - 25, rect.height());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, textRect.width()));
}

// One menu entry: a blue icon and a 13 pt text, 44 high; the selected entry
// on the list cells' selected ground.
class AddressMenuEntry final : public ChoiceButton
{
    // Its own class name lets its reader view come before a plain button's.
    Q_OBJECT
public:
    AddressMenuEntry(const QString &icon, int iconSize, const QString &text, QWidget *parent = nullptr)
        : ChoiceButton(parent)
        , m_icon(svgIcon(icon, QSize(iconSize, iconSize), std::nullopt, 2))
        , m_iconSize(iconSize)
    {
        // A reader meets an entry as a page tab, selected while its page shows.
        static const bool accessible
            = (PressAction::installChoice(staticMetaObject, { QAccessible::PageTab, &ChoiceButton::chosen }), true);
        // The static initialiser above runs once, with the first entry made, so the reader's view
        // is installed a single time for the class.
        Q_UNUSED(accessible);
        setText(text);
        setFixedHeight(kEntryHeight);
        setCursor(Qt::PointingHandCursor);
        // Repaints the entry as the mouse enters and leaves; paintEvent() reads underMouse() for
        // the ground.
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override { return { 200, kEntryHeight }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintEntry(painter, rect(), m_icon, m_iconSize, text(), isSelected() || underMouse());
    }

private:
    QPixmap m_icon;
    int m_iconSize;
};

RoundedCard *whiteCard(QWidget *parent)
{
    return new RoundedCard(Qt::white, 5, parent);
}

} // namespace

AddressBookPage::AddressBookPage(TabModel *tabModel, QWidget *parent)
    : QWidget(parent)
    , m_model(new AddressListModel(this))
    , m_tabModel(tabModel)
{
    setObjectName(QStringLiteral("AddressBookPage"));
    liveAddressBook = this;
    // Without a model handed in, the live tab page's is used. There may be none, and then the page
    // simply has no listener for tab changes.
    if (!m_tabModel && TabPage::tabPageKey())
        m_tabModel = TabPage::tabPageKey()->model();
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kAddressBookGround);
    setPalette(pal);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *titleBar = new QWidget(this);
    titleBar->setFixedHeight(70);
    titleBar->setAutoFillBackground(true);
    QPalette white = titleBar->palette();
    white.setColor(QPalette::Window, Qt::white);
    titleBar->setPalette(white);
    auto *titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(20, 0, 20, 0);
    titleRow->addWidget(new AppBarTitle(QStringLiteral("通讯录"), titleBar), 0, Qt::AlignLeft | Qt::AlignBottom);
    titleRow->addStretch(1);
    column->addWidget(titleBar);

    auto *stackHost = new QWidget(this);
    m_stack = new QStackedLayout(stackHost);
    m_busy = new ViewStateBusyWidget(stackHost);
    m_stack->addWidget(m_busy);
    m_content = new QWidget(stackHost);
    auto *row = new QHBoxLayout(m_content);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    row->addWidget(buildLeftMenu());
    auto *pageHolder = new QWidget(m_content);
    m_pageHost = viewStack(pageHolder);
    row->addWidget(pageHolder, 1);
    m_stack->addWidget(m_content);
    column->addWidget(stackHost, 1);

    // Connected before the first load starts, so a change signalled during initData() already
    // reaches buildBody().
    connect(m_model, &BaseModel::changed, this, &AddressBookPage::buildBody);
    if (m_tabModel) {
        LivePage<AddressBookPage> self(this);
        m_listener = m_tabModel->addPageChangedListener(
            [self](int index) {
                // Only a change to page index 2 loads the list again. The listener can be called
                // when the page is gone, hence the test of self.
                if (self && index == 2)
                    startDetached(self->m_model->refresh());
            },
            this);
    }
    // The first load starts with the tab, not when it is first shown.
    startDetached(m_model->initData());
    // Sets the first view without waiting for a signal from the model: the busy view while it
    // loads, otherwise the content.
    buildBody();
}

AddressBookPage::~AddressBookPage()
{
    // Creation forms take their checks off the controllers, which are members: they go first,
    // also a page replaced a moment ago and not yet deleted.
    qDeleteAll(findChildren<CreateCompanyPage *>());
    if (m_tabModel)
        m_tabModel->removePageChangedListener(m_listener);
    // The model is a child of the page and is deleted after this body, so it is still there to be
    // disposed of.
    m_model->dispose();
}

AddressBookPage *AddressBookPage::addressBookPageKey()
{
    return liveAddressBook;
}

// Each kind of form has its own controller, and a type other than mediation gets the law firm's.
// Both are members of the page, so select() can ask them about unsaved input whichever page shows.
CreateCompanyController *AddressBookPage::controller(CompanyType type)
{
    return type == CompanyType::mediation ? &m_mediationController : &m_lawFirmController;
}

QWidget *AddressBookPage::buildLeftMenu()
{
    auto *menu = new QWidget(m_content);
    menu->setFixedWidth(280);
    auto *column = new QVBoxLayout(menu);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *fixed = whiteCard(menu);
    auto *fixedColumn = new QVBoxLayout(fixed);
    fixedColumn->setContentsMargins(0, 5, 0, 5);
    fixedColumn->setSpacing(0);
    const QString join = QStringLiteral(":/assets/images/icon_join_company.svg");
    const QString create = QStringLiteral(":/assets/images/icon_create_company.svg");
    const QString history = QStringLiteral(":/assets/images/icon_history.svg");
    // The order must match the constants: showPage() compares an entry's position with the
    // selection, and buildPage() looks an entry up by its constant.
    m_fixedEntries = { buildLeftMenuButton(join, 20, QStringLiteral("加入机构"), kJoin),
        buildLeftMenuButton(create, 20, QStringLiteral("创建律所"), kCreateLawFirm),
        buildLeftMenuButton(create, 20, QStringLiteral("创建调解机构"), kCreateMediation),
        buildLeftMenuButton(history, 20, QStringLiteral("申请历史"), kHistory) };
    for (QAbstractButton *entry : std::as_const(m_fixedEntries))
        fixedColumn->addWidget(entry);
    column->addWidget(fixed);

    auto *companies = whiteCard(menu);
    auto *companiesColumn = new QVBoxLayout(companies);
    companiesColumn->setContentsMargins(0, 5, 0, 5);
    m_companyList = new RefreshListView(companies);
    m_companyList->listView()->setAccessibleName(QStringLiteral("机构"));
    m_companyList->setObjectName(QStringLiteral("companyList"));
    // The organisations' entries are rows of the list over the model, painted
    // as the fixed entries look; the selected one is the view's selected row,
    // so a reader hears it selected.
    m_model->setItemText([](const AddressListItem &item) { return item.company.companyName.value_or(QString()); });
    // The rows come straight from the model, so a change in the list needs no widgets made or
    // removed here.
    m_companyRows = RowDelegate::newList(m_model);
    m_companyRows->viewport()->setAttribute(Qt::WA_Hover);
    QListView *rows = m_companyRows;
    RowDelegate::Options options;
    options.uniformHeights = true;
    options.height = [](const QModelIndex &, int) { return kEntryHeight; };
    const QPixmap icon = svgIcon(
        QStringLiteral(":/assets/images/icon_company.svg"), QSize(kCompanyIconSize, kCompanyIconSize), std::nullopt, 2);
    options.paint = [rows, icon](QPainter &painter, const QRect &rect, const QModelIndex &index, bool) {
        // The ground follows the view's selection, which showPage() sets from m_selected.
        const bool selected = rows->selectionModel()->isSelected(index);
        // Hover is worked out at paint time from the cursor's position. The underMouse() test is
        // needed because indexAt() would also name a row when another widget covers the list
        // there.
        const bool hovered
            = rows->viewport()->underMouse() && rows->indexAt(rows->viewport()->mapFromGlobal(QCursor::pos())) == index;
        paintEntry(painter, rect, icon, kCompanyIconSize, index.data(Qt::DisplayRole).toString(), selected || hovered);
    };
    // The entry is one button, the whole row: a reader finds it in the row
    // and presses it as a click does.
    options.buttons = [this](const QModelIndex &index, const QRect &rect) {
        // Turns a row into the number select() expects: row 2 becomes kFirstCompany + 2.
        const int entry = kFirstCompany + index.row();
        return QList<RowDelegate::Button> { { { QString(), rect }, [this, entry] { select(entry); } } };
    };
    options.onPress = [this](const QModelIndex &index) { select(kFirstCompany + index.row()); };
    // The keys start on the selected organisation, or on the first row while a fixed entry is
    // selected.
    options.keysStart = [this] { return m_selected && *m_selected >= kFirstCompany ? *m_selected - kFirstCompany : 0; };
    new RowDelegate(m_companyRows, std::move(options));
    m_companyList->setView(m_companyRows);
    RefreshListStates states;
    // No organisations, or a failed load: the card stays empty, without a word.
    states.empty = [] { return new QWidget; };
    // A failed pull-down keeps the organisations shown.
    states.keepRowsOnFailedPull = true;
    states.noErrorView = true;
    bindRefreshList(m_companyList, m_model, states);
    companiesColumn->addWidget(m_companyList);
    column->addWidget(companies, 1);
    return menu;
}

QAbstractButton *AddressBookPage::buildLeftMenuButton(const QString &icon, int iconSize, const QString &text, int index)
{
    // Made without a parent; the layout that buildLeftMenu() adds it to gives it one.
    auto *entry = new AddressMenuEntry(icon, iconSize, text);
    connect(entry, &QAbstractButton::clicked, this, [this, index] { select(index); });
    return entry;
}

// Holds the fixed entries alone; the organisations are rows of a list view and have no buttons to
// return.
QList<QAbstractButton *> AddressBookPage::menuEntries() const
{
    return m_fixedEntries;
}

void AddressBookPage::buildBody()
{
    // The selection is left untouched while a load runs, so it can be kept if it still fits the
    // new list.
    if (m_model->isBusy()) {
        m_stack->setCurrentWidget(m_busy);
        return;
    }
    m_stack->setCurrentWidget(m_content);
    // With three organisations the last entry is kFirstCompany + 2. If a reload leaves two, that
    // number is past the end and the first organisation is chosen; if it leaves none, kJoin is.
    const int companies = int(m_model->list().size());
    // The first drawing after the first load chooses; a reload that leaves
    // the selection past the menu falls back the same way.
    if (!m_selected || *m_selected >= kFirstCompany + companies)
        m_selected = companies > 0 ? kFirstCompany : kJoin;
    showPage(true);
}

// Handles a click on any menu entry. It switches at once unless one of the creation forms is being
// edited; then the switch waits for the user's answer.
void AddressBookPage::select(int index)
{
    // A click on the current entry must not rebuild its page, which would lose what was typed
    // there; only the marks are set again.
    if (m_selected && *m_selected == index) {
        showPage(false);
        return;
    }
    if (m_lawFirmController.isEditing() || m_mediationController.isEditing()) {
        LivePage<AddressBookPage> self(this);
        // The menu may be reloaded while the question is open: the answer
        // switches to the tapped organisation where it stands then, if at all.
        std::optional<QString> companyId;
        // Remembers which organisation was meant by its id, because its row may differ by the time
        // the question is answered.
        if (index >= kFirstCompany && index - kFirstCompany < m_model->list().size())
            companyId = m_model->list().at(index - kFirstCompany).companyId;
        // Captures copies, since the answer comes after this call has returned, and by then the
        // page itself may be gone.
        const auto discard = [self, index, companyId] {
            if (!self)
                return;
            if (const std::optional<int> now = self->entryNow(index, companyId))
                self->switchTo(*now);
        };
        // After 否 the keys go back to the field, not to the entry clicked.
        KeyboardFocus::openFrom(TypedText::keysAsClickBegan(), [this, &discard] { DialogHelper::askDiscard(this, discard); });
        // The click may have moved the list's own selection; this puts the marks back on the entry
        // whose page still shows.
        showPage(false);
        return;
    }
    switchTo(index);
}

// Finds where a clicked entry stands now, or none if it is gone. Fixed entries do not move. An
// organisation clicked in row 1 and found in row 3 after a reload becomes kFirstCompany + 3.
std::optional<int> AddressBookPage::entryNow(int index, const std::optional<QString> &companyId) const
{
    if (index < kFirstCompany)
        return index;
    // While a load runs, the rows cannot be relied on, so the switch is dropped.
    if (m_model->isBusy())
        return std::nullopt;
    const QList<AddressListItem> &list = m_model->list();
    // Without an id there is nothing to search for; the old number is kept as long as the list
    // still reaches it.
    if (!companyId)
        return index - kFirstCompany < list.size() ? std::optional<int>(index) : std::nullopt;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).companyId == companyId)
            return kFirstCompany + int(i);
    }
    return std::nullopt;
}

void AddressBookPage::switchTo(int index)
{
    // A number outside the menu is ignored, which also keeps buildPage() from reading past the end
    // of the list.
    if (index < 0 || index >= kFirstCompany + m_model->list().size())
        return;
    // A creation form opened from the menu starts without the company that showCreateCompany()
    // left for an earlier one.
    m_resubmission.reset();
    m_selected = index;
    showPage(true);
}

// Opens the creation form that fits the company's type and fills it from the company. If the list
// is loading, showPage() sets just the marks, and buildBody() makes the page from the stored
// company when the load ends.
void AddressBookPage::showCreateCompany(const CompanyInfo &companyInfo)
{
    m_resubmission = companyInfo;
    m_selected = companyInfo.companyType == CompanyType::mediation ? kCreateMediation : kCreateLawFirm;
    // Forgetting the shown entry forces a new form even if the same creation entry is already
    // open; showPage() would otherwise keep the old one.
    m_shownIndex.reset();
    showPage(true);
}

// Sets the marks in both parts of the menu on each call, even while the list loads. With rebuild
// false it stops there and leaves the page alone.
void AddressBookPage::showPage(bool rebuild)
{
    for (int i = 0; i < m_fixedEntries.size(); ++i)
        static_cast<AddressMenuEntry *>(m_fixedEntries.at(i))->setSelected(m_selected && *m_selected == i);
    QItemSelectionModel *rows = m_companyRows->selectionModel();
    // Negative for a fixed entry or no selection, and then the list's selection is cleared, so the
    // two parts of the menu are not marked together.
    const int selectedRow = m_selected ? *m_selected - kFirstCompany : -1;
    if (selectedRow >= 0 && selectedRow < m_model->rowCount())
        rows->select(m_model->index(selectedRow), QItemSelectionModel::ClearAndSelect);
    else
        rows->clearSelection();
    if (!m_selected || m_model->isBusy())
        return;
    const int index = *m_selected;
    // The fixed entries' pages live on while they stay selected; an
    // organisation's page shows the organisation as loaded again in place,
    // so the keys stay on what they were on.
    if (!rebuild || (m_page && m_shownIndex == index && index < kFirstCompany))
        return;
    // An organisation's page already on show is first offered the new entry, also when another
    // organisation was picked. A new page is built only if showEntry() declines it.
    if (auto *shown = qobject_cast<CompanyInfoPage *>(m_page);
        shown && index >= kFirstCompany && shown->showEntry(m_model->list().at(index - kFirstCompany))) {
        m_shownIndex = index;
        return;
    }
    swapView(m_pageHost, m_page, buildPage(index));
    m_shownIndex = index;
}

// The caller must pass a number within the menu: the default case reads the list at that row
// without a check. buildBody() and switchTo() keep the selection in range.
QWidget *AddressBookPage::buildPage(int index)
{
    switch (index) {
    case kJoin:
        return new JoinCompanyPage;
    case kCreateLawFirm:
    case kCreateMediation: {
        const CompanyType type = index == kCreateMediation ? CompanyType::mediation : CompanyType::lawFirm;
        // The stored company is none for a form opened from the menu.
        auto *page = new CreateCompanyPage(type, controller(type), m_resubmission);
        page->setMenuEntry(m_fixedEntries.value(index));
        return page;
    }
    case kHistory:
        return new JoinCompanyReviewListPage;
    default:
        return new CompanyInfoPage(m_model->list().at(index - kFirstCompany), m_model);
    }
}

QCoro::Task<void> AddressBookPage::pullDownRefresh()
{
    // The page, and its model with it, may be deleted during the wait, so nothing after it goes
    // through the page and the model is tested first.
    QPointer<AddressListModel> model = m_model;
    static_cast<void>(co_await model->refresh(Reload::pull));
    if (model)
        model->showErrorMessage();
}

QCoro::Task<void> AddressBookPage::pullUpLoadMore()
{
    // Does nothing while an earlier call is still waiting, while there are no rows to add to, or
    // while the footer is not idle.
    if (m_loadingMore || m_model->list().isEmpty()
        || m_model->refreshController()->footerState() != RefreshController::FooterState::idle)
        co_return;
    LivePage<AddressBookPage> self(this);
    // Set before the wait, so a second pull during it returns at the check above.
    m_loadingMore = true;
    static_cast<void>(co_await m_model->loadMore());
    // The flag is a member, so it may be cleared only if the page has outlived the wait.
    if (self)
        m_loadingMore = false;
}

#include "address_book_page.moc"

#include "moc_address_book_page.cpp"
