/*
 * Exercises the message and news services, pairing a label and a call with its expected text. The
 * notice rows probe paging at its edges, and the news rows cover the list, single items, reading
 * and liking. Two coroutines give readings that a count cannot: which kinds of picture address an
 * item holds, and how its like flag moves.
 */
#include "net/service/information_service.h"
#include "net/service/message_service.h"
#include "readback.h"


namespace readback {

namespace message_readings {

// The item's list picture and the pictures of its body, by the kind of address.
QCoro::Task<QString> pictures(QCoro::Task<InformationInfo> task)
{
    // The three tests below are independent and run in a fixed order, so an item with all three
    // kinds reads "picture,relative img,absolute img" whatever their order in the body.
    const InformationInfo item = co_await std::move(task);
    QStringList found;
    if (item.imgUrl.startsWith(QLatin1String("http://")))
        found << QStringLiteral("picture");
    // Matches exact text: src must be the first attribute, in double quotes, and the address must
    // start with a slash.
    if (item.content.contains(QLatin1String("<img src=\"/")))
        found << QStringLiteral("relative img");
    if (item.content.contains(QLatin1String("<img src=\"http://")))
        found << QStringLiteral("absolute img");
    co_return found.join(u',');
}

// Likes, then withdraws the like: the item's like flag after each.
QCoro::Task<QString> likeAndUnlike(QString id)
{
    // The four calls must run one after another, since each reading shows the effect of the change
    // before it. The last change withdraws the like, so the item ends up not liked.
    co_await informationService().praiseInformation(true, id);
    const InformationInfo liked = co_await informationService().information(id);
    co_await informationService().praiseInformation(false, id);
    const InformationInfo unliked = co_await informationService().information(id);
    // The first digit is the flag after liking, the second after withdrawing, hence "1 0".
    co_return QStringLiteral("%1 %2").arg(liked.isLike).arg(unliked.isLike);
}

} // namespace message_readings

void messageRows()
{
    // 45 notices.
    row("notices, page 1", [] { return count(messageService().getMessages(1, 20)); }, QStringLiteral("20"));
    // With 20 to a page, 45 notices fill two pages and leave 5 for the third.
    row("notices, page 3", [] { return count(messageService().getMessages(3, 20)); }, QStringLiteral("5"));
    // A page size of 30 leaves 15 on page 2, which shows that the size passed is the one used.
    row("notices, page 2 of 30", [] { return count(messageService().getMessages(2, 30)); }, QStringLiteral("15"));
    // Page 4 would start at notice 61, so an empty list is expected, not a failure.
    row("notices, past the end", [] { return count(messageService().getMessages(4, 20)); }, QStringLiteral("0"));
    row("unread count", [] { return number(messageService().getUnReadCount()); }, QStringLiteral("3"));
    row("news", [] { return count(informationService().getInformationList(1, 20)); }, QStringLiteral("7"));
    row("news, notices only", [] {
        return count(informationService().getInformationList(1, 20, QStringLiteral("1")));
    }, QStringLiteral("2"));
    row("news pictures", [] { return message_readings::pictures(informationService().information(QStringLiteral("8001"))); },
        QStringLiteral("picture,relative img,absolute img"));
    // Uses item 8002, because the plain like row below leaves its like on 8001.
    row("news like toggles", [] { return message_readings::likeAndUnlike(QStringLiteral("8002")); }, QStringLiteral("1 0"));
    row("news read", [] { return record(informationService().readInformation(QStringLiteral("8001"))); }, QStringLiteral("record"));
    row("news like", [] {
        return record(informationService().praiseInformation(true, QStringLiteral("8001")));
    }, QStringLiteral("record"));
    row("news item", [] { return record(informationService().information(QStringLiteral("8001"))); }, QStringLiteral("record"));
}

} // namespace readback
