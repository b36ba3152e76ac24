#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

#include <optional>

class AuthQualificationModel;
class MyButton;
class QLineEdit;
class QVBoxLayout;
class RippleWidget;

// Qualification step 2: the certificate photo and its five fields. "提交"
// uploads the photo, sends the certification, announces "userInfo" and
// replaces this panel with a new status page. Opened with the identity card
// photos' file ids from step 1, or without them.
class AuthQualificationPage final : public QWidget
{
    Q_OBJECT
public:
    explicit AuthQualificationPage(std::optional<QString> cardImageFrontUrl = std::nullopt,
        std::optional<QString> cardImageAfterUrl = std::nullopt, QWidget *parent = nullptr);
    ~AuthQualificationPage() override;

    static constexpr int kFieldLength = 50;

    AuthQualificationModel *model() const { return m_model; }
    RippleWidget *photoCard() const { return m_photo; }
    MyButton *submitButton() const { return m_submit; }
    // "执业机构", "执业证类别", "执业证号", "发证机关", "发证日期".
    QLineEdit *field(int index) const { return m_fields.at(index); }
    const std::optional<QString> &certificationImagePath() const { return m_certificationImagePath; }

    // Shows the first failing check; true when the form may be sent.
    bool verifyParams() const;
    // Does nothing while its submission runs.
    [[nodiscard]] QCoro::Task<void> submit();
    [[nodiscard]] QCoro::Task<void> chooseAuthBook();
    [[nodiscard]] QCoro::Task<void> chooseAuthorTime();

private:
    void buildAddBook();

    std::optional<QString> m_cardImageFrontUrl;
    std::optional<QString> m_cardImageAfterUrl;
    AuthQualificationModel *m_model;
    QVBoxLayout *m_photoHost;
    RippleWidget *m_photo = nullptr;
    QList<QLineEdit *> m_fields;
    MyButton *m_submit;
    std::optional<QString> m_certificationImagePath;
};
