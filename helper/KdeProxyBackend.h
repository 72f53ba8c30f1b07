#pragma once

#include "helper/DesktopProxyBackend.h"

namespace fw {

// KDE: the "Proxy Settings" group of kioslaverc, written with kwriteconfig5 or kwriteconfig6, after
// which KIO is told to read it again. What the group holds is read from the file itself.
class KdeProxyBackend final : public DesktopProxyBackend
{
public:
    // `tool` is "kwriteconfig5" or "kwriteconfig6".
    explicit KdeProxyBackend(QString tool);

    QString storeName() const override;
    QString toolName() const override { return m_tool; }
    QList<QStringList> commands(const ProxyDictionary& settings) const override;
    // Reads the user's kioslaverc; a missing file holds none of the keys. A root helper reads only a
    // regular file of the served user's own, never through a symbolic link.
    QCoro::Task<std::optional<QJsonObject>> read(const ToolRunner& tools) const override;
    QList<QStringList> restoreCommands(const QJsonObject& saved) const override;
    DesktopProxyValues values(const QJsonObject& saved) const override;

    // The saved values of a kioslaverc text: every key commands() writes, null where the file has none.
    static QJsonObject savedFromText(const QByteArray& text);

    // The tool for a session whose KDE_SESSION_VERSION is `sessionVersion`, among the installed ones;
    // empty when none is installed.
    static QString chooseTool(const QString& sessionVersion, bool has5, bool has6);

private:
    // The tool's run for `key` of the proxy group, without what it does to it.
    QStringList run(const QString& key) const;
    QStringList write(const QString& key, const QString& value) const;
    QStringList remove(const QString& key) const;

    QString m_tool;
};

} // namespace fw
