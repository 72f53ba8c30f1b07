#pragma once

#include "helper/DesktopProxyBackend.h"

namespace fw {

// KDE: the "Proxy Settings" group of kioslaverc, written with kwriteconfig5 or kwriteconfig6, after
// which KIO is told to read it again.
class KdeProxyBackend final : public DesktopProxyBackend
{
public:
    // `tool` is "kwriteconfig5" or "kwriteconfig6".
    explicit KdeProxyBackend(QString tool);

    QString toolName() const override { return m_tool; }
    QList<QStringList> commands(const ProxyDictionary& settings) const override;

    // The tool for a session whose KDE_SESSION_VERSION is `sessionVersion`, among the installed ones;
    // empty when none is installed.
    static QString chooseTool(const QString& sessionVersion, bool has5, bool has6);

private:
    QString m_tool;
};

} // namespace fw
