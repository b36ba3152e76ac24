#include "ui/pages/home/view_model/information_model.h"

#include "net/api/http_reply.h"
#include "net/service/information_service.h"
#include "util/start_detached.h"

#include <QPointer>

namespace information_model {

QCoro::Task<void> countRead(QString id)
{
    try {
        co_await informationService().readInformation(id);
    } catch (...) {
        // A read that was not counted is not worth a word.
    }
}

} // namespace information_model

InformationModel::InformationModel(QObject *parent)
    : BaseRefreshListModel<InformationInfo>(parent)
{
}

QCoro::Task<QList<InformationInfo>> InformationModel::loadData(int pageNum)
{
    std::optional<QString> type;
    if (m_type == Type::notice)
        type = QStringLiteral("1");
    return informationService().getInformationList(pageNum, kPageSize, type);
}

QCoro::Task<void> InformationModel::information()
{
    QPointer<InformationModel> self(this);
    const QString id = m_info.id;
    // Each call is a selection: only the newest one's record may show.
    const quint64 selection = m_infoSlot.begin();
    InformationInfo record = co_await informationService().information(id);
    if (!self || !m_infoSlot.owns(selection))
        co_return;
    m_info = std::move(record);
    notifyListeners();
}

void InformationModel::readInformation()
{
    startDetached(information_model::countRead(m_info.id));
}

QCoro::Task<bool> InformationModel::praise()
{
    const bool like = !m_info.isLike;
    const QString id = m_info.id;
    QCoro::Task<HttpReply> praise = informationService().praiseInformation(like, id);
    const std::optional<HttpReply> praised = co_await submitRequest(std::move(praise), FailureToast::errorMessage);
    if (!praised)
        co_return false;
    // The record as it now stands, with its new count.
    QCoro::Task<void> reread = information();
    co_return co_await submitRequest(std::move(reread), FailureToast::errorMessage);
}

#include "moc_information_model.cpp"
