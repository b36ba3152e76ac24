#include "ui/pages/addressList/join_company_page.h"

#include "ui/pages/addressList/view_model/address_list_model.h"
#include "ui/pages/addressList/view_model/search_organization_model.h"
#include "ui/router/navigator.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace join_company_page {

// One organisation and its "申请加入", or "已加入" for one the user belongs to.
class JoinRow final : public QWidget
{
public:
    JoinRow(const OrganizationItem &item, bool joined, std::function<void()> onJoin)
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
        AppStyle::setTextLook(name, Qt::black, 13);
        // A full-width colon, unlike the sign-in picker's "机构ID:".
        auto *id = new QLabel(QStringLiteral("机构ID：") + item.id, this);
        AppStyle::setTextLook(id, AppStyle::secondaryText, 12);
        texts->addWidget(name);
        texts->addWidget(id);
        row->addLayout(texts, 1);
        if (joined) {
            // A member does not apply again: the row says so instead.
            auto *mark = new QLabel(QStringLiteral("已加入"), this);
            mark->setObjectName(QStringLiteral("joinedMark"));
            AppStyle::setTextLook(mark, AppStyle::secondaryText, 12);
            row->addWidget(mark);
        } else {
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
            options.onTap = std::move(onJoin);
            m_button = new MyButton(options, this);
            m_button->setAccessibleName(QStringLiteral("申请加入") + item.companyName.value_or(QString()));
            row->addWidget(m_button);
        }
        setAccessibleName(rowText(item));
    }

    static QString rowText(const OrganizationItem &item)
    {
        return item.companyName.value_or(QString()) + QStringLiteral(" 机构ID：") + item.id;
    }

    static bool isJoined(const QString &companyId)
    {
        const CompanySelectModel *companies = CompanySelectModel::instance();
        if (!companies)
            return false;
        for (const Company &company : companies->companies()) {
            if (company.id == companyId)
                return true;
        }
        return false;
    }

    QAbstractButton *button() const { return m_button; }

private:
    QAbstractButton *m_button = nullptr;
};

} // namespace join_company_page

JoinCompanyPage::JoinCompanyPage(QWidget *parent)
    : QWidget(parent)
    , m_model(new SearchOrganizationModel(true, this))
    , m_search(nullptr)
    , m_list(new RefreshListView)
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
                startDetached(self->m_model->refresh(Reload::pull, keyword));
        },
        QStringLiteral("机构名称/机构ID"), card);
    column->addWidget(m_search);
    column->addSpacing(10);
    m_list->listView()->setAccessibleName(QStringLiteral("机构"));
    m_list->setObjectName(QStringLiteral("joinList"));
    column->addWidget(m_list, 1);

    RefreshListView::RowWidgets rows;
    rows.create = [this](int row) -> QWidget * {
        const OrganizationItem &item = m_model->list().at(row);
        QPointer<JoinCompanyPage> page(this);
        const QString id = item.id;
        return new join_company_page::JoinRow(item, join_company_page::JoinRow::isJoined(id), [page, id] {
            if (page)
                startDetached(page->join(id));
        });
    };
    // A 1 px gap between the rows.
    rows.height = [](int, int) { return kRowHeight + 1; };
    rows.text = [this](int row) { return join_company_page::JoinRow::rowText(m_model->list().at(row)); };
    m_list->setRows(rows);
    RefreshListStates states;
    // An empty keyword: no request, "无查询结果".
    states.empty = [] { return new ViewStateNoSearchWidget; };
    // Pulling uses the field's text as it stands, submitted or not.
    states.keyword = [this] { return searchField()->text(); };
    states.retry = [self] {
        if (self)
            startDetached(self->m_model->refresh(Reload::query, self->searchField()->text()));
    };
    bindRefreshList(m_list, m_model, states);
    startDetached(m_model->initData());
}

JoinCompanyPage::~JoinCompanyPage()
{
    for (AddressListModel *model : std::as_const(m_joinModels))
        model->dispose();
    m_model->dispose();
}

QLineEdit *JoinCompanyPage::searchField() const
{
    return m_search->edit();
}

AddressListModel *JoinCompanyPage::joinModel(const QString &companyId)
{
    AddressListModel *&model = m_joinModels[companyId];
    if (!model)
        model = new AddressListModel(this);
    return model;
}

QCoro::Task<void> JoinCompanyPage::join(QString companyId)
{
    QPointer<JoinCompanyPage> self(this);
    // One application at a time: a second tap while one runs sends nothing.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    QPointer<AddressListModel> model = joinModel(companyId);
    const bool done = co_await model->joinCompany(companyId);
    submit->end();
    if (!self || !model)
        co_return;
    if (!done) {
        const auto &error = model->viewStateError();
        if (error && error->message)
            LoadingOverlay::showError(*error->message);
        co_return;
    }
    LoadingOverlay::showSuccess(QStringLiteral("申请成功！"));
    // Closes the route only where it may be closed: in the tab it is the first.
    // A named child timer, so that a test can tell when no close is pending.
    auto *close = new QTimer(this);
    close->setObjectName(QStringLiteral("closeAfterJoin"));
    close->setSingleShot(true);
    connect(close, &QTimer::timeout, this, [this, close] {
        close->deleteLater();
        if (Navigator *navigator = Navigator::of(this))
            navigator->maybePop();
    });
    close->start(500);
}

QList<QAbstractButton *> JoinCompanyPage::joinButtons() const
{
    QList<QAbstractButton *> buttons;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        auto *widget = static_cast<join_company_page::JoinRow *>(m_list->rowWidget(row));
        if (widget && widget->button())
            buttons.append(widget->button());
    }
    return buttons;
}

#include "moc_join_company_page.cpp"
