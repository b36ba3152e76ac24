#pragma once

#include <QCoro/QCoroTask>
#include <QWidget>

class HelpFeedbackModel;
class MyExpansionTile;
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
    QWidget *buildAddWidget();
    QWidget *buildListItem(HelpFeedbackModel *model, int index);

    ProviderWidget<HelpFeedbackModel> *m_provider;
};
