#pragma once

#include "model/entity/address_info.h"
#include "ui/widgets/modal_overlay.h"

class MyButton;
class QAbstractButton;
class QLabel;
class RoundedCard;

// The profile completion reminder: asks once per start of the home page for
// the years of practice and the service areas, while the stored user lacks
// service areas and the reminder was not put off for the mobile number.
class UserInfoSettingsNotifyDialog
{
public:
    // Refreshes the user (its outcome does not matter), then shows the
    // reminder when it is due; resolves when it has closed, or at once.
    [[nodiscard]] static QCoro::Task<void> show(QWidget *context);
};

// The reminder itself, over the whole window; a click beside it closes it.
class UserInfoSettingsNotify final : public ModalOverlay
{
    Q_OBJECT
public:
    static constexpr int maxCardWidth = 296;

    explicit UserInfoSettingsNotify(QWidget *host);

    QAbstractButton *practiceYearField() const { return m_yearsField; }
    QAbstractButton *serviceAreaField() const { return m_areasField; }
    MyButton *confirmButton() const { return m_confirm; }
    QAbstractButton *postponeButton() const { return m_postpone; }

protected:
    void layoutContent() override;

private:
    [[nodiscard]] QCoro::Task<void> pickPracticeYear();
    [[nodiscard]] QCoro::Task<void> pickServiceAreas();
    void postpone();
    [[nodiscard]] QCoro::Task<void> submit();
    void setFieldText(QAbstractButton *field, const QString &text);

    QList<AddressInfo> m_areas;
    QString m_practiceYear;
    // The mobile number of the user it reminds: its choice is kept for that
    // user only.
    QString m_mobile;
    RoundedCard *m_card;
    QAbstractButton *m_yearsField;
    QAbstractButton *m_areasField;
    MyButton *m_confirm;
    QAbstractButton *m_postpone;
};
