#pragma once

#include <optional>
#include <QString>
#include <QStringList>

namespace fw {

// The configuration names in a folder: the entries whose name, split at "." with empty pieces dropped,
// ends in the piece "yaml" (exactly; ".yml" and ".YAML" do not count), named by the remaining pieces
// joined with "." ("my.work.yaml" is "my.work", "..yaml" the empty name).
class ConfigFolderListing final
{
public:
    ConfigFolderListing() = delete;

    // The names of every entry of `folder` (files, folders and hidden entries alike), not recursive, in
    // the order the file system returns them; none when the folder cannot be listed.
    static std::optional<QStringList> entries(const QString& folder);
    // The configuration names among `entryNames`, in their order.
    static QStringList configNames(const QStringList& entryNames);
    // configNames(entries(folder)), none when the folder cannot be listed.
    static std::optional<QStringList> configNamesIn(const QString& folder);
};

} // namespace fw
