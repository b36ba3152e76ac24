#pragma once

#include "support/window_input.h"
#include "ui/widgets/loading_overlay.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QTreeView>
#include <QWidget>
#include <QWindow>

namespace uitest {

// Clicks at a point of a shown window through the platform window, so the
// click goes to whatever widget lies on top there, as a user's click would.
inline void clickAt(QWidget *window, QPoint pos)
{
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, pos);
}

// Chinese text as an input method commits it into the focused field
// (QTest types ASCII only).
inline void typeText(QWidget *field, const QString &text)
{
    field->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(field, &commit);
}

// The text of the info message on show, or the empty text.
inline QString infoOverlayText()
{
    LoadingOverlay *overlay = LoadingOverlay::current();
    return overlay && overlay->kind() == LoadingOverlay::Kind::info ? overlay->text() : QString();
}

// A shown top-level window of a given size, ready for clicks.
inline void showWindow(QWidget *window, QSize size = QSize(1000, 600))
{
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The overlay of a type that is open now (a closed one may wait for deletion).
template<typename T> T *openOverlay(QWidget *window)
{
    for (T *overlay : window->findChildren<T *>()) {
        if (!overlay->isFinished())
            return overlay;
    }
    return nullptr;
}

// The area selector's tree on show in the window.
inline QTreeView *areaTree(QWidget *window)
{
    for (auto *tree : window->findChildren<QTreeView *>(QStringLiteral("areaTree"))) {
        if (tree->isVisible())
            return tree;
    }
    return nullptr;
}

// The row of an area in the area selector, by the area's name, among the
// rows on show (the top level and the children of open rows).
inline QModelIndex areaRow(QWidget *window, const QString &name)
{
    QTreeView *tree = areaTree(window);
    if (!tree)
        return {};
    for (QModelIndex row = tree->model()->index(0, 0); row.isValid(); row = tree->indexBelow(row)) {
        if (row.data().toString() == name)
            return row;
    }
    return {};
}

inline bool areaTicked(const QModelIndex &row)
{
    return row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

// The parts of an area row, as the selector paints them from the row's left.
enum class AreaPart { arrow, check, name };

// Clicks a part of an area row through the window, the point taken once
// the window caught up.
[[nodiscard]] inline bool clickArea(QWidget *window, const QString &name, AreaPart part)
{
    QTreeView *tree = areaTree(window);
    const QPersistentModelIndex row = areaRow(window, name);
    if (!tree || !row.isValid())
        return false;
    return testsupport::click(tree->viewport(), [tree, row, part] {
        const QRect rect = tree->visualRect(row);
        const int x = part == AreaPart::arrow ? 26 : part == AreaPart::check ? 51 : 72;
        return QPoint(rect.left() + x, rect.center().y());
    });
}

} // namespace uitest
