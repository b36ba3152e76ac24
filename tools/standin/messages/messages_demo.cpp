// The messages and news area: service notices with their unread count,
// news items with reads and likes.
#include "demo_world.h"

#include <QDate>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include <memory>

namespace standin::messages {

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
    return Json { { "id", "n" + std::to_string(index + 1) }, { "businessRecordId", caseNo }, { "type", "1" },
        { "sendType", "1" }, { "senderId", "0" }, { "senderName", "系统" }, { "receiverId", "9001" },
        { "receiverName", "林澄" }, { "title", kind.title }, { "content", content.dump() },
        { "command", kind.command }, { "readFlag", index < 3 ? "0" : "1" }, { "handleFlag", "0" },
        { "createTime", when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString() },
        { "modifyTime", nullptr } };
}

Json newsItem(const char *id, const char *title, const char *html, int reads, int likes, const char *date)
{
    return Json { { "id", id }, { "type", "2" }, { "title", title }, { "content", html }, { "readeNum", reads },
        { "likes", likes }, { "imgUrl", nullptr }, { "isLike", false }, { "isRead", false },
        { "createTime", std::string(date) + " 10:00:00" } };
}

std::shared_ptr<State> initialState()
{
    auto state = std::make_shared<State>();
    // 45 notices, one every seven hours back from now: three pages to scroll through.
    const QDateTime latest = QDateTime::currentDateTime().addSecs(-600);
    for (int i = 0; i < 45; ++i)
        state->notices.push_back(notice(i, latest.addSecs(-i * 7 * 3600)));
    state->news = Json::array({
        newsItem("8001", "消费金融纠纷调解指引",
            "<h3>调解前的准备</h3><p>核实债务人身份与联系方式，整理借款合同、还款记录等证据。</p>"
            "<p>调解中应告知债务人权利义务，达成一致后签署调解协议。</p>",
            128, 16, "2026-12-01"),
        newsItem("8002", "诉讼费缴纳流程说明",
            "<p>立案后请在七日内缴纳诉讼费，逾期将按撤诉处理。缴费凭证请上传至案件材料。</p>", 75, 9,
            "2026-12-05"),
        newsItem("8003", "关于年底结案工作的通知",
            "<p>请各机构于 12 月 25 日前完成本年度结案材料的归档。</p>", 42, 3, "2026-12-08"),
    });
    // The last one is a notice ("1").
    state->news[2]["type"] = "1";
    return state;
}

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
        if (!request.user() || !request.user()->member)
            return ok(pageOf(Json::array(), request));
        return ok(pageOf(state->notices, request));
    });
    router.on(QStringLiteral("/msg-service/msgRecord/readAll"), [state](const DemoRequest &) {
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
        for (const Json &item : state->news) {
            if (type.isEmpty() || item["type"] == type.toStdString())
                rows.push_back(item);
        }
        // This one answers the page's rows as a bare list.
        return ok(pageOf(rows, request)["content"]);
    });
    router.onPrefix(informationI + QStringLiteral("updateReadeNum/"), [state](const DemoRequest &request) {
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
        const bool like = request.tailAt(1) == QLatin1String("true");
        if (like != (*item)["isLike"].get<bool>()) {
            (*item)["isLike"] = like;
            (*item)["likes"] = (*item)["likes"].get<int>() + (like ? 1 : -1);
        }
        return ok(nullptr);
    });
    router.onPrefix(informationI + QStringLiteral("getInformationById/"), [state](const DemoRequest &request) {
        if (Json *item = findNews(*state, request.tailAt(0)))
            return ok(*item);
        return refused(QStringLiteral("资讯不存在"));
    });
}

} // namespace standin
