#include "config/ConfigFolderListing.h"

#include <dirent.h>
#include <QFile>

namespace fw {

std::optional<QStringList> ConfigFolderListing::entries(const QString& folder)
{
    // readdir gives the file system's own order and tells a folder that cannot be opened apart from an
    // empty one, which QDir's listing does not.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::nullopt;
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        names.append(QFile::decodeName(name));
    }
    ::closedir(dir);
    return names;
}

QStringList ConfigFolderListing::configNames(const QStringList& entryNames)
{
    QStringList names;
    for (const QString& entry : entryNames) {
        QStringList pieces = entry.split(QLatin1Char('.'), Qt::SkipEmptyParts);
        if (pieces.isEmpty() || pieces.last() != QLatin1String("yaml"))
            continue;
        pieces.removeLast();
        names.append(pieces.join(QLatin1Char('.')));
    }
    return names;
}

std::optional<QStringList> ConfigFolderListing::configNamesIn(const QString& folder)
{
    const auto listed = entries(folder);
    if (!listed)
        return std::nullopt;
    return configNames(*listed);
}

} // namespace fw
