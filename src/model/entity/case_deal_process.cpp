/*
 * Reads one workflow task and turns its comma-separated definition key into the list of stages.
 */
#include "model/entity/case_deal_process.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

QList<LitigationStatus> CaseDealProcess::parse(const std::optional<QString> &taskDefinitionKey)
{
    QList<LitigationStatus> stages;
    if (!taskDefinitionKey)
        return stages;
    // Each piece gives one stage, so "a,,b" gives three, the middle one from an empty piece. An
    // empty but present key still gives one.
    for (const QStringView piece : QStringView(*taskDefinitionKey).split(u','))
        stages.append(getLitigationStatus(piece));
    return stages;
}

CaseDealProcess CaseDealProcess::fromJson(const Json &json)
{
    requireObject(json, "CaseDealProcess");
    CaseDealProcess process;
    process.taskId = textValue(member(json, "taskId"), "taskId");
    process.taskName = textValue(member(json, "taskName"), "taskName");
    process.processStatus = parse(textValue(member(json, "taskDefinitionKey"), "taskDefinitionKey"));
    return process;
}
