#pragma once

#include "system/proxy/DesktopProxySource.h"

#include <memory>
#include <QProcessEnvironment>
#include <QString>

namespace fw {

class InotifyWatcher;

// KDE's proxy settings, read from the user's kioslaverc and followed through inotify on the file (which
// may not exist yet: a missing file means no proxy).
class KioslavercProxySource final : public DesktopProxySource
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KioslavercProxySource)

public:
    // Changes this soon after the first one are told once.
    static constexpr std::chrono::milliseconds kFileLatency{100};

    explicit KioslavercProxySource(const QProcessEnvironment& environment, QObject* parent = nullptr);
    ~KioslavercProxySource() override;

    std::optional<QJsonObject> read() override;
    void watch() override;

    QString filePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<InotifyWatcher> m_watcher;
};

} // namespace fw
