/*
 * Supplies the list's pages from the message service and turns a notice's content object into one
 * line of text.
 */
#include "ui/pages/message/view_model/notice_list_model.h"

#include "net/service/message_service.h"

#include <nlohmann/json.hpp>

QCoro::Task<QList<MessageInfo>> NoticeListModel::loadData(int pageNum)
{
    return messageService().getMessages(pageNum, kNoticePageSize);
}

QString noticeContentText(const MessageInfo &message)
{
    QString text;
    for (const auto &[label, value] : message.contentObject().items()) {
        text += QString::fromStdString(label) + QStringLiteral("：");
        // Strings are taken unquoted, while other values appear as JSON text: a label with 1 gives
        // "1", one with null gives "null".
        text += value.is_string() ? QString::fromStdString(value.get<std::string>())
                                  : QString::fromStdString(value.is_null() ? std::string("null") : value.dump());
        text += QStringLiteral("      ");
    }
    return text;
}

#include "moc_notice_list_model.cpp"
