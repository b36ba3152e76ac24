#pragma once

#include "demo_router.h"
#include "demo_session.h"

#include <QStringList>

namespace standin {

// The stand-in's demo world: every service area's records and routes, with
// their state held in memory for the run. Adding an area's demo data: see
// docs/ARCHITECTURE.md ("Stand-in service").
class DemoWorld
{
public:
    DemoWorld();

    // Answers every request: a route's answer, or a refusal for a path no
    // area serves (logged in unrouted()).
    testsupport::CannedReply answer(const testsupport::RecordedRequest &request);

    const DemoSession &session() const { return m_session; }
    // The paths of requests no route took, in order.
    const QStringList &unrouted() const { return m_unrouted; }

private:
    DemoSession m_session;
    DemoRouter m_router;
    QStringList m_unrouted;
};

// Each area adds its routes; its records and state live in its own folder.
void addUserRoutes(DemoRouter &router, DemoSession &session);
void addOrganisationRoutes(DemoRouter &router, DemoSession &session);
void addMessageRoutes(DemoRouter &router, DemoSession &session);
void addCaseRoutes(DemoRouter &router, DemoSession &session);
void addMediationRoutes(DemoRouter &router, DemoSession &session);
void addLitigationRoutes(DemoRouter &router, DemoSession &session);
void addTodoRoutes(DemoRouter &router, DemoSession &session);
void addMoneyRoutes(DemoRouter &router, DemoSession &session);
void addFileRoutes(DemoRouter &router, DemoSession &session);

} // namespace standin
