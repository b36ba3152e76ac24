#include "model/entity/case_repayment_status.h"

std::optional<CaseRepaymentStatus> getCaseRepaymentStatus(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == u"0")
        return CaseRepaymentStatus::unRepay;
    if (*code == u"1")
        return CaseRepaymentStatus::inRepayment;
    if (*code == u"2")
        return CaseRepaymentStatus::repaid;
    if (*code == u"3")
        return CaseRepaymentStatus::timedOut;
    if (*code == u"5")
        return CaseRepaymentStatus::abolished;
    return std::nullopt;
}

std::optional<QString> getCaseRepaymentStatusCode(std::optional<CaseRepaymentStatus> status)
{
    if (!status)
        return std::nullopt;
    switch (*status) {
    case CaseRepaymentStatus::unRepay:
        return QStringLiteral("0");
    case CaseRepaymentStatus::inRepayment:
        return QStringLiteral("1");
    case CaseRepaymentStatus::repaid:
        return QStringLiteral("2");
    case CaseRepaymentStatus::timedOut:
        return QStringLiteral("3");
    case CaseRepaymentStatus::abolished:
        return QStringLiteral("5");
    }
    return std::nullopt;
}

QString getCaseRepaymentStatusDesc(std::optional<CaseRepaymentStatus> status)
{
    if (!status)
        return {};
    switch (*status) {
    case CaseRepaymentStatus::unRepay:
        return QStringLiteral("待还款");
    case CaseRepaymentStatus::inRepayment:
        return QStringLiteral("还款中");
    case CaseRepaymentStatus::repaid:
        return QStringLiteral("已结清");
    case CaseRepaymentStatus::timedOut:
        return QStringLiteral("已超时");
    case CaseRepaymentStatus::abolished:
        return QStringLiteral("已作废");
    }
    return {};
}

std::optional<RepaymentSourceType> getRepaymentSourceType(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == u"2")
        return RepaymentSourceType::mediation;
    if (*code == u"3")
        return RepaymentSourceType::litigation;
    if (*code == u"4" || *code == u"5")
        return RepaymentSourceType::prepayment;
    if (*code == u"6")
        return RepaymentSourceType::execution;
    return std::nullopt;
}

std::optional<CaseRepaymentReviewStatus> getCaseRepaymentReviewStatus(const std::optional<QString> &code)
{
    if (!code)
        return std::nullopt;
    if (*code == u"0")
        return CaseRepaymentReviewStatus::pending;
    if (*code == u"1")
        return CaseRepaymentReviewStatus::reviewed;
    if (*code == u"2")
        return CaseRepaymentReviewStatus::fail;
    return std::nullopt;
}
