#pragma once

#include <optional>
#include <QObject>
#include <QString>

namespace fw {

// The cloud drive that may hold the configuration files in place of the local configuration folder:
// whether an account is signed in, and the application's container folder on it. Linux has no such
// drive; the application's provider (LocalCloudFolderProvider) is unavailable unless pointed at a folder.
class CloudFolderProvider : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudFolderProvider)

public:
    explicit CloudFolderProvider(QObject* parent = nullptr);
    ~CloudFolderProvider() override;

    // The installed provider, else the application's unavailable one. Called on any thread.
    static CloudFolderProvider& shared();
    // Installs `provider` (nullptr restores the default); the caller keeps ownership.
    static void setShared(CloudFolderProvider* provider);

    // Whether an account is signed in. Thread-safe.
    virtual bool hasIdentity() const = 0;
    // The application's container folder, none when it cannot be reached. May take a while; thread-safe.
    virtual std::optional<QString> containerFolder() const = 0;

Q_SIGNALS:
    // The signed-in account changed (signed in, signed out, another account).
    void identityChanged();
};

} // namespace fw
