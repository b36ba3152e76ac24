#pragma once

#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QString>

// The income figures of the "我的" tab. A failed load is toasted and keeps
// the figures it had; the newest load owns them, an earlier answer is dropped.
class MineModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MineModel)
public:
    explicit MineModel(QObject *parent = nullptr);

    double cashOutAmount() const { return m_cashOutAmount; }
    const QString &pendingAmount() const { return m_pendingAmount; }
    const QString &cashOutTotal() const { return m_cashOutTotal; }

    // Loads the figures and notifies; never fails.
    [[nodiscard]] QCoro::Task<void> initData();

private:
    double m_cashOutAmount = 0;
    QString m_pendingAmount = QStringLiteral("0.00");
    QString m_cashOutTotal = QStringLiteral("0.00");
    LoadSlot m_figuresSlot;
};
