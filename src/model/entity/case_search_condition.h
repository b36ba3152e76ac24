#pragma once

#include "model/entity/case_litigation_status.h"
#include "model/entity/case_status.h"
#include "model/entity/mediate_status.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// A creditor option of a case-list filter.
struct Creditor
{
    std::optional<QString> partyACoId;
    std::optional<QString> partyACoName;
    bool selected = false;

    static Creditor fromJson(const Json &json);
    Json toJson() const;
};

// An area option (debtor domicile or jurisdiction). An area of the mediation
// shape carries its name alone.
struct Area
{
    std::optional<QString> partyACoId;
    std::optional<QString> partyACoName; // the area's name
    bool selected = false;

    static Area fromLitigationJson(const Json &json);
    Json toLitigationJson() const;
};

struct MediateStatusAndNumber
{
    MediateStatus status = MediateStatus::pending;
    std::optional<qint64> count;
    bool selected = false;
};

struct LitigationStatusAndNumber
{
    LitigationStatus status = LitigationStatus::pending;
    std::optional<qint64> count;
    bool selected = false;
};

// The filter of the case lists: the options that the service offers for the
// list shown, and the query that the user applies, in the mediation or the
// litigation shape.
struct CaseSearchCondition
{
    std::optional<CaseStatus> caseStatus;
    bool isLitigation = true;
    std::optional<QString> keyword;
    std::optional<QString> lawyerCoId;
    // Bounds exactly as typed; never parsed here.
    std::optional<QString> minSueAmount;
    std::optional<QString> maxSueAmount;
    std::optional<QString> minAverageBidAmount;
    std::optional<QString> maxAverageBidAmount;
    std::optional<QString> maxAgencyFee;
    std::optional<QString> minAgencyFee;
    QList<Area> areas;
    QList<Creditor> creditors;
    QList<LitigationStatusAndNumber> litigationStatusNumbers;
    QList<MediateStatusAndNumber> mediateStatusNumbers;
    qint64 total = 0;

    static CaseSearchCondition fromMediateJson(const Json &json);
    static CaseSearchCondition fromLitigationJson(const Json &json);
    // The searchExample maps; absent values are written as null.
    Json toMediateJson() const;
    Json toLitigationJson() const;
    // Carries the previous options' amount bounds and selections onto these
    // new options; counts, names and the total stay the new ones.
    CaseSearchCondition &merge(const std::optional<CaseSearchCondition> &previous);
    CaseSearchCondition &merge(const CaseSearchCondition *previous);

    // code → count, in list order; a later item with the same code wins.
    static Json getMediateStatusMap(const QList<MediateStatusAndNumber> &items);
    static Json getLitigationStatusMap(const QList<LitigationStatusAndNumber> &items);
};
