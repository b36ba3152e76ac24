#pragma once

#include "model/entity/file_upload_info.h"

#include <QString>

#include <optional>

// The kind of an attachment of an organisation application.
enum class AnnexType {
    businessLicense, // "1111"
    corporateIdCardFront, // "1211"
    corporateIdCardBack, // "1221"
    adminIdCardFront, // "1212"
    adminIdCardBack, // "1222"
};

std::optional<QString> getAnnexTypeCode(std::optional<AnnexType> type);
std::optional<AnnexType> getAnnexType(const std::optional<QString> &code);

// One attachment: a stored file with its kind.
struct CommonAnnex
{
    std::optional<QString> caseId;
    std::optional<QString> createTime;
    std::optional<QString> fileId;
    std::optional<QString> fileName;
    std::optional<qint64> fileSize;
    std::optional<QString> fileSuffix;
    std::optional<QString> fileUrl;
    std::optional<QString> id;
    std::optional<QString> modifyTime;
    std::optional<QString> modifyUserId;
    std::optional<QString> modifyUserName;
    std::optional<AnnexType> typeCode;

    // A fresh upload's attachment: the upload's time becomes the modification time.
    static CommonAnnex fromUpload(const FileUploadInfo &file, std::optional<AnnexType> type);
    static CommonAnnex fromJson(const Json &json);
    Json toJson() const;
    FileUploadInfo toFileUploadInfo() const;
};
