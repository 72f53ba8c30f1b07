#pragma once

#include <mutex>
#include <optional>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace fw {

// The user-defaults domain "com.fernwick.desktop": one JSON file under $XDG_CONFIG_HOME that keeps the
// kind of every value (Boolean, integer, double, text, bytes, date, array, dictionary), so that what is
// read back converts exactly as it was written. Registered defaults answer for absent keys and are never
// written. Every change is written at once and atomically. Thread-safe.
//
// Values in memory are QVariants of bool, qint64, double, QString, QByteArray, QDateTime, QVariantList
// and QVariantMap; `set` normalises the other integer and floating types and QStringList into these.
class SettingsStore final : public QObject
{
    Q_OBJECT

public:
    // The application's store, created on first use.
    static SettingsStore& standard();
    // $XDG_CONFIG_HOME/com.fernwick.desktop.json
    static QString standardFilePath();

    explicit SettingsStore(const QString& filePath, QObject* parent = nullptr);
    ~SettingsStore() override;

    QString filePath() const;
    // Where an unreadable settings file was moved at load, when that happened.
    std::optional<QString> movedAsidePath() const;

    // The stored value, else the registered default, else an invalid QVariant.
    QVariant object(const QString& key) const;
    // Whether a value is stored (registered defaults do not count).
    bool hasStoredValue(const QString& key) const;
    // Stores `value`; an invalid QVariant removes the key.
    void set(const QString& key, const QVariant& value);
    void remove(const QString& key);
    void registerDefaults(const QVariantMap& defaults);
    // Removes every stored value of the domain (registered defaults stay).
    void removePersistentDomain();
    // The same, but the file is first kept whole beside itself ("<file>.<tag>-<time>") for the user or
    // support; the kept file's path, none when there was no file or it could not be moved.
    std::optional<QString> moveAside(const QString& tag);
    QStringList storedKeys() const;

    // Typed reads with the platform store's lenient conversions, for the callers that read the store
    // directly: absent gives false, 0, 0.0 or an empty value.
    bool boolValue(const QString& key) const;
    qint64 integerValue(const QString& key) const;
    double doubleValue(const QString& key) const;
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QStringList> stringArray(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;

    // Re-reads the standard store from the current environment, for tests that change it between cases.
    static void resetStandardForTesting();

Q_SIGNALS:
    // Emitted on the writing thread after the value of `key` changed.
    void valueChanged(const QString& key);

private:
    void load();
    void persistLocked();
    void reopen(const QString& filePath);
    QString asidePathLocked(const QString& tag) const;

    mutable std::mutex m_mutex;
    QString m_filePath;
    QVariantMap m_values;
    QVariantMap m_defaults;
    std::optional<QString> m_movedAside;
};

} // namespace fw
