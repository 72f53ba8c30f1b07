#pragma once

#include "helper/DesktopProxyBackend.h"

namespace fw {

// GNOME (and the desktops that share its settings): the org.gnome.system.proxy schemas, written with
// `gsettings`. Values are passed as GVariant text, quoted so that no entry can change what is written;
// values read back are kept in the text `gsettings` prints, which it takes back as it is.
class GnomeProxyBackend final : public DesktopProxyBackend
{
public:
    QString storeName() const override;
    QString toolName() const override;
    QList<QStringList> commands(const ProxyDictionary& settings) const override;
    QCoro::Task<std::optional<QJsonObject>> read(const ToolRunner& tools) const override;
    QList<QStringList> restoreCommands(const QJsonObject& saved) const override;
    DesktopProxyValues values(const QJsonObject& saved) const override;

    // The saved values in the lines of `gsettings list-recursively org.gnome.system.proxy`: the keys
    // commands() writes, by "<schema> <key>"; none unless every one of them is there. Other keys (an
    // authentication password among them) are never kept.
    static std::optional<QJsonObject> parseListing(const QByteArray& listing);

    // A GVariant string literal of `text`.
    static QString quoted(const QString& text);
    // A GVariant array of strings.
    static QString quotedList(const QStringList& list);
    // The string of a GVariant string literal ('…' or "…"); none for other text.
    static std::optional<QString> parseString(const QString& text);
    // The strings of a GVariant array of strings; none for other text.
    static std::optional<QStringList> parseStringList(const QString& text);
};

} // namespace fw
