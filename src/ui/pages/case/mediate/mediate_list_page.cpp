#include "ui/pages/case/mediate/mediate_list_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/mediate/mediate_list_model.h"
#include "ui/pages/case/mediate/mediate_update_page.h"
#include "ui/pages/case/mediate/sign_case_dialog.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace mediate_list {

constexpr int kTileWidth = 260;

int cardHeight(CaseStatus status)
{
    switch (status) {
    case CaseStatus::pending:
        return 145;
    case CaseStatus::doing:
        return 165;
    case CaseStatus::completed:
        return 140;
    }
    return 145;
}

// A grid of thousands of cards remakes the cards on show at every column
// change or tick: no style sheets on its texts.
QLabel *line(const QString &text, const QColor &colour, int size)
{
    auto *label = new QLabel;
    AppStyle::setTextLook(label, colour, size);
    label->setText(text);
    label->setMinimumWidth(10);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QWidget *rule()
{
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    rule->setPalette(QPalette(AppStyle::rule));
    return rule;
}

QPushButton *textButton(const QString &text, const QColor &colour)
{
    auto *button = new QPushButton(text);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const QString style = AppStyle::textStyle(colour, 13);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; %1 }"
                                         " QPushButton:disabled { %1 }")
                              .arg(style));
    return button;
}

} // namespace mediate_list

MediateListPage::MediateListPage(CaseTabListHost host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("MediateListPage"));
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    m_model = new MediateListModel(m_host.caseStatus, [companies]() -> std::optional<Company> {
        return companies ? companies->selectedCompany() : std::nullopt;
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<MediateListPage> self(this);
    m_toolbar = makeCaseFilterToolbar(this, m_model, [this] { startDetached(reload(Reload::query)); });
    column->addWidget(m_toolbar);
    connect(m_model, &MediateListModel::filterConditionChanged, this,
        [this] { m_toolbar->setCondition(m_model->filterCondition()); });

    m_list = new RefreshListView;
    m_list->setFooterAlwaysShown(true);
    CardGrid::Options grid;
    grid.tileWidth = mediate_list::kTileWidth;
    grid.cardHeight = mediate_list::cardHeight(m_host.caseStatus);
    grid.createCard = [this](int item) { return buildCard(item); };
    grid.text = [this](int item) {
        const MediateInfo &info = m_model->list().at(item);
        return info.creditorName.value_or(QString()) + u' ' + info.debtorName.value_or(QString());
    };
    // In progress, a card's own buttons take the taps.
    if (m_host.caseStatus != CaseStatus::doing) {
        grid.onTap = [self](int item) -> QCoro::Task<void> {
            if (self)
                co_await self->tapCard(item);
        };
    }
    m_grid = new CardGrid(m_list, m_model->refreshController(), grid);
    RefreshListStates states;
    states.keyword = [self] { return self && self->m_host.getKeyword ? self->m_host.getKeyword() : QString(); };
    states.retry = [self] {
        if (self)
            startDetached(self->reload(Reload::query));
    };
    states.sync = [this](int items) { m_grid->sync(items); };
    bindRefreshList(m_list, m_model, states);
    // A pull-down drops the filter panel's query; a chip's stays.
    m_list->setOnRefresh([self]() -> QCoro::Task<void> {
        if (!self)
            return []() -> QCoro::Task<void> { co_return; }();
        self->m_model->clearMultipleSearchCondition();
        return self->reload(Reload::pull);
    });
    column->addWidget(m_list, 1);

    m_receive = new AppBottomButton(QStringLiteral("接单"), true, [self] {
        if (self)
            startDetached(self->receive());
    }, true, this);
    m_receive->hide();
}

MediateListPage::~MediateListPage()
{
    m_model->dispose();
    delete m_model;
}

void MediateListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

void MediateListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeReceiveButton();
}

void MediateListPage::hostRebuilt()
{
    startDetached(reload(Reload::query));
}

QCoro::Task<void> MediateListPage::reload(Reload reload)
{
    QPointer<MediateListPage> self(this);
    const QString keyword = m_host.getKeyword ? m_host.getKeyword() : QString();
    static_cast<void>(co_await m_model->refresh(reload, keyword));
    if (self)
        self->m_model->showErrorMessage();
}

QString MediateListPage::mediationFeeText(const MediateInfo &info)
{
    if (!info.incentiveAmount)
        return QStringLiteral("调解费：0元");
    // Rounded to 8 decimals so that 0.07 reads 7.0, not 7.000000000000001.
    const double percent = std::round(*info.incentiveAmount * 100 * 1e8) / 1e8;
    return QStringLiteral("风险提成比例：") + StringUtils::plainNumber(percent) + u'%';
}

QWidget *MediateListPage::buildInfoLines(const MediateInfo &info)
{
    using mediate_list::line;
    auto *box = new QWidget;
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(line(QStringLiteral("债务方：") + info.debtorName.value_or(QString()), AppStyle::secondaryText, 12));
    column->addWidget(
        line(QStringLiteral("管辖地址：") + info.jurisdictions.value_or(QString()), AppStyle::secondaryText, 12));
    column->addWidget(line(QStringLiteral("起诉金额：") + StringUtils::plainNumber(info.disposalAmount) + u'元',
        AppStyle::secondaryText, 12));
    return box;
}

QWidget *MediateListPage::buildCard(int item)
{
    using namespace mediate_list;
    const MediateInfo info = m_model->list().at(item);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(12, 10, 12, 0);
    column->setSpacing(6);
    auto *title = new QHBoxLayout;
    title->addWidget(line(info.creditorName.value_or(QString()), Qt::black, 13), 1);
    QPointer<MediateListPage> self(this);
    if (m_host.caseStatus == CaseStatus::pending) {
        auto *tick = new NoStateRoundCheckBox(
            [self, item](bool value) {
                if (self)
                    self->select(item, value);
            },
            info.selected);
        tick->setAccessibleName(QStringLiteral("勾选"));
        title->addWidget(tick);
    }
    column->addLayout(title);
    column->addWidget(buildInfoLines(info));
    const QString fee = mediationFeeText(info);
    const QString name = info.creditorName.value_or(QString()) + u' ' + info.debtorName.value_or(QString());
    if (m_host.caseStatus == CaseStatus::doing) {
        // Its two buttons take the taps; the card itself takes none.
        auto *card = new RoundedCard(Qt::white, 5);
        card->setObjectName(QStringLiteral("mediateCard"));
        card->setAccessibleName(name);
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(0, 0, 0, 0);
        cardColumn->addWidget(content);
        column->addWidget(line(fee, AppStyle::primary, 12));
        column->addStretch(1);
        column->addWidget(rule());
        auto *actions = new QHBoxLayout;
        actions->setSpacing(0);
        QPushButton *view = textButton(QStringLiteral("查看"), AppStyle::primary);
        connect(view, &QPushButton::clicked, this, [self, info] {
            if (Navigator *navigator = self ? Navigator::of(self) : nullptr)
                startDetached(navigator->pushNamed(QStringLiteral("mediateCaseDetail"), QVariant::fromValue(info)));
        });
        actions->addWidget(view, 1);
        auto *divider = new QWidget;
        divider->setFixedWidth(1);
        divider->setAutoFillBackground(true);
        divider->setPalette(QPalette(AppStyle::rule));
        actions->addWidget(divider);
        const bool underReview = info.reviewStatus == CaseReviewStatus::underReview;
        QPushButton *update
            = textButton(QStringLiteral("更新"), underReview ? AppStyle::secondaryText : AppStyle::primary);
        update->setEnabled(!underReview);
        const QString mediateId = info.mediateId;
        connect(update, &QPushButton::clicked, this, [self, mediateId] {
            if (self)
                startDetached(showMediateUpdateDialog(self, mediateId));
        });
        actions->addWidget(update, 1);
        auto *actionBox = new QWidget;
        actionBox->setFixedHeight(40);
        actionBox->setLayout(actions);
        column->addWidget(actionBox);
        return card;
    }
    // The grid's tap area around it paints the card.
    content->setObjectName(QStringLiteral("mediateCard"));
    column->addStretch(1);
    column->addWidget(rule());
    column->addSpacing(2);
    column->addWidget(line(fee, AppStyle::primary, 12));
    column->addSpacing(8);
    return content;
}

QCoro::Task<void> MediateListPage::tapCard(int item)
{
    if (item < 0 || item >= m_model->list().size())
        co_return;
    if (m_host.caseStatus == CaseStatus::pending) {
        select(item, !m_model->list().at(item).selected);
        co_return;
    }
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        co_return;
    const QString route = QStringLiteral("mediateCaseDetail");
    const QVariant info = QVariant::fromValue(m_model->list().at(item));
    co_await navigator->pushNamed(route, info);
}

void MediateListPage::select(int item, bool value)
{
    QList<int> changed;
    for (qsizetype i = 0; i < m_model->list().size(); ++i) {
        if (m_model->list().at(i).selected || i == item)
            changed << int(i);
    }
    QSignalBlocker blocker(m_model);
    m_model->setSelected(item, value);
    blocker.unblock();
    // Only the cards whose tick changed are made anew.
    for (int i : std::as_const(changed))
        m_grid->updateItem(i);
    setReceiveButtonShown(value);
}

bool MediateListPage::isReceiveButtonShown() const
{
    return !m_receive->isHidden();
}

void MediateListPage::setReceiveButtonShown(bool shown)
{
    m_receive->setVisible(shown);
    if (shown) {
        placeReceiveButton();
        m_receive->raise();
    }
}

void MediateListPage::placeReceiveButton()
{
    const QSize size(220, 64);
    m_receive->setGeometry(QRect(QPoint((width() - size.width()) / 2, height() - size.height() - 10), size));
}

QCoro::Task<void> MediateListPage::receive()
{
    if (m_receiving)
        co_return;
    const std::optional<MediateInfo> first = m_model->firstSelected();
    if (!first) {
        setReceiveButtonShown(false);
        co_return;
    }
    m_receiving = true;
    QPointer<MediateListPage> self(this);
    const std::optional<bool> agreed = co_await showSignCaseDialog(this, first->contractFileId);
    if (!self)
        co_return;
    if (agreed != true) {
        self->m_receiving = false;
        co_return;
    }
    QPointer<MediateListModel> model(m_model);
    std::function<QCoro::Task<bool>()> accept = [model]() -> QCoro::Task<bool> {
        if (!model)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return model->mediateReceiving();
    };
    const bool accepted = co_await showProgressDialog<bool>(std::move(accept));
    if (!self)
        co_return;
    self->m_receiving = false;
    if (!accepted)
        co_return;
    startDetached(self->m_model->refresh());
    LoadingOverlay::showSuccess(QStringLiteral("接单成功"));
    self->setReceiveButtonShown(false);
    if (self->m_host.onReceived)
        self->m_host.onReceived();
}
