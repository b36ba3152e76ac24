#pragma once

#include "ui/widgets/case_views.h"
#include "util/start_detached.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BaseModel;
class QColor;
class QGridLayout;
class QVBoxLayout;
class RoundedCard;

// The frame of a case's status-update panel, shared by litigation and
// mediation: the page's model loads the case when the panel first shows;
// busy, a failure (with "重试") and no case show through the state view; the
// case card over the report form is built once, when the case is in, and
// kept (it holds what the person typed); a report that passed puts the
// completion card in the form's place. A subclass builds the card, the form
// and the completion.
class CaseStatusUpdateShell : public QWidget
{
    Q_OBJECT
protected:
    explicit CaseStatusUpdateShell(QWidget *parent);
    // Follows the subclass's model, called once from its constructor: load
    // starts the model's load of the case, hasCase tells whether it is in.
    void bind(BaseModel *model, std::function<void()> load, std::function<bool()> hasCase);

    virtual QWidget *buildCaseInfoWidget() = 0;
    virtual QWidget *buildForm() = 0;

    QWidget *formWidget() const { return m_form; }
    // Puts completion in the form's place.
    void complete(QWidget *completion);
    void showEvent(QShowEvent *event) override;

private:
    void showCase();

    BaseModel *m_model = nullptr;
    std::function<void()> m_load;
    std::function<bool()> m_hasCase;
    bool m_started = false;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_form;
};

// The shell over its model of type M, made with the case's id (owned by the
// page), loading through M::initData() and showing the case once
// M::hasCase().
template<typename M> class CaseStatusUpdatePageOf : public CaseStatusUpdateShell
{
public:
    M *model() const { return m_model; }

protected:
    CaseStatusUpdatePageOf(const QString &id, QWidget *parent)
        : CaseStatusUpdateShell(parent)
        , m_model(new M(id, this))
    {
        M *model = m_model;
        bind(
            model, [model] { startDetached(model->initData()); }, [model] { return model->hasCase(); });
    }

    M *m_model;
};

// A status report sent from form: the form is pending and its inputs keep
// what is sent until the answer; the spinner shows for at least a second
// while send()'s request runs. send() checks the form and starts the request,
// or answers none (it told why). Answers whether the report passed; a second
// report while one runs answers false at once.
[[nodiscard]] QCoro::Task<bool> sendStatusReport(QWidget *form, std::function<std::optional<QCoro::Task<bool>>()> send);

// Where the panel's own pickers and the panel itself open: the navigator of
// context, else its window.
QWidget *caseUpdateDialogHost(QWidget *context);

// A full-width card of the completion, with 20 of margin at the left, top
// and right, added to column.
RoundedCard *caseResultCard(QVBoxLayout *column, const QColor &colour);

// The report form's frame, laid out in form: the status menu at the left
// (menuColumn, with rowMargins around the row), the white panel beside it
// whose scrolling fieldColumn holds the fields (a stretch at its end).
// `column` is the form's own, for the bottom buttons.
struct CaseReportFrame
{
    QVBoxLayout *column;
    QVBoxLayout *menuColumn;
    RoundedCard *panel;
    QVBoxLayout *fieldColumn;
};
CaseReportFrame buildCaseReportFrame(QWidget *form, const QMargins &rowMargins);

// What a completion card shows and how large: "更新成功，等待审核", the status
// before (and after, when known), today, the ok mark, then the sent entries.
struct CaseCompletion
{
    QString from;
    std::optional<QString> to;
    QList<SubmittedEntry> entries;
    bool nothingSent = false; // a blank card
    int titleSize = 15;
    bool titleBold = false;
    int titleSpacing = 0;
    int gapAfterTitle = 10;
    int textSize = 12;
    int markSize = 24;
};
// Lays the completion out in widget.
void buildCaseCompletion(QWidget *widget, const CaseCompletion &completion);

// The case card at the head of the panel, 14 in from the sides and 12 below
// the top: holder takes it into the page, the grid its cells.
QGridLayout *buildCaseInfoCard(QWidget **holder);
