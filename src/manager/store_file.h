#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

// The key-value store's file: INI text in the form QSettings reads.
namespace storefile {

// Every entry of the file; none when it is missing or unreadable.
QVariantMap read(const QString &path);

// INI text that QSettings reads back as these entries: texts, truth values
// and lists of texts.
QByteArray iniText(const QVariantMap &values);

// Replaces the file by one holding exactly these entries. The text goes to a
// file beside it that is renamed into place only once it is whole, so a
// failed write leaves the old file as it was; `error` then says why.
bool write(const QString &path, const QVariantMap &values, QString *error);

} // namespace storefile
