#pragma once

#include "ui/widgets/right_window.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BaseModel;
class QVBoxLayout;

// The frame of a case's status-update panel, shared by litigation and
// mediation: the page's model loads the case when the panel first shows;
// busy, a failure (with "重试") and no case show through the state view; the
// case card over the report form is built once, when the case is in, and
// kept (it holds what the person typed); a report that passed puts the
// completion card in the form's place. A subclass builds the card, the form
// and the completion.
class CaseStatusUpdateShell : public QWidget, public UnsentInputHolder
{
    Q_OBJECT
public:
    // Typed text of the form not yet sent (none once the report passed).
    bool hasUnsentInput() const override;

protected:
    explicit CaseStatusUpdateShell(QWidget *parent);
    // Follows the subclass's model; called once from its constructor.
    void bind(BaseModel *model);

    // Starts the model's load of the case.
    virtual void load() = 0;
    virtual bool hasCase() const = 0;
    virtual QWidget *buildCaseInfoWidget() = 0;
    virtual QWidget *buildForm() = 0;

    QWidget *formWidget() const { return m_form; }
    // Puts completion in the form's place.
    void complete(QWidget *completion);
    void showEvent(QShowEvent *event) override;

private:
    void showCase();

    BaseModel *m_model = nullptr;
    bool m_started = false;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_body;
    QPointer<QWidget> m_form;
};

// A status report sent from form: the form is pending and its inputs keep
// what is sent until the answer; the spinner shows for at least a second
// while send()'s request runs. send() checks the form and starts the request,
// or answers none (it told why). Answers whether the report passed; a second
// report while one runs answers false at once.
[[nodiscard]] QCoro::Task<bool> sendStatusReport(QWidget *form, std::function<std::optional<QCoro::Task<bool>>()> send);
