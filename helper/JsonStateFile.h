#pragma once

#include <QJsonObject>
#include <QString>

namespace fw {

// The helper's small JSON state files: read whole, written whole and atomically, readable by the
// helper's user alone.
class JsonStateFile final
{
public:
    // The file's object; empty when it is missing or holds no object.
    static QJsonObject read(const QString& path);
    static bool write(const QString& path, const QJsonObject& object);
};

} // namespace fw
