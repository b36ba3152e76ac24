#pragma once

#include <QColor>
#include <QRect>
#include <QWidget>

class CaseStatusModel;
class QPainter;
class RefreshListView;

// Every stage of the selected organisation's cases with its count, in three
// groups ("待处置", "处置中", "已完成") of tiles whose columns follow the
// window's width. Loads when first shown and on each pull-down. The list
// shows the model's groups, painted, the tiles in them.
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
    // The columns of the tiles: the window's width divided by kTileWidth.
    int columns() const;
    // The tiles as painted, group by group: where they lie in the list's viewport.
    struct Tile
    {
        QString label;
        qint64 count = 0;
        QColor countColor;
        QRect rect;
    };
    QList<Tile> tiles() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintGroup(QPainter &painter, const QRect &rect, int group) const;

    CaseStatusModel *m_model;
    RefreshListView *m_list;
    bool m_ready = false;
};
