/*
 * Defines the flags a file-system event carries as a typed set over OptionSet, so that they
 * combine with its operators and do not mix with other flag sets. Each constant is declared inside
 * the class and defined below it, since the class is still incomplete within its own body.
 * description() turns a set back into text.
 */
#pragma once

#include "config/OptionSet.h"

#include <QString>

namespace fw {

// The item flags attached to each file-system event, in the raw values the system has always used.
class FileEventFlags final : public OptionSet<FileEventFlags>
{
public:
    using OptionSet::OptionSet;

    // EventStream reports this together with kernelDropped when the kernel lost events, so single
    // events cannot be relied on to tell what changed there.
    static const FileEventFlags mustScanSubDirs;
    static const FileEventFlags userDropped;
    static const FileEventFlags kernelDropped;
    static const FileEventFlags eventIdsWrapped;
    static const FileEventFlags historyDone;
    static const FileEventFlags rootChanged;
    static const FileEventFlags mount;
    static const FileEventFlags unmount;
    static const FileEventFlags itemCreated;
    static const FileEventFlags itemRemoved;
    // EventStream reports changed attributes with this flag, extended attributes included.
    static const FileEventFlags itemInodeMetaMod;
    // Set for either side of a rename, so the path of such an event may be the old name, which
    // need not exist any more.
    static const FileEventFlags itemRenamed;
    static const FileEventFlags itemModified;
    static const FileEventFlags itemFinderInfoMod;
    static const FileEventFlags itemChangeOwner;
    static const FileEventFlags itemXattrMod;
    static const FileEventFlags itemIsFile;
    static const FileEventFlags itemIsDir;
    static const FileEventFlags itemIsSymlink;
    static const FileEventFlags ownEvent;
    static const FileEventFlags itemIsHardlink;
    static const FileEventFlags itemIsLastHardlink;

    // The names of the set bits joined with "," ("Item created,Item Modified"); "None" for 0. Bits
    // without a name add nothing, so a value made only of them reads as the empty text.
    QString description() const;
};

// The values are separate single bits from 0x1 to 0x200000, so a union keeps its members apart:
// itemCreated | itemModified is 0x1100. Being inline, the definitions may appear in every source
// that includes the header.
inline constexpr FileEventFlags FileEventFlags::mustScanSubDirs{0x1};
inline constexpr FileEventFlags FileEventFlags::userDropped{0x2};
inline constexpr FileEventFlags FileEventFlags::kernelDropped{0x4};
inline constexpr FileEventFlags FileEventFlags::eventIdsWrapped{0x8};
inline constexpr FileEventFlags FileEventFlags::historyDone{0x10};
inline constexpr FileEventFlags FileEventFlags::rootChanged{0x20};
inline constexpr FileEventFlags FileEventFlags::mount{0x40};
inline constexpr FileEventFlags FileEventFlags::unmount{0x80};
inline constexpr FileEventFlags FileEventFlags::itemCreated{0x100};
inline constexpr FileEventFlags FileEventFlags::itemRemoved{0x200};
inline constexpr FileEventFlags FileEventFlags::itemInodeMetaMod{0x400};
inline constexpr FileEventFlags FileEventFlags::itemRenamed{0x800};
inline constexpr FileEventFlags FileEventFlags::itemModified{0x1000};
inline constexpr FileEventFlags FileEventFlags::itemFinderInfoMod{0x2000};
inline constexpr FileEventFlags FileEventFlags::itemChangeOwner{0x4000};
inline constexpr FileEventFlags FileEventFlags::itemXattrMod{0x8000};
inline constexpr FileEventFlags FileEventFlags::itemIsFile{0x10000};
inline constexpr FileEventFlags FileEventFlags::itemIsDir{0x20000};
inline constexpr FileEventFlags FileEventFlags::itemIsSymlink{0x40000};
inline constexpr FileEventFlags FileEventFlags::ownEvent{0x80000};
inline constexpr FileEventFlags FileEventFlags::itemIsHardlink{0x100000};
inline constexpr FileEventFlags FileEventFlags::itemIsLastHardlink{0x200000};

} // namespace fw
