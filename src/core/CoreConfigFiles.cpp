/*
 * Joins a configuration's name to the folder currently in use, and asks for the cloud folder only
 * when that one applies.
 */
#include "core/CoreConfigFiles.h"

#include "base/Paths.h"

#include <QDir>

namespace fw {

QCoro::Task<std::optional<QString>> CoreConfigFiles::configFilePath(QString name)
{
    QString folder = Paths::configFolderPath();
    if (useiCloud()) {
        // A missing cloud folder ends the lookup; the local folder is no fallback.
        const std::optional<QString> documents = co_await iCloudDocumentsFolder();
        if (!documents)
            co_return std::nullopt;
        folder = *documents;
    }
    co_return QDir(folder).filePath(name + QStringLiteral(".yaml"));
}

} // namespace fw
