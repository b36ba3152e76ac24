/*
 * Exercises the user and app version services, pairing a label and a call with its expected text.
 * The rows follow an account from its codes through sign-in and registration to devices, profile,
 * phone number and qualification, and end with help, feedback and the version check. Several rows
 * share one SMS token and one device id, and failing calls sit beside working ones that differ in
 * little.
 */
#include "net/service/app_version_service.h"
#include "net/service/user_service.h"
#include "readback.h"

namespace readback_user {

QCoro::Task<QString> offersUpdate()
{
    // The arguments match those of the "version check" row, which shows just that an answer
    // arrives; this reads what the answer says.
    const AppRemoteVersionInfo answer = co_await appVersionService().checkAppVersion(
        QStringLiteral("3"), QStringLiteral("com.chengxi.lawyer"), QStringLiteral("1"));
    co_return answer.offersUpdate() ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace readback_user

namespace readback {

void userRows()
{
    row("image code", [] { return record(userService().getImageVerificationCode()); }, QStringLiteral("record"));
    // The token expected here, "sms-1", is what the later rows send along with the code, so
    // changing it means changing those rows as well.
    row("SMS code", [] { return text(userService().sendLoginSmsCode(QStringLiteral("13800000000"))); }, QStringLiteral("sms-1"));
    // The code "111111" differs from the one used with the same token in the rows below, and the
    // sign-in must fail for it.
    row("sign-in, wrong SMS code", [] {
        return record(userService().login(QStringLiteral("Qt"), QStringLiteral("111111"), QStringLiteral("sms-1"),
            QStringLiteral("readback-device"), QStringLiteral("3"), QStringLiteral("8K3P"), QStringLiteral("img-1"),
            QStringLiteral("13800000000"), QStringLiteral("PC")));
    }, QStringLiteral("fails"));
    // Uses another device id and phone number than the sign-in rows, so it does not touch the
    // account they work with. The organisation id stands between the SMS token and the device id,
    // a place that login() does not have.
    row("registration", [] {
        return record(userService().registerUser(QStringLiteral("Qt"), QStringLiteral("246810"), QStringLiteral("sms-1"),
            QStringLiteral("503"), QStringLiteral("other-device"), QStringLiteral("3"), QStringLiteral("新用户"),
            QStringLiteral("8K3P"), QStringLiteral("img-1"), QStringLiteral("13700000099"), QStringLiteral("PC")));
    }, QStringLiteral("record"));
    // Sends the device id and phone number of the failed sign-in above and must still succeed, as
    // no code is involved.
    row("automatic sign-in", [] {
        return record(userService().autoLogin(QStringLiteral("readback-device"), QStringLiteral("13800000000")));
    }, QStringLiteral("record"));
    // The seeded tablet and this machine.
    row("devices", [] { return count(userService().loginDeviceList()); }, QStringLiteral("2"));
    // The id "none" is used, so the row does not name either of the two devices counted above.
    row("remove a device", [] { return record(userService().removeLoginDevice(QStringLiteral("none"))); }, QStringLiteral("record"));
    row("profile", [] { return record(userService().getUserInfo()); }, QStringLiteral("record"));
    // The unset optional and the empty area list show that an update may leave these out.
    row("profile update", [] {
        return record(userService().updateUserInfo(QStringLiteral("专注调解"), QStringLiteral("林澄"), std::nullopt,
            QStringLiteral("1"), QStringLiteral("2"), QList<AddressIds>(), QStringLiteral("330100"),
            QStringLiteral("杭州市")));
    }, QStringLiteral("record"));
    // Checks that the answer is a boolean, not whether it is true or false.
    row("push switch", [] { return kind(userService().pushFlag(QStringLiteral("0"))); }, QStringLiteral("boolean"));
    // The same code and token are sent again by the phone changes below, so this check must not
    // use them up.
    row("SMS code check", [] {
        return record(userService().checkSmsCode(QStringLiteral("246810"), QStringLiteral("sms-1")));
    }, QStringLiteral("record"));
    // Moving to the number the account already has is accepted and leaves it unchanged for the
    // rows that follow.
    row("phone change to its own number", [] {
        return record(userService().updatePhoneCode(
            QStringLiteral("13800000000"), QStringLiteral("246810"), QStringLiteral("sms-1")));
    }, QStringLiteral("record"));
    // Differs from the row above just in the number, so the failure must come from that number and
    // not from the code.
    row("phone change to another account's number", [] {
        return record(userService().updatePhoneCode(
            QStringLiteral("13900000000"), QStringLiteral("246810"), QStringLiteral("sms-1")));
    }, QStringLiteral("fails"));
    // Compares the value itself: the demo user is expected not to have passed the real-name check.
    row("real-name check", [] { return json(userService().judgeRealNameAuthentication()); }, QStringLiteral("false"));
    row("qualification", [] { return record(userService().getCertification()); }, QStringLiteral("record"));
    // Three of the optional arguments are left unset, and the submission is still expected to
    // return a record.
    row("qualification submission", [] {
        return record(userService().addCertification(QStringLiteral("林澄"), QStringLiteral("2019-10-01"), std::nullopt,
            std::nullopt, QStringLiteral("13301201910012345"), std::nullopt, QStringLiteral("澄溪演示律师事务所"),
            QStringLiteral("1")));
    }, QStringLiteral("record"));
    row("licence recognition", [] {
        return record(userService().businessLicenseRecognition(QStringLiteral("f-sample")));
    }, QStringLiteral("record"));
    // Reads the same sample file id as the licence row; the second argument is needed by this call
    // alone.
    row("identity card recognition", [] {
        return record(userService().iDCardRecognition(QStringLiteral("f-sample"), QStringLiteral("1")));
    }, QStringLiteral("record"));
    row("help", [] { return count(userService().helpList()); }, QStringLiteral("3"));
    row("feedback", [] { return done(userService().feedback(QStringLiteral("很好用"))); }, QStringLiteral("done"));
    row("version check", [] {
        return record(appVersionService().checkAppVersion(
            QStringLiteral("3"), QStringLiteral("com.chengxi.lawyer"), QStringLiteral("1")));
    }, QStringLiteral("record"));
    row("version check offers no update", [] { return readback_user::offersUpdate(); }, QStringLiteral("false"));
}

} // namespace readback
