#include "ui/pages/home/news/information_list.h"

#include "ui/pages/home/news/news_item.h"
#include "ui/widgets/refresh_list_binding.h"
#include "ui/widgets/refresh_list_view.h"
#include "ui/widgets/ripple_widget.h"
#include "util/start_detached.h"

#include <QListView>
#include <QVBoxLayout>

InformationList::InformationList(InformationModel::Type type, OnItemSelected onItemSelected, QWidget *parent)
    : QWidget(parent)
    , m_type(type)
    , m_onItemSelected(std::move(onItemSelected))
    , m_model(new InformationModel(this))
{
    setObjectName(QStringLiteral("InformationList"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 0);
    m_list = new RefreshListView;
    column->addWidget(m_list);
    InformationModel *model = m_model;
    QPointer<InformationList> self(this);
    m_list->listView()->setAccessibleName(QStringLiteral("资讯"));
    m_list->setRows(RefreshListView::RowWidgets {
        [model, self](int row) -> QWidget * {
            auto *tap = new RippleWidget(new NewsItem(model->list().at(row)));
            tap->setBackgroundColor(Qt::white);
            tap->setText(model->list().at(row).title);
            tap->setOnTap([self, row] {
                if (self)
                    self->selectRow(row);
            });
            return tap;
        },
        [](int, int) { return NewsItem::kHeight; },
        [model](int row) { return model->list().at(row).title; },
    });
    RefreshListStates states;
    QPointer<InformationModel> guard(m_model);
    states.retry = [guard] {
        if (guard)
            startDetached(guard->refresh(Reload::first));
    };
    // A failed pull-down keeps the news shown.
    states.keepRowsOnFailedPull = true;
    bindRefreshList(m_list, m_model, std::move(states));
    connect(m_model, &BaseModel::changed, this, &InformationList::onModelChanged);
}

InformationList::~InformationList()
{
    m_model->dispose();
}

void InformationList::selectRow(int row)
{
    if (row < 0 || row >= m_model->list().size())
        return;
    m_selectedItemIndex = row;
    if (m_onItemSelected)
        m_onItemSelected(m_model->list().at(row));
}

void InformationList::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_ready)
        return;
    m_ready = true;
    m_model->setType(m_type);
    startDetached(m_model->initData());
}

void InformationList::onModelChanged()
{
    const QList<InformationInfo> &items = m_model->list();
    if (items.isEmpty())
        return;
    if (!m_selectedItemIndex)
        m_selectedItemIndex = 0;
    // A refresh that brought fewer items sends nothing.
    if (*m_selectedItemIndex < items.size() && m_onItemSelected)
        m_onItemSelected(items.at(*m_selectedItemIndex));
}

#include "moc_information_list.cpp"
