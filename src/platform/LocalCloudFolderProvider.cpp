/*
 * Serves a local folder as the cloud container: setFolder stores the path under a mutex and
 * signals the change, and the queries work on a copy taken under that lock.
 */
#include "platform/LocalCloudFolderProvider.h"

#include <QFileInfo>

namespace fw {

LocalCloudFolderProvider::LocalCloudFolderProvider(std::optional<QString> folder, QObject* parent)
    : CloudFolderProvider(parent)
    , m_folder(std::move(folder))
{}

LocalCloudFolderProvider::~LocalCloudFolderProvider() = default;

void LocalCloudFolderProvider::setFolder(const std::optional<QString>& folder)
{
    {
        std::lock_guard lock(m_mutex);
        m_folder = folder;
    }
    // Emitted after the lock is released, since a directly connected slot may call folder(), which
    // takes the same non-recursive mutex.
    Q_EMIT identityChanged();
}

std::optional<QString> LocalCloudFolderProvider::folder() const
{
    std::lock_guard lock(m_mutex);
    return m_folder;
}

bool LocalCloudFolderProvider::hasIdentity() const
{
    return folder().has_value();
}

std::optional<QString> LocalCloudFolderProvider::containerFolder() const
{
    const auto current = folder();
    if (!current || !QFileInfo(*current).isDir())
        return std::nullopt;
    return current;
}

} // namespace fw
