/*
 * Shows the banks of a BankOrganChooseModel as painted rows under a search bar and hands the
 * tapped one back through MinePanels::close. Building the page starts the first load; retry and
 * pull-down run initData() again, while a search only passes its key to the model. Rows are
 * counted within filteredBanks(), so the painted list and choose() have to agree on that list.
 */
#include "ui/pages/mine/bank_organ_choose_page.h"

#include "ui/pages/mine/view_model/bank_organ_choose_model.h"
#include "ui/pages/mine/widget/mine_panels.h"
#include "ui/view_state/view_state_view.h"
#include "ui/view_state/view_state_widget.h"
#include "ui/widgets/app_style.h"
#include "ui/widgets/common_search_view.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/row_delegate.h"
#include "util/start_detached.h"

#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace bank_organ_choose_page {

constexpr int kRowHeight = 52;

// The QPointer is passed by value and so lives in the coroutine's frame; if the model is already
// gone when this runs, it finishes at once.
QCoro::Task<void> reload(QPointer<BankOrganChooseModel> model)
{
    if (model)
        static_cast<void>(co_await model->initData());
}

} // namespace bank_organ_choose_page

BankOrganChoosePage::BankOrganChoosePage(QWidget *parent)
    : QWidget(parent)
    , m_model(new BankOrganChooseModel(this))
{
    using namespace bank_organ_choose_page;
    setObjectName(QStringLiteral("BankOrganChoosePage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto *contentView = new QWidget;
    auto *content = new QVBoxLayout(contentView);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    QPointer<BankOrganChooseModel> model(m_model);
    m_search = new CommonSearchView(
        [model](const QString &key) {
            if (model)
                model->search(key);
        },
        QStringLiteral("查询"));
    content->addWidget(m_search);
    m_list = new RefreshListView;
    m_list->listView()->setAccessibleName(QStringLiteral("开户银行"));
    m_list->setObjectName(QStringLiteral("bankList"));
    m_list->setFooterHidden(true);
    QListView *rows = RowDelegate::newList(m_model);
    new RowDelegate(rows,
        RowDelegate::Options {
            [](const QModelIndex &, int) { return kRowHeight; },
            [](QPainter &painter, const QRect &rect, const QModelIndex &index, bool pressed) {
                painter.fillRect(rect, pressed ? AppStyle::selectedGround : QColor(Qt::white));
                painter.setFont(AppStyle::font(14));
                painter.setPen(Qt::black);
                painter.drawText(rect.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(Qt::DisplayRole).toString());
                // The last row gets no rule: of 3 rows, 0 and 1 draw one and row 2 does not, as 2
                // + 1 < 3 fails. The rule starts in line with the text and runs to the right edge.
                if (index.row() + 1 < index.model()->rowCount())
                    painter.fillRect(QRect(rect.left() + 16, rect.bottom(), rect.width() - 16, 1), AppStyle::rule);
            },
            {},
            [this](const QModelIndex &index) { choose(index.row()); },
            {},
            true,
        });
    m_list->setView(rows);
    m_list->setOnRefresh([model] { return reload(model); });
    content->addWidget(m_list, 1);
    ViewStateOptions states;
    states.retry = [model] {
        if (model)
            startDetached(model->initData());
    };
    // Asks banks(), not filteredBanks(), so the answer does not depend on how many rows a search
    // leaves.
    states.hasContent = [model] { return model && !model->banks().isEmpty(); };
    m_stack = new ViewStateView(m_model, contentView, std::move(states));
    column->addWidget(m_stack);

    startDetached(m_model->initData(true));
}

QWidget *BankOrganChoosePage::currentView() const
{
    return m_stack->currentWidget();
}

void BankOrganChoosePage::choose(int row)
{
    // A row outside the filtered list, such as -1 or row 0 of an empty list, leaves the panel
    // open.
    if (row < 0 || row >= m_model->filteredBanks().size())
        return;
    // The bank travels by value in the QVariant, so it can be read after this page and its model
    // are gone.
    MinePanels::close(this, QVariant::fromValue(m_model->filteredBanks().at(row)));
}

#include "moc_bank_organ_choose_page.cpp"
