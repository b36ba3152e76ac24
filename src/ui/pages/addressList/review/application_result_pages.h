#pragma once

#include "model/entity/company_info.h"
#include "ui/pages/addressList/widget/review_status_card.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>

class ApplyJoinCompanyReviewModel;
class BaseModel;
class CompanyReviewDetailModel;
class QStackedLayout;
class QVBoxLayout;

// Common frame of the two result pages: the view of the model's state, the
// body with the status card, and the bar of the one action the state allows.
class ApplicationResultPage : public QWidget
{
    Q_OBJECT
public:
    // The bar at the foot ("取消申请" or "重新提交"), or null.
    QWidget *bottomBar() const { return m_bar; }
    QWidget *body() const { return m_body; }
    // The page's model, for its view state.
    virtual BaseModel *resultModel() const = 0;
    // The status the opener listed: what came of the application, told
    // with the panel as it opens, before the application has loaded.
    void setListedStatus(std::optional<CompanyReviewStatus> status) { m_listed = status; }

protected:
    // What the loaded application shows; none before it is loaded.
    struct Shown
    {
        std::optional<CompanyReviewStatus> status; // none: an empty body
        ReviewCards::Times times;
        std::optional<QString> reason;
        QList<QWidget *> dataCards;
    };

    explicit ApplicationResultPage(QWidget *parent);
    void showEvent(QShowEvent *event) override;
    // Loads the application; run on the first show and by "重试".
    virtual void load() = 0;
    virtual std::optional<Shown> shown() const = 0;
    // "取消申请" and "重新提交".
    virtual void withdraw() = 0;
    virtual void resubmit() = 0;
    // Shows the view of the model's state, or the cards and the one action;
    // called once by the page that has its model.
    void followModel();

private:
    // The cards of the loaded application and the one action.
    void showResult();
    // Replaces the body and the bar; a null body shows nothing.
    void present(QWidget *body, const QString &action = {}, std::function<void()> onAction = {});
    // What came of it, which a reader speaks with the panel's title.
    void describePanel(std::optional<CompanyReviewStatus> status);

    QVBoxLayout *m_column;
    QStackedLayout *m_bodyHost;
    QWidget *m_body = nullptr;
    QWidget *m_bar = nullptr;
    bool m_ready = false;
    std::optional<CompanyReviewStatus> m_listed;
};

// The result of an application to join: withdraw it while under review,
// apply again when rejected.
class CompanyJoinReviewPage final : public ApplicationResultPage
{
    Q_OBJECT
public:
    explicit CompanyJoinReviewPage(QString joinId, QWidget *parent = nullptr);
    ~CompanyJoinReviewPage() override;

    ApplyJoinCompanyReviewModel *model() const { return m_model; }
    BaseModel *resultModel() const override;
    [[nodiscard]] QCoro::Task<void> cancelApplication();
    [[nodiscard]] QCoro::Task<void> applyAgain();

protected:
    void load() override;
    std::optional<Shown> shown() const override;
    void withdraw() override;
    void resubmit() override;

private:
    QString m_id;
    ApplyJoinCompanyReviewModel *m_model;
};

// The result of an application to create an organisation with the data it
// carried: withdraw it while under review; when rejected, close with the
// application (a CompanyInfo marked as a resubmission) for the creation form.
class CompanyReviewDetailPage final : public ApplicationResultPage
{
    Q_OBJECT
public:
    explicit CompanyReviewDetailPage(QString createId, QWidget *parent = nullptr);
    ~CompanyReviewDetailPage() override;

    CompanyReviewDetailModel *model() const { return m_model; }
    BaseModel *resultModel() const override;
    [[nodiscard]] QCoro::Task<void> cancelCreateCompany();

    // The three data cards of an application, then 10 of space.
    static QList<QWidget *> buildCompanyReviewInfoCardWidgets(const CompanyInfo &info);

protected:
    void load() override;
    std::optional<Shown> shown() const override;
    void withdraw() override;
    void resubmit() override;

private:
    QString m_id;
    CompanyReviewDetailModel *m_model;
};
