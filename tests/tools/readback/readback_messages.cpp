#include "net/service/information_service.h"
#include "net/service/message_service.h"
#include "readback.h"


namespace readback {

void messageRows()
{
    // 45 notices.
    row("notices, page 1", [] { return count(messageService().getMessages(1, 20)); }, QStringLiteral("20"));
    row("notices, page 3", [] { return count(messageService().getMessages(3, 20)); }, QStringLiteral("5"));
    row("notices, page 2 of 30", [] { return count(messageService().getMessages(2, 30)); }, QStringLiteral("15"));
    row("notices, past the end", [] { return count(messageService().getMessages(4, 20)); }, QStringLiteral("0"));
    row("unread count", [] { return number(messageService().getUnReadCount()); }, QStringLiteral("3"));
    row("news", [] { return count(informationService().getInformationList(1, 20)); }, QStringLiteral("3"));
    row("news, notices only", [] {
        return count(informationService().getInformationList(1, 20, QStringLiteral("1")));
    }, QStringLiteral("1"));
    row("news read", [] { return record(informationService().readInformation(QStringLiteral("8001"))); }, QStringLiteral("record"));
    row("news like", [] {
        return record(informationService().praiseInformation(true, QStringLiteral("8001")));
    }, QStringLiteral("record"));
    row("news item", [] { return record(informationService().information(QStringLiteral("8001"))); }, QStringLiteral("record"));
}

} // namespace readback
