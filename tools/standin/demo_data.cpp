/*
 * Answers client requests with fixed demo data. answerDemo drops a leading "/api", compares the
 * path with known endpoints, and then falls back from specific to general: mediation pages, other
 * paged requests, list-like paths, and last a success with null data. The builders return plain
 * JSON, page() adds the paging fields, and ok() or refused() wraps the result in the service
 * envelope. A reply is returned on every path, so the optional is never empty.
 */
#include "demo_data.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

using testsupport::CannedReply;
using testsupport::FakeService;
using testsupport::RecordedRequest;

namespace {

Json demoUser()
{
    return Json { { "id", "9001" }, { "role", "1" }, { "accessToken", "standin-token-9001" },
        { "employeeName", "林澄" }, { "headImgUrl", nullptr }, { "orderReceivingStatus", "1" },
        { "description", "演示账号" }, { "mobile", kDemoMobile }, { "isRealNameAuthentication", "1" },
        { "pushFlag", true }, { "practiceYear", "6" }, { "serviceAreas", "330100" }, { "serviceAreasName", "杭州市" } };
}

// The image code as the service sends it: the picture in Base64 with its answer.
Json demoImageCode()
{
    QImage image(96, 36, QImage::Format_RGB32);
    image.fill(QColor(0xF2, 0xF6, 0xFA));
    {
        // The inner block ends the painter before the image is saved, so that all drawing is
        // finished when the PNG is encoded.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x9A, 0xB8, 0xD0), 1));
        painter.drawLine(4, 28, 92, 8);
        QFont font = painter.font();
        font.setPixelSize(22);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor(0x2F, 0x5D, 0x8A));
        painter.drawText(image.rect(), Qt::AlignCenter, QLatin1String(kDemoImageCode));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return Json { { "codeImage", png.toBase64().toStdString() }, { "imgCode", kDemoImageCode }, { "id", "img-1" } };
}

// demoPackages and demoMediations refer to these ids as lawyerCoId and companyId, so they have to
// change together.
Json demoCompanies()
{
    return Json::array({
        Json { { "id", "501" }, { "companyName", "澄溪演示律师事务所" }, { "nickName", "澄溪律所" },
            { "businessType", "2" } },
        Json { { "id", "502" }, { "companyName", "溪南演示调解中心" }, { "nickName", "溪南调解" },
            { "businessType", "1" } },
    });
}

// Wraps all rows as a single page, whatever page the request asks for: two rows give totalElements
// 2, totalPages 1, number 0. An empty array still reports one page.
Json page(Json content)
{
    // Counted before content is moved below; a moved-from Json is null and would report 0.
    const auto total = content.size();
    return Json { { "content", std::move(content) }, { "totalElements", total }, { "totalPages", 1 }, { "number", 0 },
        { "size", 20 } };
}

Json demoNotices()
{
    const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
    return Json::array({
        Json { { "id", "7001" }, { "title", "新案件已分配" }, { "content", "资产包“演示一号”已分配至贵所。" },
            { "readStatus", "0" }, { "createTime", today + " 09:30:00" } },
        Json { { "id", "7002" }, { "title", "开庭提醒" }, { "content", "演示案件将于下周开庭。" },
            { "readStatus", "0" }, { "createTime", today + " 08:00:00" } },
    });
}

Json demoNews()
{
    return Json::array({
        Json { { "id", "8001" }, { "title", "消费金融纠纷调解指引" }, { "content", "<p>演示资讯正文。</p>" },
            { "readNum", 12 }, { "likes", 3 }, { "createTime", "2026-12-01 10:00:00" } },
        Json { { "id", "8002" }, { "title", "诉讼费缴纳流程说明" }, { "content", "<p>演示资讯正文。</p>" },
            { "readNum", 5 }, { "likes", 1 }, { "createTime", "2026-12-05 10:00:00" } },
    });
}

Json demoPackages()
{
    return Json::array({
        Json { { "id", "6001" }, { "assetPackageName", "演示一号资产包" }, { "caseCount", 12 }, { "status", "1" },
            { "lawyerCoId", "501" } },
        Json { { "id", "6002" }, { "assetPackageName", "演示二号资产包" }, { "caseCount", 4 }, { "status", "0" },
            { "lawyerCoId", "501" } },
    });
}

Json demoMediations()
{
    return Json::array({
        Json { { "id", "6101" }, { "debtorName", "张某" }, { "caseNo", "TJ-2026-001" }, { "status", "1" },
            { "companyId", "502" } },
    });
}

CannedReply ok(const Json &data)
{
    CannedReply reply;
    reply.body = FakeService::envelope(data, 200, QStringLiteral("success"));
    return reply;
}

// Sets only the body: the refusal is the 500 inside the envelope, and the reply's other fields
// keep their defaults, as in ok().
CannedReply refused(const QString &message)
{
    CannedReply reply;
    reply.body = FakeService::envelope(nullptr, 500, message);
    return reply;
}

// The first parameter of that name wins. An absent name and a name sent without a value both give
// an empty optional.
std::optional<QString> queryValue(const RecordedRequest &request, const QString &name)
{
    for (const auto &[key, value] : request.query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

// A request counts as paged when its path contains "page" in any case, as in findPage, or when its
// JSON body is an object with a pageNumber member. The number itself is not read.
bool looksPaged(const QString &path, const RecordedRequest &request)
{
    if (path.contains(QLatin1String("Page"), Qt::CaseInsensitive))
        return true;
    if (request.body.isEmpty())
        return false;
    try {
        const Json body = request.json();
        return body.is_object() && body.contains("pageNumber");
    } catch (const nlohmann::json::exception &) {
        // A body that is not JSON counts as unpaged instead of failing the request.
        return false;
    }
}

bool looksLikeList(const QString &path)
{
    // Matched as substrings anywhere in the path, ignoring case: "/x/findBillList" counts through
    // "List".
    static const QStringList markers = { QStringLiteral("List"), QStringLiteral("/all"), QStringLiteral("getAll"),
        QStringLiteral("Timeline"), QStringLiteral("Tree"), QStringLiteral("getBills") };
    for (const QString &marker : markers) {
        if (path.contains(marker, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

std::optional<CannedReply> answerDemo(const RecordedRequest &request)
{
    // The base address carries no "/api"; a client configured with one still lands here.
    QString path = request.path;
    // Removes four characters, not five, so the slash stays: "/api/msg-service/x" becomes
    // "/msg-service/x".
    if (path.startsWith(QLatin1String("/api/")))
        path.remove(0, 4);

    if (path == QLatin1String("/user-service/employeeAppI/loginWithCode")) {
        // A missing code becomes an empty string and is refused like a wrong one.
        if (queryValue(request, QStringLiteral("code")).value_or(QString()) != QLatin1String(kDemoSmsCode))
            return refused(QStringLiteral("验证码错误"));
        return ok(demoUser());
    }
    if (path == QLatin1String("/user-service/employeeAppI/fastLogin")
        || path == QLatin1String("/user-service/employeeI/getEmployeeInfo"))
        return ok(demoUser());
    if (path == QLatin1String("/user-service/employeeAppI/getImgCode"))
        return ok(demoImageCode());
    if (path == QLatin1String("/user-service/employeeAppI/getVCode"))
        return ok(Json { { "id", "sms-1" } });
    if (path == QLatin1String("/user-service/companyI/getLoginUserFirmAndMediationOrg"))
        return ok(demoCompanies());
    // Has to agree with demoNotices, which returns two rows with readStatus "0".
    if (path == QLatin1String("/msg-service/msgRecord/getUnReadCount"))
        return ok(2);
    if (path == QLatin1String("/msg-service/msgRecord/findPage"))
        return ok(page(demoNotices()));
    if (path == QLatin1String("/user-service/informationI/loadInformationByPageDesc"))
        return ok(page(demoNews()));
    if (path == QLatin1String("/order-service/assetPackage/like/findPage")
        || path == QLatin1String("/order-service/assetPackage/condition/findPage"))
        return ok(page(demoPackages()));
    // Must come before the general paged check, which would answer these paths with an empty page.
    if (path.startsWith(QLatin1String("/order-service/mediate/")) && looksPaged(path, request))
        return ok(page(demoMediations()));

    // Tested before the list check because a path can match both: "/x/findListPage" gets the page
    // object, not a bare array.
    if (looksPaged(path, request))
        return ok(page(Json::array()));
    if (looksLikeList(path))
        return ok(Json::array());
    return ok(nullptr);
}
