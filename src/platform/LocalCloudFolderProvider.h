#pragma once

#include "platform/CloudFolderProvider.h"

#include <mutex>

namespace fw {

// The Linux cloud-folder provider: a folder on disk plays the container. Without a folder it is
// unavailable (no account signed in); pointed at a path it is signed in, and the container can be
// reached while that path is a folder. Tests point it at a temporary folder.
class LocalCloudFolderProvider final : public CloudFolderProvider
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LocalCloudFolderProvider)

public:
    explicit LocalCloudFolderProvider(std::optional<QString> folder = std::nullopt,
                                      QObject* parent = nullptr);
    ~LocalCloudFolderProvider() override;

    // Points the provider at `folder` (none: unavailable) and reports an identity change.
    void setFolder(const std::optional<QString>& folder);
    std::optional<QString> folder() const;

    bool hasIdentity() const override;
    std::optional<QString> containerFolder() const override;

private:
    mutable std::mutex m_mutex;
    std::optional<QString> m_folder;
};

} // namespace fw
