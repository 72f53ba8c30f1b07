#pragma once

#include <QFileDevice>
#include <QJsonObject>
#include <QString>

namespace fw {

// The helper's small JSON state files: read whole, and written whole and atomically (a new file renamed
// over the old one, so a reader or a folder watcher only ever sees a complete file).
class JsonStateFile final
{
public:
    // Readable by the helper's user alone: the default for every state file.
    static constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Also readable by everyone who can enter the state folder: for state that holds no secret.
    static constexpr QFileDevice::Permissions kReadable =
        kPrivate | QFileDevice::ReadGroup | QFileDevice::ReadOther;

    // The file's object; empty when it is missing or holds no object.
    static QJsonObject read(const QString& path);
    static bool write(const QString& path, const QJsonObject& object,
                      QFileDevice::Permissions permissions = kPrivate);
};

} // namespace fw
