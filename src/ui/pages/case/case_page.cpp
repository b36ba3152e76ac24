#include "ui/pages/case/case_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/access/press_action.h"
#include "ui/dialog/company_select_dialog.h"
#include "ui/pages/case/case_search_widget.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/mediate/mediate_list_page.h"
#include "ui/pages/case/repayment/repayment_list_page.h"
#include "ui/pages/case/review/case_review_list_page.h"
#include "ui/pages/root/tab_page.h"
#include "ui/router/placeholder_page.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/svg_icon.h"
#include "ui/widgets/v_divider.h"
#include "util/start_detached.h"
#include "view_model/company_select_model.h"
#include "view_model/tab_model.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabBar>

#include <utility>

namespace case_page_views {

constexpr int kCaseTabIndex = 1;
constexpr int kReviewTab = 3;
constexpr int kKindRowHeight = 70;
constexpr int kStatusRowHeight = 50;

// A kind tab: its label centred, black and medium weight when chosen (with a
// small upward half disc under it), grey otherwise.
class KindTab final : public ChoiceButton
{
    // Its own class name lets its reader view come before a plain button's.
    Q_OBJECT
public:
    explicit KindTab(const QString &label)
    {
        static const bool accessible
            = (PressAction::installChoice(staticMetaObject, { QAccessible::PageTab, &ChoiceButton::chosen }), true);
        Q_UNUSED(accessible);
        PressAction::install();
        setText(label);
        setAccessibleName(label);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kKindRowHeight);
        setFont(AppStyle::font(17, false));
        setMinimumWidth(fontMetrics().horizontalAdvance(label) + 40);
    }

    QSize sizeHint() const override { return { minimumWidth(), kKindRowHeight }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont f = AppStyle::font(17, false);
        if (isSelected())
            f.setWeight(QFont::Medium);
        painter.setFont(f);
        painter.setPen(isSelected() ? QColor(Qt::black) : AppStyle::secondaryText);
        painter.drawText(rect(), Qt::AlignCenter, text());
        if (isSelected()) {
            constexpr qreal radius = 8;
            const QRectF disc(width() / 2.0 - radius, height() - radius, radius * 2, radius * 2);
            QPainterPath path;
            path.moveTo(disc.left(), height());
            path.arcTo(disc, 180, -180);
            path.closeSubpath();
            painter.fillPath(path, AppStyle::primary);
        }
    }
};

// The organisation chip: the name (or "请先加入机构") and an arrow, outlined.
// One chip for the page's life; setChipName changes what it names.
QPushButton *buildCompanyChip()
{
    auto *chip = new QPushButton;
    chip->setObjectName(QStringLiteral("companyChip"));
    chip->setCursor(Qt::PointingHandCursor);
    chip->setFixedHeight(32);
    chip->setStyleSheet(QStringLiteral("QPushButton#companyChip { background: white; border: 0.5px solid #FFCCCCCC;"
                                       " border-radius: 16px; }"));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(14, 0, 6, 0);
    row->setSpacing(2);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("companyName"));
    AppStyle::setTextLook(label, Qt::black, 13);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(label);
    auto *arrow = new QLabel;
    arrow->setPixmap(
        svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(24, 24), AppStyle::primary, 2));
    arrow->setFixedSize(24, 24);
    arrow->setScaledContents(true);
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(arrow);
    return chip;
}

void setChipName(QPushButton *chip, const std::optional<QString> &name)
{
    const QString text = name ? *name : QStringLiteral("请先加入机构");
    chip->setAccessibleName(text);
    auto *label = chip->findChild<QLabel *>(QStringLiteral("companyName"));
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, 240));
    chip->setFixedWidth(chip->layout()->sizeHint().width());
}

// Every kind a row may offer, in the order they stand.
constexpr CaseHandleType kAllKinds[]
    = { CaseHandleType::mediate, CaseHandleType::litigation, CaseHandleType::execution, CaseHandleType::repayment };

QList<CaseHandleType> kindsOf(const Company &company)
{
    if (company.isMediationType())
        return { CaseHandleType::mediate, CaseHandleType::repayment };
    return { CaseHandleType::litigation, CaseHandleType::execution, CaseHandleType::repayment };
}

CasePage::StatusPageFactory &factory()
{
    static CasePage::StatusPageFactory instance;
    return instance;
}

} // namespace case_page_views

void CasePage::setStatusPageFactory(StatusPageFactory factory)
{
    case_page_views::factory() = std::move(factory);
}

QWidget *CasePage::buildStatusPage(CaseHandleType kind, int tabIndex, CaseTabListHost host)
{
    if (tabIndex == case_page_views::kReviewTab)
        return new CaseReviewListPage(kind);
    if (kind == CaseHandleType::mediate)
        return new MediateListPage(std::move(host));
    return new LitigationListPage(std::move(host));
}

CasePage::CasePage(QWidget *parent)
    : QWidget(parent)
    , m_companySelectModel(CompanySelectModel::instance())
{
    using namespace case_page_views;
    setObjectName(QStringLiteral("CasePage"));
    setAutoFillBackground(true);
    setPalette(QPalette(AppStyle::rule));
    m_stack = new QStackedLayout(this);

    m_emptyView = new ViewStateEmptyWidget(QStringLiteral("未查询到机构信息"), nullptr, [this] {
        if (m_companySelectModel)
            startDetached(m_companySelectModel->loadData());
    });
    m_stack->addWidget(m_emptyView);

    m_content = new QWidget;
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new QWidget;
    m_header->setAutoFillBackground(true);
    m_header->setPalette(QPalette(Qt::white));
    auto *headerColumn = new QVBoxLayout(m_header);
    headerColumn->setContentsMargins(0, 0, 0, 0);
    headerColumn->setSpacing(0);
    headerColumn->addWidget(buildKindRow());

    m_statusRow = new QWidget;
    m_statusRow->setFixedHeight(kStatusRowHeight);
    auto *statusRow = new QHBoxLayout(m_statusRow);
    statusRow->setContentsMargins(0, 0, 0, 0);
    m_statusBar = new QTabBar;
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setDrawBase(false);
    m_statusBar->setExpanding(false);
    m_statusBar->setUsesScrollButtons(true);
    m_statusBar->setStyleSheet(
        QStringLiteral("QTabBar::tab { color: #993C3C43; font-size: 13px; height: 49px; padding: 0 14px; border: none;"
                       " background: transparent; }"
                       "QTabBar::tab:selected { color: #62B9F6; border-bottom: 1px solid #62B9F6; }"));
    statusRow->addWidget(m_statusBar, 0, Qt::AlignBottom);
    statusRow->addStretch(1);
    m_searchField = new QLineEdit;
    m_searchField->setObjectName(QStringLiteral("caseSearchField"));
    m_searchBox = new CaseSearchWidget(
        m_searchField, QMargins(20, 0, 20, 0), std::nullopt, [this](const QString &text) { search(text); });
    statusRow->addWidget(m_searchBox);
    headerColumn->addWidget(m_statusRow);
    column->addWidget(m_header);

    m_body = new QStackedLayout;
    column->addLayout(m_body, 1);
    m_stack->addWidget(m_content);

    connect(m_statusBar, &QTabBar::currentChanged, this, &CasePage::onStatusTabChanged);
    if (m_companySelectModel)
        connect(m_companySelectModel, &BaseModel::changed, this, &CasePage::onCompanyChanged);
    // Set for its organisation as it first shows.
    m_rebuildQueued = true;
}

CasePage::~CasePage() = default;

int CasePage::statusIndex() const
{
    return m_statusBar->currentIndex();
}

bool CasePage::isSearchBoxShown() const
{
    return !m_statusRow->isHidden() && !m_searchBox->isHidden();
}

int CasePage::headerHeight() const
{
    return m_header->minimumHeight();
}

bool CasePage::isEmptyViewShown() const
{
    return m_stack->currentWidget() == m_emptyView;
}

void CasePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_rebuildQueued) {
        rebuild();
        m_rebuiltOnShow = true;
    }
    if (m_tabListenerAdded)
        return;
    // The root page's tab model is reachable once the page sits in its tab.
    if (TabModel *tabModel = TabPage::tabModelOf(this)) {
        m_tabListenerAdded = true;
        tabModel->addPageChangedListener(
            [this](int index) {
                if (index != case_page_views::kCaseTabIndex)
                    return;
                // The tab's arrival reloads the list on show, once: a page
                // that showed with a change waiting has just made it afresh.
                if (std::exchange(m_rebuiltOnShow, false))
                    return;
                rebuildWhenShown();
            },
            this);
    }
}

void CasePage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_rebuiltOnShow = false;
}

int *CasePage::storedIndex()
{
    if (!m_caseHandleType)
        return nullptr;
    switch (*m_caseHandleType) {
    case CaseHandleType::mediate:
        return &m_mediateIndex;
    case CaseHandleType::litigation:
        return &m_litigationIndex;
    case CaseHandleType::execution:
        return &m_executionIndex;
    case CaseHandleType::repayment:
        return nullptr;
    }
    return nullptr;
}

void CasePage::rebuildWhenShown()
{
    // Qt tells a reader every change of a tab or a kind, shown or not: out
    // of sight the page changes nothing until it shows.
    if (isVisible())
        rebuild();
    else
        m_rebuildQueued = true;
}

void CasePage::rebuild()
{
    m_rebuildQueued = false;
    using namespace case_page_views;
    const std::optional<Company> company
        = m_companySelectModel ? m_companySelectModel->selectedCompany() : std::optional<Company>();
    if (!company) {
        m_stack->setCurrentWidget(m_emptyView);
        return;
    }
    m_stack->setCurrentWidget(m_content);
    if (m_statusBar->count() == 0) {
        // Its tabs come as it first shows: the first one added is chosen,
        // and a reader would be told so of a bar nobody sees.
        const QSignalBlocker blocker(m_statusBar);
        for (const QString &title : { QStringLiteral("待接单"), QStringLiteral("处置中"), QStringLiteral("已完成"),
                 QStringLiteral("案件审核") })
            m_statusBar->addTab(title);
    }
    if (!m_caseHandleType)
        m_caseHandleType = company->isMediationType() ? CaseHandleType::mediate : CaseHandleType::litigation;
    const CaseHandleType kind = *m_caseHandleType;
    const bool repayment = kind == CaseHandleType::repayment;
    if (!repayment) {
        const int index = *storedIndex();
        if (m_statusBar->currentIndex() != index) {
            // Moved for the kind: the text goes as for any tab change.
            const QSignalBlocker blocker(m_statusBar);
            m_statusBar->setCurrentIndex(index);
            m_searchField->clear();
        }
    }
    showTitleRow();
    m_statusRow->setVisible(!repayment);
    m_searchBox->setVisible(!repayment && (statusIndex() == 1 || statusIndex() == 2));
    m_header->setFixedHeight(repayment ? kKindRowHeight : kKindRowHeight + kStatusRowHeight);

    showList(kind, repayment ? -1 : statusIndex());
}

QWidget *CasePage::buildKindRow()
{
    using namespace case_page_views;
    // Made once, before the status row: Tab meets it first. A new
    // organisation or kind changes its tabs in place, so the one with the
    // focus keeps it.
    auto *frame = new QWidget;
    auto *frameColumn = new QVBoxLayout(frame);
    frameColumn->setContentsMargins(0, 0, 0, 0);
    frameColumn->setSpacing(0);
    auto *kindRow = new QWidget;
    kindRow->setFixedHeight(kKindRowHeight);
    auto *row = new QHBoxLayout(kindRow);
    row->setContentsMargins(10, 0, 20, 0);
    row->setSpacing(0);
    for (const CaseHandleType kind : kAllKinds) {
        auto *divider = new VDivider(AppStyle::rule, 17, 1);
        row->addWidget(divider, 0, Qt::AlignVCenter);
        auto *tab = new KindTab(caseHandleTypeLabel(kind));
        connect(tab, &QAbstractButton::clicked, this, [this, kind] { selectKind(kind); });
        row->addWidget(tab);
        m_kindDividers.append(divider);
        m_allKindTabs.append(tab);
    }
    row->addStretch(1);
    QPushButton *chip = buildCompanyChip();
    connect(chip, &QPushButton::clicked, this, &CasePage::switchCompany);
    row->addWidget(chip, 0, Qt::AlignVCenter | Qt::AlignRight);
    m_companyChip = chip;
    frameColumn->addWidget(kindRow);
    // A thin rule under the row.
    auto *rule = new QWidget;
    rule->setFixedHeight(1);
    rule->setAutoFillBackground(true);
    rule->setPalette(QPalette(AppStyle::rule));
    frameColumn->addWidget(rule);
    return frame;
}

void CasePage::showTitleRow()
{
    using namespace case_page_views;
    const Company company = *m_companySelectModel->selectedCompany();
    const QList<CaseHandleType> kinds = kindsOf(company);
    m_kindTabs.clear();
    for (qsizetype i = 0; i < m_allKindTabs.size(); ++i) {
        const CaseHandleType kind = kAllKinds[i];
        QAbstractButton *tab = m_allKindTabs.at(i);
        const bool offered = kinds.contains(kind);
        m_kindDividers.at(i)->setVisible(offered && !m_kindTabs.isEmpty());
        tab->setVisible(offered);
        // A kind the organisation does not offer keeps its mark out of sight
        // (a reader would be told of it), until it is offered again.
        if (offered) {
            static_cast<KindTab *>(tab)->setSelected(kind == m_caseHandleType);
            m_kindTabs.append(tab);
        }
    }
    case_page_views::setChipName(static_cast<QPushButton *>(m_companyChip), company.companyName);
}

QWidget *CasePage::makeStatusPage(int index)
{
    CaseTabListHost host;
    host.caseStatus = index == 1 ? CaseStatus::doing : index == 2 ? CaseStatus::completed : CaseStatus::pending;
    host.isExecution = m_caseHandleType == CaseHandleType::execution;
    LivePage<CasePage> self(this);
    const CaseStatus status = host.caseStatus;
    host.onReceived = [self, status] {
        if (self)
            self->goNextPage(status);
    };
    host.getKeyword = [self] { return self ? self->m_searchField->text() : QString(); };
    host.clearKeyword = [self] {
        if (self)
            self->m_searchField->clear();
    };
    const auto &custom = case_page_views::factory();
    return custom ? custom(*m_caseHandleType, index, host) : buildStatusPage(*m_caseHandleType, index, host);
}

void CasePage::showList(CaseHandleType kind, int index)
{
    const std::pair<CaseHandleType, int> key { kind, index };
    if (m_shownList && m_shownKey == key) {
        // The list on show, redrawn: it reloads with what the tab hands it.
        if (auto *list = dynamic_cast<CaseTabList *>(m_shownList.data()))
            list->hostRebuilt();
        return;
    }
    // No list stays alive out of sight: the one leaving goes with what was
    // chosen on it, the one coming into view is made afresh and loads when
    // first shown.
    QWidget *made = index < 0 ? new RepaymentListPage : makeStatusPage(index);
    m_body->addWidget(made);
    QWidget *leaving = m_shownList.data();
    KeyboardFocus::handOver(leaving, made);
    m_body->setCurrentWidget(made);
    if (leaving) {
        m_body->removeWidget(leaving);
        leaving->hide();
        leaving->deleteLater();
    }
    m_shownList = made;
    m_shownKey = key;
}

void CasePage::onStatusTabChanged(int index)
{
    if (int *slot = storedIndex())
        *slot = index;
    m_searchField->clear();
    m_searchBox->setVisible(index == 1 || index == 2);
    if (m_caseHandleType && *m_caseHandleType != CaseHandleType::repayment)
        showList(*m_caseHandleType, index);
}

void CasePage::onCompanyChanged()
{
    const std::optional<Company> company = m_companySelectModel->selectedCompany();
    if (company) {
        if (const auto type = company->companyType())
            m_caseHandleType = *type == CompanyType::mediation ? CaseHandleType::mediate : CaseHandleType::litigation;
        else if (m_caseHandleType == CaseHandleType::mediate)
            m_caseHandleType = CaseHandleType::litigation; // a kind the new row does not offer
    }
    // Behind another tab the page is made again as it shows, not in the
    // block of the choice that changed the organisation.
    rebuildWhenShown();
}

void CasePage::goNextPage(CaseStatus status)
{
    // The keys in the list leaving (on a case just taken on) go with the
    // bar, to the tab that now shows.
    if (KeyboardFocus::holdsFocus(m_shownList))
        m_statusBar->setFocus(Qt::OtherFocusReason);
    if (status == CaseStatus::pending)
        m_statusBar->setCurrentIndex(1);
    else if (status == CaseStatus::doing)
        m_statusBar->setCurrentIndex(2);
}

void CasePage::search(const QString &)
{
    rebuild();
}

void CasePage::switchCompany()
{
    if (m_companySelectModel)
        startDetached(CompanySelectDialog::show(this, m_companySelectModel, CompanyMenuPosition { 70, 20 }));
}

void CasePage::selectKind(CaseHandleType kind)
{
    m_caseHandleType = kind;
    rebuild();
}

#include "case_page.moc"

#include "moc_case_page.cpp"
