#include "ui/pages/mine/view_model/help_feedback_model.h"

#include "net/service/user_service.h"
#include "ui/pages/mine/view_model/report_failure.h"

#include <QPointer>

HelpFeedbackModel::HelpFeedbackModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<bool> HelpFeedbackModel::loadHelpList(bool init)
{
    QPointer<HelpFeedbackModel> self(this);
    if (init)
        setBusy();
    try {
        QList<HelpItemInfo> entries = co_await userService().helpList();
        if (!self)
            co_return false;
        m_helpList = std::move(entries);
        setIdle();
        co_return true;
    } catch (...) {
        if (self)
            setError(std::current_exception());
    }
    co_return false;
}

QCoro::Task<bool> HelpFeedbackModel::feedback(QString advice)
{
    QPointer<HelpFeedbackModel> self(this);
    try {
        co_await userService().feedback(std::move(advice));
        co_return true;
    } catch (...) {
        if (self)
            reportFailure(*this, std::current_exception());
    }
    co_return false;
}
