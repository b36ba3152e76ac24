/*
 * Builds and runs the form for applying to create an organisation, from the first widget to the
 * request sent. The constructor makes the widgets once, and placeGrids only moves them when the
 * number of columns changes. A finished upload goes through onUploaded to recognise, which writes
 * what the service read into the fields if stillHolds confirms that the photo is still the current
 * one. submit runs validate first, then copies the form's state into a CompanyCreateForm for the
 * model. Dialogs and requests are coroutines that can outlast the form, so after each wait they
 * check a guard or keep to their own locals.
 */
#include "ui/pages/addressList/create/main_info_widget.h"

#include "manager/sp_helper.h"
#include "ui/access/keyboard_focus.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/pages/addressList/create/create_company_controller.h"
#include "ui/pages/addressList/view_model/company_create_model.h"
#include "ui/pages/addressList/widget/area_picker.h"
#include "ui/pages/addressList/widget/page_views.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_button.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/click_filter.h"
#include "ui/widgets/file_single_upload_widget.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/h_divider.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/pending_submit.h"
#include "ui/widgets/star_text.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {

// One photo slot. The title serves as label and as accessible name, and the type matches a stored
// annex to its slot in prefillFrom.
struct SlotRow
{
    const char16_t *title;
    AnnexType type;
};

// Indexed by the value of Slot, so the rows must stand in the enum's order. The compiler checks
// that there are not too many rows but can't notice two that are swapped; a photo would then be
// submitted in another one's role.
constexpr SlotRow kSlotRows[MainInfoWidget::slotCount] = {
    { u"营业执照照片", AnnexType::businessLicense },
    { u"法人身份证人像面照片", AnnexType::corporateIdCardFront },
    { u"法人身份证国徽面照片", AnnexType::corporateIdCardBack },
    { u"超管身份证人像面照片", AnnexType::adminIdCardFront },
    { u"超管身份证国徽面照片", AnnexType::adminIdCardBack },
};

// What buildFieldCell needs to make one text field. An empty inputType or maxLength is handed on
// as it is, and validity marks a field whose tap opens the date picker.
struct FieldRow
{
    const char16_t *title;
    const char16_t *hint; // null: "请输入" and the title
    std::optional<InputType> inputType;
    std::optional<int> maxLength;
    bool validity;
};

// Indexed by Field, in the enum's order. Two titles occur twice: rows 5 and 6 belong to the legal
// representative, rows 7 and 8 to the administrator, so a title alone doesn't identify a field.
const FieldRow kFieldRows[MainInfoWidget::fieldCount] = {
    { u"注册号", nullptr, InputType::english, 18, false },
    { u"机构名称", nullptr, std::nullopt, 50, false },
    { u"机构简称", nullptr, std::nullopt, 50, false },
    { u"法定代表人姓名", nullptr, std::nullopt, 10, false },
    { u"法定代表人联系方式", u"请输入手机号码", InputType::phone, 11, false },
    { u"身份证号", nullptr, InputType::english, 18, false },
    { u"证件有效期", u"请选择证件有效期", std::nullopt, std::nullopt, true },
    { u"身份证号", nullptr, InputType::english, 18, false },
    { u"证件有效期", u"请选择证件有效期", std::nullopt, std::nullopt, true },
};

// The read-only area field: a click or a key chooses the areas.
class AreaField final : public QPlainTextEdit
{
public:
    AreaField(std::function<void()> onTap, QWidget *parent)
        : QPlainTextEdit(parent)
    {
        setFrameShape(QFrame::NoFrame);
        setPlaceholderText(QStringLiteral("请点击选择服务区域"));
        setAccessibleName(QStringLiteral("服务区域（多选）"));
        setFont(AppStyle::font(13));
        // Measured after setFont, since the height follows the font in use. With a line spacing of
        // 18 the field is between 48 and 192 pixels high, and longer text scrolls inside it.
        const int line = QFontMetrics(font()).lineSpacing();
        setMinimumHeight(2 * line + 12);
        setMaximumHeight(10 * line + 12);
        // Tab leaves the field as it leaves any other.
        setTabChangesFocus(true);
        makePickerField(this, std::move(onTap));
    }
};

QLabel *formHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    AppStyle::setTextLook(label, Qt::black, 14, true);
    return label;
}

// Joins the ids or the names with commas. An area that lacks the wanted value still takes its
// place as an empty part, so both strings keep the same positions: ids 11, none and 13 give
// "11,,13".
QString joinedAreas(const QList<AddressInfo> &areas, bool ids)
{
    QStringList parts;
    for (const AddressInfo &area : areas)
        parts.append((ids ? area.id : area.text).value_or(QString()));
    return parts.join(u',');
}

} // namespace

namespace main_info_widget {

// What the form installs on its controller while it exists.
struct EditingCheck
{
    // A QPointer, because a copy of this check may still be held when the form is gone; the call
    // then answers false. The type has a name, unlike a lambda's, so that the destructor can ask
    // std::function for it.
    QPointer<MainInfoWidget> form;
    bool operator()() const { return form && form->isEditing(); }
};

} // namespace main_info_widget

// Works in a fixed order: widgets, prefill, connections, then the calls that bring names, boxes
// and grids in line with the state. controller must not be null and must outlive the form, because
// the destructor uses it again. model may be null: recognition and submit then do nothing.
// m_prefill is kept after the fields are filled, since validate and submit still read its service
// areas.
MainInfoWidget::MainInfoWidget(CompanyType companyType, std::optional<CompanyInfo> prefill,
    CreateCompanyController *controller, CompanyCreateModel *model, QWidget *parent)
    : QWidget(parent)
    , m_companyType(companyType)
    , m_prefill(std::move(prefill))
    , m_controller(controller)
    , m_model(model)
{
    setObjectName(QStringLiteral("MainInfoWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 0, 20, 0);
    outer->setSpacing(20);
    QScrollArea *scroll = whiteListArea(QStringLiteral("applicationForm"));
    // Has no parent until setWidget below hands it to the scroll area, which then owns it.
    auto *content = new QWidget;
    // The scroll area paints its content with the content's own palette.
    content->setPalette(scroll->palette());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);

    // Each part is made in its place's parent, in the order it stands, so
    // Tab follows the form as it reads: the grids only move them around.
    const auto makeSlot = [this](int s, QWidget *parent) {
        m_slots[size_t(s)] = new FileSingleUploadController(this);
        // The upload callback carries this guard instead of a bare this, so an upload that
        // finishes after the form is gone is ignored.
        LivePage<MainInfoWidget> self(this);
        const auto slot = Slot(s);
        m_slotWidgets[size_t(s)] = new FileSingleUploadWidget(
            new StarText(QString::fromUtf16(kSlotRows[s].title)), m_slots[size_t(s)],
            [self, slot](const FileUploadInfo &file) {
                if (self)
                    self->onUploaded(slot, file);
            },
            parent);
        connect(m_slots[size_t(s)], &FileSingleUploadController::changed, this, [this, slot] { updateSlotName(slot); });
    };

    column->addWidget(formHeading(QStringLiteral("主体信息"), content));
    column->addSpacing(20);
    for (const Slot s : { license, corporateFront, corporateBack })
        makeSlot(s, content);
    // Relies on the enum: licenseNumber to corporateIdCardValidity is the main block without a
    // gap, and the two values after it belong to the administrator's block.
    for (int f = licenseNumber; f <= corporateIdCardValidity; ++f)
        m_fieldCells[size_t(f)] = buildFieldCell(Field(f), content);
    // The grids start empty. The slots and cells already have their parent and get their positions
    // from placeGrids, at the end of this constructor and on each resize.
    m_mainPhotos = new QGridLayout;
    column->addLayout(m_mainPhotos);
    column->addSpacing(20);
    m_mainFields = new QGridLayout;
    column->addLayout(m_mainFields);
    column->addSpacing(20);
    column->addWidget(new StarText(QStringLiteral("服务区域（多选）"), QColor::fromRgba(0x993C3C43), 13, content));
    column->addSpacing(4);
    LivePage<MainInfoWidget> self(this);
    m_areas = new AreaField(
        [self] {
            if (self)
                startDetached(self->selectAddress());
        },
        content);
    column->addWidget(m_areas);
    column->addWidget(new HDivider(AppStyle::rule, 1, QMargins(), content));
    column->addSpacing(20);
    column->addWidget(formHeading(QStringLiteral("指定超级管理员"), content));
    column->addSpacing(20);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(20);
    // A tap on the checked box changes nothing.
    m_corporateBox = new NoStateRoundCheckBox(
        [self](bool value) {
            if (self && value)
                self->designate(false);
        },
        false, new QLabel, content);
    m_creatorBox = new NoStateRoundCheckBox(
        [self](bool value) {
            if (self && value)
                self->designate(true);
        },
        true, new QLabel, content);
    boxes->addWidget(m_corporateBox);
    boxes->addWidget(m_creatorBox);
    boxes->addStretch(1);
    column->addLayout(boxes);
    column->addSpacing(20);
    // One widget is the parent of all the administrator's slots and fields, so updateDesignation
    // can show or hide them together.
    m_adminBlock = new QWidget(content);
    for (const Slot s : { adminFront, adminBack })
        makeSlot(s, m_adminBlock);
    for (const Field f : { adminIdCardNumber, adminIdCardValidity })
        m_fieldCells[size_t(f)] = buildFieldCell(f, m_adminBlock);
    auto *adminColumn = new QVBoxLayout(m_adminBlock);
    adminColumn->setContentsMargins(0, 0, 0, 0);
    adminColumn->setSpacing(0);
    m_adminPhotos = new QGridLayout;
    m_adminFields = new QGridLayout;
    adminColumn->addLayout(m_adminPhotos);
    adminColumn->addLayout(m_adminFields);
    column->addWidget(m_adminBlock);
    column->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);
    auto *create = new AppBottomButton(QStringLiteral("创建"), true, [self] {
        if (self)
            startDetached(self->submit());
    });
    outer->addWidget(create);
    KeyboardFocus::submitOnEnter(this, create->button());

    if (m_prefill)
        prefillFrom(*m_prefill);
    else
        m_selectedCurrentCreator = true;
    // Connected after the prefill, so filling in the name triggers nothing here; the
    // updateDesignation call below covers the starting state.
    connect(field(corporateName), &QLineEdit::textChanged, this, &MainInfoWidget::updateDesignation);
    if (m_model)
        connect(m_model, &BaseModel::changed, this, &MainInfoWidget::updateDesignation);
    // Slots that start empty need a name too, and they have had no change to announce.
    for (int s = 0; s < slotCount; ++s)
        updateSlotName(Slot(s));
    updateDesignation();
    placeGrids();
    // Replaces the check the controller held before, so the form constructed last is the one that
    // gets asked.
    m_controller->judgeIsEditing = main_info_widget::EditingCheck { QPointer<MainInfoWidget>(this) };
}

MainInfoWidget::~MainInfoWidget()
{
    // Only its own check: a form replaced late must not remove its successor's.
    const auto *check = m_controller->judgeIsEditing.target<main_info_widget::EditingCheck>();
    // target gives null when the controller holds no callable or one of another type. For the
    // form's own check the comparison still works, because a QPointer is cleared by the base class
    // destructors, which run after this body.
    if (check && check->form == this)
        m_controller->judgeIsEditing = {};
}

// Makes one field from its row in kFieldRows and stores the line edit in m_fields, where field()
// finds it. The title and input views are wrapped in one cell widget so that placeGrids can move
// them together; the caller keeps that cell in m_fieldCells.
QWidget *MainInfoWidget::buildFieldCell(Field which, QWidget *parent)
{
    const FieldRow &row = kFieldRows[which];
    FormFieldOptions options;
    if (row.hint)
        options.hint = QString::fromUtf16(row.hint);
    options.inputType = row.inputType;
    options.textLength = row.maxLength;
    if (row.validity) {
        LivePage<MainInfoWidget> self(this);
        options.onTap = [self, which] {
            if (self)
                startDetached(self->pickValidity(which));
        };
        options.showCalendar = true;
    }
    const FormFieldItem item = buildVerticalTitleTextFieldItem(QString::fromUtf16(row.title), options);
    m_fields[size_t(which)] = item.field;
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *view : item.views)
        column->addWidget(view);
    return cell;
}

// Copies an earlier application into the form, with empty text for values it lacks. The area field
// gets the names only: the ids stay in m_prefill, and m_chosenAreas stays unset until the user
// chooses anew.
void MainInfoWidget::prefillFrom(const CompanyInfo &record)
{
    field(licenseNumber)->setText(record.socialCreditCode.value_or(QString()));
    field(companyName)->setText(record.companyName.value_or(QString()));
    // Falls back to the full name: without a nickName, a companyName of "ABC" is shown here as
    // well.
    field(companyNickName)->setText(record.nickName.value_or(record.companyName.value_or(QString())));
    field(corporateName)->setText(record.corporateName.value_or(QString()));
    field(corporatePhone)->setText(record.corporatePhone.value_or(QString()));
    field(corporateIdCardNumber)->setText(record.corporateIdCard.value_or(QString()));
    field(corporateIdCardValidity)->setText(StringUtils::getYMDDay(record.corporateIdCardExpireDate));
    m_areas->setPlainText(record.serviceAreasName.value_or(QString()));
    field(adminIdCardNumber)->setText(record.adminIdCard.value_or(QString()));
    field(adminIdCardValidity)->setText(StringUtils::getYMDDay(record.adminIdCardExpireDate));
    for (const CommonAnnex &annex : record.todoCompanyAnnexList) {
        for (int s = 0; s < slotCount; ++s) {
            // Matched by type, so the order of the annexes in the record doesn't matter, and one
            // whose type has no slot is skipped.
            if (annex.typeCode == kSlotRows[s].type)
                m_slots[size_t(s)]->setInitialFile(annex.toFileUploadInfo());
        }
    }
    // Without a recorded choice, the phone numbers decide: if the legal representative's number
    // equals the user's own, the representative is designated, otherwise the current creator.
    m_selectedCurrentCreator = record.selectedCurrentCreator.value_or(
        record.corporatePhone.value_or(QString()) != SpHelper::getUserMobile());
}

// Only a creator who isn't known to be authenticated has to supply an identity card. A missing
// model or an unknown status counts as not authenticated, so the block is shown. validate asks the
// same question and so checks only what can be seen.
bool MainInfoWidget::adminBlockShown() const
{
    return m_selectedCurrentCreator && !(m_model && m_model->realNameAuthenticated().value_or(false));
}

// Photos and the choice of administrator don't count. A prefilled form can answer true before the
// user types, since the texts are compared with empty and not with the earlier application.
bool MainInfoWidget::isEditing() const
{
    for (QLineEdit *edit : m_fields) {
        if (!edit->text().isEmpty())
            return true;
    }
    return !m_areas->toPlainText().isEmpty();
}

void MainInfoWidget::designate(bool currentCreator)
{
    m_selectedCurrentCreator = currentCreator;
    updateDesignation();
}

// Shows the designation anew from m_selectedCurrentCreator, the representative's name and the
// model's state. It runs after a choice, on each change of that name and whenever the model
// reports a change, so it must stay harmless to repeat.
void MainInfoWidget::updateDesignation()
{
    const QString name = field(corporateName)->text();
    const QString corporate = QStringLiteral("法定代表人") + (name.isEmpty() ? QString() : u'(' + name + u')');
    const QString creator = QStringLiteral("当前创建人(") + SpHelper::getUserName() + u')';
    // The casts hold because the constructor gives each box a QLabel as its label; another kind of
    // widget there would need a change here.
    static_cast<QLabel *>(m_corporateBox->label())->setText(corporate);
    static_cast<QLabel *>(m_creatorBox->label())->setText(creator);
    // The boxes grow with their labels.
    m_corporateBox->updateGeometry();
    m_creatorBox->updateGeometry();
    // Both boxes are set from one flag as opposites, so one is checked and the other is not,
    // whichever was tapped.
    m_corporateBox->setValue(!m_selectedCurrentCreator);
    m_creatorBox->setValue(m_selectedCurrentCreator);
    const auto checked = [](bool on) { return on ? QStringLiteral("，已选中") : QStringLiteral("，未选中"); };
    m_corporateBox->setAccessibleName(corporate + checked(!m_selectedCurrentCreator));
    m_creatorBox->setAccessibleName(creator + checked(m_selectedCurrentCreator));
    // Hidden slots and fields keep what they hold.
    m_adminBlock->setVisible(adminBlockShown());
}

void MainInfoWidget::updateSlotName(Slot slot)
{
    const bool filled = m_slots[size_t(slot)]->uploadInfo().has_value();
    m_slotWidgets[size_t(slot)]->setAccessibleName(
        QString::fromUtf16(kSlotRows[slot].title) + (filled ? QStringLiteral("，已上传") : QStringLiteral("，未上传")));
}

void MainInfoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeGrids();
}

void MainInfoWidget::placeGrids()
{
    // 40 is the outer layout's left and right margin together. At a width of 900 the remaining 860
    // hold 860 / 260 = 3 columns; below 560 there is one, and qMax keeps that one even when the
    // width is tiny.
    const int columns = qMax(1, (width() - 40) / kCellWidth);
    const int before = m_columns;
    m_columns = columns;
    // Every grid has the same columns, also one with fewer cells than columns
    // (room left for the scroll bar).
    const int cellWidth = qMax(0, (width() - 40 - 20 - 20 * (columns - 1)) / columns);
    // At a width of 900 with 3 columns, cellWidth is (900 - 40 - 20 - 40) / 3 = 266. The last 40
    // stands for two gaps of 20, so that sum and the horizontal spacing set below must change
    // together.
    const auto place = [columns, before, cellWidth](QGridLayout *grid, const QList<QWidget *> &cells) {
        // Runs to the larger of the old and new counts, because a QGridLayout keeps the settings
        // of columns it no longer uses. Going from 3 to 2, column 2 is reset to stretch 0 and
        // width 0; otherwise it would go on taking space.
        for (int c = 0; c < qMax(columns, before); ++c) {
            grid->setColumnStretch(c, c < columns ? 1 : 0);
            grid->setColumnMinimumWidth(c, c < columns ? cellWidth : 0);
        }
        // With an unchanged count only the widths needed updating. On the first call before is 0
        // and columns at least 1, so the cells do get placed.
        if (columns == before)
            return;
        // The same widgets move to their new cells: nothing typed is lost.
        for (QWidget *cell : cells)
            grid->removeWidget(cell);
        grid->setHorizontalSpacing(20);
        grid->setVerticalSpacing(0);
        for (int i = 0; i < cells.size(); ++i) {
            cells.at(i)->setMinimumHeight(80);
            // Fills row by row: with 3 columns, the cell at index 4 goes to row 1, column 1.
            grid->addWidget(cells.at(i), i / columns, i % columns, Qt::AlignTop);
        }
    };
    place(m_mainPhotos, { m_slotWidgets[license], m_slotWidgets[corporateFront], m_slotWidgets[corporateBack] });
    place(m_mainFields,
        { m_fieldCells[licenseNumber], m_fieldCells[companyName], m_fieldCells[companyNickName],
            m_fieldCells[corporateName], m_fieldCells[corporatePhone], m_fieldCells[corporateIdCardNumber],
            m_fieldCells[corporateIdCardValidity] });
    place(m_adminPhotos, { m_slotWidgets[adminFront], m_slotWidgets[adminBack] });
    place(m_adminFields, { m_fieldCells[adminIdCardNumber], m_fieldCells[adminIdCardValidity] });
}

QCoro::Task<void> MainInfoWidget::pickValidity(Field which)
{
    LivePage<MainInfoWidget> self(this);
    DatePickerOptions options;
    options.yearInterval = 50;
    const std::optional<QDateTime> picked
        = co_await showCupertinoDatePicker(this, QString::fromUtf16(kFieldRows[which].title), options);
    // The form may be gone by the time the picker closes, and the picker may return no date; the
    // field is then left alone.
    if (self && picked)
        self->field(which)->setText(StringUtils::getYMDDayFromDate(*picked));
}

QCoro::Task<void> MainInfoWidget::selectAddress()
{
    LivePage<MainInfoWidget> self(this);
    std::optional<QList<AddressInfo>> areas = co_await AreaPicker::pickServiceAreas(this);
    // No answer leaves the earlier choice as it was. An empty list is an answer: it is stored, and
    // validate then reports missing areas even if the prefill had some.
    if (!self || !areas)
        co_return;
    // The field shows what will be sent, also when nothing was chosen.
    self->m_chosenAreas = std::move(areas);
    self->m_areas->setPlainText(joinedAreas(*self->m_chosenAreas, false));
}

void MainInfoWidget::onUploaded(Slot slot, const FileUploadInfo &file)
{
    // Recognition works on the id of the stored file, so without one there is nothing to read.
    if (!file.id)
        return;
    // Numbers the uploads of each slot to tell a late answer from the current one: after two
    // uploads the counter is 2, and the answer carrying 1 is dropped by stillHolds.
    const int generation = ++m_generation[size_t(slot)];
    startDetached(recognise(slot, *file.id, generation));
}

// Has one photo read and fills the fields that belong to its slot. fileId is taken by value
// because the coroutine runs on after onUploaded has returned, when a reference could dangle.
// After each wait, stillHolds is asked before anything is written.
QCoro::Task<void> MainInfoWidget::recognise(Slot slot, QString fileId, int generation)
{
    LivePage<MainInfoWidget> self(this);
    QPointer<CompanyCreateModel> model = m_model;
    if (!model)
        co_return;
    // A failed recognition changes nothing and says nothing.
    try {
        if (slot == license) {
            const BusinessLicenseInfo info = co_await model->businessLicenseRecognition(fileId);
            if (!self || !self->stillHolds(slot, fileId, generation))
                co_return;
            // A value missing from the answer empties its field. The short name is not filled from
            // the licence and stays as it is.
            self->field(licenseNumber)->setText(info.registCode.value_or(QString()));
            self->field(companyName)->setText(info.sellerFullName.value_or(QString()));
            self->field(corporateName)->setText(info.legalPerson.value_or(QString()));
            co_return;
        }
        // The licence has returned above, so the slot is one side of an identity card: the front
        // supplies the number, the back the expiry date.
        const bool front = slot == corporateFront || slot == adminFront;
        // A named task: GCC 12 frees a temporary chosen inside co_await too early.
        QCoro::Task<IDCardInfo> reading
            = front ? model->frontIDCardRecognition(fileId) : model->backIDCardRecognition(fileId);
        const IDCardInfo card = co_await std::move(reading);
        if (!self || !self->stillHolds(slot, fileId, generation))
            co_return;
        switch (slot) {
        case corporateFront:
            self->field(corporateIdCardNumber)->setText(card.id.value_or(QString()));
            // Kept whole, because submit sends this reading along with the form. The
            // administrator's card only fills its field.
            self->m_corporateCard = card;
            break;
        case corporateBack:
            self->field(corporateIdCardValidity)->setText(card.expiryDate.value_or(QString()));
            break;
        case adminFront:
            self->field(adminIdCardNumber)->setText(card.id.value_or(QString()));
            break;
        case adminBack:
            self->field(adminIdCardValidity)->setText(card.expiryDate.value_or(QString()));
            break;
        default:
            break;
        }
    } catch (...) {
    }
}

bool MainInfoWidget::stillHolds(Slot slot, const QString &fileId, int generation) const
{
    // An answer for a photo since replaced or removed is dropped.
    if (generation != m_generation[size_t(slot)])
        return false;
    const std::optional<FileUploadInfo> held = m_slots[size_t(slot)]->uploadInfo();
    // The counter moves only in onUploaded and only for files with an id, so removing a photo
    // leaves it unchanged. Comparing the slot's present file catches that case.
    return held && held->id == fileId;
}

// Tests the form of the number only. The parts add up to 18 characters: 6 digits, 4 for the year,
// 2 for the month, 2 for the day, 3 more, and a last digit or X in either case.
bool MainInfoWidget::isWellFormedIdNumber(const QString &text)
{
    // Static, so the pattern is built once and shared by later calls.
    static const QRegularExpression pattern(
        QStringLiteral("^[1-9]\\d{5}[1-9]\\d{3}(0\\d|1[0-2])([0-2]\\d|3[01])\\d{3}[0-9Xx]$"));
    return pattern.match(text).hasMatch();
}

bool MainInfoWidget::isChineseName(const QString &text)
{
    // This character is U+3007, outside the range tested below, so a text made of it alone needs
    // its own test.
    if (text == QStringLiteral("〇"))
        return true;
    for (const QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5)
            return true;
    }
    return false;
}

bool MainInfoWidget::isMobileNumber(const QString &text)
{
    // A 1 and ten more digits make 11 characters, the same as the length limit in the field's row.
    static const QRegularExpression pattern(QStringLiteral("^1\\d{10}$"));
    return pattern.match(text).hasMatch();
}

// Returns at the first failure, so the order of the tests is the order in which the user is led
// through the form. Each format test follows the test for empty text, so an empty field gets the
// request to fill it in and not a complaint about its format.
std::optional<QString> MainInfoWidget::validate() const
{
    const auto empty = [this](Field which) { return field(which)->text().isEmpty(); };
    const auto noFile = [this](Slot slot) { return !m_slots[size_t(slot)]->uploadInfo(); };
    if (noFile(license))
        return QStringLiteral("请上传营业执照");
    if (empty(licenseNumber))
        return QStringLiteral("请输入注册号");
    if (empty(companyName))
        return QStringLiteral("请输入机构名称");
    if (empty(companyNickName))
        return QStringLiteral("请输入机构简称");
    if (noFile(corporateFront))
        return QStringLiteral("请上传法人身份证人像面照片");
    if (noFile(corporateBack))
        return QStringLiteral("请上传法人身份证国徽面照片");
    if (empty(corporateName))
        return QStringLiteral("请输入法人姓名");
    if (!isChineseName(field(corporateName)->text()))
        return QStringLiteral("请输入中文姓名");
    if (empty(corporatePhone))
        return QStringLiteral("请输入法人手机号码");
    if (!isMobileNumber(field(corporatePhone)->text()))
        return QStringLiteral("请输入法人正确的手机号码");
    if (empty(corporateIdCardNumber))
        return QStringLiteral("请输入法人身份证号");
    if (!isWellFormedIdNumber(field(corporateIdCardNumber)->text()))
        return QStringLiteral("请输入法人正确的18位身份证号");
    if (empty(corporateIdCardValidity))
        return QStringLiteral("请输入法人身份证件有效期");
    // The areas chosen (or those of the application resubmitted), never
    // what the box happens to show.
    const bool noAreas = m_chosenAreas ? m_chosenAreas->isEmpty()
                                       : !m_prefill || m_prefill->serviceAreas.value_or(QString()).isEmpty();
    // m_chosenAreas decides as soon as it holds an answer, and m_prefill only before that. submit
    // picks its source in the same order, so what is checked here is what gets sent.
    if (noAreas)
        return QStringLiteral("请选择服务区域");
    // A hidden block ends the checks, since the user could neither see nor correct what it holds.
    if (!adminBlockShown())
        return std::nullopt;
    if (noFile(adminFront))
        return QStringLiteral("请上传超管身份证人像面照片");
    if (noFile(adminBack))
        return QStringLiteral("请上传超管身份证国徽面照片");
    if (empty(adminIdCardNumber))
        return QStringLiteral("请输入超管身份证号");
    if (!isWellFormedIdNumber(field(adminIdCardNumber)->text()))
        return QStringLiteral("请输入正确的18位身份证号");
    if (empty(adminIdCardValidity))
        return QStringLiteral("请输入超管证件有效期");
    return std::nullopt;
}

// Reads everything it needs from the form before waiting for createCompany. After that it uses
// only model and pending, because the form may be deleted while the request runs; new code behind
// the wait must not touch members either.
QCoro::Task<void> MainInfoWidget::submit()
{
    // A second press while a submission runs sends nothing.
    if (PendingSubmit::isPending(this) || !m_model)
        co_return;
    // Checked before the submission begins, so a form with a mistake never becomes pending.
    if (const std::optional<QString> failed = validate()) {
        LoadingOverlay::showInfo(*failed);
        co_return;
    }
    std::optional<PendingSubmit> begun = PendingSubmit::begin(this, PendingSubmit::Spinner::shown);
    if (!begun)
        co_return;
    // Pending until the answer's text has had its time.
    auto pending = std::make_shared<PendingSubmit>(std::move(*begun));
    CompanyCreateForm form;
    form.companyType = m_companyType;
    form.socialCreditCode = field(licenseNumber)->text();
    form.companyName = field(companyName)->text();
    form.nickName = field(companyNickName)->text();
    form.corporateName = field(corporateName)->text();
    form.corporatePhone = field(corporatePhone)->text();
    form.corporateIdCard = field(corporateIdCardNumber)->text();
    form.corporateIdCardExpireDate = field(corporateIdCardValidity)->text();
    form.corporateCard = m_corporateCard;
    form.license = m_slots[license]->uploadInfo();
    form.corporateFront = m_slots[corporateFront]->uploadInfo();
    form.corporateBack = m_slots[corporateBack]->uploadInfo();
    // Another person's card photos never go under the administrator's role.
    if (m_selectedCurrentCreator) {
        form.adminFront = m_slots[adminFront]->uploadInfo();
        form.adminBack = m_slots[adminBack]->uploadInfo();
    }
    form.selectedCurrentCreator = m_selectedCurrentCreator;
    form.adminIdCard = field(adminIdCardNumber)->text();
    form.adminIdCardExpireDate = field(adminIdCardValidity)->text();
    // A new choice supplies both ids and names. Without one, the earlier application's strings are
    // sent again unchanged; having neither is a case validate has already refused.
    if (m_chosenAreas) {
        form.serviceAreas = joinedAreas(*m_chosenAreas, true);
        form.serviceAreasName = joinedAreas(*m_chosenAreas, false);
    } else if (m_prefill) {
        form.serviceAreas = m_prefill->serviceAreas;
        form.serviceAreasName = m_prefill->serviceAreasName;
    }
    QPointer<CompanyCreateModel> model = m_model;
    const bool done = co_await model->createCompany(std::move(form));
    if (done)
        LoadingOverlay::showSuccess(QStringLiteral("提交成功"));
    if (!model)
        co_return;
    // After a success the page shows the waiting view, which replaces this form.
    QTimer::singleShot(500, model, [model, pending] {
        // Runs 500 ms later, when the coroutine has ended, so pending is shared with the lambda to
        // stay alive. As the timer's context, model cancels the call if it is deleted first.
        // Failure comes this way too, which ends the pending state for another attempt. end comes
        // before the notification, since that can replace the form.
        pending->end();
        model->notifyListeners();
    });
}

#include "moc_main_info_widget.cpp"
