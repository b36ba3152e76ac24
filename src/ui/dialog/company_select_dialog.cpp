#include "ui/dialog/company_select_dialog.h"

#include "util/start_detached.h"
#include "view_model/company_select_model.h"

#include <QCoro/QCoroFuture>
#include <QMenu>
#include <QPointer>
#include <QPromise>

namespace {

// Its future ends when the menu is gone. A pick is reported after the menu
// has hidden, so the menu goes one turn of the event loop later, once the
// pick has been applied.
class CompanyMenu final : public QMenu
{
public:
    explicit CompanyMenu(QWidget *parent)
        : QMenu(parent)
    {
        m_promise.start();
        setStyleSheet(QStringLiteral("QMenu { background: white; padding: 0; }"
                                     "QMenu::item { color: black; font-size: 13px; height: 48px;"
                                     " padding: 0 16px; }"
                                     "QMenu::item:selected { background: #F7F7F7; }"));
        connect(this, &QMenu::aboutToHide, this, &QObject::deleteLater, Qt::QueuedConnection);
    }
    ~CompanyMenu() override { m_promise.finish(); }

    QFuture<void> closed() { return m_promise.future(); }

private:
    QPromise<void> m_promise;
};

} // namespace

QCoro::Task<void> CompanySelectDialog::show(QWidget *context, CompanySelectModel *model, CompanyMenuPosition position)
{
    startDetached(model->loadData());
    const QList<Company> companies = model->companies();
    if (companies.isEmpty() || !context)
        co_return;

    QWidget *window = context->window();
    auto *menu = new CompanyMenu(window);
    QPointer<CompanySelectModel> target(model);
    for (const Company &company : companies) {
        QAction *action = menu->addAction(company.companyName.value_or(QString()));
        QObject::connect(action, &QAction::triggered, menu, [target, company] {
            if (target)
                target->upSelectedCompany(company);
        });
    }
    const QPoint topRight(window->width() - position.right, position.top);
    menu->popup(window->mapToGlobal(topRight - QPoint(menu->sizeHint().width(), 0)));
    co_await menu->closed();
}
