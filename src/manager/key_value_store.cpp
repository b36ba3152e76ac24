/*
 * Implements the in-memory store over a hash of variants and holds the pointer that decides which
 * store keyValueStore() answers. The fallback arguments serve absent keys, not values that convert
 * badly.
 */
#include "manager/key_value_store.h"

QString MemoryKeyValueStore::getString(const QString &key, const QString &fallback) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? fallback : it->toString();
}

bool MemoryKeyValueStore::getBool(const QString &key, bool fallback) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.cend() ? fallback : it->toBool();
}

QStringList MemoryKeyValueStore::getStringList(const QString &key) const
{
    // An absent key yields an invalid variant, which converts to an empty list.
    return m_values.value(key).toStringList();
}

bool MemoryKeyValueStore::contains(const QString &key) const
{
    return m_values.contains(key);
}

void MemoryKeyValueStore::setString(const QString &key, const QString &value)
{
    m_values.insert(key, value);
}

void MemoryKeyValueStore::setBool(const QString &key, bool value)
{
    m_values.insert(key, value);
}

void MemoryKeyValueStore::setStringList(const QString &key, const QStringList &value)
{
    m_values.insert(key, value);
}

void MemoryKeyValueStore::remove(const QString &key)
{
    m_values.remove(key);
}

namespace {
KeyValueStore *installed = nullptr;
}

KeyValueStore &keyValueStore()
{
    static MemoryKeyValueStore memory;
    return installed ? *installed : memory;
}

// The pointer is borrowed, not owned: whoever installs a store must pass null before destroying
// it, which brings the in-memory one back with its earlier values.
void setKeyValueStore(KeyValueStore *store)
{
    installed = store;
}
