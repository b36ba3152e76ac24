#pragma once

#include "util/theme_utils.h"

#include <QObject>

// The app-wide theme, derived from one brand colour. It never changes while
// the application runs, so the model never notifies.
class ThemeModel final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeModel)

public:
    explicit ThemeModel(QObject *parent = nullptr);

    static MaterialColor createMaterialColor(const QColor &color);
    // A light theme; a new, equal value on every call. Needs ScreenUtil::init.
    ThemeData themeData() const;
    const MaterialColor &themeColor() const { return m_themeColor; }

private:
    MaterialColor m_themeColor;
};
