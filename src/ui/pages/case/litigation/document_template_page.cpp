/*
 * Shows the preview of one document template and lets the user replace or download it. load() asks
 * the model for the entry's template; buildBody() then lays out the preview above two buttons, and
 * showTemplate() later swaps only the preview when the model holds a new one. Both buttons start a
 * static coroutine that gets a live reference to the page, so it can tell after a wait whether the
 * page still exists. m_body, m_framed and m_preview tie the swap to the body built last.
 */
#include "ui/pages/case/litigation/document_template_page.h"

#include "ui/dialog/progress_dialog.h"
#include "ui/pages/case/view_model/group_volume_replace_model.h"
#include "ui/util/k_file_picker.h"
#include "ui/util/page_life.h"
#include "ui/view_state/view_state_view.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/file_preview_widget.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/provider_widget.h"
#include "util/start_detached.h"

#include <QVBoxLayout>

DocumentTemplatePage::DocumentTemplatePage(const CaseDocTemplateDetail &entry, bool isAssetLevel, QWidget *parent)
    : QWidget(parent)
    , m_docTemplateDetail(entry)
    , m_isAssetLevel(isAssetLevel)
    , m_model(new GroupVolumeReplaceModel(entry.assetPkgId, entry.caseId))
{
    setObjectName(QStringLiteral("DocumentTemplatePage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *provider = new ProviderWidget<GroupVolumeReplaceModel>(
        m_model, [this](GroupVolumeReplaceModel *, QWidget *) { return buildBody(); },
        [this](GroupVolumeReplaceModel *) { load(); });
    provider->setUpdater([this](GroupVolumeReplaceModel *, QWidget *body) { return showTemplate(body); });
    ViewStateOptions states;
    states.retry = [self = LivePage<DocumentTemplatePage>(this)] {
        if (self)
            self->load();
    };
    // No template detail counts as empty, which brings up the no-result view below.
    states.hasContent = [model = m_model] { return bool(model->templateDetail()); };
    states.empty = [] { return new ViewStateNoSearchWidget; };
    states.firstLoadOnShow = true;
    layout->addWidget(new ViewStateView(m_model, provider, std::move(states)));
}

void DocumentTemplatePage::load()
{
    startDetached(m_model->initData(m_docTemplateDetail.id));
}

QWidget *DocumentTemplatePage::buildBody()
{
    // Nothing to show yet: the state view covers the page.
    const std::optional<CaseDocTemplateDetail> &loaded = m_model->templateDetail();
    // The placeholder is not stored in m_body, so showTemplate() refuses it.
    if (m_model->viewState() != ViewState::idle || !loaded)
        return new QWidget;
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_framed = new QVBoxLayout;
    m_framed->setContentsMargins(16, 16, 16, 16);
    m_framed->addWidget(buildPreview());
    column->addLayout(m_framed, 1);
    LivePage<DocumentTemplatePage> self(this);
    auto *buttons = new AppBottomButtons(
        QStringLiteral("替换模板"), QStringLiteral("下载模板"), [self] { startDetached(replaceDoc(self)); },
        [self] { startDetached(download(self)); });
    buttons->leftButton()->setObjectName(QStringLiteral("replaceTemplate"));
    buttons->rightButton()->setObjectName(QStringLiteral("downloadTemplate"));
    column->addWidget(buttons);
    m_body = body;
    return body;
}

// Needs a loaded template, which both callers check first. It overwrites m_preview, so a caller
// that still needs the old widget must take it before the call.
QWidget *DocumentTemplatePage::buildPreview()
{
    const CaseDocTemplateDetail &loaded = *m_model->templateDetail();
    m_preview = new FilePreviewWidget(m_docTemplateDetail.caseId, loaded.fileId, loaded.fileSuffix);
    m_preview->setObjectName(QStringLiteral("templatePreview"));
    return m_preview;
}

bool DocumentTemplatePage::showTemplate(QWidget *body)
{
    // A replaced template shows in the preview's place: the buttons stay, and
    // the one with the keys keeps them.
    if (body != m_body || m_model->viewState() != ViewState::idle || !m_model->templateDetail() || !m_preview)
        return false;
    QWidget *old = m_preview;
    // replaceWidget() hands back the layout item of the old preview, which the caller owns;
    // deleting it leaves the widget itself alive for the lines below.
    delete m_framed->replaceWidget(old, buildPreview());
    old->hide();
    old->deleteLater();
    return true;
}

// The page reference is a by-value parameter and so lives in the coroutine frame, whatever becomes
// of the button's lambda.
QCoro::Task<void> DocumentTemplatePage::replaceDoc(LivePage<DocumentTemplatePage> page)
{
    // One replacement or download at a time: the overlay closes on a click, the buttons stay.
    std::optional<PendingSubmit> submit = PendingSubmit::begin(page, PendingSubmit::Spinner::none);
    if (!submit)
        co_return;
    // The submit object is held from before the picker opens until the coroutine ends, so a second
    // click meanwhile returns above.
    const QList<KFile> files = co_await KFilePicker::pickFiles(kWordExtensions);
    if (!page || files.isEmpty())
        co_return;
    QPointer<GroupVolumeReplaceModel> model(page->m_model);
    const bool isAssetLevel = page->m_isAssetLevel;
    // Only the first picked file is used; an empty list has already returned.
    const QString path = files.constFirst().path;
    // Called at once, while the page (and so the model) is still there.
    std::function<QCoro::Task<bool>()> replace
        = [model, isAssetLevel, path] { return model->replaceDocTemplate(isAssetLevel, path); };
    const bool replaced = co_await showProgressDialog<bool>(std::move(replace));
    if (page && replaced)
        LoadingOverlay::showInfo(QStringLiteral("替换成功"));
}

QCoro::Task<void> DocumentTemplatePage::download(LivePage<DocumentTemplatePage> page)
{
    std::optional<PendingSubmit> submit = PendingSubmit::begin(page, PendingSubmit::Spinner::shown);
    if (!submit)
        co_return;
    // Nothing has been awaited since begin(), so the page can still be read here.
    QPointer<GroupVolumeReplaceModel> model(page->m_model);
    const bool saved = co_await model->downloadDocTemplate();
    // The overlay is the window's: it ends even when the page has closed
    // meanwhile; a failure's text stays in its place.
    if (saved)
        LoadingOverlay::showSuccess(QStringLiteral("下载成功"));
}

#include "moc_document_template_page.cpp"
