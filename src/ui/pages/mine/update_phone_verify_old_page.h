#pragma once

#include "ui/pages/mine/widget/phone_step_form.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class UpdatePhoneModel;

// Phone number change, step 1: proves control of the current number with
// an SMS code, then replaces its panel with step 2.
class UpdatePhoneVerifyOldPage final : public QWidget
{
    Q_OBJECT
public:
    explicit UpdatePhoneVerifyOldPage(QWidget *parent = nullptr);
    ~UpdatePhoneVerifyOldPage() override;

    UpdatePhoneModel *model() const { return m_model; }
    const PhoneStepForm &form() const { return m_form; }

    [[nodiscard]] QCoro::Task<bool> sendSmsCode();
    // Does nothing while its check runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    bool checkNumber() const;

    UpdatePhoneModel *m_model;
    PhoneStepForm m_form;
};
