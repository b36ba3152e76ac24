#pragma once

#include "model/entity/message_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>

#include <optional>

// The messages tab's model: the newest service notice.
class MessageModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageModel)
public:
    explicit MessageModel(QObject *parent = nullptr);
    ~MessageModel() override;

    const std::optional<MessageInfo> &latestMessage() const { return m_latestMessage; }

    // Loads the newest notice; never fails (a failure keeps the one shown).
    // When loads overlap, the newest one's answer is kept.
    [[nodiscard]] QCoro::Task<void> getLatestMessage();

private:
    std::optional<MessageInfo> m_latestMessage;
    LoadSlot m_latestSlot;
};
