#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QAbstractScrollArea;
class QScrollBar;
class QTimer;
class QVariantAnimation;
class ReorderableItem;

// The role in which an entry is built.
enum class ReorderableItemState { normal, placeholder, dragProxy, dragProxyFinished };

// The drag proxy as the list shows it: drawn offset higher than the proxy's
// top (how far the decoration reaches above it), and the decorated view.
struct DecoratedPlaceholder {
    qreal offset = 0;
    QWidget *widget = nullptr;
};

// A vertical list whose entries the user reorders by dragging a handle. The
// child is the content: a column of ReorderableItem, in or under a scroll
// area. While an entry is dragged a copy follows the pointer, the entry's own
// place shows its placeholder, passed entries slide out of the way and the
// owner is asked to move the entry each time the copy reaches a new place.
// Held near the scroll area's top or bottom edge, the list scrolls.
class MyReorderableList : public QWidget
{
    Q_OBJECT
public:
    // Moves the dragged entry to the target's place; true when it did.
    using ReorderCallback = std::function<bool(const QString &draggedKey, const QString &targetKey)>;
    using PlaceholderDecorator = std::function<DecoratedPlaceholder(QWidget *proxy, qreal opacity)>;

    static constexpr int kAcceptMs = 150;
    static constexpr int kSlideMs = 300;
    static constexpr int kScrollStepMs = 14;
    static constexpr int kSettleMs = 300;

    MyReorderableList(QWidget *child, ReorderCallback onReorder, PlaceholderDecorator decorator = {},
        QWidget *parent = nullptr);
    ~MyReorderableList() override;

    // The dragged key (empty at rest) and what shows it.
    const QString &draggedKey() const { return m_dragged; }
    bool isDragging() const { return !m_dragged.isEmpty(); }
    bool isScrolling() const { return m_scrolling; }
    // A new place was reported; the next check waits for the frame after it.
    bool isRebuildPending() const { return m_rebuildPending; }
    QWidget *dragProxy() const;
    // The entry's current slide offset (0 without a slide).
    qreal itemTranslation(const QString &key) const;

    // Used by the entries and their handles.
    void registerItem(ReorderableItem *item);
    void unregisterItem(ReorderableItem *item);
    void pressHandle(QWidget *handle, const QPointF &globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void accept();
    void startDrag();
    void dragUpdate(qreal dy);
    void end();
    void drop();
    void finishDrop();
    void checkDragPosition();
    void maybeScroll();
    void slide(const QString &key, qreal by, qreal limit);
    void showProxy(ReorderableItemState state);
    void placeProxy();
    void stopListening();
    void afterNextFrame(std::function<void()> run);
    int itemTop(const ReorderableItem *item) const;

    ReorderCallback m_onReorder;
    PlaceholderDecorator m_decorator;
    QWidget *m_child;

    QHash<QString, QPointer<ReorderableItem>> m_items;
    QHash<QString, QVariantAnimation *> m_slides;
    QString m_dragged;
    QString m_candidate;
    QString m_lastReported;
    QPointer<QAbstractScrollArea> m_scrollable;
    QMetaObject::Connection m_scrollWatch;

    // Pointer.
    bool m_tracking = false;
    QPointF m_pressAt;
    qreal m_lastY = 0;
    QTimer *m_acceptTimer;

    // Proxy.
    QWidget *m_proxyFrame;
    QWidget *m_proxyView = nullptr;
    QWidget *m_proxyShown = nullptr;
    qreal m_proxyLeft = 0;
    qreal m_proxyTop = 0;
    QSize m_proxySize;
    qreal m_opacity = 1;
    qreal m_decorationOffset = 0;
    QVariantAnimation *m_dropAnimation = nullptr;

    bool m_scrolling = false;
    bool m_rebuildPending = false;
    QVariantAnimation *m_scrollAnimation = nullptr;
};

// One entry: its key (unique within the list) and a builder of its view for
// a role. The view is placed over the entry's slot and moved by the entry's
// slide offset, so a slide never changes the column's layout.
class ReorderableItem : public QWidget
{
    Q_OBJECT
public:
    using ChildBuilder = std::function<QWidget *(ReorderableItemState state)>;

    ReorderableItem(QString key, ChildBuilder builder, QWidget *parent = nullptr);
    ~ReorderableItem() override;

    const QString &key() const { return m_key; }
    ReorderableItemState state() const { return m_state; }
    // The view on show (moved by the slide offset).
    QWidget *view() const { return m_view; }
    QWidget *build(ReorderableItemState state) const { return m_builder(state); }
    // Builds the view anew for the role the list gives it.
    void rebuild();
    // Places the view at the slot moved by the list's offset for this entry.
    void placeView();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MyReorderableList *list() const;

    QString m_key;
    ChildBuilder m_builder;
    ReorderableItemState m_state = ReorderableItemState::normal;
    QPointer<QWidget> m_view;
    QPointer<MyReorderableList> m_list;
};

// The drag handle around its child; it must lie inside a ReorderableItem.
class ReorderableListener : public QWidget
{
    Q_OBJECT
public:
    explicit ReorderableListener(QWidget *child, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
