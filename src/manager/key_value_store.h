#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The key-value store as the utilities see it: reads are synchronous and see
// every earlier write; writes return whether they were accepted.
class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;
    virtual QString getString(const QString &key, const QString &fallback = {}) const = 0;
    virtual bool getBool(const QString &key, bool fallback = false) const = 0;
    virtual QStringList getStringList(const QString &key) const = 0;
    virtual bool contains(const QString &key) const = 0;
    virtual void setString(const QString &key, const QString &value) = 0;
    virtual void setBool(const QString &key, bool value) = 0;
    virtual void setStringList(const QString &key, const QStringList &value) = 0;
    virtual void remove(const QString &key) = 0;
};

// Keeps everything in memory for this run only.
class MemoryKeyValueStore final : public KeyValueStore
{
public:
    QString getString(const QString &key, const QString &fallback = {}) const override;
    bool getBool(const QString &key, bool fallback = false) const override;
    QStringList getStringList(const QString &key) const override;
    bool contains(const QString &key) const override;
    void setString(const QString &key, const QString &value) override;
    void setBool(const QString &key, bool value) override;
    void setStringList(const QString &key, const QStringList &value) override;
    void remove(const QString &key) override;

private:
    QHash<QString, QVariant> m_values;
};

// The store the utilities use; the key-value store installs itself here at
// start. Until then (and in tests) an in-memory store serves.
KeyValueStore &keyValueStore();
void setKeyValueStore(KeyValueStore *store);
