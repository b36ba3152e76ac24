#pragma once

#include "model/entity/case_doc_template_detail.h"
#include "util/json_transform_util.h"

#include <QList>
#include <QString>

#include <optional>

// One node of an evidence catalogue with its entries. The catalogue is flat
// for the client: nested nodes under "children" are not read.
struct CaseDocTemplateInfo
{
    std::optional<QString> name;
    QList<CaseDocTemplateDetail> evidenceDetails;

    static CaseDocTemplateInfo fromJson(const Json &json);
};
