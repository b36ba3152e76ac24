// The user area: codes, sign-in and registration, the profile, devices,
// qualification, photo recognition, help and feedback, the version check.
#include "demo_world.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::user {

// What changes during the run, shared by the handlers of addUserRoutes through a shared_ptr.
// Profiles and device lists are filled on first use, so a missing key means the user has not
// needed one yet, not that the user is unknown.
struct State
{
    // Profiles as the service holds them, by user id (edits stay for the run).
    QHash<QString, Json> profiles;
    // Devices each user signed in from, newest first, by user id.
    QHash<QString, Json> devices;
    // Holds submitted records alone. Without an entry, getByEmployee makes up its answer from the
    // user's membership.
    QHash<QString, Json> certifications;
    // Raised before use, so the first message id is sms-1.
    int smsMessages = 0;
};

// The starting record, built from the account. Members get a filled-in profile; for others the
// practice year and service areas are null, so the client meets both forms. Later edits go to the
// copy in State, not here.
Json profile(const DemoUser &user)
{
    Json record { { "id", text(user.id) }, { "role", "1" }, { "accessToken", text(user.token) },
        { "employeeName", text(user.name) }, { "headImgUrl", nullptr }, { "orderReceivingStatus", "1" },
        { "description", user.member ? "专注消费金融纠纷调解与诉讼。" : "" }, { "mobile", text(user.mobile) },
        { "isRealNameAuthentication", user.member ? "1" : "0" }, { "pushFlag", "0" },
        { "practiceYear", user.member ? Json("2") : Json() }, { "serviceAreas", nullptr },
        { "serviceAreasName", nullptr } };
    if (user.member) {
        record["serviceAreas"] = "330100,330200";
        record["serviceAreasName"] = "杭州市,宁波市";
    }
    return record;
}

// The way to a stored profile, created on first access. The reference points into the hash, so
// finish with it before another profile is inserted, which may move the entries.
Json &profileOf(State &state, const DemoUser &user)
{
    // An existing record is kept as it is apart from the token; building it anew would lose the
    // user's edits.
    auto found = state.profiles.find(user.id);
    if (found == state.profiles.end())
        found = state.profiles.insert(user.id, profile(user));
    // A sign-in after an expiry hands out the new token.
    (*found)["accessToken"] = text(user.token);
    return *found;
}

// The image code as the service sends it: the picture in Base64 with its answer.
Json imageCode()
{
    // The picture shows the same constant that is returned as imgCode and that loginWithCode
    // compares with, so the three agree.
    QImage image(96, 36, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF6, 0xFA));
    {
        // The inner block ends the painter before the image is saved below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x9A, 0xB8, 0xD0), 1));
        // Drawn before the text, so the line runs behind the letters.
        painter.drawLine(4, 28, 92, 8);
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x2F, 0x5D, 0x8A));
        painter.drawText(image.rect(), Qt::AlignCenter, QLatin1String(kDemoImageCode));
    }
    QByteArray png;
    // The buffer writes into png, which holds the whole file once save returns.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Json { { "codeImage", png.toBase64().toStdString() }, { "imgCode", kDemoImageCode }, { "id", "img-1" } };
}

// The picture inside a help entry: served as the file it is, without the
// envelope, to requests that carry no headers.
QByteArray helpPicture()
{
    QImage image(360, 160, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF8, 0xFC));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x62, 0xB9, 0xF6));
    painter.drawRoundedRect(QRectF(20, 30, 140, 100), 8, 8);
    painter.setBrush(QColor(0xC9, 0xDD, 0xF0));
    painter.drawRoundedRect(QRectF(190, 40, 150, 16), 6, 6);
    painter.drawRoundedRect(QRectF(190, 72, 120, 16), 6, 6);
    painter.drawRoundedRect(QRectF(190, 104, 90, 16), 6, 6);
    // Ended by hand, because this painter lives until the function returns and the image is saved
    // before that.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Local time, in the same form as the login time of the built-in device.
QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Records the device of a sign-in at the top of the user's list.
void signedInFrom(State &state, DemoSession &session, const DemoUser &user, const DemoRequest &request)
{
    const QString deviceId = request.queryOr(QStringLiteral("deviceId"));
    // A sign-in without a device id still succeeds; it just leaves the session's devices and the
    // list untouched.
    if (deviceId.isEmpty())
        return;
    session.rememberDevice(user.id, deviceId);
    // For a new user this creates a null entry, which the next test tells apart from a list that
    // was emptied.
    Json &list = state.devices[user.id];
    // The first recorded sign-in also adds an older device, so the list has something besides the
    // current one. A list emptied by the delete route is still an array, so the older device does
    // not come back.
    if (!list.is_array()) {
        list = Json::array({ Json { { "id", "d-" + user.id.toStdString() + "-1" }, { "deviceId", "ipad-7c21" },
            { "brand", "Apple" }, { "model", "iPad Air" }, { "devicePlatform", "2" },
            { "loginTime", "2026-12-01 09:12:00" } } });
    }
    // Leaves out an earlier row of the same device, so it moves to the top with a new time instead
    // of appearing twice: signing in from B turns A, B into B, A.
    Json kept = Json::array();
    for (const Json &device : list) {
        if (device.value("deviceId", std::string()) != deviceId.toStdString())
            kept.push_back(device);
    }
    kept.insert(kept.begin(),
        Json { { "id", "d-" + deviceId.toStdString() }, { "deviceId", text(deviceId) },
            { "brand", text(request.queryOr(QStringLiteral("brand"))) },
            { "model", text(request.queryOr(QStringLiteral("model"))) },
            { "devicePlatform", text(request.queryOr(QStringLiteral("devicePlatform"))) },
            { "loginTime", text(now()) } });
    // The reference is still good here, as nothing was added to state.devices since it was taken.
    list = std::move(kept);
}

// The refusal shared by the handlers below that need a user. They test request.user() before using
// it, because it can be null.
const QString notSignedIn = notSignedInMessage();

} // namespace standin::user

namespace standin {

// Adds the routes of the user area. The handlers keep a plain pointer to the session, so the
// session must outlive the router's use of them; the State belongs to the handlers themselves.
void addUserRoutes(DemoRouter &router, DemoSession &session, const DemoOptions &options)
{
    using namespace standin::user;
    auto state = std::make_shared<State>();
    DemoSession *people = &session;
    const QString app = QStringLiteral("/user-service/employeeAppI/");
    const QString employee = QStringLiteral("/user-service/employeeI/");

    router.onOpen(app + QStringLiteral("getImgCode"), [](const DemoRequest &) { return ok(imageCode()); });
    router.onOpen(app + QStringLiteral("getVCode"), [state](const DemoRequest &) {
        // Just a new message id. The code to enter is the fixed kDemoSmsCode, whichever id was
        // handed out.
        return ok(Json { { "id", "sms-" + std::to_string(++state->smsMessages) } });
    });
    router.onOpen(app + QStringLiteral("loginWithCode"), [state, people](const DemoRequest &request) {
        // The image code is checked first, then the message code, then the number, so with several
        // wrong the client sees the first refusal. Case is ignored for the image code but not for
        // the message code.
        if (request.queryOr(QStringLiteral("imgCode")).compare(QLatin1String(kDemoImageCode), Qt::CaseInsensitive) != 0)
            return refused(QStringLiteral("图形验证码错误"));
        if (request.queryOr(QStringLiteral("code")) != QLatin1String(kDemoSmsCode))
            return refused(QStringLiteral("验证码错误"));
        // Null for an unknown number, so it must be tested before the user is passed on.
        const DemoUser *user = people->byMobile(request.queryOr(QStringLiteral("mobile")));
        if (!user)
            return refused(QStringLiteral("该手机号尚未注册"));
        signedInFrom(*state, *people, *user, request);
        return ok(profileOf(*state, *user));
    });
    router.onOpen(app + QStringLiteral("register"), [state, people](const DemoRequest &request) {
        if (request.queryOr(QStringLiteral("code")) != QLatin1String(kDemoSmsCode))
            return refused(QStringLiteral("验证码错误"));
        const QString mobile = request.queryOr(QStringLiteral("mobile"));
        // Tested before addUser, so a number in use does not get a second account.
        if (people->byMobile(mobile))
            return refused(QStringLiteral("该手机号已注册"));
        // A new account is signed in at once: its device is recorded and the answer is a profile,
        // as after a login.
        const DemoUser &user = people->addUser(mobile, request.queryOr(QStringLiteral("employeeName")));
        signedInFrom(*state, *people, user, request);
        return ok(profileOf(*state, user));
    });
    router.onOpen(app + QStringLiteral("fastLogin"), [state, people](const DemoRequest &request) {
        // Looks the account up by its number and then ends like loginWithCode, with the device
        // recorded and the profile returned.
        const DemoUser *user = people->byMobile(request.queryOr(QStringLiteral("mobile")));
        if (!user)
            return refused(QStringLiteral("该手机号尚未注册"));
        signedInFrom(*state, *people, *user, request);
        return ok(profileOf(*state, *user));
    });
    router.on(app + QStringLiteral("getLastEmployeeLogin"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        // Reads with a default and so adds no entry: a user without recorded devices gets [], and
        // the first sign-in with a device id can still add the older device.
        return ok(state->devices.value(request.user()->id, Json::array()));
    });
    router.onPrefix(app + QStringLiteral("delete/"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        // If there is no entry yet, this makes a null one. Looping over null does nothing, and an
        // empty array is stored below.
        Json &list = state->devices[request.user()->id];
        Json kept = Json::array();
        for (const Json &device : list) {
            // Keeps the rows with other ids. An id that is not in the list removes nothing and the
            // call still succeeds.
            if (device.value("deviceId", std::string()) != request.tailAt(0).toStdString())
                kept.push_back(device);
        }
        list = std::move(kept);
        return ok(nullptr);
    });

    router.on(employee + QStringLiteral("getEmployeeInfo"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        return ok(profileOf(*state, *request.user()));
    });
    router.on(employee + QStringLiteral("updateEmployeeInfo"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        // A reference, so the changes below land in the stored profile and show in the next
        // getEmployeeInfo.
        Json &record = profileOf(*state, *request.user());
        // The fields a user may edit. Others in the body, such as id, role, accessToken or mobile,
        // are ignored; the number changes through updateMobile and the push flag through its own
        // route.
        for (const char *key : { "employeeName", "headImgUrl", "description", "orderReceivingStatus", "practiceYear",
                 "serviceAreas", "serviceAreasName" }) {
            // A key that is absent keeps its old value, while one sent as null is stored as null.
            // A body that is not an object changes nothing.
            if (request.body().is_object() && request.body().contains(key))
                record[key] = request.body()[key];
        }
        return ok(nullptr);
    });
    router.onPrefix(employee + QStringLiteral("updatePushFlag/"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        // The flag comes from the path and is kept as text, like the "0" it starts with.
        profileOf(*state, *request.user())["pushFlag"] = text(request.tailAt(0));
        return ok(true);
    });
    router.on(employee + QStringLiteral("checkCode"), [](const DemoRequest &request) {
        // Checks the code and keeps no record of it, so updateMobile asks for the code again.
        if (request.criterion("msgCode") != QLatin1String(kDemoSmsCode))
            return refused(QStringLiteral("验证码错误"));
        return ok(nullptr);
    });
    router.on(employee + QStringLiteral("updateMobile"), [state, people](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        if (request.criterion("msgCode") != QLatin1String(kDemoSmsCode))
            return refused(QStringLiteral("验证码错误"));
        const QString mobile = request.criterion("mobile");
        // The account changes first and the profile follows on success, so a refused number leaves
        // both as they were.
        if (!people->changeMobile(request.user()->id, mobile))
            return refused(QStringLiteral("该手机号已被其他账号使用"));
        // For this run the account signs in with the new number.
        profileOf(*state, *request.user())["mobile"] = text(mobile);
        return ok(nullptr);
    });
    // No demo user has passed the real-name check, so the creation form asks for the administrator's card.
    router.on(employee + QStringLiteral("judgeRealNameAuthentication"), [](const DemoRequest &) { return ok(false); });

    router.on(QStringLiteral("/user-service/certification/getByEmployee"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        const DemoUser &user = *request.user();
        // A submitted record goes before the built-in one, so after addCertification a member also
        // sees the new submission.
        if (state->certifications.contains(user.id))
            return ok(state->certifications.value(user.id));
        // Nothing submitted and no membership: an empty object, not null and not a refusal.
        if (!user.member)
            return ok(Json::object());
        // The built-in certificate of a member, with status "2" where a new submission has "1".
        // The image links and the refusal reason are null.
        return ok(Json { { "id", "cert-" + user.id.toStdString() }, { "lawyerCoName", "澄溪演示律师事务所" },
            { "type", "专职律师" }, { "certificateId", "13301201910012345" }, { "authorName", "浙江省司法厅" },
            { "authorTime", "2019-10-01" }, { "cardImageFrontUrl", nullptr }, { "cardImageAfterUrl", nullptr },
            { "certificationImageUrl", nullptr }, { "status", "2" }, { "refuseReason", nullptr } });
    });
    router.on(QStringLiteral("/user-service/certification/addCertification"), [state](const DemoRequest &request) {
        if (!request.user())
            return refused(notSignedIn);
        // Takes the fields as sent, or starts empty if the body is not an object. The id and
        // status are set afterwards, so values sent for them do not last.
        Json record = request.body().is_object() ? request.body() : Json::object();
        record["id"] = "cert-" + request.user()->id.toStdString();
        record["status"] = "1"; // under review
        // Replaces an earlier submission, as there is one record for a user.
        state->certifications.insert(request.user()->id, record);
        return ok(record);
    });
    router.onPrefix(QStringLiteral("/user-service/companyI/getBusinessLicenseInfoById/"), [](const DemoRequest &) {
        // The same company for any id in the path.
        return ok(Json { { "sellerFullName", "溪北演示律师事务所" }, { "registCode", "31330000MD0123456X" },
            { "legalPerson", "周明" }, { "address", "浙江省杭州市西湖区文三路 90 号" },
            { "establishmentDate", "2015-06-18" } });
    });
    router.onPrefix(QStringLiteral("/user-service/companyI/getIdCardInfoById/"), [](const DemoRequest &request) {
        // The second part of the path picks the side of the card: "2" gives the issuing authority
        // and dates, anything else the name, birthday and address. Both carry the same number.
        if (request.tailAt(1) == QLatin1String("2"))
            return ok(Json { { "id", "330106199001011234" }, { "issAuthority", "杭州市公安局西湖分局" },
                { "issDate", "2018-03-01" }, { "expiryDate", "2038-03-01" } });
        return ok(Json { { "id", "330106199001011234" }, { "name", "林澄" }, { "sex", "男" }, { "nation", "汉" },
            { "birthday", "1990-01-01" }, { "address", "浙江省杭州市西湖区文三路 90 号" } });
    });

    router.on(QStringLiteral("/user-service/help/getAllHelp"), [](const DemoRequest &) {
        // The first entry is HTML with a picture and the other two are plain text, so both forms
        // reach the client.
        return ok(Json::array({
            Json { { "id", "h1" }, { "title", "如何接收案件？" },
                { "content", "<p>在“案件”页选择资产包，点击“接收”即可，接收后案件进入“处置中”。</p>"
                             "<img src=\"/staticResource/help/receive-case.png\"/>" } },
            Json { { "id", "h2" }, { "title", "如何登记还款？" },
                { "content", "在案件详情中选择“登记还款”，填写金额与日期并上传凭证。" } },
            Json { { "id", "h3" }, { "title", "如何提现？" },
                { "content", "在“我的”页进入“提现”，选择账单与银行卡后提交，审核通过后到账。" } },
        }));
    });
    // This path must stay the same as the img source in the first help entry, or its picture is
    // not found.
    router.on(QStringLiteral("/staticResource/help/receive-case.png"),
        [](const DemoRequest &) { return bytes(helpPicture(), "image/png"); });
    // Accepts the feedback without keeping it.
    router.on(QStringLiteral("/user-service/suggestion/save"), [](const DemoRequest &) { return ok(nullptr); });

    // The control routes that end a session the way the service does: every
    // token given out expires (the client's next request is answered 401), or
    // the notice channel says the account signed in on another device.
    router.onOpen(QStringLiteral("/standin/expireSessions"), [people](const DemoRequest &) {
        // Acts on the session's tokens; the stored profiles stay, and profileOf puts the new token
        // in at the next sign-in.
        people->expireTokens();
        return ok(nullptr);
    });
    // The callback is copied into the handler, because options is a reference that may be gone
    // when a request comes.
    router.onOpen(QStringLiteral("/standin/signInElsewhere"), [send = options.sendNotice](const DemoRequest &) {
        // An unset callback is caught before it is called, and a false result is treated alike:
        // both are answered with the refusal that no client is connected.
        if (!send || !send(QByteArrayLiteral(R"({"command":"1010101"})")))
            return refused(QStringLiteral("没有连接通知通道的客户端"));
        return ok(nullptr);
    });

    // Copied out for the same reason, so the handler does not depend on options.
    const bool offerUpdate = options.offerUpdate;
    router.on(QStringLiteral("/version-service/version/checkVersion"), [offerUpdate](const DemoRequest &request) {
        if (offerUpdate)
            return ok(Json { { "hasUpdate", true }, { "version", "2.0.0" },
                { "content", "1. 案件列表支持按状态筛选\n2. 修复若干问题" },
                { "path", "https://example.com/chengxi/chengxi-2.0.0.tar.gz" }, { "fileSize", 52428800.0 } });
        // Without an update the client gets its own version back, with no path or size.
        return ok(Json { { "hasUpdate", false }, { "version", text(request.queryOr(QStringLiteral("versionCode"))) },
            { "content", "" }, { "path", nullptr }, { "fileSize", nullptr } });
    });
}

} // namespace standin
