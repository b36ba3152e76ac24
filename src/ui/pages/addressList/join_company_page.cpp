#include "ui/pages/addressList/join_company_page.h"

#include "ui/pages/addressList/search_organization_model.h"
#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// One organisation with its own model for its application.
class JoinCompanyRow final : public QWidget
{
public:
    JoinCompanyRow(const OrganizationItem &item, QWidget *parent)
        : QWidget(parent)
        , m_id(item.id)
        , m_model(new AddressListModel(this))
    {
        setObjectName(QStringLiteral("joinRow"));
        setAutoFillBackground(true);
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(15, 10, 15, 10);
        row->setSpacing(12);
        auto *icon = new QLabel(this);
        icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_company.svg"), QSize(24, 24), std::nullopt, 2));
        row->addWidget(icon);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(4);
        auto *name = new QLabel(item.companyName.value_or(QString()), this);
        name->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
        // A full-width colon, unlike the sign-in picker's "机构ID:".
        auto *id = new QLabel(QStringLiteral("机构ID：") + item.id, this);
        id->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 12));
        texts->addWidget(name);
        texts->addWidget(id);
        row->addLayout(texts, 1);
        MyButton::Options options;
        options.key = QStringLiteral("join");
        options.text = QStringLiteral("申请加入");
        options.fontSize = 12;
        options.textColor = AppStyle::primary;
        options.borderColor = AppStyle::primary;
        options.backgroundColor = QColor(Qt::white);
        options.outlined = true;
        options.width = 72;
        options.height = 30;
        options.radius = 12;
        options.padding = QMargins();
        QPointer<JoinCompanyRow> self(this);
        options.onTap = [self] {
            if (self)
                startDetached(self->join());
        };
        m_button = new MyButton(options, this);
        m_button->setAccessibleName(QStringLiteral("申请加入") + item.companyName.value_or(QString()));
        row->addWidget(m_button);
        setAccessibleName(item.companyName.value_or(QString()) + QStringLiteral(" 机构ID：") + item.id);
    }
    ~JoinCompanyRow() override { m_model->dispose(); }

    QAbstractButton *button() const { return m_button; }

private:
    QCoro::Task<void> join()
    {
        QPointer<JoinCompanyRow> self(this);
        LoadingOverlay::show();
        const bool done = co_await m_model->joinCompany(m_id);
        LoadingOverlay::dismiss();
        if (!self)
            co_return;
        if (!done) {
            const auto &error = self->m_model->viewStateError();
            if (error && error->message)
                LoadingOverlay::showError(*error->message);
            co_return;
        }
        LoadingOverlay::showSuccess(QStringLiteral("申请成功！"));
        // Closes the route only where it may be closed: in the tab it is the first.
        QTimer::singleShot(500, self, [self] {
            if (Navigator *navigator = self ? Navigator::of(self) : nullptr)
                navigator->maybePop();
        });
    }

    QString m_id;
    AddressListModel *m_model;
    QAbstractButton *m_button = nullptr;
};

} // namespace

JoinCompanyPage::JoinCompanyPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new SearchOrganizationModel(true, this))
    , m_search(nullptr)
    , m_resultHost(nullptr)
{
    setObjectName(QStringLiteral("JoinCompanyPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white, 5, this);
    outer->addWidget(card);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 5, 0, 5);
    column->setSpacing(0);
    QPointer<JoinCompanyPage> self(this);
    m_search = new CommonSearchView(
        [self](const QString &keyword) {
            if (self)
                startDetached(self->m_model->refresh(false, keyword));
        },
        QStringLiteral("机构名称/机构ID"), card);
    column->addWidget(m_search);
    column->addSpacing(10);
    m_resultHost = new QVBoxLayout;
    m_resultHost->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_resultHost, 1);
    connect(m_model, &BaseModel::changed, this, &JoinCompanyPage::rebuildResult);
    rebuildResult();
    // An empty keyword: no request, "无查询结果".
    startDetached(m_model->initData());
}

JoinCompanyPage::~JoinCompanyPage()
{
    m_model->dispose();
}

QLineEdit *JoinCompanyPage::searchField() const
{
    return m_search->edit();
}

QCoro::Task<void> JoinCompanyPage::pullDownRefresh()
{
    QPointer<SearchOrganizationModel> model = m_model;
    static_cast<void>(co_await model->refresh(false, searchField()->text()));
    if (model)
        model->showErrorMessage();
}

QCoro::Task<void> JoinCompanyPage::pullUpLoadMore()
{
    if (m_loadingMore || m_model->list().isEmpty()
        || m_model->refreshController()->footerState() != RefreshController::FooterState::idle)
        co_return;
    QPointer<JoinCompanyPage> self(this);
    m_loadingMore = true;
    static_cast<void>(co_await m_model->loadMore(searchField()->text()));
    if (self)
        m_loadingMore = false;
}

void JoinCompanyPage::rebuildResult()
{
    const bool rows = m_model->viewState() == ViewState::idle && !m_model->list().isEmpty();
    // A page appended to the rows on show adds its rows only.
    if (rows && m_listArea && m_model->currentPage() > 1 && m_model->list().size() >= m_rowsShown) {
        appendRows(m_rowsShown);
        return;
    }
    QWidget *view = nullptr;
    m_listArea = nullptr;
    m_rowsShown = 0;
    QPointer<JoinCompanyPage> self(this);
    if (m_model->isBusy()) {
        view = new ViewStateBusyWidget;
    } else if (m_model->isError()) {
        view = new ViewStateErrorWidget(m_model->viewStateError(), [self] {
            if (self)
                startDetached(self->m_model->refresh(false, self->searchField()->text()));
        });
    } else if (rows) {
        view = buildList();
    } else {
        view = new ViewStateNoSearchWidget;
    }
    swapView(m_resultHost, m_resultView, view);
}

QWidget *JoinCompanyPage::buildList()
{
    m_listArea = whiteListArea(QStringLiteral("joinList"));
    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(1);
    m_rows->addStretch(1);
    m_listArea->setWidget(content);
    appendRows(0);
    QScrollBar *bar = m_listArea->verticalScrollBar();
    QPointer<JoinCompanyPage> self(this);
    connect(bar, &QScrollBar::valueChanged, this, [self, bar](int value) {
        if (self && value > 0 && value >= bar->maximum())
            startDetached(self->pullUpLoadMore());
    });
    return m_listArea;
}

void JoinCompanyPage::appendRows(qsizetype from)
{
    QWidget *content = m_listArea->widget();
    const QList<OrganizationItem> &items = m_model->list();
    for (qsizetype i = from; i < items.size(); ++i)
        m_rows->insertWidget(m_rows->count() - 1, new JoinCompanyRow(items.at(i), content));
    m_rowsShown = items.size();
}

QList<QAbstractButton *> JoinCompanyPage::joinButtons() const
{
    QList<QAbstractButton *> buttons;
    if (!m_listArea)
        return buttons;
    for (auto *row : m_listArea->widget()->findChildren<JoinCompanyRow *>(Qt::FindDirectChildrenOnly))
        buttons.append(row->button());
    return buttons;
}
