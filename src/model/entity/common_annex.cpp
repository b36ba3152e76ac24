/*
 * Converts attachments between JSON, CommonAnnex and the FileUploadInfo of a stored file. One
 * constant table pairs each AnnexType with its code and serves both directions, so fromJson and
 * toJson agree on the codes. A code outside the table becomes no type on reading, so toJson cannot
 * write it back.
 */
#include "model/entity/common_annex.h"

#include "model/entity/code_table.h"
#include "model/entity/json_fields.h"

#include <nlohmann/json.hpp>

#include <array>

using namespace JsonFields;

namespace {

// The kinds of certificate the organisation review asks for.
constexpr std::array<codetable::Row<AnnexType>, 5> annexCodes { {
    { AnnexType::businessLicense, "1111" },
    { AnnexType::corporateIdCardFront, "1211" },
    { AnnexType::corporateIdCardBack, "1221" },
    { AnnexType::adminIdCardFront, "1212" },
    { AnnexType::adminIdCardBack, "1222" },
} };

// Null stays null; a text is an integer or null; a number is truncated;
// anything else fails.
std::optional<qint64> optionalSize(const Json &value)
{
    std::optional<qint64> size;
    if (value.is_string()) {
        bool ok = false;
        // Failure shows only in ok: " 12 " gives 12, while "", "1.5" or a number beyond 64 bits
        // leaves the size empty, not 0.
        const qint64 parsed = QString::fromStdString(value.get_ref<const std::string &>()).trimmed().toLongLong(&ok);
        if (ok)
            size = parsed;
    } else if (value.is_number()) {
        size = JsonTransformUtil::parseInt(value);
    } else if (!value.is_null()) {
        // A boolean, an array or an object ends here, with a message such as "fileSize: unexpected
        // boolean".
        throw JsonReadError(std::string("fileSize: unexpected ") + value.type_name());
    }
    return size;
}

} // namespace

std::optional<QString> getAnnexTypeCode(std::optional<AnnexType> type)
{
    // The type is tested before it is dereferenced; no type and a type without a row both end as a
    // null row and give no code.
    const auto *row = type ? codetable::rowOf(annexCodes, *type) : nullptr;
    return row ? std::optional(codetable::codeText(*row)) : std::nullopt;
}

std::optional<AnnexType> getAnnexType(const std::optional<QString> &code)
{
    // The match is exact: "1211" gives corporateIdCardFront, while " 1211" or "1233" gives none.
    return code ? codetable::valueOf(annexCodes, QStringView(*code)) : std::nullopt;
}

CommonAnnex CommonAnnex::fromUpload(const FileUploadInfo &file, std::optional<AnnexType> type)
{
    // The annex's own id, caseId, createTime and the modifying user stay unset, since the upload
    // is not asked for them.
    CommonAnnex annex;
    annex.fileId = file.id;
    annex.fileName = file.fileName;
    annex.fileSize = file.fileSize;
    annex.fileSuffix = file.fileSuffix;
    annex.fileUrl = file.fileUrl;
    annex.modifyTime = file.createTime;
    annex.typeCode = type;
    return annex;
}

CommonAnnex CommonAnnex::fromJson(const Json &json)
{
    requireObject(json, "CommonAnnex");
    CommonAnnex annex;
    annex.caseId = text(json, "caseId");
    annex.createTime = text(json, "createTime");
    annex.fileId = text(json, "fileId");
    annex.fileName = text(json, "fileName");
    annex.fileSize = optionalSize(member(json, "fileSize"));
    annex.fileSuffix = text(json, "fileSuffix");
    annex.fileUrl = text(json, "fileUrl");
    annex.id = text(json, "id");
    annex.modifyTime = text(json, "modifyTime");
    annex.modifyUserId = text(json, "modifyUserId");
    annex.modifyUserName = text(json, "modifyUserName");
    annex.typeCode = getAnnexType(text(json, "typeCode"));
    return annex;
}

Json CommonAnnex::toJson() const
{
    Json json = Json::object();
    json["caseId"] = JsonFields::toJson(caseId);
    json["createTime"] = JsonFields::toJson(createTime);
    json["fileId"] = JsonFields::toJson(fileId);
    json["fileName"] = JsonFields::toJson(fileName);
    // An unknown size is written as JSON null, so the key is present either way and 0 keeps its
    // meaning of an empty file.
    json["fileSize"] = fileSize ? Json(*fileSize) : Json();
    json["fileSuffix"] = JsonFields::toJson(fileSuffix);
    json["fileUrl"] = JsonFields::toJson(fileUrl);
    json["id"] = JsonFields::toJson(id);
    json["modifyTime"] = JsonFields::toJson(modifyTime);
    json["modifyUserId"] = JsonFields::toJson(modifyUserId);
    json["modifyUserName"] = JsonFields::toJson(modifyUserName);
    json["typeCode"] = JsonFields::toJson(getAnnexTypeCode(typeCode));
    return json;
}

FileUploadInfo CommonAnnex::toFileUploadInfo() const
{
    FileUploadInfo file;
    // The upload's id is the annex's fileId, not the annex's own id; fromUpload pairs them the
    // same way.
    file.id = fileId;
    file.fileName = fileName;
    file.fileSuffix = fileSuffix;
    file.fileUrl = fileUrl;
    file.fileSize = fileSize;
    file.createTime = createTime;
    return file;
}
