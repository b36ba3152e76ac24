/*
 * Reads service notices and pages of them, and maps each notice's command code to an enum value
 * and that value to a Chinese title. The code passes through getMessageCommand() while the notice
 * is read; the title is looked up separately from the enum. The parameters are held in a shared
 * immutable object, and contentObject() gives access to them even when a notice was never filled
 * from JSON.
 */
#include "model/entity/message_info.h"

#include "model/entity/code_table.h"
#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

using namespace JsonFields;

namespace {

// Compared in this order; cash has two codes.
constexpr std::array<codetable::Row<MessageCommand>, 16> commandCodes { {
    { MessageCommand::sysMsg, "101" },
    { MessageCommand::userMsg, "102" },
    { MessageCommand::userJoinApply, "1020101" },
    { MessageCommand::userJoinReviewed, "1020202" },
    { MessageCommand::userJoined, "1020302" },
    { MessageCommand::userExitCompany, "1020303" },
    { MessageCommand::agencyReviewed, "1020304" },
    { MessageCommand::caseMsg, "103" },
    { MessageCommand::caseReviewed, "1030101" },
    { MessageCommand::caseUpdate, "1030202" },
    { MessageCommand::compromise, "1030203" },
    { MessageCommand::mediated, "1030204" },
    { MessageCommand::repayment, "1030301" },
    { MessageCommand::prepayment, "1030302" },
    { MessageCommand::cash, "1020305" },
    { MessageCommand::cash, "1020306" },
} };

const Json &emptyObject()
{
    // Built on first use and kept until the program ends, so callers may hold the reference. It is
    // an empty object rather than null, so it can be searched like real content.
    static const Json object = Json::object();
    return object;
}

} // namespace

MessageCommand getMessageCommand(const std::optional<QString> &code)
{
    // A code must match a whole entry: "1020101" gives userJoinApply, although it begins with the
    // "102" of userMsg. One that is not in the table gives newMsg.
    return code ? codetable::valueOf(commandCodes, QStringView(*code)).value_or(MessageCommand::newMsg)
                : MessageCommand::newMsg;
}

QString getMessageCommandDesc(MessageCommand command)
{
    // There is no default label, so a compiler that checks enum switches can point out a command
    // added without a title.
    switch (command) {
    case MessageCommand::sysMsg:
        return QStringLiteral("系统通知");
    case MessageCommand::userMsg:
        return QStringLiteral("用户消息");
    case MessageCommand::userJoinApply:
        return QStringLiteral("申请加入机构通知");
    // Two commands share this title, so the text cannot be used to get the command back.
    case MessageCommand::userJoinReviewed:
    case MessageCommand::userJoined:
        return QStringLiteral("加入机构通知");
    case MessageCommand::userExitCompany:
        return QStringLiteral("退出机构通知");
    case MessageCommand::agencyReviewed:
        return QStringLiteral("机构审核通知");
    case MessageCommand::caseMsg:
        return QStringLiteral("案件通知");
    case MessageCommand::caseReviewed:
        return QStringLiteral("案件审核通知");
    case MessageCommand::caseUpdate:
        return QStringLiteral("案件处置通知");
    case MessageCommand::compromise:
        return QStringLiteral("达成和解通知");
    case MessageCommand::mediated:
        return QStringLiteral("达成调解解通知");
    case MessageCommand::repayment:
        return QStringLiteral("还款通知");
    case MessageCommand::prepayment:
        return QStringLiteral("提前还款通知");
    case MessageCommand::cash:
        return QStringLiteral("提现通知");
    // Leaves the switch for the general title below, which also serves a value outside the enum.
    case MessageCommand::newMsg:
        break;
    }
    return QStringLiteral("新通知");
}

MessageInfo MessageInfo::fromJson(const Json &json)
{
    requireObject(json, "MessageInfo");
    MessageInfo message;
    // Only the type of these keys matters: text or null passes and is dropped, anything else fails
    // the notice.
    for (const char *key :
        { "id", "businessRecordId", "type", "sendType", "senderId", "senderName", "receiverId", "receiverName" })
        checkText(json, key);
    message.title = text(json, "title");
    // Copies of a message share this one object instead of duplicating the parameters; the const
    // element type keeps one copy from changing what another sees.
    message.content = std::make_shared<const Json>(JsonTransformUtil::transformMap(member(json, "content")));
    // An unknown text is tolerated and gives newMsg, but a code sent as the number 101 fails in
    // text() before the lookup.
    message.command = getMessageCommand(text(json, "command"));
    checkText(json, "readFlag");
    checkText(json, "handleFlag");
    message.createTime = text(json, "createTime");
    checkText(json, "modifyTime");
    return message;
}

// The pointer is null in a default-constructed message, hence the fallback. Otherwise the
// reference lasts only as long as some message still holds the content.
const Json &MessageInfo::contentObject() const
{
    return content ? *content : emptyObject();
}

MessageInfoResponse MessageInfoResponse::fromJson(const Json &json)
{
    requireObject(json, "MessageInfoResponse");
    MessageInfoResponse page;
    // Rows keep the order of the list, and an exception from one notice fails the page.
    page.content = readList<MessageInfo>(member(json, "content"));
    return page;
}
