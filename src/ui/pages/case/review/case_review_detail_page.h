#pragma once

#include "model/entity/case_litigation_status.h"
#include "ui/util/page_life.h"
#include "ui/widgets/right_window.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class CaseReviewModel;
template<typename M> class ProviderWidget;

// One status update submitted for review: its state and time, what was
// submitted, and the withdrawal while it is under review ("取消申请") or the
// reviewer's reason after a rejection. Opened in the review list's panel or
// by a route; leaving it by the back action answers whether a withdrawal
// happened, the panel's close icon answers nothing.
class CaseReviewDetailPage final : public QWidget, public BackActionHandler
{
    Q_OBJECT
public:
    CaseReviewDetailPage(const QString &id, bool isLitigation, QWidget *parent = nullptr);

    CaseReviewModel *model() const { return m_model; }
    bool changed() const { return m_changed; }
    QVariant backResult() const override { return m_changed; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *build();
    // Shows the state read again in the body built for it; false for any
    // other body.
    bool showStatus(QWidget *body);
    QWidget *buildHeader();
    QWidget *buildSubmitted();
    QWidget *buildHandling();
    void cancelReview();
    [[nodiscard]] static QCoro::Task<void> withdraw(
        LivePage<CaseReviewDetailPage> page, std::function<QCoro::Task<bool>()> task, QString infoId);

    QString m_infoId;
    bool m_changed = false;
    bool m_cancelling = false;
    CaseReviewModel *m_model;
    ProviderWidget<CaseReviewModel> *m_provider;
    QPointer<QWidget> m_scroll;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_handling;
    std::optional<CaseReviewStatus> m_shownStatus;
};
