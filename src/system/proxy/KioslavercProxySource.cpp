/*
 * Reads the settings file afresh on each read(), and after watch() emits changed() when inotify
 * reports activity on it. The signal carries no data, so its receiver calls read() again.
 */
#include "system/proxy/KioslavercProxySource.h"

#include "platform/InotifyWatcher.h"
#include "system/helper/HelperProtocol.h"
#include "system/proxy/KioslavercFile.h"

#include <QFile>

namespace fw {

KioslavercProxySource::KioslavercProxySource(const QProcessEnvironment& environment, QObject* parent)
    : DesktopProxySource(parent)
    , m_path(KioslavercFile::path(environment))
{}

KioslavercProxySource::~KioslavercProxySource()
{
    // The watcher's callback uses this object, so it is stopped before anything else is torn down.
    m_watcher.reset();
}

std::optional<QJsonObject> KioslavercProxySource::read()
{
    QFile file(m_path);
    QByteArray text;
    if (file.exists()) {
        // A file that exists but cannot be opened gives no answer, not "no proxy", so
        // ProxyStateWatcher keeps the last state. A missing file leaves the text empty and yields
        // a dictionary with everything off.
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        text = file.read(KioslavercFile::kMaxFileSize);
    }
    const QMap<QString, QString> entries =
        KioslavercFile::proxyGroup(text).value_or(QMap<QString, QString>());
    return QJsonObject{{QLatin1String(HelperProtocol::kProxyServiceId),
                        KioslavercFile::values(entries).toDictionary().toJson()}};
}

void KioslavercProxySource::watch()
{
    if (m_watcher)
        return;
    m_watcher = std::make_unique<InotifyWatcher>(QStringList{m_path}, kFileLatency, true, this,
                                                 [this](const InotifyWatcher::Batch&) { Q_EMIT changed(); });
}

} // namespace fw
