#pragma once

#include "view_model/base/base_model.h"

#include "view_model/user_model.h"
#include <QByteArray>

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

// The view model of the sign-in and registration pages: the image code on
// show, the SMS code request, signing in, registering, and the count of
// failed attempts that brings a new image code after the third one. Every
// operation catches its failures and answers a truth value.
class LoginModel : public BaseModel
{
    Q_OBJECT
public:
    explicit LoginModel(UserModel *userModel, QObject *parent = nullptr);

    UserModel *userModel() const { return m_userModel; }
    const QString &imgCodeId() const { return m_imgCodeId; }
    const std::optional<QByteArray> &imageBytes() const { return m_imageBytes; }
    const QString &codeId() const { return m_codeId; }
    int maxErrorTimes() const { return m_maxErrorTimes; }
    int errorTimes() const { return m_errorTimes; }
    // Whether the typed text is the answer of the image code on show, letter
    // case aside. Nothing matches while no image code is on show. The answer
    // itself never leaves the model.
    bool matchesImgCode(const QString &typed) const;

    // Fetches a new image code; the previous one stays when it fails. Does
    // not change the busy state.
    [[nodiscard]] QCoro::Task<bool> getImgCode();
    [[nodiscard]] QCoro::Task<bool> sendLoginSmsCode(QString mobile);
    [[nodiscard]] QCoro::Task<bool> sendRegisterSmsCode(QString mobile);
    // Texts as typed. True when the user is signed in and stored.
    [[nodiscard]] QCoro::Task<bool> loginByCode(QString mobile, QString code, QString imgCode);
    // Texts as typed; companyId may be empty. True when the new user is
    // signed in and stored.
    [[nodiscard]] QCoro::Task<bool> registerUser(
        QString employeeName, QString mobile, QString code, QString companyId, QString imgCode);

private:
    enum class SmsFlag { login, registration };
    [[nodiscard]] QCoro::Task<bool> sendSmsCode(QString mobile, SmsFlag flag);
    // Awaits a sign-in or registration: idle when done, else one more
    // failure counted.
    [[nodiscard]] QCoro::Task<bool> signedIn(QCoro::Task<void> request);
    [[nodiscard]] QCoro::Task<void> checkErrorTimes();

    QPointer<UserModel> m_userModel;
    QString m_imgCodeId;
    std::optional<QByteArray> m_imageBytes;
    QString m_imgCode;
    QString m_codeId;
    int m_maxErrorTimes = 3;
    int m_errorTimes = 0;
};
