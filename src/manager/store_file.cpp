#include "manager/store_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

namespace storefile {

namespace {

bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

void appendHex(QByteArray &out, const char *prefix, char16_t ch, int width)
{
    out += prefix;
    out += QByteArray::number(ch, 16).rightJustified(width, '0');
}

// QSettings's key escapes: "/" separates groups, "%XX" and "%UXXXX" stand
// for any other character.
void appendKey(QByteArray &out, const QString &key)
{
    for (const QChar c : key) {
        const char16_t ch = c.unicode();
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-'
            || ch == '.')
            out += char(ch);
        else if (ch == '/')
            out += '\\';
        else if (ch <= 0xFF)
            appendHex(out, "%", ch, 2);
        else
            appendHex(out, "%U", ch, 4);
    }
}

// One text in quotes, so that commas, semicolons, "=" and outer spaces stay
// part of it. QSettings reads a leading "@" as a type mark unless doubled.
void appendText(QByteArray &out, const QString &text)
{
    out += '"';
    if (text.startsWith(QLatin1Char('@')))
        out += '@';
    QString plain;
    const auto flushPlain = [&] {
        out += plain.toUtf8();
        plain.clear();
    };
    // A "\x" escape takes in every hex digit after it, so those are escaped too.
    bool afterHexEscape = false;
    for (const QChar c : text) {
        const char16_t ch = c.unicode();
        if (ch < 0x20 || ch == 0x7F || (afterHexEscape && isHexDigit(ch))) {
            flushPlain();
            appendHex(out, "\\x", ch, 1);
            afterHexEscape = true;
            continue;
        }
        afterHexEscape = false;
        if (ch == '"' || ch == '\\') {
            flushPlain();
            out += '\\';
            out += char(ch);
            continue;
        }
        plain += c;
    }
    flushPlain();
    out += '"';
}

void appendValue(QByteArray &out, const QVariant &value)
{
    if (value.typeId() == QMetaType::QStringList) {
        const QStringList texts = value.toStringList();
        // As QSettings writes it: an empty list and "no value" read the same.
        if (texts.isEmpty()) {
            out += "@Invalid()";
            return;
        }
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (i > 0)
                out += ", ";
            appendText(out, texts.at(i));
        }
        return;
    }
    if (!value.isValid()) {
        out += "@Invalid()";
        return;
    }
    appendText(out, value.toString());
}

} // namespace

QVariantMap read(const QString &path)
{
    QVariantMap values;
    const QSettings file(path, QSettings::IniFormat);
    for (const QString &key : file.allKeys())
        values.insert(key, file.value(key));
    return values;
}

QByteArray iniText(const QVariantMap &values)
{
    QByteArray out;
    if (values.isEmpty())
        return out;
    out += "[General]\n";
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        appendKey(out, it.key());
        out += '=';
        appendValue(out, it.value());
        out += '\n';
    }
    return out;
}

bool write(const QString &path, const QVariantMap &values, QString *error)
{
    const QByteArray text = iniText(values);
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        *error = QStringLiteral("the folder cannot be made");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    // The flush is checked here: commit() keeps a file cut off by a failed
    // flush. Left uncommitted, the file beside it is discarded.
    if (file.write(text) != text.size() || !file.flush()) {
        *error = file.errorString();
        return false;
    }
    // QSettings reads a file again only when its size or time changed; the
    // time moves on even when the file system's clock did not.
    const QDateTime previous = info.exists() ? info.lastModified() : QDateTime();
    QDateTime now = QDateTime::currentDateTime();
    if (previous.isValid() && now <= previous)
        now = previous.addMSecs(1);
    file.setFileTime(now, QFileDevice::FileModificationTime);
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace storefile
