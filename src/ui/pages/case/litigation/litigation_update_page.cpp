/*
 * Lets a person report the next step of a litigation case. The form widget lists the possible
 * steps; choosing one resets the shared state, builds that step's fields and upload slots, and
 * stores a submit action. Submitting runs that action, which checks the input, records what the
 * completion card will show and returns the model's request, or nothing when a check fails. On
 * success the page replaces the form with the completion card and signals acceptance. Fields are
 * found by caption, so captions serve as keys, and the reset must come before the build.
 */
#include "ui/pages/case/litigation/litigation_update_page.h"

#include "ui/access/keyboard_focus.h"
#include "ui/dialog/action_sheets.h"
#include "ui/dialog/center_alert.h"
#include "ui/dialog/date_picker_dialog.h"
#include "ui/dialog/dialog_helper.h"
#include "ui/pages/case/litigation/litigation_list_page.h"
#include "ui/pages/case/mediate/installment_method_dialog.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/util/page_life.h"
#include "ui/widgets/app_bottom_buttons.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/box_decoration.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/file_bulk_upload_widget.h"
#include "ui/widgets/file_list_review_widget.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/loading_overlay.h"
#include "ui/widgets/my_button.h"
#include "ui/widgets/right_window.h"
#include "ui/widgets/rounded_card.h"
#include "ui/widgets/text_cell.h"
#include "util/start_detached.h"
#include "util/text_util.h"

#include <QAbstractButton>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace litigation_update {

const QString kYmd = QStringLiteral("yyyy-MM-dd");
constexpr int kHeaderCellWidth = 240;

// These two statuses share one form and are kept out of the ordinary order of the menu.
bool isAnnouncement(LitigationStatus status)
{
    return status == LitigationStatus::filingAnnouncement || status == LitigationStatus::judgmentAnnouncement;
}

// Only the first status of a step counts. A step without one is treated as pending, which has no
// form.
LitigationStatus statusOf(const CaseDealProcess &step)
{
    return step.processStatus.isEmpty() ? LitigationStatus::pending : step.processStatus.first();
}

// The current year is put in at each call, so in 2030 the hint reads "(2030)...民...号". It is an
// example for the person, not the rule that is checked.
QString caseNumberPattern()
{
    return u'(' + QString::number(QDate::currentDate().year()) + QStringLiteral(")...民...号");
}

} // namespace litigation_update

// Builds the menu, the shared upload slots and the bottom bar once, then selects a first step.
// Later choices replace only the fields, so whatever is made here must hold for each step.
LitigationUpdateWidget::LitigationUpdateWidget(
    LitigationStatusUpdateModel *model, QList<CaseDealProcess> steps, OnComplete onComplete, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_onComplete(std::move(onComplete))
{
    using litigation_update::isAnnouncement;
    setObjectName(QStringLiteral("LitigationUpdateWidget"));
    // The slot controllers belong to the widget and not to a form, so they outlive the views built
    // on them and have to be cleared between steps.
    for (auto &slot : m_slots)
        slot = new FileBulkUploadWidgetController(this);
    // Ordinary steps in order, then the last announcement step met.
    std::optional<CaseDealProcess> announcement;
    // Sorts the steps in one pass. With register, filing announcement and in court coming in, the
    // menu becomes register, in court, announcement, and the announcement index is 2. If two
    // announcement steps came in, the later would replace the earlier.
    for (const CaseDealProcess &step : steps) {
        if (isAnnouncement(litigation_update::statusOf(step)))
            announcement = step;
        else
            m_menu.append(step);
    }
    if (announcement) {
        // Taken before the append, so the size is exactly the index the announcement is about to
        // get.
        m_announcementIndex = int(m_menu.size());
        m_afterJudgment = litigation_update::statusOf(*announcement) == LitigationStatus::judgmentAnnouncement;
        m_menu.append(*announcement);
    }
    const CaseReportFrame frame = buildCaseReportFrame(this, QMargins(14, 12, 14, 0));
    QVBoxLayout *column = frame.column;
    m_fieldColumn = frame.fieldColumn;
    RoundedCard *panel = frame.panel;
    // Without steps there is nothing to choose or send: the panel is hidden, and neither the
    // bottom bar nor a form is made.
    if (m_menu.isEmpty()) {
        panel->hide();
        return;
    }
    LivePage<LitigationUpdateWidget> self(this);
    // The steps stay for the form's life; a choice checks one of them.
    for (qsizetype i = 0; i < m_menu.size(); ++i) {
        // A copy for the callback, since the loop variable will have moved on by the time the item
        // is tapped.
        const int index = int(i);
        QAbstractButton *item = buildSelectStatusItem(
            getLitigationStatusOperationDescription(litigation_update::statusOf(m_menu.at(i))),
            [self, index] {
                if (self)
                    self->chooseStep(index);
            },
            false);
        frame.menuColumn->addWidget(item);
        m_menuItems.append(item);
    }
    frame.menuColumn->addStretch(1);
    m_bottomBar = new AppBottomButtons(
        QStringLiteral("取消"), QStringLiteral("提交"),
        [self] {
            if (self)
                RightWindow::back(self);
        },
        [self] {
            if (self)
                startDetached(self->submit());
        });
    column->addWidget(m_bottomBar);
    // Enter in a field sends the report, as "提交" does.
    KeyboardFocus::submitOnEnter(this, static_cast<AppBottomButtons *>(m_bottomBar)->rightButton());
    // Chosen once, when the menu is first laid out.
    select(m_announcementIndex >= 0 ? m_announcementIndex : 0);
}

// Handles a tap in the menu. When the case has an announcement step, choosing another step first
// asks whether to announce, and the answer decides which step is selected.
void LitigationUpdateWidget::chooseStep(int index)
{
    // The test for the selected step matters: selecting it again would rebuild the form and throw
    // away what was typed.
    if (index < 0 || index >= m_menu.size() || index == m_selected)
        return;
    // A negative index means there is no announcement step, so there is nothing to ask. Choosing
    // the announcement itself already answers the question.
    if (m_announcementIndex < 0 || index == m_announcementIndex) {
        select(index);
        return;
    }
    CenterAlert::Options options;
    options.cancel = QStringLiteral("不公告");
    options.content = m_afterJudgment ? QStringLiteral("该案件判决后是否公告") : QStringLiteral("该案件立案后是否公告");
    LivePage<LitigationUpdateWidget> self(this);
    // Here the cancel button is a real answer: "不公告" goes on to the step that was tapped, while
    // confirming goes to the announcement step instead.
    options.cancelCallback = [self, index] {
        if (self)
            self->select(index);
    };
    options.confirmCallback = [self] {
        if (self)
            self->select(self->m_announcementIndex);
    };
    // Closing the alert beside it keeps the form as it is.
    CenterAlert::open(this, QStringLiteral("公告"), QStringLiteral("公告提醒"), std::move(options));
}

// Switches the form to one step. The index is not checked here: chooseStep() checks taps, and the
// constructor passes an index from the menu it has just filled.
void LitigationUpdateWidget::select(int index)
{
    // Must run before the new form is built. The builders store the submit action and may prefill
    // the repayment record, and a later reset would wipe both.
    restoreInitialState();
    m_selected = index;
    for (qsizetype i = 0; i < m_menuItems.size(); ++i)
        m_menuItems.at(i)->setChecked(i == index);
    buildUpdateItems();
    // Made after the buttons below them: the fields come first for Tab, as
    // they stand.
    if (m_bottomBar)
        KeyboardFocus::placeStopsBefore(m_form, m_bottomBar);
}

// Drops whatever the previous step left behind, so that its files, dates or repayment terms cannot
// be sent with the next one.
void LitigationUpdateWidget::restoreInitialState()
{
    m_values = LitigationUpdateValues();
    m_repaymentInfo = RepaymentInfo();
    // A step without a form never sets a new action, and submit() then sends nothing. Without this
    // reset it would send the report of the step chosen before.
    m_submitAction = nullptr;
    m_hearingTime.reset();
    // Lets the next form with repayment fields be filled from the case's agreement again.
    m_prefilled = false;
    for (FileBulkUploadWidgetController *slot : m_slots)
        slot->clear();
}

// Looks the caption up among the fields of the current form and gives null when it has none. The
// first match wins, so two fields of one form must not share a caption.
QLineEdit *LitigationUpdateWidget::field(const QString &caption) const
{
    for (const auto &[name, edit] : m_fields) {
        if (name == caption)
            return edit;
    }
    return nullptr;
}

// A missing field reads as empty text, which filled() in turn reports as not filled in.
QString LitigationUpdateWidget::text(const QString &caption) const
{
    const QLineEdit *edit = field(caption);
    return edit ? edit->text() : QString();
}

// Adds the field's views to the list and registers its editor under the caption. A field made
// without this call would be invisible to field(), text() and the checks.
QLineEdit *LitigationUpdateWidget::addField(
    QList<QWidget *> &views, const QString &caption, const FormFieldOptions &options)
{
    const FormFieldItem item = buildVerticalTitleTextFieldItem(caption, options);
    views.append(item.views);
    m_fields.append({ caption, item.field });
    return item.field;
}

// Only a view on the shared controller is made here; the uploaded files stay in the controller,
// under the same index that the submit action reads later.
void LitigationUpdateWidget::addSlot(QList<QWidget *> &views, int index, const QString &caption, bool required)
{
    views.append(buildFileUpdateItem(caption, m_slots.at(size_t(index)), required));
}

// Replaces the current form with one for the selected step. The builders only collect views in a
// list; they are put into a widget together at the end.
void LitigationUpdateWidget::buildUpdateItems()
{
    if (m_form) {
        // Hidden at once because the deletion waits for the event loop; otherwise the old and new
        // forms could show together until then.
        m_form->hide();
        m_form->deleteLater();
        m_form = nullptr;
    }
    // The registered editors belong to the form being deleted, so keeping them would leave
    // dangling pointers behind.
    m_fields.clear();
    QList<QWidget *> views;
    // An index outside the menu gives an empty form instead of an invalid access.
    if (m_selected >= 0 && m_selected < m_menu.size())
        buildForm(m_menu.at(m_selected), views);
    auto *form = new QWidget;
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QWidget *view : std::as_const(views))
        column->addWidget(view);
    m_form = form;
    // Inserted at the front, so the form stays above anything else in the column.
    m_fieldColumn->insertWidget(0, form);
}

// Picks the builder for the step's first status. Each builder adds its fields, then its slots, and
// stores the action that submits them.
void LitigationUpdateWidget::buildForm(const CaseDealProcess &step, QList<QWidget *> &views)
{
    // Without a task id or a status no action is stored, so the form stays empty and submitting
    // does nothing.
    if (!step.taskId || step.processStatus.isEmpty())
        return;
    const QString taskId = *step.taskId;
    const LitigationStatus status = step.processStatus.first();
    switch (status) {
    case LitigationStatus::mediateFirst:
        return buildMediateFirst(taskId, views);
    case LitigationStatus::register_:
        return buildRegister(taskId, views);
    case LitigationStatus::disagreeToRegister:
    case LitigationStatus::lawsuitRejected:
        return buildReasonForm(status, taskId, views);
    case LitigationStatus::filingAnnouncement:
    case LitigationStatus::judgmentAnnouncement:
        return buildAnnouncement(status, views);
    case LitigationStatus::noticeOfCourtOpening:
        return buildHearingNotice(taskId, views);
    case LitigationStatus::inCourt:
        return buildHearing(taskId, views);
    case LitigationStatus::win:
        return buildWonJudgment(taskId, views);
    case LitigationStatus::failed:
    case LitigationStatus::notExecuteCase:
        return buildReasonAndSlot(status, taskId, views);
    case LitigationStatus::judgmentTakesEffect:
    case LitigationStatus::executionEnd:
        return buildDatedSlot(status, taskId, views);
    case LitigationStatus::compromise:
        return buildSettlement(taskId, views);
    case LitigationStatus::withdrawalOfNonRepayment:
        return buildWithdrawal(taskId, views);
    case LitigationStatus::withdrawalOfRepayment:
        return buildRepaidWithdrawal(taskId, views);
    case LitigationStatus::executionOfJudgment:
        return buildFulfilment(taskId, views);
    case LitigationStatus::executeCase:
        return buildEnforcementFiling(taskId, views);
    case LitigationStatus::executionRepayment:
        return buildEnforcementConclusion(taskId, views);
    default:
        // Pending, application, mediated, executePending, terminated,
        // prepayment and judgment have no form.
        return;
    }
}

// Picker fields.

void LitigationUpdateWidget::pickDate(const QString &caption, bool notAfterToday, bool withTime)
{
    // The coroutine takes what it needs as parameters and captures nothing. The lambda is a
    // temporary that is gone after the first suspension, while parameters are kept in the
    // coroutine's own frame.
    startDetached([](LivePage<LitigationUpdateWidget> self, QString name, QPointer<QLineEdit> edit, bool notAfter,
                      bool time) -> QCoro::Task<void> {
        DatePickerOptions options;
        options.lessThanCurrentTime = notAfter;
        options.showDateAndTime = time;
        // The calendar opens on the day the field holds.
        if (edit)
            options.selected = QDate::fromString(edit->text().left(10), litigation_update::kYmd);
        const std::optional<QDateTime> picked
            = co_await showCupertinoDatePicker(caseUpdateDialogHost(self), name, options);
        // The picker may be answered after the form was closed, rebuilt or simply dismissed. The
        // editor pointer becomes null when its form is deleted, so a late date is dropped.
        if (!self || !edit || !picked)
            co_return;
        // With a time the full moment has to be kept as well as shown, which setHearingTime()
        // does; a plain date lives in the text alone.
        if (time)
            self->setHearingTime(*picked);
        else
            edit->setText(picked->date().toString(litigation_update::kYmd));
    }(LivePage<LitigationUpdateWidget>(this), caption, QPointer<QLineEdit>(field(caption)), notAfterToday, withTime));
}

// Keeps the picked moment and the shown text together. If the current form has no hearing field,
// neither is changed, so no moment is stored for a form that cannot send it.
void LitigationUpdateWidget::setHearingTime(const QDateTime &time)
{
    QLineEdit *edit = field(QStringLiteral("开庭时间"));
    if (!edit)
        return;
    m_hearingTime = time;
    edit->setText(time.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// Asks for "是" or "否" and passes the chosen text on. Closing the sheet without a choice makes no
// call, so an earlier answer stays in the field.
void LitigationUpdateWidget::showYesOrNoPicker(const QString &name, std::function<void(const QString &)> onChosen)
{
    startDetached([](LivePage<LitigationUpdateWidget> self, QString named,
                      std::function<void(const QString &)> chosen) -> QCoro::Task<void> {
        const QStringList rows { QStringLiteral("是"), QStringLiteral("否") };
        const std::optional<int> index = co_await showCupertinoActionSheets(caseUpdateDialogHost(self), named, rows);
        // The widget is tested after the wait and before the callback runs, because the callback
        // is meant for a form that may have gone.
        if (self && index && *index >= 0 && *index < rows.size())
            chosen(rows.at(*index));
    }(LivePage<LitigationUpdateWidget>(this), name, std::move(onChosen)));
}

// Checks.

bool LitigationUpdateWidget::filled(const QString &caption, const QString &message) const
{
    // Shows its message only on failure. The submit actions chain these checks with ||, so the
    // first one to fail shows one message and the rest are not run.
    if (!text(caption).isEmpty())
        return true;
    LoadingOverlay::showInfo(message);
    return false;
}

// Checks one upload slot. A caller that leaves out the message for a missing file accepts an empty
// slot, as the optional receipt of the filing step does.
bool LitigationUpdateWidget::slotReady(int index, const QString &running, const QString &missing) const
{
    const FileBulkUploadWidgetController *slot = m_slots.at(size_t(index));
    // Comes before the test for an empty list: a file still on its way is answered with a request
    // to wait, not with a claim that it is missing.
    if (!slot->isUploadComplete()) {
        LoadingOverlay::showInfo(running);
        return false;
    }
    if (!missing.isEmpty() && slot->uploadInfoList().isEmpty()) {
        LoadingOverlay::showInfo(missing);
        return false;
    }
    return true;
}

// Turns the slot's uploaded files into annexes of one type and subtype. It does not wait for
// uploads, so slotReady() has to pass first or a running upload could be left out.
QList<CaseAnnex> LitigationUpdateWidget::annexes(int index, CaseAnnexType type, CaseAnnexSubtype subtype) const
{
    QList<CaseAnnex> list;
    for (const FileUploadInfo &file : m_slots.at(size_t(index))->uploadInfoList())
        list.append(CaseAnnex::fromFile(file, type, subtype));
    return list;
}

// The forms of the filing, announcement and hearing steps.

FormFieldOptions LitigationUpdateWidget::dateOptions(
    const QString &caption, const QString &hint, bool notAfterToday, bool withTime, bool calendar)
{
    // Common options of the date fields: tapping opens the picker, and the picker writes the
    // result into the field.
    FormFieldOptions options;
    options.hint = hint;
    options.showCalendar = calendar;
    // The caption is kept, not the editor, which does not exist yet at this point; pickDate()
    // looks it up when the field is tapped.
    options.onTap = [this, caption, notAfterToday, withTime] { pickDate(caption, notAfterToday, withTime); };
    return options;
}

// The case number is optional here, so only the date is checked before sending.
void LitigationUpdateWidget::buildMediateFirst(const QString &taskId, QList<QWidget *> &views)
{
    const QString number = QStringLiteral("先调案号");
    const QString date = QStringLiteral("先调时间");
    FormFieldOptions optional;
    optional.showStar = false;
    addField(views, number, optional);
    addField(views, date, dateOptions(date, QStringLiteral("请选择先调时间"), true, false, true));
    // The pattern of all the submit actions: an empty result means that a check failed and has
    // shown its message, otherwise the model's running request is returned. Captions and task id
    // are captured by value because the builder has returned long before the action runs. The
    // widget holds the action, so its own pointer stays valid.
    m_submitAction = [this, taskId, number, date]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(date, QStringLiteral("请选择先调时间")))
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::mediateFirst;
        // The entries are what the completion card lists: a caption, the text and, for uploads,
        // the files. They are stored before sending but passed on only after success.
        m_values.entries = { { number, text(number), std::nullopt }, { date, text(date), std::nullopt } };
        return m_model->preMediate(text(number), text(date), taskId);
    };
}

// Collects the number, date and fee of the filing with three kinds of document. The third, the
// receipt, is optional.
void LitigationUpdateWidget::buildRegister(const QString &taskId, QList<QWidget *> &views)
{
    const QString number = QStringLiteral("案号");
    const QString date = QStringLiteral("立案时间");
    const QString fee = QStringLiteral("立案费");
    FormFieldOptions numberOptions;
    numberOptions.hint = litigation_update::caseNumberPattern();
    addField(views, number, numberOptions);
    addField(views, date, dateOptions(date, QString(), true, false, true));
    FormFieldOptions feeOptions;
    feeOptions.inputType = InputType::decimal;
    feeOptions.textLength = 4;
    addField(views, fee, feeOptions);
    addSlot(views, 0, QStringLiteral("附件上传（受理通知书）"));
    addSlot(views, 1, QStringLiteral("附件上传（缴费通知书）"));
    addSlot(views, 2, QStringLiteral("附件上传（立案费收款票据（选填））"), false);
    m_submitAction = [this, taskId, number, date, fee]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(number, QStringLiteral("请输入案号")))
            return std::nullopt;
        // Four digits, then 民, then 号: the year is only an example.
        static const QRegularExpression pattern(QStringLiteral("(([0-9]{4}).*民.*号)"));
        // The match is not anchored, so brackets and other text around it are allowed:
        // "(2023)京01民初5号" passes, while "民初5号" fails for want of four digits.
        if (!pattern.match(text(number)).hasMatch()) {
            LoadingOverlay::showInfo(
                QStringLiteral("请按\"") + litigation_update::caseNumberPattern() + QStringLiteral("\"格式输入案号"));
            return std::nullopt;
        }
        if (!filled(date, QStringLiteral("请输入立案时间")) || !filled(fee, QStringLiteral("请输入立案费")))
            return std::nullopt;
        // The third call gives no message for a missing file: an absent receipt passes, but one
        // that is still uploading holds the report back.
        if (!slotReady(0, QStringLiteral("正在上传受理通知书，请稍后再试。"), QStringLiteral("请上传受理通知书。"))
            || !slotReady(1, QStringLiteral("正在上传缴费通知书，请稍后再试。"), QStringLiteral("请上传缴费通知书。"))
            || !slotReady(2, QStringLiteral("正在上传立案费收款票据，请稍后再试。")))
            return std::nullopt;
        // Each slot keeps its own subtype in the joined list, which is how the three kinds of
        // document stay apart in a single request.
        QList<CaseAnnex> files = annexes(0, CaseAnnexType::registerCase, CaseAnnexSubtype::acceptanceNotice);
        files.append(annexes(1, CaseAnnexType::registerCase, CaseAnnexSubtype::paymentNotice));
        files.append(annexes(2, CaseAnnexType::registerCase, CaseAnnexSubtype::receipt));
        m_values.nextStatus = LitigationStatus::register_;
        m_values.entries = { { number, text(number), std::nullopt }, { date, text(date), std::nullopt },
            { fee, text(fee), std::nullopt },
            { QStringLiteral("附件上传（受理通知书、缴费通知书、立案费收款票据）"), QString(), files } };
        return m_model->caseRegister(files, text(number), text(fee), text(date), taskId);
    };
}

// Serves two refusals that differ in captions, annex type and model call. A refused filing, for
// example, gets the caption "附件上传（不予受理裁定书）", while a rejected suit gets "附件上传（裁定书）".
void LitigationUpdateWidget::buildReasonForm(LitigationStatus status, const QString &taskId, QList<QWidget *> &views)
{
    const bool refused = status == LitigationStatus::disagreeToRegister;
    const QString reason = refused ? QStringLiteral("原因") : QStringLiteral("驳回原因");
    const QString document = refused ? QStringLiteral("不予受理裁定书") : QStringLiteral("裁定书");
    const QString upload = QStringLiteral("附件上传（") + document + u'）';
    FormFieldOptions reasonOptions;
    reasonOptions.maxLength = 200;
    addField(views, reason, reasonOptions);
    addSlot(views, 0, upload);
    m_submitAction = [this, taskId, status, refused, reason, document, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(reason, QStringLiteral("请输入") + reason)
            || !slotReady(0, QStringLiteral("正在上传") + document + QStringLiteral("，请稍后再试。")))
            return std::nullopt;
        // The annex type has to agree with the model call chosen below; both hang on the same
        // flag.
        const QList<CaseAnnex> files = refused
            ? annexes(0, CaseAnnexType::disagreeToRegisterCase, CaseAnnexSubtype::disagreeToRegisterCase)
            : annexes(0, CaseAnnexType::lawsuitRejected, CaseAnnexSubtype::lawsuitRejected);
        if (files.isEmpty()) {
            LoadingOverlay::showInfo(QStringLiteral("请上传附件"));
            return std::nullopt;
        }
        m_values.nextStatus = status;
        m_values.entries = { { reason, text(reason), std::nullopt }, { upload, QString(), files } };
        if (refused)
            return m_model->disagreeToRegisterCase(files, taskId, text(reason));
        return m_model->lawsuitRejected(files, taskId, text(reason));
    };
}

// One form for both announcements. It takes no task id: the request tells the two apart by the
// flag for "after judgment".
void LitigationUpdateWidget::buildAnnouncement(LitigationStatus status, QList<QWidget *> &views)
{
    const bool afterJudgment = status == LitigationStatus::judgmentAnnouncement;
    const QString kind = afterJudgment ? QStringLiteral("判决后送达公告") : QStringLiteral("立案后送达公告");
    const QString time = QStringLiteral("公告时间");
    const QString fee = QStringLiteral("公告费金额");
    const QString remark = QStringLiteral("备注");
    const QString upload = QStringLiteral("附件上传（公告费凭证）");
    FormFieldOptions display;
    display.hint = kind;
    display.showStar = false;
    // An empty tap handler makes the field display only. Its words are a hint and not text, so the
    // submit action uses the captured kind instead of reading the field.
    display.onTap = [] {};
    addField(views, QStringLiteral("公告类型"), display);
    addField(views, time, dateOptions(time, QStringLiteral("请选择公告时间"), false, false, false));
    FormFieldOptions feeOptions;
    feeOptions.inputType = InputType::decimal;
    feeOptions.textLength = 4;
    addField(views, fee, feeOptions);
    FormFieldOptions remarkOptions;
    remarkOptions.maxLength = 100;
    remarkOptions.showStar = false;
    addField(views, remark, remarkOptions);
    addSlot(views, 0, upload);
    m_submitAction = [this, afterJudgment, kind, time, fee, remark, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(time, QStringLiteral("请选择公告时间")) || !filled(fee, QStringLiteral("请输入公告费"))
            || !slotReady(0, QStringLiteral("正在上传公告费凭证，请稍后再试"), QStringLiteral("请上传公告费凭证")))
            return std::nullopt;
        // The fee voucher is filed under the stage the announcement belongs to: the judgment, or
        // the notice of court opening.
        const QList<CaseAnnex> files = afterJudgment
            ? annexes(0, CaseAnnexType::judgmentWin, CaseAnnexSubtype::judgmentAnnouncementFee)
            : annexes(0, CaseAnnexType::noticeOfCourtOpening, CaseAnnexSubtype::announcementFee);
        // No next status: the announcement does not move the case on.
        m_values.nextStatus.reset();
        m_values.entries = { { QStringLiteral("公告类型"), kind, std::nullopt }, { time, text(time), std::nullopt },
            { fee, text(fee), std::nullopt }, { remark, text(remark), std::nullopt }, { upload, QString(), files } };
        return m_model->registrationAnnouncementFee(files, text(time), afterJudgment, text(fee), text(remark));
    };
}

// The one form that picks a time of day along with the date. The hearing may lie in the future, so
// the picker is not limited to today.
void LitigationUpdateWidget::buildHearingNotice(const QString &taskId, QList<QWidget *> &views)
{
    const QString time = QStringLiteral("开庭时间");
    const QString upload = QStringLiteral("附件上传（开庭传票）");
    addField(views, time, dateOptions(time, QStringLiteral("请选择开庭时间"), false, true, true));
    addSlot(views, 0, upload);
    m_submitAction = [this, taskId, time, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(time, QStringLiteral("请选择开庭时间"))
            || !slotReady(0, QStringLiteral("正在上传开庭传票，请稍后再试。"), QStringLiteral("请上传开庭传票。")))
            return std::nullopt;
        const QList<CaseAnnex> files
            = annexes(0, CaseAnnexType::noticeOfCourtOpening, CaseAnnexSubtype::noticeOfCourtOpening);
        m_values.nextStatus = LitigationStatus::noticeOfCourtOpening;
        m_values.entries = { { time, text(time), std::nullopt }, { upload, QString(), files } };
        // Sent from the picked moment, not from the text shown.
        const QString sent
            = m_hearingTime ? m_hearingTime->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) : text(time);
        // For a hearing picked at 09:30 on 6 May 2030, the field shows "2030-05-06 09:30" and
        // "2030-05-06 09:30:00.000" is sent. Without a stored moment the text itself goes out.
        return m_model->noticeOfCourtOpening(files, sent, taskId);
    };
}

// Reports whether the defendant appeared and how the hearing ended, with at least one file.
void LitigationUpdateWidget::buildHearing(const QString &taskId, QList<QWidget *> &views)
{
    const QString present = QStringLiteral("被告是否出席");
    const QString result = QStringLiteral("开庭结果");
    const QString upload = QStringLiteral("附件上传");
    FormFieldOptions choice;
    LivePage<LitigationUpdateWidget> self(this);
    // The answer finds its field by caption when it arrives. If another step was chosen in the
    // meantime, that form has no such caption and the answer is dropped.
    choice.onTap = [self, present] {
        if (self)
            self->showYesOrNoPicker(present, [self, present](const QString &answer) {
                if (QLineEdit *edit = self ? self->field(present) : nullptr)
                    edit->setText(answer);
            });
    };
    addField(views, present, choice);
    addField(views, result, FormFieldOptions());
    addSlot(views, 0, upload);
    m_submitAction = [this, taskId, present, result, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(present, QStringLiteral("请输入被告是否出席")) || !filled(result, QStringLiteral("请输入开庭结果"))
            || !slotReady(0, QStringLiteral("正在上传附件，请稍后再试。")))
            return std::nullopt;
        const QList<CaseAnnex> files = annexes(0, CaseAnnexType::inCourt, CaseAnnexSubtype::inCourt);
        if (files.isEmpty()) {
            LoadingOverlay::showInfo(QStringLiteral("请上传附件"));
            return std::nullopt;
        }
        m_values.nextStatus = LitigationStatus::inCourt;
        m_values.entries = { { present, text(present), std::nullopt }, { result, text(result), std::nullopt },
            { upload, QString(), files } };
        // The request carries a yes/no value, so the shown word is compared with "是"; any other
        // text counts as absent.
        return m_model->inCourt(text(present) == QStringLiteral("是"), files, taskId, text(result));
    };
}

// The repayment agreement block.

void LitigationUpdateWidget::addRepaymentAmount(QList<QWidget *> &views)
{
    FormFieldOptions amount;
    amount.inputType = InputType::decimal;
    amount.textLength = 6;
    addField(views, QStringLiteral("还款金额"), amount);
}

void LitigationUpdateWidget::addRepaymentDate(QList<QWidget *> &views)
{
    FormFieldOptions date;
    date.hint = QStringLiteral("请选择还款时间");
    date.showCalendar = true;
    // Goes through setRepaymentDate() and not pickDate(), because the repayment record has to
    // change along with the text.
    date.onTap = [this] {
        startDetached([](LivePage<LitigationUpdateWidget> self) -> QCoro::Task<void> {
            const std::optional<QDateTime> picked
                = co_await showCupertinoDatePicker(caseUpdateDialogHost(self), QStringLiteral("还款时间"));
            if (self && picked)
                self->setRepaymentDate(picked->date());
        }(LivePage<LitigationUpdateWidget>(this)));
    };
    addField(views, QStringLiteral("还款时间"), date);
}

void LitigationUpdateWidget::addRepaymentMode(QList<QWidget *> &views)
{
    FormFieldOptions mode;
    // The picker gives a number of instalments, and setInstalments() turns it into both the text
    // and the record.
    mode.onTap = [this] {
        startDetached([](LivePage<LitigationUpdateWidget> self) -> QCoro::Task<void> {
            const std::optional<int> count = co_await showInstallmentMethodPicker(self, QStringLiteral("还款方式"));
            if (self && count)
                self->setInstalments(*count);
        }(LivePage<LitigationUpdateWidget>(this)));
    };
    addField(views, QStringLiteral("还款方式"), mode);
}

// Changes the field and the repayment record together, since the record is what gets sent while
// the text is what gets checked and shown.
void LitigationUpdateWidget::setRepaymentDate(const QDate &date)
{
    QLineEdit *edit = field(QStringLiteral("还款时间"));
    if (!edit)
        return;
    const QString text = date.toString(litigation_update::kYmd);
    edit->setText(text);
    m_repaymentInfo.agreedRepaymentDate = text;
    // The day of the month is kept as the instalment day: 2030-03-15 gives "2030-03-15" as the
    // date and 15 as the day.
    m_repaymentInfo.instalmentDate = date.day();
}

// A count of 1 means a single payment. For example 6 shows "分期还款/6期" and stores instalments with
// count 6, while 1 shows "一次性还款/1期" and stores no instalments.
void LitigationUpdateWidget::setInstalments(int count)
{
    QLineEdit *edit = field(QStringLiteral("还款方式"));
    if (!edit)
        return;
    edit->setText(count == 1 ? QStringLiteral("一次性还款/1期")
                             : QStringLiteral("分期还款/") + QString::number(count) + QStringLiteral("期"));
    m_repaymentInfo.repaymentMode = count != 1;
    m_repaymentInfo.instalmentCount = count;
}

// Fills the repayment fields from the agreement the case already has. It must be called after
// those fields were added, as it looks them up by caption, and after the reset, which would clear
// the copied terms.
void LitigationUpdateWidget::initRepaymentInfoView()
{
    const CaseInfoDetail *detail = m_model && m_model->caseInfoDetail() ? &*m_model->caseInfoDetail() : nullptr;
    if (m_prefilled || !detail || !detail->repaymentInfo)
        return;
    const RepaymentInfo &agreed = *detail->repaymentInfo;
    // An agreed amount of zero or less counts as no agreement, and the fields stay empty for the
    // person to fill.
    if (agreed.agreedRepaymentAmount.toDouble() <= 0)
        return;
    if (QLineEdit *amount = field(QStringLiteral("还款金额")))
        amount->setText(StringUtils::plainNumber(agreed.agreedRepaymentAmount.toDouble()));
    // The terms are copied into the record as well as shown. A person who leaves them untouched
    // would otherwise pass the checks on the text but send the record's defaults. Without an
    // agreed date only the amount is filled in.
    if (agreed.agreedRepaymentDate) {
        if (QLineEdit *date = field(QStringLiteral("还款时间")))
            date->setText(StringUtils::getYMDDay(agreed.agreedRepaymentDate));
        m_repaymentInfo.agreedRepaymentDate = agreed.agreedRepaymentDate;
        m_repaymentInfo.instalmentCount = agreed.instalmentCount;
        m_repaymentInfo.instalmentDate = agreed.instalmentDate;
        m_repaymentInfo.repaymentMode = agreed.repaymentMode;
        if (QLineEdit *mode = field(QStringLiteral("还款方式")))
            mode->setText(agreed.repaymentMode
                    ? QStringLiteral("分期还款/") + QString::number(agreed.instalmentCount) + QStringLiteral("期")
                    : QStringLiteral("一次性还款/1期"));
    }
    m_prefilled = true;
}

// Refuses an agreed amount below what the debtor has already paid, and writes the amount into the
// repayment record. With 3000 repaid, 2500 is refused and 3000 passes. Each form that sends an
// edited record must call this, because nothing else here stores the amount there.
bool LitigationUpdateWidget::repaidGuard()
{
    bool ok = false;
    const double amount = text(QStringLiteral("还款金额")).toDouble(&ok);
    // Text that is not a number counts as 0, so it is refused as soon as anything has been repaid.
    const double typed = ok ? amount : 0;
    const CaseInfoDetail *detail = m_model && m_model->caseInfoDetail() ? &*m_model->caseInfoDetail() : nullptr;
    // Without case details or an agreement nothing counts as repaid, and the comparison is made
    // with 0.
    const double repaid = detail && detail->repaymentInfo ? detail->repaymentInfo->repaymentAmount.toDouble() : 0;
    if (typed < repaid) {
        LoadingOverlay::showInfo(QStringLiteral("债务人已还款，约定还款金额不能小于实际还款金额"));
        return false;
    }
    // Sent as a real number, also when the prefilled text was left as it was.
    m_repaymentInfo.agreedRepaymentAmount = JsonNumber { typed };
    return true;
}

// Joins the upload check and the collection for a required slot. An empty result means a message
// was already shown; a returned list holds at least one file.
std::optional<QList<CaseAnnex>> LitigationUpdateWidget::slotAnnexes(
    int index, CaseAnnexType type, CaseAnnexSubtype subtype, const QString &document)
{
    if (!slotReady(index, QStringLiteral("正在上传") + document + QStringLiteral("，请稍后再试。")))
        return std::nullopt;
    const QList<CaseAnnex> files = annexes(index, type, subtype);
    if (files.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请上传附件"));
        return std::nullopt;
    }
    return files;
}

// The judgment, settlement and withdrawal forms.

void LitigationUpdateWidget::buildWonJudgment(const QString &taskId, QList<QWidget *> &views)
{
    const QString date = QStringLiteral("判决时间");
    const QString amount = QStringLiteral("判决金额");
    const QString upload = QStringLiteral("附件上传（判决书）");
    addField(views, date, dateOptions(date, QStringLiteral("请选择判决时间"), true, false, true));
    FormFieldOptions amountOptions;
    amountOptions.inputType = InputType::decimal;
    amountOptions.textLength = 6;
    addField(views, amount, amountOptions);
    addSlot(views, 0, upload);
    // The files are collected last, so a missing date or amount is reported before a missing
    // document.
    m_submitAction = [this, taskId, date, amount, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(date, QStringLiteral("请选择判决时间")) || !filled(amount, QStringLiteral("请输入判决金额")))
            return std::nullopt;
        const auto files
            = slotAnnexes(0, CaseAnnexType::judgmentWin, CaseAnnexSubtype::judgmentWin, QStringLiteral("判决书"));
        if (!files)
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::win;
        m_values.entries = { { date, text(date), std::nullopt }, { amount, text(amount), std::nullopt },
            { upload, QString(), *files } };
        return m_model->judgmentWin(*files, text(amount), text(date), taskId);
    };
}

// Serves a lost judgment and a case that is not enforced; one flag picks the captions, the annex
// type and the model call, which have to agree.
void LitigationUpdateWidget::buildReasonAndSlot(LitigationStatus status, const QString &taskId, QList<QWidget *> &views)
{
    const bool lost = status == LitigationStatus::failed;
    const QString reason = lost ? QStringLiteral("败诉原因") : QStringLiteral("原因");
    const QString document = lost ? QStringLiteral("判决书") : QStringLiteral("附件");
    const QString upload = lost ? QStringLiteral("附件上传（判决书）") : QStringLiteral("附件上传");
    FormFieldOptions reasonOptions;
    reasonOptions.maxLength = 200;
    addField(views, reason, reasonOptions);
    addSlot(views, 0, upload);
    m_submitAction = [this, taskId, status, lost, reason, document, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(reason, QStringLiteral("请输入") + reason))
            return std::nullopt;
        // The document name only completes the waiting message: "正在上传判决书，请稍后再试。" for a lost case,
        // "正在上传附件，请稍后再试。" for the other.
        const auto files = lost
            ? slotAnnexes(0, CaseAnnexType::judgmentFailed, CaseAnnexSubtype::judgmentFailed, document)
            : slotAnnexes(0, CaseAnnexType::notExecuteCase, CaseAnnexSubtype::notExecuteCase, document);
        if (!files)
            return std::nullopt;
        m_values.nextStatus = status;
        m_values.entries = { { reason, text(reason), std::nullopt }, { upload, QString(), *files } };
        if (lost)
            return m_model->judgmentFailure(*files, taskId, text(reason));
        return m_model->notExecuteCase(*files, taskId, text(reason));
    };
}

// Serves two steps made of one date and one document. The date's caption also builds its prompt:
// "生效时间" gives "请选择生效时间", used both as the hint and as the message when the date is missing.
void LitigationUpdateWidget::buildDatedSlot(LitigationStatus status, const QString &taskId, QList<QWidget *> &views)
{
    const bool effective = status == LitigationStatus::judgmentTakesEffect;
    const QString date = effective ? QStringLiteral("生效时间") : QStringLiteral("终本日期");
    const QString document = effective ? QStringLiteral("生效凭证") : QStringLiteral("裁定书");
    const QString upload = QStringLiteral("附件上传（") + document + u'）';
    const QString hint = QStringLiteral("请选择") + date;
    // The effective date may lie ahead; the end of enforcement may not.
    addField(views, date, dateOptions(date, hint, !effective, false, true));
    addSlot(views, 0, upload);
    m_submitAction
        = [this, taskId, status, effective, date, document, upload, hint]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(date, hint))
            return std::nullopt;
        const auto files = effective
            ? slotAnnexes(0, CaseAnnexType::judgmentTakesEffect, CaseAnnexSubtype::judgmentTakesEffect, document)
            : slotAnnexes(0, CaseAnnexType::executionEnd, CaseAnnexSubtype::executionEnd, document);
        if (!files)
            return std::nullopt;
        m_values.nextStatus = status;
        m_values.entries = { { date, text(date), std::nullopt }, { upload, QString(), *files } };
        if (effective)
            return m_model->judgmentTakesEffect(*files, text(date), taskId);
        return m_model->executionEnd(*files, text(date), taskId);
    };
}

// Covers the amount alone. The callers check the repayment date and mode themselves, since the
// settlement form puts its own date between the amount and those two.
bool LitigationUpdateWidget::repaymentChecks() const
{
    return filled(QStringLiteral("还款金额"), QStringLiteral("请输入还款金额"));
}

// Collects the settlement terms with three documents, all required. The amount is typed as "还款金额"
// and listed on the completion card as "调解金额".
void LitigationUpdateWidget::buildSettlement(const QString &taskId, QList<QWidget *> &views)
{
    const QString date = QStringLiteral("调解时间");
    addRepaymentAmount(views);
    addField(views, date, dateOptions(date, QStringLiteral("请选择调解时间"), true, false, true));
    addRepaymentDate(views);
    addRepaymentMode(views);
    addSlot(views, 0, QStringLiteral("附件上传（调解书）"));
    addSlot(views, 1, QStringLiteral("附件上传（裁定书）"));
    addSlot(views, 2, QStringLiteral("附件上传（履行还款协议）"));
    // Placed after the three repayment fields exist, because it fills only fields it can find.
    initRepaymentInfoView();
    m_submitAction = [this, taskId, date]() -> std::optional<QCoro::Task<bool>> {
        // The checks follow the form from top to bottom, so the message concerns the first gap the
        // person sees. The guard comes last because it also stores the amount, which should be
        // filled in by then.
        if (!repaymentChecks() || !filled(date, QStringLiteral("请选择调解时间"))
            || !filled(QStringLiteral("还款时间"), QStringLiteral("请选择还款时间"))
            || !filled(QStringLiteral("还款方式"), QStringLiteral("请输入还款方式")) || !repaidGuard())
            return std::nullopt;
        if (!slotReady(0, QStringLiteral("正在上传调解书，请稍后再试。"), QStringLiteral("请上传调解书。"))
            || !slotReady(1, QStringLiteral("正在上传裁定书，请稍后再试。"), QStringLiteral("请上传裁定书。"))
            || !slotReady(
                2, QStringLiteral("正在上传履行还款协议，请稍后再试。"), QStringLiteral("请上传履行还款协议。")))
            return std::nullopt;
        QList<CaseAnnex> files = annexes(0, CaseAnnexType::compromise, CaseAnnexSubtype::compromiseMediationDoc);
        files.append(annexes(1, CaseAnnexType::compromise, CaseAnnexSubtype::compromiseJudgementDoc));
        files.append(annexes(2, CaseAnnexType::compromise, CaseAnnexSubtype::compromiseRepaymentAgreement));
        m_values.nextStatus = LitigationStatus::compromise;
        m_values.entries = { { QStringLiteral("调解金额"), text(QStringLiteral("还款金额")), std::nullopt },
            { date, text(date), std::nullopt },
            { QStringLiteral("还款方式"), text(QStringLiteral("还款方式")), std::nullopt },
            { QStringLiteral("还款时间"), text(QStringLiteral("还款时间")), std::nullopt },
            { QStringLiteral("附件上传（调解书、裁定书、履行还款协议）"), QString(), files } };
        // The amount goes as typed text here and again as a number in the repayment record, where
        // repaidGuard() has just put it.
        return m_model->mediateSuccess(files, text(QStringLiteral("还款金额")), text(date), taskId, m_repaymentInfo);
    };
}

// Withdrawal without repayment: it needs a reason and has no repayment fields, unlike the form for
// a repaid withdrawal. Both end in the same model call, told apart by its flag.
void LitigationUpdateWidget::buildWithdrawal(const QString &taskId, QList<QWidget *> &views)
{
    const QString reason = QStringLiteral("原因");
    const QString date = QStringLiteral("撤诉时间");
    const QString upload = QStringLiteral("附件上传（撤诉文书）");
    FormFieldOptions reasonOptions;
    reasonOptions.maxLength = 200;
    addField(views, reason, reasonOptions);
    addField(views, date, dateOptions(date, QStringLiteral("请选择撤诉时间"), true, false, true));
    addSlot(views, 0, upload);
    m_submitAction = [this, taskId, reason, date, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!filled(reason, QStringLiteral("请输入原因")) || !filled(date, QStringLiteral("请选择撤诉时间")))
            return std::nullopt;
        const auto files = slotAnnexes(0, CaseAnnexType::withdrawalOfNonRepayment,
            CaseAnnexSubtype::withdrawalOfNonRepayment, QStringLiteral("撤诉文书"));
        if (!files)
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::withdrawalOfNonRepayment;
        m_values.entries = { { reason, text(reason), std::nullopt }, { date, text(date), std::nullopt },
            { upload, QString(), *files } };
        // The agreement record goes with its defaults.
        return m_model->withdrawCase(*files, false, text(date), taskId, m_repaymentInfo, text(reason));
    };
}

// Withdrawal after repayment: the same model call as the plain withdrawal, with the flag set, the
// edited repayment record and no reason.
void LitigationUpdateWidget::buildRepaidWithdrawal(const QString &taskId, QList<QWidget *> &views)
{
    const QString date = QStringLiteral("撤诉时间");
    const QString upload = QStringLiteral("附件上传（撤诉文书）");
    addRepaymentAmount(views);
    addRepaymentDate(views);
    addRepaymentMode(views);
    addField(views, date, dateOptions(date, QStringLiteral("请选择撤诉时间"), true, false, true));
    addSlot(views, 0, upload);
    initRepaymentInfoView();
    m_submitAction = [this, taskId, date, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!repaymentChecks() || !filled(QStringLiteral("还款时间"), QStringLiteral("请选择还款时间"))
            || !filled(QStringLiteral("还款方式"), QStringLiteral("请输入还款方式"))
            || !filled(date, QStringLiteral("请选择撤诉时间")) || !repaidGuard())
            return std::nullopt;
        const auto files = slotAnnexes(0, CaseAnnexType::withdrawalOfRepayment, CaseAnnexSubtype::withdrawalOfRepayment,
            QStringLiteral("撤诉文书"));
        if (!files)
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::withdrawalOfRepayment;
        // Here the mode comes before the repayment date.
        m_values.entries = { { QStringLiteral("还款金额"), text(QStringLiteral("还款金额")), std::nullopt },
            { QStringLiteral("还款方式"), text(QStringLiteral("还款方式")), std::nullopt },
            { QStringLiteral("还款时间"), text(QStringLiteral("还款时间")), std::nullopt },
            { date, text(date), std::nullopt }, { upload, QString(), *files } };
        return m_model->withdrawCase(*files, true, text(date), taskId, m_repaymentInfo);
    };
}

// The enforcement forms.

void LitigationUpdateWidget::buildFulfilment(const QString &taskId, QList<QWidget *> &views)
{
    const QString amount = QStringLiteral("判决金额");
    const QString upload = QStringLiteral("附件上传（履行还款协议）");
    FormFieldOptions amountOptions;
    // The judgment amount has three cases: already proposed and shown read-only, not proposed and
    // typed by the person, or proposed only after the form was built. The connection below takes
    // care of the last.
    const std::optional<QString> proposed = m_model ? m_model->judgmentAmount() : std::nullopt;
    if (proposed)
        amountOptions.onTap = [] {}; // read-only while the service proposes an amount
    else {
        amountOptions.inputType = InputType::decimal;
        amountOptions.textLength = 6;
    }
    QLineEdit *judgment = addField(views, amount, amountOptions);
    if (proposed) {
        judgment->setText(*proposed);
    } else if (m_model) {
        // A proposal that comes in later fills the field unless the person typed in it.
        QPointer<QLineEdit> field(judgment);
        QPointer<LitigationStatusUpdateModel> model(m_model);
        // The field is the connection's context, so the connection ends when the form is replaced.
        // The modified flag is tested besides the empty text because a person may have typed and
        // then cleared the field, and that choice is kept.
        connect(m_model.data(), &LitigationStatusUpdateModel::judgmentAmountArrived, judgment, [field, model] {
            if (!field || !model || !model->judgmentAmount() || field->isModified() || !field->text().isEmpty())
                return;
            field->setText(*model->judgmentAmount());
            // Brings the field to the same state as when the proposal was there from the start.
            field->setReadOnly(true);
        });
    }
    addRepaymentAmount(views);
    addRepaymentDate(views);
    addRepaymentMode(views);
    addSlot(views, 0, upload);
    initRepaymentInfoView();
    m_submitAction = [this, taskId, amount, upload]() -> std::optional<QCoro::Task<bool>> {
        // The judgment amount is checked first as it stands at the top of the form; a proposed
        // amount passes like a typed one, since only the text is read.
        if (!filled(amount, QStringLiteral("请输入判决金额")) || !repaymentChecks()
            || !filled(QStringLiteral("还款时间"), QStringLiteral("请选择还款时间"))
            || !filled(QStringLiteral("还款方式"), QStringLiteral("请输入还款方式")) || !repaidGuard())
            return std::nullopt;
        const auto files = slotAnnexes(0, CaseAnnexType::executionOfJudgment, CaseAnnexSubtype::executionOfJudgment,
            QStringLiteral("履行还款协议"));
        if (!files)
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::executionOfJudgment;
        m_values.entries = { { amount, text(amount), std::nullopt },
            { QStringLiteral("还款金额"), text(QStringLiteral("还款金额")), std::nullopt },
            { QStringLiteral("还款时间"), text(QStringLiteral("还款时间")), std::nullopt },
            { QStringLiteral("还款方式"), text(QStringLiteral("还款方式")), std::nullopt },
            { upload, QString(), *files } };
        return m_model->executionOfJudgment(*files, text(amount), taskId, m_repaymentInfo);
    };
}

// Collects the number and date under which enforcement was filed. The fee is optional, so it is
// sent as it stands, possibly empty.
void LitigationUpdateWidget::buildEnforcementFiling(const QString &taskId, QList<QWidget *> &views)
{
    const QString number = QStringLiteral("执行立案号");
    const QString date = QStringLiteral("执行立案时间");
    const QString fee = QStringLiteral("执行立案费（选填）");
    addField(views, number, FormFieldOptions());
    addField(views, date, dateOptions(date, QStringLiteral("请选择执行立案时间"), true, false, true));
    FormFieldOptions feeOptions;
    feeOptions.inputType = InputType::decimal;
    feeOptions.textLength = 4;
    feeOptions.showStar = false;
    addField(views, fee, feeOptions);
    addSlot(views, 0, QStringLiteral("附件上传（执行立案受理通知书）"));
    addSlot(views, 1, QStringLiteral("附件上传（执行立案缴费通知书（选填））"), false);
    m_submitAction = [this, taskId, number, date, fee]() -> std::optional<QCoro::Task<bool>> {
        // Neither slot call names a missing file, so these calls only wait for running uploads;
        // whether there is a file at all is decided on the joined list.
        if (!filled(number, QStringLiteral("请输入执行立案号")) || !filled(date, QStringLiteral("请选择执行立案时间"))
            || !slotReady(0, QStringLiteral("正在上传执行立案受理通知书，请稍后再试。"))
            || !slotReady(1, QStringLiteral("正在上传执行立案缴费通知书，请稍后再试。")))
            return std::nullopt;
        // One file in either slot passes.
        QList<CaseAnnex> files = annexes(0, CaseAnnexType::executeCase, CaseAnnexSubtype::executeCaseNoticeDoc);
        files.append(annexes(1, CaseAnnexType::executeCase, CaseAnnexSubtype::executeCasePaymentNoticeDoc));
        if (files.isEmpty()) {
            LoadingOverlay::showInfo(QStringLiteral("请上传附件"));
            return std::nullopt;
        }
        m_values.nextStatus = LitigationStatus::executeCase;
        m_values.entries = { { number, text(number), std::nullopt }, { date, text(date), std::nullopt },
            { fee, text(fee), std::nullopt },
            { QStringLiteral("附件上传（执行立案受理通知书、执行立案缴费通知书（选填））"), QString(), files } };
        return m_model->executeCase(files, text(number), text(date), text(fee), taskId);
    };
}

// The end of enforcement by repayment: the repayment terms, prefilled from the agreement, with the
// closing date and the ruling.
void LitigationUpdateWidget::buildEnforcementConclusion(const QString &taskId, QList<QWidget *> &views)
{
    const QString date = QStringLiteral("执结日期");
    const QString upload = QStringLiteral("附件上传（裁定书）");
    addRepaymentAmount(views);
    addRepaymentDate(views);
    addRepaymentMode(views);
    addField(views, date, dateOptions(date, QStringLiteral("请选择执结日期"), true, false, true));
    addSlot(views, 0, upload);
    initRepaymentInfoView();
    m_submitAction = [this, taskId, date, upload]() -> std::optional<QCoro::Task<bool>> {
        if (!repaymentChecks() || !filled(QStringLiteral("还款时间"), QStringLiteral("请选择还款时间"))
            || !filled(QStringLiteral("还款方式"), QStringLiteral("请输入还款方式"))
            || !filled(date, QStringLiteral("请选择执结日期")) || !repaidGuard())
            return std::nullopt;
        const auto files = slotAnnexes(
            0, CaseAnnexType::executionRepayment, CaseAnnexSubtype::executionRepayment, QStringLiteral("裁定书"));
        if (!files)
            return std::nullopt;
        m_values.nextStatus = LitigationStatus::executionRepayment;
        m_values.entries = { { QStringLiteral("还款金额"), text(QStringLiteral("还款金额")), std::nullopt },
            { QStringLiteral("还款时间"), text(QStringLiteral("还款时间")), std::nullopt },
            { QStringLiteral("还款方式"), text(QStringLiteral("还款方式")), std::nullopt },
            { date, text(date), std::nullopt }, { upload, QString(), *files } };
        // The amount is not passed on its own here; it travels inside the repayment record, which
        // makes the call to repaidGuard() above essential.
        return m_model->executionRepayment(*files, text(date), taskId, m_repaymentInfo);
    };
}

// Submission.

QCoro::Task<void> LitigationUpdateWidget::submit()
{
    // The action is wrapped so that it is looked up only when the report is sent. If the form has
    // gone or the step has no action, the wrapper gives the same empty result as a failed check.
    LivePage<LitigationUpdateWidget> self(this);
    std::function<std::optional<QCoro::Task<bool>>()> send = [self]() -> std::optional<QCoro::Task<bool>> {
        if (!self || !self->m_submitAction)
            return std::nullopt;
        return self->m_submitAction();
    };
    const bool done = co_await sendStatusReport(this, std::move(send));
    // The form may have been closed during the request, so it is tested before its values are
    // read. Without success the callback is not made and the input stays for another try.
    if (self && done && self->m_onComplete)
        self->m_onComplete(self->m_values);
}

// The completion card.

LitigationUpdateCompleteWidget::LitigationUpdateCompleteWidget(
    LitigationStatus currentStatus, const LitigationUpdateValues &values, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("LitigationUpdateCompleteWidget"));
    CaseCompletion completion;
    completion.from = getLitigationStatusDescription(currentStatus);
    // An announcement has no next status, so the target is left unset for it.
    if (values.nextStatus)
        completion.to = getLitigationStatusDescription(*values.nextStatus);
    completion.entries = values.entries;
    completion.nothingSent = values.isEmpty();
    completion.titleSize = 18;
    completion.titleBold = true;
    completion.titleSpacing = 4;
    completion.gapAfterTitle = 6;
    completion.textSize = 13;
    completion.markSize = 40;
    buildCaseCompletion(this, completion);
}

// The page.

LitigationUpdatePage::LitigationUpdatePage(const QString &caseId, QWidget *parent)
    : CaseStatusUpdatePageOf(caseId, parent)
{
    setObjectName(QStringLiteral("LitigationUpdatePage"));
}

QWidget *LitigationUpdatePage::buildForm()
{
    LivePage<LitigationUpdatePage> self(this);
    // The values are copied into the page before the card replaces the form that owns them. The
    // signal comes last, when the card is in place.
    return new LitigationUpdateWidget(m_model, m_model->dealProcess(), [self](const LitigationUpdateValues &values) {
        if (!self || values.isEmpty())
            return;
        self->m_values = values;
        // The header keeps the status the case had before the report.
        self->complete(new LitigationUpdateCompleteWidget(self->m_model->caseInfoDetail()->caseStage, values));
        Q_EMIT self->reportAccepted();
    });
}

// Builds the header with the case's number, status, defendant and claimed amount. The case details
// must be loaded, as they are used without a test; an absent amount is shown as 0.
QWidget *LitigationUpdatePage::buildCaseInfoWidget()
{
    const CaseInfoDetail &detail = *m_model->caseInfoDetail();
    QWidget *holder = nullptr;
    m_headerGrid = buildCaseInfoCard(&holder);
    const QList<QPair<QString, QString>> cells {
        { QStringLiteral("案件编号："), StringUtils::getOverflow(detail.caseNo) },
        { QStringLiteral("当前状态："), getLitigationStatusDescription(detail.caseStage) },
        { QStringLiteral("被告姓名："), detail.debtorName.value_or(QString()) },
        { QStringLiteral("起诉金额："), LitigationListPage::amountText(detail.sueAmount.value_or(0)) },
    };
    for (const auto &[label, value] : cells) {
        TextCell::Options options;
        options.content = value;
        options.small = true;
        options.minHeight = 40;
        m_headerCells.append(new TextCell(label, options));
    }
    m_header = holder;
    // Called once here because no resize need follow; it lays the cells out for the width the page
    // has now.
    placeHeaderCells();
    return holder;
}

// Spreads the header cells over as many columns as fit. It runs on each resize, also before there
// is a header, when it has nothing to do.
void LitigationUpdatePage::placeHeaderCells()
{
    if (!m_headerGrid || !m_header)
        return;
    // The page's width: the header's own follows only after this resize.
    const int available = std::max(1, width() - 14 * 2 - 12 * 2);
    // A width of 800 leaves 748, which holds 3 columns of 240; a width of 500 leaves 448 and gives
    // 1. The lower limit of 1 also keeps the divisions below from dividing by zero.
    const int columns = std::max(1, available / litigation_update::kHeaderCellWidth);
    // Skips the work when the number of columns is unchanged. The count is compared too, because a
    // freshly made grid is still empty and must be filled even if the columns match.
    if (columns == m_headerColumns && m_headerGrid->count() == m_headerCells.size())
        return;
    m_headerColumns = columns;
    // Taken out of the layout but not deleted, so the same cells can be placed again.
    for (QWidget *cell : std::as_const(m_headerCells))
        m_headerGrid->removeWidget(cell);
    // Fills row by row: with 3 columns the fourth cell, index 3, goes to row 1, column 0.
    for (qsizetype i = 0; i < m_headerCells.size(); ++i)
        m_headerGrid->addWidget(m_headerCells.at(i), int(i) / columns, int(i) % columns);
}

void LitigationUpdatePage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeHeaderCells();
}

// Opens the update page in a side window and waits until it closes. The result is true after an
// accepted report, empty when the window closed without an answer, and otherwise the answer it
// gave.
QCoro::Task<std::optional<bool>> showLitigationUpdateDialog(QString caseId, QWidget *context)
{
    auto *page = new LitigationUpdatePage(caseId);
    // Shared with the signal handler, so the flag can still be read after the window has closed
    // and the page may be gone.
    auto accepted = std::make_shared<bool>(false);
    QObject::connect(page, &LitigationUpdatePage::reportAccepted, page, [accepted] { *accepted = true; });
    const QVariant answer = co_await DialogHelper::showRightWindow(
        page, caseUpdateDialogHost(context), QStringLiteral("案件状态更新"), 2.2);
    // Comes before the window's own answer, so a report that was accepted counts however the
    // person closed the window afterwards.
    if (*accepted)
        co_return true;
    if (!answer.isValid())
        co_return std::nullopt;
    co_return answer.toBool();
}

#include "moc_litigation_update_page.cpp"
