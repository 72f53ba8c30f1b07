#include "core/UserConfigRead.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace fw {

UserConfigRead::FileState UserConfigRead::FileState::of(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? FileState{true, info.size(), info.lastModified()} : FileState{};
}

UserConfigRead UserConfigRead::start(const QString& path, ClashMetaConfig::Config defaults)
{
    UserConfigRead read;
    read.m_path = path;
    // Taken before the read: a file changed meanwhile no longer matches, and is read again.
    read.m_state = FileState::of(path);
    read.m_config = QtConcurrent::run([config = std::move(defaults), path]() mutable {
        ClashMetaConfig::readUserConfig(path, config);
        return config;
    });
    return read;
}

bool UserConfigRead::isOf(const QString& path) const
{
    return path == m_path && FileState::of(path) == m_state;
}

} // namespace fw
