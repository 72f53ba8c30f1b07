#include "system/helper/HelperSocketWatcher.h"

#include <QFileInfo>
#include <QPointer>

namespace fw {

HelperSocketWatcher::HelperSocketWatcher(QString socketPath, QObject* parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
{
    watch();
}

HelperSocketWatcher::~HelperSocketWatcher()
{
    // No batch reaches changed() once the watcher's thread is gone.
    m_watcher.reset();
}

void HelperSocketWatcher::watch()
{
    // The socket through its folder, and the folder through its parent, so a folder made again is seen
    // and watched from then on.
    const QString folder = QFileInfo(m_socketPath).absolutePath();
    m_watcher = std::make_unique<InotifyWatcher>(QStringList{m_socketPath, folder}, kLatency, true, this,
                                                 [this](const InotifyWatcher::Batch&) { changed(); });
}

void HelperSocketWatcher::changed()
{
    // The folder may have gone and come back with a new inode: the watch starts over. Not from inside the
    // batch of the watcher being replaced.
    QMetaObject::invokeMethod(
        this,
        [self = QPointer<HelperSocketWatcher>(this)] {
            if (!self)
                return;
            self->watch();
            if (QFileInfo::exists(self->m_socketPath))
                Q_EMIT self->socketAppeared();
        },
        Qt::QueuedConnection);
}

} // namespace fw
