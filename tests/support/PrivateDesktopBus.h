#pragma once

#include <optional>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace fw::test {

// A desktop session of the test's own: a private session bus (dconf's service is started on it) whose
// settings live below the test's XDG folders. The machine's real desktop settings are never reached.
class PrivateDesktopBus final
{
public:
    PrivateDesktopBus() = default;
    ~PrivateDesktopBus();
    PrivateDesktopBus(const PrivateDesktopBus&) = delete;
    PrivateDesktopBus& operator=(const PrivateDesktopBus&) = delete;

    // False when the machine lacks what GNOME's settings need.
    bool start();

    QString address() const { return m_address; }

    // Runs gsettings as another program of the session would; its output, none when it failed.
    std::optional<QString> gsettings(const QStringList& arguments) const;
    std::optional<QString> get(const QString& schema, const QString& key) const;
    bool set(const QString& schema, const QString& key, const QString& value) const;

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace fw::test
