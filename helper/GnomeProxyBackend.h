#pragma once

#include "helper/DesktopProxyBackend.h"

namespace fw {

// GNOME (and the desktops that share its settings): the org.gnome.system.proxy schemas, written with
// `gsettings`. Values are passed as GVariant text, quoted so that no entry can change what is written.
class GnomeProxyBackend final : public DesktopProxyBackend
{
public:
    QString toolName() const override;
    QList<QStringList> commands(const ProxyDictionary& settings) const override;

    // A GVariant string literal of `text`.
    static QString quoted(const QString& text);
    // A GVariant array of strings.
    static QString quotedList(const QStringList& list);
};

} // namespace fw
