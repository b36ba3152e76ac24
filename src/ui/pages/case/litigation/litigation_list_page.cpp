#include "ui/pages/case/litigation/litigation_list_page.h"

#include "model/entity/case_asset_package_info.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/group_volume_dialog.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/sign_case_dialog.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/router/navigator.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_grid.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace litigation_list {

constexpr int kEntryHeight = 40;
constexpr int kEntryGap = 10;

ElidedLabel *textLine(const QString &text, const QColor &colour, int size, bool bold = false)
{
    auto *label = new ElidedLabel(text);
    label->setStyleSheet(AppStyle::textStyle(colour, size, bold));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A line box of 1.3 times the type size, not the font's own leading:
    // a fixed-height package card holds all its lines with CJK fonts too.
    label->setFixedHeight(int(std::ceil(size * 1.3)));
    return label;
}

QPushButton *halfButton(const QString &text, const QColor &colour)
{
    auto *button = new QPushButton(text);
    button->setAccessibleName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; %1 }")
                              .arg(AppStyle::textStyle(colour, 14)));
    return button;
}

QString packageTitle(const CaseAssetPackageInfo &package, bool withCapacity)
{
    QString title = package.pkgName.value_or(QString()) + u'(' + QString::number(package.pkgSize);
    if (withCapacity)
        title += u'/' + QString::number(package.pkgMaxSize);
    return title + QStringLiteral("件)");
}

} // namespace litigation_list

LitigationListPage::LitigationListPage(CaseTabListHost host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("LitigationListPage"));
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    m_model = new LitigationListModel(m_host.caseStatus, m_host.isExecution, [companies]() -> std::optional<Company> {
        return companies ? companies->selectedCompany() : std::nullopt;
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QPointer<LitigationListPage> self(this);
    m_toolbar = makeCaseFilterToolbar(this, m_model, [this] { startDetached(refresh(Reload::query, true)); });
    column->addWidget(m_toolbar);
    connect(m_model, &LitigationListModel::filterConditionChanged, this,
        [this] { m_toolbar->setCondition(m_model->filterCondition()); });

    m_list = new RefreshListView;
    if (m_host.caseStatus == CaseStatus::pending)
        buildPendingLayout();
    else
        buildDoingLayout();

    RefreshListStates states;
    states.keyword = [self] { return self && self->m_host.getKeyword ? self->m_host.getKeyword() : QString(); };
    states.retry = [self] {
        if (self)
            startDetached(self->refresh(Reload::query));
    };
    if (m_grid)
        states.sync = [this](int items) { m_grid->sync(items); };
    bindRefreshList(m_list, m_model, states);
    // A pull-down drops the filter panel's query (a chip's stays) and empties the search box.
    m_list->setOnRefresh([self]() -> QCoro::Task<void> {
        if (!self)
            return []() -> QCoro::Task<void> { co_return; }();
        self->m_model->clearMultipleSearchCondition();
        return self->refresh(Reload::pull, true);
    });
    if (m_table) {
        connect(m_model, &BaseModel::changed, this, &LitigationListPage::followRows);
        followRows();
    }
    if (m_grid)
        column->addWidget(m_list, 1);
}

LitigationListPage::~LitigationListPage()
{
    m_model->dispose();
    delete m_model;
}

void LitigationListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

void LitigationListPage::hostRebuilt()
{
    startDetached(refresh(Reload::query));
}

QCoro::Task<void> LitigationListPage::refresh(Reload reload, bool clearSearchKey)
{
    QPointer<LitigationListPage> self(this);
    QString keyword;
    if (clearSearchKey) {
        if (m_host.clearKeyword)
            m_host.clearKeyword();
    } else if (m_host.getKeyword) {
        keyword = m_host.getKeyword();
    }
    static_cast<void>(co_await m_model->refresh(reload, keyword));
    if (self)
        self->m_model->showErrorMessage();
}

TableRows LitigationListPage::caseTableRows()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Amounts, states, the debtor's name and the actions stay whole; the
    // creditor and the address are cut first.
    const QList<TableColumn> columns { TableColumn { QStringLiteral("债权方"), 3 },
        TableColumn { QStringLiteral("债务人"), 1, 0, left, { QStringLiteral("欧阳某某") } },
        TableColumn { QStringLiteral("管辖地址"), 2 },
        TableColumn { QStringLiteral("起诉金额"), 1, 0, left, { amountText(99999999.99) } },
        TableColumn { QString(), 0, 10 },
        TableColumn { QStringLiteral("案件状态"), 1, 0, left, { QStringLiteral("立案后公告") } },
        TableColumn { QStringLiteral("操作"), 1, 0, centred, { QStringLiteral("查看"), QStringLiteral("更新") } } };
    return TableRows(columns, int(columns.size()) - 1);
}

QString LitigationListPage::amountText(double amount)
{
    return StringUtils::plainNumber(amount) + u'元';
}

// The pending tab: a grid of package cards.

void LitigationListPage::buildPendingLayout()
{
    m_list->setFooterAlwaysShown(true);
    CardGrid::Options grid;
    grid.tileWidth = kPendingTileWidth;
    grid.cardHeight = kPendingCardHeight;
    grid.createCard = [this](int item) { return buildPendingItem(item); };
    grid.text = [this](int item) { return litigation_list::packageTitle(m_model->list().at(item), false); };
    m_grid = new CardGrid(m_list, m_model->refreshController(), grid);
}

QWidget *LitigationListPage::buildPendingItem(int item)
{
    using namespace litigation_list;
    const CaseAssetPackageInfo package = m_model->list().at(item);
    auto *card = new RoundedCard(Qt::white, 5);
    card->setObjectName(QStringLiteral("pendingPackageCard"));
    card->setAccessibleName(packageTitle(package, false));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(0);
    auto *text = new QVBoxLayout;
    text->setContentsMargins(14, 0, 14, 0);
    text->setSpacing(0);
    text->addWidget(textLine(packageTitle(package, false), Qt::black, 15, true));
    text->addSpacing(12);
    text->addWidget(textLine(QStringLiteral("债权方：") + package.creditorName.value_or(QString()), AppStyle::secondaryText, 13));
    text->addWidget(textLine(QStringLiteral("件均标的额：") + amountText(package.averageDisposalAmount),
        AppStyle::secondaryText, 13));
    text->addWidget(textLine(QStringLiteral("管辖地址：") + package.jurisdictions.value_or(QString()),
        AppStyle::secondaryText, 13));
    if (package.caseCommission || package.incentiveAmountStr)
        text->addSpacing(4);
    if (package.caseCommission)
        text->addWidget(textLine(*package.caseCommission, AppStyle::primary, 13));
    if (package.incentiveAmountStr)
        text->addWidget(textLine(*package.incentiveAmountStr, AppStyle::hint, 11));
    column->addLayout(text);
    column->addStretch(1);
    column->addWidget(new HDivider);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(0);
    QPointer<LitigationListPage> self(this);
    QPushButton *sample = halfButton(QStringLiteral("查看样本案例"), AppStyle::secondaryText);
    connect(sample, &QPushButton::clicked, this, [self, item] {
        if (self)
            self->openSample(item);
    });
    actions->addWidget(sample, 1);
    auto *divider = new QWidget;
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    divider->setPalette(QPalette(AppStyle::rule));
    actions->addWidget(divider);
    QPushButton *take = halfButton(QStringLiteral("接单"), AppStyle::primary);
    connect(take, &QPushButton::clicked, this, [self, package] {
        if (self)
            startDetached(self->caseReceiving(package));
    });
    actions->addWidget(take, 1);
    auto *actionBox = new QWidget;
    actionBox->setFixedHeight(44);
    actionBox->setLayout(actions);
    column->addWidget(actionBox);
    return card;
}

void LitigationListPage::openSample(int item)
{
    if (item < 0 || item >= m_model->list().size())
        return;
    const std::optional<CaseDocSample> sample = m_model->list().at(item).projectEvidenceSampleFile;
    if (!sample || !sample->sampleFileId || sample->sampleFileId->isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("无样本案例文档"));
        return;
    }
    startDetached([](QPointer<LitigationListPage> page, CaseDocSample file) -> QCoro::Task<void> {
        if (page)
            static_cast<void>(co_await showFileReviewDialog(
                page, file.sampleFileId, QStringLiteral("样本案例"), file.sampleFileSuffix));
    }(QPointer<LitigationListPage>(this), *sample));
}

QCoro::Task<void> LitigationListPage::caseReceiving(CaseAssetPackageInfo package)
{
    // One taking-on at a time: the overlay closes on a tap.
    if (m_receiving)
        co_return;
    m_receiving = true;
    QPointer<LitigationListPage> self(this);
    QPointer<LitigationListModel> model(m_model);
    std::function<QCoro::Task<std::optional<QString>>()> contract
        = [model, id = package.id, fallback = package.contractFileId]() -> QCoro::Task<std::optional<QString>> {
        if (!model)
            return [](std::optional<QString> file) -> QCoro::Task<std::optional<QString>> { co_return file; }(fallback);
        return model->getContractId(id, fallback);
    };
    const std::optional<QString> fileId = co_await showProgressDialog<std::optional<QString>>(std::move(contract));
    if (!self)
        co_return;
    const std::optional<bool> agreed = co_await showSignCaseDialog(self, fileId);
    if (!self)
        co_return;
    if (agreed != true) {
        self->m_receiving = false;
        co_return;
    }
    std::function<QCoro::Task<bool>()> take = [model, package]() -> QCoro::Task<bool> {
        if (!model)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return model->litigationReceiving(package);
    };
    const bool taken = co_await showProgressDialog<bool>(std::move(take));
    if (!self)
        co_return;
    self->m_receiving = false;
    if (!taken)
        co_return;
    startDetached(self->refresh(Reload::pull));
    LoadingOverlay::showSuccess(QStringLiteral("接单成功"));
    if (self->m_host.onReceived)
        self->m_host.onReceived();
}

// The doing and completed tabs: packages on the left, the chosen one's cases on the right.

void LitigationListPage::buildDoingLayout()
{
    using namespace litigation_list;
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(14, 10, 14, 14);
    row->setSpacing(14);
    m_packageCard = new RoundedCard(Qt::white, 5);
    auto *packageColumn = new QVBoxLayout(m_packageCard);
    packageColumn->setContentsMargins(0, 5, 0, 5);
    packageColumn->addWidget(m_list);
    row->addWidget(m_packageCard);
    m_list->setRows(RefreshListView::RowWidgets {
        [this](int index) { return buildPackageEntry(index); },
        [](int, int) { return kEntryHeight + kEntryGap; },
        [this](int index) { return packageTitle(m_model->list().at(index), true); },
    });

    m_tableCard = new RoundedCard(Qt::white, 5);
    auto *tableColumn = new QVBoxLayout(m_tableCard);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    m_table = new PaintedTableView(caseTableRows());
    m_table->setObjectName(QStringLiteral("caseTable"));
    m_table->setAccessibleName(QStringLiteral("案件列表"));
    const bool doing = m_host.caseStatus == CaseStatus::doing;
    m_table->setSource(PaintedTableView::Source {
        [this] {
            const int shown = shownPackageIndex();
            return shown < 0 ? 0 : int(m_model->list().at(shown).caseInfoList.size());
        },
        [this](int row) {
            const CaseInfo &one = m_model->list().at(shownPackageIndex()).caseInfoList.at(row);
            return QStringList { one.partyACoName.value_or(QString()), one.debtorName.value_or(QString()),
                one.debtorDomicileArea.value_or(QString()), amountText(one.sueAmount), QString(),
                getLitigationStatusDescription(one.litigationStatus) };
        },
        [this, doing](int row) {
            QList<TableAction> actions { TableAction { QStringLiteral("查看") } };
            if (doing) {
                const CaseInfo &one = m_model->list().at(shownPackageIndex()).caseInfoList.at(row);
                actions.append(TableAction { QStringLiteral("更新"), !one.reviewStatus });
            }
            return actions;
        },
    });
    connect(m_table, &PaintedTableView::actionTriggered, this, &LitigationListPage::onCaseAction);
    tableColumn->addWidget(m_table);
    row->addWidget(m_tableCard, 1);
    layout()->addWidget(body);
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(body, 1);
}

QWidget *LitigationListPage::buildPackageEntry(int index)
{
    using namespace litigation_list;
    const CaseAssetPackageInfo &package = m_model->list().at(index);
    const bool chosen = index == shownPackageIndex();
    auto *holder = new QWidget;
    auto *margins = new QVBoxLayout(holder);
    margins->setContentsMargins(10, kEntryGap / 2, 10, kEntryGap / 2);
    const QString title = packageTitle(package, true);
    auto *entry = new QPushButton;
    entry->setObjectName(QStringLiteral("packageEntry"));
    entry->setAccessibleName(title);
    entry->setCheckable(true);
    entry->setChecked(chosen);
    entry->setFixedHeight(kEntryHeight);
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(chosen ? QStringLiteral("QPushButton { border: none; border-radius: 5px; background: "
                                                 "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #62B9F6, stop:1 #3D8FF0); }")
                                : QStringLiteral("QPushButton { border: none; border-radius: 5px; background: #F7F7F7; }"));
    auto *line = new QHBoxLayout(entry);
    line->setContentsMargins(12, 0, 8, 0);
    line->addWidget(textLine(title, chosen ? Qt::white : Qt::black, 14), 1);
    QPointer<LitigationListPage> self(this);
    if (m_host.caseStatus == CaseStatus::doing) {
        auto *assemble = new QPushButton(QStringLiteral("组卷"));
        assemble->setAccessibleName(QStringLiteral("组卷"));
        assemble->setCursor(Qt::PointingHandCursor);
        assemble->setFixedSize(44, 24);
        const QString colour = chosen ? QStringLiteral("#FFFFFF") : QStringLiteral("#62B9F6");
        assemble->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 4px; color: %1;"
                                               " background: transparent; font-size: 12px; }")
                                    .arg(colour));
        const CaseAssetPackageInfo record = package;
        connect(assemble, &QPushButton::clicked, this, [self, record] {
            if (self)
                startDetached(showGroupVolumeDialog(self, record));
        });
        line->addWidget(assemble);
    }
    connect(entry, &QPushButton::clicked, this, [self, index] {
        if (self)
            self->selectPackage(index);
    });
    margins->addWidget(entry);
    return holder;
}

int LitigationListPage::shownPackageIndex() const
{
    const qsizetype count = m_model->list().size();
    if (count == 0)
        return -1;
    if (m_selectedPackageIndex && *m_selectedPackageIndex >= 0 && *m_selectedPackageIndex < count)
        return *m_selectedPackageIndex;
    return 0;
}

void LitigationListPage::selectPackage(int index)
{
    if (index < 0 || index >= m_model->list().size())
        return;
    m_selectedPackageIndex = index;
    m_list->updateVisibleRows();
    if (m_table)
        m_table->reload();
}

bool LitigationListPage::isCaseTableShown() const
{
    return m_tableCard && !m_tableCard->isHidden();
}

void LitigationListPage::followRows()
{
    // Without packages the state view takes the whole width.
    const bool rows = !m_model->list().isEmpty();
    m_tableCard->setVisible(rows);
    if (rows)
        m_packageCard->setFixedWidth(kPackageColumnWidth);
    else {
        m_packageCard->setMinimumWidth(0);
        m_packageCard->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_packageCard->setColor(rows ? Qt::white : Qt::transparent);
    m_table->reload();
}

void LitigationListPage::onCaseAction(int row, int action)
{
    const int shown = shownPackageIndex();
    if (shown < 0 || row < 0 || row >= m_model->list().at(shown).caseInfoList.size())
        return;
    const std::optional<QString> caseId = m_model->list().at(shown).caseInfoList.at(row).caseId;
    if (action == 0) {
        if (Navigator *navigator = Navigator::of(this))
            startDetached(navigator->pushNamed(QStringLiteral("litigationCaseDetail"), caseId.value_or(QString())));
        return;
    }
    if (caseId)
        startDetached(updateCase(*caseId));
}

QCoro::Task<void> LitigationListPage::updateCase(QString caseId)
{
    QPointer<LitigationListPage> self(this);
    const std::optional<bool> answer = co_await showLitigationUpdateDialog(caseId, this);
    if (!self)
        co_return;
    // An accepted report waits for review: "更新" goes grey at once, not
    // only when the reload answers (or if it fails).
    if (answer == true)
        self->markUnderReview(caseId);
    co_await self->refresh(Reload::pull);
}

void LitigationListPage::markUnderReview(const QString &caseId)
{
    for (CaseAssetPackageInfo &package : m_model->list()) {
        for (CaseInfo &one : package.caseInfoList) {
            if (one.caseId == caseId)
                one.reviewStatus = true;
        }
    }
    if (m_table)
        m_table->reload();
}
