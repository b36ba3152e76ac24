/*
 * Runs a member search and shows its outcome. The search field and the retry action start a
 * refresh on the model; the model's changed signal then leads to rebuildResult, which refills the
 * grid on show or swaps the result view. A ViewStateView around that result area decides whether
 * it or a state view, such as the no-result one, is visible. Work started here runs detached and
 * can finish after the page is gone, so callbacks test a LivePage handle before they touch the
 * page.
 */
#include "ui/pages/addressList/address_list_search_page.h"

#include "ui/access/keyboard_util.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/addressList/detail/member_info_page.h"
#include "ui/pages/addressList/view_model/address_list_search_model.h"
#include "ui/pages/addressList/widget/member_grid_view.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/my_app_bar.h"
#include "ui/widgets/pull_down_frame.h"
#include "ui/widgets/refresh_list_view.h"
#include "util/start_detached.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

const QColor kSearchGround = QColor::fromRgba(0xFFF5F5F5);

// Makes one section per item, in the same order, so a section number is also an index into the
// model's list; the click handler in buildUserList depends on that. An organisation without a name
// gets an empty title.
QList<MemberGridModel::Section> searchSections(const QList<AddressListItem> &items)
{
    QList<MemberGridModel::Section> sections;
    sections.reserve(items.size());
    for (const AddressListItem &item : items)
        sections.append({ item.company.companyName.value_or(QString()), item.empList });
    return sections;
}

} // namespace

AddressListSearchPage::AddressListSearchPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new AddressListSearchModel(this))
    , m_search(nullptr)
    , m_resultHost(nullptr)
{
    setObjectName(QStringLiteral("AddressListSearchPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSearchGround);
    setPalette(pal);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new MyAppBar(QStringLiteral("查询"), Qt::white, this));
    column->addWidget(new HDivider(AppStyle::rule, 1, {}, this));
    LivePage<AddressListSearchPage> self(this);
    m_search = new CommonSearchView(
        [self](const QString &keyword) {
            if (self)
                startDetached(self->m_model->refresh(Reload::pull, keyword));
        },
        QStringLiteral("查询"), this);
    column->addWidget(m_search);
    auto *content = new QWidget;
    m_resultHost = viewStack(content);
    ViewStateOptions states;
    // Retry reads the field when it is pressed, so text changed since the failed search counts.
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::query, self->searchField()->text()));
    };
    states.empty = [] { return new ViewStateNoSearchWidget; };
    states.hasContent = [self] { return self && !self->m_model->list().isEmpty(); };
    m_state = new ViewStateView(m_model, content, std::move(states));
    column->addWidget(m_state, 1);
    // Connected first, then called once by hand, so the result area matches the model even before
    // its first signal.
    connect(m_model, &BaseModel::changed, this, &AddressListSearchPage::rebuildResult);
    rebuildResult();
}

AddressListSearchPage::~AddressListSearchPage()
{
    // The model is a child of the page and is deleted only after this body, so it is still there
    // to be disposed of.
    m_model->dispose();
}

QLineEdit *AddressListSearchPage::searchField() const
{
    return m_search->edit();
}

void AddressListSearchPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again each time the page reappears; the flag lets only the first one load
    // the initial data.
    if (m_ready)
        return;
    m_ready = true;
    startDetached(m_model->initData());
}

void AddressListSearchPage::mousePressEvent(QMouseEvent *event)
{
    KeyboardUtil::closeKeyboard(this);
    QWidget::mousePressEvent(event);
}

QCoro::Task<void> AddressListSearchPage::pullDownRefresh()
{
    // The page can go while the refresh is awaited, so what follows uses only this local pointer
    // and no member of the page.
    QPointer<AddressListSearchModel> model = m_model;
    static_cast<void>(co_await model->refresh(Reload::pull, searchField()->text()));
    if (model)
        model->showErrorMessage();
}

QCoro::Task<void> AddressListSearchPage::pullUpLoadMore()
{
    // The scroll bar can report the bottom several times during one load. The flag drops those
    // repeats, and nothing is loaded for an empty list or while the footer is not idle.
    if (m_loadingMore || m_model->list().isEmpty()
        || m_model->refreshController()->footerState() != RefreshController::FooterState::idle)
        co_return;
    LivePage<AddressListSearchPage> self(this);
    m_loadingMore = true;
    static_cast<void>(co_await m_model->loadMore());
    if (self)
        m_loadingMore = false;
}

void AddressListSearchPage::rebuildResult()
{
    // An appended page keeps the grid and where the user was in it.
    if (m_grid && m_model->viewState() == ViewState::idle && !m_model->list().isEmpty()) {
        // New sections can move the scroll bar, so its value is read before and put back after.
        const int scrolled = m_grid->verticalScrollBar()->value();
        m_grid->setSections(searchSections(m_model->list()));
        m_grid->verticalScrollBar()->setValue(scrolled);
        return;
    }
    // Cleared before the swap so that no pointer to the replaced grid remains; buildUserList sets
    // it again when there are rows to show.
    m_grid = nullptr;
    const bool rows = m_model->viewState() == ViewState::idle && !m_model->list().isEmpty();
    swapView(m_resultHost, m_resultView, rows ? buildUserList() : nullptr);
}

QWidget *AddressListSearchPage::resultView() const
{
    return m_state->currentWidget() == m_state->content() ? m_resultView : m_state->currentWidget();
}

QWidget *AddressListSearchPage::buildUserList()
{
    m_grid = new MemberGridView(MemberGridModel::Look::grid);
    m_grid->setAccessibleName(QStringLiteral("成员"));
    m_grid->setSections(searchSections(m_model->list()));
    LivePage<AddressListSearchPage> self(this);
    connect(m_grid, &MemberGridView::memberClicked, this, [self](const Emp &member, int section) {
        if (!self)
            return;
        // The member page decides what the signed-in user may do there.
        Emp shown = member;
        // The role comes from the organisation the member was clicked under: a click in section 1
        // takes the role of list entry 1. An index past the end yields a default item rather than
        // a crash.
        shown.viewerRole = self->m_model->list().value(section).role;
        QWidget *host = Navigator::of(self) ? static_cast<QWidget *>(Navigator::of(self)) : self->window();
        startDetached(DialogHelper::showRightWindow(new MemberInfoPage(shown), host, QStringLiteral("成员主页")));
    });
    QScrollBar *bar = m_grid->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [self, bar](int value) {
        // With a maximum of 300, the value 299 does nothing and 300 loads the next page. The test
        // for more than 0 keeps a grid too short to scroll, where value and maximum are both 0,
        // from loading.
        if (self && value > 0 && value >= bar->maximum())
            startDetached(self->pullUpLoadMore());
    });
    auto *frame = new PullDownFrame(m_grid);
    frame->setObjectName(QStringLiteral("memberPull"));
    frame->listView()->setOnRefresh(RefreshListView::whileAlive(this, [this] { return pullDownRefresh(); }));
    return frame;
}

#include "moc_address_list_search_page.cpp"
