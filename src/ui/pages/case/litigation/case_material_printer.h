#pragma once

#include "model/entity/case_doc_template_detail.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

// "一键打印" of a case's materials: the chosen entries (`need`) in list
// order, their files fetched all at once, built into one A4 document off the
// UI thread and printed onto the printer chosen in the print dialog.
class CaseMaterialPrinter
{
public:
    enum class Outcome { nothingToPrint, cancelled, printed, failed };

    // Shows "暂无组卷材料" or "请勾选组卷材料" before any dialog, and "打印出错"
    // when the document cannot be built or the print job fails.
    [[nodiscard]] static QCoro::Task<Outcome> printDocument(
        QList<CaseDocTemplateDetail> materials, std::optional<QString> caseNo);
};
