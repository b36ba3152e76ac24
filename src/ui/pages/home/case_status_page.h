#pragma once

#include <QWidget>

class CaseStatusModel;
class RefreshListView;

// Every stage of the selected organisation's cases with its count, in three
// groups ("待处置", "处置中", "已完成") of tiles whose columns follow the
// window's width. Loads when first shown and on each pull-down.
class CaseStatusPage final : public QWidget
{
    Q_OBJECT
public:
    // The tile width the window's width is divided by.
    static constexpr int kTileWidth = 105;

    explicit CaseStatusPage(QWidget *parent = nullptr);
    ~CaseStatusPage() override;

    CaseStatusModel *model() const { return m_model; }
    RefreshListView *listView() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildGroup(int group);

    CaseStatusModel *m_model;
    RefreshListView *m_list;
    bool m_ready = false;
};
