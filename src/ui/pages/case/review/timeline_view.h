#pragma once

#include "model/entity/case_litigation_status.h"
#include "ui/access/item_button_accessible.h"

#include <QAbstractListModel>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <functional>
#include <optional>

class ItemViewKeys;
class TimelineView;

// What a timeline entry shows folded: its time, its action and review badge.
struct TimelineEntry
{
    QString time;
    QString action;
    std::optional<CaseReviewStatus> review;
};

// The entries of a timeline as a list model over a page's own list (read
// through `entry`, folded and unfolded through `setExpanded`). Folding an
// entry is a change of its ExpandedRole: that row alone changes.
class TimelineModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { TimeRole = Qt::UserRole + 1, ActionRole, ReviewRole, ExpandedRole };

    struct Source
    {
        std::function<int()> count;
        std::function<TimelineEntry(int row)> entry;
        // Asked on every measure and paint: the fold alone, without the texts.
        std::function<bool(int row)> isExpanded;
        std::function<void(int row, bool expanded)> setExpanded;
    };

    explicit TimelineModel(Source source, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The page's list was refilled.
    void reload();

private:
    Source m_source;
};

// A timeline as one item view: per entry the time in a column on the left,
// the step's dot and bar, and a header (chevron, action, review badge)
// painted by TimelineDelegate; an unfolded entry's detail below its header
// is a widget made when it unfolds or first comes into view unfolded (the
// row's editor, held open while the entry is unfolded), so folded entries
// cost one painted row each and only rows on show are painted. A click on a header (press and release on it;
// none for the second click of a double click) flips its entry; the keys
// are the view's (ItemViewKeys), with Enter or Space flipping the current
// entry, Right unfolding and Left folding it; the current entry's ring
// shows once a key moved or pressed it, until the mouse presses. Assistive
// technology reads Qt's tree of the view (ItemViewAccessible), one node per
// entry named by its time, action and review, expandable and told as it
// opens or closes, pressed as a click on its header presses it, described
// by what its unfolded detail shows and holding the detail as its child.
class TimelineView final : public QTreeView, public ItemButtons
{
    Q_OBJECT
public:
    struct Options
    {
        int timeWidth = 150;
        // Between the time column and the step.
        int timeGap = 20;
        // The time's offset below the row's top.
        int timeTop = 0;
        int headerHeight = 24;
        // Between the header and the detail.
        int detailGap = 0;
        // Below every entry, within its step.
        int rowGap = 20;
        // Above the first entry and below the last.
        int paddingTop = 20;
        int paddingBottom = 20;
        // Right of the detail.
        int paddingRight = 0;
        // The detail of an unfolded entry, for the width it will get.
        std::function<QWidget *(int row, int width)> detail;
        // Its height at that width; the made detail is given when it exists.
        std::function<int(int row, int width, QWidget *detail)> detailHeight;
        // The height needs no detail: details far off show are let go and made again.
        bool detailsLeaveWithView = false;
    };

    static constexpr int kStepIndent = 30;

    TimelineView(TimelineModel *model, Options options, QWidget *parent = nullptr);

    TimelineModel *timeline() const { return m_model; }
    const Options &options() const { return m_options; }
    int entryCount() const;
    // Flips an entry's fold; only that entry is measured and redrawn again.
    void toggle(int row);
    // Where an entry's header and detail lie in the viewport (empty when off show or folded).
    QRect headerRect(int row) const;
    QRect detailRect(int row) const;
    // An unfolded entry's detail widget, or null.
    QWidget *detail(int row) const;
    // The width of a detail for the viewport's width.
    int detailWidth(int rowWidth) const;
    // The model read anew: details are made again for the unfolded entries.
    void reload();
    // Whether the current entry's header shows the keys' ring.
    bool ringShown() const;

    // An entry's own press is its header's: it flips the entry.
    std::optional<ItemButtons::State> itemButton(const QModelIndex &index, int button) const override;
    bool isKeyOn(const QModelIndex &, int) const override { return false; }
    void pressItemButton(const QModelIndex &index, int button) override;
    std::optional<bool> isItemExpanded(const QModelIndex &index) const override;
    QWidget *itemWidget(const QModelIndex &index) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class TimelineDelegate;
    int headerRowAt(QPoint at) const;
    // The model was reset: Qt closed every detail.
    void forgetDetails();
    void openDetailsInView();

    TimelineModel *m_model;
    Options m_options;
    QList<QPersistentModelIndex> m_details;
    int m_pressed = -1;
    ItemViewKeys *m_keys;
};

// Paints a timeline entry and answers its size, for TimelineView.
class TimelineDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TimelineDelegate(TimelineView *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void updateEditorGeometry(
        QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *, const QModelIndex &) const override { }
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override { }

    // Within a row's rectangle: its header and its detail.
    QRect headerIn(const QRect &row, int index) const;
    QRect detailIn(const QRect &row, int index) const;

private:
    int topPadding(int row) const;
    int bottomPadding(int row) const;

    TimelineView *m_view;
};

// The chevron of a timeline header: down while unfolded, right while folded.
QPixmap timelineChevron(bool down, qreal dpr);
