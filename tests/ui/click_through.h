#pragma once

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

// A shown top-level window of a given size, ready for clicks.
inline void showWindow(QWidget *window, QSize size = QSize(1000, 600))
{
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

} // namespace uitest
