#pragma once

#include "platform/LoginItemService.h"

#include <QString>

namespace fw {

// The login item as an XDG autostart entry: a desktop entry file in $XDG_CONFIG_HOME/autostart that
// the desktop session starts at login. The file that exists is the state: present and not switched off
// by the desktop's own settings (Hidden=true, X-GNOME-Autostart-enabled=false) means enabled.
class XdgAutostartService final : public LoginItemService
{
public:
    static constexpr auto kEntryFileName = "com.fernwick.desktop.desktop";

    // `entryPath`: where the entry lives; `executablePath`: the program it starts.
    XdgAutostartService(QString entryPath, QString executablePath);

    // $XDG_CONFIG_HOME/autostart/com.fernwick.desktop.desktop, read from the environment at each call.
    static QString standardEntryPath();

    // The entry's text for `executablePath`.
    static QByteArray entryText(const QString& executablePath);
    // `path` as one argument of an Exec key: quoted where the desktop entry rules ask for it, with the
    // field-code and string escapes applied.
    static QString execArgument(const QString& path);

    QString entryPath() const { return m_entryPath; }

    LoginItemStatus status() override;
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

private:
    const QString m_entryPath;
    const QString m_executablePath;
};

} // namespace fw
