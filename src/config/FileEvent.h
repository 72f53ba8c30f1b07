#pragma once

#include "config/FileEventFlags.h"

#include <QString>

namespace fw {

// One file-system event: the path as the stream reports it and the item flags.
struct FileEvent
{
    QString path;
    FileEventFlags flags;

    bool operator==(const FileEvent&) const = default;
};

} // namespace fw
