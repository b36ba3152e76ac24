#include "support/test_main.h"
#include "ui/widgets/my_reorderable_list.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace tst_reorderable_list {

namespace {

constexpr int kEntry = 40;

// The owner of an ordered list of keys, shown as a column of entries with
// a handle each; it moves an entry when asked (unless it vetoes).
class Owner
{
    Q_DISABLE_COPY_MOVE(Owner)

public:
    explicit Owner(int count, bool scrolled = false)
    {
        for (int i = 0; i < count; ++i)
            keys.append(QString(QChar(u'a' + i % 26)) + (i >= 26 ? QString::number(i) : QString()));
        column = new QWidget;
        layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (const QString &key : std::as_const(keys)) {
            auto *item = new ReorderableItem(key, [key](ReorderableItemState state) -> QWidget * {
                auto *row = new QWidget;
                row->setFixedHeight(kEntry);
                row->setObjectName(QStringLiteral("row_") + key);
                row->setProperty("state", int(state));
                auto *line = new QHBoxLayout(row);
                line->setContentsMargins(0, 0, 0, 0);
                line->addWidget(new QLabel(key));
                auto *handle = new ReorderableListener(new QLabel(QStringLiteral("≡")));
                handle->setObjectName(QStringLiteral("handle_") + key);
                line->addWidget(handle);
                return row;
            });
            items.insert(key, item);
            layout->addWidget(item);
        }
        layout->addStretch(1);
        QWidget *content = column;
        if (scrolled) {
            scroll = new QScrollArea;
            scroll->setWidgetResizable(true);
            scroll->setWidget(column);
            content = scroll;
        }
        list = new MyReorderableList(
            content, [this](const QString &dragged, const QString &target) { return reorder(dragged, target); },
            [](QWidget *proxy, qreal) { return DecoratedPlaceholder { 10, proxy }; });
    }
    ~Owner() { delete list; } // the list holds the column (or its scroll area)

    bool reorder(const QString &dragged, const QString &target)
    {
        calls.append({ dragged, target });
        if (veto)
            return false;
        const int to = keys.indexOf(target);
        keys.removeOne(dragged);
        keys.insert(to, dragged);
        for (int i = 0; i < keys.size(); ++i) {
            layout->removeWidget(items.value(keys.at(i)));
            layout->insertWidget(i, items.value(keys.at(i)));
        }
        return true;
    }

    QWidget *handle(const QString &key) const
    {
        return column->findChild<QWidget *>(QStringLiteral("handle_") + key);
    }

    QStringList keys;
    QHash<QString, ReorderableItem *> items;
    QWidget *column;
    QVBoxLayout *layout;
    QScrollArea *scroll = nullptr;
    MyReorderableList *list;
    QList<QPair<QString, QString>> calls;
    bool veto = false;
};

} // namespace

class TstReorderableList : public QObject
{
    Q_OBJECT

private slots:
    void shortClick_startsNoDrag();
    void dragDownPastThree_oneCallThreeSlides();
    void veto_slidesNothingAndAsksOnce();
    void movesWhileRebuilding_countOnceTheFrameIsOver_data();
    void movesWhileRebuilding_countOnceTheFrameIsOver();
    void holdBelowEdge_scrollsToEnd();
    void dropDuringScroll_settlesOntoNewPlace();

private:
    // The pressed handle is rebuilt when the drag starts: later moves and the
    // release go to the list at the same place on screen.
    struct Pointer {
        MyReorderableList *list;
        QPoint origin;
        void move(int dy) const { QTest::mouseMove(list, origin + QPoint(0, dy)); }
        void release(int dy) const { QTest::mouseRelease(list, Qt::LeftButton, {}, origin + QPoint(0, dy)); }
    };
    static Pointer press(Owner &owner, const QString &key)
    {
        QWidget *handle = owner.handle(key);
        const QPoint at(handle->width() / 2, handle->height() / 2);
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        return { owner.list, handle->mapTo(owner.list, at) };
    }
    static void show(Owner &owner, QSize size)
    {
        owner.list->resize(size);
        owner.list->show();
        QVERIFY(QTest::qWaitForWindowExposed(owner.list));
    }
};

void TstReorderableList::shortClick_startsNoDrag()
{
    Owner owner(5);
    show(owner, QSize(300, 240));
    QWidget *handle = owner.handle(QStringLiteral("a"));
    QTest::mousePress(handle, Qt::LeftButton);
    // The timer that would take the pointer once the press is held long enough.
    QTimer *accept = nullptr;
    for (QTimer *timer : owner.list->findChildren<QTimer *>(Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == MyReorderableList::kAcceptMs)
            accept = timer;
    }
    QVERIFY(accept && accept->isActive());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(), 50);
    QTRY_VERIFY(!accept->isActive());
    QVERIFY(!owner.list->isDragging());
    QVERIFY(!owner.list->dragProxy());
    QVERIFY(owner.calls.isEmpty());
    // A sideways move is no drag either, until the time is up.
    const Pointer pointer = press(owner, QStringLiteral("a"));
    QTest::mouseMove(owner.list, pointer.origin + QPoint(10, 1));
    QVERIFY(!owner.list->isDragging());
    QTRY_VERIFY(owner.list->isDragging());
    QTest::mouseRelease(owner.list, Qt::LeftButton, {}, pointer.origin + QPoint(10, 1));
    QTRY_VERIFY(!owner.list->isDragging());
    QVERIFY(owner.calls.isEmpty());
}

void TstReorderableList::dragDownPastThree_oneCallThreeSlides()
{
    Owner owner(5);
    show(owner, QSize(300, 240));
    const Pointer pointer = press(owner, QStringLiteral("a"));
    // A first vertical move takes the pointer before 150 ms.
    pointer.move(2);
    QVERIFY(owner.list->isDragging());
    QCOMPARE(owner.list->draggedKey(), QStringLiteral("a"));
    QVERIFY(owner.list->dragProxy());
    QCOMPARE(owner.items.value(QStringLiteral("a"))->state(), ReorderableItemState::placeholder);
    // The proxy is drawn the decoration's offset higher.
    QCOMPARE(owner.list->dragProxy()->y(), 2 - 10);
    // One movement past b, c and d (middles 60, 100, 140): proxy top 110.
    pointer.move(110);
    QCOMPARE(owner.calls.size(), 1);
    QCOMPARE(owner.calls.first(), qMakePair(QStringLiteral("a"), QStringLiteral("d")));
    QCOMPARE(owner.keys, (QStringList { "b", "c", "d", "a", "e" }));
    for (const char *key : { "b", "c", "d" })
        QVERIFY2(owner.list->itemTranslation(QString::fromLatin1(key)) > 30, key);
    QCOMPARE(owner.list->itemTranslation(QStringLiteral("e")), 0.0);
    // The slides end after 300 ms.
    QTRY_COMPARE(owner.list->itemTranslation(QStringLiteral("b")), 0.0);
    pointer.release(110);
    QTRY_VERIFY(!owner.list->isDragging());
    QTRY_VERIFY(!owner.list->dragProxy());
    QCOMPARE(owner.items.value(QStringLiteral("a"))->state(), ReorderableItemState::normal);
    QCOMPARE(owner.items.value(QStringLiteral("a"))->y(), 3 * kEntry);
    QCOMPARE(owner.calls.size(), 1);
}

void TstReorderableList::veto_slidesNothingAndAsksOnce()
{
    Owner owner(5);
    owner.veto = true;
    show(owner, QSize(300, 240));
    const Pointer pointer = press(owner, QStringLiteral("a"));
    pointer.move(30);
    QCOMPARE(owner.calls.size(), 1);
    QCOMPARE(owner.calls.first().second, QStringLiteral("b"));
    QCOMPARE(owner.list->itemTranslation(QStringLiteral("b")), 0.0);
    // Still over b, after the next frame: not asked again.
    QVERIFY(owner.list->isRebuildPending());
    QTRY_VERIFY(!owner.list->isRebuildPending());
    pointer.move(34);
    QTRY_VERIFY(!owner.list->isRebuildPending());
    pointer.move(38);
    QCOMPARE(owner.calls.size(), 1);
    QCOMPARE(owner.keys.first(), QStringLiteral("a"));
    pointer.release(38);
    QTRY_VERIFY(!owner.list->isDragging());
}

void TstReorderableList::movesWhileRebuilding_countOnceTheFrameIsOver_data()
{
    QTest::addColumn<bool>("releasedAtOnce");
    QTest::newRow("held still") << false;
    QTest::newRow("released at once") << true;
}

// Moves the window system hands over together, as a quick pull on a busy
// machine gives them: those after the first step come while the list
// rebuilds, and the entry still goes where the pointer is.
void TstReorderableList::movesWhileRebuilding_countOnceTheFrameIsOver()
{
    QFETCH(bool, releasedAtOnce);
    Owner owner(5);
    show(owner, QSize(300, 240));
    const Pointer pointer = press(owner, QStringLiteral("a"));
    pointer.move(2);
    pointer.move(30); // past b's middle
    QCOMPARE(owner.keys, (QStringList { "b", "a", "c", "d", "e" }));
    pointer.move(110); // past c's and d's
    if (releasedAtOnce)
        pointer.release(110);
    QTRY_COMPARE(owner.keys, (QStringList { "b", "c", "d", "a", "e" }));
    if (!releasedAtOnce)
        pointer.release(110);
    QTRY_VERIFY(!owner.list->dragProxy());
    QCOMPARE(owner.items.value(QStringLiteral("a"))->y(), 3 * kEntry);
}

void TstReorderableList::holdBelowEdge_scrollsToEnd()
{
    Owner owner(30, true);
    show(owner, QSize(300, 200));
    QScrollBar *bar = owner.scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const Pointer pointer = press(owner, QStringLiteral("a"));
    pointer.move(4);
    pointer.move(230);
    QTRY_VERIFY(bar->value() > 0);
    QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum(), 10000);
    pointer.release(230);
    QTRY_VERIFY(!owner.list->isDragging());
    QTRY_VERIFY(!owner.list->dragProxy());
    // The dragged entry travelled with the scroll.
    QVERIFY(owner.keys.indexOf(QStringLiteral("a")) > 20);
}

void TstReorderableList::dropDuringScroll_settlesOntoNewPlace()
{
    Owner owner(30, true);
    show(owner, QSize(300, 200));
    QScrollBar *bar = owner.scroll->verticalScrollBar();
    const Pointer pointer = press(owner, QStringLiteral("a"));
    pointer.move(4);
    pointer.move(200);
    QTRY_VERIFY(owner.list->isScrolling());
    pointer.release(200);
    const int scrolled = bar->value();
    QTRY_VERIFY(!owner.list->dragProxy());
    QVERIFY(!owner.list->isScrolling());
    // No step after the drop; the entry sits where the owner put it.
    QVERIFY(bar->value() - scrolled <= 40);
    ReorderableItem *dropped = owner.items.value(QStringLiteral("a"));
    QCOMPARE(dropped->state(), ReorderableItemState::normal);
    QCOMPARE(dropped->view()->geometry(), dropped->geometry());
    QCOMPARE(dropped->y(), owner.keys.indexOf(QStringLiteral("a")) * kEntry);
}

} // namespace tst_reorderable_list

CHENGXI_TEST(tst_reorderable_list::TstReorderableList);
#include "tst_reorderable_list.moc"
