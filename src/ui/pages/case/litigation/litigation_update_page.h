#pragma once

#include "model/entity/case_annex.h"
#include "model/entity/case_deal_process.h"
#include "model/entity/case_litigation_status.h"
#include "model/entity/repayment_info.h"
#include "ui/pages/case/common/case_status_update_shell.h"
#include "ui/pages/case/view_model/litigation_status_update_model.h"
#include "ui/widgets/case_views.h"
#include "ui/widgets/form_field_item.h"
#include "ui/widgets/right_window.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class FileBulkUploadWidgetController;
class LitigationStatusUpdateModel;
class QAbstractButton;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;

// What a passed step report sent, for the completion card: the status the
// report moves the case to (none for the announcement forms), then one entry
// per field in order, keyed by its caption (an upload by its documents).
struct LitigationUpdateValues
{
    using Entry = SubmittedEntry;
    std::optional<LitigationStatus> nextStatus;
    QList<Entry> entries;

    bool isEmpty() const { return !nextStatus && entries.isEmpty(); }
};

// The step menu and the form of the chosen step, with "取消" and "提交". The
// announcement steps (413, 432) collapse into one entry, listed last and
// chosen first; leaving it for another step asks "公告提醒". A step change
// empties the form; model notifications and resizes never rebuild it.
class LitigationUpdateWidget final : public QWidget
{
    Q_OBJECT
public:
    using OnComplete = std::function<void(const LitigationUpdateValues &)>;
    using SubmitAction = std::function<std::optional<QCoro::Task<bool>>()>;

    LitigationUpdateWidget(LitigationStatusUpdateModel *model, QList<CaseDealProcess> steps, OnComplete onComplete,
        QWidget *parent = nullptr);

    // The menu's steps in order, and the chosen entry.
    const QList<CaseDealProcess> &menuSteps() const { return m_menu; }
    int selectedIndex() const { return m_selected; }
    int announcementIndex() const { return m_announcementIndex; }
    QList<QAbstractButton *> menuItems() const { return m_menuItems; }
    // A tap on a menu entry (may ask "公告提醒" first).
    void chooseStep(int index);
    // Checks, sends, and keeps the spinner or a check's message up at least a second.
    [[nodiscard]] QCoro::Task<void> submit();
    bool hasSubmitAction() const { return bool(m_submitAction); }

    // The form's fields by caption, and its upload slots (0 to 2).
    QLineEdit *field(const QString &caption) const;
    FileBulkUploadWidgetController *slot(int index) const { return m_slots.at(size_t(index)); }
    const RepaymentInfo &repaymentInfo() const { return m_repaymentInfo; }
    // What the hearing-time picker does with a picked date and time.
    void setHearingTime(const QDateTime &time);
    // What the yes/no picker does with its answer.
    void showYesOrNoPicker(const QString &name, std::function<void(const QString &)> onChosen);
    // What the repayment pickers do with a picked date or number of instalments.
    void setRepaymentDate(const QDate &date);
    void setInstalments(int count);
    bool isPrefilled() const { return m_prefilled; }

private:
    void select(int index);
    void restoreInitialState();
    void buildUpdateItems();
    QLineEdit *addField(QList<QWidget *> &views, const QString &caption, const FormFieldOptions &options);
    void addSlot(QList<QWidget *> &views, int index, const QString &caption, bool required = true);
    void pickDate(const QString &caption, bool notAfterToday, bool withTime);
    // A read-only date field whose tap (or calendar icon) opens the picker.
    FormFieldOptions dateOptions(
        const QString &caption, const QString &hint, bool notAfterToday, bool withTime, bool calendar);

    // Checks shared by the forms; each shows its message and answers false.
    bool filled(const QString &caption, const QString &message) const;
    bool slotReady(int index, const QString &running, const QString &missing = {}) const;
    QList<CaseAnnex> annexes(int index, CaseAnnexType type, CaseAnnexSubtype subtype) const;
    QString text(const QString &caption) const;

    void buildForm(const CaseDealProcess &step, QList<QWidget *> &views);
    void buildMediateFirst(const QString &taskId, QList<QWidget *> &views);
    void buildRegister(const QString &taskId, QList<QWidget *> &views);
    void buildReasonForm(LitigationStatus status, const QString &taskId, QList<QWidget *> &views);
    void buildAnnouncement(LitigationStatus status, QList<QWidget *> &views);
    void buildHearingNotice(const QString &taskId, QList<QWidget *> &views);
    void buildHearing(const QString &taskId, QList<QWidget *> &views);
    void buildWonJudgment(const QString &taskId, QList<QWidget *> &views);
    void buildReasonAndSlot(LitigationStatus status, const QString &taskId, QList<QWidget *> &views);
    void buildDatedSlot(LitigationStatus status, const QString &taskId, QList<QWidget *> &views);
    void buildSettlement(const QString &taskId, QList<QWidget *> &views);
    void buildWithdrawal(const QString &taskId, QList<QWidget *> &views);
    void buildRepaidWithdrawal(const QString &taskId, QList<QWidget *> &views);
    void buildFulfilment(const QString &taskId, QList<QWidget *> &views);
    void buildEnforcementFiling(const QString &taskId, QList<QWidget *> &views);
    void buildEnforcementConclusion(const QString &taskId, QList<QWidget *> &views);

    // The repayment agreement block: its three fields, the prefill from the
    // case's agreement (once until the next reset), and the repaid-amount guard.
    void addRepaymentAmount(QList<QWidget *> &views);
    void addRepaymentDate(QList<QWidget *> &views);
    void addRepaymentMode(QList<QWidget *> &views);
    void initRepaymentInfoView();
    bool repaymentChecks() const;
    bool repaidGuard();
    // A required slot checked for unfinished files, then for none at all ("请上传附件").
    std::optional<QList<CaseAnnex>> slotAnnexes(
        int index, CaseAnnexType type, CaseAnnexSubtype subtype, const QString &document);

    QPointer<LitigationStatusUpdateModel> m_model;
    OnComplete m_onComplete;
    QList<CaseDealProcess> m_menu;
    int m_announcementIndex = -1;
    bool m_afterJudgment = false;
    int m_selected = -1;
    LitigationUpdateValues m_values;
    RepaymentInfo m_repaymentInfo;
    SubmitAction m_submitAction;
    std::optional<QDateTime> m_hearingTime;
    bool m_prefilled = false;
    QList<QPair<QString, QLineEdit *>> m_fields;
    std::array<FileBulkUploadWidgetController *, 3> m_slots {};
    QList<QAbstractButton *> m_menuItems;
    QVBoxLayout *m_fieldColumn;
    QWidget *m_form = nullptr;
    QWidget *m_bottomBar = nullptr;
};

// The card after a passed report: "更新成功，等待审核", the move from the
// current status (to the next one, when the values name it), today's date,
// then what was sent. Empty values draw nothing.
class LitigationUpdateCompleteWidget final : public QWidget
{
    Q_OBJECT
public:
    LitigationUpdateCompleteWidget(
        LitigationStatus currentStatus, const LitigationUpdateValues &values, QWidget *parent = nullptr);
};

// "案件状态更新": the case header over the step form, then the completion card.
class LitigationUpdatePage final : public CaseStatusUpdatePageOf<LitigationStatusUpdateModel>
{
    Q_OBJECT
public:
    explicit LitigationUpdatePage(const QString &caseId, QWidget *parent = nullptr);

    LitigationUpdateWidget *form() const { return qobject_cast<LitigationUpdateWidget *>(formWidget()); }
    bool isComplete() const { return m_values.has_value(); }
    // The header's column count for its width (240 each, at least one).
    int headerColumns() const { return m_headerColumns; }

Q_SIGNALS:
    // A step report was accepted and now waits for review.
    void reportAccepted();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildCaseInfoWidget() override;
    QWidget *buildForm() override;
    void placeHeaderCells();

    QPointer<QWidget> m_header;
    QGridLayout *m_headerGrid = nullptr;
    QList<QWidget *> m_headerCells;
    int m_headerColumns = 1;
    std::optional<LitigationUpdateValues> m_values;
};

// Opens the status update of a case in the panel "案件状态更新" (width factor
// 2.2); resolves with true once a report was accepted there, else with what
// the page closed the panel with.
[[nodiscard]] QCoro::Task<std::optional<bool>> showLitigationUpdateDialog(QString caseId, QWidget *context);
