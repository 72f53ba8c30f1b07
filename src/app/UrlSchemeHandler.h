#pragma once

#include <chrono>
#include <optional>
#include <QString>
#include <QVariantMap>

namespace fw {

// The application's URL scheme: any URL whose scheme begins with "clash" (case-sensitive). The host
// names the command; everything else is ignored without a message.
//   clash://install-config?url=<address>[&name=<name>]   announces the address in "didGetUrl"
//   clash://update-config                                 reloads the selected configuration
class UrlSchemeHandler final
{
public:
    UrlSchemeHandler() = delete;

    static constexpr auto kSchemePrefix = "clash";
    static constexpr auto kInstallConfigHost = "install-config";
    static constexpr auto kUpdateConfigHost = "update-config";
    // "didGetUrl" is posted this long after the URL arrived.
    static constexpr std::chrono::milliseconds kDidGetUrlDelay{200};

    struct Command
    {
        enum class Kind
        {
            installConfig,
            updateConfig,
        };
        Kind kind = Kind::updateConfig;
        // For installConfig: "url" and, when given, "name", percent-escapes resolved.
        QVariantMap userInfo;

        bool operator==(const Command&) const = default;
    };

    // The command of `url`, or none for anything that is not one.
    static std::optional<Command> parse(const QString& url);
};

} // namespace fw
