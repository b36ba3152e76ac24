#pragma once

#include "model/entity/help_item_info.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class HelpFeedbackModel;
class MyExpansionTile;
class QVBoxLayout;
template<typename M> class ProviderWidget;

// The help entries, each unfolding into its HTML (the first open), under a
// row that opens the feedback form. Loads once; a pull-down loads again.
class HelpFeedbackPage final : public QWidget
{
    Q_OBJECT
public:
    explicit HelpFeedbackPage(QWidget *parent = nullptr);

    HelpFeedbackModel *model() const;
    QList<MyExpansionTile *> tiles() const;
    QWidget *addRow() const;

    // A failure keeps the entries and says nothing.
    [[nodiscard]] QCoro::Task<void> pullDownRefresh();

private:
    [[nodiscard]] QCoro::Task<void> showFeedbackWindow();
    QWidget *buildContent(HelpFeedbackModel *model);
    // The model's entries in the tiles of the content on show.
    void showEntries(HelpFeedbackModel *model);
    QWidget *buildAddWidget();
    MyExpansionTile *buildListItem(HelpFeedbackModel *model, int index);

    ProviderWidget<HelpFeedbackModel> *m_provider;
    QPointer<QWidget> m_content;
    QVBoxLayout *m_rows = nullptr;
    QList<MyExpansionTile *> m_tiles;
    QList<HelpItemInfo> m_shown;
};
