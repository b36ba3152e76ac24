#pragma once

#include "model/entity/information_info.h"
#include "view_model/base/base_refresh_list_model.h"

#include <QCoro/QCoroTask>

// News items, 20 a page: recommended items (no type) or announcements ("1").
// The detail view's model holds the item it shows in `info`.
class InformationModel final : public BaseRefreshListModel<InformationInfo>
{
    Q_OBJECT
public:
    enum class Type { recommend, notice };

    explicit InformationModel(QObject *parent = nullptr);

    Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    const InformationInfo &info() const { return m_info; }
    void setInfo(InformationInfo info) { m_info = std::move(info); }

    using BaseRefreshListModel<InformationInfo>::loadData;
    [[nodiscard]] QCoro::Task<QList<InformationInfo>> loadData(int pageNum) override;

    // Replaces `info` by the full record of its id and notifies; a failure
    // reaches the caller. A record that comes back after another item was
    // set is dropped (the newest selection wins).
    [[nodiscard]] QCoro::Task<void> information();
    // Counts one read of `info` without waiting; a failure is ignored.
    void readInformation();
    // Likes `info`, or withdraws the like, then reloads it. A failure is
    // toasted and answers false.
    [[nodiscard]] QCoro::Task<bool> praise();

private:
    Type m_type = Type::recommend;
    InformationInfo m_info;
    LoadSlot m_infoSlot;
};
