// The messages and news area: service notices with their unread count,
// news items with reads and likes.
#include "demo_world.h"

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QPainter>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::messages {

// Answers the notice and news requests from two lists filled when the routes are added and shared
// by the handlers. Read flags, read counts and likes are changed in place, so later answers show
// them until the process ends. News is stored with a placeholder for the service's address, which
// is filled in on a copy for each answer. The news pictures are not stored at all: they are drawn
// on request from the number in their path.
struct State
{
    Json notices = Json::array(); // newest first
    Json news = Json::array();
};

// A notice as the service sends it: its parameters in "content" (label to
// value), as a JSON text.
Json notice(int index, const QDateTime &when)
{
    struct Kind
    {
        const char *command;
        const char *title;
    };
    // The order must match the switch below: both pick by index % 5, so a kind moved here would
    // carry another kind's content.
    static const Kind kinds[] = {
        { "1030202", "案件处置通知" },
        { "1030301", "还款通知" },
        { "1030101", "案件审核通知" },
        { "1020101", "申请加入机构通知" },
        { "101", "系统通知" },
    };
    const Kind &kind = kinds[index % 5];
    const std::string caseNo = "TJ-2026-" + QString::number(100 + index).rightJustified(3, u'0').toStdString();
    Json content = Json::object();
    switch (index % 5) {
    case 0:
        content = { { "案件编号", caseNo }, { "债务人", "张某" }, { "处置状态", "处置中" } };
        break;
    case 1:
        content = { { "案件编号", caseNo }, { "还款金额", "1,200.00元" }, { "还款日期", "2026-12-10" } };
        break;
    case 2:
        content = { { "案件编号", caseNo }, { "审核结果", "审核通过" } };
        break;
    case 3:
        content = { { "申请人", "吴新" }, { "申请机构", "澄溪演示律师事务所" } };
        break;
    default:
        content = { { "内容", "系统将于本周六 22:00 至 24:00 维护升级。" } };
        break;
    }
    // The parameters are dumped to text, so "content" is a JSON string that the receiver has to
    // parse a second time. Indexes 0 to 2 start unread, which makes the first unread count 3.
    return Json { { "id", "n" + std::to_string(index + 1) }, { "businessRecordId", caseNo }, { "type", "1" },
        { "sendType", "1" }, { "senderId", "0" }, { "senderName", "系统" }, { "receiverId", "9001" },
        { "receiverName", "林澄" }, { "title", kind.title }, { "content", content.dump() },
        { "command", kind.command }, { "readFlag", index < 3 ? "0" : "1" }, { "handleFlag", "0" },
        { "createTime", when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() },
        { "modifyTime", nullptr } };
}

// Written into the news with "{origin}" for the stand-in's own address, so
// pictures can be absolute addresses too.
const std::string kOrigin = "{origin}";

Json newsItem(const char *id, const char *title, const std::string &html, int reads, int likes, const char *date,
    int picture)
{
    // A picture number of 0 gives a null imgUrl, which withOrigin later leaves alone.
    const Json image = picture > 0 ? Json(kOrigin + "/staticResource/news/" + std::to_string(picture) + ".png")
                                   : Json(nullptr);
    return Json { { "id", id }, { "type", "2" }, { "title", title }, { "content", html }, { "readeNum", reads },
        { "likes", likes }, { "imgUrl", image }, { "isLike", false }, { "isRead", false },
        { "createTime", std::string(date) + " 10:00:00" } };
}

// A news picture: a landscape in the number's colours.
QByteArray newsPicture(int number)
{
    static const QColor grounds[] = { QColor(0x62, 0xB9, 0xF6), QColor(0x7D, 0xD4, 0x77), QColor(0xF3, 0xAF, 0x53),
        QColor(0xB6, 0x7B, 0xDE) };
    QImage image(372, 210, QImage::Format_RGB32);
    // One base colour gives three shades: lighter for the sky, plain for the sun and darker for
    // the hills. The number wraps at four, so 4 shares the first colour with 0, and abs() keeps a
    // negative number from indexing before the array.
    image.fill(grounds[std::abs(number) % 4].lighter(150));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(grounds[std::abs(number) % 4]);
    painter.drawEllipse(QPointF(290, 60), 28, 28);
    painter.setBrush(grounds[std::abs(number) % 4].darker(130));
    // The first and last points are the image's bottom corners (372 by 210), so the hills fill it
    // down to the lower edge.
    const QPointF hills[] = { { 0, 210 }, { 120, 90 }, { 220, 170 }, { 300, 120 }, { 372, 210 } };
    painter.drawPolygon(hills, 5);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The item with "{origin}" replaced by the address the client used.
Json withOrigin(Json item, const DemoRequest &request)
{
    // The address comes from the request's Host header, so the links lead back to the host and
    // port the client itself used. The item was passed by value, and the stored one keeps its
    // placeholder for the next request.
    const std::string origin = "http://" + request.raw().header("Host").toStdString() + "/api";
    for (const char *key : { "imgUrl", "content" }) {
        if (!item[key].is_string())
            continue;
        std::string value = item[key].get<std::string>();
        // The search resumes after the inserted address, not at its start, so the new text is
        // never scanned again and the loop ends even if it held the placeholder. Both keys may
        // contain several placeholders or none.
        for (size_t at = value.find(kOrigin); at != std::string::npos; at = value.find(kOrigin, at + origin.size()))
            value.replace(at, kOrigin.size(), origin);
        item[key] = value;
    }
    return item;
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    // 45 notices, one every seven hours back from now: three pages to scroll through.
    const QDateTime latest = QDateTime::currentDateTime().addSecs(-600);
    // A higher index means an older notice, which gives the newest-first order and makes the three
    // unread ones the latest. The last, index 44, lies 44 * 7 = 308 hours before the first. The
    // times are fixed here and do not move on while the service runs.
    for (int i = 0; i < 45; ++i)
        state->notices.push_back(notice(i, latest.addSecs(-i * 7 * 3600)));
    // The first one's body has a picture by a path and one by a full address.
    state->news = Json::array({
        newsItem("8001", "消费金融纠纷调解指引：调解前的准备、调解中的告知义务与调解协议的签署要点",
            "<h3>调解前的准备</h3><p>核实债务人身份与联系方式，整理借款合同、还款记录等证据。</p>"
            "<p><img src=\"/staticResource/news/1.png\" width=\"372\"/></p>"
            "<p>调解中应告知债务人权利义务，达成一致后签署调解协议。</p>"
            "<p><img src=\"" + kOrigin + "/staticResource/news/2.png\" width=\"372\"/></p>"
            "<p>更多说明见<a href=\"/help/mediation\">调解指引</a>。</p>",
            128, 16, "2026-12-01", 1),
        newsItem("8002", "诉讼费缴纳流程说明",
            "<p>立案后请在七日内缴纳诉讼费，逾期将按撤诉处理。缴费凭证请上传至案件材料。</p>", 75, 9,
            "2026-12-05", 2),
        newsItem("8004", "电子送达在执行案件中的适用",
            "<p>经受送达人同意，法院可通过电子方式送达诉讼文书，送达日期以系统记录为准。</p>", 61, 7,
            "2026-12-06", 3),
        newsItem("8005", "债务人失联情形下的财产线索查找",
            "<p>可申请法院通过网络执行查控系统查询债务人的存款、车辆、不动产等财产。</p>", 33, 2,
            "2026-12-07", 0),
        newsItem("8006", "还款协议的常见约定与风险提示",
            "<p>分期还款协议应明确每期金额与日期，并约定逾期一期即可就剩余款项申请执行。</p>", 20, 1,
            "2026-12-09", 4),
        newsItem("8003", "关于年底结案工作的通知",
            "<p>请各机构于 12 月 25 日前完成本年度结案材料的归档。</p>", 42, 3, "2026-12-08", 0),
        newsItem("8007", "系统维护公告",
            "<p>系统将于本周六 22:00 至 24:00 维护升级，期间暂停服务。</p>", 18, 0, "2026-12-10", 0),
    });
    // The last two are notices ("1").
    state->news[5]["type"] = "1";
    // These marks go by position: entries 5 and 6 are 8003 and 8007. Inserting or reordering items
    // above would turn other items into notices.
    state->news[6]["type"] = "1";
    return state;
}

// Returns a pointer into the shared list so that callers can change the item in place, or null for
// an unknown id.
Json *findNews(State &state, const QString &id)
{
    for (Json &item : state.news) {
        if (item["id"] == id.toStdString())
            return &item;
    }
    return nullptr;
}

} // namespace standin::messages

namespace standin {

void addMessageRoutes(DemoRouter &router, DemoSession &)
{
    using namespace standin::messages;
    auto state = initialState();
    const QString informationI = QStringLiteral("/user-service/informationI/");

    router.on(QStringLiteral("/msg-service/msgRecord/findPage"), [state](const DemoRequest &request) {
        // Without a signed-in member the answer is an empty page, not an error. The unread count
        // below uses the same test, so the two agree.
        if (!request.user() || !request.user()->member)
            return ok(pageOf(Json::array(), request));
        return ok(pageOf(state->notices, request));
    });
    router.on(QStringLiteral("/msg-service/msgRecord/readAll"), [state](const DemoRequest &) {
        // Marks the whole list, not just the page last fetched; the unread count is 0 from then
        // on, as no notice is added later.
        for (Json &one : state->notices)
            one["readFlag"] = "1";
        return ok(nullptr);
    });
    router.on(QStringLiteral("/msg-service/msgRecord/getUnReadCount"), [state](const DemoRequest &request) {
        if (!request.user() || !request.user()->member)
            return ok(0);
        int unread = 0;
        for (const Json &one : state->notices)
            unread += one["readFlag"] == "0" ? 1 : 0;
        return ok(unread);
    });

    router.on(informationI + QStringLiteral("loadInformationByPageDesc"), [state](const DemoRequest &request) {
        const QString type = request.criterion("type");
        Json rows = Json::array();
        // An empty type lists all seven items; "2" gives five and "1" two. The address is filled
        // in on copies before the rows are cut into a page.
        for (const Json &item : state->news) {
            if (type.isEmpty() || item["type"] == type.toStdString())
                rows.push_back(withOrigin(item, request));
        }
        // This one answers the page's rows as a bare list.
        return ok(pageOf(rows, request)["content"]);
    });
    router.onPrefix(informationI + QStringLiteral("updateReadeNum/"), [state](const DemoRequest &request) {
        // Each call counts, even for an item already read: 8001 goes from 128 to 129, then 130. An
        // unknown id changes nothing and still succeeds, unlike updateLikes.
        if (Json *item = findNews(*state, request.tailAt(0))) {
            (*item)["readeNum"] = (*item)["readeNum"].get<int>() + 1;
            (*item)["isRead"] = true;
        }
        return ok(nullptr);
    });
    router.onPrefix(informationI + QStringLiteral("updateLikes/"), [state](const DemoRequest &request) {
        Json *item = findNews(*state, request.tailAt(0));
        if (!item)
            return refused(QStringLiteral("资讯不存在"));
        // The second part of the path is the wanted state, not a toggle; anything other than
        // "true" means no like.
        const bool like = request.tailAt(1) == QLatin1String("true");
        // The count moves only when the state changes, so a repeated request does not count twice:
        // for 8001 "true" gives 17, "true" again leaves 17, and "false" returns it to 16.
        if (like != (*item)["isLike"].get<bool>()) {
            (*item)["isLike"] = like;
            (*item)["likes"] = (*item)["likes"].get<int>() + (like ? 1 : -1);
        }
        return ok(nullptr);
    });
    router.onPrefix(informationI + QStringLiteral("getInformationById/"), [state](const DemoRequest &request) {
        // Fetching an item leaves its read count and isRead alone; only updateReadeNum changes
        // those.
        if (Json *item = findNews(*state, request.tailAt(0)))
            return ok(withOrigin(*item, request));
        return refused(QStringLiteral("资讯不存在"));
    });
    router.onPrefix(QStringLiteral("/staticResource/news/"), [](const DemoRequest &request) {
        // The number is the part of the file name before the first dot: "3.png" gives 3. A name
        // that is not a number gives 0 and still gets a picture, in the first colour.
        return bytes(newsPicture(request.tailAt(0).section(u'.', 0, 0).toInt()), "image/png");
    });
}

} // namespace standin
