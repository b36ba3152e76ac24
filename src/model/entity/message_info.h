#pragma once

#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// What a service notice is about. An unknown or missing code is newMsg.
enum class MessageCommand {
    sysMsg,
    userMsg,
    userJoinApply,
    userJoinReviewed,
    userJoined,
    userExitCompany,
    agencyReviewed,
    caseMsg,
    caseReviewed,
    caseUpdate,
    compromise,
    mediated,
    repayment,
    prepayment,
    cash,
    newMsg,
};

MessageCommand getMessageCommand(const std::optional<QString> &code);
QString getMessageCommandDesc(MessageCommand command);

// One service notice.
struct MessageInfo
{
    std::optional<QString> title;
    // The notice's parameters, in the service's order; an object, shared and
    // never changed. Read it through contentObject().
    std::shared_ptr<const Json> content;
    MessageCommand command = MessageCommand::newMsg;
    std::optional<QString> createTime;

    static MessageInfo fromJson(const Json &json);
    // The content object; empty when none was read.
    const Json &contentObject() const;
};

// A page of notices; only its rows are read.
struct MessageInfoResponse
{
    QList<MessageInfo> content;

    static MessageInfoResponse fromJson(const Json &json);
};
