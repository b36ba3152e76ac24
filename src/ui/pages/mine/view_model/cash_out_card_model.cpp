/*
 * Loads the cards a cash-out can go to, keeps the chosen one and sends the application. initData
 * filters the cards by bill type and chooses the first, setCurrBankCard changes the choice, and
 * applyCash reads it. The application runs in two steps, an optional invoice upload and then the
 * request that carries the uploaded file's id.
 */
#include "ui/pages/mine/view_model/cash_out_card_model.h"

#include "net/api/http_error.h"
#include "net/service/bank_card_service.h"
#include "net/service/file_service.h"
#include "net/service/withdrawal_apply_service.h"
#include "view_model/base/toast_sink.h"
#include "view_model/company_select_model.h"

#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcCashOut, "chengxi.cashout")

CashOutCardModel::CashOutCardModel(QObject *parent)
    : BaseModel(parent)
{
}

QCoro::Task<bool> CashOutCardModel::initData(BillType billType)
{
    const auto apply = [this, billType](QList<BankCardInfo> &&cards) {
        // Personal cards are removed before the first card is picked, so an agent bill cannot
        // start out with one chosen.
        if (billType == BillType::agent)
            cards.removeIf([](const BankCardInfo &card) { return convertBankCardType(card.type) == BankCardType::person; });
        m_bankCards = std::move(cards);
        if (!m_bankCards.isEmpty())
            m_currBankCard = m_bankCards.first();
    };
    co_return co_await load(m_cardsSlot, Reload::first, bankCardService().bankCardList(), apply);
}

void CashOutCardModel::setCurrBankCard(const BankCardInfo &card)
{
    m_currBankCard = card;
    notifyListeners();
}

QCoro::Task<bool> CashOutCardModel::applyCash(QStringList billIds, BillType billType,
    std::optional<QString> invoicePath, std::optional<QString> invoiceType)
{
    // Without a chosen card nothing is uploaded or sent, and no toast is shown.
    if (!m_currBankCard)
        co_return false;
    // The card id and the company are copied before the first wait, so a choice changed during the
    // upload does not alter this application.
    const QString cardId = m_currBankCard->id;
    std::optional<QString> companyId;
    std::optional<QString> companyName;
    if (const std::optional<Company> &company = CompanySelectModel::sCompany()) {
        companyId = company->id;
        companyName = company->companyName;
    }
    try {
        std::optional<QString> invoice;
        if (invoicePath) {
            // A failed upload throws straight to the catch, so no application goes out without the
            // invoice it was given. Without a path, invoice stays unset and the upload is skipped.
            const FileUploadInfo uploaded = co_await fileService().upload(*invoicePath);
            invoice = uploaded.id;
        }
        co_await withdrawalApplyService().zeriziVerly(cardId, std::move(billIds), billTypeCode(billType),
            std::move(companyId), std::move(companyName), std::move(invoice), std::move(invoiceType));
        co_return true;
    } catch (...) {
        // The cause goes to the log only; the user sees the same short text whichever step failed.
        qCWarning(lcCashOut).noquote() << QStringLiteral("提现失败：") + failureKind(std::current_exception());
    }
    showToast(QStringLiteral("提现失败"));
    co_return false;
}

#include "moc_cash_out_card_model.cpp"
