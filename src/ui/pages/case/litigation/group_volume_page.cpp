/*
 * Lets the user mark which entries of an asset package go into the case file and saves the choice.
 * loadData() fills the model; buildBody() turns its catalogue into cards of rows, which address
 * their entries by node and index. The marks live in the model's `need` flags: a click goes
 * through flip() to the flag and from there to the box, while showMarks() copies the flags back
 * onto the existing boxes. That copy works by position, so m_boxes must hold the boxes in
 * catalogue order. confirm() saves and, on success, closes the panel.
 */
#include "ui/pages/case/litigation/group_volume_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/view_model/group_volume_model.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_scroll_view.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace group_volume_page {

constexpr int kSuccessDisplayMs = 500;

// A 44 px entry row with a thin rule above; a tap beside the check box is
// the row's own.
class EntryRow final : public QAbstractButton
{
public:
    explicit EntryRow(const QString &name)
    {
        setObjectName(QStringLiteral("groupVolumeEntry"));
        setText(name);
        setAccessibleName(name);
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // QAbstractButton leaves all painting to its subclass. The text set above is not drawn here;
    // the name on show comes from the label laid out inside the row.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRectF(0, 0, width(), 0.5), AppStyle::rule);
    }
};

QLabel *greyText(const QString &text, qreal size)
{
    auto *label = new QLabel(text);
    AppStyle::setTextLook(label, AppStyle::secondaryText, size);
    return label;
}

} // namespace group_volume_page

GroupVolumePage::GroupVolumePage(const CaseAssetPackageInfo &package, QWidget *parent)
    : QWidget(parent)
    , m_assetPackage(package)
    , m_model(new GroupVolumeModel)
{
    setObjectName(QStringLiteral("GroupVolumePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *provider = new ProviderWidget<GroupVolumeModel>(
        m_model, [this](GroupVolumeModel *, QWidget *) { return buildBody(); },
        [this](GroupVolumeModel *) { loadData(); });
    provider->setUpdater([this](GroupVolumeModel *, QWidget *body) { return showMarks(body); });
    ViewStateOptions states;
    states.retry = [self = LivePage<GroupVolumePage>(this)] {
        if (self)
            self->loadData();
    };
    layout->addWidget(new ViewStateView(m_model, provider, std::move(states)));
}

void GroupVolumePage::loadData()
{
    startDetached(m_model->initData(m_assetPackage.id, m_assetPackage.projectEvidenceId));
}

QWidget *GroupVolumePage::buildBody()
{
    // Emptied before any return, so the boxes of an earlier body cannot be matched against the new
    // catalogue. buildSelectItem() refills the list while the cards are built.
    m_boxes.clear();
    // Nothing to show yet: the state view covers the page.
    if (m_model->viewState() != ViewState::idle)
        return new QWidget;
    LivePage<GroupVolumePage> self(this);
    QList<QWidget *> children;
    // Null when there is no sample file, and then the first card is the first node's.
    if (QWidget *sample = buildSampleCard())
        children.append(sample);
    for (qsizetype node = 0; node < m_model->catalogue().size(); ++node)
        children.append(buildTitleCardItem(node));
    auto *space = new QWidget;
    space->setFixedHeight(12);
    children.append(space);
    auto *buttons = new AppBottomButtons(
        QStringLiteral("重置"), QStringLiteral("确认"),
        [self] {
            if (self)
                self->m_model->reset();
        },
        [self] { startDetached(confirm(self)); });
    buttons->leftButton()->setObjectName(QStringLiteral("reset"));
    buttons->rightButton()->setObjectName(QStringLiteral("confirm"));
    // Only a full body is remembered here; the empty placeholder above does not pass the check in
    // showMarks().
    m_entries = new MyScrollView(children, QMargins(), buttons);
    return m_entries;
}

bool GroupVolumePage::showMarks(QWidget *body)
{
    // 重置 changes the marks of the entries on show only: the rows stay, and
    // the button with the keys keeps them.
    if (body != m_entries || m_model->viewState() != ViewState::idle)
        return false;
    // One counter runs through all nodes: nodes of 2 and 3 entries use the boxes 0 to 1 and 2 to
    // 4, and `at` ends at 5. A missing or deleted box stops the run with false.
    qsizetype at = 0;
    for (const CaseDocTemplateInfo &node : m_model->catalogue()) {
        for (const CaseDocTemplateDetail &entry : node.evidenceDetails) {
            if (at >= m_boxes.size() || !m_boxes.at(at))
                return false;
            m_boxes.at(at++)->setValue(entry.need);
        }
    }
    // Fewer entries than boxes also means that the body no longer fits the catalogue.
    return at == m_boxes.size();
}

QWidget *GroupVolumePage::buildSampleCard()
{
    const std::optional<CaseDocSample> &sample = m_model->sample();
    if (!sample || !sample->sampleFileId)
        return nullptr;
    auto *column = new QVBoxLayout;
    column->setSpacing(10);
    auto *title = new QLabel(QStringLiteral("案本样例"));
    AppStyle::setTextLook(title, Qt::black, 15, true);
    column->addWidget(title);
    // The link may be tapped long after this call, so it keeps its own copy and not the reference
    // into the model.
    const CaseDocSample shown = *sample;
    LivePage<GroupVolumePage> self(this);
    auto *link = new LinkText(
        shown.sampleFileName.value_or(QString()),
        [self, shown] {
            if (self)
                startDetached(showFileReviewDialog(
                    self, shown.sampleFileId, shown.sampleFileName, shown.sampleFileSuffix, std::nullopt, 2.6));
        },
        14);
    link->setObjectName(QStringLiteral("sampleLink"));
    column->addWidget(link);
    return buildCardWidget(column);
}

QWidget *GroupVolumePage::buildTitleCardItem(qsizetype node)
{
    const CaseDocTemplateInfo &info = m_model->catalogue().at(node);
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    auto *title = new QLabel(info.name.value_or(QString()));
    title->setObjectName(QStringLiteral("nodeTitle"));
    title->setFixedHeight(44);
    AppStyle::setTextLook(title, Qt::black, 15, true);
    column->addWidget(title);
    for (qsizetype index = 0; index < info.evidenceDetails.size(); ++index)
        column->addWidget(buildSelectItem(node, index));
    return buildCardWidget(column);
}

QWidget *GroupVolumePage::buildSelectItem(qsizetype node, qsizetype index)
{
    using namespace group_volume_page;
    // This reference serves only while the row is built. The click handlers keep node and index
    // and look the entry up again.
    const CaseDocTemplateDetail &entry = m_model->entry(node, index);
    const QString name = entry.docName().value_or(QString());
    auto *row = new EntryRow(name);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    LivePage<GroupVolumePage> self(this);
    auto *box = new NoStateRoundCheckBox({}, entry.need);
    box->setAccessibleName(name);
    // Appended in build order, node by node, which is the order showMarks() counts in.
    m_boxes.append(box);
    QPointer<NoStateRoundCheckBox> boxRef(box);
    connect(box, &QAbstractButton::clicked, this, [this, node, index, boxRef] { flip(node, index, boxRef); });
    line->addWidget(box);
    line->addSpacing(10);
    auto *label = greyText(name, 14);
    line->addWidget(label, 1);
    // A template's row opens its preview, so only the check box marks it; on other rows the box
    // and the row both flip the mark.
    if (entry.isTemplate) {
        line->addWidget(greyText(QStringLiteral("预览"), 13));
        auto *arrow = new QLabel;
        arrow->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_arrow_right.svg"), QSize(16, 16),
            AppStyle::secondaryText, devicePixelRatioF()));
        line->addWidget(arrow);
        connect(row, &QAbstractButton::clicked, this, [this, node, index] { openTemplate(node, index); });
    } else {
        connect(row, &QAbstractButton::clicked, this, [this, node, index, boxRef] { flip(node, index, boxRef); });
    }
    return row;
}

// Changes the entry in the model first and then sets the box from it. The box may be null when its
// widget is gone; the mark still changes.
void GroupVolumePage::flip(qsizetype node, qsizetype index, NoStateRoundCheckBox *box)
{
    CaseDocTemplateDetail &entry = m_model->entry(node, index);
    entry.need = !entry.need;
    if (box)
        box->setValue(entry.need);
}

void GroupVolumePage::openTemplate(qsizetype node, qsizetype index)
{
    CaseDocTemplateDetail &entry = m_model->entry(node, index);
    // Set before the page is made: its constructor copies the entry and passes assetPkgId on to
    // its own model. The `true` below asks for the asset level.
    entry.assetPkgId = m_assetPackage.id;
    startDetached(
        DialogHelper::showRightWindow(new DocumentTemplatePage(entry, true), this, QStringLiteral("文书模板"), 2.6));
}

QCoro::Task<void> GroupVolumePage::confirm(LivePage<GroupVolumePage> page)
{
    using namespace group_volume_page;
    if (!page)
        co_return;
    std::optional<PendingSubmit> submit = PendingSubmit::begin(page, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    QPointer<GroupVolumeModel> model(page->m_model);
    // Copied out of the page now, so that the lambda does not have to reach back into it.
    const std::optional<QString> id = page->m_assetPackage.id;
    const std::optional<QString> evidenceId = page->m_assetPackage.projectEvidenceId;
    // Called at once, while the page (and so the model) is still there.
    std::function<QCoro::Task<bool>()> save
        = [model, id, evidenceId] { return model->saveSelectedDoc(id, evidenceId); };
    const bool saved = co_await showProgressDialog<bool>(std::move(save));
    // Ended on failure as well, where the panel stays open for another try.
    submit->end();
    if (!page || !saved)
        co_return;
    // Said once the panel has closed, over what stays, for its own time.
    RightWindow::closeWith(page, QVariant());
    LoadingOverlay::showSuccess(QStringLiteral("组卷成功"), kSuccessDisplayMs);
}

#include "moc_group_volume_page.cpp"
