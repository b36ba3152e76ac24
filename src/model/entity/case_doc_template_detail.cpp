/*
 * Reads a catalogue entry and derives its names: fileName builds on docName, which chooses between
 * title and name according to isTemplate.
 */
#include "model/entity/case_doc_template_detail.h"

#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

using namespace JsonFields;

std::optional<QString> CaseDocTemplateDetail::docName() const
{
    // A present title wins even when it is empty. A template always yields a value, while another
    // entry without a name yields none.
    if (isTemplate)
        return titleName ? *titleName : name.value_or(QString());
    return name;
}

QString CaseDocTemplateDetail::fileName() const
{
    // The dot is added in every case: "claim" without a suffix becomes "claim.".
    return docName().value_or(QString()) + u'.' + fileSuffix.value_or(QString());
}

CaseDocTemplateDetail CaseDocTemplateDetail::fromJson(const Json &json)
{
    requireObject(json, "CaseDocTemplateDetail");
    CaseDocTemplateDetail detail;
    const auto text = [&json](std::string_view key) { return textValue(member(json, key), key); };
    detail.id = text("id");
    detail.projectEvidenceId = text("projectEvidenceId");
    detail.catalogId = text("catalogId");
    detail.code = text("code");
    checkText(json, "parentCode");
    detail.name = text("name");
    detail.titleName = text("titleName");
    detail.projectId = text("projectId");
    detail.assetPkgId = text("assetPkgId");
    detail.caseId = text("caseId");
    detail.isTemplate = flagValue(member(json, "isTemplate"), "isTemplate");
    detail.fileId = text("fileId");
    detail.fileSuffix = text("fileSuffix");
    checkText(json, "fileUrl");
    JsonTransformUtil::parseInt(member(json, "fileSize"));
    checkText(json, "createTime");
    checkText(json, "modifyTime");
    // Only the text "1" counts as chosen, unlike "isTemplate", which is read as a truth value.
    detail.need = isTextOne(member(json, "need"));
    return detail;
}
