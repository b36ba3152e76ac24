/*
 * Shows case packages in one of two layouts, chosen once in the constructor: pending packages as a
 * grid of cards, other states as a package list beside a table of the chosen package's cases. Both
 * read one packages' model, which the page creates and deletes. In the second layout
 * shownPackageIndex() decides what the table adapter, the painting and the actions refer to. Loads
 * go through refresh(), apart from the first, which starts when the page is first shown. The
 * longer actions are coroutines that check after a wait whether the page still exists before they
 * touch it.
 */
#include "ui/pages/case/litigation/litigation_list_page.h"

#include "model/entity/case_asset_package_info.h"
#include "ui/access/reader_states.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/filter/case_filter_toolbar.h"
#include "ui/pages/case/litigation/group_volume_dialog.h"
#include "ui/pages/case/litigation/litigation_update_page.h"
#include "ui/pages/case/mediate/sign_case_dialog.h"
#include "ui/pages/case/view_model/litigation_list_model.h"
#include "ui/router/navigator.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/card_delegate.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/painted_table_view.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"
#include "util/text_util.h"
#include "view_model/company_select_model.h"

#include <QAbstractListModel>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace litigation_list {

// With the gap a list row is 50 high: the entry's 40 and 5 above and below it.
constexpr int kEntryHeight = 40;
constexpr int kEntryGap = 10;

// A package entry of the doing layout within its row (the gap around it),
// and its "组卷" at the right end.
QRect packageEntryRect(const QRect &row)
{
    return row.adjusted(10, kEntryGap / 2, -10, -kEntryGap / 2);
}

// Painting and the button's press area both take this rectangle, so they cannot drift apart. In a
// 250 by 50 row at the origin the entry starts at 10, 5 and is 230 wide, which puts the button at
// x = 10 + 230 - 8 - 44 = 188 and y = 13.
QRect assembleRect(const QRect &row)
{
    constexpr int width = 44;
    constexpr int height = 24;
    const QRect entry = packageEntryRect(row);
    return QRect(entry.left() + entry.width() - 8 - width, entry.top() + (entry.height() - height) / 2, width, height);
}

// A package card's foot: "查看样本案例" and "接单" side by side, a rule between.
QRect pendingAction(const QRect &card, bool right)
{
    constexpr int height = 44;
    // One pixel is kept back for the rule between the halves. A card 300 wide gives 149 on the
    // left, 1 for the rule and 150 on the right, so an odd remainder goes to the right half.
    const int width = card.width() - 1;
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 that makes the foot end
    // exactly at the card's edge.
    const int top = card.bottom() - height + 1;
    return right ? QRect(card.left() + width / 2 + 1, top, width - width / 2, height)
                 : QRect(card.left(), top, width / 2, height);
}

// With 30 cases and room for 50 the name is followed by (30件), or by (30/50件) when the capacity is
// asked for.
QString packageTitle(const CaseAssetPackageInfo &package, bool withCapacity)
{
    QString title = package.pkgName.value_or(QString()) + u'(' + QString::number(package.pkgSize);
    if (withCapacity)
        title += u'/' + QString::number(package.pkgMaxSize);
    return title + QStringLiteral("件)");
}

// A package card's lines in reading order: its title, then its details.
QStringList pendingLines(const CaseAssetPackageInfo &package)
{
    // These four lines are there for every package, with empty text where a value is missing, and
    // the optional ones follow. paintPendingItem addresses the lines by position, so a new line
    // here needs a change there.
    QStringList lines { packageTitle(package, false),
        QStringLiteral("债权方：") + package.creditorName.value_or(QString()),
        QStringLiteral("件均标的额：") + LitigationListPage::amountText(package.averageDisposalAmount),
        QStringLiteral("管辖地址：") + package.jurisdictions.value_or(QString()) };
    if (package.caseCommission)
        lines << *package.caseCommission;
    if (package.incentiveAmountStr)
        lines << *package.incentiveAmountStr;
    return lines;
}

// The cases of the package the table shows, as the entries of the table's
// column proxy: they follow the packages' model (a load, a change of the
// shown package's row) and the page's choice of package.
class PackageCases final : public QAbstractListModel
{
public:
    PackageCases(LitigationListPage *page, LitigationListModel *packages, bool doing)
        : QAbstractListModel(page)
        , m_page(page)
        , m_packages(packages)
        , m_doing(doing)
    {
        // Structural changes can move or replace the shown package, so the adapter starts over
        // instead of working out which cases changed.
        connect(packages, &QAbstractItemModel::modelReset, this, &PackageCases::reset);
        connect(packages, &QAbstractItemModel::rowsInserted, this, &PackageCases::reset);
        connect(packages, &QAbstractItemModel::rowsRemoved, this, &PackageCases::reset);
        connect(packages, &QAbstractItemModel::rowsMoved, this, &PackageCases::reset);
        connect(packages, &QAbstractItemModel::layoutChanged, this, &PackageCases::reset);
        connect(packages, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Changes to packages other than the shown one are ignored. With no package the
                // index is -1, which lies before any changed row and returns as well.
                const int shown = m_page->shownPackageIndex();
                if (shown < topLeft.row() || shown > bottomRight.row())
                    return;
                // rowCount() reads the list as it is now, while m_count is what the views were
                // last told. If they differ, a plain dataChanged would leave the views with a
                // wrong number of rows.
                if (rowCount() != m_count)
                    reset();
                else if (m_count > 0)
                    Q_EMIT dataChanged(index(0), index(m_count - 1));
            });
    }

    // Another package is shown.
    void reset()
    {
        // The rows live in the packages' model and have already changed when this runs, so nothing
        // happens between the two calls. The count is taken afterwards for the next comparison.
        beginResetModel();
        endResetModel();
        m_count = rowCount();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The index comes from the page at every call, so a new choice of package changes this
        // count at once; reset() must follow to tell the views.
        const int shown = m_page->shownPackageIndex();
        return parent.isValid() || shown < 0 ? 0 : int(m_packages->list().at(shown).caseInfoList.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The range is checked against the live list, because an index made before a reload may
        // point past the cases there are now.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const CaseInfo &one = m_packages->list().at(m_page->shownPackageIndex()).caseInfoList.at(index.row());
        // The texts stand in the order of the columns in caseTableRows(). The empty one fills the
        // untitled spacer column before the state; the last column has no text because it holds
        // the actions.
        if (role == PaintedTableView::TextsRole)
            return QStringList { one.partyACoName.value_or(QString()), one.debtorName.value_or(QString()),
                one.debtorDomicileArea.value_or(QString()), LitigationListPage::amountText(one.sueAmount), QString(),
                getLitigationStatusDescription(one.litigationStatus) };
        // The position in this list is the action number that onCaseAction receives: 0 for 查看, 1
        // for 更新.
        if (role == PaintedTableView::ActionsRole) {
            QList<TableAction> actions { TableAction { QStringLiteral("查看") } };
            // A case whose report waits for review cannot be updated again.
            if (m_doing)
                actions.append(TableAction { QStringLiteral("更新"), !one.reviewStatus });
            return QVariant::fromValue(actions);
        }
        return {};
    }

private:
    LitigationListPage *m_page;
    LitigationListModel *m_packages;
    bool m_doing;
    // The number of cases at the last reset, not necessarily the number there are now.
    int m_count = 0;
};

} // namespace litigation_list

LitigationListPage::LitigationListPage(CaseTabListHost host, QWidget *parent)
    : QWidget(parent)
    , m_host(std::move(host))
{
    setObjectName(QStringLiteral("LitigationListPage"));
    // The shared company model is watched, not owned: if it is gone when the packages' model asks,
    // the answer is that no company is selected.
    QPointer<CompanySelectModel> companies(CompanySelectModel::instance());
    m_model = new LitigationListModel(m_host.caseStatus, m_host.isExecution, [companies]() -> std::optional<Company> {
        return companies ? companies->selectedCompany() : std::nullopt;
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    LivePage<LitigationListPage> self(this);
    // A chip or the filter panel reloads page 1 with the rows kept on show
    // until the answer, as a pull-down does.
    m_toolbar = makeCaseFilterToolbar(this, m_model, [this] { startDetached(refresh(Reload::pull, true)); });
    column->addWidget(m_toolbar);
    connect(m_model, &LitigationListModel::filterConditionChanged, this,
        [this] { m_toolbar->setCondition(m_model->filterCondition()); });

    m_list = new RefreshListView;
    // The layout is built before the binding below, because the doing layout gives m_list another
    // view, and listView() should then mean the final one.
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
    bindRefreshList(m_list, m_model, states);
    // A pull-down drops the filter panel's query (a chip's stays) and empties the search box.
    m_list->listView()->setAccessibleName(QStringLiteral("诉讼案件"));
    m_list->setOnRefresh(RefreshListView::whileAlive(this, [this] {
        m_model->clearMultipleSearchCondition();
        return refresh(Reload::pull, true);
    }));
    // m_table exists only in the doing and completed layout, and followRows relies on the two
    // cards made along with it.
    if (m_table) {
        // The table follows the model by itself; the columns' widths by the
        // rows, and a state view in their place takes the table's too.
        connect(m_model, &BaseModel::changed, this, &LitigationListPage::followRows);
        connect(m_list, &RefreshListView::rowsShownChanged, this, &LitigationListPage::followRows);
        // Neither signal has arrived yet, so the state before the first load is applied by hand.
        followRows();
    }
    // Only the card grid puts the list straight into the page. In the other layout it already sits
    // in the package card, and adding it here would pull it out.
    if (m_grid)
        column->addWidget(m_list, 1);
}

LitigationListPage::~LitigationListPage()
{
    // The page owns the model and deletes it by hand. The closures in caseReceiving hold it
    // through a QPointer, which turns null here, and they check for that.
    m_model->dispose();
    delete m_model;
}

void LitigationListPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Switching back to the page shows it again, but the initial load runs just once. The flag is
    // set before the load starts, so a further show event during it does not start another.
    if (m_started)
        return;
    m_started = true;
    startDetached(m_model->initData());
}

void LitigationListPage::hostRebuilt()
{
    startDetached(refresh(Reload::pull));
}

QCoro::Task<void> LitigationListPage::refresh(Reload reload, bool clearSearchKey)
{
    // Stays empty when the search is being cleared, so the request carries no keyword, whatever
    // the host's box still holds. Otherwise the keyword is read from the host at the time of the
    // call. Both host callbacks may be unset.
    QString keyword;
    if (clearSearchKey) {
        if (m_host.clearKeyword)
            m_host.clearKeyword();
    } else if (m_host.getKeyword) {
        keyword = m_host.getKeyword();
    }
    // A failure is told by the error view in place of the packages; a toast
    // would tell it twice.
    static_cast<void>(co_await m_model->refresh(reload, keyword));
}

TableRows LitigationListPage::caseTableRows()
{
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Amounts, states, the debtor's name and the actions stay whole; the
    // creditor and the address are cut first.
    const QList<TableColumn> columns { TableColumn { QStringLiteral("债权方"), 3 },
        TableColumn { QStringLiteral("债务人"), 1, 0, left, { QStringLiteral("欧阳某某") }, true },
        TableColumn { QStringLiteral("管辖地址"), 2 },
        TableColumn { QStringLiteral("起诉金额"), 1, 0, left, { amountText(99999999.99) } },
        TableColumn { QString(), 0, 10 },
        TableColumn { QStringLiteral("案件状态"), 1, 0, left, { QStringLiteral("立案后公告") } },
        TableColumn { QStringLiteral("操作"), 1, 0, centred, { QStringLiteral("查看"), QStringLiteral("更新") } } };
    // The second argument is the index of the last column, 6 here, so 操作 has to stay at the end
    // when columns are added. PackageCases::data must then get a matching text in the same place.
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
    // A package card reads as its title; its lines as its description.
    m_model->setItemText(
        [](const CaseAssetPackageInfo &package) { return litigation_list::packageTitle(package, false); });
    m_model->setItemRole(Qt::AccessibleDescriptionRole, [](const CaseAssetPackageInfo &package) {
        return QVariant(litigation_list::pendingLines(package).join(u'\n'));
    });
    CardDelegate::Options grid;
    grid.tileWidth = kPendingTileWidth;
    grid.cardHeight = kPendingCardHeight;
    grid.paint = [this](QPainter &painter, const QRect &card, int item) { paintPendingItem(painter, card, item); };
    // The buttons take their areas from pendingAction, as the painting does, so a press lands on
    // what is drawn.
    grid.buttons = [this](int item, const QRect &card) { return pendingButtons(item, card); };
    m_grid = new CardDelegate(m_list, m_model, grid);
}

QStringList LitigationListPage::pendingLines(int item) const
{
    return litigation_list::pendingLines(m_model->list().at(item));
}

void LitigationListPage::paintPendingItem(QPainter &painter, const QRect &card, int item) const
{
    const CaseAssetPackageInfo &package = m_model->list().at(item);
    const QStringList lines = pendingLines(item);
    // Line boxes of 1.3 times the type size, not the font's own leading: a
    // fixed-height card holds all its lines with CJK fonts too.
    const auto lineHeight = [](int size) { return int(std::ceil(size * 1.3)); };
    // The sizes 15, 13 and 11 give line heights of 20, 17 and 15. Measured from the card's top,
    // the title starts at 12, the details at 44, 61 and 78, the commission at 99 and the incentive
    // at 116, ending at 131. The card must leave that much above its foot of 44.
    QRect line(card.left() + 14, card.top() + 12, card.width() - 28, lineHeight(15));
    CardDelegate::drawLine(painter, line, lines.at(0), Qt::black, 15, true);
    line.translate(0, line.height() + 12);
    line.setHeight(lineHeight(13));
    for (int i = 1; i <= 3; ++i) {
        CardDelegate::drawLine(painter, line, lines.at(i), AppStyle::secondaryText, 13);
        line.translate(0, line.height());
    }
    line.translate(0, 4);
    // Advances only if the commission is drawn, so the incentive is found at 5 after a commission
    // and at 4 without one, just as pendingLines appended them.
    qsizetype next = 4;
    if (package.caseCommission) {
        CardDelegate::drawLine(painter, line, lines.at(next++), AppStyle::primary, 13);
        line.translate(0, line.height());
    }
    if (package.incentiveAmountStr) {
        line.setHeight(lineHeight(11));
        CardDelegate::drawLine(painter, line, lines.at(next), AppStyle::hint, 11);
    }
    const QRect sample = litigation_list::pendingAction(card, false);
    painter.fillRect(QRect(card.left(), sample.top() - 1, card.width(), 1), AppStyle::rule);
    // Fills the one pixel that pendingAction leaves free between the two halves.
    painter.fillRect(QRect(sample.right() + 1, sample.top(), 1, sample.height()), AppStyle::rule);
    CardDelegate::drawLine(
        painter, sample, QStringLiteral("查看样本案例"), AppStyle::secondaryText, 14, false, Qt::AlignCenter);
    CardDelegate::drawLine(painter, litigation_list::pendingAction(card, true), QStringLiteral("接单"),
        AppStyle::primary, 14, false, Qt::AlignCenter);
}

QList<CardDelegate::Button> LitigationListPage::pendingButtons(int item, const QRect &card)
{
    LivePage<LitigationListPage> self(this);
    CardDelegate::Button sample;
    sample.name = QStringLiteral("查看样本案例");
    sample.rect = litigation_list::pendingAction(card, false);
    // Keeps only the row number, which a reload may have made stale by the time of the press;
    // openSample checks its range.
    sample.press = [self, item] {
        if (self)
            self->openSample(item);
    };
    CardDelegate::Button take;
    take.name = QStringLiteral("接单");
    take.rect = litigation_list::pendingAction(card, true);
    // Keeps a copy of the package, not its row, so that a reload between making the button and
    // pressing it cannot switch the user to another package.
    take.press = [self, package = m_model->list().at(item)] {
        if (self)
            startDetached(self->caseReceiving(package));
    };
    return { sample, take };
}

void LitigationListPage::openSample(int item)
{
    if (item < 0 || item >= m_model->list().size())
        return;
    const std::optional<CaseDocSample> sample = m_model->list().at(item).projectEvidenceSampleFile;
    // A missing sample, a missing file id and an empty one all end in the same notice.
    if (!sample || !sample->sampleFileId || sample->sampleFileId->isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("无样本案例文档"));
        return;
    }
    // The page and the file are passed as parameters, not captured: parameters are kept in the
    // coroutine's frame, whereas captures would die with this temporary lambda at its first
    // suspension.
    startDetached([](LivePage<LitigationListPage> page, CaseDocSample file) -> QCoro::Task<void> {
        if (page)
            static_cast<void>(co_await showFileReviewDialog(
                page, file.sampleFileId, QStringLiteral("样本案例"), file.sampleFileSuffix));
    }(LivePage<LitigationListPage>(this), *sample));
}

// Runs in three waits: fetch the contract's file id, let the user agree to it, then take the
// package on. The package comes by value, so it stays the same through all of them even if the
// list is reloaded.
QCoro::Task<void> LitigationListPage::caseReceiving(CaseAssetPackageInfo package)
{
    // One taking-on at a time: the overlay closes on a tap.
    if (m_receiving)
        co_return;
    // Must be cleared on every way out that leaves the page alive, or no further package could be
    // taken on. That is done after a refusal and after the answer to the taking-on; the other
    // exits happen when the page is gone.
    m_receiving = true;
    LivePage<LitigationListPage> self(this);
    QPointer<LitigationListModel> model(m_model);
    // This is a plain function that returns a task, not a coroutine itself. The task is the
    // model's, or, if the model has gone, a small coroutine that ends at once with the package's
    // own contract file id.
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
    // An absent answer counts as a refusal, the same as an explicit false.
    if (agreed != true) {
        self->m_receiving = false;
        co_return;
    }
    std::function<QCoro::Task<bool>()> take = [model, package]() -> QCoro::Task<bool> {
        // With the model gone the result is false, which is treated below like a failed taking-on.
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
    // The reload is started but not awaited, so the success message and the host's callback do not
    // wait for its answer.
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
    // Separates the two tabs that share this layout: only the doing tab offers 组卷 on a package and
    // 更新 on a case.
    const bool doing = m_host.caseStatus == CaseStatus::doing;
    // The list shows the packages' model: a package reads as its title, its
    // row the chosen one saying so (a check would be heard as a bare
    // "checked"); its "组卷" is a button, heard with its package's title.
    m_model->setItemText([](const CaseAssetPackageInfo &package) { return packageTitle(package, true); });
    QListView *packages = RowDelegate::newList(m_model);
    m_packages = new RowDelegate(packages,
        RowDelegate::Options {
            [](const QModelIndex &, int) { return kEntryHeight + kEntryGap; },
            [this](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
                paintPackageEntry(painter, rect, index.row(), pressed);
            },
            [this, doing](const QModelIndex &index, const QRect &rect) {
                QList<RowDelegate::Button> buttons;
                if (doing) {
                    // The row number is captured because the press comes later than this call;
                    // openGroupVolume checks it again.
                    const int row = index.row();
                    buttons.append({ QStringLiteral("组卷"), assembleRect(rect), true, std::nullopt,
                        [this, row] { openGroupVolume(row); } });
                }
                return buttons;
            },
            [this](const QModelIndex &index) { selectPackage(index.row()); },
            [this] { return std::max(0, shownPackageIndex()); },
            true,
            true,
            [this](const QModelIndex &index) {
                return ReaderStates::chosenName(index.data().toString(), index.row() == shownPackageIndex());
            },
        });
    m_list->setView(packages);

    m_tableCard = new RoundedCard(Qt::white, 5);
    auto *tableColumn = new QVBoxLayout(m_tableCard);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    // The 2 and 1 match the number of actions that PackageCases offers per case in each tab.
    m_table = new PaintedTableView(caseTableRows(), doing ? 2 : 1);
    m_table->setObjectName(QStringLiteral("caseTable"));
    m_table->setAccessibleName(QStringLiteral("案件列表"));
    // Connects itself to the packages' model, so from here on a load reaches the table without the
    // page's help.
    m_cases = new PackageCases(this, m_model, doing);
    m_table->setEntries(m_cases);
    connect(m_table, &PaintedTableView::actionTriggered, this, &LitigationListPage::onCaseAction);
    tableColumn->addWidget(m_table);
    row->addWidget(m_tableCard, 1);
    layout()->addWidget(body);
    // The cast relies on the constructor having installed a QVBoxLayout on the page before it
    // calls this method.
    static_cast<QVBoxLayout *>(layout())->setStretchFactor(body, 1);
}

void LitigationListPage::paintPackageEntry(QPainter &painter, const QRect &rect, int index, bool pressed) const
{
    using namespace litigation_list;
    const CaseAssetPackageInfo &package = m_model->list().at(index);
    const bool chosen = index == shownPackageIndex();
    const bool doing = m_host.caseStatus == CaseStatus::doing;
    const QRect entry = packageEntryRect(rect);
    const QRect assemble = assembleRect(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(entry), 5, 5);
    if (chosen) {
        QLinearGradient ground(entry.topLeft(), entry.topRight());
        ground.setColorAt(0, AppStyle::argb(0xFF62B9F6));
        ground.setColorAt(1, AppStyle::argb(0xFF3D8FF0));
        painter.fillPath(shape, ground);
    } else {
        painter.fillPath(shape, AppStyle::argb(pressed ? 0xFFEEEEEE : 0xFFF7F7F7));
    }
    QRect title = entry.adjusted(12, 0, -8, 0);
    // Ends the title 8 pixels before the button, and the text is then elided to that shorter
    // width. Without the button the title may run nearly to the entry's end.
    if (doing)
        title.setRight(assemble.left() - 8);
    painter.setFont(AppStyle::font(14));
    painter.setPen(chosen ? Qt::white : Qt::black);
    painter.drawText(title, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetrics(painter.font()).elidedText(packageTitle(package, true), Qt::ElideRight, title.width()));
    const QColor outline = chosen ? QColor(Qt::white) : AppStyle::primary;
    if (doing) {
        painter.setPen(QPen(outline, 1));
        painter.setBrush(Qt::NoBrush);
        // The half pixel puts the centre of the one-pixel pen on pixel centres, so the outline
        // stays sharp and inside the rectangle.
        painter.drawRoundedRect(QRectF(assemble).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        painter.setFont(AppStyle::font(12));
        painter.drawText(assemble, Qt::AlignCenter, QStringLiteral("组卷"));
    }
    // Where the keys are: around the entry, or around its "组卷".
    if (m_packages && m_packages->marks(m_model->index(index))) {
        // Part 0 is the first button of the row, and 组卷 is the only one this list offers.
        const bool onAssemble = m_packages->currentPart() == 0;
        painter.setPen(QPen(onAssemble ? outline : AppStyle::primary, 2));
        painter.setBrush(Qt::NoBrush);
        // Reaches 3 pixels outwards plus half the pen's width, 4 in all, which still fits into the
        // 5 pixels of gap above and below the entry.
        painter.drawRoundedRect(QRectF(onAssemble ? assemble : entry).adjusted(-3, -3, 3, 3), 6, 6);
    }
    painter.restore();
}

void LitigationListPage::openGroupVolume(int index)
{
    if (index < 0 || index >= m_model->list().size())
        return;
    startDetached(showGroupVolumeDialog(this, m_model->list().at(index)));
}

// Without a valid choice the first package counts as chosen; -1 is returned only for an empty
// list, so callers must test for it before they index. The stored choice is not corrected: with 4
// stored and 3 packages loaded the result is 0, and 4 applies again once the list is long enough.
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
    // Has to be read before the choice is stored, as it depends on it. On the first tap nothing is
    // stored yet and this gives 0, the package shown by default.
    const int before = shownPackageIndex();
    m_selectedPackageIndex = index;
    // The chosen package reads so: both rows' names changed.
    m_model->itemChanged(before);
    m_model->itemChanged(index);
    // Tapping the package already shown leaves the table and its current row alone. For another
    // package the current index is cleared too, since it stood for a case of the former one.
    if (m_cases && before != index) {
        m_cases->reset();
        m_table->setCurrentIndex({});
    }
}

bool LitigationListPage::isCaseTableShown() const
{
    // Asks for the card's own hidden flag, not isVisible(), so the answer does not depend on
    // whether the page around it is on screen. In the pending layout there is no card and the
    // result is false.
    return m_tableCard && !m_tableCard->isHidden();
}

void LitigationListPage::followRows()
{
    // A state view (busy, empty, a failed load's error) takes the whole
    // width: the cases of a package it replaced go with the packages.
    const bool rows = m_list->showsRows() && !m_model->list().isEmpty();
    m_tableCard->setVisible(rows);
    // setFixedWidth sets both the minimum and the maximum width, so the other branch has to lift
    // both before a state view can use the full width.
    if (rows)
        m_packageCard->setFixedWidth(kPackageColumnWidth);
    else {
        m_packageCard->setMinimumWidth(0);
        m_packageCard->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    m_packageCard->setColor(rows ? Qt::white : Qt::transparent);
}

void LitigationListPage::onCaseAction(int row, int action)
{
    const int shown = shownPackageIndex();
    // The table reports a row number, which is checked against the cases as they stand now.
    if (shown < 0 || row < 0 || row >= m_model->list().at(shown).caseInfoList.size())
        return;
    // Copied out of the list, because the update goes on after a reload may have replaced the
    // entries.
    const std::optional<QString> caseId = m_model->list().at(shown).caseInfoList.at(row).caseId;
    if (action == 0) {
        // 查看 opens the detail page even without a case id, passing an empty string, whereas 更新
        // below does nothing in that case.
        if (Navigator *navigator = Navigator::of(this))
            startDetached(navigator->pushNamed(QStringLiteral("litigationCaseDetail"), caseId.value_or(QString())));
        return;
    }
    if (caseId)
        startDetached(updateCase(*caseId));
}

QCoro::Task<void> LitigationListPage::updateCase(QString caseId)
{
    LivePage<LitigationListPage> self(this);
    const std::optional<bool> answer = co_await showLitigationUpdateDialog(caseId, this);
    if (!self)
        co_return;
    // An accepted report waits for review: "更新" goes grey at once, not
    // only when the reload answers (or if it fails).
    if (answer == true)
        self->m_model->markUnderReview(caseId);
    // Runs whatever the dialog answered, so closing it without a report reloads the packages too.
    co_await self->refresh(Reload::pull);
}

#include "moc_litigation_list_page.cpp"
