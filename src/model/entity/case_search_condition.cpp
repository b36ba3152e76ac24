/*
 * Turns the filter options in a service reply into a condition, and a condition into the query
 * sent back. The mediation and litigation shapes use different key names and separate status lists
 * but share the other fields. A refreshed condition is read with one of the from functions, then
 * merged with the previous one to keep the user's choices. The writers do not look at the selected
 * marks: they send every item in the lists, so a caller that wants only the chosen ones must trim
 * the lists first.
 */
#include "model/entity/case_search_condition.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

namespace {

// Keeps "no count" apart from zero: null gives an empty optional and 0 gives 0. A text such as "3"
// or a fraction such as 3.0 throws.
std::optional<qint64> countValue(const Json &value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        throw JsonReadError(std::string("processNumber: expected an integer count, got ") + value.type_name());
    return JsonTransformUtil::parseInt(value);
}

// The lenient map reader, without copying an object that is already there.
template<typename Visit> void forEachCount(const Json &raw, Visit visit)
{
    // A map that arrives as text is decoded into this local, which must outlive the loop because
    // counts refers to it. Otherwise counts refers straight to the caller's value.
    const Json decoded = raw.is_string() ? JsonTransformUtil::transformMap(raw) : Json();
    const Json &counts = raw.is_string() ? decoded : raw;
    // Anything that is not an object, null included, produces no visits, so the status list stays
    // empty without an error.
    if (!counts.is_object())
        return;
    for (const auto &[key, value] : counts.get_ref<const Json::object_t &>())
        visit(QString::fromStdString(key), countValue(value));
}

// Gives each new item the mark of the first old item that matches it. Unmatched new items keep
// their own mark, and old items that are no longer offered disappear. With old A selected and B
// not, new items A and C end as A selected, C not.
template<typename Item, typename Same> void carrySelection(QList<Item> &items, const QList<Item> &previous, Same same)
{
    if (previous.isEmpty())
        return;
    for (Item &item : items) {
        for (const Item &old : previous) {
            if (same(item, old)) {
                item.selected = old.selected;
                break;
            }
        }
    }
}

// Gives the shared converter a separate name, because inside Creditor a plain toJson would find
// the member function, which takes no argument.
Json jsonOrNull(const std::optional<QString> &value)
{
    return JsonFields::toJson(value);
}

} // namespace

Creditor Creditor::fromJson(const Json &json)
{
    requireObject(json, "Creditor");
    Creditor creditor;
    creditor.partyACoId = textValue(member(json, "partyACoId"), "partyACoId");
    creditor.partyACoName = textValue(member(json, "partyACoName"), "partyACoName");
    return creditor;
}

Json Creditor::toJson() const
{
    Json json = Json::object();
    json["partyACoId"] = jsonOrNull(partyACoId);
    json["partyACoName"] = jsonOrNull(partyACoName);
    return json;
}

// Areas of the litigation shape use the same two keys as creditors, so partyACoId holds an area's
// id here.
Area Area::fromLitigationJson(const Json &json)
{
    requireObject(json, "Area");
    Area area;
    area.partyACoId = textValue(member(json, "partyACoId"), "partyACoId");
    area.partyACoName = textValue(member(json, "partyACoName"), "partyACoName");
    return area;
}

Json Area::toLitigationJson() const
{
    Json json = Json::object();
    json["partyACoId"] = jsonOrNull(partyACoId);
    json["partyACoName"] = jsonOrNull(partyACoName);
    return json;
}

CaseSearchCondition CaseSearchCondition::fromMediateJson(const Json &json)
{
    requireObject(json, "CaseSearchCondition");
    CaseSearchCondition condition;
    // The field defaults to true, so only this reader has to set it.
    condition.isLitigation = false;
    for (const Json &name : JsonTransformUtil::transformList(member(json, "debtorDomicileAreas"))) {
        Area area;
        // In this shape an area is a bare text, so its id stays empty.
        area.partyACoName = textValue(name, "debtorDomicileAreas");
        condition.areas.append(area);
    }
    condition.creditors = readList<Creditor>(member(json, "creditorIds"));
    forEachCount(member(json, "processNumber"), [&condition](const QString &code, std::optional<qint64> count) {
        condition.mediateStatusNumbers.append({ getMediateStatus(code), count, false });
    });
    const Json &total = member(json, "mediateCaseNumber");
    // Null is refused here, although it is accepted for the single counts above. The litigation
    // reader passes its total straight to parseInt.
    if (!total.is_number_integer())
        throw JsonReadError(std::string("mediateCaseNumber: expected an integer, got ") + total.type_name());
    condition.total = JsonTransformUtil::parseInt(total);
    return condition;
}

CaseSearchCondition CaseSearchCondition::fromLitigationJson(const Json &json)
{
    requireObject(json, "CaseSearchCondition");
    CaseSearchCondition condition;
    for (const Json &element : JsonTransformUtil::transformList(member(json, "areaNames"))) {
        Area area = Area::fromLitigationJson(element);
        // Options without an id are left out, for areas and creditors alike, so merge can match
        // everything read here by id.
        if (area.partyACoId)
            condition.areas.append(area);
    }
    for (const Json &element : JsonTransformUtil::transformList(member(json, "partyACoIdAndName"))) {
        Creditor creditor = Creditor::fromJson(element);
        if (creditor.partyACoId)
            condition.creditors.append(creditor);
    }
    forEachCount(member(json, "processNumber"), [&condition](const QString &code, std::optional<qint64> count) {
        condition.litigationStatusNumbers.append({ getLitigationStatus(code), count, false });
    });
    condition.total = JsonTransformUtil::parseInt(member(json, "caseInfoNumber"));
    return condition;
}

Json CaseSearchCondition::toMediateJson() const
{
    Json json = Json::object();
    // With no status set this is an empty text, not null, unlike the optional fields below.
    json["mediateStatus"] = getCaseStatusCode(caseStatus).toStdString();
    json["likeSearchStr"] = jsonOrNull(keyword);
    json["lawyerCoId"] = jsonOrNull(lawyerCoId);
    json["maxSueAmount"] = jsonOrNull(maxSueAmount);
    json["minSueAmount"] = jsonOrNull(minSueAmount);
    Json names = Json::array();
    // Only names are sent. An area without a name still takes a place in the array, as null.
    for (const Area &area : areas)
        names.push_back(jsonOrNull(area.partyACoName));
    json["debtorDomicileAreas"] = std::move(names);
    Json creditorList = Json::array();
    for (const Creditor &creditor : creditors)
        creditorList.push_back(creditor.toJson());
    json["creditorIds"] = std::move(creditorList);
    json["processNumber"] = getMediateStatusMap(mediateStatusNumbers);
    return json;
}

Json CaseSearchCondition::toLitigationJson() const
{
    Json json = Json::object();
    // The same values go under other keys than in the mediation query: "status" and "likeStr"
    // here, "mediateStatus" and "likeSearchStr" there. The agency fee and average bid bounds are
    // sent in this shape alone.
    json["status"] = getCaseStatusCode(caseStatus).toStdString();
    json["lawyerCoId"] = jsonOrNull(lawyerCoId);
    json["likeStr"] = jsonOrNull(keyword);
    json["maxSueAmount"] = jsonOrNull(maxSueAmount);
    json["minSueAmount"] = jsonOrNull(minSueAmount);
    json["minAgencyFee"] = jsonOrNull(minAgencyFee);
    json["maxAgencyFee"] = jsonOrNull(maxAgencyFee);
    json["maxAverageBidAmount"] = jsonOrNull(maxAverageBidAmount);
    json["minAverageBidAmount"] = jsonOrNull(minAverageBidAmount);
    Json areaList = Json::array();
    for (const Area &area : areas)
        areaList.push_back(area.toLitigationJson());
    json["areaNames"] = std::move(areaList);
    Json creditorList = Json::array();
    for (const Creditor &creditor : creditors)
        creditorList.push_back(creditor.toJson());
    json["partyACoIdAndName"] = std::move(creditorList);
    json["processNumber"] = getLitigationStatusMap(litigationStatusNumbers);
    return json;
}

CaseSearchCondition &CaseSearchCondition::merge(const std::optional<CaseSearchCondition> &previous)
{
    // Points into the optional instead of copying it; an empty optional becomes a null pointer,
    // which changes nothing.
    return merge(previous ? &*previous : nullptr);
}

CaseSearchCondition &CaseSearchCondition::merge(const CaseSearchCondition *previous)
{
    if (!previous)
        return *this;
    // The bounds are overwritten even when the previous ones are empty. Keyword, case status and
    // lawyerCoId are not carried over, so the caller sets them where needed.
    minSueAmount = previous->minSueAmount;
    maxSueAmount = previous->maxSueAmount;
    minAverageBidAmount = previous->minAverageBidAmount;
    maxAverageBidAmount = previous->maxAverageBidAmount;
    maxAgencyFee = previous->maxAgencyFee;
    minAgencyFee = previous->minAgencyFee;
    // Areas of the mediation shape have no id: they are matched by name.
    carrySelection(areas, previous->areas, [](const Area &area, const Area &old) {
        // As soon as one side has an id, the ids alone decide: an area with id "7" does not match
        // one without an id, even under the same name.
        if (area.partyACoId || old.partyACoId)
            return area.partyACoId == old.partyACoId;
        return area.partyACoName == old.partyACoName;
    });
    carrySelection(creditors, previous->creditors,
        [](const Creditor &creditor, const Creditor &old) { return creditor.partyACoId == old.partyACoId; });
    // Only the status is compared, so an option whose count went from 5 to 3 stays selected.
    carrySelection(litigationStatusNumbers, previous->litigationStatusNumbers,
        [](const auto &item, const auto &old) { return item.status == old.status; });
    carrySelection(mediateStatusNumbers, previous->mediateStatusNumbers,
        [](const auto &item, const auto &old) { return item.status == old.status; });
    return *this;
}

Json CaseSearchCondition::getMediateStatusMap(const QList<MediateStatusAndNumber> &items)
{
    Json map = Json::object();
    // An item without a count is written as null, not skipped, so its code still appears in the
    // map.
    for (const auto &item : items)
        map[getMediateStatusCode(item.status).toStdString()] = item.count ? Json(*item.count) : Json();
    return map;
}

Json CaseSearchCondition::getLitigationStatusMap(const QList<LitigationStatusAndNumber> &items)
{
    Json map = Json::object();
    for (const auto &item : items)
        map[getLitigationStatusCode(item.status).toStdString()] = item.count ? Json(*item.count) : Json();
    return map;
}
