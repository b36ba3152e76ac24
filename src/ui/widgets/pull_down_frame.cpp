#include "ui/widgets/pull_down_frame.h"

#include "ui/widgets/refresh_list_view.h"

#include <QEvent>
#include <QListView>
#include <QVBoxLayout>

#include <algorithm>

namespace pull_down_frame {

// Holds the frame's body while the list shows its row; hands it back to the
// frame when the list deletes the row.
class KeptRow final : public QWidget
{
public:
    KeptRow(QWidget *kept, QWidget *keeper)
        : m_kept(kept)
        , m_keeper(keeper)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(kept);
        kept->show();
    }
    ~KeptRow() override
    {
        // A row deleted later than its successor was made no longer holds it.
        if (m_kept && m_keeper && m_kept->parentWidget() == this) {
            m_kept->hide();
            m_kept->setParent(m_keeper);
        }
    }

private:
    QPointer<QWidget> m_kept;
    QPointer<QWidget> m_keeper;
};

} // namespace pull_down_frame

PullDownFrame::PullDownFrame(QWidget *body, int minHeight, QWidget *parent)
    : QWidget(parent)
    , m_list(new RefreshListView)
    , m_body(body)
    , m_minHeight(minHeight)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    // The list holds the one body: a reader meets it by the body's name.
    m_list->listView()->setAccessibleName(body->accessibleName());
    body->setParent(this);
    body->hide();
    m_list->setFooterHidden(true);
    QPointer<PullDownFrame> self(this);
    m_list->setRows(RefreshListView::RowWidgets {
        [self](int) -> QWidget * {
            if (!self || !self->m_body)
                return nullptr;
            return new pull_down_frame::KeptRow(self->m_body, self);
        },
        [self](int, int) {
            if (!self)
                return 0;
            return std::max(self->m_list->listView()->viewport()->height(), self->m_minHeight);
        },
        [self](int) { return self && self->m_body ? self->m_body->accessibleName() : QString(); },
    });
    m_list->sync(1);
    m_list->listView()->viewport()->installEventFilter(this);
}

void PullDownFrame::setMinHeight(int minHeight)
{
    if (minHeight == m_minHeight)
        return;
    m_minHeight = minHeight;
    m_list->remeasureRow(0);
}

bool PullDownFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The row fills the list's height: measure it again when that changes.
    if (event->type() == QEvent::Resize && watched == m_list->listView()->viewport()) {
        const int height = m_list->listView()->viewport()->height();
        if (height != m_viewportHeight) {
            m_viewportHeight = height;
            m_list->remeasureRow(0);
        }
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_pull_down_frame.cpp"
