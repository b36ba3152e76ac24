#pragma once

#include <QWidget>

class MediateCaseStatusModel;
class QScrollArea;

// "诉讼状态": the reviewed litigation steps of a case, one 64-high step row
// each (review date on the left of the dot, the step's label on the right),
// loaded once when the page opens; an empty answer shows nothing.
class CaseStatusProcessPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 64;

    explicit CaseStatusProcessPage(QString caseId, QWidget *parent = nullptr);

    MediateCaseStatusModel *model() const { return m_model; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showSteps();

    QString m_caseId;
    MediateCaseStatusModel *m_model;
    QScrollArea *m_scroll;
    bool m_started = false;
};
