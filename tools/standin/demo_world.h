#pragma once

#include "demo_router.h"
#include "demo_session.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <string>

namespace standin {

// How the stand-in runs (scripts/run passes them on from the environment).
struct DemoOptions
{
    // The version check offers a new version, so the update dialog can be seen.
    bool offerUpdate = false;
    // Seconds until the demo reviewer passes a reported step; 0 leaves every
    // report waiting until the control route passes it.
    int reviewSeconds = 0;
    // Sends a notice's body to the client on the notice channel; false when
    // no client is connected. None: the stand-in has no channel.
    std::function<bool(const QByteArray &body)> sendNotice;
};

// One reported litigation step of a case, as its timeline shows it.
struct ReportedStep
{
    QString code; // the stage the report asks for
    QString reportTime;
    QString reviewStatus; // "0" waiting, "1" passed, "3" withdrawn
    QString reviewTime;
    std::string records; // the JSON object of the step's records the timeline shows
};

// Where a demo case stands: the cases area lists and shows it, the
// litigation area moves it on when a reported step passes review.
struct CaseProgress
{
    QString stage; // a litigation status code
    QString debtor;
    bool reviewing = false; // a reported step waits for review
    QList<ReportedStep> steps; // reported since the start, oldest first
};
using CaseBook = QHash<QString, CaseProgress>;

// The stand-in's demo world: every service area's records and routes, with
// their state held in memory for the run. Adding an area's demo data: see
// docs/ARCHITECTURE.md ("Stand-in service").
class DemoWorld
{
public:
    explicit DemoWorld(DemoOptions options = {});

    // Answers every request: a route's answer, or a refusal for a path no
    // area serves (logged in unrouted()).
    testsupport::CannedReply answer(const testsupport::RecordedRequest &request);

    const DemoSession &session() const { return m_session; }
    // The paths of requests no route took, in order.
    const QStringList &unrouted() const { return m_unrouted; }

private:
    DemoSession m_session;
    CaseBook m_cases;
    DemoRouter m_router;
    QStringList m_unrouted;
};

// Each area adds its routes; its records and state live in its own folder.
void addUserRoutes(DemoRouter &router, DemoSession &session, const DemoOptions &options);
void addOrganisationRoutes(DemoRouter &router, DemoSession &session);
void addMessageRoutes(DemoRouter &router, DemoSession &session);
void addCaseRoutes(DemoRouter &router, DemoSession &session, CaseBook &book);
void addMediationRoutes(DemoRouter &router, DemoSession &session);
void addLitigationRoutes(DemoRouter &router, DemoSession &session, CaseBook &book, const DemoOptions &options);
void addTodoRoutes(DemoRouter &router, DemoSession &session);
void addMoneyRoutes(DemoRouter &router, DemoSession &session);
void addFileRoutes(DemoRouter &router, DemoSession &session);

} // namespace standin
