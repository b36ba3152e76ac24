/*
 * Loads the help entries and sends the user's feedback, both through the base class's request
 * helpers, which report the outcome as a bool.
 */
#include "ui/pages/mine/view_model/help_feedback_model.h"

#include "net/service/user_service.h"

#include <QPointer>

HelpFeedbackModel::HelpFeedbackModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<bool> HelpFeedbackModel::loadHelpList(bool init)
{
    // The entries are replaced as a whole, and only by an answer that is handed to this function.
    const auto apply = [this](QList<HelpItemInfo> &&entries) { m_helpList = std::move(entries); };
    co_return co_await load(m_helpSlot, init ? Reload::first : Reload::pull, userService().helpList(), apply);
}

QCoro::Task<bool> HelpFeedbackModel::feedback(QString advice)
{
    QCoro::Task<void> request = userService().feedback(std::move(advice));
    // The text has been moved into the request, so a caller who wants to send it again needs its
    // own copy.
    co_return co_await submitRequest(std::move(request), FailureToast::message);
}

#include "moc_help_feedback_model.cpp"
