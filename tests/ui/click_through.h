#pragma once

#include "ui/widgets/loading_overlay.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTest>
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

// The check box row of an area in the area selector, by the area's name.
inline QAbstractButton *areaRow(QWidget *window, const QString &name)
{
    for (auto *button : window->findChildren<QAbstractButton *>(QStringLiteral("areaCheck"))) {
        if (button->text() == name)
            return button;
    }
    return nullptr;
}

// The arrow that opens or closes an area selector row.
inline QAbstractButton *expanderOf(QAbstractButton *areaCheck)
{
    return areaCheck->parentWidget()->findChild<QAbstractButton *>(
        QStringLiteral("expander"), Qt::FindDirectChildrenOnly);
}

} // namespace uitest
