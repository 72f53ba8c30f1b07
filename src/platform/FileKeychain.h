#pragma once

#include "base/Keychain.h"

#include <optional>

namespace fw {

// The keychain for machines where no Secret Service answers: one file per item, mode 0600, in a folder
// of mode 0700 that belongs to the user. The folder lies in the application-support folder, apart from
// the settings file, so resetting the settings leaves the items alone.
//
// `add` is atomic also between processes: the value is written to a private temporary file that is
// then hard-linked under the item's name, which fails when the name exists. `write` replaces the file
// by renaming a complete temporary file over it, so a reader never sees half a value.
class FileKeychain final : public Keychain
{
public:
    // Keeps its items in defaultFolderPath(), resolved at every operation.
    FileKeychain();
    // Keeps its items in `folderPath`.
    explicit FileKeychain(QString folderPath);

    // "<application support>/keychain"; none when there is no application-support folder.
    static std::optional<QString> defaultFolderPath();
    // The file name of an item: service and account percent-encoded, joined by "@", so no service or
    // account can reach outside the folder ("com.fernwick.network@ClientID").
    static QString itemFileName(const QString& service, const QString& account);

    KeychainResult read(const QString& service, const QString& account) override;
    KeychainResult add(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult write(const QString& service, const QString& account, const QByteArray& data) override;
    KeychainResult remove(const QString& service, const QString& account) override;

private:
    enum class Publish
    {
        link,
        rename
    };

    std::optional<QString> folderPath() const;
    // The folder, created 0700 when missing and narrowed to 0700 when wider; none when unusable.
    KeychainResult prepareFolder(QString& folder) const;
    KeychainResult store(const QString& service, const QString& account, const QByteArray& data,
                         Publish publish);

    std::optional<QString> m_folderPath;
};

} // namespace fw
