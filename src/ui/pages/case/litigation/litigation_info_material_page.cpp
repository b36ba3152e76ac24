#include "ui/pages/case/litigation/litigation_info_material_page.h"

#include "ui/dialog/dialog_helper.h"
#include "ui/dialog/file_review_dialog.h"
#include "ui/pages/case/litigation/case_material_printer.h"
#include "ui/pages/case/litigation/document_template_page.h"
#include "ui/pages/case/view_model/litigation_info_model.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/click_filter.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/my_reorderable_list.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/svg_icon.h"
#include "util/start_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSet>

namespace litigation_info_material_page {

constexpr int kRowHeight = 55;
constexpr int kRowGap = 10;
constexpr int kHeaderHeight = 80;

// A row's grey card: a click that no control inside takes flips the entry.
class MaterialCard final : public RoundedCard
{
public:
    explicit MaterialCard(std::function<void()> onTap)
        : RoundedCard(AppStyle::selectedGround, 5)
    {
        setCursor(Qt::PointingHandCursor);
        installClickFilter(this, std::move(onTap));
    }
};

QPushButton *nameButton(const QString &text, std::function<void()> onTap)
{
    auto *button = new QPushButton(text);
    button->setObjectName(QStringLiteral("materialName"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 0; text-align: left; %1 }")
                              .arg(AppStyle::textStyle(Qt::black, 12)));
    QObject::connect(button, &QPushButton::clicked, button, std::move(onTap));
    return button;
}

} // namespace litigation_info_material_page

LitigationInfoMaterialPage::LitigationInfoMaterialPage(
    LitigationInfoModel *model, std::optional<QString> caseId, std::optional<QString> caseNo, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_caseId(std::move(caseId))
    , m_caseNo(std::move(caseNo))
{
    using namespace litigation_info_material_page;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new RoundedCard(Qt::white);
    outer->addWidget(card);
    auto *page = new QVBoxLayout(card);
    page->setContentsMargins(20, 0, 20, 0);
    page->setSpacing(0);
    page->addWidget(buildHeaderItem());

    auto *column = new QWidget;
    m_column = new QVBoxLayout(column);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(column);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"));
    m_list = new MyReorderableList(
        scroll, [this](const QString &dragged, const QString &target) { return reorder(dragged, target); },
        [](QWidget *proxy, qreal) { return DecoratedPlaceholder { qreal(kRowGap), proxy }; });
    page->addWidget(m_list, 1);

    if (m_model)
        connect(m_model, &BaseModel::changed, this, &LitigationInfoMaterialPage::rebuild);
    rebuild();
}

QWidget *LitigationInfoMaterialPage::buildHeaderItem()
{
    auto *header = new QWidget;
    header->setFixedHeight(litigation_info_material_page::kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_selectAllLabel = new QLabel(QStringLiteral("全选"));
    m_selectAllLabel->setStyleSheet(AppStyle::textStyle(Qt::black, 13));
    m_selectAll = new NoStateRoundCheckBox([this](bool value) { selectAll(value); }, false, m_selectAllLabel);
    m_selectAll->setObjectName(QStringLiteral("selectAll"));
    row->addWidget(m_selectAll);
    row->addStretch(1);
    MyButton::Options print;
    print.key = QStringLiteral("printDocument");
    print.text = QStringLiteral("一键打印");
    print.fontSize = 13;
    print.height = 34;
    print.radius = 17;
    print.onTap = [this] { printDocument(); };
    row->addWidget(new MyButton(print));
    return header;
}

QWidget *LitigationInfoMaterialPage::buildMaterialItem(const QString &key, ReorderableItemState state)
{
    using namespace litigation_info_material_page;
    auto *slot = new QWidget;
    slot->setFixedHeight(kRowHeight + kRowGap);
    const CaseDocTemplateDetail *material = entry(key);
    // The dragged entry's own place stays empty while its copy follows the pointer.
    if (state == ReorderableItemState::placeholder || !material)
        return slot;
    auto *column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, kRowGap);
    QPointer<LitigationInfoMaterialPage> self(this);
    auto *card = new MaterialCard([self, key] {
        if (self)
            self->flip(key);
    });
    card->setObjectName(QStringLiteral("materialRow"));
    column->addWidget(card);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(0);
    auto *check = new NoStateRoundCheckBox(
        [self, key](bool) {
            if (self)
                self->flip(key);
        },
        material->need);
    const QString name = material->docName().value_or(QString());
    check->setAccessibleName(QStringLiteral("勾选") + name);
    row->addWidget(check);
    row->addSpacing(16);
    const auto open = [self, key] {
        if (self)
            self->showDocTemplateDetail(key);
    };
    row->addWidget(nameButton(name, open));
    row->addSpacing(16);
    if (material->fileId) {
        auto *link = new LinkText(material->fileName(), open, 12);
        link->setObjectName(QStringLiteral("materialFile"));
        row->addWidget(link);
    } else {
        auto *none = new QLabel(QStringLiteral("暂无文件"));
        none->setObjectName(QStringLiteral("materialFile"));
        none->setStyleSheet(AppStyle::textStyle(AppStyle::secondaryText, 12));
        row->addWidget(none);
    }
    row->addStretch(1);
    auto *icon = new QLabel;
    icon->setPixmap(svgIcon(QStringLiteral(":/assets/images/icon_drag_menu.svg"), QSize(22, 22), std::nullopt,
        devicePixelRatioF()));
    auto *handle = new ReorderableListener(icon);
    handle->setObjectName(QStringLiteral("dragHandle"));
    handle->setCursor(Qt::OpenHandCursor);
    handle->setAccessibleName(QStringLiteral("拖动排序：") + name);
    row->addWidget(handle);
    return slot;
}

void LitigationInfoMaterialPage::rebuild()
{
    for (ReorderableItem *item : std::as_const(m_items)) {
        m_column->removeWidget(item);
        item->deleteLater();
    }
    m_items.clear();
    m_keys.clear();
    if (m_model) {
        // Ids are the keys; an entry without one (or with a repeated one) gets its own.
        QSet<QString> used;
        const QList<CaseDocTemplateDetail> &materials = m_model->materials();
        for (qsizetype i = 0; i < materials.size(); ++i) {
            QString key = materials[i].id.value_or(QString());
            if (key.isEmpty() || used.contains(key))
                key = QStringLiteral("#%1").arg(i);
            used.insert(key);
            m_keys.append(key);
        }
    }
    for (const QString &key : std::as_const(m_keys)) {
        auto *item = new ReorderableItem(
            key, [this, key](ReorderableItemState state) { return buildMaterialItem(key, state); },
            m_column->parentWidget());
        item->setObjectName(QStringLiteral("material_") + key);
        m_column->insertWidget(m_items.size(), item);
        m_items.append(item);
    }
    redraw();
}

void LitigationInfoMaterialPage::redraw()
{
    const bool all = isSelectedAll();
    m_selectAll->setValue(all);
    m_selectAllLabel->setText(all ? QStringLiteral("取消全选") : QStringLiteral("全选"));
    m_selectAll->setAccessibleName(m_selectAllLabel->text());
    m_selectAll->updateGeometry();
    for (ReorderableItem *item : std::as_const(m_items))
        item->rebuild();
}

CaseDocTemplateDetail *LitigationInfoMaterialPage::entry(const QString &key) const
{
    const qsizetype index = m_keys.indexOf(key);
    if (!m_model || index < 0 || index >= m_model->materials().size())
        return nullptr;
    return &m_model->materials()[index];
}

bool LitigationInfoMaterialPage::isSelectedAll() const
{
    if (!m_model || m_model->materials().isEmpty())
        return false;
    return std::all_of(m_model->materials().cbegin(), m_model->materials().cend(),
        [](const CaseDocTemplateDetail &one) { return one.need; });
}

void LitigationInfoMaterialPage::flip(const QString &key)
{
    if (CaseDocTemplateDetail *material = entry(key)) {
        material->need = !material->need;
        redraw();
    }
}

void LitigationInfoMaterialPage::selectAll(bool value)
{
    if (!m_model)
        return;
    for (CaseDocTemplateDetail &one : m_model->materials())
        one.need = value;
    redraw();
}

bool LitigationInfoMaterialPage::reorder(const QString &draggedKey, const QString &targetKey)
{
    const qsizetype from = m_keys.indexOf(draggedKey);
    const qsizetype to = m_keys.indexOf(targetKey);
    if (!m_model || from < 0 || to < 0 || m_keys.size() != m_model->materials().size())
        return false;
    QList<CaseDocTemplateDetail> &materials = m_model->materials();
    materials.insert(to, materials.takeAt(from));
    m_keys.insert(to, m_keys.takeAt(from));
    m_items.insert(to, m_items.takeAt(from));
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        m_column->removeWidget(m_items[i]);
        m_column->insertWidget(int(i), m_items[i]);
    }
    return true;
}

void LitigationInfoMaterialPage::printDocument()
{
    if (m_printing)
        return;
    startDetached(print(QPointer(this)));
}

QCoro::Task<void> LitigationInfoMaterialPage::print(QPointer<LitigationInfoMaterialPage> page)
{
    if (!page || !page->m_model)
        co_return;
    page->m_printing = true;
    QList<CaseDocTemplateDetail> materials = page->m_model->materials();
    std::optional<QString> caseNo = page->m_caseNo;
    co_await CaseMaterialPrinter::printDocument(std::move(materials), std::move(caseNo));
    if (page)
        page->m_printing = false;
}

void LitigationInfoMaterialPage::showDocTemplateDetail(const QString &key)
{
    const CaseDocTemplateDetail *material = entry(key);
    if (!material || !material->fileId)
        return;
    if (material->isTemplate) {
        startDetached(openTemplate(QPointer(this), key));
        return;
    }
    startDetached(showFileReviewDialog(this, material->fileId, material->name, material->fileSuffix, m_caseId));
}

QCoro::Task<void> LitigationInfoMaterialPage::openTemplate(QPointer<LitigationInfoMaterialPage> page, QString key)
{
    CaseDocTemplateDetail *material = page->entry(key);
    material->caseId = page->m_caseId;
    auto *templatePage = new DocumentTemplatePage(*material, false);
    const QString title = QStringLiteral("文书模板");
    co_await DialogHelper::showRightWindow(templatePage, page, title, 2.2);
    if (page && page->m_model)
        page->m_model->getCaseTemplateInfo();
}
