#pragma once

#include "model/entity/help_item_info.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

// The help entries and the feedback form. No operation fails its caller.
class HelpFeedbackModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpFeedbackModel)
public:
    explicit HelpFeedbackModel(QObject *parent = nullptr);

    const QList<HelpItemInfo> &helpList() const { return m_helpList; }

    // Busy first when init; a failure keeps the entries and shows nothing.
    [[nodiscard]] QCoro::Task<bool> loadHelpList(bool init = false);
    // A failure is toasted.
    [[nodiscard]] QCoro::Task<bool> feedback(QString advice);

private:
    QList<HelpItemInfo> m_helpList;
    LoadSlot m_helpSlot;
};
