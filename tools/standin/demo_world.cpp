#include "demo_world.h"

#include <cstdio>

using testsupport::CannedReply;
using testsupport::RecordedRequest;

namespace standin {

DemoWorld::DemoWorld(DemoOptions options)
{
    addUserRoutes(m_router, m_session, options);
    addOrganisationRoutes(m_router, m_session);
    addMessageRoutes(m_router, m_session);
    addCaseRoutes(m_router, m_session, m_cases);
    addMediationRoutes(m_router, m_session);
    addLitigationRoutes(m_router, m_session, m_cases, options);
    addTodoRoutes(m_router, m_session);
    addMoneyRoutes(m_router, m_session);
    addFileRoutes(m_router, m_session);
}

CannedReply DemoWorld::answer(const RecordedRequest &request)
{
    // The client's base address ends in "/api"; the routes are the service paths.
    QString path = request.path;
    if (path.startsWith(QLatin1String("/api/")))
        path.remove(0, 4);
    const QString token = QString::fromUtf8(request.header("Authorization"));
    // An ended sign-in is refused everywhere but where one signs in again.
    if (m_session.hasExpired(token) && !m_router.isOpen(path))
        return testsupport::FakeService::unauthorised(notSignedInMessage());
    DemoRequest demo(request, path, m_session.byToken(token));
    if (auto reply = m_router.answer(demo))
        return std::move(*reply);
    m_unrouted.append(path);
    std::fprintf(stderr, "standin: no demo route for %s %s\n", request.method.constData(), qPrintable(path));
    return refused(QStringLiteral("演示服务暂不支持此操作"));
}

} // namespace standin
