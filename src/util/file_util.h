#pragma once

#include <QString>

// The application's cache directory: measuring it for the settings page and
// clearing it. On desktops it is a folder of our own, named after the OS
// account, inside the shared temporary directory.
class FileUtil
{
public:
    // The directory's path; created (owner-only) whenever it is missing.
    static QString cacheDirectory();
    // The total size of the cache directory, as renderSize writes it. Links
    // count nothing. Throws std::runtime_error when a directory cannot be read.
    static QString loadCacheFormatSize();
    // Two decimals and a unit, "B", "K", "M" or "G": 1536 → "1.50K".
    static QString renderSize(double bytes);
    // Deletes the cache directory as far as possible; true when nothing is left.
    static bool clearCache();
    // Deletes the entry and everything below it as far as possible; a link is
    // removed itself and never followed. An entry whose parent directory's
    // path ends with "Library" keeps its own directory. True when everything
    // meant to go went.
    static bool delDir(const QString &path);
    // A name from outside reduced to a plain file name: the last part after
    // any '/' or '\\', without control characters; "" for ".", ".." or nothing.
    static QString plainFileName(const QString &name);
};
