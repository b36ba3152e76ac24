#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Opens the route "bigImagePreview" on the nearest navigator of the context.
// One address (nothing without one).
void startBigImagePreview(QWidget *context, const std::optional<QString> &url);
// Several entries, the one at index first, with their file types if known.
void startBigImagePage(
    QWidget *context, const QStringList &urls, int index, const std::optional<QStringList> &fileSuffixes);
