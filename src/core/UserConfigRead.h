#pragma once

#include "core/ClashMetaConfig.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

namespace fw {

// The start configuration with what it takes from the user's file (ClashMetaConfig::readUserConfig),
// read on a worker thread: the file can run to megabytes. A start begins the read while the helper is
// still being checked; the configuration step takes it if the file is still the one that was read
// (the same path, size and modification time), and reads the file again otherwise.
class UserConfigRead final
{
public:
    // Begins reading `path` into `defaults`.
    static UserConfigRead start(const QString& path, ClashMetaConfig::Config defaults);

    // Whether this read stands for `path` as the file is now.
    bool isOf(const QString& path) const;
    QFuture<ClashMetaConfig::Config> config() const { return m_config; }

private:
    struct FileState
    {
        bool exists = false;
        qint64 size = 0;
        QDateTime modified;

        bool operator==(const FileState&) const = default;
        static FileState of(const QString& path);
    };

    QString m_path;
    FileState m_state;
    QFuture<ClashMetaConfig::Config> m_config;
};

} // namespace fw
