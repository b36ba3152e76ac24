#pragma once

#include "ui/pages/mine/widget/phone_step_form.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class UpdatePhoneModel;

// Phone number change, step 2: the new number and its SMS code; a success
// signs the user out.
class UpdatePhoneVerifyNewPage final : public QWidget
{
    Q_OBJECT
public:
    explicit UpdatePhoneVerifyNewPage(QWidget *parent = nullptr);
    ~UpdatePhoneVerifyNewPage() override;

    UpdatePhoneModel *model() const { return m_model; }
    const PhoneStepForm &form() const { return m_form; }

    [[nodiscard]] QCoro::Task<bool> sendSmsCode();
    // Does nothing while its change runs.
    [[nodiscard]] QCoro::Task<void> submit();

private:
    UpdatePhoneModel *m_model;
    PhoneStepForm m_form;
};
