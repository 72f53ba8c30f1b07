/*
 * Turns a flag set into text for display by walking a fixed table of flag and name pairs and
 * joining the names whose bit is set. The order of the table, not that of the raw bits, decides
 * the order in the result.
 */
#include "config/FileEventFlags.h"

#include <QStringList>
#include <utility>

namespace fw {

QString FileEventFlags::description() const
{
    // Answered here because the loop below would find nothing and give an empty text.
    if (isEmpty())
        return QStringLiteral("None");
    // The historical order: "Own event" comes after the hard-link flags.
    static const std::pair<FileEventFlags, const char*> names[] = {
        {mustScanSubDirs, "Must Scan Subdirectories"},
        {userDropped, "User Dropped"},
        {kernelDropped, "Kernel Dropped"},
        {eventIdsWrapped, "Event IDs wrapped"},
        {historyDone, "History Done"},
        {rootChanged, "Root Changed"},
        {mount, "Mount"},
        {unmount, "Unmount"},
        {itemCreated, "Item created"},
        {itemRemoved, "Item Removed"},
        {itemInodeMetaMod, "Item Inode Meta Modification"},
        {itemRenamed, "Item Renamed"},
        {itemModified, "Item Modified"},
        {itemFinderInfoMod, "Item Finder Info Modification"},
        {itemChangeOwner, "Item Change Owner"},
        {itemXattrMod, "Item Xattr Modification"},
        {itemIsFile, "Item Is File"},
        {itemIsDir, "Item Is Directory"},
        {itemIsSymlink, "Item Is Symbolic Link"},
        {itemIsHardlink, "Item Is Hard Link"},
        {itemIsLastHardlink, "Item Is Last Hard Link"},
        {ownEvent, "Own event"},
    };
    // For example 0x180000 gives "Item Is Hard Link,Own event": the bit 0x80000 is the lower one,
    // but its row is the last.
    QStringList parts;
    for (const auto& [flag, name] : names) {
        if (contains(flag))
            parts.append(QLatin1String(name));
    }
    return parts.join(QLatin1Char(','));
}

} // namespace fw
