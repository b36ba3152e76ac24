/*
 * Reads a to-do entry from JSON and offers its creation time and timeout as local date-times. Both
 * are stored as text and parsed on each request, so a text that is not a date does not fail the
 * read but gives no value when asked for.
 */
#include "model/entity/case_todo_info.h"

#include "model/entity/json_fields.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <nlohmann/json.hpp>

using namespace JsonFields;

std::optional<QDateTime> CaseTodoInfo::parseDateTime(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    // Date, then optionally a blank or "T", the time (fraction optional) and a zone.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-?(\d\d)-?(\d\d)(?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const auto match = pattern.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part in the match converts to 0, so a date without a time becomes
    // midnight.
    const auto number = [&match](int group) { return match.capturedView(group).toInt(); };
    const QDate date(number(1), number(2), number(3));
    int millisecond = 0;
    if (match.hasCaptured(7))
        millisecond = match.capturedView(7).left(3).toString().leftJustified(3, u'0').toInt();
    const QTime time(number(4), number(5), number(6), millisecond);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    // Without a zone the text is taken as local time already.
    if (!match.hasCaptured(8))
        return QDateTime(date, time);
    int offset = 0;
    // "Z" leaves the sign group empty, so the offset stays 0. "-05:30" gives 5 * 3600 + 30 * 60 =
    // 19800, then -19800 seconds.
    if (match.hasCaptured(9)) {
        offset = number(10) * 3600 + number(11) * 60;
        if (match.capturedView(9) == u"-")
            offset = -offset;
    }
    // Converting to local time makes results with and without a zone directly comparable and
    // displayable.
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

std::optional<QDateTime> CaseTodoInfo::createDateTime() const
{
    return parseDateTime(createTime);
}

std::optional<QDateTime> CaseTodoInfo::timeOutDateTime() const
{
    return parseDateTime(timeout);
}

CaseTodoInfo CaseTodoInfo::fromJson(const Json &json)
{
    requireObject(json, "CaseTodoInfo");
    CaseTodoInfo info;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    info.id = text("id");
    info.caseId = text("caseId");
    info.caseNo = text("caseNo");
    info.creditorName = text("creditorName");
    info.caseStage = getLitigationStatus(text("caseStage"));
    info.debtorName = text("debtorName");
    info.debtorDomicileArea = text("debtorDomicileArea");
    info.disposalAmount = JsonTransformUtil::parseDouble(member(json, "disposalAmount"));
    info.timeout = text("timeout");
    info.createTime = text("createTime");
    info.paymentType = text("paymentType");
    return info;
}
