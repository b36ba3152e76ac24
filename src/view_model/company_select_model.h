#pragma once

#include "model/entity/company.h"
#include "view_model/base/base_model.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <optional>

// The user's organisations and the selected one, kept per mobile number in
// the store so that pages have a selection at once after start. Companies
// compare by their stored JSON form. When loads overlap, the answer of the
// newest load wins; an older load's late answer (or failure) is dropped.
// The view state is never changed: the base only notifies.
class CompanySelectModel final : public BaseModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CompanySelectModel)
public:
    explicit CompanySelectModel(QObject *parent = nullptr);
    ~CompanySelectModel() override;

    // The app-wide instance, or null before start-up created it.
    static CompanySelectModel *instance();
    // preLoad on the app-wide instance, without waiting.
    static void startPreLoad();
    // The selection of the app-wide model, for code that cannot reach it;
    // none once the model that made it is gone.
    static const std::optional<Company> &sCompany();
    // Its id; none without a selection.
    static std::optional<QString> sCompanyId();

    const QList<Company> &companies() const { return m_companies; }
    const std::optional<Company> &selectedCompany() const { return m_selectedCompany; }
    bool listUnchanged() const { return m_listUnchanged; }
    // A load of the list is on its way, and its answer will apply.
    bool loading() const { return m_loading != 0 && m_loading == m_loadGeneration; }

    // The cached list without notifying, then the service's; fails silently.
    [[nodiscard]] QCoro::Task<void> preLoad();
    // The service's list; a failure is toasted and changes nothing.
    [[nodiscard]] QCoro::Task<void> loadData();
    void setSelectedCompanies(const QList<Company> &list, bool notify = true);
    // Sign-out: forgets the list and the selection in memory (the store keeps
    // them per user) and drops any answer still on its way. Nobody is told:
    // the pages of the signed-out root go with it.
    void clear();
    void upSelectedCompany(const std::optional<Company> &company, bool notify = true);
    // None for none or an empty list; the company when the list holds its
    // id; otherwise the list's first.
    std::optional<Company> checkValid(const std::optional<Company> &company) const;

private:
    std::optional<Company> lastSelected(const QList<Company> &list) const;

    QList<Company> m_companies;
    std::optional<Company> m_selectedCompany;
    bool m_listUnchanged = false;
    // Counts loads started; only the latest may apply its answer.
    quint64 m_loadGeneration = 0;
    // The load on its way, by its count; 0 for none.
    quint64 m_loading = 0;
};
