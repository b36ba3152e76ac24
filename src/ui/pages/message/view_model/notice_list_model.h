#pragma once

#include "model/entity/message_info.h"
#include "view_model/base/base_refresh_list_model.h"

// The service notices, 40 to a page, in the service's order.
class NoticeListModel final : public BaseRefreshListModel<MessageInfo>
{
    Q_OBJECT
public:
    static constexpr int kNoticePageSize = 40;

    using BaseRefreshListModel<MessageInfo>::BaseRefreshListModel;
    using BaseRefreshListModel<MessageInfo>::loadData;

    [[nodiscard]] QCoro::Task<QList<MessageInfo>> loadData(int pageNum) override;
};

// The content line of a notice: each entry as label, "：", value and six
// blanks, in the service's order.
QString noticeContentText(const MessageInfo &message);
